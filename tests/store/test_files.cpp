// The catalogue and user database files: byte layout, round trips, damaged
// files and failed writes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Settings.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

using test::Hex;
using test::ReadBytes;
using test::WriteBytes;

// The eight catalogue files, in the order the tests walk them for copying, snapshots and the count
// of files after a full save.
const char* const kMasterFiles[] = {"category.cdb", "country.cdb",  "type.cdb",  "coin.cdb",
                                    "value.cdb",    "mintmark.cdb", "grade.cdb", "service.cdb"};

// A small catalogue touching every table, with texts in Windows-1252.
void FillCatalogue(App& app) {
    // Texts include CR LF and a byte above 127, so the round trips check that text bytes are kept
    // as they are.
    MasterDb& m = app.master;
    const Locale& loc = app.locale;
    InsertCountry(m, {"US", "United States", "Dollar"}, loc);
    InsertCountry(m, {"CAN", "Canada", "Dollar"}, loc);
    CategoryRec cents{"Cents", 1793, 0, 1, 0.01f, 0, 0, 0};
    InsertCategory(m, cents, loc);
    TypeRec t;
    t.sName = "Wheat Reverse";
    t.iStartYear = 1909;
    t.iEndYear = 1958;
    t.iMetal = kBronze;
    t.fWeight = 3.11f;
    t.fDenomination = 0.01f;
    t.sHistNotes = "Line one\r\nline two \xE9";
    t.iMatrix[0] = 7;
    t.iMatrix[30] = -2;
    t.sObverseFile = "pics\\wheat.bmp";
    InsertType(m, t, loc);
    // 1909 comes twice with different mint texts, so the insert must place two coins of one year.
    for (int16_t year : {1909, 1910, 1909}) {
        CoinRec c{0, 1, year, year == 1910 ? "" : "S", year == 1909 ? "VDB" : "", "484,000", kYes, kNo, kNo};
        int16_t pos = InsertCoin(m, c, loc);
        // 1.5 times the year gives each coin its own value, so a row paired with the wrong coin
        // shows up in the round trip.
        m.mValue[static_cast<std::size_t>(pos)][0] = 1.5f * year;
        m.mValue[static_cast<std::size_t>(pos)][10] = kRare;
    }
    InsertGrade(m, {"MS-65", "Gem", 65, 0}, loc);
    InsertGrade(m, {"G-4", "Good", 4, 0}, loc);
    InsertMint(m, {"S", "San Francisco"}, loc);
    InsertService(m, {"PCGS", "Professional Coin Grading Service"}, loc);
    m.SetAllChanged(true);
}

// An inventory record filled in every field the tests compare; only year and notes vary between
// calls.
InventoryRec SampleInventory(int16_t year, std::string notes) {
    InventoryRec r;
    r.sCountry = "US";
    r.sCategory = "Cents";
    r.sType = "Wheat Reverse";
    r.iYear = year;
    r.sMint = "S";
    r.sGrade = "MS-65";
    r.sService = "None";
    r.iQty = 1;
    r.dtCreated = 46000.5;
    r.dValue = 12.25;
    r.dCost = 3.1;
    r.sNotes = std::move(notes);
    return r;
}

// Copies the catalogue files of one program folder into another.
void CopyMaster(const test::TestApp& from, const test::TestApp& to) {
    // Files the source lacks are skipped, so a removed file stays missing in the copy.
    for (auto f : kMasterFiles)
        if (std::filesystem::exists(from.Path(f))) WriteBytes(to.Path(f), ReadBytes(from.Path(f)));
}

// The grade file is written alone from a single record; the expected bytes cover the count, the
// texts, the remaining fields and the trailer.
TEST(MasterFiles, GradeFileHoldsTheDocumentedBytes) {
    test::TestApp t;
    t.app.master.mGrade.push_back({"MS-65", "Gem", 65, 0});
    t.app.master.bMasterChanged[kFlagGrade] = true;
    ASSERT_EQ(SaveMaster(t.app), 0);
    EXPECT_EQ(ReadBytes(t.Path("grade.cdb")), Hex("01 00 05 00 4D 53 2D 36 35 03 00 47 65 6D 41 00 00 00 31 2E 38 31"));
    // Only the flagged file was written.
    EXPECT_FALSE(std::filesystem::exists(t.Path("coin.cdb")));
}

