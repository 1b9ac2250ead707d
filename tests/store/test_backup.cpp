// Backup and restore of both databases.

#include <gtest/gtest.h>

#include <map>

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
    // Saves other contents than the backup holds.
    void ChangeDatabases() {
        t.app.master.mGrade[0].sName = "VF-20";
        t.app.master.SetAllChanged(true);
        ASSERT_EQ(SaveMaster(t.app), 0);
        t.app.user.iCollection[0].sName = "Changed";
        t.app.user.bUserChanged = {true, true};
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        t.ui.messages.clear();
    }
    // A coin file of n empty coins.
    static std::string CoinFile(int32_t n) {
        Table<CoinRec> coins;
        coins.resize(static_cast<std::size_t>(n));
        return SerializeTable(coins, true);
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
    EXPECT_EQ(copies.erase("backup.set"), 1u);  // what the set holds
    EXPECT_EQ(copies.size(), 10u);
    for (auto& [name, bytes] : copies) EXPECT_EQ(bytes, before[name]) << name;
    EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{"Backing up master coin database to the backup folder...", "",
                                                       "Backing up inventory database to the backup folder...", ""}));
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
    EXPECT_EQ(t.ui.statuses.front(), "Restoring master coin database from the backup folder...");
}

// The metal prices, the currencies, the exchange rates and the value history
// go with the databases; a backup made without them leaves the current ones
// alone, and a copy changed since its backup stops the whole restore.
TEST_F(BackupTest, SideFilesGoWithTheDatabases) {
    const std::map<std::string, std::string> sides = {
        {"metal-prices.csv", "date,silver,gold,platinum\n2026-12-01,24.50,2010.00,955.00\n"},
        {"currencies.csv", "country,unit,code\nGermany,Mark,DEM\n"},
        {"exchange-rates.csv", "date,currency,home,rate\n2026-12-01,EUR,USD,1.08\n"},
        {"main.inv.hist", "date,collection,records,coins,value,cost,melt\n2026-12-01,Inventory,1,1,2.00,1.00,0.00\n"}};
    for (const auto& [name, text] : sides) WriteBytes(t.Path(name), text);
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    for (const auto& [name, text] : sides) {
        EXPECT_EQ(ReadBytes((drive / name).string()), text) << name;
        EXPECT_NE(ReadBytes((drive / "backup.set").string()).find(name), std::string::npos) << name;
    }

    for (const auto& [name, text] : sides) WriteBytes(t.Path(name), text + "changed\n");
    ASSERT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::Restored);
    for (const auto& [name, text] : sides) EXPECT_EQ(ReadBytes(t.Path(name)), text) << name;

    // A copy changed after the backup: nothing is restored.
    for (const auto& [name, text] : sides) {
        const auto before = Files(t.dir);
        WriteBytes((drive / name).string(), text + "changed\n");
        EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied) << name;
        EXPECT_EQ(Files(t.dir), before) << name;
        WriteBytes((drive / name).string(), text);
    }

    // A backup without them: the current files stay.
    for (const auto& [name, text] : sides) fs::remove(t.Path(name));
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    for (const auto& [name, text] : sides) WriteBytes(t.Path(name), text);
    t.ui.messages.clear();
    ASSERT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::Restored);
    EXPECT_TRUE(t.ui.messages.empty());
    for (const auto& [name, text] : sides) EXPECT_EQ(ReadBytes(t.Path(name)), text) << name;
}

TEST_F(BackupTest, NamesWithoutExtensionLoseFourCharacters) {
    fs::rename(t.Path("main.inv"), t.Path("mycoins"));
    fs::rename(t.Path("main.col"), t.Path("myc.col"));
    t.app.user.sCurrentDB = t.Path("mycoins");
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    EXPECT_TRUE(fs::exists(drive / "mycoins"));
    EXPECT_TRUE(fs::exists(drive / "myc.col"));
}

TEST_F(BackupTest, MissingBackupFolderIsCreated) {
    fs::path none = t.dir / "home" / "VelmoraBackup";
    EXPECT_TRUE(BackupDatabases(t.app, none));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(Files(none).size(), 11u);
}

TEST_F(BackupTest, FolderThatCannotBeCreatedIsNamedInTheFileError) {
    WriteBytes(t.Path("stick"), "a file, not a folder");
    fs::path none = t.dir / "stick" / "backup";
    EXPECT_FALSE(BackupDatabases(t.app, none));
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "File Error 76:\r\nPath not found\r\n" + none.string());
    EXPECT_EQ(t.ui.messages[0].title, "File I/O Error");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Critical);
}

