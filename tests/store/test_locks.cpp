// One writer at a time: the locks of the catalogue and of a user database
// at start-up and in the File menu's commands, and the read-only program
// that another program's lock leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Locks.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/TextLines.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

using test::TestApp;

// Another program's lock: the holder line it would write, held through a
// lock of its own.
struct OtherProgram {
    // Held for the whole life of the object, so the lock path stays taken by a second FileLock for
    // as long as the test keeps this value in scope.
    FileLock lock;
    explicit OtherProgram(const std::string& lockPath) {
        EXPECT_TRUE(lock.Acquire(lockPath, 0, "velmora-tool").Taken());
        // The holder line written over the lock file is what the busy messages later quote (name,
        // process 4321 and start time), which is how the tests see that those messages read the
        // holder from the file.
        test::WriteBytes(lockPath, HolderLine("velmora-tool", 4321, "2026-12-14 10:22:05"));
    }
};

bool Free(const std::string& lockPath) {
    FileLock probe;
    return probe.Acquire(lockPath, 0, "probe").Taken();
}

// A program folder with an empty catalogue and two user databases, a.inv
// (one collection) and b.inv.
struct Locks : ::testing::Test {
    // Fake application with a folder of its own, recorded messages and statuses, queued answers
    // and settings.
    TestApp t;
    void SetUp() override {
        // The empty catalogue is made first, so the user databases below are saved beside a
        // catalogue that exists.
        InitMasterDatabase(t.app);
        // Both databases are written by the program's own save, so the files have the layout that
        // open and lock expect.
        for (const char* name : {"a.inv", "b.inv"}) {
            t.app.user.sCurrentDB = t.Path(name);
            t.app.user.Clear();
            // Only a.inv gets a collection, so a test can tell which database is loaded from the
            // count: 1 for a.inv, 0 for b.inv.
            if (name[0] == 'a') t.app.user.iCollection.push_back(CollectionRec{"Box", "Album", "Shelf"});
            // Every change flag is set so the save writes every file of the database, for a.inv
            // both a.inv and a.col.
            t.app.user.bUserChanged.fill(true);
            ASSERT_EQ(SaveUserDatabase(t.app), 0);
        }
        // The records are emptied and the database marked closed, so each test starts with nothing
        // open and must open or lock what it needs.
        t.app.user.Clear();
        t.app.user.bClosed = true;
        // Set-up messages and statuses are dropped so tests count only those their own commands
        // produce.
        t.ui.messages.clear();
        t.ui.statuses.clear();
    }
    std::string UserLock(const char* name) const { return UserLockPath(t.Path(name)); }
};

TEST_F(Locks, PathsAndMessages) {
    // The catalogue lock sits in the program folder, while a user database's lock is its own path
    // with ".lock" appended.
    EXPECT_EQ(CatalogueLockPath(t.app), t.Path("velmora.lock"));
    EXPECT_EQ(UserLockPath("/coins/main.inv"), "/coins/main.inv.lock");

    // A busy outcome with a known holder names it; one with no holder falls back to "another
    // program"; a failed one quotes the lock path and the system's error text.
    LockOutcome busy{LockState::Busy, {"velmora-tool", 1234, "2026-12-14 10:22:05"}, {}};
    LockOutcome unknown{LockState::Busy, {}, {}};
    LockOutcome failed{LockState::Failed, {}, "Permission denied"};
    EXPECT_EQ(MsgCatalogueLocked(t.app, busy), "The catalogue in " + t.dir.string() +
                                                   " is in use by velmora-tool (process 1234) since 2026-12-14 "
                                                   "10:22:05.");
    EXPECT_EQ(MsgCatalogueLocked(t.app, unknown), "The catalogue in " + t.dir.string() + " is in use by another program.");
    EXPECT_EQ(MsgUserLocked("/coins/main.inv", failed),
              "The database /coins/main.inv cannot be locked against other programs (/coins/main.inv.lock: "
              "Permission denied).");
}