// The second argument picks the width of the count: false gives the 2-byte count and true gives
// the 4-byte count. The 4 at the end of each sum is the trailer.
TEST(MasterFiles, RecordSizesMatchTheLayout) {
    // country 6 + L, category 18 + L, type 90 + L, coin 18 + L, inventory 106 + L.
    EXPECT_EQ(SerializeTable(Table<CountryRec>{}, false), Hex("00 00") + "1.81");
    Table<CountryRec> countries;
    countries.push_back({"US", "", "Dollar"});
    // "US" plus "" plus "Dollar" gives L = 8, so the row takes 6 + 8 bytes.
    EXPECT_EQ(SerializeTable(countries, false).size(), 2u + 6 + 8 + 4);
    Table<CategoryRec> categs;
    categs.push_back({"Cents", 1, 2, 3, 0.5f, kYes, kNo, kYes});
    EXPECT_EQ(SerializeTable(categs, false).size(), 2u + 18 + 5 + 4);
    Table<TypeRec> types;
    TypeRec ab;
    ab.sName = "ab";
    types.push_back(ab);
    EXPECT_EQ(SerializeTable(types, false).size(), 2u + 90 + 2 + 4);
    Table<CoinRec> coins;
    coins.push_back({1, 2, 3, "D", "", "?", kYes, kNo, kNo});
    // Texts "D", "" and "?" give L = 2, after the 4-byte count.
    EXPECT_EQ(SerializeTable(coins, true).size(), 4u + 18 + 2 + 4);
    Table<InventoryRec> inv;
    inv.push_back(InventoryRec{});
    // A default inventory record has no text, so it is exactly 106 bytes.
    EXPECT_EQ(SerializeTable(inv, true).size(), 4u + 106 + 4);
}

// The second save comes from the reloaded tables, so identical bytes show that loading loses
// nothing the writer puts down.
TEST(MasterFiles, WrittenReadAndWrittenAgainGivesIdenticalBytes) {
    test::TestApp t;
    FillCatalogue(t.app);
    ASSERT_EQ(SaveMaster(t.app), 0);
    std::map<std::string, std::string> first;
    for (auto f : kMasterFiles) first[f] = ReadBytes(t.Path(f));
    // value.cdb: 3 rows of 11 singles and the trailer.
    EXPECT_EQ(first["value.cdb"].size(), 3u * 44 + 4);

    test::TestApp u;
    CopyMaster(t, u);
    ASSERT_EQ(LoadMaster(u.app), 0);
    EXPECT_TRUE(u.ui.messages.empty());
    // Spot checks of the richest record and of a value row; the byte comparison below covers the
    // rest.
    EXPECT_EQ(u.app.master.mType[0], t.app.master.mType[0]);
    EXPECT_EQ(u.app.master.mValue[0], t.app.master.mValue[0]);
    u.app.master.SetAllChanged(true);
    ASSERT_EQ(SaveMaster(u.app), 0);
    for (auto& [f, bytes] : first) EXPECT_EQ(ReadBytes(u.Path(f)), bytes) << f;
}

// A 0-byte file and bytes after the trailer both load without any message.
TEST(MasterFiles, EmptyAndOverlongFilesLoadQuietly) {
    test::TestApp t;
    FillCatalogue(t.app);
    ASSERT_EQ(SaveMaster(t.app), 0);
    WriteBytes(t.Path("service.cdb"), "");  // 0 bytes: an empty table
    WriteBytes(t.Path("grade.cdb"), ReadBytes(t.Path("grade.cdb")) + "old tail \x01\x02");  // after the trailer
    test::TestApp u;
    CopyMaster(t, u);
    ASSERT_EQ(LoadMaster(u.app), 0);
    EXPECT_TRUE(u.ui.messages.empty());
    // The emptied service file gives an empty table rather than an error.
    EXPECT_EQ(u.app.master.iServices(), 0);
    ASSERT_EQ(u.app.master.iGrades(), 2);
    // MS-65 sits at index 1 although it was inserted first, so the insert does not keep call order
    // and the reload keeps the stored order.
    EXPECT_EQ(u.app.master.mGrade[1].sName, "MS-65");
}

