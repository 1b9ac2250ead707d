// What the operations that change the tables announce, and the identities
// that let a window find its records again.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "catalogue/Delete.h"
#include "catalogue/Editing.h"
#include "inventory/Collections.h"
#include "inventory/GroupModify.h"
#include "inventory/InventoryList.h"
#include "inventory/SampleData.h"
#include "store/Keys.h"
#include "support/Fakes.h"
#include "values/MarketSheet.h"
#include "values/Values.h"

using namespace velmora;
using velmora::test::TestApp;

namespace {

using C = Change;
using T = TableId;

// Gathers every change announced by both the master and the user database into one list, in the
// order heard. The destructor unsubscribes with the saved tokens because the listeners capture
// this, and the hubs outlive a Recorder made inside a loop.
struct Recorder {
    std::vector<Change> seen;
    int masterToken, userToken;
    App& app;
    explicit Recorder(App& a) : app(a) {
        masterToken = a.master.changes.Subscribe([this](const Change& c) { seen.push_back(c); });
        userToken = a.user.changes.Subscribe([this](const Change& c) { seen.push_back(c); });
    }
    ~Recorder() {
        app.master.changes.Unsubscribe(masterToken);
        app.user.changes.Unsubscribe(userToken);
    }
};

// Gives each case the same starting point: the catalogue fill, two collections and three inventory
// records, two of them filed in a collection and the third in none.
void Sample(App& app) {
    test::FillCatalogue(app.master);
    app.user.iCollection.push_back({"Album", "Album", ""});
    app.user.iCollection.push_back({"Box", "Assorted", ""});
    app.user.iInventory.push_back(test::Owned(app.master, 0, 1, 5, 2, kOwned, "Album"));
    app.user.iInventory.push_back(test::Owned(app.master, 1, 1, 0, 2, kOwned, "Box"));
    app.user.iInventory.push_back(test::Owned(app.master, 2, 1, 0, 2));
    // Both flag sets are cleared after filling, so the counts in the case loop see only what the
    // case's own operation set.
    app.master.SetAllChanged(false);
    app.user.bUserChanged.fill(false);
}

TEST(Changes, EachOperationAnnouncesWhatItChangedAndSetsItsFlag) {
    struct Case {
        const char* name;
        std::function<void(App&)> run;
        std::vector<Change> expected;
        std::vector<MasterFile> masterFlags;
        std::vector<UserFile> userFlags;
    };
    // Each case lists the changes in the exact order they must be heard, and every flag that must
    // end up set; a flag not listed must stay clear.
    const std::vector<Case> cases = {
        {"country inserted before the others shifts the categories",
         [](App& a) { InsertCountry(a.master, {"AA", "Aland", "Euro"}, a.locale); },
         {C::Insert(T::Country, 0), C::Edit(T::Category)}, {kFlagCountry, kFlagCategory}, {}},
        {"coin inserted with its value row",
         [](App& a) { InsertCoin(a.master, test::Coin(1, 1950, " ", "", "1"), a.locale); },
         {C::Insert(T::Coin, 4)}, {kFlagCoin, kFlagValue}, {}},
        {"coin deleted; a later coin of the type moves up a sequence number",
         [](App& a) { DeleteCoin(a, 1); },
         {C::Remove(T::Coin, 1), C::Edit(T::Coin)}, {kFlagCoin, kFlagValue}, {}},
        {"type deleted with its coins, last first",
         [](App& a) { DeleteType(a, 1); },
         {C::Remove(T::Coin, 3), C::Remove(T::Coin, 2), C::Remove(T::Coin, 1), C::Remove(T::Type, 1)},
         {kFlagCoin, kFlagValue, kFlagType}, {}},
        {"type deleted: the coins of later types take the lower type index",
         [](App& a) { DeleteType(a, 0); },
         {C::Remove(T::Coin, 0), C::Remove(T::Type, 0), C::Edit(T::Coin)}, {kFlagCoin, kFlagValue, kFlagType}, {}},
        {"grade deleted", [](App& a) { DeleteGrade(a, 1); }, {C::Remove(T::Grade, 1)}, {kFlagGrade}, {}},
        {"existing country saved in place",
         [](App& a) {
             // Index 0 names a country that already exists, so the save is announced as an edit at
             // position 0 rather than as an insert.
             int16_t i = 0;
             SaveCountry(a, i, {"US", "United States of America", "Dollar"});
         },
         {C::Edit(T::Country, 0)}, {kFlagCountry}, {}},
        {"collection deleted: its records move back to the inventory",
         [](App& a) { DeleteCollection(a.user, 0); },
         {C::Remove(T::Collection, 0), C::Edit(T::Inventory)}, {}, {kFlagCollections, kFlagInventory}},
        {"inventory record deleted", [](App& a) { DeleteInventoryRecord(a.user, 2); }, {C::Remove(T::Inventory, 2)}, {},
         {kFlagInventory}},
        {"records deleted together are told one after the other",
         [](App& a) { DeleteInventoryRecords(a.user, {0, 2}); },
         {C::Remove(T::Inventory, 0), C::Remove(T::Inventory, 1)}, {}, {kFlagInventory}},
        {"re-pricing that changes values",
         [](App& a) {
             // A new grade on record 1 makes re-pricing produce a different value, which is
             // announced as one Revalue of the whole inventory.
             a.user.iInventory[1].sGrade = "G-4";
             RepriceInventory(a.master, a.config, a.user);
         },
         {C::Revalue(T::Inventory)}, {}, {kFlagInventory}},
        {"re-pricing that changes nothing announces nothing",
         [](App& a) {
             // With no inventory records, re-pricing has nothing to change, so nothing is heard
             // and the flag counts below must both be zero.
             a.user.iInventory.clear();
             RepriceInventory(a.master, a.config, a.user);
         },
         {}, {}, {}},
        {"a value typed in the value editor",
         [](App& a) {
             // Type 1 owns coins 1 to 3, as the type deletion case shows, and the edit is
             // announced at value position 2, that of the loaded coin.
             MarketSheet sheet(a.master);
             sheet.ChooseType(1);
             sheet.Load(2);
             sheet.SetValue(0, 7.5f);
         },
         {C::Edit(T::Value, 2)}, {kFlagValue}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app per case, so one case's edits and flags cannot leak into the next.
        TestApp t;
        Sample(t.app);
        // Subscribing only after Sample keeps the sample's own inserts out of the recorded list.
        Recorder r(t.app);
        c.run(t.app);
        EXPECT_EQ(r.seen, c.expected);
        for (MasterFile f : c.masterFlags) EXPECT_TRUE(t.app.master.bMasterChanged[f]) << f;
        for (UserFile f : c.userFlags) EXPECT_TRUE(t.app.user.bUserChanged[f]) << f;
        // Counting the set flags catches an operation that sets more than it should. For example,
        // the grade case lists one master flag, so exactly one of bMasterChanged may be true.
        int masterSet = 0, userSet = 0;
        for (bool b : t.app.master.bMasterChanged) masterSet += b;
        for (bool b : t.app.user.bUserChanged) userSet += b;
        EXPECT_EQ(masterSet, static_cast<int>(c.masterFlags.size()));
        EXPECT_EQ(userSet, static_cast<int>(c.userFlags.size()));
    }
}

TEST(Changes, BatchesHoldBackAndLargeOnesReplaceTheTablesTheyTouched) {
    ChangeHub hub;
    std::vector<Change> seen;
    hub.Subscribe([&](const Change& c) { seen.push_back(c); });
    {
        // Nested batches: closing the inner batch releases nothing, and only the outermost batch
        // delivers what both held.
        ChangeBatch outer{&hub};
        hub.Publish(C::Insert(T::Coin, 1));
        {
            ChangeBatch inner{&hub};
            hub.Publish(C::Remove(T::Type, 0));
        }
        EXPECT_TRUE(seen.empty());
    }
    // Held changes come out in publish order, the outer batch's first.
    EXPECT_EQ(seen, (std::vector<Change>{C::Insert(T::Coin, 1), C::Remove(T::Type, 0)}));

    // What a table's replacement makes moot is not told.
    seen.clear();
    {
        ChangeBatch batch{&hub};
        hub.Publish(C::Insert(T::Coin, 1));
        hub.Publish(C::Edit(T::Type, 2));
        // A Replace drops the same table's earlier changes (the coin insert) but keeps other
        // tables' changes and anything the table gets after it.
        hub.Publish(C::Replace(T::Coin));
        hub.Publish(C::Remove(T::Coin, 0));
    }
    EXPECT_EQ(seen, (std::vector<Change>{C::Edit(T::Type, 2), C::Replace(T::Coin), C::Remove(T::Coin, 0)}));

    seen.clear();
    {
        ChangeBatch batch{&hub};
        // The bound is inclusive, so kBatchLimit + 1 inserts are published, one more than the
        // limit.
        for (int i = 0; i <= static_cast<int>(ChangeHub::kBatchLimit); ++i) hub.Publish(C::Insert(T::Inventory, i));
        hub.Publish(C::Edit(T::Country, 0));
    }
    // Once over the limit, each table the batch touched is told as a single Replace. Country comes
    // first here although Inventory was published first.
    EXPECT_EQ(seen, (std::vector<Change>{C::Replace(T::Country), C::Replace(T::Inventory)}));
}

// A listener hears a held change after the whole batch: a position it is
// told must still hold the record the change was about.
TEST(Changes, ABatchTellsNoPositionThatLaterChangesOfItsTableMoved) {
    // A held change whose position a later change of the same table shifts becomes a Replace of
    // that table. Changes that move nothing keep their positions.
    struct Case {
        const char* name;
        std::vector<Change> made;
        std::vector<Change> told;
    };
    const std::vector<Case> cases = {
        {"records inserted one after another: the first no longer stands where it went in",
         {C::Insert(T::Inventory, 3), C::Insert(T::Inventory, 1)}, {C::Replace(T::Inventory)}},
        {"a record changed, then one removed before it",
         {C::Edit(T::Coin, 4), C::Edit(T::Type, 0), C::Remove(T::Coin, 2)}, {C::Replace(T::Coin), C::Edit(T::Type, 0)}},
        {"records removed together still follow one another",
         {C::Remove(T::Inventory, 0), C::Remove(T::Inventory, 1)},
         {C::Remove(T::Inventory, 0), C::Remove(T::Inventory, 1)}},
        {"an insert, then changes that move nothing",
         {C::Insert(T::Inventory, 2), C::Edit(T::Inventory, 2), C::Revalue(T::Inventory)},
         {C::Insert(T::Inventory, 2), C::Edit(T::Inventory, 2), C::Revalue(T::Inventory)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeHub hub;
        std::vector<Change> seen;
        hub.Subscribe([&](const Change& ch) { seen.push_back(ch); });
        {
            ChangeBatch batch{&hub};
            for (const Change& ch : c.made) hub.Publish(ch);
        }
        EXPECT_EQ(seen, c.told);
    }
}

// Shows that an unsubscribe made during a publish takes effect within that same publish: the
// second listener, registered later, is never called.
TEST(Changes, AListenerMayUnsubscribeItselfOrAnotherWhileHearing) {
    ChangeHub hub;
    int first = 0, second = 0;
    // Declared before the first subscription because that listener captures it by reference; it is
    // assigned at the next Subscribe, before any publish.
    int secondToken = 0;
    const int firstToken = hub.Subscribe([&](const Change&) {
        ++first;
        hub.Unsubscribe(secondToken);
    });
    secondToken = hub.Subscribe([&](const Change&) { ++second; });
    hub.Publish(C::Edit(T::Coin));
    // After this, the second publish reaches no listener, so first stays at 1.
    hub.Unsubscribe(firstToken);
    hub.Publish(C::Edit(T::Coin));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// Assigning a database copies the data but not the subscribers: live keeps its listener after
// taking the contents of loaded, which has none, so only live.Changed is heard.
TEST(Changes, AssignedDatabasesKeepTheirOwnListeners) {
    MasterDb live, loaded;
    int heard = 0;
    live.changes.Subscribe([&](const Change&) { ++heard; });
    live = loaded;
    live.Changed(C::Replace(T::Coin));
    loaded.Changed(C::Replace(T::Coin));
    EXPECT_EQ(heard, 1);
}

TEST(Changes, PositionsFollowInsertsAndRemovals) {
    struct Case {
        Change change;
        int32_t held, after;
    };
    // Insert at 3 leaves held 2 alone and moves held 3 to 4. Remove at 3 drops held 3 (-1), moves
    // 5 to 4 and leaves 1. An edit moves nothing. A Replace forgets every position, and a -1 stays
    // -1.
    const Case cases[] = {
        {C::Insert(T::Coin, 3), 2, 2}, {C::Insert(T::Coin, 3), 3, 4}, {C::Remove(T::Coin, 3), 3, -1},
        {C::Remove(T::Coin, 3), 5, 4}, {C::Remove(T::Coin, 3), 1, 1}, {C::Edit(T::Coin, 3), 3, 3},
        {C::Replace(T::Coin), 3, -1},  {C::Insert(T::Coin, 0), -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionAfter(c.change, c.held), c.after) << c.change.pos << " " << c.held;
}

TEST(RecordIdentity, NeverReusedAndKeptByCopiesAndInPlaceEdits) {
    Table<CountryRec> t;
    t.push_back({"US", "United States", ""});
    t.push_back({"CA", "Canada", ""});
    // Ids are handed out per row by the table; indexes past either end give kNoRecord instead of
    // failing.
    const RecordId us = t.id(0), ca = t.id(1);
    EXPECT_NE(us, ca);
    EXPECT_EQ(t.id(2), kNoRecord);
    EXPECT_EQ(t.id(-1), kNoRecord);

    t[0].sName = "USA";  // edited in place: the same record
    // A copied table keeps the ids of its rows, so a saved id still finds its record in the copy.
    Table<CountryRec> copy = t;
    EXPECT_EQ(copy.id(0), us);

    // The reference holds the record's id, not its index, so after an insert at 0 it finds the
    // record at 2.
    RecordRef held = RecordRef::At(t, 1);
    t.insert(0, {"AA", "Aland", ""});
    EXPECT_EQ(held.Find(t), 2);

    // The same record removed and added again is another record.
    const CountryRec canada = t[2];
    // Erasing and reinserting equal contents gives a new id, so neither the reference nor the old
    // id finds the row.
    t.erase(2);
    t.insert(2, canada);
    EXPECT_EQ(held.Find(t), -1);
    EXPECT_FALSE(held.Held());
    EXPECT_EQ(t.find(ca), -1);
}

TEST(MarketSheet, TypedValuesStayWithTheirCoinWhenCoinsMoveElsewhere) {
    TestApp t;
    Sample(t.app);
    MasterDb& m = t.app.master;
    MarketSheet sheet(m);
    sheet.ChooseType(1);
    // The sheet lists type 1's three coins as rows. Row numbers start at 1, and 0 means nothing is
    // loaded.
    ASSERT_EQ(sheet.Rows(), 3);
    ASSERT_TRUE(sheet.Load(3));
    ASSERT_EQ(sheet.CoinOfRow(3), 3);

    // A coin of the type is deleted elsewhere: the loaded coin moves up a
    // row and a position, and a value typed afterwards lands on it.
    DeleteCoin(t.app, 1);
    // Follow reports that the removal changed the rows, so a window knows to redraw them.
    EXPECT_EQ(sheet.Follow(C::Remove(T::Coin, 1)), MarketSheet::Effect::Rows);
    EXPECT_EQ(sheet.Rows(), 2);
    EXPECT_EQ(sheet.LoadedRow(), 2);
    // The loaded coin was coin 3 and is now at position 2, so the typed value lands in mValue[2].
    // The next line checks that coin by its variety.
    sheet.SetValue(4, 9.0f);
    EXPECT_EQ(m.mValue[2][4], 9.0f);
    EXPECT_EQ(m.mCoin[2].sVariety, "No Date");

    // The loaded coin itself is deleted: nothing is loaded, nothing written.
    DeleteCoin(t.app, 2);
    // The coin at position 2 was the loaded one, so the sheet unloads it and a later SetValue
    // writes nothing: mValue[1][0] keeps the sample's value.
    sheet.Follow(C::Remove(T::Coin, 2));
    EXPECT_EQ(sheet.LoadedRow(), 0);
    sheet.SetValue(0, 1.0f);
    EXPECT_EQ(m.mValue[1][0], 1234.5f);

    // Copy, paste and rare marking write through the sheet.
    sheet.Load(1);
    // Copy takes one value per column, index matching column, so the eleventh value pastes into
    // column 10.
    sheet.Copy({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    sheet.Paste();
    EXPECT_EQ(m.mValue[1][10], 11.0f);
    // MarkRare writes kRare into column 0 of the loaded coin.
    sheet.MarkRare();
    EXPECT_EQ(m.mValue[1][0], kRare);

    // The type shown is deleted.
    DeleteType(t.app, 1);
    // Losing the shown type clears the sheet: no type and no rows.
    EXPECT_EQ(sheet.Follow(C::Remove(T::Type, 1)), MarketSheet::Effect::Types);
    EXPECT_EQ(sheet.Type(), -1);
    EXPECT_EQ(sheet.Rows(), 0);
}

}  // namespace
