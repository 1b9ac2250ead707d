// Start-up, shut-down and the File menu's database commands.

#include <gtest/gtest.h>

#include "store/Backup.h"
#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/Settings.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

using test::TestApp;

// A program folder with an empty catalogue.
struct Session : ::testing::Test {
    TestApp t;
    void SetUp() override {
        // Every test starts with an empty catalogue on disk and no recorded messages or statuses.
        InitMasterDatabase(t.app);
        t.ui.messages.clear();
        t.ui.statuses.clear();
    }
    // A user database of one collection at path, on disk.
    void MakeUserDb(const std::string& path) {
        // The path stays current after the records are cleared, so a test can call
        // OpenUserDatabase straight away to load this database.
        t.app.user.sCurrentDB = path;
        t.app.user.iCollection.push_back(CollectionRec{"Box", "Album", "Shelf"});
        // All change flags set so the save writes both the .inv and the .col file.
        t.app.user.bUserChanged.fill(true);
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        t.app.user.Clear();
        t.ui.messages.clear();
        t.ui.statuses.clear();
    }
};

TEST_F(Session, NoMasterFilesOnlyWhenNoneIsThere) {
    // The fixture's folder has a catalogue; a fresh folder has none, and a single empty grade.cdb
    // is already enough to count as present.
    EXPECT_FALSE(NoMasterFiles(t.app));
    TestApp fresh;
    EXPECT_TRUE(NoMasterFiles(fresh.app));
    test::WriteBytes(fresh.Path("grade.cdb"), "");
    EXPECT_FALSE(NoMasterFiles(fresh.app));
}

TEST_F(Session, StartWithoutCatalogueIsFatal) {
    TestApp fresh;
    // Start-up without a catalogue fails: a database error is shown first and the critical "Fatal
    // Error" last.
    EXPECT_FALSE(InitDatabases(fresh.app));
    ASSERT_FALSE(fresh.ui.messages.empty());
    const auto& last = fresh.ui.messages.back();
    EXPECT_EQ(last.text, kMsgMasterMissing);
    EXPECT_EQ(last.title, "Fatal Error");
    EXPECT_EQ(last.icon, Icon::Critical);
    EXPECT_EQ(fresh.ui.messages[fresh.ui.messages.size() - 2].title, "Database Error");
}

TEST_F(Session, FirstStartCreatesTheEmptyDefaultDatabase) {
    // No setting, or a remembered database that was deleted since: the
    // default database is created empty and opened, without a word.
    for (std::string remembered : {std::string(), t.Path("gone.inv")}) {
        // The files from the previous round are removed so the second round must create them
        // again.
        DeleteFile(t.Path("main.inv"));
        DeleteFile(t.Path("main.col"));
        if (!remembered.empty()) t.settings.Set("Database", "CurrentDB", remembered);
        t.ui.databaseMenusShown = false;
        EXPECT_TRUE(InitDatabases(t.app));
        EXPECT_TRUE(FileExists(t.Path("main.inv")));
        EXPECT_TRUE(FileExists(t.Path("main.col")));
        EXPECT_TRUE(t.ui.databaseMenusShown);
        EXPECT_TRUE(DatabaseOpen(t.app));
        EXPECT_TRUE(t.ui.messages.empty());
        EXPECT_EQ(t.app.user.sCurrentDB, t.Path("main.inv"));
        EXPECT_EQ(t.ui.databaseLabel, t.Path("main.inv"));
        EXPECT_EQ(t.settings.Get("Database", "CurrentDB", ""), t.Path("main.inv"));
    }
    // The first coin goes into a database that opens at the next start.
    t.app.user.iInventory.push_back(InventoryRec{});
    t.app.user.bUserChanged.fill(true);
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    t.app.user.Clear();
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_EQ(t.app.user.lInventory(), 1);
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Session, FirstStartKeepsACollectionsFileLeftAlone) {
    // main.inv is deleted but main.col stays: start-up makes main.inv again and loads the
    // collection from the kept main.col instead of overwriting it.
    MakeUserDb(t.Path("main.inv"));
    DeleteFile(t.Path("main.inv"));
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_TRUE(t.ui.messages.empty());
    ASSERT_EQ(t.app.user.iCollections(), 1);
    EXPECT_EQ(t.app.user.iCollection[0].sName, "Box");
}