TEST(MasterFiles, ShortFilesLeaveTheMissingRecordsEmpty) {
    test::TestApp t;
    // Three grades announced, one supplied in full.
    WriteBytes(t.Path("grade.cdb"), Hex("03 00 05 00 4D 53 2D 36 35 03 00 47 65 6D 41 00 00 00"));
    // Two coins announced; value.cdb holds one and a half rows.
    WriteBytes(t.Path("coin.cdb"), Hex("02 00 00 00"));
    // 52 bytes: one whole row of 44 and 8 bytes of the next.
    WriteBytes(t.Path("value.cdb"), Hex("00 00 80 3F") + std::string(40 + 8, '\0'));
    for (auto f : kMasterFiles)
        if (!std::filesystem::exists(t.Path(f))) WriteBytes(t.Path(f), "");
    ASSERT_EQ(LoadMaster(t.app), 0);
    ASSERT_EQ(t.app.master.iGrades(), 3);
    EXPECT_EQ(t.app.master.mGrade[0].iValue, 65);
    // Grades announced but not supplied come back as default records, not as an error.
    EXPECT_EQ(t.app.master.mGrade[2], GradeRec{});
    ASSERT_EQ(t.app.master.lCoins(), 2);
    EXPECT_EQ(t.app.master.mValue[0][0], 1.0f);
    // The second coin's row is empty, so the value rows still match the announced coin count of 2.
    EXPECT_EQ(t.app.master.mValue[1], ValueRow{});
}

// Each case damages only the grade file after a good save, so the load must fail on that file
// alone.
TEST(MasterFiles, DamagedFilesAreReadErrorsThatKeepTheTable) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative count", Hex("FF FF")},
        {"text past the end", Hex("01 00 05 00 4D 53")},
        {"huge text length", Hex("01 00 FF FF 41")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp t;
        FillCatalogue(t.app);
        ASSERT_EQ(SaveMaster(t.app), 0);
        GradeRec before = t.app.master.mGrade[0];
        WriteBytes(t.Path("grade.cdb"), c.bytes);
        t.ui.messages.clear();
        // 59 is the code the second message spells out as a bad record length.
        EXPECT_EQ(LoadMaster(t.app), 59);
        ASSERT_EQ(t.ui.messages.size(), 2u);
        EXPECT_EQ(t.ui.messages[0].text, "Error reading grade master file.");
        EXPECT_EQ(t.ui.messages[0].title, "Read Error");
        EXPECT_EQ(t.ui.messages[0].icon, Icon::None);
        EXPECT_EQ(t.ui.messages[1].title, "Database Error");
        EXPECT_EQ(t.ui.messages[1].text, "Database Error 59:\r\nBad record length\r\n" + t.Path("grade.cdb"));
        // The grade table keeps what it held before the load, so damaged bytes never replace good
        // records in memory.
        ASSERT_EQ(t.app.master.iGrades(), 2);
        EXPECT_EQ(t.app.master.mGrade[0], before);
    }
}

// A count no file of this size can hold must be refused before any table is sized by it.
TEST(MasterFiles, ImpossibleCoinCountIsAReadError) {
    test::TestApp t;
    InitMasterDatabase(t.app);
    WriteBytes(t.Path("coin.cdb"), Hex("FF FF FF 7F"));  // 2^31 - 1 coins
    EXPECT_EQ(LoadMaster(t.app), 59);
    EXPECT_EQ(t.ui.messages.back().title, "Database Error");
    // Both coins and values stay empty, so the two tables never disagree in length after the
    // failure.
    EXPECT_EQ(t.app.master.lCoins(), 0);
    EXPECT_EQ(t.app.master.mValue.size(), 0u);
}

// 53 is the code reported as file not found; the load goes on past that file.
TEST(MasterFiles, MissingFileIsReportedAndTheOthersStillLoad) {
    test::TestApp t;
    FillCatalogue(t.app);
    ASSERT_EQ(SaveMaster(t.app), 0);
    std::filesystem::remove(t.Path("mintmark.cdb"));
    test::TestApp u;
    CopyMaster(t, u);
    EXPECT_EQ(LoadMaster(u.app), 53);
    ASSERT_EQ(u.ui.messages.size(), 2u);
    EXPECT_EQ(u.ui.messages[0].text, "Error reading mintmark master file.");
    EXPECT_EQ(u.ui.messages[1].text, "Database Error 53:\r\nFile not found\r\n" + u.Path("mintmark.cdb"));
    // Grades are read after the mintmark file, so two grades show the load did not stop at the
    // missing file.
    EXPECT_EQ(u.app.master.iGrades(), 2);  // read after the failed file
}

