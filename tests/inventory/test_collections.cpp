/*
 * Tests the collection functions on the sample catalogue. SetUp adds two collections and four
 * records: two owned (one in "Album A", one in no collection), one wanted in "Album A" and one
 * sold in "box". The tests check the chooser list, totals and their texts, the listed lines and
 * how a corrupt record ends the list, saving and deleting collections, and finding the type of a
 * record's coin.
 */
#include <gtest/gtest.h>

#include "inventory/Collections.h"
#include "inventory/SampleData.h"

namespace velmora {
namespace {

struct CollectionsTest : ::testing::Test {
    MasterDb m;
    UserDb u;
    Locale loc;
    void SetUp() override {
        test::FillCatalogue(m);
        u.iCollection.push_back({"Album A", "Album", "Shelf"});
        u.iCollection.push_back({"box", "Slabs", ""});
        // The coin arguments are positions in FillCatalogue's coin table; the numbers after them
        // are quantity, value and cost.
        u.iInventory.push_back(test::Owned(m, 1, 1, 10, 4, kOwned, "Album A"));
        u.iInventory.push_back(test::Owned(m, 2, 3, 1000.4, 0, kOwned));
        u.iInventory.push_back(test::Owned(m, 3, 1, 5, 0, kWanted, "Album A"));
        u.iInventory.push_back(test::Owned(m, 0, 1, 7, 9, kSold, "box"));
    }
};

TEST_F(CollectionsTest, ChooserSortsInventoryAmongTheNames) {
    auto c = CollectionChoices(u);
    // The collections come with their positions, and "Inventory" comes with -1. The order is not
    // case-sensitive: in ASCII, 'I' comes before 'b', yet "box" comes before "Inventory".
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], (std::pair<std::string, int32_t>{"Album A", 0}));
    EXPECT_EQ(c[1], (std::pair<std::string, int32_t>{"box", 1}));
    EXPECT_EQ(c[2], (std::pair<std::string, int32_t>{"Inventory", -1}));
}

TEST_F(CollectionsTest, TotalsAndTheirTexts) {
    // With -1 the totals take in every record. Value counts only owned records times quantity: 10
    // + 3 × 1000.4 = 3011.2. Cost is 4, profit 3007.2, and 3007.2 / 4 = 75,180%. There are four
    // coins (1 + 3).
    TotalsTexts all = TotalsTextsOf(ComputeTotals(u, -1), loc);
    EXPECT_EQ(all.numRecs, "4");
    EXPECT_EQ(all.numCoins, "4");
    EXPECT_EQ(all.value, "$3,011");
    EXPECT_EQ(all.cost, "$4");
    EXPECT_EQ(all.profitDol, "$3,007");
    EXPECT_EQ(all.profitPct, "75,180.00%");
    EXPECT_EQ(all.lists, "1 coins wanted; 0 coins on order; 0 coins to sell; 1 coins sold.");
    // No owned record: dollar signs and zero, and 0.00%.
    TotalsTexts box = TotalsTextsOf(ComputeTotals(u, 1), loc);
    EXPECT_EQ(box.numRecs, "1");
    EXPECT_EQ(box.value, "$0");
    EXPECT_EQ(box.profitDol, "$0");
    EXPECT_EQ(box.profitPct, "0.00%");
}

