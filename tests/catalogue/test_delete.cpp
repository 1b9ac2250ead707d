/*
 * Checks the catalogue deletes against a slow reference that removes rows by shifting, then
 * hand-built cases for the country cascade, coin sequence renumbering, reference tables and
 * out-of-range indices. Each case puts a catalogue into a fresh TestApp, runs one delete and
 * compares the master tables, the changed flags and what the fake UI recorded. The reference
 * cascades from parent to child: a country removes its categories, each category its types, each
 * type its coins and their value rows, and surviving child records pointing above the deleted
 * index drop by one.
 */
#include <gtest/gtest.h>

#include <random>

#include "catalogue/Delete.h"
#include "catalogue/Maintenance.h"
#include "support/Fakes.h"

using namespace velmora;
using velmora::test::TestApp;

namespace {

// Tables are filled directly (not through the ordered insertions) so that
// a test decides every index.
void AddCoin(MasterDb& m, int16_t type, int16_t seq, int16_t year, const char* mint = " ", const char* variety = "") {
    // Appends a coin and its value row together, so index i in mCoin always matches index i in
    // mValue.
    CoinRec c;
    c.iType = type;
    c.iSeqNo = seq;
    c.iYear = year;
    c.sMint = mint;
    c.sVariety = variety;
    m.mCoin.push_back(c);
    ValueRow v{};
    // Each value cell is year + 0.01 x column, so a row can be traced to its coin: for 1910,
    // column 10 holds 1910.1.
    for (int g = 0; g < kValueColumns; ++g) v[static_cast<std::size_t>(g)] = static_cast<float>(year) + 0.01f * g;
    m.mValue.push_back(v);
}

// The deletes exactly as the window's one-by-one moves do them; the real
// ones must leave the same tables.
namespace ref {
template <class T>
void Remove(Table<T>& t, std::size_t i) {
    // Shifts each later element down one place and drops the last, so removing index 1 from {a, b,
    // c} gives {a, c}.
    for (std::size_t j = i; j + 1 < t.size(); ++j) t[j] = t[j + 1];
    t.resize(t.size() - 1);
}
void Coin(MasterDb& m, std::size_t c) {
    int16_t type = m.mCoin[c].iType;
    Remove(m.mCoin, c);
    Remove(m.mValue, c);
    // Later coins of the same type close the gap: deleting sequence 2 turns 3 and 4 into 2 and 3;
    // other types keep theirs.
    for (std::size_t j = c; j < m.mCoin.size(); ++j)
        if (m.mCoin[j].iType == type) --m.mCoin[j].iSeqNo;
}
void Type(MasterDb& m, int16_t t) {
    Remove(m.mType, static_cast<std::size_t>(t));
    // j advances only when nothing was removed, since Coin shifts the next record into slot j.
    for (std::size_t j = 0; j < m.mCoin.size();) {
        if (m.mCoin[j].iType == t) {
            Coin(m, j);
        } else {
            ++j;
        }
    }
    // Coins pointing above t follow the shrunken type table, so type 5 becomes 4 once type 3 goes.
    for (auto& c : m.mCoin)
        if (c.iType > t) --c.iType;
}
void Category(MasterDb& m, int16_t k) {
    Remove(m.mCategory, static_cast<std::size_t>(k));
    for (int16_t j = 0; j < m.iTypes();) {
        if (m.mType[static_cast<std::size_t>(j)].iCateg == k) {
            Type(m, j);
        } else {
            ++j;
        }
    }
    for (auto& t : m.mType)
        if (t.iCateg > k) --t.iCateg;
}
void Country(MasterDb& m, int16_t n) {
    Remove(m.mCountry, static_cast<std::size_t>(n));
    for (int16_t j = 0; j < m.iCategories();) {
        if (m.mCategory[static_cast<std::size_t>(j)].iCountry == n) {
            Category(m, j);
        } else {
            ++j;
        }
    }
    for (auto& c : m.mCategory)
        if (c.iCountry > n) --c.iCountry;
}
}  // namespace ref

// A random catalogue, its parents scattered, with a few records that point
// outside their parent table as damaged files leave them.
MasterDb RandomCatalogue(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int16_t>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    MasterDb m;
    for (int i = 0; i < 5; ++i) m.mCountry.push_back({"C" + std::to_string(i), "Country", "unit"});
    for (int i = 0; i < 12; ++i) {
        CategoryRec c;
        c.sName = "Cat" + std::to_string(i);
        // Category 11 names country 7, outside the five countries, so no country delete removes
        // it; only the renumbering touches it.
        c.iCountry = i == 11 ? 7 : pick(5);
        m.mCategory.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
        TypeRec t;
        t.sName = "Type" + std::to_string(i);
        // Type 29 has category -1: it matches no category and lies below every renumbering
        // threshold.
        t.iCateg = i == 29 ? -1 : pick(12);
        m.mType.push_back(t);
    }
    // Coin 199 has type 40, past the 30 types; every other coin gets a random type and sequence
    // and the year 1800 + i.
    for (int i = 0; i < 200; ++i) AddCoin(m, i == 199 ? 40 : pick(30), pick(20), static_cast<int16_t>(1800 + i));
    return m;
}

void ExpectSameTables(const MasterDb& a, const MasterDb& b) {
    auto same = [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!(x[i] == y[i])) return false;
        return true;
    };
    EXPECT_TRUE(same(a.mCountry, b.mCountry));
    EXPECT_TRUE(same(a.mCategory, b.mCategory));
    EXPECT_TRUE(same(a.mType, b.mType));
    EXPECT_TRUE(same(a.mCoin, b.mCoin));
    EXPECT_TRUE(same(a.mValue, b.mValue));
}

}  // namespace

