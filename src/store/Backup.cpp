#include "store/Backup.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "store/Database.h"
#include "store/Outputs.h"
#include "store/Reporting.h"
#include "store/Settings.h"
#include "store/TextLines.h"

namespace velmora {

namespace {

constexpr const char* kBackupFolderKey = "BackupFolder";

// The catalogue files in the order they are copied.
constexpr MasterFile kCopyOrder[] = {kFlagCategory, kFlagCountry, kFlagType, kFlagCoin,
                                     kFlagGrade,    kFlagService, kFlagMint, kFlagValue};

std::string InFolder(const std::filesystem::path& folder, const std::string& name) {
    return (folder / name).string();
}

int16_t Report(App& app, const ErrorInfo& e) {
    ShowFileError(app.ui, e);
    return e.number;
}

// Creates the backup folder when a backup first needs it.
ErrorInfo MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return {};
    return ErrorFromErrno(ec ? ec.value() : ENOTDIR, folder.string());
}

// The pairs (database file, backup copy) of the open user database.
std::pair<std::string, std::string> InventoryPair(const App& app, const std::filesystem::path& folder) {
    return {app.user.sCurrentDB, BackupInventoryPath(app, folder)};
}
std::pair<std::string, std::string> CollectionsPair(const App& app, const std::filesystem::path& folder) {
    return {CollectionsPath(app.user.sCurrentDB), CollectionsPath(BackupInventoryPath(app, folder))};
}

}  // namespace