TEST_F(CollectionsTest, RecordLines) {
    auto all = CollectionLines(m, u, -1, {true, true, true, true, true}, loc);
    ASSERT_FALSE(all.corrupt);
    ASSERT_EQ(all.lines.size(), 4u);
    // Owned first, then by status; quantity 1 makes the category singular.
    EXPECT_EQ(all.lines[0].first, "1909 Wheat Reverse Cent (VDB) ");
    // The quantity of 3 makes the category plural, "Cents".
    EXPECT_EQ(all.lines[1].first, "1909 S  Wheat Reverse Cents (VDB) ");
    // Coin 3 has year 0, so no year is written and its mint "D" starts the line.
    EXPECT_EQ(all.lines[2].first, "DWheat Reverse Cent (No Date)  [wanted]");
    EXPECT_EQ(all.lines[3].first, "1793 Liberty Cap Half Cent (Head Left)  [sold]");
    // The second of each pair is the record's position in iInventory.
    EXPECT_EQ(all.lines[3].second, 3);
    // A record without collection is listed only under Inventory.
    auto album = CollectionLines(m, u, 0, {true, true, false, false, false}, loc);
    // "Album A" holds records 0 and 2; the second line is the wanted record, number 2.
    ASSERT_EQ(album.lines.size(), 2u);
    EXPECT_EQ(album.lines[1].second, 2);
    // With a second country present, each line ends with its country's abbreviation.
    m.mCountry.push_back({"CA", "Canada", ""});
    EXPECT_EQ(CollectionLines(m, u, 1, {false, false, false, false, true}, loc).lines[0].first,
              "1793 Liberty Cap Half Cent (Head Left)  [sold]  (US)");
}

TEST_F(CollectionsTest, CorruptRecordEndsTheList) {
    // Clearing the third record's category stops the list before it, leaving two lines. The
    // message numbers records from 1.
    u.iInventory[2].sCategory.clear();
    auto l = CollectionLines(m, u, -1, {true, true, false, false, false}, loc);
    EXPECT_EQ(l.lines.size(), 2u);
    ASSERT_TRUE(l.corrupt);
    EXPECT_EQ(CorruptCategoryText(*l.corrupt), "Inventory record #3 is corrupt.  Len(iInventory(idx).sCategory) < 1.");
}

TEST_F(CollectionsTest, CreateRenameDelete) {
    // Names are trimmed, and the new collection goes in at position 1 to keep the sorted order:
    // "Album A", "Attic", "box".
    CollectionSave made = SaveCollection(u, -1, "  Attic  ", " Rolls ", " Top ");
    ASSERT_FALSE(made.error);
    EXPECT_EQ(made.insertedAt, 1);
    EXPECT_EQ(made.select, 1);
    EXPECT_EQ(u.iCollection[1], (CollectionRec{"Attic", "Rolls", "Top"}));
    EXPECT_EQ(u.iCollection[2].sName, "box");
    EXPECT_TRUE(u.bUserChanged[kFlagCollections]);

    // A rename keeps the place and leaves the records under the old name.
    CollectionSave renamed = SaveCollection(u, 0, "Zebra", "Album", "");
    EXPECT_EQ(renamed.select, 0);
    EXPECT_EQ(renamed.insertedAt, -1);
    EXPECT_EQ(u.iCollection[0].sName, "Zebra");
    EXPECT_EQ(u.iInventory[0].sCollection, "Album A");
    // The renamed collection counts no records, because they still carry the old name.
    EXPECT_EQ(ComputeTotals(u, 0).records, 0);

    EXPECT_EQ(DeleteCollectionPrompt("box"),
              "This collection will be permanently removed from your database!\r\nAll coins in this collection "
              "will be moved back to inventory.\r\n\r\nCollection: box");
    // Resets the change flags so the next checks show that the delete sets both.
    u.bUserChanged = {false, false};
    ASSERT_FALSE(DeleteCollection(u, 2));
    EXPECT_EQ(u.iCollections(), 2);
    EXPECT_EQ(u.lInventory(), 4);
    EXPECT_EQ(u.iInventory[3].sCollection, "");
    EXPECT_TRUE(u.bUserChanged[kFlagCollections]);
    EXPECT_TRUE(u.bUserChanged[kFlagInventory]);
    // -1 names no collection, and the delete fails with error number 9.
    EXPECT_EQ(DeleteCollection(u, -1).number, 9);
}

TEST_F(CollectionsTest, ClickedLineFindsItsType) {
    // Gives the type of the record's coin, here 0 (Liberty Cap). When the record's country is not
    // in the catalogue, it returns the fallback passed in, 7.
    EXPECT_EQ(TypeOfRecord(m, u.iInventory[3], 7), 0);
    u.iInventory[3].sCountry = "XX";
    EXPECT_EQ(TypeOfRecord(m, u.iInventory[3], 7), 7);
}

}  // namespace
}  // namespace velmora