// A save is every flagged file or none: a file that cannot be replaced
// shows its message and one error box, no file is written, the flags stay
// set for the next save, and Version is stored.
TEST(MasterFiles, FailedWriteWritesNoFileAndKeepsTheFlags) {
    test::TestApp t;
    FillCatalogue(t.app);
    // Targets that cannot be replaced, whoever runs the test.
    std::filesystem::create_directory(t.Path("country.cdb"));
    std::filesystem::create_directory(t.Path("service.cdb"));
    int16_t result = SaveMaster(t.app);
    EXPECT_NE(result, 0);
    std::vector<std::string> texts;
    // Only the part before the first CR is compared, so the path and description in the error box
    // may vary.
    for (auto& m : t.ui.messages) texts.push_back(m.title + "|" + m.text.substr(0, m.text.find('\r')));
    EXPECT_EQ(texts, (std::vector<std::string>{"Write Error|Error writing to country master file.",
                                               "Database Error|Database Error " + std::to_string(result) + ":"}));
    // Files that could have been written before or after the failing one are absent, so nothing
    // was put down at all.
    for (const char* name : {"category.cdb", "grade.cdb", "value.cdb"})
        EXPECT_FALSE(std::filesystem::exists(t.Path(name))) << name;
    // Every flag stays set, so the next save retries every table.
    for (bool f : t.app.master.bMasterChanged) EXPECT_TRUE(f);
    // The version setting is stored even though the save failed.
    EXPECT_EQ(t.settings.Get("Database", "Version", ""), "1.81");
    EXPECT_EQ(t.ui.status, "");
    // Once the files can be written, the next save writes them all.
    std::filesystem::remove(t.Path("country.cdb"));
    std::filesystem::remove(t.Path("service.cdb"));
    EXPECT_EQ(SaveMaster(t.app), 0);
    // 8 entries: every catalogue file and nothing else, so no temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 8);
    for (bool f : t.app.master.bMasterChanged) EXPECT_FALSE(f);
}

TEST(MasterFiles, ReadOnlyFolderIsAWriteError) {
    // Permission bits do not stop root, so the write would succeed and the test would mean
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    test::TestApp t;
    FillCatalogue(t.app);
    ::chmod(t.dir.c_str(), 0555);
    EXPECT_NE(SaveMaster(t.app), 0);
    ::chmod(t.dir.c_str(), 0755);
    // Category is the first file written, so it is the one the message names.
    EXPECT_EQ(t.ui.messages.front().text, "Error writing to category master file.");
    EXPECT_EQ(t.ui.messages.back().title, "Database Error");
}

TEST(MasterFiles, SaveWithoutFlagsWritesNothingButStoresVersion) {
    test::TestApp t;
    // The pointer is already busy; the save must leave it as it found it, not reset it.
    t.ui.pointer = Pointer::Hourglass;  // inside another busy operation
    EXPECT_EQ(SaveMaster(t.app), 0);
    EXPECT_TRUE(std::filesystem::is_empty(t.dir));
    EXPECT_EQ(t.settings.Get("Database", "Version", ""), "1.81");
    EXPECT_EQ(t.ui.pointer, Pointer::Hourglass);
    // The status is set while the save runs and cleared at its end, even with nothing to write.
    EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{"Updating master database...", ""}));
}

// Only the value flag is set; removing grade.cdb beforehand shows that unflagged files are neither
// rewritten nor recreated.
TEST(MasterFiles, ValueChangeRewritesOnlyTheValueFileAndStampsLastUpdate) {
    test::TestApp t;
    FillCatalogue(t.app);
    ASSERT_EQ(SaveMaster(t.app), 0);
    auto coinTime = std::filesystem::last_write_time(t.Path("coin.cdb"));
    t.settings.Set("Values", "LastUpdate", "1/1/2000");
    t.app.master.mValue[1][8] = 99.0f;
    t.app.master.bMasterChanged[kFlagValue] = true;
    std::filesystem::remove(t.Path("grade.cdb"));
    ASSERT_EQ(SaveMaster(t.app), 0);
    EXPECT_FALSE(std::filesystem::exists(t.Path("grade.cdb")));
    EXPECT_EQ(std::filesystem::last_write_time(t.Path("coin.cdb")), coinTime);
    // A value save overwrites LastUpdate with the fake's current day, replacing the old stored
    // day.
    EXPECT_EQ(t.settings.Get("Values", "LastUpdate", ""), "12/13/2026");
    EXPECT_EQ(t.ui.valuesLabel, "Coin prices current through 12/13/2026");
}