TEST_F(Session, StartWhereTheDefaultDatabaseCannotBeMadeRunsWithoutOne) {
    // A folder at main.col's path stops the default database from being written, yet the program
    // still starts, with menus hidden and no label.
    std::filesystem::create_directory(t.Path("main.col"));  // a folder where the file goes
    t.ui.databaseMenusShown = true;
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_FALSE(DatabaseOpen(t.app));
    EXPECT_FALSE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, "");
}

TEST_F(Session, StartOpensTheLastDatabase) {
    MakeUserDb(t.Path("mine.inv"));
    t.settings.Set("Database", "CurrentDB", t.Path("mine.inv"));
    t.ui.databaseMenusShown = false;
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_TRUE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, t.Path("mine.inv"));
    ASSERT_EQ(t.app.user.iCollections(), 1);
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Session, StartWithUnreadableUserDatabaseCarriesOn) {
    MakeUserDb(t.Path("main.inv"));
    DeleteFile(t.Path("main.col"));
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_FALSE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.Titles(), std::vector<std::string>{"Database Error"});
    // Error 53 is followed by its text and the missing file's path, separated by CR LF.
    EXPECT_EQ(t.ui.messages[0].text, "Database Error 53:\r\nFile not found\r\n" + t.Path("main.col"))
        << "the box names the missing file";
    EXPECT_EQ(t.ui.databaseLabel, "");
}

TEST_F(Session, NewDatabaseOnAnExistingNameOrCancelDoesNothing) {
    test::WriteBytes(t.Path("old.inv"), "keep");
    t.app.user.sCurrentDB = t.Path("main.inv");
    // An existing file name and a cancelled choice (an empty optional) both leave the current
    // path, statuses, messages and settings untouched.
    for (auto chosen : {std::optional<std::string>(t.Path("old.inv")), std::optional<std::string>()}) {
        NewDatabase(t.app, chosen);
        EXPECT_EQ(t.app.user.sCurrentDB, t.Path("main.inv"));
        EXPECT_TRUE(t.ui.statuses.empty());
        EXPECT_TRUE(t.ui.messages.empty());
        EXPECT_FALSE(t.settings.Has("Database", "CurrentDB"));
    }
    EXPECT_EQ(test::ReadBytes(t.Path("old.inv")), "keep");
}

TEST_F(Session, NewDatabaseStartsEmptyAndMarksBothFiles) {
    t.app.user.iCollection.push_back(CollectionRec{"Old", "", ""});
    t.ui.databaseMenusShown = false;
    // The old collection is dropped: the new database starts empty with both change flags set.
    NewDatabase(t.app, t.Path("new.inv"));
    // The status is shown while creating and cleared at the end, so the last status is empty.
    EXPECT_EQ(t.ui.statuses.front(), "Creating " + t.Path("new.inv") + " database files...");
    EXPECT_EQ(t.ui.status, "");
    EXPECT_EQ(t.app.user.iCollections(), 0);
    EXPECT_EQ(t.app.user.bUserChanged, (std::array<bool, 2>{true, true}));
    EXPECT_TRUE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, t.Path("new.inv"));
    EXPECT_EQ(t.settings.Get("Database", "CurrentDB", ""), t.Path("new.inv"));
    // The next save writes both files.
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_TRUE(FileExists(t.Path("new.inv")));
    EXPECT_TRUE(FileExists(t.Path("new.col")));
}