std::string FileNameOf(std::string_view path) {
    auto cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string BackupFolder(const App& app) {
    const char* home = std::getenv("HOME");
    std::string fallback = (std::filesystem::path(home && *home ? home : "/") / "VelmoraBackup").string();
    std::string folder = app.settings.Get(setting::kConfig, kBackupFolderKey, fallback);
    return folder.empty() ? fallback : folder;
}

void SetBackupFolder(App& app, const std::string& folder) {
    app.settings.Set(setting::kConfig, kBackupFolderKey, folder);
}

std::string BackupInventoryPath(const App& app, const std::filesystem::path& folder) {
    return InFolder(folder, FileNameOf(app.user.sCurrentDB));
}

namespace {

// The record of what a backup set holds, written in the same commit as its
// files: a header, one line per file (size, checksum, name) and an end line
// with the checksum of the lines before it.
constexpr const char* kSetFile = "backup.set";
constexpr const char* kSetRecord = "backup.commit";
constexpr std::string_view kSetHead = "Velmora backup set 1\n";

std::string SetText(const FileSet& set) {
    std::string text(kSetHead);
    for (const auto& f : set.files)
        text += fmt::format("{} {:08x} {}\n", f.bytes.size(), Crc32(f.bytes), FileNameOf(f.path));
    text += fmt::format("end {:08x}\n", Crc32(text));
    return text;
}

// The files of a backup set by name; false when the record is damaged.
bool ParseSet(std::string_view text, std::map<std::string, BackupSetFile>& files) {
    if (!text.starts_with(kSetHead) || !text.ends_with('\n')) return false;
    std::size_t endLine = text.rfind('\n', text.size() - 2);
    if (endLine == std::string_view::npos) return false;
    std::string_view body = text.substr(0, endLine + 1);
    if (text.substr(endLine + 1) != fmt::format("end {:08x}\n", Crc32(body))) return false;
    body.remove_prefix(kSetHead.size());
    for (std::size_t nl; (nl = body.find('\n')) != std::string_view::npos; body.remove_prefix(nl + 1)) {
        std::string_view line = body.substr(0, nl);
        BackupSetFile e;
        auto [p1, e1] = std::from_chars(line.data(), line.data() + line.size(), e.size);
        if (e1 != std::errc() || p1 == line.data() + line.size() || *p1 != ' ') return false;
        auto [p2, e2] = std::from_chars(p1 + 1, line.data() + line.size(), e.crc, 16);
        if (e2 != std::errc() || p2 == line.data() + line.size() || *p2 != ' ') return false;
        files[std::string(p2 + 1, line.data() + line.size())] = e;
    }
    return true;
}

// The files a backup in folder may write, for the recovery of a backup cut
// off there.
std::vector<std::string> SetFiles(const App& app, const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (MasterFile f : kCopyOrder) files.push_back(InFolder(folder, FileNameOf(MasterFilePath(app, f))));
    files.push_back(InventoryPair(app, folder).second);
    files.push_back(CollectionsPair(app, folder).second);
    files.push_back(InFolder(folder, kSetFile));
    return files;
}

ErrorInfo RecoverSet(const App& app, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return {};
    return RecoverCommit(InFolder(folder, kSetRecord), SetFiles(app, folder));
}

// Reads a database file into the set as its copy in folder.
ErrorInfo Take(FileSet& set, const std::string& from, const std::string& to) {
    PendingWrite w{to, {}, {}};
    if (ErrorInfo e = ReadWholeFile(from, w.bytes)) return e;
    set.files.push_back(std::move(w));
    return {};
}

// The text files that go with the catalogue: the metal prices, the
// currencies and the exchange rates.
std::vector<std::string> CatalogueCompanions(const App& app) {
    return {MetalPricesPath(app), CurrenciesPath(app), ExchangeRatesPath(app)};
}

// The text files that go with a database (those of the catalogue, the value
// history with the user database): (file, copy) when the file is there.
std::optional<std::pair<std::string, std::string>> CompanionOf(const std::string& file,
                                                               const std::filesystem::path& folder) {
    if (!FileExists(file)) return std::nullopt;
    return std::pair{file, InFolder(folder, FileNameOf(file))};
}

}  // namespace

int16_t BackupMaster(App& app, const std::filesystem::path& folder, FileSet& set) {
    ShowStatus(app.ui, "Backing up master coin database to the backup folder...");
    std::vector<std::pair<std::string, std::string>> files;
    for (MasterFile f : kCopyOrder) {
        std::string from = MasterFilePath(app, f);
        files.emplace_back(from, InFolder(folder, FileNameOf(from)));
    }
    for (const std::string& side : CatalogueCompanions(app))
        if (auto copy = CompanionOf(side, folder)) files.push_back(*copy);
    for (const auto& [from, to] : files) {
        ErrorInfo e = Take(set, from, to);
        if (e && IsCopyError(e.number)) return Report(app, e);
        if (e) return e.number;
    }
    ShowStatus(app.ui, "");
    return 0;
}

int16_t BackupUserDatabase(App& app, const std::filesystem::path& folder, FileSet& set) {
    ShowStatus(app.ui, "Backing up inventory database to the backup folder...");
    // With no user database on the disk there is nothing to back up.
    if (!FileExists(app.user.sCurrentDB) && !FileExists(CollectionsPath(app.user.sCurrentDB))) {
        ShowStatus(app.ui, "");
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> files{InventoryPair(app, folder), CollectionsPair(app, folder)};
    if (auto history = CompanionOf(HistoryPath(app.user.sCurrentDB), folder)) files.push_back(*history);
    for (const auto& [from, to] : files) {
        ErrorInfo e = Take(set, from, to);
        if (e && IsCopyError(e.number)) return Report(app, e);
        if (e) return e.number;
    }
    ShowStatus(app.ui, "");
    return 0;
}

int16_t CommitBackup(App& app, const std::filesystem::path& folder, FileSet& set) {
    // A backup folder that holds the data itself would have its files
    // replaced by their copies.
    for (const auto& f : set.files)
        if (!DataFileRole(app, f.path).empty()) {
            ErrorInfo e = CheckOutputPath(app, f.path);
            e.description = "The backup folder holds the data it would back up: " + e.description;
            return Report(app, e);
        }
    if (ErrorInfo e = MakeFolder(folder)) return Report(app, e);
    if (ErrorInfo e = RecoverSet(app, folder)) return Report(app, e);
    set.files.push_back({InFolder(folder, kSetFile), SetText(set), {}});
    // The earlier set stays whole until every file of this one is written.
    if (!CommitFiles(set.files, InFolder(folder, kSetRecord)))
        for (auto& f : set.files)
            if (f.error) return Report(app, f.error);
    return 0;
}

namespace {

// What a staged copy must hold to be restored: a record file of its kind
// read to its last record, or value rows for every coin of the staged coin
// file.
enum class Kind { Table16, Table32, Inventory, Collections, Values };

template <class T>
ErrorInfo Whole(std::string_view bytes, bool count32) {
    Table<T> table;
    return ParseTable(bytes, count32, table, true);
}

ErrorInfo CheckMasterCopy(MasterFile f, std::string_view bytes, int32_t coins) {
    switch (f) {
        case kFlagCountry: return Whole<CountryRec>(bytes, false);
        case kFlagCategory: return Whole<CategoryRec>(bytes, false);
        case kFlagType: return Whole<TypeRec>(bytes, false);
        case kFlagCoin: return Whole<CoinRec>(bytes, true);
        case kFlagGrade: return Whole<GradeRec>(bytes, false);
        case kFlagMint: return Whole<MintRec>(bytes, false);
        case kFlagService: return Whole<ServiceRec>(bytes, false);
        case kFlagValue:
            if (bytes.size() < static_cast<std::size_t>(coins) * kValueColumns * sizeof(float))
                return MakeError(err::kBadRecordLength);
            return {};
    }
    return {};
}

// The coin count a staged coin file gives.
int32_t CoinCount(std::string_view bytes) {
    int32_t count = 0;
    ByteReader(bytes).I32(count);
    return count;
}

// The files of the set in folder: none when the folder holds a backup of
// an earlier version, without its record. A damaged record is an error.
ErrorInfo ReadSet(const std::filesystem::path& folder, std::optional<std::map<std::string, BackupSetFile>>& set) {
    set.reset();
    const std::string path = InFolder(folder, kSetFile);
    if (!FileExists(path)) return {};
    std::string text;
    if (ErrorInfo e = ReadWholeFile(path, text, 1 << 20)) return e;
    set.emplace();
    if (!ParseSet(text, *set)) {
        ErrorInfo e = MakeError(err::kBadRecordLength, path);
        e.description = "The record of this backup set is damaged";
        return e;
    }
    return {};
}

// A copy that the set does not list with these very bytes is from another
// backup.
ErrorInfo CheckInSet(const std::optional<std::map<std::string, BackupSetFile>>& set, const std::string& copy,
                     std::string_view bytes) {
    if (!set) return {};
    auto it = set->find(FileNameOf(copy));
    if (it != set->end() && it->second.size == bytes.size() && it->second.crc == Crc32(bytes)) return {};
    ErrorInfo e = MakeError(err::kBadRecordLength, copy);
    e.description = "The file does not belong to the backup set in its folder";
    return e;
}

// Reads a backup copy into the set; a missing, unreadable or damaged copy,
// or one from another backup set, shows the file error box naming it.
int16_t Stage(App& app, RestoreSet& set, const std::string& target, const std::string& copy,
              const std::function<ErrorInfo(std::string_view)>& check) {
    PendingWrite w{target, {}, {}};
    ErrorInfo e = ReadWholeFile(copy, w.bytes);
    if (!e) e = check(w.bytes);
    if (!e) e = CheckInSet(set.held, copy, w.bytes);
    if (e) {
        e.path = copy;
        return IsCopyError(e.number) ? Report(app, e) : e.number;
    }
    set.files.push_back(std::move(w));
    return 0;
}

}  // namespace

namespace {

// A companion text file comes back when the backup holds it; one it does
// not hold (a backup made before it existed) stays as it is.
int16_t StageCompanion(App& app, RestoreSet& set, const std::string& target, const std::filesystem::path& folder) {
    const std::string copy = InFolder(folder, FileNameOf(target));
    const bool held = set.held ? set.held->contains(FileNameOf(copy)) : FileExists(copy);
    if (!held) return 0;
    return Stage(app, set, target, copy, [](std::string_view) { return ErrorInfo{}; });
}

// Before a restore reads the backup folder: a backup cut off there is
// finished or undone, and the folder's set record read.
int16_t OpenSet(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    if (set.opened) return 0;
    set.opened = true;
    ErrorInfo e = RecoverSet(app, folder);
    if (!e) e = ReadSet(folder, set.held);
    return e ? Report(app, e) : 0;
}

}  // namespace

int16_t RestoreMaster(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring master coin database from the backup folder...");
    if (int16_t e = OpenSet(app, folder, set)) return e;
    // The value file is checked against the coin file of the same backup.
    int32_t coins = 0;
    for (MasterFile f : kCopyOrder) {
        std::string target = MasterFilePath(app, f);
        int16_t e = Stage(app, set, target, InFolder(folder, FileNameOf(target)), [&](std::string_view bytes) {
            if (f == kFlagCoin) coins = CoinCount(bytes);
            return CheckMasterCopy(f, bytes, coins);
        });
        if (e != 0) return e;
    }
    for (const std::string& side : CatalogueCompanions(app))
        if (int16_t e = StageCompanion(app, set, side, folder)) return e;
    ShowStatus(app.ui, "");
    return 0;
}

int16_t RestoreUserDatabase(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring inventory database from the backup folder...");
    if (int16_t e = OpenSet(app, folder, set)) return e;
    auto inv = InventoryPair(app, folder);
    auto col = CollectionsPair(app, folder);
    int16_t e = Stage(app, set, inv.first, inv.second,
                      [](std::string_view bytes) { return Whole<InventoryRec>(bytes, true); });
    if (e == 0)
        e = Stage(app, set, col.first, col.second,
                  [](std::string_view bytes) { return Whole<CollectionRec>(bytes, false); });
    if (e == 0) e = StageCompanion(app, set, HistoryPath(app.user.sCurrentDB), folder);
    if (e == 0) ShowStatus(app.ui, "");
    return e;
}

int16_t CommitRestore(App& app, RestoreSet& set) {
    // Both databases in one commit, all files or none; one cut off is
    // finished or undone before either database is next read.
    if (!CommitFiles(set.files, MasterCommitRecord(app)))
        for (auto& f : set.files)
            if (f.error) return Report(app, f.error);
    return 0;
}

bool BackupDatabases(App& app, const std::filesystem::path& folder) {
    BusyCursor busy(app.ui);
    // The files as they are on the disk: a save cut off is settled first.
    if (ErrorInfo e = RecoverPending(app, app.user.sCurrentDB)) return Report(app, e), false;
    FileSet set;
    // Both steps report what they could not read; the set is written only
    // when both databases are in it.
    bool master = BackupMaster(app, folder, set) == 0;
    bool user = BackupUserDatabase(app, folder, set) == 0;
    return master && user && CommitBackup(app, folder, set) == 0;
}

RestoreOutcome RestoreDatabases(App& app, const std::filesystem::path& folder) {
    BusyCursor busy(app.ui);
    if (ErrorInfo e = RecoverPending(app, app.user.sCurrentDB)) return Report(app, e), RestoreOutcome::NotCopied;
    RestoreSet set;
    bool master = RestoreMaster(app, folder, set) == 0;
    bool user = RestoreUserDatabase(app, folder, set) == 0;
    if (!master || !user) return RestoreOutcome::NotCopied;  // nothing was replaced
    if (CommitRestore(app, set) != 0) return RestoreOutcome::NotCopied;
    if (LoadMaster(app) != 0) {
        ShowFixedFatal(app.ui, kMsgMasterMissing);
        return RestoreOutcome::CatalogueUnreadable;
    }
    if (OpenUserDatabase(app) != 0) {
        ShowFixedFatal(app.ui, MsgUserMissing(PathText(app.user.sCurrentDB)));
        return RestoreOutcome::UserDatabaseUnreadable;
    }
    return RestoreOutcome::Restored;
}

void BackupAtExit(App& app) { BackupDatabases(app, BackupFolder(app)); }

std::string MsgBackupToFolder(const std::string& folder) {
    return "The master and inventory databases will be copied to the backup folder " + PathText(folder) +
           ".  Note that this backup will overwrite any old versions you had in that folder.";
}

std::string MsgRestoreFromFolder(const std::string& folder) {
    return "The master and inventory databases will be restored from the backup folder " + PathText(folder) +
           ".  Note that all current master and inventory database files will be overwritten.  Are you sure you "
           "want to continue?";
}

std::string MsgBackupAtExit(const std::string& folder) {
    return "Do you want to backup the database to the backup folder " + PathText(folder) + "?";
}

AfterCommand BackupCommand(App& app) {
    if (app.ui.Message(MsgBackupToFolder(BackupFolder(app)), "Backup to Folder", Icon::Information,
                       Buttons::OkCancel) != Answer::Ok)
        return AfterCommand::StayOpen;
    BackupDatabases(app, BackupFolder(app));
    return AfterCommand::Close;
}

AfterCommand RestoreCommand(App& app, const ReleaseWindows& releaseWindows) {
    if (app.ui.Message(MsgRestoreFromFolder(BackupFolder(app)), "Restore from Folder", Icon::Question,
                       Buttons::OkCancel) != Answer::Ok)
        return AfterCommand::StayOpen;
    if (releaseWindows && !releaseWindows()) return AfterCommand::StayOpen;
    return RestoreDatabases(app, BackupFolder(app)) == RestoreOutcome::CatalogueUnreadable ? AfterCommand::StayOpen
                                                                                            : AfterCommand::Close;
}

}  // namespace velmora