TEST(MasterFiles, LoadShowsThePriceDate) {
    test::TestApp t;
    InitMasterDatabase(t.app);
    // A catalogue without any market value (the starter one) has no date to
    // show, whatever the setting holds.
    LoadMaster(t.app);
    EXPECT_EQ(t.ui.valuesLabel, kMsgNoMarketValues);
    StampPriceDate(t.app);
    EXPECT_EQ(t.ui.valuesLabel, kMsgNoMarketValues);
    // One value, even "Rare", is a price list with a date.
    t.app.master.mValue.push_back(ValueRow{});
    ShowPriceDate(t.app);
    EXPECT_EQ(t.ui.valuesLabel, kMsgNoMarketValues);
    t.app.master.mValue[0][10] = kRare;
    // Without the setting, the label falls back to the fake's current day.
    t.settings.values.erase("Values/LastUpdate");
    ShowPriceDate(t.app);
    EXPECT_EQ(t.ui.valuesLabel, "Coin prices current through 12/13/2026");  // today when never written
    t.settings.Set("Values", "LastUpdate", "7/4/2021");
    // A stored day is shown as it is written.
    ShowPriceDate(t.app);
    EXPECT_EQ(t.ui.valuesLabel, "Coin prices current through 7/4/2021");
}

TEST(MasterFiles, InitWritesEightEmptyFiles) {
    test::TestApp t;
    FillCatalogue(t.app);
    ASSERT_EQ(SaveMaster(t.app), 0);
    WriteBytes(t.Path("grade.cdb"), std::string(100, 'x'));
    t.ui.statuses.clear();
    // Init overwrites every file, including the 100 bytes of junk in grade.cdb, with an empty
    // table.
    InitMasterDatabase(t.app);
    EXPECT_EQ(t.app.master.lCoins(), 0);
    // The value file has no count, so when empty it holds only the trailer; coin and grade differ
    // by the width of their counts.
    EXPECT_EQ(ReadBytes(t.Path("value.cdb")), "1.81");
    EXPECT_EQ(ReadBytes(t.Path("coin.cdb")), Hex("00 00 00 00") + "1.81");
    EXPECT_EQ(ReadBytes(t.Path("grade.cdb")), Hex("00 00") + "1.81");
    EXPECT_EQ(t.ui.statuses.front(), "Initializing master database...");
    EXPECT_EQ(t.ui.status, "");
}

// The files say their format: a catalogue whose files carry the version
// trailer after their records is never converted, whatever the setting
// says; one whose files lack it is.
TEST(MasterFiles, FilesDecideTheConversion) {
    // The version setting is varied independently of the files, to show that only the files' bytes
    // decide.
    struct Case {
        const char* version;  // nullptr: never stored
        bool oldFiles;
        bool converts;
    };
    const Case cases[] = {{nullptr, false, false}, {"", false, false},   {"1.5", false, false},
                          {"abc", false, false},   {"1.81", false, false}, {"1.5", true, true},
                          {nullptr, true, true},   {"1.81", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version ? c.version : "(absent)") + (c.oldFiles ? ", old files" : ""));
        test::TestApp t;
        FillCatalogue(t.app);
        ASSERT_EQ(SaveMaster(t.app), 0);
        if (c.oldFiles) {
            // Written by an earlier version: no trailer after the records.
            std::string type = ReadBytes(t.Path("type.cdb"));
            // Dropping the last 4 bytes removes the trailer from one file, which is enough to mark
            // the catalogue as old.
            WriteBytes(t.Path("type.cdb"), type.substr(0, type.size() - 4));
        }
        const std::string before = ReadBytes(t.Path("coin.cdb"));
        // Erase first, so the nullptr case really has no setting.
        t.settings.values.erase("Database/Version");
        if (c.version) t.settings.Set("Database", "Version", c.version);
        t.ui.messages.clear();
        EXPECT_EQ(LoadMaster(t.app), 0);
        bool asked = !t.ui.messages.empty() && t.ui.messages[0].title == "Old Master Database File";
        EXPECT_EQ(asked, c.converts);
        if (c.converts) {
            EXPECT_EQ(t.ui.messages[0].text,
                      "Your master database file is an older format than is supported by this version of Velmora.  "
                      "Click OK and Velmora will automatically convert it for you.  This may take a few minutes.");
            // After converting, the main menu is shown exactly once, the version is stored and the
            // converted file carries the trailer again.
            EXPECT_EQ(t.ui.mainMenuShown, 1);
            EXPECT_EQ(t.settings.Get("Database", "Version", ""), "1.81");
            EXPECT_TRUE(ReadBytes(t.Path("type.cdb")).ends_with("1.81"));
        } else {
            EXPECT_TRUE(t.ui.messages.empty());
            // Without conversion a file the load did not need to change keeps its bytes.
            EXPECT_EQ(ReadBytes(t.Path("coin.cdb")), before);
        }
    }
}

