/*
 * Tests the inventory detail logic. LoadInvDetail fills DetailFields texts and choice lists from a
 * DetailRequest, for either a new record of a catalogue coin or an existing record by index.
 * SaveInvDetail parses the texts back and inserts or updates the record. The request is passed by
 * reference and updated along the way: a first save binds it to the new record, and a load resets
 * its type and pictures from the record. Parsing and display follow app.locale. A failed
 * conversion returns an error number and writes nothing. Title helpers, grade lists, money boxes,
 * profit texts, wrap-around navigation and the following of collection names are checked
 * separately.
 */
#include <gtest/gtest.h>

#include "inventory/InvDetail.h"
#include "inventory/SampleData.h"
#include "store/Dates.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

struct InvDetailTest : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    void SetUp() override {
        test::FillCatalogue(app.master);
        // A single collection, so collection index 0 is "Album A".
        app.user.iCollection.push_back({"Album A", "Album", ""});
    }
    // The request names a catalogue coin, takes that coin's type and the type's picture files, and
    // leaves record at its default, which the failure test shows is -1.
    DetailRequest NewRequest(int coin, int16_t status = kOwned, int32_t coll = -1) {
        DetailRequest r;
        r.type = app.master.mCoin[static_cast<std::size_t>(coin)].iType;
        r.coin = coin;
        r.collection = coll;
        r.status = status;
        const TypeRec& ty = app.master.mType[static_cast<std::size_t>(r.type)];
        r.obverse = ty.sObverseFile;
        r.reverse = ty.sReverseFile;
        return r;
    }
};

TEST_F(InvDetailTest, Titles) {
    const MasterDb& m = app.master;
    // "Cents" loses its final s while "NICKELS", ending in a capital, keeps it, and "Cents " ends
    // in a space so only the trim applies.
    EXPECT_EQ(DetailTypeTitle(m, "Wheat Reverse", "Cents", "US"), "Wheat Reverse Cent");
    EXPECT_EQ(DetailTypeTitle(m, "Buffalo", "NICKELS", "US"), "Buffalo NICKELS");
    EXPECT_EQ(DetailTypeTitle(m, "Buffalo", "Cents ", "US"), "Buffalo Cents");  // last char is the space
    Locale loc;
    // The mint is trimmed and joined to the year with a hyphen; with no mint the variety follows
    // the year after a plain space.
    EXPECT_EQ(DetailCoinTitle(1909, " S ", "VDB", loc), "1909-S VDB");
    EXPECT_EQ(DetailCoinTitle(1909, "", "VDB", loc), "1909 VDB");
    app.master.mCountry.push_back({"CA", "Canada", ""});
    // With a second country in the catalogue the type title gains the country code in parentheses.
    EXPECT_EQ(DetailTypeTitle(app.master, "Wheat Reverse", "Cents", "US"), "Wheat Reverse Cent (US)");
}

TEST_F(InvDetailTest, GradesFollowTheStrike) {
    // The strike index chooses the grade list, and "Damaged" ends each list shown.
    EXPECT_EQ(GradesForStrike(app.master, 0), (std::vector<std::string>{"G-4", "MS-63", "Damaged"}));
    EXPECT_EQ(GradesForStrike(app.master, 1), (std::vector<std::string>{"PR-65", "Damaged"}));
    EXPECT_EQ(GradesForStrike(app.master, 2).size(), 4u);
}

