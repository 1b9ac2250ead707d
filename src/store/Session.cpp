#include "store/Session.h"

#include "store/Backup.h"
#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Database.h"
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
    u.sCurrentDB = CurrentDbSetting(app);
    // The first save of a new database may have been cut off before its
    // files were in place.
    if (ErrorInfo e = RecoverPending(app, u.sCurrentDB)) ShowDatabaseError(app.ui, e);
    // A remembered database that is gone falls back to the default one,
    // which a first run creates empty, so that the user's first coins and
    // collections have a database to go into.
    if (!FileExists(u.sCurrentDB)) u.sCurrentDB = app.DataFile("main.inv");
    if (!FileExists(u.sCurrentDB) && !CreateDefaultDatabase(app)) {
        u.bClosed = true;
        app.ui.HideDatabaseMenus();
        return true;
    }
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

void ShutDown(App& app, const std::function<void(App&)>& backup) {
    if (SaveMaster(app) != 0) ShowFixedFatal(app.ui, kMsgMasterWrite);
    if (SaveUserDatabase(app) != 0) ShowFixedFatal(app.ui, kMsgUserWrite);
    if (app.config.bPromptBackup &&
        app.ui.Message(MsgBackupAtExit(BackupFolder(app)), "Backup Database", Icon::Question, Buttons::YesNo) ==
            Answer::Yes) {
        BusyCursor busy(app.ui);
        if (backup) backup(app);
    }
    SaveConfig(app);
}

void NewDatabase(App& app, const std::optional<std::string>& chosen, const ReleaseWindows& releaseWindows) {
    if (!chosen || chosen->empty() || FileExists(*chosen)) return;
    if (releaseWindows && !releaseWindows()) return;
    UserDb& u = app.user;
    u.sCurrentDB = *chosen;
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
        app.AnnounceValues(ValueEvent::Opened);
    }
    ShowStatus(app.ui, "");
}

void CloseDatabase(App& app, const ReleaseWindows& releaseWindows) {
    if (releaseWindows && !releaseWindows()) return;
    if (SaveUserDatabase(app) != 0) ShowFixedFatal(app.ui, kMsgUserWrite);
    app.user.bClosed = true;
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