TEST(DeleteCascade, SameTablesAsOneByOneMoves) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const MasterDb start = RandomCatalogue(seed);
        // Every country is deleted in turn, each from an untouched copy of start, and must return
        // 0 and leave the same tables as ref::Country.
        for (int16_t i = 0; i < 5; ++i) {
            TestApp t;
            t.app.master = start;
            MasterDb expect = start;
            ref::Country(expect, i);
            EXPECT_EQ(DeleteCountry(t.app, i), 0);
            ExpectSameTables(t.app.master, expect);
        }
        for (int16_t i : {0, 5, 11}) {
            TestApp t;
            t.app.master = start;
            MasterDb expect = start;
            ref::Category(expect, i);
            EXPECT_EQ(DeleteCategory(t.app, i), 0);
            ExpectSameTables(t.app.master, expect);
        }
        for (int16_t i : {0, 13, 29}) {
            TestApp t;
            t.app.master = start;
            MasterDb expect = start;
            ref::Type(expect, i);
            EXPECT_EQ(DeleteType(t.app, i), 0);
            ExpectSameTables(t.app.master, expect);
        }
        // Coin 199 carries the out-of-range type 40; 0 and 77 cover the first and a middle row, as
        // the category and type lists above cover their odd records 11 and 29.
        for (int32_t i : {0, 77, 199}) {
            TestApp t;
            t.app.master = start;
            MasterDb expect = start;
            ref::Coin(expect, static_cast<std::size_t>(i));
            EXPECT_EQ(DeleteCoin(t.app, i), 0);
            ExpectSameTables(t.app.master, expect);
        }
    }
}