TEST_F(InvDetailTest, NewRecordLoadsEmptyAndSavesCatalogueFields) {
    DetailRequest req = NewRequest(2, kWanted, 0);
    DetailLoad l = LoadInvDetail(app, req);
    EXPECT_EQ(l.caption, "1909-S VDB Wheat Reverse Cent");
    // A new record has no record number to show and no next/previous navigation.
    EXPECT_EQ(l.recNo, "");
    EXPECT_FALSE(l.navigation);
    EXPECT_EQ(l.grades, (std::vector<std::string>{"G-4", "MS-63", "Damaged"}));
    EXPECT_EQ(l.services, (std::vector<std::string>{"ANACS", "None", "PCGS"}));
    EXPECT_EQ(l.fields.service, "None");
    // The service box defaults to "None", and collection index 0 fills the box with "Album A".
    EXPECT_EQ(l.fields.collection, "Album A");
    EXPECT_EQ(l.fields.status, kWanted);
    EXPECT_EQ(DetailProfit(l.fields.value, l.fields.cost, app.locale).dollars, "$0.00");

    // Saved with every box empty.
    DetailSave s = SaveInvDetail(app, req, l.fields);
    ASSERT_FALSE(s.error);
    EXPECT_TRUE(s.inserted);
    ASSERT_EQ(app.user.lInventory(), 1);
    const InventoryRec& r = app.user.iInventory[0];
    // The catalogue fields are copied from the coin and type, and the mint is stored untrimmed as
    // " S ".
    EXPECT_EQ(r.sCountry, "US");
    EXPECT_EQ(r.sCategory, "Cents");
    EXPECT_EQ(r.sType, "Wheat Reverse");
    EXPECT_EQ(r.sMint, " S ");
    EXPECT_EQ(r.iTypeStart, 1909);
    EXPECT_FLOAT_EQ(r.fFaceValue, 0.01f);
    EXPECT_FLOAT_EQ(r.fDenomination, 0.01f);
    EXPECT_EQ(r.bCommem, kYes);
    // Empty quantity and value boxes save as 0.
    EXPECT_EQ(r.iQty, 0);
    EXPECT_EQ(r.dValue, 0);
    EXPECT_EQ(r.sGrade, "");
    EXPECT_EQ(r.sService, "None");
    EXPECT_EQ(r.iStatus, kWanted);
    EXPECT_EQ(r.sCollection, "Album A");
    // The creation date comes from the fake clock's day.
    EXPECT_EQ(r.dtCreated, test::kTestToday);
    EXPECT_EQ(r.sObverseFile, "images\\wheat-o.bmp");
    EXPECT_TRUE(app.user.bUserChanged[kFlagInventory]);

    // A second save changes the record instead of adding one.
    DetailFields f = l.fields;
    // The first save set req.record, so this save updates that record instead of inserting a
    // second one.
    f.qty = "2";
    ASSERT_FALSE(SaveInvDetail(app, req, f).error);
    EXPECT_EQ(app.user.lInventory(), 1);
    EXPECT_EQ(app.user.iInventory[0].iQty, 2);
}

TEST_F(InvDetailTest, EntriesAreReadLeniently) {
    DetailRequest req = NewRequest(1);
    DetailFields f = LoadInvDetail(app, req).fields;
    f.grade = "MS-63";
    f.qty = " 2.5";
    f.value = "12.5abc";
    f.cost = "1,000";
    f.catalog = "  C-1 ";
    f.bought = " 3/4/2020 ";
    f.service = "PCGS";
    ASSERT_FALSE(SaveInvDetail(app, req, f).error);
    const InventoryRec& r = app.user.iInventory[0];
    // Leading spaces are skipped and the fraction is rounded: 2.5 goes to the even 2, while
    // "12.5abc" keeps its number and drops the trailing letters.
    EXPECT_EQ(r.iQty, 2);  // half to even
    EXPECT_EQ(r.dValue, 12.5);
    EXPECT_EQ(r.dCost, 1000);  // grouping in the user's locale
    EXPECT_EQ(r.sCatalogNo, "C-1");
    EXPECT_EQ(r.sGrade, "MS-63");
    EXPECT_EQ(r.sService, "PCGS");
    Ymd d = FromOleDate(r.dtBought);
    // In the default locale the date reads month first, so 3/4/2020 is March 4.
    EXPECT_EQ(d, (Ymd{2020, 3, 4}));
    EXPECT_EQ(r.dtSold, 0);
}

// In a decimal-comma locale the boxes show and read "12,50" as 12.5.
TEST_F(InvDetailTest, AmountsFollowTheRegionalSettings) {
    // This locale uses the decimal comma and the dot for grouping, as the amounts below show.
    app.locale = Locale{",", ".", ".", "dd.MM.yyyy"};
    DetailRequest req = NewRequest(1);
    DetailFields f = LoadInvDetail(app, req).fields;
    f.grade = "MS-63";
    f.value = "12,50";
    f.cost = "0,01";
    // "1.500,5" reads as 1500.5, with the dot taken as grouping.
    f.sellPrice = "1.500,5";
    f.qty = "2";
    ASSERT_FALSE(SaveInvDetail(app, req, f).error);
    const InventoryRec& r = app.user.iInventory[0];
    EXPECT_EQ(r.dValue, 12.5);
    EXPECT_EQ(r.dCost, 0.01);
    EXPECT_EQ(r.dSellPrice, 1500.5);
    // What the window shows for the record reads back unchanged.
    DetailRequest again;
    // Only the record index is set; the load fills in the rest from the record.
    again.record = 0;
    DetailFields shown = LoadInvDetail(app, again).fields;
    EXPECT_EQ(shown.value, "12,50");
    ASSERT_FALSE(SaveInvDetail(app, again, shown).error);
    EXPECT_EQ(app.user.iInventory[0].dValue, 12.5);
    EXPECT_EQ(app.user.iInventory[0].dCost, 0.01);
    // MoneyBoxText rewrites an amount with two decimals in the same locale.
    EXPECT_EQ(MoneyBoxText("0,5", app.locale), "0,50");
    EXPECT_EQ(DetailProfit("12,50", "2,50", app.locale).dollars, "$10,00");
}

