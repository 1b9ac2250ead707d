/*
 * Tests Fast Add on ToolsFixture's catalogue: the text shown for each coin, captions, quantities,
 * and which coins are offered when only coins not yet owned are wanted. It also checks how
 * FastAddCoins builds the records it adds, the order it puts them in, and how often it reports
 * progress. FastAddRun presets a request for the Lincoln type and choices of grade F-12 and
 * quantity 1, and it stores each progress value the callback gets.
 */
#include <gtest/gtest.h>

#include "inventory/FastAdd.h"
#include "inventory/ToolsFixture.h"

namespace velmora::test {
namespace {

TEST(FastAddText, EntryTexts) {
    struct Case {
        int16_t year;
        const char* mint;
        const char* variety;
        const char* text;
    } cases[] = {
        {1909, "D", "VDB", "1909-D, VDB"}, {1909, "D", "", "1909-D"},   {1909, " D", "", "1909-D"},
        {0, "D", "X", "DX"},               {0, "", "X", "X"},           {1909, "", "VDB", "1909, VDB"},
        {1909, " ", " ", "1909"},          {1909, "", " VDB", "1909,  VDB"},
    };
    // Entry text is year, "-" and mint, then ", " and variety. The mint is trimmed (" D" gives
    // "D") and blank parts are dropped. Year 0 drops the year and the hyphen, giving "DX". The
    // variety is not trimmed, so " VDB" leaves two spaces.
    for (const Case& c : cases) {
        CoinRec coin;
        coin.iYear = c.year;
        coin.sMint = c.mint;
        coin.sVariety = c.variety;
        EXPECT_EQ(FastAddEntryText(coin, Locale{}), c.text) << c.year << c.mint << c.variety;
    }
}

TEST(FastAddText, CaptionsAndTypeTitle) {
    EXPECT_EQ(FastAddCaption(0), "Fast Add to Inventory");
    EXPECT_EQ(FastAddCaption(1), "Fast Add to Want List");
    EXPECT_EQ(FastAddCaption(2), "Fast Add to Order List");
    EXPECT_EQ(FastAddCaption(3), "Fast Add to Sell List");
    EXPECT_EQ(FastAddCaption(4), "Fast Add to Sold List");

    ToolsFixture f;
    f.app.master.mType[static_cast<std::size_t>(f.lincoln)].sName = " Lincoln ";
    // The type name is trimmed and the category is added. With only one country there is no
    // country prefix.
    EXPECT_EQ(FastAddTypeTitle(f.app.master, f.lincoln), "Lincoln Cents");
    InsertCountry(f.app.master, {"CAN", "Canada", "Dollar"}, f.app.locale);
    // A second country brings in the country abbreviation as a prefix.
    EXPECT_EQ(FastAddTypeTitle(f.app.master, f.lincoln), "USA - Lincoln Cents");
}

TEST(FastAddText, Quantity) {
    EXPECT_EQ(QuantityOf("1"), 1);
    // Leading text is read as a number, and trailing text is ignored. Halves go to the even
    // number: 2.5 gives 2 and 3.5 gives 4. Text that is not a number gives 0, and so does 40000.
    EXPECT_EQ(QuantityOf(" 2.5"), 2);
    EXPECT_EQ(QuantityOf("3.5 coins"), 4);
    EXPECT_EQ(QuantityOf("abc"), 0);
    EXPECT_EQ(QuantityOf("40000"), 0);
    // Thousands separators are taken from the locale: "," by default, and "." in the German-style
    // locale below, where "," is the decimal mark.
    EXPECT_EQ(QuantityOf("1,500"), 1500);
    const Locale de{",", ".", ".", "dd.MM.yyyy"};
    EXPECT_EQ(QuantityOf("2,5", de), 2);
    EXPECT_EQ(QuantityOf("1.500", de), 1500);
}

std::vector<std::string> Texts(const std::vector<FastAddEntry>& entries) {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.text);
    return out;
}

TEST(FastAddList, NotOwnedFilterLooksOnlyAtOwnedRecordsOfTheType) {
    ToolsFixture f;
    auto all = FastAddEntries(f.app.master, f.app.user, f.lincoln, true, f.app.locale);
    // All five Lincoln coins in catalogue order. The blank mint of the 1909 coin adds nothing to
    // its text.
    ASSERT_EQ(Texts(all), (std::vector<std::string>{"1909, VDB", "1909-S, VDB", "1910", "1910-D", "1911-S"}));
    EXPECT_EQ(all[3].coin, f.CoinAt(f.lincoln, 1910, "D"));

    // These records cover each case. 1910-D is owned in a collection and hidden. 1909-S is only
    // wanted and 1911-S is sold, so both stay. The 1909 record with mint "  " hides the blank-mint
    // coin once trimmed. The 1910 record under another type name does not hide the 1910 coin.
    f.Own(f.CoinAt(f.lincoln, 1910, "D"), kOwned, "Album");  // owned, in a collection
    f.Own(f.CoinAt(f.lincoln, 1909, "S"), kWanted);
    f.Own(f.CoinAt(f.lincoln, 1911, "S"), kSold);
    f.Own(f.CoinAt(f.lincoln, 1909, " ")).sMint = "  ";  // the same trimmed mint mark
    InventoryRec& other = f.Own(f.CoinAt(f.lincoln, 1910, " "));
    other.sType = "Lincoln Memorial";  // another type of the same year
    auto notOwned = FastAddEntries(f.app.master, f.app.user, f.lincoln, true, f.app.locale);
    EXPECT_EQ(Texts(notOwned), (std::vector<std::string>{"1909-S, VDB", "1910", "1911-S"}));
    // Without the filter, all five coins are listed again.
    EXPECT_EQ(FastAddEntries(f.app.master, f.app.user, f.lincoln, false, f.app.locale).size(), 5u);

    OwnedCoins owned(f.app.master, f.app.user, f.lincoln);
    CoinRec variety = f.app.master.mCoin[static_cast<std::size_t>(f.CoinAt(f.lincoln, 1909, " "))];
    EXPECT_TRUE(owned.Contains(variety));
    variety.sVariety = "vdb";  // varieties compare exactly
    EXPECT_FALSE(owned.Contains(variety));
}

TEST(FastAddList, ABadTypeListsNothing) {
    ToolsFixture f;
    // A type position out of range gives an empty list, and -1 gives an empty title.
    EXPECT_TRUE(FastAddEntries(f.app.master, f.app.user, 99, true, f.app.locale).empty());
    EXPECT_EQ(FastAddTypeTitle(f.app.master, -1), "");
}

struct FastAddRun : ToolsFixture {
    FastAddRequest req;
    FastAddChoices ch;
    std::vector<int32_t> progress;