TEST_F(Session, OpenDatabase) {
    MakeUserDb(t.Path("a.inv"));
    t.app.user.sCurrentDB = t.Path("main.inv");

    // A missing file and a cancel both return before any status is shown.
    OpenDatabase(t.app, t.Path("missing.inv"));  // no such file: nothing
    OpenDatabase(t.app, std::nullopt);           // cancelled
    EXPECT_TRUE(t.ui.statuses.empty());
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("main.inv"));

    OpenDatabase(t.app, t.Path("a.inv"));
    EXPECT_EQ(t.ui.statuses.front(), "Opening " + t.Path("a.inv") + "...");
    EXPECT_EQ(t.ui.status, "");
    EXPECT_EQ(t.app.user.iCollections(), 1);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(t.ui.databaseMenusShown);

    // Unreadable: the database error, then the fatal message naming it.
    test::WriteBytes(t.Path("b.inv"), "");
    OpenDatabase(t.app, t.Path("b.inv"));
    ASSERT_EQ(t.ui.Titles(), (std::vector<std::string>{"Database Error", "Fatal Error"}));
    EXPECT_EQ(t.ui.messages[1].text, MsgUserMissing(t.Path("b.inv")));
    EXPECT_EQ(t.ui.status, "");
}

TEST_F(Session, FailedOpenLeavesThePreviousDatabaseOpenUnderItsOwnName) {
    MakeUserDb(t.Path("a.inv"));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    // An unsaved change in a.inv must survive the failed switch to b.inv.
    t.app.user.iCollection.push_back(CollectionRec{"Unsaved", "", ""});
    t.app.user.bUserChanged[kFlagCollections] = true;
    test::WriteBytes(t.Path("b.inv"), "b");
    OpenDatabase(t.app, t.Path("b.inv"));
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("a.inv"));
    EXPECT_TRUE(DatabaseOpen(t.app));
    EXPECT_TRUE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, t.Path("a.inv"));
    EXPECT_EQ(t.settings.Get("Database", "CurrentDB", ""), t.Path("a.inv"));
    // A's records go into A's files; B is not touched.
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_EQ(test::ReadBytes(t.Path("b.inv")), "b");
    EXPECT_FALSE(FileExists(t.Path("b.col")));
    t.app.user.Clear();
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    EXPECT_EQ(t.app.user.iCollections(), 2);
}

TEST_F(Session, WithNoDatabaseOpenNothingWritesAUserFile) {
    MakeUserDb(t.Path("a.inv"));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    const std::string a = test::ReadBytes(t.Path("a.inv"));
    // After close, a failed open leaves nothing open, and a save with nothing open returns 0
    // without writing to either database.
    CloseDatabase(t.app);
    EXPECT_FALSE(DatabaseOpen(t.app));
    // A failed open while none is open leaves none open.
    test::WriteBytes(t.Path("b.inv"), "b");
    OpenDatabase(t.app, t.Path("b.inv"));
    EXPECT_FALSE(DatabaseOpen(t.app));
    EXPECT_FALSE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, "");
    t.ui.messages.clear();

    t.app.user.iInventory.push_back(InventoryRec{});
    t.app.user.bUserChanged.fill(true);
    EXPECT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_EQ(test::ReadBytes(t.Path("a.inv")), a);
    EXPECT_EQ(test::ReadBytes(t.Path("b.inv")), "b");
    EXPECT_FALSE(FileExists(t.Path("b.col")));

    // Commands that need a database refuse with one message while none is open.
    EXPECT_FALSE(RequireDatabase(t.app));
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, kMsgNoDatabase);

    // Opening one lifts it.
    OpenDatabase(t.app, t.Path("a.inv"));
    EXPECT_TRUE(RequireDatabase(t.app));
    // Opening a.inv lifts the refusal; no further message is added.
    EXPECT_EQ(t.ui.messages.size(), 1u);
}

