// Saves that are cut off between their renames: the commit record lets the
// next load finish them, so every database is wholly old or wholly new.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "store/Backup.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Session.h"
#include "store/Settings.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TestApp;
using test::WriteBytes;

// Stops every commit before rename number `at` (counted from 0) for as
// long as it lives, as a crash there would.
struct CrashBeforeRename {
    explicit CrashBeforeRename(std::size_t at) {
        SetCommitInterruption([at](std::size_t done) { return done < at; });
    }
    ~CrashBeforeRename() { SetCommitInterruption({}); }
};

// The names in a folder, without sub-folders.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.insert(e.path().filename().string());
    return out;
}

bool Leftovers(const fs::path& dir) {
    for (const auto& n : Names(dir))
        if (n.ends_with("~") || n.ends_with(".commit")) return true;
    return false;
}

// A new run of the program over the same folder.
void Restart(TestApp& t) {
    t.app.master = MasterDb{};
    t.app.user = UserDb{};
    t.ui.messages.clear();
}

// A catalogue of one type with `coins` coins whose first value column is
// 10 times the year.
void MakeCatalogue(App& app, int coins) {
    MasterDb& m = app.master;
    m.Clear();
    const Locale& loc = app.locale;
    InsertCountry(m, {"US", "United States", "Dollar"}, loc);
    InsertCategory(m, CategoryRec{"Cents", 1793, 0, 0, 0.01f, 0, 0, 0}, loc);
    TypeRec t;
    t.sName = "Lincoln";
    t.iStartYear = 1909;
    t.iEndYear = static_cast<int16_t>(1909 + coins);
    InsertType(m, t, loc);
    for (int i = 0; i < coins; ++i) {
        auto year = static_cast<int16_t>(1909 + i);
        int16_t pos = InsertCoin(m, CoinRec{0, 1, year, "", "", "", kYes, kNo, kNo}, loc);
        m.mValue[static_cast<std::size_t>(pos)][0] = 10.0f * year;
    }
    m.SetAllChanged(true);
}

// Every coin of the loaded catalogue has the value its year gives.
void ExpectConsistent(const MasterDb& m, int coins) {
    ASSERT_EQ(m.lCoins(), coins);
    ASSERT_EQ(m.mValue.size(), static_cast<std::size_t>(coins));
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) EXPECT_EQ(m.mValue[i][0], 10.0f * m.mCoin[i].iYear);
}

// The catalogue saved with two coins, then with four (type, coin and value
// files change) by a save that stops before rename number `at` as a crash
// would.
void CrashWhileSavingFour(TestApp& t, std::size_t at) {
    MakeCatalogue(t.app, 2);
    ASSERT_EQ(SaveMaster(t.app), 0);
    MakeCatalogue(t.app, 4);
    t.app.master.SetAllChanged(false);
    for (MasterFile f : {kFlagType, kFlagCoin, kFlagValue}) t.app.master.bMasterChanged[f] = true;
    CrashBeforeRename crash(at);
    SaveMaster(t.app);
}

// The second save stops before each of its renames in turn. The next load
// always gives the four coins with their values.
TEST(Commit, CatalogueSaveCutBetweenRenamesIsFinishedAtTheNextLoad) {
    for (std::size_t at = 0; at < 3; ++at) {
        SCOPED_TRACE(at);
        TestApp t;
        CrashWhileSavingFour(t, at);
        ASSERT_TRUE(FileExists(t.Path("master.commit")));
        Restart(t);
        ASSERT_EQ(LoadMaster(t.app), 0);
        ExpectConsistent(t.app.master, 4);
        EXPECT_FALSE(Leftovers(t.dir));
    }
}

// Cut off while the record itself was being written: no file was renamed
// yet, the temporaries go and the old catalogue stays.
TEST(Commit, IncompleteRecordRollsBack) {
    TestApp t;
    MakeCatalogue(t.app, 2);
    ASSERT_EQ(SaveMaster(t.app), 0);
    MakeCatalogue(t.app, 4);
    {
        CrashBeforeRename crash(0);
        SaveMaster(t.app);
    }
    std::string record = ReadBytes(t.Path("master.commit"));
    for (std::size_t cut : {record.size() - 1, record.size() / 2, std::size_t{3}, std::size_t{0}}) {
        SCOPED_TRACE(cut);
        // The same state again for each cut.
        MakeCatalogue(t.app, 4);
        {
            CrashBeforeRename crash(0);
            SaveMaster(t.app);
        }
        WriteBytes(t.Path("master.commit"), record.substr(0, cut));
        Restart(t);
        ASSERT_EQ(LoadMaster(t.app), 0);
        ExpectConsistent(t.app.master, 2);
        EXPECT_FALSE(Leftovers(t.dir));
    }
}

// The names in dir that end with suffix.
std::vector<std::string> Ending(const fs::path& dir, std::string_view suffix) {
    std::vector<std::string> out;
    for (const auto& n : Names(dir))
        if (n.ends_with(suffix)) out.push_back(n);
    return out;
}