    FastAddRun() {
        req.type = lincoln;
        ch.grade = "F-12";
        ch.qty = "1";
    }
    std::size_t Add(const std::vector<int32_t>& coins) {
        // Returns how many records were added, taken from the size of the positions FastAddCoins
        // returns.
        return FastAddCoins(app, coins, req, ch, [&](int32_t n) { progress.push_back(n); }).size();
    }
    std::vector<int32_t> LincolnCoins() const {
        std::vector<int32_t> v;
        for (auto& e : FastAddEntries(app.master, app.user, lincoln, false, app.locale)) v.push_back(e.coin);
        return v;
    }
};

TEST(FastAddAdding, RecordFieldsForACollectionAndStatus) {
    FastAddRun f;
    f.app.user.iCollection.push_back({"Album", "", ""});
    f.app.user.iCollection.push_back({"Box", "", ""});
    // Collection index 1 puts the name "Box" into the record.
    f.req.collection = 1;
    f.req.status = kOnOrder;
    // "2.5" rounds to a quantity of 2, as in QuantityOf.
    f.ch.qty = "2.5";
    int32_t coin = f.CoinAt(f.lincoln, 1909, "S");
    // The proof and set flags come from the coin, not from the request.
    f.app.master.mCoin[static_cast<std::size_t>(coin)].bProof = kYes;
    f.app.master.mCoin[static_cast<std::size_t>(coin)].bSet = kYes;
    ASSERT_EQ(f.Add({coin}), 1u);
    ASSERT_EQ(f.app.user.lInventory(), 1);
    const InventoryRec& r = f.app.user.iInventory[0];
    EXPECT_EQ(r.sCountry, "USA");
    EXPECT_EQ(r.sCategory, "Cents");
    EXPECT_EQ(r.sType, "Lincoln");
    EXPECT_EQ(r.fDenomination, 0.01f);
    EXPECT_EQ(r.fFaceValue, 0.01f);
    EXPECT_EQ(r.iTypeStart, 1909);
    EXPECT_EQ(r.iYear, 1909);
    EXPECT_EQ(r.sMint, "S");
    EXPECT_EQ(r.sVariety, "VDB");
    EXPECT_EQ(r.bRegular, kYes);
    EXPECT_EQ(r.bProof, kYes);
    EXPECT_EQ(r.bCoinSet, kYes);
    EXPECT_EQ(r.sCollection, "Box");
    EXPECT_EQ(r.sGrade, "F-12");
    EXPECT_EQ(r.sService, "None");
    EXPECT_EQ(r.iQty, 2);
    EXPECT_EQ(r.iStatus, kOnOrder);
    EXPECT_EQ(r.dtCreated, kTestToday);
    EXPECT_EQ(r.dtBought, kTestToday);
    EXPECT_EQ(r.dtSold, 0);
    EXPECT_EQ(r.dSellPrice, 0);
    EXPECT_TRUE(r.sDealer.empty() && r.sNotes.empty() && r.sObverseFile.empty() && r.sCatalogNo.empty());
    EXPECT_TRUE(f.app.user.bUserChanged[kFlagInventory]);
    EXPECT_FALSE(f.app.user.bUserChanged[kFlagCollections]);
}

TEST(FastAddAdding, ValueAndCostRules) {
    FastAddRun f;
    int32_t coin = f.CoinAt(f.lincoln, 1910, "D");
    f.app.master.mValue[static_cast<std::size_t>(coin)][2] = 4.5f;  // F-12
    struct Case {
        PriceRule rule;
        const char* fixed;
        float market;
        double expected;
    } cases[] = {
        {PriceRule::Market, "", 4.5f, 4.5},
        {PriceRule::Market, "", kRare, 0},  // rare in the grade
        {PriceRule::Face, "", 4.5f, static_cast<double>(0.01f)},
        {PriceRule::Fixed, "12.25abc", 4.5f, 12.25},
        {PriceRule::Fixed, "abc", 4.5f, 0},
        {PriceRule::None, "7", 4.5f, 0},
    };
    for (const Case& c : cases) {
        f.app.master.mValue[static_cast<std::size_t>(coin)][2] = c.market;
        f.ch.valueRule = f.ch.costRule = c.rule;
        f.ch.fixedValue = c.fixed;
        f.ch.fixedCost = c.fixed;
        InventoryRec r = FastAddRecord(f.app, coin, f.req, f.ch);
        EXPECT_DOUBLE_EQ(r.dValue, c.expected) << static_cast<int>(c.rule) << c.fixed;
        EXPECT_DOUBLE_EQ(r.dCost, c.expected) << static_cast<int>(c.rule) << c.fixed;
    }
    // The two rules are independent.
    f.app.master.mValue[static_cast<std::size_t>(coin)][2] = 4.5f;
    f.ch.valueRule = PriceRule::Market;
    f.ch.costRule = PriceRule::Fixed;
    f.ch.fixedCost = "3";
    InventoryRec r = FastAddRecord(f.app, coin, f.req, f.ch);
    EXPECT_DOUBLE_EQ(r.dValue, 4.5);
    EXPECT_DOUBLE_EQ(r.dCost, 3);
    // Fixed amounts typed in a decimal-comma locale.
    f.app.locale = Locale{",", ".", ".", "dd.MM.yyyy"};
    f.ch.fixedCost = "12,50";
    EXPECT_DOUBLE_EQ(FastAddRecord(f.app, coin, f.req, f.ch).dCost, 12.5);
}

TEST(FastAddAdding, ProgressEveryFifthRecordAndKeyOrder) {
    FastAddRun f;
    std::vector<int32_t> coins;
    for (int i = 0; i < 7; ++i) coins.push_back(f.AddCoin(f.lincoln, static_cast<int16_t>(1920 + i), "D", ""));
    // The five Lincoln coins plus the seven just inserted make twelve.
    coins = f.LincolnCoins();
    std::vector<int32_t> twelve(coins.rbegin(), coins.rend());  // reverse order: inserted in key order anyway
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(f.Add(twelve), 12u);
    // The positions follow the inserts one after the other: the reverse order
    // puts every record in front of the ones before it.
    f.app.user.iInventory.clear();
    // Each coin sorts before the ones added before it, so every insert lands at position 0.
    auto positions = FastAddCoins(f.app, {twelve[0], twelve[1], twelve[2]}, f.req, f.ch);
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 0, 0}));
    // Only the first call had a callback: with twelve records it reported before records 0, 5 and
    // 10.
    EXPECT_EQ(f.progress, (std::vector<int32_t>{0, 5, 10}));
    // Whatever order the coins are given in, the inventory ends up sorted by InventoryKey.
    for (int32_t i = 1; i < f.app.user.lInventory(); ++i)
        EXPECT_LE(InventoryKey(f.app.user.iInventory[static_cast<std::size_t>(i - 1)], false, f.app.locale),
                  InventoryKey(f.app.user.iInventory[static_cast<std::size_t>(i)], false, f.app.locale));
}

