/*
 * Tests the inventory list: ListInventory picks record indexes by type, collection index and
 * status; the grid row and per-record statistics give texts for one record; CountSeries and
 * SeriesLine summarise a type; captions name the view; and DeleteInventoryRecord removes a record.
 * The fixture holds five records over three coins, one filed under "album a" in lower case.
 */
#include <gtest/gtest.h>

#include "inventory/InventoryList.h"
#include "inventory/SampleData.h"

namespace velmora {
namespace {

struct InventoryListTest : ::testing::Test {
    MasterDb m;
    UserDb u;
    Locale loc;
    void SetUp() override {
        test::FillCatalogue(m);
        u.iCollection.push_back({"Album A", "Album", ""});
        u.iCollection.push_back({"Box", "Slabs", ""});
        u.iInventory.push_back(test::Owned(m, 1, 3, 10, 4, kOwned, "Album A"));
        u.iInventory.push_back(test::Owned(m, 2, 1, 5, 0, kOwned, "album a"));
        u.iInventory.push_back(test::Owned(m, 2, 1, 5, 0, kWanted, "Album A"));
        u.iInventory.push_back(test::Owned(m, 0, 2, 7, 9, kOwned, "Album A"));
        u.iInventory.push_back(test::Owned(m, 1, 4, 1, 1, kSold, "Box"));
    }
};

TEST_F(InventoryListTest, ViewSelectsTypeStatusAndCollectionExactly) {
    // Collection -1 means any collection, so records 0 and 1 both match despite the case of their
    // names; record 2 is wanted and drops out.
    EXPECT_EQ(ListInventory(m, u, 1, -1, kOwned), (std::vector<int32_t>{0, 1}));
    // A collection differing in case only is another collection.
    EXPECT_EQ(ListInventory(m, u, 1, 0, kOwned), (std::vector<int32_t>{0}));
    EXPECT_EQ(ListInventory(m, u, 1, 0, kWanted), (std::vector<int32_t>{2}));
    EXPECT_EQ(ListInventory(m, u, 0, -1, kOwned), (std::vector<int32_t>{3}));
    // A record whose country differs does not belong to the type.
    u.iInventory[0].sCountry = "CA";
    // With its country changed, record 0 no longer counts as type 1 and the view is empty.
    EXPECT_EQ(ListInventory(m, u, 1, 0, kOwned), (std::vector<int32_t>{}));
}

TEST_F(InventoryListTest, RowAndStatistics) {
    InventoryRow row = InventoryRowOf(u.iInventory[0], loc);
    EXPECT_EQ(row.date, "1909");
    EXPECT_EQ(row.mint, " ");
    EXPECT_EQ(row.qty, "3");
    EXPECT_EQ(row.grade, "G-4");
    EXPECT_EQ(row.value, "30.00");
    RecordStats s = RecordStatsOf(u.iInventory[0], 0, loc);
    EXPECT_EQ(s.heading, "1909 VDB");
    EXPECT_EQ(s.recNo, "1");
    EXPECT_EQ(s.value, "$30.00");
    EXPECT_EQ(s.cost, "$12.00");
    // Value $30.00 against cost $12.00 gives $18.00, and 18 / 12 = 150.00%.
    EXPECT_EQ(s.profitDol, "$18.00");
    EXPECT_EQ(s.profitPct, "150.00%");
    // No cost: 0.00%; a loss keeps its sign after the dollar.
    EXPECT_EQ(RecordStatsOf(u.iInventory[1], 1, loc).profitPct, "0.00%");
    RecordStats loss = RecordStatsOf(u.iInventory[3], 3, loc);
    EXPECT_EQ(loss.profitDol, "$-4.00");
    // A loss of 4.00 against a cost of 18.00 gives -22.22%.
    EXPECT_EQ(loss.profitPct, "-22.22%");
    EXPECT_EQ(NoRecordStats().heading, "No coin selected");
    EXPECT_EQ(NoRecordStats().value, "");
}

TEST_F(InventoryListTest, SeriesLine) {
    EXPECT_EQ(SeriesLine(CountSeries(m, u, 1, -1)),
              "3 coins in series; 4 owned (2 different); 1 wanted; 0 on order; 0 to sell; 1 sold.");
    EXPECT_EQ(SeriesLine(CountSeries(m, u, 0, 0)),
              "1 coin in series; 2 owned (1 different); 0 wanted; 0 on order; 0 to sell; 0 sold.");
}

TEST_F(InventoryListTest, CaptionAndTitle) {
    EXPECT_EQ(InventoryCaption(u, -1), "Inventory Detail");
    EXPECT_EQ(InventoryTitle(u, -1, kToBeSold), "All Coins To Be Sold");
    EXPECT_EQ(InventoryCaption(u, 1), "Inventory Detail  (Box)");
    EXPECT_EQ(InventoryTitle(u, 1, kOwned), "Box - Coins Owned");
}

TEST_F(InventoryListTest, DeleteClosesTheGapAndShiftsHeldIndexes) {
    EXPECT_EQ(DeleteRecordPrompt(u.iInventory[1], loc),
              "This coin will be permanently removed from your inventory!\r\n\r\nCoin: 1909 S  VDB");
    InventoryRec third = u.iInventory[2];
    // A successful delete returns no error, and the later records move down to close the gap.
    EXPECT_FALSE(DeleteInventoryRecord(u, 1));
    EXPECT_EQ(u.lInventory(), 4);
    EXPECT_EQ(u.iInventory[1], third);
    EXPECT_TRUE(u.bUserChanged[kFlagInventory]);
    // After the delete only 4 records remain, so index 4 is out of range and fails with 9.
    EXPECT_EQ(DeleteInventoryRecord(u, 4).number, 9);
}

}  // namespace
}  // namespace velmora
