/*
 * Tests for the rebuild of older master and inventory databases. Each test fills a TestApp, saves
 * it, and either sets the stored version back to 1.5 or strips the inventory trailer. It then runs
 * ConvertMaster, ConvertInventory or OpenUserDatabase and inspects the tables in memory, the files
 * in the fixture directory, the version setting and the messages collected by the fixture UI. A
 * successful rebuild is expected to leave sorted tables with unchanged content, no temporary files
 * and version 1.81. A failed one is expected to leave tables, files and version as they were, with
 * an error message.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <map>

#include "exchange/Conversion.h"
#include "exchange/ExchangeFixture.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Settings.h"

namespace velmora::test {
namespace {

// The catalogue of the fixture with every table turned upside down and the
// indexes kept pointing at the same records, as an older version might
// have stored it.
void Reverse(MasterDb& m) {
    // Reads from a copy rather than swapping in place, since assigning table[i] from table[n-1-i]
    // directly would overwrite the rows past the middle before they are read; with n = 3, row 0
    // takes copy[2] and row 2 takes copy[0].
    auto flip = [](auto& table) {
        auto copy = table;
        std::size_t n = table.size();
        for (std::size_t i = 0; i < n; ++i) table[i] = copy[n - 1 - i];
    };
    // Gives the row where index i lands once a table of n rows is flipped: in a table of 5, index
    // 0 becomes 4 and index 4 becomes 0.
    auto flipIndex = [](int16_t& i, std::size_t n) { i = static_cast<int16_t>(n - 1 - static_cast<std::size_t>(i)); };
    // Each child's parent index is remapped against the size of the table it points into, so after
    // all tables are flipped it still names the same parent record.
    for (auto& c : m.mCategory) flipIndex(c.iCountry, m.mCountry.size());
    for (auto& t : m.mType) flipIndex(t.iCateg, m.mCategory.size());
    for (auto& c : m.mCoin) flipIndex(c.iType, m.mType.size());
    // mValue is flipped together with mCoin, so value row i keeps belonging to coin i, which the
    // value checks in the tests rely on.
    flip(m.mCountry), flip(m.mCategory), flip(m.mType), flip(m.mCoin), flip(m.mValue), flip(m.mGrade),
        flip(m.mMint), flip(m.mService);
}

// True when no neighbouring pair of keys is ranked descending by Compare, so equal keys count as
// ordered; an empty or one-row table is always in order.
template <class T, class Key>
bool InKeyOrder(const Table<T>& t, Key key) {
    for (std::size_t i = 1; i < t.size(); ++i)
        if (Compare(key(t[i - 1]), key(t[i])) > 0) return false;
    return true;
}

// Values travel with two decimals, as the value file carries them.
TEST(Conversion, MasterComesBackInKeyOrderWithTheSameContentAndNoTemporaryFiles) {
    TestApp t;
    FillCatalogue(t.app);
    MasterDb& m = t.app.master;
    const Locale& loc = t.app.locale;
    // Taken before the reversal, so the list follows the catalogue's sorted order; the comparison
    // after the rebuild checks both the key=value pairs and their order, with values rounded to
    // two decimals.
    std::vector<std::string> coinsBefore;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i)
        coinsBefore.push_back(CoinKey(m, m.mCoin[i], true, loc) + "=" + fmt::format("{:.2f}", m.mValue[i][0]));
    Reverse(m);
    // Guards the test itself: if reversing left the countries in order, the order checks below
    // would pass without the rebuild sorting anything.
    ASSERT_FALSE(InKeyOrder(m.mCountry, [](const CountryRec& r) { return CountryKey(r, false); }));
    SaveMaster(t.app);
    // The version is set back so the catalogue reads as an older one; after the rebuild it is
    // expected to read 1.81.
    t.settings.Set(setting::kDatabase, setting::kVersion, "1.5");

    ConvertMaster(t.app);
    EXPECT_TRUE(InKeyOrder(m.mCountry, [](const CountryRec& r) { return CountryKey(r, false); }));
    EXPECT_TRUE(InKeyOrder(m.mCategory, [&](const CategoryRec& r) { return CategoryKey(m, r, false, loc); }));
    EXPECT_TRUE(InKeyOrder(m.mType, [&](const TypeRec& r) { return TypeKey(m, r, false, loc); }));
    EXPECT_TRUE(InKeyOrder(m.mCoin, [&](const CoinRec& r) { return CoinKey(m, r, false, loc); }));
    EXPECT_TRUE(InKeyOrder(m.mGrade, [](const GradeRec& r) { return GradeKey(r, false); }));
    std::vector<std::string> coinsAfter;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i)
        coinsAfter.push_back(CoinKey(m, m.mCoin[i], true, loc) + "=" + fmt::format("{:.2f}", m.mValue[i][0]));
    EXPECT_EQ(coinsAfter, coinsBefore);
    // A blocked temp.csf is what makes the next test fail, so these are the rebuild's working
    // files; neither may remain once it succeeds.
    EXPECT_FALSE(FileExists(t.Path("temp.csf")));
    EXPECT_FALSE(FileExists(t.Path("temp.cvf")));
    EXPECT_EQ(t.settings.Get(setting::kDatabase, setting::kVersion, ""), "1.81");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "Master database rebuild has completed succesfully.");
    EXPECT_EQ(t.ui.messages[0].title, "Master Database Rebuild Complete");

    // What was saved is what is in memory.
    TestApp again;
    // A second app loads the saved files with the same settings, so any difference between disk
    // and memory shows up as a different coin count or type record.
    std::filesystem::copy(t.dir, again.dir, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    again.settings.values = t.settings.values;
    LoadMaster(again.app);
    EXPECT_EQ(again.app.master.lCoins(), m.lCoins());
    EXPECT_EQ(again.app.master.mType[1], m.mType[1]);
}

TEST(Conversion, StopsBeforeEmptyingWhenTheTemporaryFileCannotBeWritten) {
    TestApp t;
    FillCatalogue(t.app);
    t.app.user.sCurrentDB = t.Path("main.inv");
    InsertInventory(t.app.user, Record("Kennedy", 1964, "D", ""), t.app.locale);
    t.app.user.bUserChanged.fill(true);
    SaveUserDatabase(t.app);
    // With a directory in place of temp.csf, both conversions must stop with a Database Error and
    // leave six coins, the one inventory record and main.inv untouched.
    std::filesystem::create_directory(t.Path("temp.csf"));  // nothing can be written there

    ConvertMaster(t.app);
    EXPECT_EQ(t.app.master.lCoins(), 6);
    ConvertInventory(t.app);
    EXPECT_EQ(t.app.user.lInventory(), 1);
    EXPECT_TRUE(FileExists(t.Path("main.inv")));
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[0].title, "Database Error");
    EXPECT_EQ(t.ui.messages[1].title, "Database Error");
}

TEST(Conversion, InventoryRoundTripKeepsRecordsAndLeavesNoTemporaryFile) {
    TestApp t;
    t.app.user.sCurrentDB = t.Path("main.inv");
    UserDb& u = t.app.user;
    u.iCollection.push_back({"Zeta", "Album", ""});
    u.iCollection.push_back({"Alpha", "Folder", ""});
    u.iInventory.push_back(Record("Lincoln", 1958, "D", "Zeta"));
    u.iInventory.push_back(Record("Lincoln", 1909, "S", "Alpha"));
    // The CR LF inside a note checks that line ends within a field survive the rebuild.
    u.iInventory[1].sNotes = "VDB\r\non reverse";
    u.bUserChanged.fill(true);
    SaveUserDatabase(t.app);
    // Written by an earlier version: no trailer after the records.
    const std::string inv = ReadBytes(t.Path("main.inv"));
    // Dropping the last four bytes removes the trailer, which marks the file for conversion when
    // it is opened.
    WriteBytes(t.Path("main.inv"), inv.substr(0, inv.size() - 4));
    ASSERT_EQ(OpenUserDatabase(t.app), 0);  // older inventory: converted while opening
    ASSERT_EQ(u.lInventory(), 2);
    // After conversion the records are sorted: the 1909 coin, inserted second, comes first, and
    // collection Alpha precedes Zeta.
    EXPECT_EQ(u.iInventory[0].iYear, 1909);
    EXPECT_EQ(u.iInventory[0].sNotes, "VDB\r\non reverse");
    EXPECT_EQ(u.iCollection[0].sName, "Alpha");
    EXPECT_FALSE(FileExists(t.Path("temp.csf")));
    EXPECT_EQ(t.settings.Get(setting::kDatabase, setting::kInventoryVersion, ""), "1.81");
    EXPECT_EQ(t.ui.Titles().back(), "Inventory Database Rebuild Complete");
}

// A catalogue the rebuild cannot read back (a category without a name
// makes its value lines corrupt) keeps its tables, files and version, and
// the user is told; the next load tries again.
TEST(Conversion, MasterThatCannotBeReadBackStaysAsItWas) {
    TestApp t;
    FillCatalogue(t.app);
    MasterDb& m = t.app.master;
    m.mCategory[0].sName = "";
    m.SetAllChanged(true);
    ASSERT_EQ(SaveMaster(t.app), 0);
    t.settings.Set(setting::kDatabase, setting::kVersion, "1.5");
    std::map<std::string, std::string> files;
    // Every file in the database directory is captured byte for byte, so the later comparison
    // catches any file written, replaced or left behind by the failed rebuild.
    for (auto& e : std::filesystem::directory_iterator(t.dir)) files[e.path().string()] = ReadBytes(e.path().string());
    const MasterDb before = m;
    // Messages from the save are cleared, so the last message can only come from the conversion.
    t.ui.messages.clear();

    ConvertMaster(t.app);
    // Coins and categories are compared through their serialized text; values are compared row by
    // row.
    EXPECT_EQ(SerializeTable(m.mCoin, true), SerializeTable(before.mCoin, true));
    EXPECT_EQ(SerializeTable(m.mCategory, false), SerializeTable(before.mCategory, false));
    ASSERT_EQ(m.mValue.size(), before.mValue.size());
    for (std::size_t i = 0; i < m.mValue.size(); ++i) EXPECT_EQ(m.mValue[i], before.mValue[i]);
    std::map<std::string, std::string> after;
    for (auto& e : std::filesystem::directory_iterator(t.dir)) after[e.path().string()] = ReadBytes(e.path().string());
    EXPECT_EQ(after, files);
    EXPECT_EQ(t.settings.Get(setting::kDatabase, setting::kVersion, ""), "1.5");
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().title, "Master Database Rebuild Failed");
    EXPECT_EQ(t.ui.messages.back().icon, Icon::Critical);
}

// An inventory rebuild whose save fails keeps the tables as they were and
// the old version, so that it runs again, and says so instead of
// reporting success.
TEST(Conversion, InventoryWhoseSaveFailsStaysAsItWas) {
    TestApp t;
    UserDb& u = t.app.user;
    u.sCurrentDB = t.Path("main.inv");
    u.iInventory.push_back(Record("Lincoln", 1958, "D", ""));
    u.iInventory.push_back(Record("Lincoln", 1909, "S", ""));
    u.bUserChanged.fill(true);
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    t.settings.Set(setting::kDatabase, setting::kInventoryVersion, "1.5");
    std::filesystem::remove(t.Path("main.col"));
    std::filesystem::create_directory(t.Path("main.col"));  // cannot be replaced
    // Cleared so the final loop only sees what ConvertInventory reported.
    t.ui.messages.clear();

    ConvertInventory(t.app);
    ASSERT_EQ(u.lInventory(), 2);
    EXPECT_EQ(u.iInventory[0].iYear, 1958) << "the tables in memory are the old ones";
    EXPECT_EQ(t.settings.Get(setting::kDatabase, setting::kInventoryVersion, ""), "1.5");
    EXPECT_FALSE(FileExists(t.Path("temp.csf")));
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().title, "Inventory Database Rebuild Failed");
    // Besides the failure title, no message may claim the rebuild completed.
    for (const auto& msg : t.ui.messages) EXPECT_NE(msg.title, "Inventory Database Rebuild Complete");
}

}  // namespace
}  // namespace velmora::test
