// Re-pricing the inventory from the value matrix.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/Database.h"
#include "store/Text.h"
#include "support/Fakes.h"
#include "values/Values.h"

namespace velmora {
namespace {

// A catalogue built directly in table order (the index does not rely on
// key order), with grades whose numbers match their names.
struct Market {
    MasterDb m;
    // Grade numbers repeat across strikes: MS-65 and PR-65 are both 65. Country 0 is CA and
    // country 1 is US.
    Market() {
        for (auto [name, n] : std::vector<std::pair<const char*, int16_t>>{
                 {"G-4", 4}, {"VF-20", 20}, {"MS-60", 60}, {"MS-63", 63}, {"MS-65", 65}, {"PR-65", 65}})
            m.mGrade.push_back(GradeRec{name, "", n, 0});
        m.mCountry.push_back({"CA", "Canada", ""});
        m.mCountry.push_back({"US", "United States", ""});
    }
    // Returns the new category's index, for use as a type's iCateg.
    int16_t Category(const std::string& name, int16_t country) {
        m.mCategory.push_back(CategoryRec{name, 0, 0, country, 0.01f, 0, 0, 0});
        return static_cast<int16_t>(m.mCategory.size() - 1);
    }
    // The face value becomes the fallback price when a record's grade is unknown.
    int16_t Type(const std::string& name, int16_t categ, float face) {
        TypeRec t;
        t.sName = name;
        t.iCateg = categ;
        t.fDenomination = face;
        m.mType.push_back(t);
        return static_cast<int16_t>(m.mType.size() - 1);
    }
    // Coins and value rows are pushed together, so mValue[i] always belongs to mCoin[i].
    int16_t Coin(int16_t type, int16_t year, const std::string& mint, const std::string& variety, ValueRow row) {
        m.mCoin.push_back(CoinRec{type, 0, year, mint, variety, "", kYes, kNo, kNo});
        m.mValue.push_back(row);
        return static_cast<int16_t>(m.mCoin.size() - 1);
    }
};

InventoryRec Record(const std::string& categ, const std::string& type, int16_t year, const std::string& mint,
                    const std::string& variety, const std::string& grade, double value = 0) {
    InventoryRec r;
    r.sCategory = categ;
    r.sType = type;
    r.iYear = year;
    r.sMint = mint;
    r.sVariety = variety;
    r.sGrade = grade;
    r.dValue = value;
    return r;
}

// Column k holds base * (k + 1). With base 10, G-4 gives 10, VF-20 gives 40, MS-63 gives 80 and
// MS-65 gives 90.
ValueRow Ladder(float base) {
    ValueRow r{};
    for (int k = 0; k < kValueColumns; ++k) r[static_cast<std::size_t>(k)] = base * static_cast<float>(k + 1);
    return r;
}

TEST(RepriceInventory, MatchesByNamesAndKeepsWhatItCannotPrice) {
    Market mk;
    int16_t usCents = mk.Category("Cents", 1);
    int16_t caCents = mk.Category("Cents", 0);
    int16_t lincoln = mk.Type("Lincoln", usCents, 0.01f);
    int16_t caLincoln = mk.Type("Lincoln", caCents, 0.01f);  // same names, other country
    mk.Coin(lincoln, 1909, "S", "VDB", Ladder(10));
    ValueRow rare{};
    rare.fill(kRare);
    mk.Coin(lincoln, 1914, "D", "", rare);
    // Records carry no country, so this coin, with the same category, type, year, mint and
    // variety, loses to the earlier US coin.
    mk.Coin(caLincoln, 1909, "S", "VDB", Ladder(1000));  // never taken: the US coin comes first
    mk.Coin(lincoln, 1943, "", "", Ladder(1));

    UserDb u;
    struct Row {
        InventoryRec r;
        double expected;
        const char* why;
    };
    std::vector<Row> rows = {
        {Record("Cents", "Lincoln", 1909, "S", "VDB", "G-4", 3), 10, "G-4 of the first matching coin"},
        {Record("Cents", "Lincoln", 1909, "S", "VDB", "MS-65", 3), 90, "same coin, its own grade"},
        {Record("Cents", "Lincoln", 1909, "S", "VDB", " MS-63 ", 3), 80, "grade trimmed"},
        {Record("Cents", "Lincoln", 1909, "S", "VDB", "Unknown", 3), 0.01, "unknown grade: face value"},
        {Record("Cents", "Lincoln", 1914, "D", "", "VF-20", 7.5), 7.5, "rare coin keeps its value"},
        {Record("Cents", "Wheat", 1909, "S", "VDB", "G-4", 4), 4, "type renamed: no match"},
        {Record("Cents", "Lincoln", 1909, "S ", "VDB", "G-4", 4), 4, "names compared untrimmed"},
        {Record("cents", "Lincoln", 1909, "S", "VDB", "G-4", 4), 4, "names compared case-sensitively"},
        {Record("Cents", "Lincoln", 1910, "S", "VDB", "G-4", 4), 4, "year differs"},
        {Record("Cents", "Lincoln", 1943, "", "", "VF-20", 0), 4, "after unmatched records, still priced"},
    };
    // Sold and wanted records are re-priced like owned ones; their expected values are 90 and 80.
    rows[1].r.iStatus = kSold;
    rows[2].r.iStatus = kWanted;
    for (auto& row : rows) u.iInventory.push_back(row.r);

    ConfigRec cfg{false, false, true};
    // 6 is the number of records matched to a coin, the rare one included. The five unmatched
    // records are not counted.
    EXPECT_EQ(RepriceInventory(mk.m, cfg, u), 6);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_DOUBLE_EQ(u.iInventory[i].dValue, static_cast<double>(static_cast<float>(rows[i].expected)))
            << rows[i].why;
    EXPECT_TRUE(u.bUserChanged[kFlagInventory]);

    // Interpolating, the rare coin's grade is still rare.
    UserDb interpolated = u;
    // Interpolation cannot turn a rare grade into a price: row 4 keeps 7.5.
    RepriceInventory(mk.m, ConfigRec{true, true, true}, interpolated);
    EXPECT_DOUBLE_EQ(interpolated.iInventory[4].dValue, 7.5);

    // A second run changes nothing, so it leaves the flag alone.
    u.bUserChanged.fill(false);
    RepriceInventory(mk.m, cfg, u);
    EXPECT_FALSE(u.bUserChanged[kFlagInventory]);
}

// The literal matching: for each record, a scan of the coin table for the
// first coin with the same year and names.
void ScanReprice(const MasterDb& m, const ConfigRec& cfg, UserDb& u) {
    // A reference by brute force: for each record, the first coin in table order whose year, mint,
    // variety, type name and category name all match exactly.
    for (InventoryRec& r : u.iInventory) {
        for (int32_t i = 0; i < m.lCoins(); ++i) {
            const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
            if (c.iYear != r.iYear || c.sMint != r.sMint || c.sVariety != r.sVariety) continue;
            const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
            if (t.sName != r.sType || m.mCategory[static_cast<std::size_t>(t.iCateg)].sName != r.sCategory) continue;
            // Only the grade is trimmed. The names are compared exactly as stored.
            float v = GetCoinValue(m, cfg, Trim(r.sGrade), static_cast<int16_t>(i));
            // A negative result (rare) leaves the old value in place. The break still stops at
            // that first match, so later coins are never tried.
            if (v >= 0) r.dValue = v;
            break;
        }
    }
}

TEST(RepriceInventory, SameResultsAsTheScanOnAGeneratedCatalogue) {
    // A fixed seed keeps the generated catalogue, and any failing record number, the same on every
    // run.
    std::mt19937 rng(1234);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::vector<std::string> mints = {"", "D", "S", "O", "CC", "P"};
    const std::vector<std::string> varieties = {"", "VDB", "Doubled Die", "Large Date", "Small Date"};
    // " MS-63 " checks trimming. AU-58 is not in the grade table, so it falls back to face value.
    const std::vector<std::string> grades = {"G-4", "VF-20", "MS-60", "MS-63", "MS-65", "PR-65", " MS-63 ", "AU-58"};

    Market mk;
    // Few names on purpose, so that coins of different types and countries
    // share year, mint mark and variety and the first match matters.
    std::vector<int16_t> categs;
    // Two countries times three category names times three type names gives 18 types that share
    // names. Their face values run from 0.01 to 1.00.
    for (int16_t country = 0; country < 2; ++country)
        for (const char* name : {"Cents", "Dimes", "Dollars"}) categs.push_back(mk.Category(name, country));
    std::vector<int16_t> types;
    for (int16_t categ : categs)
        for (const char* name : {"Liberty", "Indian", "Eagle"})
            types.push_back(mk.Type(name, categ, 0.01f * static_cast<float>(1 + pick(100))));
    for (int i = 0; i < 4000; ++i) {
        ValueRow row{};
        for (int k = 0; k < kValueColumns; ++k) {
            int roll = pick(10);
            row[static_cast<std::size_t>(k)] =
                roll == 0 ? kRare : roll < 3 ? 0.0f : static_cast<float>(pick(200000)) / 100.0f;
        }
        mk.Coin(types[static_cast<std::size_t>(pick(static_cast<int>(types.size())))],
                static_cast<int16_t>(1900 + pick(40)), mints[static_cast<std::size_t>(pick(6))],
                varieties[static_cast<std::size_t>(pick(5))], row);
    }
    UserDb u;
    for (int i = 0; i < 3000; ++i) {
        // Each record copies a random coin's names, so it always has a match. Which coin matches
        // first is what the comparison tests.
        const CoinRec& c = mk.m.mCoin[static_cast<std::size_t>(pick(static_cast<int>(mk.m.lCoins())))];
        const TypeRec& t = mk.m.mType[static_cast<std::size_t>(c.iType)];
        InventoryRec r = Record(mk.m.mCategory[static_cast<std::size_t>(t.iCateg)].sName, t.sName, c.iYear, c.sMint,
                                c.sVariety, grades[static_cast<std::size_t>(pick(8))], pick(1000) / 10.0);
        // Coin years run from 1900 to 1939, so a year moved up by 100 can match nothing, and the
        // record must keep its value.
        if (pick(10) == 0) r.iYear = static_cast<int16_t>(r.iYear + 100);  // no such coin
        u.iInventory.push_back(r);
    }

    for (ConfigRec cfg : {ConfigRec{true, true, true}, ConfigRec{false, false, true}}) {
        UserDb indexed = u, scanned = u;
        RepriceInventory(mk.m, cfg, indexed);
        ScanReprice(mk.m, cfg, scanned);
        for (std::size_t i = 0; i < u.iInventory.size(); ++i)
            ASSERT_EQ(indexed.iInventory[i].dValue, scanned.iInventory[i].dValue) << "record " << i;
    }
}

TEST(UpdateAllValues, ReportsAndSaves) {
    test::TestApp t;
    App& app = t.app;
    app.config = {false, false, true};
    app.user.sCurrentDB = t.Path("main.inv");
    Market mk;
    mk.Coin(mk.Type("Lincoln", mk.Category("Cents", 1), 0.01f), 1909, "S", "VDB", Ladder(10));
    app.master = mk.m;
    app.user.iInventory.push_back(Record("Cents", "Lincoln", 1909, "S", "VDB", "VF-20", 1));
    // This makes the save also write a collections file, which is empty here.
    app.user.bUserChanged[kFlagCollections] = true;  // an empty collections file beside it

    UpdateAllValues(app);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text,
              "All coins in your inventory have been updated to reflect the latest market values.");
    EXPECT_EQ(t.ui.messages[0].title, "Market Value Update Complete");
    EXPECT_EQ(t.ui.messages[0].icon, Icon::None);
    EXPECT_EQ(t.ui.messages[0].buttons, Buttons::Ok);
    ASSERT_FALSE(t.ui.statuses.empty());
    EXPECT_EQ(t.ui.statuses.front(), "Updating all inventory coin values...");
    // The status text is cleared and the pointer restored once the update ends.
    EXPECT_EQ(t.ui.status, "");
    EXPECT_EQ(t.ui.pointer, Pointer::Default);

    // The saved file reads back with the new value.
    app.user.Clear();
    ASSERT_EQ(OpenUserDatabase(app), 0);
    ASSERT_EQ(app.user.lInventory(), 1);
    EXPECT_DOUBLE_EQ(app.user.iInventory[0].dValue, 40.0);
}

TEST(UpdateAllValues, EmptyInventoryStillReportsAndWritesNothing) {
    test::TestApp t;
    t.app.user.sCurrentDB = t.Path("main.inv");
    UpdateAllValues(t.app);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].title, "Market Value Update Complete");
    // With no records there is nothing to save, yet the completion message is still shown.
    EXPECT_FALSE(std::filesystem::exists(t.Path("main.inv")));
}

}  // namespace
}  // namespace velmora
