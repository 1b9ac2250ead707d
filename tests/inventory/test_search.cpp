/*
 * Checks inventory search. It covers how SearchInventory matches records against a type, date,
 * mint and variety, the text of each result line, what happens when nothing matches or a record is
 * corrupt, and what SearchOpenRequest returns for a result. SearchFixture builds records on top of
 * ToolsFixture. Found drops the line texts, so each expectation is just the list of record indexes
 * in result order. Criteria are written as {type, date, mint, variety}, with -1 for no type.
 */
#include <gtest/gtest.h>

#include "inventory/Search.h"
#include "inventory/ToolsFixture.h"

namespace velmora::test {
namespace {

struct SearchFixture : ToolsFixture {
    // Lincoln records of the given years and mint marks, appended in order.
    void Years(std::initializer_list<std::pair<int16_t, const char*>> coins) {
        // Every record starts from the same catalogue coin, the one CoinAt finds for lincoln, 1910
        // and D. Each then has its year and mint overwritten, so only those two fields tell the
        // records apart.
        int32_t coin = CoinAt(lincoln, 1910, "D");
        for (auto [year, mint] : coins) {
            InventoryRec& r = Own(coin);
            r.iYear = year;
            r.sMint = mint;
        }
    }
    std::vector<int32_t> Found(SearchCriteria c) {
        std::vector<int32_t> out;
        // Only the record index of each line is kept. The single no-match line carries index -1,
        // which is why an empty result is written as {-1} below.
        for (auto& [line, index] : SearchInventory(app, c)) out.push_back(index);
        return out;
    }
};

TEST(SearchMatch, YearMintAndVarietyArePrefixes) {
    SearchFixture f;
    // Indexes 0 to 6 in order: 1899-D, 1900 blank, 1955-S, 1999-D, year 19 with D, 2019 blank,
    // year 0 with D.
    f.Years({{1899, "D"}, {1900, " "}, {1955, "S"}, {1999, "D"}, {19, "D"}, {2019, " "}, {0, "D"}});
    f.app.user.iInventory[2].sVariety = "No Date";
    f.app.user.iInventory[3].sVariety = "no date";
    f.app.user.iInventory[4].sVariety = "Normal";

    // The date is compared as a prefix of the year's text. For example "19" finds 1900, 1955, 1999
    // and 19, but neither 1899 nor 2019. Surrounding spaces are ignored and "*" matches anything.
    // Variety matching keeps case, so "No" finds "No Date" and "Normal".
    struct Case {
        const char* date;
        const char* mint;
        const char* variety;
        std::vector<int32_t> found;
    } cases[] = {
        {"19", "", "", {1, 2, 3, 4}},  // 1900 to 1999 and the year 19
        {" 19 ", "*", "", {1, 2, 3, 4}},
        {"*", "*", "*", {0, 1, 2, 3, 4, 5, 6}},
        {"", "D", "", {0, 3, 4, 6}},
        {"", "", "No", {2, 4}},  // not "no date"
        {"", "", "no", {3}},
        {"1955", "S", "No D", {2}},
        {"0", "", "", {-1}},  // a year of 0 is written as nothing
        {"18", "S", "", {-1}},
    };
    // Date and mint are streamed after a failed comparison so the failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(f.Found({-1, c.date, c.mint, c.variety}), c.found) << c.date << "|" << c.mint;
}

TEST(SearchMatch, ATypeOfTheUsaWithoutMintMarkFindsTheBlankMintMark) {
    SearchFixture f;
    // Index 2 carries the mint text " S" with a leading space.
    f.Years({{1910, " "}, {1910, "D"}, {1911, " S"}});
    f.Own(f.CoinAt(f.mercury, 1917, " "));
    // With this type chosen and no mint asked for, the blank 1910 and the " S" record are found
    // but the 1910-D is not. "*" lifts that limit, and "D" finds only the D record.
    EXPECT_EQ(f.Found({f.lincoln, "", "", ""}), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(f.Found({f.lincoln, "", "*", ""}), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(f.Found({f.lincoln, "", "D", ""}), (std::vector<int32_t>{1}));
    EXPECT_EQ(f.Found({f.mercury, "", "", ""}), (std::vector<int32_t>{3}));
    // No type chosen: no country, so no blank mint mark is asked for.
    EXPECT_EQ(f.Found({-1, "", "", ""}), (std::vector<int32_t>{0, 1, 2, 3}));

    // Another country's coins without a mint mark match any mint mark.
    f.app.master.mCountry[0].sAbbrev = "US";
    for (auto& r : f.app.user.iInventory) r.sCountry = "US";
    // The 1910-D is now found by an empty mint search as well.
    EXPECT_EQ(f.Found({f.lincoln, "", "", ""}), (std::vector<int32_t>{0, 1, 2}));
}

TEST(SearchMatch, TypeCategoryAndCountryArePrefixesToo) {
    SearchFixture f;
    f.Years({{1910, " "}});
    f.app.user.iInventory[0].sType = "Lincoln Wheat";
    f.app.user.iInventory[0].sCategory = "Centsx";
    f.Years({{1910, " "}});
    f.app.user.iInventory[1].sType = "lincoln";
    // Record 0's longer type and category texts still match the chosen type, since both are
    // compared as prefixes. Record 1's lowercase "lincoln" does not.
    EXPECT_EQ(f.Found({f.lincoln, "", "", ""}), (std::vector<int32_t>{0}));
}

TEST(SearchLines, LineTexts) {
    SearchFixture f;
    f.app.user.iCollection.push_back({"Album", "", ""});
    InventoryRec& dime = f.Own(f.CoinAt(f.mercury, 1916, "D"));
    InventoryRec& cents = f.Own(f.CoinAt(f.lincoln, 1909, "S"), kToBeSold, "Album", 3);
    InventoryRec& zero = f.Own(f.CoinAt(f.lincoln, 1910, " "), kSold);
    zero.iYear = 0;
    (void)dime;
    (void)cents;
    auto lines = SearchInventory(f.app, {});
    ASSERT_EQ(lines.size(), 3u);
    // One coin, owned: year and mint run together, then the type name and the status tag.
    EXPECT_EQ(lines[0].first, "1916D Mercury Dime [owned]");
    // Three coins make the name plural. The variety follows in parentheses and the collection in
    // braces, each separated by two spaces.
    EXPECT_EQ(lines[1].first, "1909S Lincoln Cents (VDB)  {Album}  [to be sold]");
    // Year 0 and a blank mint leave only spaces before the name.
    EXPECT_EQ(lines[2].first, "  Lincoln Cent [sold]");
    EXPECT_EQ(lines[2].second, 2);

    const char* tags[] = {" [owned]", " [wanted]", " [on order]", " [to be sold]", " [sold]"};
    // Each status from 0 to 4 is checked against its tag in the table above.
    for (int16_t s = 0; s < 5; ++s) {
        zero.iStatus = s;
        std::string line;
        ASSERT_TRUE(SearchLine(f.app.master, zero, f.app.locale, line));
        EXPECT_EQ(line, std::string("  Lincoln Cent") + tags[s]);
    }
    InsertCountry(f.app.master, {"CAN", "Canada", "Dollar"}, f.app.locale);
    // Once the master tables hold a second country, lines also name the record's country.
    EXPECT_EQ(SearchInventory(f.app, {})[0].first, "1916D Mercury Dime [owned]  (USA)");
}

TEST(SearchLines, NoMatchGivesOneLineThatOpensNothing) {
    SearchFixture f;
    auto lines = SearchInventory(f.app, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "No matches found.");
    EXPECT_EQ(lines[0].second, -1);
    EXPECT_EQ(SearchOpenRequest(f.app, -1).record, -1);
}

TEST(SearchLines, ACorruptRecordEndsTheSearch) {
    SearchFixture f;
    f.Years({{1910, " "}, {1911, " "}, {1912, " "}});
    f.app.user.iInventory[1].sCategory.clear();
    f.Years({{1913, " "}});
    f.app.user.iInventory[3].sCategory.clear();
    f.app.user.iInventory[3].iQty = 2;  // two or more coins: not corrupt
    auto lines = SearchInventory(f.app, {});
    ASSERT_EQ(lines.size(), 1u);
    // The search stops at record 1, the first with an empty category, so only record 0's line is
    // returned.
    EXPECT_EQ(lines[0].second, 0);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].title, "Corrupt Database");
    // The message counts records from one, so index 1 appears as #2. One message is shown even
    // though record 3 also has an empty category.
    EXPECT_EQ(f.ui.messages[0].text,
              "Database Error:  Corrupt Record - \r\nInventory database record #2 is corrupt.  "
              "frmSearch::cmdOK::Len(iInventory(idx).sCategory) < 1.");

    // A corrupt first match leaves the list empty, without "No matches found.".
    f.app.user.iInventory[0].sCategory.clear();
    // A corrupt first match is also reported.
    EXPECT_TRUE(SearchInventory(f.app, {}).empty());
    // A search that does not meet it is unaffected.
    EXPECT_EQ(f.Found({-1, "1913", "", ""}), (std::vector<int32_t>{3}));
}

TEST(SearchOpen, RequestForAResult) {
    SearchFixture f;
    f.app.user.iCollection.push_back({"Album", "", ""});
    f.app.user.iCollection.push_back({"Box", "", ""});
    f.app.user.iCollection.push_back({"Box", "", ""});
    f.Own(f.CoinAt(f.mercury, 1916, "D"), kWanted, "Box");
    InventoryRec& lost = f.Own(f.CoinAt(f.lincoln, 1910, "D"), kSold, "Gone");
    lost.sVariety = "not in the catalogue";

    SearchOpen o = SearchOpenRequest(f.app, 0);
    EXPECT_EQ(o.record, 0);
    EXPECT_EQ(o.type, f.mercury);
    // Box is listed twice, and the first one, index 1, is taken.
    EXPECT_EQ(o.collection, 1);
    EXPECT_EQ(o.status, kWanted);

    o = SearchOpenRequest(f.app, 1);
    EXPECT_EQ(o.record, 1);
    // With a collection absent from the table and a variety the catalogue lacks, type and
    // collection both come back -1, while the record and status are still given.
    EXPECT_EQ(o.type, -1);
    EXPECT_EQ(o.collection, -1);
    EXPECT_EQ(o.status, kSold);
    EXPECT_EQ(SearchOpenRequest(f.app, 2).record, -1);  // outside the table
}

}  // namespace
}  // namespace velmora::test