TEST(FastAddAdding, NothingSelectedAddsNothing) {
    FastAddRun f;
    EXPECT_EQ(f.Add({}), 0u);
    // Even with no coins there is one progress report, 0, and the inventory is not marked as
    // changed.
    EXPECT_EQ(f.progress, (std::vector<int32_t>{0}));
    EXPECT_EQ(f.app.user.lInventory(), 0);
    EXPECT_FALSE(f.app.user.bUserChanged[kFlagInventory]);
}

TEST(FastAddAdding, AFullInventorySkipsTheRecordsSilently) {
    FastAddRun f;
    // Only one place is left: the first coin is added and the other eleven are skipped without a
    // message.
    f.app.user.iInventory.resize(kMaxRecords - 1);
    EXPECT_EQ(f.Add(f.LincolnCoins()), 1u);
    EXPECT_EQ(f.app.user.lInventory(), kMaxRecords);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(FastAddAdding, WhatTheUserIsToldAboutCoinsNotAdded) {
    // Empty when every asked-for coin was added, including when none was asked. Otherwise the
    // missing count is given, with "coin was" or "coins were".
    EXPECT_EQ(NotAddedMessage(5, 5), "");
    EXPECT_EQ(NotAddedMessage(0, 0), "");
    EXPECT_EQ(NotAddedMessage(5, 4), "The inventory table is full.  1 coin was not added.");
    EXPECT_EQ(NotAddedMessage(5, 1), "The inventory table is full.  4 coins were not added.");
}

}  // namespace
}  // namespace velmora::test