TEST_F(Locks, TakingALockThatIsFreeAsksNothing) {
    // True means the caller may go on; with a free lock nothing is asked and read-only mode is not
    // entered.
    EXPECT_TRUE(LockCatalogueOrGoReadOnly(t.app));
    t.app.user.sCurrentDB = t.Path("a.inv");
    EXPECT_TRUE(LockUserDatabaseOrGoReadOnly(t.app));
    EXPECT_FALSE(t.app.readOnly);
    EXPECT_TRUE(t.ui.messages.empty());
    // Free returning false here shows both locks are now held by this program.
    EXPECT_FALSE(Free(t.Path("velmora.lock")));
    EXPECT_FALSE(Free(UserLock("a.inv")));
    // Taken again by the program that holds it: no conflict with itself.
    EXPECT_TRUE(LockUserDatabaseOrGoReadOnly(t.app));
    // A second take by the holder shows no question, so holding its own lock is not seen as a
    // conflict.
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Locks, AtStartABusyLockAsksForReadOnly) {
    // Each of the two locks is tried with each answer, four cases in all.
    struct Case {
        bool catalogue;
        Answer answer;
    } cases[] = {{true, Answer::Yes}, {true, Answer::No}, {false, Answer::Yes}, {false, Answer::No}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.catalogue ? "catalogue " : "database ") << (c.answer == Answer::Yes));
        TestApp app;
        app.app.user.sCurrentDB = app.Path("main.inv");
        const std::string lockPath = c.catalogue ? CatalogueLockPath(app.app) : UserLockPath(app.Path("main.inv"));
        OtherProgram other(lockPath);
        // The single queued answer is consumed by the Yes/No question about opening read-only.
        app.ui.answers = {c.answer};
        const bool goOn = c.catalogue ? LockCatalogueOrGoReadOnly(app.app) : LockUserDatabaseOrGoReadOnly(app.app);
        // Yes goes on in read-only mode; No returns false and leaves read-only off, so the caller
        // stops.
        EXPECT_EQ(goOn, c.answer == Answer::Yes);
        EXPECT_EQ(app.app.readOnly, c.answer == Answer::Yes);
        ASSERT_EQ(app.ui.messages.size(), 1u);
        const auto& m = app.ui.messages[0];
        EXPECT_EQ(m.title, c.catalogue ? "Catalogue in Use" : "Database in Use");
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        const std::string holder = "in use by velmora-tool (process 4321) since 2026-12-14 10:22:05.";
        EXPECT_NE(m.text.find(holder), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("Do you want to open it read-only?"), std::string::npos) << m.text;
        // In both answers the program holds neither lock afterwards: going read-only does not take
        // the lock someone else holds.
        EXPECT_FALSE(app.app.catalogueLock.Held());
        EXPECT_FALSE(app.app.userLock.Held());
    }
}

TEST_F(Locks, ReadOnlyABusyDatabaseOpensWithoutASecondQuestion) {
    OtherProgram other(UserLock("a.inv"));
    // Already in read-only mode, a busy lock raises no second question and the call still lets the
    // open go on.
    t.app.readOnly = true;
    t.app.user.sCurrentDB = t.Path("a.inv");
    EXPECT_TRUE(LockUserDatabaseOrGoReadOnly(t.app));
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Locks, StartWithTheDatabaseInUse) {
    // The busy database is the one remembered in the settings, so start-up tries it first.
    t.settings.Set("Database", "CurrentDB", t.Path("a.inv"));
    OtherProgram other(UserLock("a.inv"));
    // Its bytes are kept to prove below that nothing is written to it.
    const std::string aInv = test::ReadBytes(t.Path("a.inv"));

    // No: the program runs without a database and creates none.
    t.ui.answers = {Answer::No};
    // Declining still lets the program start (true), but with no database open, menus hidden,
    // read-only off and no default main.inv created in its place.
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_FALSE(DatabaseOpen(t.app));
    EXPECT_FALSE(t.ui.databaseMenusShown);
    EXPECT_FALSE(t.app.readOnly);
    EXPECT_FALSE(FileExists(t.Path("main.inv")));

    // Yes: it is open read-only, and nothing of it is written.
    t.ui.messages.clear();
    t.ui.answers = {Answer::Yes};
    // The same application starts again, this time accepting read-only.
    EXPECT_TRUE(InitDatabases(t.app));
    EXPECT_TRUE(t.app.readOnly);
    EXPECT_TRUE(DatabaseOpen(t.app));
    EXPECT_EQ(t.app.user.iCollections(), 1);
    // A change is made and flagged, then saved: the save reports success yet the file's bytes are
    // unchanged and the flag stays set, so the change is not treated as written.
    t.app.user.iCollection.push_back(CollectionRec{"New", "", ""});
    t.app.user.bUserChanged[kFlagCollections] = true;
    EXPECT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_EQ(test::ReadBytes(t.Path("a.inv")), aInv);
    EXPECT_TRUE(t.app.user.bUserChanged[kFlagCollections]);
}

