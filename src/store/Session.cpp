#include "store/Session.h"

#include <algorithm>

#include "store/Backup.h"
#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Database.h"
#include "store/Locks.h"
#include "store/Reporting.h"
#include "store/Settings.h"

namespace velmora {

bool NoMasterFiles(const App& app) {
    for (int f = 0; f < 8; ++f)
        if (FileExists(MasterFilePath(app, static_cast<MasterFile>(f)))) return false;
    return true;
}

bool InitDatabases(App& app) {
    ReadConfig(app);
    if (LoadMaster(app) != 0) {
        ShowFixedFatal(app.ui, kMsgMasterMissing);
        return false;
    }
    UserDb& u = app.user;
    auto noDatabase = [&] {
        u.bClosed = true;
        app.ui.HideDatabaseMenus();
        return true;
    };
    u.sCurrentDB = CurrentDbSetting(app);
    // The database's lock comes before anything of it is touched. A
    // database whose folder is gone has nothing to lock: it falls back
    // below.
    if (!u.sCurrentDB.empty() && std::filesystem::is_directory(std::filesystem::path(u.sCurrentDB).parent_path())) {
        if (!LockUserDatabaseOrGoReadOnly(app)) return noDatabase();
        // The first save of a new database may have been cut off before its
        // files were in place.
        if (!app.readOnly)
            if (ErrorInfo e = RecoverPending(app, u.sCurrentDB)) ShowDatabaseError(app.ui, e);
    }
    // A remembered database that is gone falls back to the default one,
    // which a first run creates empty, so that the user's first coins and
    // collections have a database to go into.
    if (!FileExists(u.sCurrentDB)) {
        u.sCurrentDB = app.DataFile("main.inv");
        if (!LockUserDatabaseOrGoReadOnly(app)) return noDatabase();
    }
    // Read-only, nothing can be created.
    if (!FileExists(u.sCurrentDB) && (app.readOnly || !CreateDefaultDatabase(app))) return noDatabase();
    if (OpenUserDatabase(app) == 0) app.AnnounceValues(ValueEvent::Opened);
    return true;
}

bool CreateDefaultDatabase(App& app) {
    UserDb& u = app.user;
    u.sCurrentDB = app.DataFile("main.inv");
    u.Clear();
    u.bClosed = false;
    // Only what is missing is written: a collections file left on its own
    // keeps its collections.
    u.bUserChanged[kFlagCollections] = !FileExists(CollectionsPath(u.sCurrentDB));
    u.bUserChanged[kFlagInventory] = !FileExists(u.sCurrentDB);
    return SaveUserDatabase(app) == 0;
}

bool DatabaseOpen(const App& app) { return !app.user.bClosed; }

bool RequireDatabase(App& app) {
    if (DatabaseOpen(app)) return true;
    app.ui.Message(kMsgNoDatabase, "Velmora", Icon::Exclamation, Buttons::Ok);
    return false;
}

void SaveCatalogueOnClose(App& app) {
    if (SaveMaster(app) != 0) ShowFixedFatal(app.ui, kMsgMasterWrite);
}

void SaveUserDatabaseOnClose(App& app) {
    if (SaveUserDatabase(app) != 0) ShowFixedFatal(app.ui, kMsgUserWrite);
}

bool SaveChangedDatabases(App& app) {
    const auto any = [](const auto& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); };
    if (any(app.master.bMasterChanged) && SaveMaster(app) != 0) return false;
    if (any(app.user.bUserChanged) && SaveUserDatabase(app) != 0) return false;
    return true;
}

void ShutDown(App& app, const std::function<void(App&)>& backup) {
    SaveCatalogueOnClose(app);
    SaveUserDatabaseOnClose(app);
    // Read-only, the files may be in the middle of another program's save.
    if (!app.readOnly && app.config.bPromptBackup &&
        app.ui.Message(MsgBackupAtExit(BackupFolder(app)), "Backup Database", Icon::Question, Buttons::YesNo) ==
            Answer::Yes) {
        BusyCursor busy(app.ui);
        if (backup) backup(app);
    }
    SaveConfig(app);
}

