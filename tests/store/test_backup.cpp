// Backup and restore of both databases.

#include <gtest/gtest.h>

#include <filesystem>

#include "store/Backup.h"
#include "store/Database.h"
#include "store/Session.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

const char* const kMasterFiles[] = {"category.cdb", "country.cdb", "type.cdb",     "coin.cdb",
                                    "grade.cdb",    "service.cdb", "mintmark.cdb", "value.cdb"};

// A program folder with a small catalogue, a user database main.inv and a
// backup folder "A".
struct BackupTest : ::testing::Test {
    test::TestApp t;
    fs::path drive;
    void SetUp() override {
        drive = t.dir / "A";
        fs::create_directory(drive);
        t.app.master.mCountry.push_back({"US", "United States", "Dollar"});
        t.app.master.mGrade.push_back({"MS-65", "Gem", 65, 0});
        t.app.master.SetAllChanged(true);
        ASSERT_EQ(SaveMaster(t.app), 0);
        t.app.user.sCurrentDB = t.Path("main.inv");
        t.app.user.iCollection.push_back({"Cents", "Album", "Safe"});
        InventoryRec r;
        r.sCountry = "US";
        r.iQty = 1;
        t.app.user.iInventory.push_back(r);
        t.app.user.bUserChanged = {true, true};
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        t.settings.Set("Database", "Inventory Version", "1.81");
        t.ui.messages.clear();
        t.ui.statuses.clear();
    }
    std::map<std::string, std::string> Files(const fs::path& dir) const {
        std::map<std::string, std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out[e.path().filename().string()] = ReadBytes(e.path().string());
        return out;
    }
};

TEST(Backup, FileNameOf) {
    EXPECT_EQ(FileNameOf("C:\\coins\\main.inv"), "main.inv");
    EXPECT_EQ(FileNameOf("/home/u/coins/main.inv"), "main.inv");
    EXPECT_EQ(FileNameOf("main.inv"), "main.inv");
    EXPECT_EQ(FileNameOf("/dir/"), "");
}

TEST(Backup, FolderSettingDefaultsToHome) {
    test::TestApp t;
    const char* home = std::getenv("HOME");
    EXPECT_EQ(BackupFolder(t.app), (fs::path(home ? home : "/") / "VelmoraBackup").string());
    SetBackupFolder(t.app, "/media/usb");
    EXPECT_EQ(t.settings.Get("Config", "BackupFolder", ""), "/media/usb");
    EXPECT_EQ(BackupFolder(t.app), "/media/usb");
}

TEST_F(BackupTest, BackupThenRestoreGivesIdenticalFiles) {
    auto before = Files(t.dir);
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    EXPECT_TRUE(t.ui.messages.empty());
    auto copies = Files(drive);
    EXPECT_EQ(copies.size(), 10u);
    for (auto& [name, bytes] : copies) EXPECT_EQ(bytes, before[name]) << name;
    EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{"Backing up master coin database to floppy...", "",
                                                       "Backing up inventory database to floppy...", ""}));
    EXPECT_EQ(t.ui.pointer, Pointer::Default);

    // Change everything, then restore.
    for (auto& [name, bytes] : before) WriteBytes(t.Path(name), "changed");
    t.app.master.Clear();
    t.app.user.Clear();
    t.ui.statuses.clear();
    ASSERT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::Restored);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(Files(t.dir), before);
    EXPECT_EQ(t.app.master.mGrade[0].sName, "MS-65");  // reloaded
    EXPECT_EQ(t.app.user.lInventory(), 1);
    EXPECT_EQ(t.ui.statuses.front(), "Restoring master coin database from floppy...");
}

TEST_F(BackupTest, NamesWithoutExtensionLoseFourCharacters) {
    fs::rename(t.Path("main.inv"), t.Path("mycoins"));
    fs::rename(t.Path("main.col"), t.Path("myc.col"));
    t.app.user.sCurrentDB = t.Path("mycoins");
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    EXPECT_TRUE(fs::exists(drive / "mycoins"));
    EXPECT_TRUE(fs::exists(drive / "myc.col"));
}

TEST_F(BackupTest, MissingBackupFolderGivesTheFileErrorAndCopiesNothingFurther) {
    fs::path none = t.dir / "nodisk";
    EXPECT_FALSE(BackupDatabases(t.app, none));
    // One box for the catalogue step, one for the user database step.
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[0].text, "File Error 76:\r\nPath not found");
    EXPECT_EQ(t.ui.messages[0].title, "File I/O Error");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Critical);
    EXPECT_FALSE(fs::exists(none));  // never created
}

