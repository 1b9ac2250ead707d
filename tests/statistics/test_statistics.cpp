#include <fmt/format.h>
#include <gtest/gtest.h>

#include "inventory/Collections.h"
#include "reports/ReportFixture.h"
#include "reports/Reports.h"
#include "statistics/MetalStatistics.h"
#include "statistics/Statistics.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora::test {
namespace {

struct StatisticsTest : ::testing::Test {
    TestApp t;
    void SetUp() override { BuildReportFixture(t.app); }

    int32_t Collection(const std::string& name) const {
        for (int32_t i = 0; i < t.app.user.iCollections(); ++i)
            if (t.app.user.iCollection[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }
    // An owned record of a Lincoln coin under another type name or year.
    void AddRecord(const std::string& type, int16_t year, double value) {
        const MasterDb& m = t.app.master;
        int16_t lincoln = 0;
        while (m.mType[static_cast<std::size_t>(lincoln)].sName != "Lincoln Wheat") ++lincoln;
        InventoryRec r = RecordOf(m, CoinAt(m, lincoln, 1910, ""));
        r.sType = type;
        r.iYear = year;
        r.iStatus = kOwned;
        r.iQty = 1;
        r.dValue = value;
        r.dCost = 0;
        r.sCollection = "Main Album";
        InsertInventory(t.app.user, r, t.app.locale);
    }
};

// The metal of the chosen records at the current prices, beside their
// market value: the owned Lincoln cents made silver, the George V cents gold.
TEST_F(StatisticsTest, MetalOfTheChosenRecords) {
    for (TypeRec& type : t.app.master.mType) {
        const bool lincoln = type.sName == "Lincoln Wheat";
        type.iMetal = lincoln ? kSilver : kGold;
        type.fWeight = lincoln ? 0.1f : 0.25f;
    }
    t.app.metalPrices = {kTestToday, 20, 2000, 900};
    const MetalStatistics s = ComputeMetalStatistics(t.app, StatisticsChoice{});
    EXPECT_EQ(s.melt.metals[0].coins, 7);
    EXPECT_NEAR(s.melt.metals[0].melt, 7 * 0.1 * 20, 1e-4);
    EXPECT_EQ(s.melt.metals[1].coins, 2);
    EXPECT_NEAR(s.melt.metals[1].ounces, 0.5, 1e-6);
    EXPECT_EQ(s.melt.metals[2].records, 0);
    // Every chosen record is of silver or gold here: their market value is the totals'.
    EXPECT_EQ(s.valueTotal, ComputeStatistics(t.app, StatisticsChoice{}).totals.value);
    EXPECT_EQ(s.value[0] + s.value[1], s.valueTotal);
    EXPECT_EQ(s.value[2], 0);
    EXPECT_EQ(MetalStatisticsCsv(s), fmt::format("metal,price,records,coins,ounces,melt,value,premium\n"
                                                 "Silver,20.00,{0},7,0.7000,14.00,{1:.2f},{2:.2f}\n"
                                                 "Gold,2000.00,{3},2,0.5000,1000.00,{4:.2f},{5:.2f}\n"
                                                 "Platinum,900.00,0,0,0.0000,0.00,0.00,\n"
                                                 "Total,,{6},9,1.2000,1014.00,23.75,{7:.2f}\n",
                                                 s.melt.metals[0].records, s.value[0], s.value[0] / 14,
                                                 s.melt.metals[1].records, s.value[1], s.value[1] / 1000,
                                                 s.melt.total.records, 23.75 / 1014));
    // A collection that is not there counts nothing.
    StatisticsChoice gone;
    gone.collection = 5;
    EXPECT_EQ(ComputeMetalStatistics(t.app, gone).melt.total.records, 0);
}

// Every breakdown adds up to the totals, and the totals of the owned
// records are the collection manager's.
TEST_F(StatisticsTest, BreakdownsAddUpToTheCollectionManagersTotals) {
    for (int32_t coll : {-1, 0, 1}) {
        const Statistics s = ComputeStatistics(t.app, {coll, {true, false, false, false, false}});
        const CollectionTotals m = ComputeTotals(t.app.user, coll);
        EXPECT_EQ(s.totals.coins, m.coins) << coll;
        EXPECT_DOUBLE_EQ(s.totals.value, m.value) << coll;
        EXPECT_DOUBLE_EQ(s.totals.cost, m.cost) << coll;
        for (int k = 0; k < kBreakdownKinds; ++k) {
            Figures sum;
            for (const BreakdownRow& r : s.breakdowns[static_cast<std::size_t>(k)]) sum.Add(r.figures);
            EXPECT_EQ(sum.records, s.totals.records) << coll << " " << BreakdownName(static_cast<BreakdownKind>(k));
            EXPECT_EQ(sum.coins, s.totals.coins);
            EXPECT_NEAR(sum.value, s.totals.value, 1e-9);
            EXPECT_NEAR(sum.cost, s.totals.cost, 1e-9);
        }
    }
    // All statuses: every record of the collection.
    const Statistics all = ComputeStatistics(t.app, {-1, {true, true, true, true, true}});
    EXPECT_EQ(all.totals.records, ComputeTotals(t.app.user, -1).records);
    ASSERT_EQ(all.breakdowns[kByStatus].size(), 4u);  // none on order
    EXPECT_EQ(all.breakdowns[kByStatus][2].label, "To Be Sold");
}

TEST_F(StatisticsTest, CompletionCases) {
    struct Case {
        const char* name;
        std::function<void(StatisticsTest&)> prepare;
        const char* collection;  // nullptr: all
        int32_t records;
        // The completion rows expected, most complete first.
        std::vector<std::tuple<std::string, int32_t, int32_t, std::string, float, bool>> rows;
    };
    const std::vector<Case> cases = {
        {"empty database", [](StatisticsTest& f) { f.t.app.user.Clear(); }, nullptr, 0, {}},
        {"one collection", nullptr, "Canada Box", 1, {{"George V Small Cents (CA)", 1, 3, "EF-40", 42.0f, false}}},
        // The rare 1922 coin adds nothing to the cost and marks it.
        {"rare coin in the series",
         nullptr,
         nullptr,
         5,
         {{"Lincoln Wheat Cents (US)", 4, 9, "VF-20", 1128.0f, true},
          {"George V Small Cents (CA)", 1, 3, "EF-40", 42.0f, false}}},
        // A record of a year the catalogue no longer holds and one of a type
        // it never held count in the figures, not in the completion.
        {"records whose coin is not in the catalogue",
         [](StatisticsTest& f) {
             f.AddRecord("Lincoln Wheat", 1999, 5);
             f.AddRecord("Indian Head", 1900, 7);
         },
         "Main Album",
         6,
         {{"Lincoln Wheat Cents (US)", 4, 9, "VF-20", 1128.0f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildReportFixture(t.app);
        if (c.prepare) c.prepare(*this);
        const Statistics s = ComputeStatistics(t.app, {c.collection ? Collection(c.collection) : -1, {true, false, false, false, false}});
        EXPECT_EQ(s.totals.records, c.records);
        ASSERT_EQ(s.completion.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const SeriesCompletion& got = s.completion[i];
            const auto& [label, have, inSeries, grade, cost, rare] = c.rows[i];
            EXPECT_EQ(got.label, label);
            EXPECT_EQ(got.have, have) << label;
            EXPECT_EQ(got.inSeries, inSeries) << label;
            EXPECT_EQ(got.averageGrade, grade) << label;
            EXPECT_FLOAT_EQ(got.costToFinish, cost) << label;
            EXPECT_EQ(got.rare, rare) << label;
        }
    }
    // The records outside the catalogue keep their own type rows.
    const Statistics s = ComputeStatistics(t.app, {-1, {true, false, false, false, false}});
    const auto& types = s.breakdowns[kByType];
    auto indian = std::find_if(types.begin(), types.end(), [](const BreakdownRow& r) { return r.label == "Indian Head Cents (US)"; });
    ASSERT_NE(indian, types.end());
    EXPECT_EQ(indian->type, -1);
    EXPECT_DOUBLE_EQ(indian->figures.value, 7);
}

// With every record counting, the completion is the type analysis report's:
// the same coins needed and the same cost in the average grade.
TEST_F(StatisticsTest, CostToFinishIsTheTypeAnalysisReports) {
    const Statistics s = ComputeStatistics(t.app, {-1, {true, true, true, true, true}});
    ASSERT_EQ(s.completion.size(), 2u);
    for (const SeriesCompletion& c : s.completion) {
        t.app.currentSel.iReportType = static_cast<int16_t>(c.type);
        t.app.currentSel.iReportColl = -1;
        const std::string report = TypeAnalysisText(t.app);
        EXPECT_NE(report.find("Coins Needed to Complete:                              " + PadLeft(IntText(c.Needed()), 6)),
                  std::string::npos)
            << c.label << "\n" << report;
        if (c.Needed() == 0) continue;  // the report prints no costs then
        EXPECT_NE(report.find(" Cost to finish series in " + PadRight(c.averageGrade + ":", 7) + std::string(12, ' ') +
                              PadLeft("$" + FormatSingle(c.costToFinish, "###,###,###,##0.00", t.app.locale), 18)),
                  std::string::npos)
            << c.label << "\n" << report;
    }
}

// By value, the largest ten, then one "Other" row; eleven rows stay as they are.
TEST_F(StatisticsTest, TypesBeyondTheLargestTenFoldIntoOther) {
    t.app.user.iInventory.clear();
    for (int i = 1; i <= 11; ++i) AddRecord("T" + std::to_string(i), 1950, i);
    EXPECT_EQ(ComputeStatistics(t.app, {}).breakdowns[kByType].size(), 11u);
    for (int i = 12; i <= 13; ++i) AddRecord("T" + std::to_string(i), 1950, i);
    const auto rows = ComputeStatistics(t.app, {}).breakdowns[kByType];
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.front().label, "T13 Cents (US)");
    EXPECT_EQ(rows[9].label, "T4 Cents (US)");
    EXPECT_EQ(rows.back().label, kOtherRow);
    EXPECT_EQ(rows.back().figures.records, 3);
    EXPECT_DOUBLE_EQ(rows.back().figures.value, 1 + 2 + 3);
}

}  // namespace
}  // namespace velmora::test
