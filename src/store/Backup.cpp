#include "store/Backup.h"

#include <cstdlib>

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
    ShowFileError(app.ui, e.number, e.description);
    return e.number;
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
    ShowStatus(app.ui, "Backing up master coin database to floppy...");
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
    ShowStatus(app.ui, "Backing up inventory database to floppy...");
    for (const auto& [from, to] : {InventoryPair(app, folder), CollectionsPair(app, folder)}) {
        ErrorInfo e = CopyFile(from, to);
        if (e && IsCopyError(e.number)) return Report(app, e);
        if (e) return e.number;
    }
    ShowStatus(app.ui, "");
    return 0;
}

namespace {
// Reads backup copies into the set; the first failure ends the step.
int16_t Stage(App& app, RestoreSet& set, const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [target, copy] : pairs) {
        PendingWrite w{target, {}, {}};
        if (ErrorInfo e = ReadWholeFile(copy, w.bytes)) return IsCopyError(e.number) ? Report(app, e) : e.number;
        set.files.push_back(std::move(w));
    }
    return 0;
}
}  // namespace

int16_t RestoreMaster(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring master coin database from floppy...");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (MasterFile f : kCopyOrder) {
        std::string target = MasterFilePath(app, f);
        pairs.emplace_back(target, InFolder(folder, FileNameOf(target)));
    }
    int16_t e = Stage(app, set, pairs);
    if (e == 0) ShowStatus(app.ui, "");
    return e;
}

int16_t RestoreUserDatabase(App& app, const std::filesystem::path& folder, RestoreSet& set) {
    ShowStatus(app.ui, "Restoring inventory database from floppy...");
    auto inv = InventoryPair(app, folder);
    auto col = CollectionsPair(app, folder);
    int16_t e = Stage(app, set, {{inv.first, inv.second}, {col.first, col.second}});
    if (e == 0) ShowStatus(app.ui, "");
    return e;
}

int16_t CommitRestore(App& app, RestoreSet& set) {
    WriteFilesAtomic(set.files);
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

AfterCommand BackupCommand(App& app) {
    if (app.ui.Message(kMsgInsertBackupDiskette, "Insert Diskette", Icon::Information, Buttons::OkCancel) !=
        Answer::Ok)
        return AfterCommand::StayOpen;
    BackupDatabases(app, BackupFolder(app));
    return AfterCommand::Close;
}

AfterCommand RestoreCommand(App& app, const ReleaseWindows& releaseWindows) {
    if (app.ui.Message(kMsgInsertRestoreDiskette, "Insert Diskette", Icon::Question, Buttons::OkCancel) !=
        Answer::Ok)
        return AfterCommand::StayOpen;
    if (releaseWindows && !releaseWindows()) return AfterCommand::StayOpen;
    return RestoreDatabases(app, BackupFolder(app)) == RestoreOutcome::CatalogueUnreadable ? AfterCommand::StayOpen
                                                                                            : AfterCommand::Close;
}

}  // namespace velmora
