/*
 * Tests GroupModify, which holds a set of inventory records chosen by position and can then delete
 * them, move them to another status or collection, or refresh their values from the market table.
 * Each case builds a fresh ModifyFixture of eight records told apart by dealer name. It makes a
 * group from labelled positions, runs one operation, and checks the dealer names left in inventory
 * order and the inventory change flag. The held tests show that a group follows its records, not
 * their positions. Insertions and removals elsewhere shift it, and a record removed and added
 * again drops out of the group.
 */
#include <gtest/gtest.h>

#include "inventory/GroupModify.h"
#include "inventory/ToolsFixture.h"
#include "store/Numbers.h"

namespace velmora::test {
namespace {

// Eight records, each with its own dealer name "r0" ... "r7" to tell them apart.
struct ModifyFixture : ToolsFixture {
    // The two collections are added first so that collection 0 is "Album" and 1 is "Box", the
    // numbers the Move tests pass; every record is an owned copy of the same 1910-D coin.
    ModifyFixture() {
        app.user.iCollection.push_back({"Album", "", ""});
        app.user.iCollection.push_back({"Box", "", ""});
        int32_t coin = CoinAt(lincoln, 1910, "D");
        // i % 2 puts r1, r3, r5 and r7 in "Album" and leaves the even records in no collection,
        // which the Move assertions rely on.
        for (int i = 0; i < 8; ++i) Own(coin, kOwned, i % 2 ? "Album" : "").sDealer = "r" + IntText(i);
    }
    // Each position becomes a line labelled "line N" so LiveLines can be checked against the
    // positions that are still alive.
    GroupModify Group(std::vector<int32_t> positions) {
        std::vector<std::pair<std::string, int32_t>> lines;
        for (int32_t p : positions) lines.emplace_back("line " + IntText(p), p);
        return GroupModify(app.user, lines);
    }
    // Every name is followed by a space, so an empty inventory gives the empty string the
    // delete-all case expects.
    std::string Dealers() const {
        std::string s;
        for (const auto& r : app.user.iInventory) s += r.sDealer + " ";
        return s;
    }
    // A record that is not found throws instead of returning a default, so an assertion on a
    // deleted dealer fails loudly.
    const InventoryRec& Dealer(std::string_view name) const {
        for (const auto& r : app.user.iInventory)
            if (r.sDealer == name) return r;
        throw std::out_of_range("no record");
    }
};

TEST(GroupModifyDelete, RemovesTheListedRecordsWhateverTheirOrder) {
    // removals: the same deletion as single removals one after the other.
    struct Case {
        std::vector<int32_t> listed;
        const char* left;
        // Delete's result takes the valid positions in ascending order, each reduced by the
        // removals made before it: {7, 0, 3, 4} sorts to 0, 3, 4, 7 and yields 0, 3-1, 4-2, 7-3 =
        // {0, 2, 2, 4}.
        std::vector<int32_t> removals;
    } cases[] = {
        {{2, 5}, "r0 r1 r3 r4 r6 r7 ", {2, 4}},
        {{5, 2}, "r0 r1 r3 r4 r6 r7 ", {2, 4}},
        {{7, 0, 3, 4}, "r1 r2 r5 r6 ", {0, 2, 2, 4}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {{6, 6, 99, -1}, "r0 r1 r2 r3 r4 r5 r7 ", {6}},  // repeated and stray positions
    };
    for (const Case& c : cases) {
        ModifyFixture f;
        GroupModify g = f.Group(c.listed);
        // Lines keeps every listed entry, including repeats and out-of-range positions; only the
        // operations skip them.
        EXPECT_EQ(g.Lines().size(), c.listed.size());
        EXPECT_EQ(g.Delete(f.app.user), c.removals);
        EXPECT_EQ(f.Dealers(), c.left);
        EXPECT_TRUE(f.app.user.bUserChanged[kFlagInventory]);
    }
}

TEST(GroupModifyDelete, AnEmptyGroupChangesNothing) {
    ModifyFixture f;
    GroupModify g = f.Group({});
    EXPECT_TRUE(g.Delete(f.app.user).empty());
    // Even a move that would clear the collection reports false when there is no record to change.
    EXPECT_FALSE(g.Move(f.app.user, kWanted, -1));
    EXPECT_EQ(g.UpdateValues(f.app), 0);
    EXPECT_EQ(f.Dealers(), "r0 r1 r2 r3 r4 r5 r6 r7 ");
    EXPECT_FALSE(f.app.user.bUserChanged[kFlagInventory]);
}

// Move takes a status, where -1 leaves it alone, and an optional collection, where nullopt leaves
// it, -1 empties it and other numbers index iCollection; it returns true only when some record
// changed.
TEST(GroupModifyMove, StatusAndCollection) {
    {
        ModifyFixture f;  // status only: the collection box ticked, or cleared with nothing chosen
        EXPECT_TRUE(f.Group({1, 2}).Move(f.app.user, kWanted, std::nullopt));
        EXPECT_EQ(f.Dealer("r1").iStatus, kWanted);
        EXPECT_EQ(f.Dealer("r1").sCollection, "Album");
        EXPECT_EQ(f.Dealer("r2").iStatus, kWanted);
        EXPECT_EQ(f.Dealer("r2").sCollection, "");
        EXPECT_EQ(f.Dealer("r3").iStatus, kOwned);
        EXPECT_TRUE(f.app.user.bUserChanged[kFlagInventory]);
    }
    {
        ModifyFixture f;  // "Inventory" empties the collection; the status stays
        // Status -1 leaves kOwned in place while collection -1 clears "Album" from r1; r3 is
        // listed too, and r5, which is not listed, keeps its collection.
        EXPECT_TRUE(f.Group({1, 3}).Move(f.app.user, -1, -1));
        EXPECT_EQ(f.Dealer("r1").sCollection, "");
        EXPECT_EQ(f.Dealer("r3").sCollection, "");
        EXPECT_EQ(f.Dealer("r3").iStatus, kOwned);
        EXPECT_EQ(f.Dealer("r5").sCollection, "Album");
    }
    {
        ModifyFixture f;  // both
        EXPECT_TRUE(f.Group({0, 1}).Move(f.app.user, kSold, 1));
        EXPECT_EQ(f.Dealer("r0").sCollection, "Box");
        EXPECT_EQ(f.Dealer("r1").sCollection, "Box");
        EXPECT_EQ(f.Dealer("r1").iStatus, kSold);
    }
    {
        ModifyFixture f;  // no change at all
        EXPECT_FALSE(f.Group({0, 1}).Move(f.app.user, -1, std::nullopt));
        EXPECT_FALSE(f.Group({0, 1}).Move(f.app.user, 5, 7));  // a collection that is not there
        // Neither call changed a record, so the flag is still clear.
        EXPECT_FALSE(f.app.user.bUserChanged[kFlagInventory]);
        EXPECT_EQ(f.Dealer("r1").sCollection, "Album");
    }
}

// UpdateValues writes the coin's market value for the record's grade into dValue and returns how
// many records changed; a kRare entry, a record that matches no coin, or a value already equal
// leaves the record as it is.
TEST(GroupModifyValues, UpdatesFromTheMarketValues) {
    ModifyFixture f;
    int32_t coin = f.CoinAt(f.lincoln, 1910, "D");
    ValueRow& row = f.app.master.mValue[static_cast<std::size_t>(coin)];
    row[2] = 7.5f;   // F-12
    row[3] = kRare;  // VF-20
    for (auto& r : f.app.user.iInventory) r.dValue = 1;
    f.app.user.iInventory[1].sGrade = "VF-20";                   // rare: kept
    f.app.user.iInventory[2].sVariety = "not in the catalogue";  // no coin: kept
    f.app.user.iInventory[3].dValue = 7.5;                       // already current
    // Of the four listed records only r0 changes: r1 now reads the rare VF-20 cell, r2 matches no
    // coin, and r3 already holds 7.5, so the count is 1.
    EXPECT_EQ(f.Group({0, 1, 2, 3}).UpdateValues(f.app), 1);
    EXPECT_EQ(f.Dealer("r0").dValue, 7.5);
    EXPECT_EQ(f.Dealer("r1").dValue, 1);
    EXPECT_EQ(f.Dealer("r2").dValue, 1);
    EXPECT_EQ(f.Dealer("r4").dValue, 1);  // not listed
    EXPECT_TRUE(f.app.user.bUserChanged[kFlagInventory]);

    // The flag is reset so that the next call shows that an update with nothing to change does not
    // set it.
    f.app.user.bUserChanged[kFlagInventory] = false;
    EXPECT_EQ(f.Group({3}).UpdateValues(f.app), 0);
    EXPECT_FALSE(f.app.user.bUserChanged[kFlagInventory]);
}

TEST(GroupModifyHeld, RecordsStayTheSameWhenTheInventoryChangesElsewhere) {
    ModifyFixture f;
    GroupModify g = f.Group({2, 5, 6});
    // Elsewhere: a record inserted in front, one removed before the group, one
    // of the group removed.
    InventoryRec first = f.app.user.iInventory[0];
    first.sDealer = "new";
    first.iYear = 1000;
    // The insertion at the front shifts every record by one, so the group's r2, r5 and r6 sit at
    // 3, 6 and 7.
    ASSERT_EQ(InsertInventory(f.app.user, first, f.app.locale), 0);
    DeleteInventoryRecords(f.app.user, {2});  // r1
    DeleteInventoryRecords(f.app.user, {5});  // r5
    // Removing r1 moves r2 back to 2, and removing r5 leaves r6 at 5, which is what Records
    // reports.
    ASSERT_EQ(f.Dealers(), "new r0 r2 r3 r4 r6 r7 ");
    EXPECT_EQ(g.Records(f.app.user), (std::vector<int32_t>{2, 5}));
    // LiveLines returns the labels the surviving records were listed under, not labels built from
    // their current positions.
    EXPECT_EQ(g.LiveLines(f.app.user), (std::vector<std::string>{"line 2", "line 6"}));

    EXPECT_TRUE(g.Move(f.app.user, kWanted, std::nullopt));
    EXPECT_EQ(f.Dealer("r2").iStatus, kWanted);
    EXPECT_EQ(f.Dealer("r6").iStatus, kWanted);
    EXPECT_EQ(f.Dealer("r3").iStatus, kOwned);
    EXPECT_EQ(f.Dealer("r7").iStatus, kOwned);

    // r2 at 2 goes first, then r6, now at 5-1 = 4.
    EXPECT_EQ(g.Delete(f.app.user), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(f.Dealers(), "new r0 r3 r4 r7 ");
}

TEST(GroupModifyHeld, ARecordDeletedAndAddedAgainIsAnotherRecord) {
    ModifyFixture f;
    GroupModify g = f.Group({3});
    // The same coin deleted and added again, as a collector might elsewhere
    // while the group stays open: the group's record is gone all the same.
    const InventoryRec same = f.app.user.iInventory[3];
    // The copy at the same position has equal content, but the group's record was erased, so it no
    // longer belongs to the group.
    f.app.user.iInventory.erase(3);
    f.app.user.iInventory.insert(3, same);
    EXPECT_TRUE(g.Records(f.app.user).empty());
    EXPECT_TRUE(g.Delete(f.app.user).empty());
    // Nothing was deleted: all eight records remain.
    EXPECT_EQ(f.app.user.lInventory(), 8);
    // Edits in place keep it.
    GroupModify kept = f.Group({3});
    // Changing fields of the record in place keeps it in the group.
    f.app.user.iInventory[3].iYear = 1911;
    f.app.user.iInventory[3].sGrade = "MS-65";
    EXPECT_EQ(kept.Records(f.app.user), (std::vector<int32_t>{3}));
}

TEST(GroupModifyChoices, InventoryThenTheCollectionsInTableOrder) {
    ModifyFixture f;
    // The first choice, "Inventory" with -1, is the value Move reads as "empty the collection";
    // after it each collection comes with its table index.
    auto c = ModifyCollectionChoices(f.app.user);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], (std::pair<std::string, int32_t>{"Inventory", -1}));
    EXPECT_EQ(c[1], (std::pair<std::string, int32_t>{"Album", 0}));
    EXPECT_EQ(c[2], (std::pair<std::string, int32_t>{"Box", 1}));
}

}  // namespace
}  // namespace velmora::test
