/*
 * Builds, in code, a small catalogue and inventory for the report tests. BuildReportFixture clears
 * both databases, then inserts countries, grades, categories, types and coins in that order,
 * because each later row refers to earlier ones by index. Those indexes are looked up by name
 * after insertion rather than assumed. Each coin's value row is stored in mValue at the position
 * InsertCoin returns. RecordOf and CoinAt then turn a type, year and mint into an inventory
 * record, which is inserted into the user database.
 */
#pragma once
// A small catalogue and inventory for the report tests: two countries, one
// type each, owned, wanted, to-sell and sold records in two collections, a
// rare coin, and a record without year, mint mark, variety or grade.

#include "store/Keys.h"
#include "store/Records.h"
#include "support/Fakes.h"
#include "values/Values.h"

namespace velmora::test {

// An inventory record of catalogue coin `coin`, filled as fast add fills it.
inline InventoryRec RecordOf(const MasterDb& m, int32_t coin) {
    // Starts from the record InventoryRecForCoin makes for the coin and sets its quantity to 1.
    // Precondition: coin must be a valid index into mCoin.
    InventoryRec r = InventoryRecForCoin(m, m.mCoin[static_cast<std::size_t>(coin)]);
    r.iQty = 1;
    return r;
}

// Linear search returning the first coin whose type, year and mint all match, or -1. Variety is
// not compared, so coins that differ only in variety return the first one inserted.
inline int32_t CoinAt(const MasterDb& m, int16_t type, int16_t year, std::string_view mint) {
    for (int32_t i = 0; i < m.lCoins(); ++i) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
        if (c.iType == type && c.iYear == year && c.sMint == mint) return i;
    }
    return -1;
}

// One inventory row of the fixture. Its type is 0 or 1, an index into the local types array and
// not into the master type table.
struct FixtureRecord {
    int16_t type;  // 0 Lincoln, 1 George V
    int16_t year;
    const char* mint;
    int16_t status;
    const char* grade;
    int16_t qty;
    double cost;
    double value;
    const char* collection;
};