TEST(MasterFiles, CorruptRecordsLeftUnrepairedEndTheLoad) {
    test::TestApp t;
    t.app.master.mCategory.push_back({"Cents", 1793, 0, 5, 0.01f, 0, 0, 0});
    t.app.master.SetAllChanged(true);
    ASSERT_EQ(SaveMaster(t.app), 0);
    // The scripted answer No is given to the question the load asks about the saved category, and
    // the load then ends the program by throwing.
    t.ui.answers = {Answer::No};
    EXPECT_THROW(LoadMaster(t.app), ProgramEnded);
    EXPECT_EQ(t.ui.messages.back().text,
              "Fatal Error:\r\nYou have one or more corrupt records in your master database.  The program cannot "
              "function correctly with a corrupt master database.");
}

// --- user database --------------------------------------------------------

TEST(UserFiles, CollectionsPathCutsFourCharacters) {
    // Examples: "/d/coins" loses "oins" to give "/d/c.col", and "/d/a.b", whose cut would leave
    // the folder, gives "/d/a.col".
    struct Case {
        const char* inv;
        const char* col;
    };
    // Names of four characters or more keep the cut; shorter ones, whose
    // cut would leave their folder, get ".col" for their extension.
    const Case cases[] = {{"/d/main.inv", "/d/main.col"},
                          {"/d/coins", "/d/c.col"},
                          {"/d/my.coins.db", "/d/my.coin.col"},
                          {"/d/abcd", "/d/.col"},
                          {"/d/abc", "/d/abc.col"},
                          {"abc", ".col"},
                          {"", ".col"},
                          {"/d/ab", "/d/ab.col"},
                          {"/d/a.b", "/d/a.col"},
                          {"/d/x", "/d/x.col"}};
    for (const auto& c : cases) EXPECT_EQ(CollectionsPath(c.inv), c.col) << c.inv;
}

TEST(UserFiles, SaveOpenRoundTrip) {
    test::TestApp t;
    UserDb& u = t.app.user;
    u.sCurrentDB = t.Path("main.inv");
    u.iCollection.push_back({"Cents", "Album", "Safe"});
    u.iInventory.push_back(SampleInventory(1909, "bought at a show\r\nsecond line"));
    u.iInventory.push_back(SampleInventory(1910, ""));
    // Both flags set, so both files of the pair are written.
    u.bUserChanged = {true, true};
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    EXPECT_EQ(t.settings.Get("Database", "Inventory Version", ""), "1.81");
    EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{"Updating user database...", ""}));
    std::string inv = ReadBytes(t.Path("main.inv"));
    std::string col = ReadBytes(t.Path("main.col"));
    EXPECT_EQ(col, Hex("01 00 05 00") + "Cents" + Hex("05 00") + "Album" + Hex("04 00") + "Safe1.81");

    // A separate app with the matching setting opens the pair written above; opening stores
    // CurrentDB, shows the label and shows the menus.
    test::TestApp o;
    o.app.user.sCurrentDB = t.Path("main.inv");
    o.settings.Set("Database", "Inventory Version", "1.81");
    ASSERT_EQ(OpenUserDatabase(o.app), 0);
    EXPECT_TRUE(o.ui.messages.empty());
    EXPECT_EQ(o.app.user.iInventory[0], u.iInventory[0]);
    EXPECT_EQ(o.app.user.iCollection[0], u.iCollection[0]);
    EXPECT_EQ(o.ui.databaseLabel, t.Path("main.inv"));
    EXPECT_TRUE(o.ui.databaseMenusShown);
    EXPECT_EQ(o.settings.Get("Database", "CurrentDB", ""), t.Path("main.inv"));
    o.app.user.bUserChanged = {true, true};
    ASSERT_EQ(SaveUserDatabase(o.app), 0);
    // Resaving what was opened gives the same bytes for both files.
    EXPECT_EQ(ReadBytes(t.Path("main.inv")), inv);
    EXPECT_EQ(ReadBytes(t.Path("main.col")), col);
}