namespace {
// The lock of the database the File menu switches to, taken while the old
// one is still held; false, with the holder named, when another program
// has it. Nothing is taken when the program holds it already.
bool LockForSwitch(App& app, const std::string& inventoryPath, FileLock& lock) {
    LockResult r = LockUserDatabase(app, inventoryPath, lock);
    if (r.taken) return true;
    app.ui.Message(r.message + "\r\n\r\nClose it in that program first, then open it again here.", "Database in Use",
                   Icon::Exclamation, Buttons::Ok);
    return false;
}
}  // namespace

void NewDatabase(App& app, const std::optional<std::string>& chosen, const ReleaseWindows& releaseWindows) {
    if (!chosen || chosen->empty() || FileExists(*chosen)) return;
    // Read-only, a new database could live only in memory.
    if (app.readOnly) {
        app.ui.Message(kMsgReadOnly, "Velmora", Icon::Exclamation, Buttons::Ok);
        return;
    }
    FileLock lock;
    if (!LockForSwitch(app, *chosen, lock)) return;
    if (releaseWindows && !releaseWindows()) return;
    UserDb& u = app.user;
    u.sCurrentDB = *chosen;
    if (lock.Held()) app.userLock = std::move(lock);
    u.bClosed = false;
    ShowStatus(app.ui, "Creating " + PathText(u.sCurrentDB) + " database files...");
    InitUserDatabase(app);
    u.bUserChanged.fill(true);
    app.ui.ShowDatabaseMenus();
    app.ui.SetDatabaseLabel(PathText(u.sCurrentDB));
    app.settings.Set(setting::kDatabase, setting::kCurrentDB, u.sCurrentDB);
    ShowStatus(app.ui, "");
}

void OpenDatabase(App& app, const std::optional<std::string>& chosen, const ReleaseWindows& releaseWindows) {
    if (!chosen || chosen->empty() || !FileExists(*chosen)) return;
    // The old database's lock is let go only once the new one is open.
    FileLock lock;
    if (!LockForSwitch(app, *chosen, lock)) return;
    if (releaseWindows && !releaseWindows()) return;
    UserDb& u = app.user;
    ShowStatus(app.ui, "Opening " + PathText(*chosen) + "...");
    const std::string previous = u.sCurrentDB;
    const bool wasOpen = !u.bClosed;
    const auto changed = u.bUserChanged;
    u.sCurrentDB = *chosen;
    if (OpenUserDatabase(app) != 0) {
        ShowFixedFatal(app.ui, MsgUserMissing(PathText(u.sCurrentDB)));
        // The tables were not replaced: they still belong to the database
        // that was open before, so that one stays open under its own name.
        u.sCurrentDB = previous;
        u.bClosed = !wasOpen;
        if (wasOpen) {
            u.bUserChanged = changed;
            app.ui.ShowDatabaseMenus();
            app.ui.SetDatabaseLabel(PathText(previous));
        }
    } else {
        if (lock.Held()) app.userLock = std::move(lock);
        app.AnnounceValues(ValueEvent::Opened);
    }
    ShowStatus(app.ui, "");
}

void CloseDatabase(App& app, const ReleaseWindows& releaseWindows) {
    if (releaseWindows && !releaseWindows()) return;
    if (SaveUserDatabase(app) != 0) ShowFixedFatal(app.ui, kMsgUserWrite);
    app.user.bClosed = true;
    app.userLock.Release();
    app.ui.SetDatabaseLabel("");
    app.ui.HideDatabaseMenus();
}

namespace {
void Rebuild(App& app, const char* status, bool (*check)(App&, CheckReport*), std::string_view fatal,
             const char* clean, const char* title) {
    {
        BusyCursor busy(app.ui);
        ShowStatus(app.ui, status);
        const bool corrupt = check(app, nullptr);
        // A repair may have changed any record.
        AnnounceCatalogueReplaced(app.master);
        AnnounceUserReplaced(app.user);
        if (corrupt) {
            ShowFatal(app.ui, fatal);
            app.ui.EndProgram(1);
        }
        app.ui.Message(clean, title, Icon::Information, Buttons::Ok);
        ShowStatus(app.ui, "");
    }
}
}  // namespace

void RebuildMasterDatabase(App& app) {
    Rebuild(app, "Checking master database tables...", CheckMaster, kMsgCorruptMaster,
            "Master database tables are clean.", "Master Database Clean");
}

void RebuildInventoryDatabase(App& app) {
    Rebuild(app, "Checking inventory database tables...", CheckInventory, kMsgCorruptInventory,
            "Inventory database tables are clean.", "Inventory Database Clean");
}

}  // namespace velmora