inline void BuildReportFixture(App& app) {
    MasterDb& m = app.master;
    const Locale& loc = app.locale;
    m.Clear();
    app.user.Clear();
    InsertCountry(m, {"US", "United States", "Dollar"}, loc);
    InsertCountry(m, {"CA", "Canada", "Dollar"}, loc);
    for (int16_t i = 0; i < 11; ++i) {
        static const int16_t numbers[] = {4, 8, 12, 20, 40, 50, 60, 63, 65, 60, 65};
        // Eleven value grades with their numbers. The last field is 1 for the last two grades (i
        // of 9 or more) and 0 for the others.
        InsertGrade(m, {kValueGrades[static_cast<std::size_t>(i)], "", numbers[i], static_cast<int16_t>(i < 9 ? 0 : 1)},
                    loc);
    }
    // The lookups return -1 for an unknown name. Every name used below is inserted just before it
    // is looked up.
    auto country = [&](const char* abbrev) {
        for (int16_t i = 0; i < m.iCountries(); ++i)
            if (m.mCountry[static_cast<std::size_t>(i)].sAbbrev == abbrev) return i;
        return int16_t{-1};
    };
    InsertCategory(m, {"Cents", 1793, 0, country("US"), 0.01f, 0, 0, 0}, loc);
    InsertCategory(m, {"Small Cents", 1920, 0, country("CA"), 0.01f, 0, 0, 0}, loc);
    auto category = [&](const char* name) {
        for (int16_t i = 0; i < m.iCategories(); ++i)
            if (m.mCategory[static_cast<std::size_t>(i)].sName == name) return i;
        return int16_t{-1};
    };
    TypeRec lincoln;
    lincoln.sName = "Lincoln Wheat";
    lincoln.iCateg = category("Cents");
    lincoln.iStartYear = 1909;
    lincoln.iEndYear = 1958;
    lincoln.fDenomination = 0.01f;
    TypeRec george;
    george.sName = "George V";
    george.iCateg = category("Small Cents");
    george.iStartYear = 1920;
    george.iEndYear = 1936;
    george.fDenomination = 0.01f;
    InsertType(m, lincoln, loc);
    InsertType(m, george, loc);
    auto type = [&](const char* name) {
        for (int16_t i = 0; i < m.iTypes(); ++i)
            if (m.mType[static_cast<std::size_t>(i)].sName == name) return i;
        return int16_t{-1};
    };
    // Maps the fixture's type numbers 0 and 1 to the real type indexes.
    const int16_t types[2] = {type("Lincoln Wheat"), type("George V")};

    struct FixtureCoin {
        int16_t type;
        int16_t year;
        const char* mint;
        const char* variety;
        ValueRow values;
    };
    // Each value row has eleven cells, one per grade inserted above. The first coin has no year,
    // mint or variety and an empty value row, and the 1922 coin of the first type holds -1 in
    // every cell.
    const FixtureCoin coins[] = {
        {0, 0, "", "", {}},
        {0, 1909, "", "VDB", {2.5f, 3, 4, 5, 7, 10, 15, 20, 45, 0, 0}},
        {0, 1909, "S", "VDB on reverse, the key date of the whole series", {600, 700, 800, 900, 1100, 1300, 1600, 2000, 3000, 0, 0}},
        {0, 1910, "", "", {0.25f, 0.3f, 0.45f, 0.75f, 1.5f, 3, 6, 10, 18, 0, 0}},
        {0, 1911, "D", "", {1, 1.5f, 2, 2.5f, 4, 8, 15, 30, 75, 0, 0}},
        {0, 1912, "S", "", {1.75f, 2.5f, 4, 6.5f, 17.5f, 40, 75, 120, 270, 0, 0}},
        {0, 1913, "", "", {0.3f, 0.4f, 0.6f, 1.5f, 5, 12, 25, 40, 110, 0, 0}},
        {0, 1914, "D", "", {100, 125, 160, 220, 450, 900, 1500, 2500, 5600, 0, 0}},
        {0, 1922, "", "Plain", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {1, 1920, "", "", {0.1f, 0.15f, 0.25f, 0.5f, 1.25f, 3, 6, 12, 30, 0, 0}},
        {1, 1921, "", "", {0.2f, 0.3f, 0.5f, 1, 2, 5, 10, 25, 60, 0, 0}},
        {1, 1922, "", "", {12, 15, 20, 25, 40, 70, 150, 275, 700, 0, 0}},
    };
    for (const FixtureCoin& c : coins) {
        CoinRec r;
        r.iType = types[c.type];
        r.iYear = c.year;
        r.sMint = c.mint;
        r.sVariety = c.variety;
        r.bRegular = kYes;
        int16_t pos = InsertCoin(m, r, loc);
        // The value row goes to the same position as its coin, which keeps coin and values paired.
        m.mValue[static_cast<std::size_t>(pos)] = c.values;
    }

    InsertCollection(app.user, {"Main Album", "Album", "Desk"});
    InsertCollection(app.user, {"Canada Box", "2x2 holders", "Safe"});
    const FixtureRecord records[] = {
        {0, 1909, "", kOwned, "MS-63", 1, 10, 15, "Main Album"},
        {0, 1910, "", kOwned, "G-4", 3, 0.5, 0.25, "Main Album"},
        {0, 1911, "D", kOwned, "VF-20", 1, 0, 2.5, "Main Album"},
        {0, 0, "", kOwned, "", 2, 1, 1.5, "Main Album"},
        {0, 1909, "S", kWanted, "AU-50", 1, 0, 0, "Main Album"},
        {0, 1914, "D", kWanted, "", 1, 0, 0, "Main Album"},
        {0, 1913, "", kWanted, "EF-40", 1, 0, 0, "Main Album"},
        {0, 1911, "D", kToBeSold, "PR-65DC", 1, 0, 2.5, "Main Album"},
        {0, 1910, "", kSold, "F-12", 1, 0.2, 0.45, "Main Album"},
        {1, 1920, "", kOwned, "EF-40", 2, 1, 1.25, "Canada Box"},
        {1, 1921, "", kSold, "VF-20", 1, 0.5, 1, "Canada Box"},
        {1, 1922, "", kWanted, "VG-8", 1, 0, 0, "Canada Box"},
    };
    for (const FixtureRecord& f : records) {
        // Every type, year and mint in `records` exists in `coins`, so CoinAt never returns -1
        // here. The assignments below replace what RecordOf filled in.
        InventoryRec r = RecordOf(m, CoinAt(m, types[f.type], f.year, f.mint));
        r.iStatus = f.status;
        r.sGrade = f.grade;
        r.iQty = f.qty;
        r.dCost = f.cost;
        r.dValue = f.value;
        r.sCollection = f.collection;
        InsertInventory(app.user, r, loc);
    }
}

}  // namespace velmora::test