TEST_F(BackupTest, BackupStopsAtTheFirstFailedFile) {
    fs::remove(t.Path("type.cdb"));
    EXPECT_FALSE(BackupDatabases(t.app, drive));
    EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found");
    EXPECT_TRUE(fs::exists(drive / "country.cdb"));
    EXPECT_FALSE(fs::exists(drive / "coin.cdb"));
    EXPECT_TRUE(fs::exists(drive / "main.inv"));  // the user step still ran
}

TEST_F(BackupTest, RestoreWithAFileMissingLeavesTheDatabasesUntouched) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    for (auto& e : fs::directory_iterator(drive)) WriteBytes(e.path().string(), "from the diskette");
    auto before = Files(t.dir);
    for (const char* missing : {"value.cdb", "main.col"}) {
        SCOPED_TRACE(missing);
        std::string keep = ReadBytes((drive / missing).string());
        fs::remove(drive / missing);
        t.ui.messages.clear();
        EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
        ASSERT_GE(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found");
        EXPECT_EQ(Files(t.dir), before);
        EXPECT_EQ(t.app.master.mGrade[0].sName, "MS-65");  // tables not reloaded
        WriteBytes((drive / missing).string(), keep);
    }
}

TEST_F(BackupTest, RestoreFromAnEmptyDriveReports53ForTheFirstFile) {
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
    ASSERT_EQ(t.ui.messages.size(), 2u);  // catalogue step and user step
    EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found");
}

TEST_F(BackupTest, RestoreOfAnUnreadableCatalogueShowsTheFatalMessage) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    WriteBytes((drive / "grade.cdb").string(), test::Hex("FF FF"));
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::CatalogueUnreadable);
    EXPECT_EQ(t.ui.messages.back().text,
              "Velmora was unable to locate one or more of the master database files.  Please make sure that "
              "everything is installed properly.");
    EXPECT_EQ(t.ui.messages.back().title, "Fatal Error");
}

TEST_F(BackupTest, CommandsAskForTheDisketteAndStopOnCancel) {
    SetBackupFolder(t.app, drive.string());
    t.ui.answers = {Answer::Cancel};
    EXPECT_EQ(BackupCommand(t.app), AfterCommand::StayOpen);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, kMsgInsertBackupDiskette);
    EXPECT_EQ(t.ui.messages[0].title, "Insert Diskette");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(t.ui.messages[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(fs::is_empty(drive));

    EXPECT_EQ(BackupCommand(t.app), AfterCommand::Close);
    EXPECT_EQ(Files(drive).size(), 10u);

    auto before = Files(t.dir);
    for (auto& e : fs::directory_iterator(drive)) WriteBytes(e.path().string(), "from the diskette");
    t.ui.messages.clear();
    t.ui.answers = {Answer::Cancel};
    bool closed = false;
    EXPECT_EQ(RestoreCommand(t.app, [&] { return closed = true; }), AfterCommand::StayOpen);
    EXPECT_EQ(t.ui.messages[0].text, kMsgInsertRestoreDiskette);
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Question);
    EXPECT_FALSE(closed);
    EXPECT_EQ(RestoreCommand(t.app, [] { return false; }), AfterCommand::StayOpen) << "a window stayed open";
    EXPECT_EQ(Files(t.dir), before);

    // Unreadable files reach the disk, the window stays open for another try.
    EXPECT_EQ(RestoreCommand(t.app, [&] { return closed = true; }), AfterCommand::StayOpen);
    EXPECT_TRUE(closed);
    EXPECT_EQ(t.ui.messages.back().title, "Fatal Error");
}

TEST_F(BackupTest, ExitBackupRunsWithoutTheDisketteQuestionAfterYes) {
    SetBackupFolder(t.app, drive.string());
    ShutDown(t.app, BackupAtExit);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "Do you want to backup the database to floppy?");
    EXPECT_EQ(Files(drive).size(), 10u);

    fs::remove_all(drive);
    fs::create_directory(drive);
    t.ui.answers = {Answer::No};
    ShutDown(t.app, BackupAtExit);
    EXPECT_TRUE(fs::is_empty(drive));
}

}  // namespace
}  // namespace velmora
