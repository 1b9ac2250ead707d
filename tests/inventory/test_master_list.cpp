/*
 * Tests the catalogue browsing helpers on a FillCatalogue master: the coins of a type in table
 * order, the grid row texts and strike marks, the text for adding a coin, the value panel with its
 * dash and "Rare" entries, and the type chooser list that leaves out types without a category.
 */
#include <gtest/gtest.h>

#include "inventory/MasterList.h"
#include "inventory/SampleData.h"
#include "store/Titles.h"

namespace velmora {
namespace {

TEST(MasterList, ListsTheCoinsOfTheTypeInTableOrder) {
    MasterDb m;
    test::FillCatalogue(m);
    EXPECT_EQ(CoinsOfType(m, 1), (std::vector<int32_t>{1, 2, 3}));
    // A type with no coins gives an empty list.
    EXPECT_TRUE(CoinsOfType(m, 2).empty());
}

TEST(MasterList, RowTextsTrimAndMarkStrikes) {
    MasterDb m;
    test::FillCatalogue(m);
    Locale loc;
    MasterRow r = MasterRowOf(m.mCoin[2], loc);
    EXPECT_EQ(r.date, "1909");
    EXPECT_EQ(r.mint, " S");
    // The mint " S " keeps its leading space and loses the trailing one; the variety shows the
    // same way.
    EXPECT_EQ(r.variety, " VDB");
    EXPECT_EQ(r.mintage, "484,000");
    EXPECT_TRUE(r.regular);
    EXPECT_FALSE(r.proof);
    // A year of 0 shows nothing, in the grid and in the coin text.
    MasterRow zero = MasterRowOf(m.mCoin[3], loc);
    EXPECT_EQ(zero.date, "");
    // A year of 0 shows "No Date" after the mint.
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
    // A rare marker shows "Rare", and a value that is not there shows "-"; coin -1 gives a dash in
    // every slot.
    EXPECT_EQ(v[2], "-");
    EXPECT_EQ(ValuePanelText(1450000.0f, loc), "1,450,000.00");
    for (const auto& s : ValuePanel(m, -1, loc)) EXPECT_EQ(s, "-");
}

TEST(MasterList, TypeChooserEntries) {
    MasterDb m;
    test::FillCatalogue(m);
    // With its category set to -1, type 2 is left out of the list.
    m.mType[2].iCateg = -1;  // an orphan type is not listed
    auto list = TypeList(m, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "Half Cents - Liberty Cap (1793 - Present)");
    EXPECT_EQ(list[1].first, "Cents - Wheat Reverse (1909 - 1958)");
    test::FillCatalogue(m, true);
    // Refilled with the second argument true, each entry starts with its country code.
    EXPECT_EQ(TypeList(m, true)[0].first, "US - Half Cents - Liberty Cap (1793 - Present)");
}

}  // namespace
}  // namespace velmora
