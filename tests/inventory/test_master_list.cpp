#include <gtest/gtest.h>

#include "inventory/GridLayout.h"
#include "inventory/MasterList.h"
#include "inventory/SampleData.h"
#include "store/Titles.h"

namespace velmora {
namespace {

TEST(MasterList, ListsTheCoinsOfTheTypeInTableOrder) {
    MasterDb m;
    test::FillCatalogue(m);
    EXPECT_EQ(CoinsOfType(m, 1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(CoinsOfType(m, 2).empty());
}

TEST(MasterList, RowTextsTrimAndMarkStrikes) {
    MasterDb m;
    test::FillCatalogue(m);
    Locale loc;
    MasterRow r = MasterRowOf(m.mCoin[2], loc);
    EXPECT_EQ(r.date, "1909");
    EXPECT_EQ(r.mint, " S");
    EXPECT_EQ(r.variety, " VDB");
    EXPECT_EQ(r.mintage, "484,000");
    EXPECT_TRUE(r.regular);
    EXPECT_FALSE(r.proof);
    // A year of 0 shows nothing, in the grid and in the coin text.
    MasterRow zero = MasterRowOf(m.mCoin[3], loc);
    EXPECT_EQ(zero.date, "");
    EXPECT_EQ(CoinAddText(m.mCoin[3], loc), "  D No Date");
    EXPECT_EQ(CoinAddText(m.mCoin[2], loc), "  1909 S  VDB");
}

TEST(MasterList, ValuePanelShowsDashRareAndMoney) {
    MasterDb m;
    test::FillCatalogue(m);
    Locale loc;
    auto v = ValuePanel(m, 2, loc);
    EXPECT_EQ(v[0], "1,234.50");
    EXPECT_EQ(v[1], "Rare");
    EXPECT_EQ(v[2], "-");
    EXPECT_EQ(ValuePanelText(1450000.0f, loc), "1,450,000.00");
    for (const auto& s : ValuePanel(m, -1, loc)) EXPECT_EQ(s, "-");
}

TEST(MasterList, TypeChooserEntries) {
    MasterDb m;
    test::FillCatalogue(m);
    m.mType[2].iCateg = -1;  // an orphan type is not listed
    auto list = TypeList(m, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "Half Cents - Liberty Cap (1793 - Present)");
    EXPECT_EQ(list[1].first, "Cents - Wheat Reverse (1909 - 1958)");
    test::FillCatalogue(m, true);
    EXPECT_EQ(TypeList(m, true)[0].first, "US - Half Cents - Liberty Cap (1793 - Present)");
}

TEST(GridLayout, ColumnsKeepTheirProportions) {
    std::vector<int> w;
    for (auto& c : kMasterColumns) w.push_back(c.twips);
    auto doubled = ScaleColumns(w, 7560, 15120);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_EQ(doubled[i], w[i] * 2);
    auto odd = ScaleColumns({1, 500, 3450}, 7560, 10000);
    EXPECT_EQ(odd, (std::vector<int>{1, 661, 4563}));  // rounded down
}

TEST(GridLayout, WholeRowsAndTopRow) {
    // 4000 - 3645 - 240 leaves 115: no full row of 240.
    EXPECT_EQ(WholeRowGridHeight(4000, 3645, 240, 240), 285);
    EXPECT_EQ(WholeRowGridHeight(6000, 3645, 240, 240), 8 * 240 + 240 + 45);
    struct Case {
        int32_t r, count, visible, top;
    } cases[] = {
        {1, 100, 10, 1}, {50, 100, 10, 50}, {95, 100, 10, 91}, {100, 100, 10, 91}, {5, 6, 10, 1}, {89, 100, 10, 89},
    };
    for (const Case& c : cases) EXPECT_EQ(TopRowFor(c.r, c.count, c.visible), c.top) << c.r << "/" << c.count;
}

}  // namespace
}  // namespace velmora