// A backup is written as a set: when a file cannot be read, the user step
// still reports its own, and the earlier set stays as it was.
TEST_F(BackupTest, FailedBackupKeepsTheEarlierSet) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    const auto earlier = Files(drive);
    ChangeDatabases();
    fs::remove(t.Path("type.cdb"));
    fs::remove(t.Path("main.col"));
    EXPECT_FALSE(BackupDatabases(t.app, drive));
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found\r\n" + t.Path("type.cdb"));
    EXPECT_EQ(t.ui.messages[1].text, "File Error 53:\r\nFile not found\r\n" + t.Path("main.col"));
    EXPECT_EQ(Files(drive), earlier);
}

// A folder whose files come from two backups (a copy replaced by hand, or
// left by a backup of an earlier version that stopped half-way) is refused
// and named; nothing is replaced. Without a set record, a folder is taken
// file by file as before.
TEST_F(BackupTest, RestoreRefusesFilesOfAnotherSet) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    const auto first = Files(drive);
    ChangeDatabases();
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    const auto before = Files(t.dir);
    WriteBytes((drive / "grade.cdb").string(), first.at("grade.cdb"));
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
    ASSERT_GE(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "File Error 59:\r\nThe file does not belong to the backup set in its "
                                     "folder\r\n" + (drive / "grade.cdb").string());
    EXPECT_EQ(Files(t.dir), before);

    // A damaged record is refused too.
    std::string set = ReadBytes((drive / "backup.set").string());
    set[set.size() / 2] ^= 1;
    WriteBytes((drive / "backup.set").string(), set);
    t.ui.messages.clear();
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
    EXPECT_NE(t.ui.messages.at(0).text.find("The record of this backup set is damaged"), std::string::npos);
    EXPECT_EQ(Files(t.dir), before);

    fs::remove(drive / "backup.set");
    t.ui.messages.clear();
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::Restored);
    EXPECT_EQ(t.app.master.mGrade[0].sName, "MS-65");
}

TEST_F(BackupTest, RestoreWithAFileMissingLeavesTheDatabasesUntouched) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    ChangeDatabases();
    auto before = Files(t.dir);
    for (const char* missing : {"value.cdb", "main.col"}) {
        SCOPED_TRACE(missing);
        std::string keep = ReadBytes((drive / missing).string());
        fs::remove(drive / missing);
        t.ui.messages.clear();
        EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
        ASSERT_GE(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found\r\n" + (drive / missing).string());
        EXPECT_EQ(Files(t.dir), before);
        EXPECT_EQ(t.app.master.mGrade[0].sName, "VF-20");  // tables not reloaded
        WriteBytes((drive / missing).string(), keep);
    }
}

TEST_F(BackupTest, RestoreFromAnEmptyDriveReports53ForTheFirstFile) {
    EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
    ASSERT_EQ(t.ui.messages.size(), 2u);  // catalogue step and user step
    EXPECT_EQ(t.ui.messages[0].text, "File Error 53:\r\nFile not found\r\n" + (drive / "category.cdb").string());
}

// Every backup copy is read as the file it stands for before anything is
// replaced: a damaged one restores nothing and is named.
TEST_F(BackupTest, RestoreOfADamagedCopyRestoresNothingAndNamesIt) {
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    ChangeDatabases();
    auto before = Files(t.dir);
    struct Case {
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"grade.cdb", test::Hex("FF FF")},                  // negative count
        {"country.cdb", test::Hex("01 00 02 00 55")},       // text past the end
        {"coin.cdb", test::Hex("02 00 00 00")},             // two coins announced, none there
        {"value.cdb", test::Hex("00 00 80 3F")},            // fewer values than coins
        {"main.inv", test::Hex("01 00 00 00 FF FF")},       // record cut short
        {"main.col", test::Hex("03 00 00 00 00 00 00 00")}, // one of three records
    };
    // Checked file by file, as a backup of an earlier version is.
    fs::remove(drive / "backup.set");
    const auto backup = Files(drive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const auto& [name, bytes] : backup) WriteBytes((drive / name).string(), bytes);
        // A coin in the backup, so that its value file has a row to miss.
        if (std::string(c.file) == "value.cdb") WriteBytes((drive / "coin.cdb").string(), CoinFile(1));
        WriteBytes((drive / c.file).string(), c.bytes);
        t.ui.messages.clear();
        EXPECT_EQ(RestoreDatabases(t.app, drive), RestoreOutcome::NotCopied);
        ASSERT_GE(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].text, "File Error 59:\r\nBad record length\r\n" + (drive / c.file).string());
        EXPECT_EQ(t.ui.messages[0].title, "File I/O Error");
        EXPECT_EQ(Files(t.dir), before);
    }
}