// A failed commit whose putting back was itself cut off: one file already
// has its old bytes again, one still has the new, one never got them. The
// record's checksums tell the files apart, and the next load puts the old
// catalogue back whole.
TEST(Commit, UndoCutOffIsFinishedAtTheNextLoad) {
    TestApp t;
    CrashWhileSavingFour(t, 2);  // type and coin renamed, value not
    // The undo got as far as the type file.
    auto old = Ending(t.dir, ".old~");
    ASSERT_EQ(old.size(), 2u);
    const std::string typeOld = old[0].starts_with("type.cdb") ? old[0] : old[1];
    fs::rename(t.dir / typeOld, t.dir / "type.cdb");
    for (const auto& n : Ending(t.dir, ".tmp~"))
        if (n.starts_with("type.cdb")) fs::remove(t.dir / n);
    Restart(t);
    ASSERT_EQ(LoadMaster(t.app), 0);
    ExpectConsistent(t.app.master, 2);
    EXPECT_FALSE(Leftovers(t.dir));
}

// A record damaged on the disk after the renames began cannot be followed:
// the old bytes kept beside the files come back.
TEST(Commit, DamagedRecordPutsTheOldFilesBack) {
    TestApp t;
    CrashWhileSavingFour(t, 2);
    std::string record = ReadBytes(t.Path("master.commit"));
    record[record.size() / 2] ^= 0x20;
    WriteBytes(t.Path("master.commit"), record);
    Restart(t);
    ASSERT_EQ(LoadMaster(t.app), 0);
    ExpectConsistent(t.app.master, 2);
    EXPECT_FALSE(Leftovers(t.dir));
}

// The record names its files relative to its folder: a data folder moved
// or copied with a record left in it is recovered where it is now, and the
// old place is not touched.
TEST(Commit, MovedFolderIsRecoveredInItsNewPlace) {
    TestApp t;
    CrashWhileSavingFour(t, 2);
    TestApp moved;
    fs::remove(moved.dir);
    fs::copy(t.dir, moved.dir);
    const auto oldPlace = Names(t.dir);
    ASSERT_EQ(LoadMaster(moved.app), 0);
    ExpectConsistent(moved.app.master, 4);
    EXPECT_FALSE(Leftovers(moved.dir));
    EXPECT_EQ(Names(t.dir), oldPlace);
}

// A record that names a file outside its folder and the databases the
// recovery knows (damaged, or planted) is never acted on: nothing is moved
// or deleted, and the load says why it cannot go on.
TEST(Commit, RecordNamingAnotherFileIsLeftAlone) {
    TestApp t;
    MakeCatalogue(t.app, 2);
    ASSERT_EQ(SaveMaster(t.app), 0);
    fs::create_directory(t.dir / "elsewhere");
    WriteBytes((t.dir / "elsewhere" / "precious").string(), "keep me");
    WriteBytes((t.dir / "elsewhere" / "precious.1-1.tmp~").string(), "x");
    std::string body = std::string("VELMORA COMMIT 2\n") + "elsewhere/precious" + '\0' + "precious.1-1.tmp~" +
                       '\0' + '\0' + "1" + '\0' + "0" + '\0';
    WriteBytes(t.Path("master.commit"), body + fmt::format("END {} {}\n", body.size(), Crc32(body)));
    const auto files = Names(t.dir);
    EXPECT_NE(LoadMaster(t.app), 0);
    EXPECT_EQ(t.ui.messages.back().title, "Database Error");
    EXPECT_EQ(Names(t.dir), files);
    EXPECT_EQ(ReadBytes((t.dir / "elsewhere" / "precious").string()), "keep me");
}

// A record left by an earlier version (absolute paths, one fixed temporary
// name per file) is still finished.
TEST(Commit, RecordOfAnEarlierVersionIsFinished) {
    TestApp t;
    MakeCatalogue(t.app, 2);
    ASSERT_EQ(SaveMaster(t.app), 0);
    const std::string twoValues = ReadBytes(t.Path("value.cdb"));
    MakeCatalogue(t.app, 4);
    ASSERT_EQ(SaveMaster(t.app), 0);
    // Coin file renamed already, value file waiting in its temporary.
    WriteBytes(t.Path("value.cdb.tmp~"), ReadBytes(t.Path("value.cdb")));
    WriteBytes(t.Path("value.cdb"), twoValues);
    WriteBytes(t.Path("master.commit"), std::string("VELMORA COMMIT 1\n") + t.Path("coin.cdb") + '\0' +
                                            t.Path("value.cdb") + '\0' + "END\n");
    Restart(t);
    ASSERT_EQ(LoadMaster(t.app), 0);
    ExpectConsistent(t.app.master, 4);
    EXPECT_FALSE(Leftovers(t.dir));
}