TEST(DeleteCascade, CountryTakesItsTreeAndEveryParentStaysRight) {
    TestApp t;
    MasterDb& m = t.app.master;
    m.mCountry.push_back({"CA", "Canada", "Dollar"});
    m.mCountry.push_back({"UK", "United Kingdom", "Pound"});
    m.mCountry.push_back({"US", "United States", "Dollar"});
    const char* categCountry[] = {"US", "UK", "CA", "UK", "US"};
    // The indices match the countries' order CA = 0, UK = 1, US = 2, so each category name can
    // later be checked against its country's abbreviation.
    const int16_t categCountryIdx[] = {2, 1, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        CategoryRec c;
        c.sName = std::string(categCountry[i]) + "-cat" + std::to_string(i);
        c.iCountry = categCountryIdx[i];
        m.mCategory.push_back(c);
    }
    // Each type named after its category, each coin's variety after its type.
    for (int i = 0; i < 10; ++i) {
        TypeRec ty;
        ty.iCateg = static_cast<int16_t>(i % 5);
        ty.sName = m.mCategory[static_cast<std::size_t>(ty.iCateg)].sName + "/t" + std::to_string(i);
        m.mType.push_back(ty);
    }
    for (int i = 0; i < 40; ++i) {
        // Multiplying by 7, which shares no factor with 10, gives each of the ten types exactly
        // four of the 40 coins.
        auto type = static_cast<int16_t>((i * 7) % 10);
        AddCoin(m, type, static_cast<int16_t>(i / 10 + 1), static_cast<int16_t>(1900 + i), " ",
                m.mType[static_cast<std::size_t>(type)].sName.c_str());
    }

    EXPECT_EQ(DeleteCountry(t.app, 1), 0);  // UK

    // UK owns categories 1 and 3, hence types 1, 3, 6 and 8 and their 16 coins, leaving 2
    // countries, 3 categories, 6 types and 24 coins.
    ASSERT_EQ(m.iCountries(), 2);
    EXPECT_EQ(m.iCategories(), 3);
    EXPECT_EQ(m.iTypes(), 6);
    EXPECT_EQ(m.lCoins(), 24);
    EXPECT_EQ(m.mValue.size(), m.mCoin.size());
    for (auto& c : m.mCategory) {
        ASSERT_GE(c.iCountry, 0);
        ASSERT_LT(c.iCountry, m.iCountries());
        EXPECT_EQ(c.sName.substr(0, 2), m.mCountry[static_cast<std::size_t>(c.iCountry)].sAbbrev);
    }
    for (auto& ty : m.mType) {
        ASSERT_GE(ty.iCateg, 0);
        ASSERT_LT(ty.iCateg, m.iCategories());
        EXPECT_EQ(ty.sName.substr(0, ty.sName.find('/')), m.mCategory[static_cast<std::size_t>(ty.iCateg)].sName);
    }
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const CoinRec& c = m.mCoin[i];
        ASSERT_GE(c.iType, 0);
        ASSERT_LT(c.iType, m.iTypes());
        EXPECT_EQ(c.sVariety, m.mType[static_cast<std::size_t>(c.iType)].sName);
        // Column 0 of each value row is its coin's year, so this fails if a value row shifted
        // differently from its coin.
        EXPECT_EQ(m.mValue[i][0], static_cast<float>(c.iYear)) << "value row moved with its coin";
    }
    for (int f : {kFlagCountry, kFlagCategory, kFlagType, kFlagCoin, kFlagValue})
        EXPECT_TRUE(m.bMasterChanged[static_cast<std::size_t>(f)]) << f;
    // The first status names UK, so the abbreviation is read before row 1 is overwritten by US.
    EXPECT_EQ(t.ui.statuses.front(), "Deleting UK country...");
}