TEST_F(BackupTest, CommandsAskNamingTheFolderAndStopOnCancel) {
    SetBackupFolder(t.app, drive.string());
    t.ui.answers = {Answer::Cancel};
    EXPECT_EQ(BackupCommand(t.app), AfterCommand::StayOpen);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "The master and inventory databases will be copied to the backup folder " +
                                         drive.string() +
                                         ".  Note that this backup will overwrite any old versions you had in that "
                                         "folder.");
    EXPECT_EQ(t.ui.messages[0].title, "Backup to Folder");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(t.ui.messages[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(fs::is_empty(drive));

    EXPECT_EQ(BackupCommand(t.app), AfterCommand::Close);
    EXPECT_EQ(Files(drive).size(), 11u);

    auto before = Files(t.dir);
    for (auto& e : fs::directory_iterator(drive)) WriteBytes(e.path().string(), "from the backup folder");
    t.ui.messages.clear();
    t.ui.answers = {Answer::Cancel};
    bool closed = false;
    EXPECT_EQ(RestoreCommand(t.app, [&] { return closed = true; }), AfterCommand::StayOpen);
    EXPECT_EQ(t.ui.messages[0].text, "The master and inventory databases will be restored from the backup folder " +
                                         drive.string() +
                                         ".  Note that all current master and inventory database files will be "
                                         "overwritten.  Are you sure you want to continue?");
    EXPECT_EQ(t.ui.messages[0].title, "Restore from Folder");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::Question);
    EXPECT_FALSE(closed);
    EXPECT_EQ(RestoreCommand(t.app, [] { return false; }), AfterCommand::StayOpen) << "a window stayed open";
    EXPECT_EQ(Files(t.dir), before);

    // Damaged copies never reach the disk.
    EXPECT_EQ(RestoreCommand(t.app, [&] { return closed = true; }), AfterCommand::Close);
    EXPECT_TRUE(closed);
    EXPECT_EQ(t.ui.messages.back().title, "File I/O Error");
    EXPECT_EQ(Files(t.dir), before);
}

TEST_F(BackupTest, ExitBackupRunsWithoutTheCommandsQuestionAfterYes) {
    SetBackupFolder(t.app, drive.string());
    ShutDown(t.app, BackupAtExit);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "Do you want to backup the database to the backup folder " + drive.string() + "?");
    EXPECT_EQ(Files(drive).size(), 11u);

    fs::remove_all(drive);
    fs::create_directory(drive);
    t.ui.answers = {Answer::No};
    ShutDown(t.app, BackupAtExit);
    EXPECT_TRUE(fs::is_empty(drive));
}

// A new user: the first run's empty database, a coin and a collection
// added, then Yes to the backup question at exit. The backup folder is
// made, nothing is reported, and the next start has the coin.
TEST(Backup, ExitBackupOfANewUserNeedsNoSetup) {
    test::TestApp t;
    InitMasterDatabase(t.app);
    t.app.user.sCurrentDB = t.Path("main.inv");
    t.settings.Set("Database", "CurrentDB", t.app.user.sCurrentDB);
    InitUserDatabase(t.app);
    t.app.user.iCollection.push_back({"Album", "", ""});
    InventoryRec r;
    r.sCountry = "US";
    r.sCollection = "Album";
    r.iQty = 1;
    t.app.user.iInventory.push_back(r);
    t.app.user.bUserChanged = {true, true};
    fs::path folder = t.dir / "home" / "VelmoraBackup";
    SetBackupFolder(t.app, folder.string());
    t.ui.messages.clear();
    ShutDown(t.app, BackupAtExit);
    ASSERT_EQ(t.ui.messages.size(), 1u) << t.ui.messages.back().text;
    EXPECT_EQ(t.ui.messages[0].title, "Backup Database");
    EXPECT_TRUE(fs::exists(folder / "main.inv"));
    EXPECT_TRUE(fs::exists(folder / "main.col"));

    t.app.user = UserDb{};
    t.app.master = MasterDb{};
    ASSERT_TRUE(InitDatabases(t.app));
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.app.user.lInventory(), 1);
    EXPECT_EQ(t.app.user.iCollections(), 1);
}

// With no user database on the disk the exit backup copies the catalogue
// and reports nothing.
TEST(Backup, ExitBackupWithoutAUserDatabaseCopiesTheCatalogue) {
    test::TestApp t;
    InitMasterDatabase(t.app);
    t.app.user.sCurrentDB = t.Path("main.inv");
    fs::path folder = t.dir / "backup";
    SetBackupFolder(t.app, folder.string());
    t.ui.messages.clear();
    ShutDown(t.app, BackupAtExit);
    ASSERT_EQ(t.ui.messages.size(), 1u) << t.ui.messages.back().text;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 9);
}

}  // namespace
}  // namespace velmora