TEST_F(Session, CloseDatabaseSavesAndHidesTheMenus) {
    MakeUserDb(t.Path("c.inv"));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    t.app.user.iCollection.push_back(CollectionRec{"Second", "", ""});
    t.app.user.bUserChanged[kFlagCollections] = true;
    // Close saves the flagged change first; the path stays current so the database can be reopened
    // with both collections.
    CloseDatabase(t.app);
    EXPECT_FALSE(t.ui.databaseMenusShown);
    EXPECT_EQ(t.ui.databaseLabel, "");
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("c.inv"));
    EXPECT_TRUE(t.ui.messages.empty());
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    EXPECT_EQ(t.app.user.iCollections(), 2);
}

TEST_F(Session, CloseDatabaseReportsAFailedSave) {
    // The save fails because the folder does not exist: a fatal message is shown, and the menus
    // are hidden all the same.
    t.app.user.sCurrentDB = t.Path("no/such/folder/x.inv");
    t.app.user.bUserChanged.fill(true);
    CloseDatabase(t.app);
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().text, kMsgUserWrite);
    EXPECT_EQ(t.ui.messages.back().title, "Fatal Error");
    EXPECT_FALSE(t.ui.databaseMenusShown);
}

TEST_F(Session, DatabaseCommandsLetTheWindowsGoFirst) {
    MakeUserDb(t.Path("a.inv"));
    t.app.user.sCurrentDB = t.Path("main.inv");
    int asked = 0;
    // Each call is counted and refuses, as a window that will not close would.
    auto refuse = [&] { return ++asked, false; };
    // Cancelled or impossible choices do not touch the windows.
    OpenDatabase(t.app, std::nullopt, refuse);
    OpenDatabase(t.app, t.Path("missing.inv"), refuse);
    // New on an existing name is rejected before the windows are asked.
    NewDatabase(t.app, t.Path("a.inv"), refuse);
    EXPECT_EQ(asked, 0);
    // A window that stays open stops each command before it changes anything.
    OpenDatabase(t.app, t.Path("a.inv"), refuse);
    NewDatabase(t.app, t.Path("new.inv"), refuse);
    // Set shown so the refused close can be seen leaving the menus as they were.
    t.ui.databaseMenusShown = true;
    CloseDatabase(t.app, refuse);
    // Three refusals: the open, the new and the close each asked once, and none changed anything.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("main.inv"));
    EXPECT_TRUE(t.ui.databaseMenusShown);
    EXPECT_FALSE(FileExists(t.Path("new.inv")));
    EXPECT_TRUE(t.ui.statuses.empty());

    // The windows save into the database they belong to, before the switch.
    OpenDatabase(t.app, t.Path("a.inv"), [&] {
        EXPECT_EQ(t.app.user.sCurrentDB, t.Path("main.inv"));
        return true;
    });
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("a.inv"));
}

TEST_F(Session, RebuildOnCleanTables) {
    struct Case {
        void (*run)(App&);
        const char* status;
        const char* text;
        const char* title;
    } cases[] = {
        {RebuildMasterDatabase, "Checking master database tables...", "Master database tables are clean.",
         "Master Database Clean"},
        {RebuildInventoryDatabase, "Checking inventory database tables...", "Inventory database tables are clean.",
         "Inventory Database Clean"},
    };
    for (const auto& c : cases) {
        t.ui.messages.clear();
        t.ui.statuses.clear();
        // A clean check shows its status, then clears it, shows a single information message and
        // puts the pointer back to default.
        c.run(t.app);
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].text, c.text);
        EXPECT_EQ(t.ui.messages[0].title, c.title);
        EXPECT_EQ(t.ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{c.status, ""}));
        EXPECT_EQ(t.ui.pointer, Pointer::Default);
    }
}