// Dates that do not convert, including February 30, fail with 13; quantities outside the int16_t
// range fail with 6.
TEST_F(InvDetailTest, UnconvertibleEntriesFailWithoutWriting) {
    struct Case {
        const char* qty;
        const char* bought;
        const char* sold;
        int16_t error;
    } cases[] = {
        {"1", "yesterday", "", 13},
        {"1", "", "2/30/2020", 13},
        {"32768", "", "", 6},
        {"-40000", "", "", 6},
    };
    for (const Case& c : cases) {
        DetailRequest req = NewRequest(1);
        DetailFields f = LoadInvDetail(app, req).fields;
        f.qty = c.qty;
        f.bought = c.bought;
        f.sold = c.sold;
        DetailSave s = SaveInvDetail(app, req, f);
        EXPECT_EQ(s.error.number, c.error) << c.qty << c.bought << c.sold;
        EXPECT_EQ(app.user.lInventory(), 0);
        // A failed first save leaves the request unbound, so a later save still inserts.
        EXPECT_EQ(req.record, -1);
        EXPECT_FALSE(app.user.bUserChanged[kFlagInventory]);
    }
    // An existing record is not half-written either.
    app.user.iInventory.push_back(test::Owned(app.master, 1, 1, 10, 4));
    InventoryRec before = app.user.iInventory[0];
    DetailRequest req;
    req.record = 0;
    DetailFields f = LoadInvDetail(app, req).fields;
    f.qty = "5";
    f.sold = "not a date";
    EXPECT_EQ(SaveInvDetail(app, req, f).error.number, 13);
    // The valid quantity of 5 is not written either, because the bad sold date fails the whole
    // save.
    EXPECT_EQ(app.user.iInventory[0], before);
}

TEST_F(InvDetailTest, ExistingRecordLoads) {
    InventoryRec r = test::Owned(app.master, 2, 0, 12, 0, kSold, "Elsewhere");
    r.sGrade = "PR-65";  // not in a regular coin's list
    r.sService = "XYZ";
    r.dtBought = ToOleDate({2021, 5, 6});
    r.sReverseFile = "mine.bmp";
    // A first record is added so the one under test sits at index 1 and shows the one-based record
    // number "2".
    app.user.iInventory.push_back(test::Owned(app.master, 1, 1, 1, 1));
    app.user.iInventory.push_back(r);
    DetailRequest req;
    req.record = 1;
    req.type = 0;
    DetailLoad l = LoadInvDetail(app, req);
    EXPECT_EQ(l.recNo, "2");
    EXPECT_TRUE(l.navigation);
    EXPECT_EQ(l.matchedCoin, 2);
    // The load finds the coin matching the record and resets req.type from it, overriding the 0
    // passed in.
    EXPECT_EQ(req.type, 1);
    // A zero quantity shows as an empty box, while a zero cost still shows "0.00".
    EXPECT_EQ(l.fields.qty, "");
    EXPECT_EQ(l.fields.value, "12.00");
    EXPECT_EQ(l.fields.cost, "0.00");
    EXPECT_EQ(l.fields.grade, "");
    // A service that is not in the list shows as "None", just as a grade outside the strike's list
    // shows blank.
    EXPECT_EQ(l.fields.service, "None");
    EXPECT_EQ(l.fields.collection, "Elsewhere");
    EXPECT_EQ(l.fields.bought, "5/6/2021");
    EXPECT_EQ(l.fields.sold, "");
    EXPECT_EQ(l.fields.status, kSold);
    EXPECT_EQ(req.obverse, "images\\wheat-o.bmp");  // the type's, the record has none
    EXPECT_EQ(req.reverse, "mine.bmp");
    // Saving it stores the empty grade.
    ASSERT_FALSE(SaveInvDetail(app, req, l.fields).error);
    EXPECT_EQ(app.user.iInventory[1].sGrade, "");
    // An update keeps the record's creation date, here 0.
    EXPECT_EQ(app.user.iInventory[1].dtCreated, 0);  // kept
}

