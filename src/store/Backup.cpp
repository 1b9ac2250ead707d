#include "store/Backup.h"

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Settings.h"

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

// Copies one file; the copy is written beside its target and renamed.
ErrorInfo CopyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    if (ErrorInfo e = ReadWholeFile(from, bytes)) return e;
    return WriteFileAtomic(to, bytes);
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

int16_t BackupMaster(App& app, const std::filesystem::path& folder) {
    ShowStatus(app.ui, "Backing up master coin database to the backup folder...");
    if (ErrorInfo e = MakeFolder(folder)) return Report(app, e);
    for (MasterFile f : kCopyOrder) {
        std::string from = MasterFilePath(app, f);
        ErrorInfo e = CopyFile(from, InFolder(folder, FileNameOf(from)));
        if (e && IsCopyError(e.number)) return Report(app, e);
        if (e) return e.number;
    }
    ShowStatus(app.ui, "");
    return 0;
}

int16_t BackupUserDatabase(App& app, const std::filesystem::path& folder) {
    ShowStatus(app.ui, "Backing up inventory database to the backup folder...");
    // With no user database on the disk there is nothing to back up.
    if (!FileExists(app.user.sCurrentDB) && !FileExists(CollectionsPath(app.user.sCurrentDB))) {
        ShowStatus(app.ui, "");
        return 0;
    }
    if (ErrorInfo e = MakeFolder(folder)) return Report(app, e);
    for (const auto& [from, to] : {InventoryPair(app, folder), CollectionsPair(app, folder)}) {
        ErrorInfo e = CopyFile(from, to);
        if (e && IsCopyError(e.number)) return Report(app, e);
        if (e) return e.number;
    }
    ShowStatus(app.ui, "");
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

// Reads a backup copy into the set; a missing, unreadable or damaged copy
// shows the file error box naming it.
int16_t Stage(App& app, RestoreSet& set, const std::string& target, const std::string& copy,
              const std::function<ErrorInfo(std::string_view)>& check) {
    PendingWrite w{target, {}, {}};
    ErrorInfo e = ReadWholeFile(copy, w.bytes);
    if (!e) e = check(w.bytes);
    if (e) {
        e.path = copy;
        return IsCopyError(e.number) ? Report(app, e) : e.number;
    }
    set.files.push_back(std::move(w));
    return 0;
}

}  // namespace

int16_t RestoreMaster(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring master coin database from the backup folder...");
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
    ShowStatus(app.ui, "");
    return 0;
}

int16_t RestoreUserDatabase(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring inventory database from the backup folder...");
    auto inv = InventoryPair(app, folder);
    auto col = CollectionsPair(app, folder);
    int16_t e = Stage(app, set, inv.first, inv.second,
                      [](std::string_view bytes) { return Whole<InventoryRec>(bytes, true); });
    if (e == 0)
        e = Stage(app, set, col.first, col.second,
                  [](std::string_view bytes) { return Whole<CollectionRec>(bytes, false); });
    if (e == 0) ShowStatus(app.ui, "");
    return e;
}

int16_t CommitRestore(App& app, RestoreSet& set) {
    // Both databases in one commit, finished at the next catalogue load if
    // it is cut off.
    CommitFiles(set.files, MasterCommitRecord(app));
    for (auto& f : set.files)
        if (f.error) return Report(app, f.error);
    return 0;
}

bool BackupDatabases(App& app, const std::filesystem::path& folder) {
    BusyCursor busy(app.ui);
    // The user database is backed up even when the catalogue failed.
    bool master = BackupMaster(app, folder) == 0;
    bool user = BackupUserDatabase(app, folder) == 0;
    return master && user;
}

RestoreOutcome RestoreDatabases(App& app, const std::filesystem::path& folder) {
    BusyCursor busy(app.ui);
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