TEST(DeleteCoin, ClosesTheSequenceGapAndMovesValueRows) {
    TestApp t;
    MasterDb& m = t.app.master;
    // Two types interleaved; the second coin of type 0 goes.
    AddCoin(m, 0, 1, 1909, "S", "VDB");
    AddCoin(m, 1, 1, 1910);
    AddCoin(m, 0, 2, 1910, "D", "");
    AddCoin(m, 0, 3, 1911);
    AddCoin(m, 1, 2, 1911);
    AddCoin(m, 0, 4, 1912);

    // Deleting index 2 (type 0, sequence 2) shifts type 0's later sequences 3 and 4 down to 2 and
    // 3, while type 1's coins keep 1 and 2.
    EXPECT_EQ(DeleteCoin(t.app, 2), 0);

    ASSERT_EQ(m.lCoins(), 5);
    ASSERT_EQ(m.mValue.size(), 5u);
    const int16_t seq[] = {1, 1, 2, 2, 3};
    const int16_t year[] = {1909, 1910, 1911, 1911, 1912};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m.mCoin[i].iSeqNo, seq[i]) << i;
        EXPECT_EQ(m.mCoin[i].iYear, year[i]) << i;
        // Column 10 holds year + 0.1, so each value row is checked to have moved with its coin.
        EXPECT_FLOAT_EQ(m.mValue[i][10], year[i] + 0.1f) << i;
    }
    EXPECT_EQ(t.ui.status, "Deleting 1910D  ...");
    EXPECT_TRUE(m.bMasterChanged[kFlagCoin]);
    EXPECT_TRUE(m.bMasterChanged[kFlagValue]);
    // Only the coin and value tables are flagged; a coin delete leaves the type table alone.
    EXPECT_FALSE(m.bMasterChanged[kFlagType]);
}

TEST(DeleteReference, LeavesCoinsAndInventoryTexts) {
    TestApp t;
    MasterDb& m = t.app.master;
    m.mGrade.push_back({"MS-65", "Gem", 65, 0});
    m.mMint.push_back({"D", "Denver"});
    m.mService.push_back({"PCGS", "Professional"});
    AddCoin(m, 0, 1, 1909, "D", "");
    InventoryRec inv;
    inv.sGrade = "MS-65";
    inv.sMint = "D";
    inv.sService = "PCGS";
    t.app.user.iInventory.push_back(inv);
    const MasterDb before = m;

    EXPECT_EQ(DeleteGrade(t.app, 0), 0);
    EXPECT_EQ(t.ui.status, "Deleting MS-65 grade...");
    EXPECT_EQ(DeleteMint(t.app, 0), 0);
    EXPECT_EQ(t.ui.status, "Deleting D - Denver mintmark...");
    EXPECT_EQ(DeleteService(t.app, 0), 0);
    EXPECT_EQ(t.ui.status, "Deleting PCGS service...");

    EXPECT_EQ(m.iGrades() + m.iMints() + m.iServices(), 0);
    EXPECT_TRUE(m.mCoin[0] == before.mCoin[0]);
    EXPECT_TRUE(t.app.user.iInventory[0] == inv);
    // Inventory texts are left as they were, so the user database is not flagged as changed.
    EXPECT_FALSE(t.app.user.bUserChanged[kFlagInventory]);
    EXPECT_FALSE(m.bMasterChanged[kFlagCoin]);
    EXPECT_TRUE(m.bMasterChanged[kFlagGrade] && m.bMasterChanged[kFlagMint] && m.bMasterChanged[kFlagService]);
}

TEST(DeleteRecord, IndexOutsideItsTableIsAnErrorAndChangesNothing) {
    TestApp t;
    t.app.master = RandomCatalogue(3);
    const MasterDb before = t.app.master;
    for (TableId table : kMaintenanceTables) {
        // 5000 is past every table of RandomCatalogue(3) and -1 before the first; both must return
        // kSubscriptRange for each maintenance table.
        EXPECT_EQ(DeleteRecord(t.app, table, 5000), err::kSubscriptRange) << Facts(table).name;
        EXPECT_EQ(DeleteRecord(t.app, table, -1), err::kSubscriptRange) << Facts(table).name;
    }
    ExpectSameTables(t.app.master, before);
    // The changed flags must be untouched too, so a refused delete marks nothing for saving.
    EXPECT_EQ(t.app.master.bMasterChanged, before.bMasterChanged);
}