TEST_F(InvDetailTest, MatchedCoinIsTheLastMatch) {
    app.master.mCoin.push_back(test::Coin(1, 1909, "", "VDB", "dup"));
    InventoryRec r = test::Owned(app.master, 1, 1, 1, 1);
    // The duplicate appended at index 4 matches as well as coin 1 and wins because it is the last
    // match; a category matching no coin gives -1.
    EXPECT_EQ(FindMatchedCoin(app.master, r), 4);
    r.sCategory = "Half Cents";
    EXPECT_EQ(FindMatchedCoin(app.master, r), -1);
}

TEST_F(InvDetailTest, BoxesAndProfit) {
    Locale loc;
    EXPECT_EQ(MoneyBoxText("12.5", loc), "12.50");
    EXPECT_EQ(MoneyBoxText(" 7 ", loc), "7.00");
    // Text that is not a number, and empty text, are returned unchanged.
    EXPECT_EQ(MoneyBoxText("abc", loc), "abc");
    EXPECT_EQ(MoneyBoxText("", loc), "");
    ProfitTexts p = DetailProfit("1500", "12.5", loc);
    // Profit is value minus cost: 1500 - 12.5 = 1487.5, and 1487.5 / 12.5 = 119, shown as
    // 11,900.00%; an empty cost gives 0.00%.
    EXPECT_EQ(p.dollars, "$1,487.50");
    EXPECT_EQ(p.percent, "11,900.00%");
    EXPECT_EQ(DetailProfit("5", "", loc).percent, "0.00%");
    EXPECT_EQ(LookedUpValueText(3.5f, loc), "3.50");
    // A negative looked-up value gives no text.
    EXPECT_FALSE(LookedUpValueText(-1.0f, loc));
}

TEST_F(InvDetailTest, NextAndPreviousWrap) {
    EXPECT_EQ(NextRecord(0, 3), 1);
    EXPECT_EQ(NextRecord(2, 3), 0);
    EXPECT_EQ(PreviousRecord(0, 3), 2);
    EXPECT_EQ(PreviousRecord(2, 3), 1);
    EXPECT_EQ(NextRecord(0, 1), 0);
    // Both directions wrap within the count; a single record stays on 0, and an empty inventory
    // gives -1.
    EXPECT_EQ(NextRecord(0, 0), -1);
    app.user.iInventory.push_back(test::Owned(app.master, 1, 1, 1, 1, kToBeSold, "Album A"));
    DetailRequest req = NewRequest(1);
    // Moving the request to a record also takes its status and looks up the index of its
    // collection name, "Album A" at 0.
    MoveRequestTo(app.user, req, 0);
    EXPECT_EQ(req.record, 0);
    EXPECT_EQ(req.collection, 0);
    EXPECT_EQ(req.status, kToBeSold);
}

TEST_F(InvDetailTest, TheCollectionBoxFollowsTheCollections) {
    UserDb& u = app.user;
    u.iCollection.push_back({"Box", "", ""});
    // before is a snapshot of the offered collections, which FollowCollectionName uses to match
    // typed text to the collection it meant.
    const auto before = CollectionNames(u);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[1].second, "Box");
    // Elsewhere: a collection inserted in front, "Album A" renamed, "Box" deleted.
    u.iCollection.insert(0, {"Attic", "", ""});
    u.iCollection[1].sName = "Album B";
    u.iCollection.erase(2);
    struct Case {
        const char* text;
        const char* now;
    } cases[] = {
        {"Album A", "Album B"},  // renamed: the new name
        {"Box", ""},             // deleted: nothing, never the old name
        {"Shoebox", "Shoebox"},  // typed: kept
        {"", ""},
        {"Attic", "Attic"},  // not offered before: kept as typed
    };
    for (const Case& c : cases) EXPECT_EQ(FollowCollectionName(c.text, before, u), c.now) << c.text;
    // A collection deleted and one of the same name added again is another one.
    u.iCollection.push_back({"Box", "", ""});
    // The re-added "Box" is a different collection from the one in the snapshot, so the text still
    // follows to nothing.
    EXPECT_EQ(FollowCollectionName("Box", before, u), "");
}

}  // namespace
}  // namespace velmora