TEST_F(Session, RebuildWithADeclinedRepairEndsTheProgram) {
    InventoryRec bad;
    // A negative quantity makes the inventory check fail; declining the repair ends the program by
    // throwing ProgramEnded.
    bad.iQty = -2;
    t.app.user.iInventory.push_back(bad);
    t.ui.answers = {Answer::No};
    EXPECT_THROW(RebuildInventoryDatabase(t.app), ProgramEnded);
    ASSERT_EQ(t.ui.messages.size(), 2u);
    // The second message prefixes the corrupt-inventory text with "Fatal Error:" and CR LF.
    EXPECT_EQ(t.ui.messages[1].text, "Fatal Error:\r\n" + std::string(kMsgCorruptInventory));

    t.ui.messages.clear();
    CategoryRec orphan;
    // A category that refers to a country is an orphan in an empty catalogue, so the master check
    // fails the same way.
    orphan.iCountry = 4;
    t.app.master.mCategory.push_back(orphan);
    t.ui.answers = {Answer::No};
    EXPECT_THROW(RebuildMasterDatabase(t.app), ProgramEnded);
    EXPECT_EQ(t.ui.messages.back().text, "Fatal Error:\r\n" + std::string(kMsgCorruptMaster));
}

TEST_F(Session, ShutDownSavesAsksAndWritesTheOptions) {
    MakeUserDb(t.Path("main.inv"));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    t.app.master.mGrade.push_back(GradeRec{});
    t.app.master.bMasterChanged[kFlagGrade] = true;
    t.app.user.iCollection.push_back(CollectionRec{"New", "", ""});
    t.app.user.bUserChanged[kFlagCollections] = true;

    struct Case {
        bool prompt;
        Answer answer;
        int backups;
        std::size_t questions;
    } cases[] = {{true, Answer::Yes, 1, 1}, {true, Answer::No, 0, 1}, {false, Answer::Yes, 0, 0}};
    for (const auto& c : cases) {
        t.ui.messages.clear();
        t.settings.values.clear();
        t.app.config.bPromptBackup = c.prompt;
        t.ui.answers = {c.answer};
        int backups = 0;
        Pointer during = Pointer::Default;
        // The backup callback records the pointer it sees and checks that both change flags were
        // already cleared by the saves.
        ShutDown(t.app, [&](App& a) {
            ++backups;
            during = a.ui.GetPointer();
            // The saves ran before the backup.
            EXPECT_FALSE(a.master.bMasterChanged[kFlagGrade]);
            EXPECT_FALSE(a.user.bUserChanged[kFlagCollections]);
        });
        EXPECT_EQ(backups, c.backups);
        ASSERT_EQ(t.ui.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(t.ui.messages[0].text,
                      "Do you want to backup the database to the backup folder " + BackupFolder(t.app) + "?");
            EXPECT_EQ(t.ui.messages[0].title, "Backup Database");
            EXPECT_EQ(t.ui.messages[0].icon, Icon::Question);
            EXPECT_EQ(t.ui.messages[0].buttons, Buttons::YesNo);
        }
        if (c.backups) {
            EXPECT_EQ(during, Pointer::Hourglass);
        }
        // Every shut-down writes the prompt option as True or False and both version marks,
        // whatever the answer.
        EXPECT_EQ(t.settings.Get("Config", "PromptForBackup", ""), c.prompt ? "True" : "False");
        EXPECT_EQ(t.settings.Get("Database", "Version", ""), "1.81");
        EXPECT_EQ(t.settings.Get("Database", "Inventory Version", ""), "1.81");
        EXPECT_EQ(t.ui.pointer, Pointer::Default);
    }
    // Reopening shows the change saved during shut-down.
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    EXPECT_EQ(t.app.user.iCollections(), 2);
}

TEST_F(Session, ShutDownReportsFailedSavesAndCarriesOn) {
    t.app.user.sCurrentDB = t.Path("no/such/folder/x.inv");
    t.app.user.bUserChanged.fill(true);
    t.app.config.bPromptBackup = false;
    // With prompting off, no backup callback is needed.
    ShutDown(t.app, nullptr);
    // The failed save is reported, and shut-down still goes on to write the options.
    EXPECT_EQ(t.ui.messages.back().text, kMsgUserWrite);
    EXPECT_TRUE(t.settings.Has("Config", "PromptForBackup"));
}

}  // namespace
}  // namespace velmora
