// Sort keys, ordered insertion with its ties and index fix-ups, and the
// lookup of an inventory record's catalogue coin.

#include <gtest/gtest.h>

#include "store/Keys.h"

namespace velmora {
namespace {

// Unit tests for the velmora key builders, sorted insertion and inventory lookup. Each test builds
// a MasterDb, either directly or through the Catalogue fixture. It then checks the strings the key
// functions return, the index each Insert function returns, how stored child indices and
// bMasterChanged flags follow an insertion, and which coin FindCoinForInventory picks. kLoc is a
// default Locale shared by every test.
const Locale kLoc;

// Gathers each record's sName in table order, so one assertion can check a whole ordering.
std::vector<std::string> Names(const Table<GradeRec>& t) {
    std::vector<std::string> out;
    for (auto& g : t) out.push_back(g.sName);
    return out;
}

// From these cases: Pad11 pads with spaces to 11 and cuts longer input to 11. Fixed15 writes 7
// integer digits, the locale's decimal, then 7 fraction digits, with a minus sign added in front.
// Digits4 puts the sign before the zero padding. Digits2 does not cut 100. Bit maps any nonzero
// value to "1".
TEST(Keys, Parts) {
    struct Case {
        std::string got, want;
    };
    // Only the decimal member changes, which shows Fixed15 takes its separator from the Locale.
    Locale comma;
    comma.decimal = ",";
    const Case cases[] = {
        {Pad11("US"), "US         "},
        {Pad11("ABCDEFGHIJKLM"), "ABCDEFGHIJK"},
        {Pad2(""), "  "},
        {Pad2("CC"), "CC"},
        {Fixed15(0.25f, kLoc), "0000000.2500000"},
        {Fixed15(10.0f, kLoc), "0000010.0000000"},
        {Fixed15(0.01f, kLoc), "0000000.0100000"},  // 7 significant digits first
        {Fixed15(0.1f, kLoc), "0000000.1000000"},
        {Fixed15(-2.5f, kLoc), "-0000002.5000000"},
        {Fixed15(1234.567f, kLoc), "0001234.5670000"},
        {Fixed15(0.25f, comma), "0000000,2500000"},
        {Digits4(7), "0007"},
        {Digits4(-7), "-0007"},
        {Digits2(100), "100"},
        {Digits1(3), "3"},
        {Bit(-1), "1"},
        {Bit(5), "1"},
        {Bit(0), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Compare returns -1, 0 or 1 by byte value, so space (0x20) < '0' < '9' < 'A' < 'Z' < 'a'; a
// string that extends an equal prefix is greater.
TEST(Keys, CompareIsOrdinal) {
    EXPECT_EQ(Compare("a", "a"), 0);
    EXPECT_EQ(Compare(" ", "0"), -1);
    EXPECT_EQ(Compare("9", "A"), -1);
    EXPECT_EQ(Compare("Z", "a"), -1);
    EXPECT_EQ(Compare("ab", "a"), 1);
    EXPECT_EQ(Compare("z", "\xE9"), -1);  // bytes compare unsigned
}

// SetUp inserts US and three categories that differ in denomination and in the last two flag
// fields. Later inserts therefore land among these records.
struct Catalogue : ::testing::Test {
    MasterDb m;
    void SetUp() override {
        InsertCountry(m, {"US", "United States", "Dollar"}, kLoc);
        InsertCategory(m, {"Cents", 1793, 0, 0, 0.01f, 0, 0, 0}, kLoc);
        InsertCategory(m, {"Bullion", 1986, 0, 0, 1.0f, 0, kYes, 0}, kLoc);
        InsertCategory(m, {"Commems", 1892, 0, 0, 0.5f, 0, 0, kYes}, kLoc);
    }
    TypeRec Type(const char* name, int16_t categ, int16_t start, int16_t end, float denom, int16_t metal = kCopper) {
        TypeRec t;
        t.sName = name;
        t.iCateg = categ;
        t.iStartYear = start;
        t.iEndYear = end;
        t.fDenomination = denom;
        t.iMetal = metal;
        return t;
    }
    // Linear scan by name, -1 if absent; inserts reorder categories, so tests look indices up
    // instead of assuming them.
    int16_t Categ(const char* name) const {
        for (int16_t i = 0; i < m.iCategories(); ++i)
            if (m.mCategory[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }
};

// With separators each part is followed by '^', and without them the parts are simply joined. The
// 11-wide country abbreviation comes first and has no separator of its own.
TEST_F(Catalogue, KeysWithAndWithoutSeparators) {
    const CategoryRec& cents = m.mCategory[static_cast<std::size_t>(Categ("Cents"))];
    EXPECT_EQ(CategoryKey(m, cents, false, kLoc), "US         0000000000.01000001793Cents");
    EXPECT_EQ(CategoryKey(m, cents, true, kLoc), "US         ^0^0^0^0000000.0100000^1793^Cents^");
    TypeRec wheat = Type("Wheat", Categ("Cents"), 1909, 0, 0.01f);
    // End year 0 is written as 9999, so an open type sorts after a closed one with the same
    // earlier fields.
    EXPECT_EQ(TypeKey(m, wheat, true, kLoc), "US         ^0^0000000.0000000^00^0^0000000.0100000^1909^9999^");
    TypeRec commem = Type("Columbian", Categ("Commems"), 1892, 1893, 0.5f);
    EXPECT_EQ(TypeKey(m, commem, true, kLoc), "US         ^1^0000000.5000000^00^0^0000000.5000000^1892^1893^");
    TypeRec eagle = Type("Eagle", Categ("Bullion"), 1986, 0, 50.0f, kGold);
    EXPECT_EQ(TypeKey(m, eagle, false, kLoc), "US         00000000.00000001100000050.000000019869999");
    // CoinKey reads the coin's type through its index, so the type must be stored first; the mint
    // "S" is padded to "S ".
    int16_t ti = InsertType(m, wheat, kLoc);
    CoinRec c{ti, 1, 1909, "S", "VDB", "484,000", kYes, 0, 0};
    EXPECT_EQ(CoinKey(m, c, true, kLoc),
              "US         ^0^0^0^0000000.0100000^0000000.0100000^1909^0^1909^S ^VDB^");
    // GradeKey puts the two-digit value before the name. CountryKey uses the bare abbreviation
    // here, not the 11-wide pad.
    EXPECT_EQ(GradeKey({"MS-65", "Gem", 65, 0}, true), "65^MS-65^");
    EXPECT_EQ(MintKey({"D", "Denver"}, true), "D ^Denver^");
    EXPECT_EQ(CountryKey({"US", "", ""}, true), "US^");
    EXPECT_EQ(ServiceKey({"PCGS", ""}, false), "PCGS");
    InventoryRec r;
    r.sCountry = "US";
    r.bSet = kYes;
    r.fDenomination = 0.01f;
    r.iTypeStart = 1909;
    r.iYear = 1914;
    r.sMint = "D";
    r.fFaceValue = 0.01f;
    r.sVariety = "";
    // Built only from the record's own fields; the empty variety still gets its separator, hence
    // the closing "^^".
    EXPECT_EQ(InventoryKey(r, true, kLoc),
              "US         ^0^0^1^0000000.0100000^1909^1914^D ^0000000.0100000^^");
}

// The new "00B" key ties with any existing B: with {A,B} it goes before B, with {B,C} after it,
// and with three Bs between them. A tie lands where the search's probe ends, not at a fixed end of
// the run.
TEST(Insert, TiesLandWhereTheSearchProbes) {
    struct Case {
        std::vector<const char*> existing;
        int16_t want;
    };
    // Grade names as keys: value 0 throughout, so the key is "00" + name.
    const Case cases[] = {
        {{}, 0},
        {{"A", "B"}, 1},
        {{"B", "C"}, 1},
        {{"A", "B", "B", "B", "C"}, 2},
        {{"A", "C"}, 1},
        {{"C", "D"}, 0},
        {{"A", "A"}, 2},
    };
    for (const auto& c : cases) {
        MasterDb m;
        for (auto name : c.existing) m.mGrade.push_back({name, "old", 0, 0});
        // The returned index must hold the new record, and the table must grow by exactly one.
        EXPECT_EQ(InsertGrade(m, {"B", "new", 0, 0}, kLoc), c.want);
        EXPECT_EQ(m.mGrade[static_cast<std::size_t>(c.want)].sDescrip, "new");
        EXPECT_EQ(m.iGrades(), static_cast<int16_t>(c.existing.size() + 1));
    }
}

TEST(Insert, InsertPositionHalvesToEven) {
    // With every probe answering "greater" the search walks up; record the
    // probed positions for 6 records (N = 7): (0+6)/2 = 3, (4+6)/2 = 5, then 6.
    std::vector<int32_t> probes;
    // The callback returns the stored key at a probed position; when every probe is smaller, the
    // result equals the count and the key is appended.
    int32_t pos = InsertPosition("z", 6, [&](int32_t i) {
        probes.push_back(i);
        return std::string("a");
    });
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(probes, (std::vector<int32_t>{3, 4, 5}));
    // 0 and 3 give 2; 0 and 5 give 2; 2 and 5 give 4.
    probes.clear();
    // Each probe returns a larger key, so the search moves down; only the first midpoint is
    // checked. It is rounded half to even: 1.5 gives 2, and 2.5 gives 2.
    InsertPosition("0", 3, [&](int32_t i) {
        probes.push_back(i);
        return std::string("5");
    });
    EXPECT_EQ(probes.front(), 2);  // lo 0, hi 3
    probes.clear();
    InsertPosition("0", 5, [&](int32_t i) {
        probes.push_back(i);
        return std::string("5");
    });
    EXPECT_EQ(probes.front(), 2);  // lo 0, hi 5
}

TEST(Insert, OrdersFollowTheKeys) {
    MasterDb m;
    // Keys compare as text, so the value 100 gives "100G100", which sorts before "20G20"; 5
    // becomes "05".
    for (int16_t v : {20, 100, 5, 40}) InsertGrade(m, {"G" + std::to_string(v), "", v, 0}, kLoc);
    EXPECT_EQ(Names(m.mGrade), (std::vector<std::string>{"G5", "G100", "G20", "G40"}));  // "100" < "20"

    // The padding makes "US" plus a space sort before "USA", giving CAN, US, USA.
    for (const char* a : {"USA", "US", "CAN"}) InsertCountry(m, {a, "", ""}, kLoc);
    EXPECT_EQ(m.mCountry[1].sAbbrev, "US");
    EXPECT_EQ(m.mCountry[2].sAbbrev, "USA");
    // Padded in the category key too.
    CategoryRec usa{"Cents", 1900, 0, 2, 0.01f, 0, 0, 0}, us{"Cents", 1900, 0, 1, 0.01f, 0, 0, 0};
    // Here index 1 is US and 2 is USA, so the two category keys start with those padded
    // abbreviations.
    EXPECT_LT(Compare(CategoryKey(m, us, false, kLoc), CategoryKey(m, usa, false, kLoc)), 0);
}

TEST_F(Catalogue, TypeOrderBullionMetalAndOpenEnd) {
    int16_t bullion = Categ("Bullion");
    InsertType(m, Type("Gold", bullion, 1986, 0, 5.0f, kGold), kLoc);
    InsertType(m, Type("Silver", bullion, 1986, 0, 50.0f, kSilver), kLoc);
    InsertType(m, Type("Platinum", bullion, 1997, 0, 1.0f, kPlatinum), kLoc);
    int16_t cents = Categ("Cents");
    InsertType(m, Type("Open", cents, 1909, 0, 0.01f), kLoc);
    InsertType(m, Type("Closed", cents, 1909, 1958, 0.01f), kLoc);
    std::vector<std::string> names;
    for (auto& t : m.mType) names.push_back(t.sName);
    // Silver (50) precedes Gold (5) and Platinum (1), so the bullion types do not follow their
    // denominations. Closed (1958) precedes Open, whose end is written as 9999.
    EXPECT_EQ(names, (std::vector<std::string>{"Closed", "Open", "Silver", "Gold", "Platinum"}));
}

// CAN sorts before US, so US moves to index 1. Every category's iCountry is bumped to match, and
// both the category and country tables are flagged.
TEST_F(Catalogue, InsertCountryAtZeroShiftsCategoriesAndFlagsThem) {
    m.bMasterChanged.fill(false);
    EXPECT_EQ(InsertCountry(m, {"CAN", "Canada", "Dollar"}, kLoc), 0);
    for (auto& c : m.mCategory) EXPECT_EQ(c.iCountry, 1);
    EXPECT_TRUE(m.bMasterChanged[kFlagCategory]);
    EXPECT_TRUE(m.bMasterChanged[kFlagCountry]);
    // After the last country nothing moves and nothing is flagged.
    m.bMasterChanged.fill(false);
    // VAT sorts after US, so it lands at 2 with no index to adjust.
    EXPECT_EQ(InsertCountry(m, {"VAT", "", ""}, kLoc), 2);
    EXPECT_FALSE(m.bMasterChanged[kFlagCategory]);
}

// The new category takes index 0, so the existing type's iCateg rises by one. A type for category
// 0 then takes type index 0, pushing the coin's iType to 1.
TEST_F(Catalogue, InsertCategoryAndTypeShiftTheirChildren) {
    int16_t wheat = InsertType(m, Type("Wheat", Categ("Cents"), 1909, 1958, 0.01f), kLoc);
    InsertCoin(m, {wheat, 1, 1909, "", "", "", kYes, 0, 0}, kLoc);
    m.bMasterChanged.fill(false);
    int16_t before = m.mType[0].iCateg;
    // "Cents" has denomination 0.01, a new regular category of 0.005 sorts first.
    EXPECT_EQ(InsertCategory(m, {"Half cents", 1793, 1857, 0, 0.005f, 0, 0, 0}, kLoc), 0);
    EXPECT_EQ(m.mType[0].iCateg, before + 1);
    EXPECT_TRUE(m.bMasterChanged[kFlagType]);
    EXPECT_EQ(InsertType(m, Type("Half", 0, 1793, 1857, 0.005f), kLoc), 0);
    EXPECT_EQ(m.mCoin[0].iType, 1);
    EXPECT_TRUE(m.bMasterChanged[kFlagCoin]);
}

// mValue rows stay parallel to mCoin; each row is tagged with its coin's year so the shift can be
// traced.
TEST_F(Catalogue, InsertCoinMovesTheValueRows) {
    int16_t wheat = InsertType(m, Type("Wheat", Categ("Cents"), 1909, 1958, 0.01f), kLoc);
    for (int16_t y : {1910, 1920}) {
        int16_t p = InsertCoin(m, {wheat, 1, y, "", "", "", kYes, 0, 0}, kLoc);
        m.mValue[static_cast<std::size_t>(p)][0] = y;
    }
    m.bMasterChanged.fill(false);
    // 1915 falls between 1910 and 1920: an empty ValueRow is inserted at 1 and the 1920 row moves
    // to 2.
    EXPECT_EQ(InsertCoin(m, {wheat, 1, 1915, "", "", "", kYes, 0, 0}, kLoc), 1);
    ASSERT_EQ(m.mValue.size(), 3u);
    EXPECT_EQ(m.mValue[0][0], 1910);
    EXPECT_EQ(m.mValue[1], ValueRow{});
    EXPECT_EQ(m.mValue[2][0], 1920);
    EXPECT_TRUE(m.bMasterChanged[kFlagValue]);
    EXPECT_TRUE(m.bMasterChanged[kFlagCoin]);
}

// The type covers 1909–1958 with mints "", D and S, plus one S coin of variety VDB. A lookup must
// match the record's country, category and type names, year, mint and variety.
TEST_F(Catalogue, FindCoinForInventory) {
    int16_t wheat = InsertType(m, Type("Wheat Reverse", Categ("Cents"), 1909, 1958, 0.01f), kLoc);
    for (int16_t y = 1909; y <= 1958; ++y)
        for (const char* mint : {"", "D", "S"}) InsertCoin(m, {wheat, 1, y, mint, "", "", kYes, 0, 0}, kLoc);
    InsertCoin(m, {wheat, 1, 1909, "S", "VDB", "", kYes, 0, 0}, kLoc);
    InventoryRec r;
    r.sCountry = "US";
    r.sCategory = "Cents";
    r.sType = "Wheat Reverse";
    r.iYear = 1909;
    r.sMint = "S";
    r.sVariety = "VDB";
    int32_t found = FindCoinForInventory(m, r, kLoc);
    ASSERT_GE(found, 0);
    EXPECT_EQ(m.mCoin[static_cast<std::size_t>(found)].sVariety, "VDB");
    r.sMint = "";
    r.sVariety = "";
    r.iYear = 1958;
    found = FindCoinForInventory(m, r, kLoc);
    ASSERT_GE(found, 0);
    EXPECT_EQ(m.mCoin[static_cast<std::size_t>(found)].iYear, 1958);

    struct Miss {
        const char* what;
        InventoryRec rec;
    };
    InventoryRec renamed = r, noYear = r, otherCountry = r, commem = r;
    renamed.sType = "Wheat";
    noYear.iYear = 1960;
    otherCountry.sCountry = "CAN";
    commem.bCommem = kYes;  // the record's own flags are part of the key
    // Each copy differs from a matching record in one field: a type name not stored, a year
    // outside the coins, an unknown country, or a flag.
    for (const auto& c : {Miss{"type renamed", renamed}, Miss{"no such year", noYear},
                          Miss{"other country", otherCountry}, Miss{"flags differ", commem}})
        EXPECT_EQ(FindCoinForInventory(m, c.rec, kLoc), -1) << c.what;
}

// The table is already at kMaxRecords, so the insert returns -1 and the count stays unchanged.
TEST(Insert, FullTableTakesNothing) {
    MasterDb m;
    m.mMint.resize(kMaxRecords);
    EXPECT_EQ(InsertMint(m, {"D", "Denver"}, kLoc), -1);
    EXPECT_EQ(m.iMints(), kMaxRecords);
}

}  // namespace
}  // namespace velmora