// The same for the user database: a missing or wrong setting (a fresh
// settings file, a database copied to another computer) never converts
// current files, and opening them writes nothing.
TEST(UserFiles, FilesDecideTheConversion) {
    struct Case {
        const char* version;  // nullptr: never stored
        const char* oldFile;  // the file written without its trailer
        bool converts;
    };
    const Case cases[] = {{nullptr, nullptr, false},   {"", nullptr, false},        {"1.5", nullptr, false},
                          {"1.81", nullptr, false},    {nullptr, "main.inv", true}, {"1.81", "main.col", true},
                          {"1.5", "main.inv", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version ? c.version : "(absent)") + " " + (c.oldFile ? c.oldFile : ""));
        test::TestApp t;
        t.app.user.sCurrentDB = t.Path("main.inv");
        t.app.user.iCollection.push_back({"Cents", "Album", "Safe"});
        // Notes and dealer hold characters that could pass for markers; without conversion they
        // come back unchanged.
        t.app.user.iInventory.push_back(SampleInventory(1909, "# a note\r\n[END NOTES]"));
        t.app.user.iInventory[0].sDealer = "a~b";
        t.app.user.bUserChanged = {true, true};
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        if (c.oldFile) {
            std::string bytes = ReadBytes(t.Path(c.oldFile));
            // The file loses its 4-byte trailer, which marks the pair as old.
            WriteBytes(t.Path(c.oldFile), bytes.substr(0, bytes.size() - 4));
        }
        const std::string inv = ReadBytes(t.Path("main.inv")), col = ReadBytes(t.Path("main.col"));
        t.settings.values.erase("Database/Inventory Version");
        if (c.version) t.settings.Set("Database", "Inventory Version", c.version);
        t.ui.messages.clear();
        ASSERT_EQ(OpenUserDatabase(t.app), 0);
        bool asked = !t.ui.messages.empty() && t.ui.messages[0].title == "Old Inventory Database File";
        EXPECT_EQ(asked, c.converts);
        // The setting is rewritten only by a conversion; otherwise it stays as the case left it,
        // absent reading as empty.
        EXPECT_EQ(t.settings.Get("Database", "Inventory Version", ""),
                  c.converts ? "1.81" : std::string(c.version ? c.version : ""));
        // Opening clears both flags whether or not it converted.
        EXPECT_FALSE(t.app.user.bUserChanged[0] || t.app.user.bUserChanged[1]);
        if (!c.converts) {
            EXPECT_EQ(ReadBytes(t.Path("main.inv")), inv);
            EXPECT_EQ(ReadBytes(t.Path("main.col")), col);
            EXPECT_EQ(t.app.user.iInventory[0].sNotes, "# a note\r\n[END NOTES]");
        }
    }
}

TEST(UserFiles, UnreadablePairHidesTheMenusAndKeepsTheTables) {
    Table<InventoryRec> one;
    one.push_back(SampleInventory(1909, "a long note"));
    std::string cutInNotes = SerializeTable(one, true);
    // Cutting 8 bytes removes the 4-byte trailer and the last 4 bytes of the 11-byte note, so the
    // note's length runs past the end.
    cutInNotes.resize(cutInNotes.size() - 8);
    struct Case {
        const char* what;
        bool writeCol;
        std::string invBytes;
        int16_t error;
    };
    const Case cases[] = {
        {"collections file missing", false, Hex("00 00 00 00") + "1.81", 53},
        {"negative inventory count", true, Hex("FF FF FF FF"), 59},
        {"notes running past the end", true, cutInNotes, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp t;
        // A record preloaded in memory, which a failed open must leave in place.
        t.app.user.iInventory.push_back(SampleInventory(1955, "kept"));
        WriteBytes(t.Path("x.inv"), c.invBytes);
        if (c.writeCol) WriteBytes(t.Path("x.col"), Hex("01 00 01 00 41 00 00 00 00") + "1.81");
        t.app.user.sCurrentDB = t.Path("x.inv");
        EXPECT_EQ(OpenUserDatabase(t.app), c.error);
        EXPECT_FALSE(t.ui.databaseMenusShown);
        EXPECT_EQ(t.ui.databaseLabel, "");
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].title, "Database Error");
        // A failed open never records the pair as the current database.
        EXPECT_FALSE(t.settings.Has("Database", "CurrentDB"));
        ASSERT_EQ(t.app.user.lInventory(), 1);
        EXPECT_EQ(t.app.user.iInventory[0].sNotes, "kept");
        // The readable collections file is not taken either: the pair loads whole or not at all.
        EXPECT_EQ(t.app.user.iCollections(), 0);
    }
}

