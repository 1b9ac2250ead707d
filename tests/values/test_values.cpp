// The value lookup and the three binary searches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "store/Keys.h"
#include "support/Fakes.h"
#include "values/Values.h"

namespace velmora {
namespace {

// Checks the coin value lookup, market rounding and the searches over catalogue tables, each
// against a small catalogue built by hand. OneCoin and Row build a one-coin MasterDb with a single
// eleven-cell value row. GetCoinValue is then asked for many grade names under ConfigRec settings
// whose first two fields switch interpolation and rounding, as the loop variables below name them.
// Every expected figure is worked out by hand from the row. The later tests build tables with
// GradesNumbered or the Insert functions, then check that FindGradeByValue, FindCoinByKey and
// FindInventoryCoin return the index each record holds; the last two return -1 when nothing
// matches.
const Locale kLoc{};

// Grade names whose numbers match them, plus a few outside 0..70.
const std::vector<std::pair<std::string, int16_t>> kGrades = {
    {"PO-1", 1},   {"G-4", 4},    {"VG-8", 8},   {"F-12", 12},  {"VF-20", 20}, {"VF-30", 30}, {"EF-40", 40},
    {"EF-45", 45}, {"AU-50", 50}, {"AU-55", 55}, {"MS-60", 60}, {"MS-62", 62}, {"MS-63", 63}, {"MS-64", 64},
    {"MS-65", 65}, {"MS-66", 66}, {"MS-67", 67}, {"MS-68", 68}, {"MS-69", 69}, {"MS-70", 70}, {"PR-60", 60},
    {"PR-63", 63}, {"PR-65", 65}, {"PR-70", 70}, {"MS-75", 75}, {"XX-3", -3},  {"ms-65", 65},
};

// A catalogue of one coin whose type has the given face value.
MasterDb OneCoin(float face, const ValueRow& row) {
    MasterDb m;
    // Grades are pushed in list order, not sorted by number, and MS-60 and PR-60 share the number
    // 60, as do MS-70 and PR-70.
    for (auto& [name, n] : kGrades) m.mGrade.push_back(GradeRec{name, "", n, 0});
    m.mCountry.push_back(CountryRec{"US", "United States", "Dollar"});
    // The face value is set on the category and on the type; CoinWithoutTypeHasNoFaceValue shows
    // that a coin whose type index is out of range gets 0, not the category's figure.
    m.mCategory.push_back(CategoryRec{"Cents", 1793, 0, 0, face, 0, 0, 0});
    TypeRec t;
    t.sName = "Lincoln";
    t.fDenomination = face;
    m.mType.push_back(t);
    // The coin refers to type 0, and its single value row sits at the same index, 0, in mValue.
    m.mCoin.push_back(CoinRec{0, 0, 1909, "S", "VDB", "484,000", kYes, kNo, kNo});
    m.mValue.push_back(row);
    return m;
}

// Cells past the given list keep the zero of the value-initialised ValueRow, so Row({10}) sets
// only the first cell, G-4; the list must not be longer than the row.
ValueRow Row(std::initializer_list<float> cells) {
    ValueRow r{};
    std::size_t i = 0;
    for (float c : cells) r[i++] = c;
    return r;
}

// The cells stand for G-4, VG-8, F-12, VF-20, EF-40, AU-50, MS-60, MS-63, MS-65, PR-60 and PR-65,
// as the direct results bear out: G-4 reads 1, MS-60 40, PR-60 300, PR-65 600.
const ValueRow kLadder = Row({1, 2, 3, 5, 10, 20, 40, 100, 200, 300, 600});
ValueRow RareRow() {
    ValueRow r{};
    // Every one of the kValueColumns cells is kRare, which the lookups below report as -1.
    for (int k = 0; k < kValueColumns; ++k) r[static_cast<std::size_t>(k)] = kRare;
    return r;
}

struct Case {
    const char* grade;
    float expected;
};

// Coin index 0 is passed for every case, and the message names the mode and the grade, so a
// failing entry in the long lists can be told apart.
void ExpectValues(const MasterDb& m, ConfigRec cfg, const std::vector<Case>& cases, const char* what) {
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetCoinValue(m, cfg, c.grade, 0), c.expected) << what << ", grade " << c.grade;
}

// Between known points the value is linear in the grade number: MS-62 lies two thirds of the way
// from 40 to 100, giving 80. Above MS-65 each grade multiplies by the last ratio, 200 / 150, and
// is kept whole from 100 on: 267, 356, 475, 633, 844.
TEST(GetCoinValue, InterpolatedLadder) {
    MasterDb m = OneCoin(0.01f, kLadder);
    ExpectValues(m, {true, false, true},
                 {
                     {"MS-62", 80},    {"MS-64", 150},  {"AU-55", 160},  // AU-55 runs from AU-50 to PR-60
                     {"MS-66", 267},   {"MS-67", 356},  {"MS-68", 475},  {"MS-69", 633}, {"MS-70", 844},
                     {"PO-1", 0.2575f},  // from the face value at 0 to G-4
                     {"G-4", 1},       {"VF-30", 7.5f}, {"MS-63", 100},  {"PR-60", 300}, {"PR-65", 600},
                     {"PR-63", 480},                    // between PR-60 and PR-65, no MS-63 point
                     {"ms-65", 600},                    // "MS" is case-sensitive: proof column
                     {"Unknown", 0.01f}, {"", 0.01f},   // grade number 0
                     {"MS-75", 0.01f}, {"XX-3", 0.01f},  // outside the scale: face value
                 },
                 "interpolated");
}

// Without interpolation, a grade with its own cell reads that cell. A grade between two cells
// takes their average, as VF-30 gets (5 + 10) / 2 = 7.5 and PR-63 gets 450. MS-67 and MS-70 read
// MS-65's 200, and MS-62 and PO-1 fall back to the face value.
TEST(GetCoinValue, DirectLadder) {
    MasterDb m = OneCoin(0.01f, kLadder);
    ExpectValues(m, {false, false, true},
                 {
                     {"MS-67", 200},  {"MS-70", 200},   {"PR-70", 600}, {"PR-63", 450}, {"AU-55", 30},
                     {"VF-30", 7.5f}, {"EF-45", 15},    {"G-4", 1},     {"MS-60", 40},  {"PR-60", 300},
                     {"MS-63", 100},  {"PR-65", 600},   {"ms-65", 600},
                     {"MS-62", 0.01f}, {"PO-1", 0.01f}, {"Unknown", 0.01f}, {"MS-75", 0.01f}, {"XX-3", 0.01f},
                 },
                 "direct");
}

TEST(GetCoinValue, RareRow) {
    MasterDb m = OneCoin(0.01f, RareRow());
    std::vector<Case> direct;
    for (const char* g : {"G-4", "VG-8", "F-12", "VF-20", "EF-40", "AU-50", "MS-60", "MS-63", "MS-65", "PR-60",
                          "PR-63", "PR-65", "MS-67", "VF-30", "EF-45", "AU-55"})
        direct.push_back({g, -1});
    // MS-62 and PO-1 have no direct cell or pair of cells to average, so they get the face value
    // even in an all-rare row.
    for (const char* g : {"MS-62", "PO-1", "Unknown"}) direct.push_back({g, 0.01f});
    ExpectValues(m, {false, false, true}, direct, "direct");
    // Rounding leaves -1 untouched.
    ExpectValues(m, {false, true, true}, {{"G-4", -1}, {"AU-55", -1}}, "direct, rounded");

    // Interpolating, rare cells are empty points; with no value known
    // anywhere nothing fills them, so the standard grades stay rare and every
    // other grade number is worth the face value.
    std::vector<Case> interpolated;
    for (const char* g : {"G-4", "VG-8", "F-12", "VF-20", "EF-40", "AU-50", "MS-60", "MS-63", "MS-65", "PR-60",
                          "PR-65", "ms-65"})
        interpolated.push_back({g, -1});
    for (const char* g : {"PO-1", "VF-30", "EF-45", "AU-55", "MS-62", "MS-67", "PR-63", "PR-70", "Unknown", "MS-75"})
        interpolated.push_back({g, 0.01f});
    ExpectValues(m, {true, false, true}, interpolated, "interpolated");
    // Rounding turns the 0.01 face value into 0, the same as RoundMarketValue(0.01), while a rare
    // -1 passes through.
    ExpectValues(m, {true, true, true}, {{"MS-63", -1}, {"MS-62", 0}}, "interpolated, rounded");
}

TEST(GetCoinValue, RareCellsInsideKnownValuesAreInterpolatedOver) {
    // Rare cells between known values act as gaps. G-4 spans from the face value at 0 to VG-8's 2:
    // 0.01 + 1.99 / 2 = 1.005. F-12 lies a third of the way from 8 to 20, giving 2 + 3 / 3 = 3.
    MasterDb m = OneCoin(0.01f, Row({kRare, 2, kRare, 5, 10, 20, 40, kRare, kRare, kRare, kRare}));
    ExpectValues(m, {true, false, true}, {{"G-4", 1.005f}, {"F-12", 3}, {"AU-50", 20}, {"MS-60", 40}},
                 "interpolated");
    // Above MS-60 the value grows by the rate of the step from 59 (38) to 60.
    EXPECT_NEAR(GetCoinValue(m, {true, false, true}, "MS-63", 0), 46.654f, 1e-3);
    // MS-63 is 40 × (40 / 38)^3, about 46.654, and MS-65 is 40 × (40 / 38)^5, about 51.694; both
    // stay under 100, so neither is rounded to a whole number.
    EXPECT_NEAR(GetCoinValue(m, {true, false, true}, "MS-65", 0), 51.694f, 1e-3);
    // In the direct mode the rare cells themselves still read -1, MS-63 included.
    ExpectValues(m, {false, false, true}, {{"G-4", -1}, {"F-12", -1}, {"MS-63", -1}}, "direct");
}

TEST(GetCoinValue, OnlyGoodKnown) {
    // The face value 0.25 sits at grade 0, so grade 3 is 0.25 + 9.75 × 3 / 4 = 7.5625 and PO-1 is
    // 0.25 + 9.75 / 4 = 2.6875.
    MasterDb m = OneCoin(0.25f, Row({10}));
    // Grades 1 to 3 lie between the face value and G-4; above it the value
    // grows by the rate of the last step, whole numbers from 100 on.
    const float rate = (10.0f - 7.5625f) / 7.5625f;
    // The expected values are built one grade at a time, because once a value reaches 100 it is
    // rounded at each step and that rounding compounds; rounding only the final figure would not
    // match.
    std::vector<float> w(71);
    w[4] = 10;
    for (int g = 5; g <= 70; ++g) {
        float v = w[static_cast<std::size_t>(g - 1)] * (1.0f + rate);
        w[static_cast<std::size_t>(g)] = v < 100 ? v : std::round(v);
    }
    ExpectValues(m, {true, false, true},
                 {{"PO-1", 2.6875f},
                  {"G-4", 10},
                  {"VG-8", w[8]},
                  {"VF-20", w[20]},
                  {"MS-60", w[60]},
                  {"MS-70", w[70]},
                  {"PR-70", w[70]}},
                 "interpolated");
    // Growth from 10 at G-4 passes 10,000 by grade 70, and the result is whole, which shows the
    // rounding took effect at that size.
    EXPECT_GT(w[70], 10000.0f);
    EXPECT_EQ(w[70], std::round(w[70]));
}

TEST(GetCoinValue, FaceValueFloorAndRounding) {
    // A listed 0.5 below a face value of 1 is raised to the face value in both modes, with and
    // without rounding.
    MasterDb m = OneCoin(1.0f, Row({0.5f}));
    for (bool interpolate : {false, true})
        for (bool round : {false, true}) EXPECT_FLOAT_EQ(GetCoinValue(m, {interpolate, round, true}, "G-4", 0), 1.0f);

    // No values at all: the face value in every grade and mode.
    MasterDb none = OneCoin(2.5f, ValueRow{});
    for (bool interpolate : {false, true})
        for (auto& [name, n] : kGrades)
            EXPECT_FLOAT_EQ(GetCoinValue(none, {interpolate, false, true}, name, 0), 2.5f) << name;

    // Rounding comes after the floor.
    MasterDb odd = OneCoin(0.97f, ValueRow{});
    // 0.97 is first floored to the face value, itself, and then rounded to the nearest 0.05,
    // giving 0.95.
    EXPECT_FLOAT_EQ(GetCoinValue(odd, {true, true, true}, "G-4", 0), 0.95f);
    // And applies to interpolated values.
    MasterDb ladder = OneCoin(0.01f, kLadder);
    // The interpolated 0.2575 rounds to 0.25, and 633 and 844 round to 635 and 845.
    EXPECT_FLOAT_EQ(GetCoinValue(ladder, {true, true, true}, "PO-1", 0), 0.25f);
    EXPECT_FLOAT_EQ(GetCoinValue(ladder, {true, true, true}, "MS-69", 0), 635.0f);
    EXPECT_FLOAT_EQ(GetCoinValue(ladder, {true, true, true}, "MS-70", 0), 845.0f);
}

TEST(GetCoinValue, CoinWithoutTypeHasNoFaceValue) {
    MasterDb m = OneCoin(0.25f, ValueRow{});
    // No type has index 7, so no face value can be found and the lookup returns 0.
    m.mCoin[0].iType = 7;
    EXPECT_FLOAT_EQ(GetCoinValue(m, {true, false, true}, "G-4", 0), 0.0f);
}

TEST(RoundMarketValue, Steps) {
    struct R {
        float in, out;
    };
    // Steps are 0.05 below 100, 5 from 100 to 1,000, 25 up to 10,000, and 100 above that. Exact
    // halves go to the even multiple: 112.5 to 110, 117.5 to 120, 10050 to 10000 and 10150 to
    // 10200. A value of -1 is returned as it is.
    for (const R& r : std::vector<R>{
             {12345, 12300}, {10050, 10000}, {10150, 10200}, {10049, 10000}, {10000.5f, 10000},
             {10000, 10000},  // quarter hundreds up to 10,000
             {9990, 10000},   {1210, 1200},   {1200, 1200},   {1230, 1225},   {1240, 1250},
             {1270, 1275},    {1290, 1300},   {1012.9f, 1000}, {1013, 1025},  {1037.9f, 1025},
             {1038, 1050},    {1062.9f, 1050}, {1063, 1075},  {1087.9f, 1075}, {1088, 1100},
             {1000, 1000},    {1000.5f, 1000},  // multiples of 5 up to 1,000
             {123.4f, 125},   {112.5f, 110},  {117.5f, 120},  {102.4f, 100},  {100.5f, 100},
             {100, 100},      {99.99f, 100},  {12.34f, 12.35f}, {12.32f, 12.3f}, {0.01f, 0},
             {0, 0},          {-1, -1},
         })
        EXPECT_FLOAT_EQ(RoundMarketValue(r.in), r.out) << r.in;
}

// --- the binary searches --------------------------------------------------

MasterDb GradesNumbered(std::initializer_list<int16_t> numbers) {
    MasterDb m;
    int i = 0;
    // Names G0, G1 and so on only make the records distinct; the search looks at the numbers, in
    // the order given.
    for (int16_t n : numbers) m.mGrade.push_back(GradeRec{"G" + std::to_string(i++), "", n, 0});
    return m;
}

TEST(FindGradeByValue, ProbesLikeTheBinarySearch) {
    MasterDb nine = GradesNumbered({4, 8, 12, 20, 40, 50, 60, 63, 65});
    struct F {
        int16_t n;
        int16_t expected;
    };
    // The result is the index where the search stops, not the nearest number: 55 ends on 50 (index
    // 5) although 60 is just as close. A number below or above every grade yields the first or the
    // last index.
    for (const F& f : std::vector<F>{
             {55, 5},  // probes 40, 60, 50: the grade numbered 50
             {4, 0}, {63, 7}, {65, 8}, {40, 4},
             {1, 0},   // below every grade
             {70, 8},  // above every grade
             {30, 3},  // probes 40, 12, 20
         })
        EXPECT_EQ(FindGradeByValue(nine, f.n), f.expected) << f.n;

    // The middle of 0 and 1 is 0: 6 probes 4 then 8.
    EXPECT_EQ(FindGradeByValue(GradesNumbered({4, 8}), 6), 1);
    // Of several grades with the number, the one met first.
    EXPECT_EQ(FindGradeByValue(GradesNumbered({50, 60, 60, 60, 65}), 60), 2);
    // An empty grade table yields 0, not -1.
    EXPECT_EQ(FindGradeByValue(MasterDb{}, 60), 0);
}

// A small catalogue in key order: two countries, two categories, three types.
struct Catalogue {
    MasterDb m;
    Catalogue() {
        // Countries and categories go in before the types, because a type's iCateg is looked up
        // among the categories already inserted.
        InsertCountry(m, {"US", "United States", "Dollar"}, kLoc);
        InsertCountry(m, {"CA", "Canada", "Dollar"}, kLoc);
        InsertCategory(m, {"Cents", 1793, 0, 1, 0.01f, 0, 0, 0}, kLoc);   // US
        InsertCategory(m, {"Cents", 1858, 0, 0, 0.01f, 0, 0, 0}, kLoc);   // CA
        TypeRec lincoln;
        lincoln.sName = "Lincoln";
        // The category is found by its country, because both categories are named Cents.
        lincoln.iCateg = CategoryIndex("US");
        lincoln.iStartYear = 1909;
        lincoln.fDenomination = 0.01f;
        InsertType(m, lincoln, kLoc);
        // Indian Head and Maple start as copies of Lincoln, so all three share the denomination
        // 0.01 and Indian Head also shares the US category.
        TypeRec indian = lincoln;
        indian.sName = "Indian Head";
        indian.iStartYear = 1859;
        indian.iEndYear = 1909;
        InsertType(m, indian, kLoc);
        TypeRec maple = lincoln;
        maple.sName = "Maple";
        maple.iCateg = CategoryIndex("CA");
        maple.iStartYear = 1920;
        InsertType(m, maple, kLoc);
        for (auto [type, year, mint, variety] : std::vector<std::tuple<const char*, int16_t, const char*, const char*>>{
                 {"Lincoln", 1909, "S", "VDB"}, {"Lincoln", 1909, "", "VDB"}, {"Lincoln", 1909, "S", ""},
                 {"Lincoln", 1955, "", "Doubled Die"}, {"Indian Head", 1877, "", ""}, {"Indian Head", 1909, "S", ""},
                 {"Maple", 1925, "", ""}, {"Maple", 1936, "", "Dot"}}) {
            CoinRec c;
            // The type is found by name only after all three types are in, so the coin gets the
            // index the type holds in the finished table.
            c.iType = TypeIndex(type);
            c.iYear = year;
            c.sMint = mint;
            c.sVariety = variety;
            c.bRegular = kYes;
            InsertCoin(m, c, kLoc);
        }
    }
    // A linear scan that returns -1 when no category belongs to the given country.
    int16_t CategoryIndex(const std::string& country) const {
        for (int16_t i = 0; i < m.iCategories(); ++i)
            if (CountryOf(m, m.mCategory[static_cast<std::size_t>(i)])->sAbbrev == country) return i;
        return -1;
    }
    int16_t TypeIndex(const std::string& name) const {
        for (int16_t i = 0; i < m.iTypes(); ++i)
            if (m.mType[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }
};

TEST(FindCoinByKey, FindsEveryCoinAndNothingElse) {
    Catalogue c;
    // The three 1909 Lincolns differ only in mint or variety and are still all kept, so eight
    // coins remain.
    ASSERT_EQ(c.m.lCoins(), 8);
    for (int16_t i = 0; i < c.m.lCoins(); ++i) {
        CoinRec probe = c.m.mCoin[static_cast<std::size_t>(i)];
        probe.sMintage = "differs";  // not part of the key
        // Each probe must find its own index even with a changed mintage.
        EXPECT_EQ(FindCoinByKey(c.m, probe, kLoc), i);
    }
    CoinRec missing = c.m.mCoin[0];
    missing.iYear = 1910;
    EXPECT_EQ(FindCoinByKey(c.m, missing, kLoc), -1);
    missing = c.m.mCoin[0];
    // A trailing space is enough to miss, so the variety is matched exactly.
    missing.sVariety += " ";
    EXPECT_EQ(FindCoinByKey(c.m, missing, kLoc), -1);
    EXPECT_EQ(FindCoinByKey(MasterDb{}, c.m.mCoin[0], kLoc), -1);
}

TEST(FindInventoryCoin, MatchesRecordsFilledFromTheCoin) {
    Catalogue c;
    UserDb u;
    // Every other coin is in the inventory, with different statuses and
    // collections.
    for (int16_t i = 0; i < c.m.lCoins(); i += 2) {
        // Status, collection and grade vary or are set only to show that they take no part in the
        // match.
        InventoryRec r = InventoryRecForCoin(c.m, c.m.mCoin[static_cast<std::size_t>(i)]);
        r.iStatus = static_cast<int16_t>(i % 5);
        r.sCollection = i % 4 == 0 ? "Album" : "";
        r.sGrade = "VF-20";
        InsertInventory(u, r, kLoc);
    }
    for (int16_t i = 0; i < c.m.lCoins(); ++i) {
        const CoinRec& coin = c.m.mCoin[static_cast<std::size_t>(i)];
        int16_t found = FindInventoryCoin(c.m, u, coin, kLoc);
        // Odd coins were never added and must not match an even neighbour; coins 0 and 1 differ
        // only in the mint.
        if (i % 2 == 1) {
            EXPECT_EQ(found, -1) << i;
            continue;
        }
        ASSERT_GE(found, 0) << i;
        const InventoryRec& r = u.iInventory[static_cast<std::size_t>(found)];
        EXPECT_EQ(r.iYear, coin.iYear);
        EXPECT_EQ(r.sMint, coin.sMint);
        EXPECT_EQ(r.sVariety, coin.sVariety);
        EXPECT_EQ(r.sType, c.m.mType[static_cast<std::size_t>(coin.iType)].sName);
    }
    const InventoryRec filled = InventoryRecForCoin(c.m, c.m.mCoin[0]);
    // The country abbreviation is reached by going from the coin to its type, to the category and
    // then to the country.
    EXPECT_EQ(filled.sCountry, CountryOf(c.m, *CategoryOf(c.m, *TypeOf(c.m, c.m.mCoin[0])))->sAbbrev);
    EXPECT_FLOAT_EQ(filled.fFaceValue, 0.01f);
    EXPECT_EQ(FindInventoryCoin(c.m, UserDb{}, c.m.mCoin[0], kLoc), -1);
}

}  // namespace
}  // namespace velmora