TEST_F(Locks, ReadOnlyTheSavesWriteNothingAndSaySoOnce) {
    t.app.user.sCurrentDB = t.Path("a.inv");
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    // Snapshots of one catalogue file and of the collections file, compared after the saves.
    const std::string grade = test::ReadBytes(MasterFilePath(t.app, kFlagGrade));
    const std::string col = test::ReadBytes(t.Path("a.col"));
    t.app.readOnly = true;
    t.ui.messages.clear();
    // Settings are emptied so any setting written by a save would show up at the end.
    t.settings.values.clear();

    // Nothing changed: nothing to say.
    EXPECT_EQ(SaveMaster(t.app), 0);
    EXPECT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_TRUE(t.ui.messages.empty());

    t.app.master.mGrade.push_back(GradeRec{});
    t.app.master.bMasterChanged[kFlagGrade] = true;
    t.app.user.iCollection.push_back(CollectionRec{"New", "", ""});
    t.app.user.bUserChanged[kFlagCollections] = true;
    // Two rounds of both saves make four save calls, yet the message is shown once.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SaveMaster(t.app), 0);
        EXPECT_EQ(SaveUserDatabase(t.app), 0);
    }
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, kMsgReadOnly);
    // Both change flags stay set, so the changes still count as unsaved.
    EXPECT_TRUE(t.app.master.bMasterChanged[kFlagGrade]);
    EXPECT_TRUE(t.app.user.bUserChanged[kFlagCollections]);
    EXPECT_EQ(test::ReadBytes(MasterFilePath(t.app, kFlagGrade)), grade);
    EXPECT_EQ(test::ReadBytes(t.Path("a.col")), col);
    // No commit record is created either, so read-only leaves no trace on disk.
    EXPECT_FALSE(FileExists(MasterCommitRecord(t.app)));
    EXPECT_TRUE(t.settings.values.empty()) << "not even the version marks";

    // The exit neither writes nor offers the backup.
    t.app.config.bPromptBackup = true;
    int backups = 0;
    ShutDown(t.app, [&](App&) { ++backups; });
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(test::ReadBytes(t.Path("a.col")), col);

    // A new database could not be written: it is refused, the open one stays.
    NewDatabase(t.app, t.Path("c.inv"));
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[1].text, kMsgReadOnly);
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("a.inv"));
    EXPECT_FALSE(FileExists(t.Path("c.inv")));
}

TEST_F(Locks, OpenAndNewRefuseADatabaseInUse) {
    t.app.user.sCurrentDB = t.Path("a.inv");
    ASSERT_TRUE(LockUserDatabaseOrGoReadOnly(t.app));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    t.ui.messages.clear();
    OtherProgram otherB(UserLock("b.inv"));
    // c.inv does not exist; its lock is held anyway, so the refusal of New below comes from the
    // lock, not from an existing file.
    OtherProgram otherC(UserLock("c.inv"));

    struct Case {
        const char* name;
        // Each command takes the window-release callback, which returns whether the windows let
        // go.
        std::function<void(const ReleaseWindows&)> command;
        const char* target;
    } cases[] = {
        {"open", [&](const ReleaseWindows& r) { OpenDatabase(t.app, t.Path("b.inv"), r); }, "b.inv"},
        {"new", [&](const ReleaseWindows& r) { NewDatabase(t.app, t.Path("c.inv"), r); }, "c.inv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.ui.messages.clear();
        int released = 0;
        // The callback counts its calls and agrees; a count of 0 shows the lock check happens
        // before any window is asked to let go.
        c.command([&] { return ++released, true; });
        EXPECT_EQ(released, 0) << "the windows stay";
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].title, "Database in Use");
        // rfind at position 0 equal to 0 is a starts-with test: the message opens with the
        // target's path and its holder.
        EXPECT_EQ(t.ui.messages[0].text.rfind("The database " + t.Path(c.target) +
                                                  " is in use by velmora-tool (process 4321) since 2026-12-14 10:22:05.",
                                              0),
                  0u)
            << t.ui.messages[0].text;
        // The open database, its records and its lock are all untouched by the refused command.
        EXPECT_EQ(t.app.user.sCurrentDB, t.Path("a.inv"));
        EXPECT_EQ(t.app.user.iCollections(), 1);
        EXPECT_FALSE(Free(UserLock("a.inv"))) << "the open database keeps its lock";
    }
    EXPECT_FALSE(FileExists(t.Path("c.inv")));
}