TEST(UserFiles, WriteFailureShowsItsMessageWritesNeitherFileAndKeepsTheFlags) {
    test::TestApp t;
    t.app.user.sCurrentDB = t.Path("main.inv");
    // The collections file is written first, so a folder in its place fails the save before
    // main.inv exists.
    std::filesystem::create_directory(t.Path("main.col"));
    t.app.user.iInventory.push_back(SampleInventory(1909, ""));
    t.app.user.bUserChanged = {true, true};
    EXPECT_NE(SaveUserDatabase(t.app), 0);
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[0].text, "Error writing collections table.");
    EXPECT_EQ(t.ui.messages[0].title, "Write Error");
    EXPECT_EQ(t.ui.messages[1].title, "Database Error");
    EXPECT_FALSE(std::filesystem::exists(t.Path("main.inv")));
    EXPECT_TRUE(t.app.user.bUserChanged[0] && t.app.user.bUserChanged[1]);
    // As with the catalogue, the version setting is stored despite the failure.
    EXPECT_EQ(t.settings.Get("Database", "Inventory Version", ""), "1.81");

    // A folder that does not exist: the first file fails and names it.
    test::TestApp m;
    m.app.user.sCurrentDB = m.Path("gone/main.inv");
    m.app.user.bUserChanged[kFlagInventory] = true;
    // 76 is reported as path not found, and the path named is the collections file, the first one
    // tried.
    EXPECT_EQ(SaveUserDatabase(m.app), 76);
    ASSERT_EQ(m.ui.messages.size(), 2u);
    EXPECT_EQ(m.ui.messages[0].text, "Error writing collections table.");
    EXPECT_EQ(m.ui.messages[1].text, "Database Error 76:\r\nPath not found\r\n" + m.Path("gone/main.col"));
}

TEST(UserFiles, InitLeavesAnEmptyPairOnTheDisk) {
    test::TestApp t;
    t.app.user.sCurrentDB = t.Path("main.inv");
    // The long note makes the old file larger than the empty one, so the exact bytes below show
    // the whole file was replaced, with no old tail left.
    t.app.user.iInventory.push_back(SampleInventory(1909, "a note long enough to leave old bytes behind"));
    t.app.user.iCollection.push_back({"Cents", "Album", "Safe"});
    t.app.user.bUserChanged = {true, true};
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    InitUserDatabase(t.app);
    EXPECT_EQ(t.app.user.lInventory(), 0);
    EXPECT_EQ(ReadBytes(t.Path("main.inv")), Hex("00 00 00 00") + "1.81");
    EXPECT_EQ(ReadBytes(t.Path("main.col")), Hex("00 00") + "1.81");
    EXPECT_FALSE(t.app.user.bUserChanged[0] || t.app.user.bUserChanged[1]);
    // It opens again as the empty database.
    EXPECT_EQ(OpenUserDatabase(t.app), 0);
    EXPECT_TRUE(t.ui.messages.empty());
}

// A save that touches one file of a pair whose other file is missing puts
// that file down too, so that the database opens again: the collections
// file alone after a collection was made first, or the inventory alone
// after a coin was added first.
TEST(UserFiles, SavingOneFileOfAPairWritesTheMissingOther) {
    // Each pass sets only one flag; the other file is missing, yet the reopen finds both.
    for (UserFile flag : {kFlagCollections, kFlagInventory}) {
        SCOPED_TRACE(flag);
        test::TestApp t;
        t.app.user.sCurrentDB = t.Path("main.inv");
        t.app.user.iCollection.push_back({"Cents", "Album", "Safe"});
        t.app.user.iInventory.push_back(SampleInventory(1909, ""));
        t.app.user.bUserChanged[flag] = true;
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        test::TestApp again;
        again.app.user.sCurrentDB = t.Path("main.inv");
        ASSERT_EQ(OpenUserDatabase(again.app), 0);
        EXPECT_EQ(again.app.user.iCollections(), 1);
        EXPECT_EQ(again.app.user.lInventory(), 1);
    }
    // Nothing flagged: nothing is written.
    test::TestApp n;
    n.app.user.sCurrentDB = n.Path("main.inv");
    ASSERT_EQ(SaveUserDatabase(n.app), 0);
    EXPECT_FALSE(FileExists(n.Path("main.inv")));
}

TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
    test::TestApp t;
    WriteBytes(t.Path("f"), std::string(50, 'o'));
    // Success returns a false error value; the single folder entry afterwards shows no temporary
    // was left.
    ASSERT_FALSE(WriteFileAtomic(t.Path("f"), "new"));
    EXPECT_EQ(ReadBytes(t.Path("f")), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 1);
    EXPECT_EQ(WriteFileAtomic(t.Path("none/f"), "x").number, 76);
    // The errno mapping: ENOENT with a path gives 53 and ENOSPC gives 61, the same codes the load
    // and save report.
    EXPECT_EQ(ErrorFromErrno(ENOENT, t.Path("absent")).number, 53);
    EXPECT_EQ(ErrorFromErrno(ENOSPC).number, 61);
}

}  // namespace
}  // namespace velmora