// A record of the earlier version says nothing of its files' bytes: a
// temporary that does not read as its table (any file put there) is not
// installed, and the program says so.
TEST(Commit, RecordOfAnEarlierVersionInstallsOnlyItsTables) {
    for (const char* file : {"country.cdb", "main.inv"}) {
        SCOPED_TRACE(file);
        TestApp t;
        MakeCatalogue(t.app, 2);
        ASSERT_EQ(SaveMaster(t.app), 0);
        fs::create_directories(t.dir / "user");
        t.app.user.sCurrentDB = t.Path("main.inv");
        InitUserDatabase(t.app);
        const std::string target = t.Path(file);
        const std::string before = ReadBytes(target);
        const std::string foreign = "#!/bin/sh\nanything the user can write\n" + std::string(300, 'x');
        WriteBytes(target + ".tmp~", foreign);
        const std::string record = file == std::string("main.inv") ? t.Path("main.inv.commit") : t.Path("master.commit");
        WriteBytes(record, std::string("VELMORA COMMIT 1\n") + target + '\0' + "END\n");
        ErrorInfo e = RecoverPending(t.app, t.app.user.sCurrentDB);
        ASSERT_TRUE(e);
        EXPECT_NE(e.description.find("does not read as that file's table"), std::string::npos) << e.description;
        EXPECT_EQ(ReadBytes(target), before);
        EXPECT_EQ(ReadBytes(target + ".tmp~"), foreign) << "left for the user to look at";
        EXPECT_TRUE(FileExists(record));
    }
}

TEST(Commit, FinishedSavesLeaveNoRecordAndKeepTheFileBytes) {
    TestApp t;
    MakeCatalogue(t.app, 3);
    ASSERT_EQ(SaveMaster(t.app), 0);
    EXPECT_FALSE(Leftovers(t.dir));
    EXPECT_EQ(Names(t.dir).size(), 8u);
    std::string coins = ReadBytes(t.Path("coin.cdb"));
    ByteWriter w;
    w.I32(3);
    for (const auto& c : t.app.master.mCoin) WriteRec(w, c);
    w.Trailer();
    EXPECT_EQ(coins, w.Bytes());
}

// The user database: a save of both files cut between them opens as the
// new pair, also when it was the first save of a new database whose files
// were not there yet.
TEST(Commit, UserSaveCutBetweenRenamesOpensAsTheNewPair) {
    for (bool existed : {true, false}) {
        SCOPED_TRACE(existed);
        TestApp t;
        MakeCatalogue(t.app, 1);
        ASSERT_EQ(SaveMaster(t.app), 0);
        UserDb& u = t.app.user;
        u.sCurrentDB = t.Path("main.inv");
        t.settings.Set(setting::kDatabase, setting::kCurrentDB, u.sCurrentDB);
        t.settings.Set(setting::kDatabase, setting::kInventoryVersion, "1.81");
        if (existed) {
            u.iCollection.push_back({"Old", "", ""});
            u.bUserChanged.fill(true);
            ASSERT_EQ(SaveUserDatabase(t.app), 0);
        }
        u.Clear();
        u.iCollection.push_back({"New", "Album", "Safe"});
        InventoryRec r;
        r.sCountry = "US";
        r.sCollection = "New";
        r.iQty = 1;
        u.iInventory.push_back(r);
        u.bUserChanged.fill(true);
        {
            CrashBeforeRename crash(existed ? 1 : 0);
            SaveUserDatabase(t.app);
        }
        ASSERT_TRUE(FileExists(t.Path("main.inv.commit")));
        Restart(t);
        ASSERT_TRUE(InitDatabases(t.app));
        EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages.front().text;
        ASSERT_EQ(u.iCollections(), 1);
        EXPECT_EQ(u.iCollection[0].sName, "New");
        ASSERT_EQ(u.lInventory(), 1);
        EXPECT_EQ(u.iInventory[0].sCollection, "New");
        EXPECT_FALSE(Leftovers(t.dir));
    }
}

// A restore writes both databases in one commit; cut off, it is finished
// when the catalogue is next loaded.
TEST(Commit, RestoreCutBetweenRenamesIsFinishedAtTheNextLoad) {
    TestApp t;
    fs::path drive = t.dir / "A";
    MakeCatalogue(t.app, 4);
    ASSERT_EQ(SaveMaster(t.app), 0);
    t.app.user.sCurrentDB = t.Path("main.inv");
    t.app.user.iCollection.push_back({"Backed up", "", ""});
    t.app.user.bUserChanged.fill(true);
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    ASSERT_TRUE(BackupDatabases(t.app, drive));
    MakeCatalogue(t.app, 2);
    ASSERT_EQ(SaveMaster(t.app), 0);
    t.app.user.iCollection[0].sName = "Later";
    t.app.user.bUserChanged.fill(true);
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    {
        CrashBeforeRename crash(4);
        RestoreDatabases(t.app, drive);
    }
    Restart(t);
    ASSERT_EQ(LoadMaster(t.app), 0);
    ExpectConsistent(t.app.master, 4);
    t.app.user.sCurrentDB = t.Path("main.inv");
    ASSERT_EQ(OpenUserDatabase(t.app), 0);
    ASSERT_EQ(t.app.user.iCollections(), 1);
    EXPECT_EQ(t.app.user.iCollection[0].sName, "Backed up");
    EXPECT_FALSE(Leftovers(t.dir));
}

}  // namespace
}  // namespace velmora