TEST_F(Locks, SwitchingDatabasesMovesTheLock) {
    t.app.user.sCurrentDB = t.Path("a.inv");
    ASSERT_TRUE(LockUserDatabaseOrGoReadOnly(t.app));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);

    // The same database again: the program does not stand in its own way.
    OpenDatabase(t.app, t.Path("a.inv"));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_FALSE(Free(UserLock("a.inv")));

    // While the windows are let go the old lock is still held, and the new.
    OpenDatabase(t.app, t.Path("b.inv"), [&] {
        EXPECT_FALSE(Free(UserLock("a.inv")));
        EXPECT_FALSE(Free(UserLock("b.inv")));
        return true;
    });
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("b.inv"));
    // Once the switch is done the old lock is free and the new one held.
    EXPECT_TRUE(Free(UserLock("a.inv")));
    EXPECT_FALSE(Free(UserLock("b.inv")));

    // A failed open keeps the old database and its lock.
    test::WriteBytes(t.Path("bad.inv"), "x");
    OpenDatabase(t.app, t.Path("bad.inv"));
    EXPECT_EQ(t.app.user.sCurrentDB, t.Path("b.inv"));
    EXPECT_FALSE(Free(UserLock("b.inv")));
    EXPECT_TRUE(Free(UserLock("bad.inv")));

    // New moves the lock the same way: the new database's lock is taken and b.inv's is released.
    NewDatabase(t.app, t.Path("new.inv"));
    EXPECT_FALSE(Free(UserLock("new.inv")));
    EXPECT_TRUE(Free(UserLock("b.inv")));

    // Closing releases the lock of the database that was open.
    CloseDatabase(t.app);
    EXPECT_TRUE(Free(UserLock("new.inv")));
}

// Two programs adding lines to one text file at once take turns: every
// line of both is there, each program's in its order.
TEST(TextLines, TwoWritersAtOnceLoseNoLine) {
    // Each of the two threads appends 60 lines, each a letter and a counter, through the same
    // locking append; a falsy error means the append succeeded.
    TestApp t;
    const std::string path = t.Path("prices.csv");
    auto writer = [&](char who) {
        for (int i = 0; i < 60; ++i)
            EXPECT_FALSE(AppendTextLinesInTurn(path, "head", std::string(1, who) + std::to_string(i) + "\n"));
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    const std::string text = test::ReadBytes(path);
    // The header passed to every call appears once, at the very start of the file.
    ASSERT_TRUE(text.starts_with("head\n"));
    for (char who : {'a', 'b'}) {
        std::size_t at = 0;
        for (int i = 0; i < 60; ++i) {
            // The search continues from the previous hit, so each writer's lines must appear in
            // counter order; the newlines around each line keep a1 from matching inside a10.
            at = text.find("\n" + std::string(1, who) + std::to_string(i) + "\n", at);
            ASSERT_NE(at, std::string::npos) << who << i;
        }
    }
    // 121 newlines are one header line plus 60 lines from each writer, so no line was doubled or
    // merged.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 121);
}

// A program that keeps the file's lock too long: the other gives up with
// an error and writes nothing.
TEST(TextLines, ALockHeldTooLongIsAnErrorAndWritesNothing) {
    TestApp t;
    const std::string path = t.Path("prices.csv");
    test::WriteBytes(path, "head\nold\n");
    OtherProgram other(path + ".lock");
    // A sentinel value: after the failure it must still be unchanged, so the output argument is
    // not set when nothing is written.
    std::string written = "untouched";
    const ErrorInfo e = AppendTextLinesInTurn(path, "head", "new\n", &written, 0.1);
    // The failure is reported as the file already being open, and the file keeps its old content.
    EXPECT_EQ(e.number, err::kFileAlreadyOpen);
    EXPECT_EQ(test::ReadBytes(path), "head\nold\n");
    EXPECT_EQ(written, "untouched");
}

}  // namespace
}  // namespace velmora
