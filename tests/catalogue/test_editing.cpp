/*
 * Tests the catalogue editing rules: trimmed, case-sensitive uniqueness within a parent, clamping
 * of typed years, locale-aware number and mintage formatting, the save calls with their messages,
 * and the texts of maintenance lists and delete prompts. The save calls take the record index by
 * reference: -1 asks for a new record, and a save sets it to where the record was filed, so the
 * same editor saving again overwrites that record. Save tests start from the Catalogue fixture and
 * read messages back from the fake UI.
 */
#include <gtest/gtest.h>

#include "catalogue/Editing.h"
#include "catalogue/Maintenance.h"
#include "support/Fakes.h"

using namespace velmora;
using velmora::test::TestApp;

TEST(Uniqueness, TrimmedExactAndWithinItsParent) {
    MasterDb m;
    // The stored abbreviation has a trailing space, yet " US" is found: both sides are trimmed
    // before an exact, case-sensitive comparison.
    m.mCountry.push_back({"US ", "United States", "Dollar"});
    CategoryRec c;
    c.sName = "Cents";
    c.iCountry = 0;
    m.mCategory.push_back(c);
    TypeRec t;
    t.sName = "Lincoln Wheat";
    t.iCateg = 0;
    m.mType.push_back(t);
    m.mGrade.push_back({"MS-65", "Gem", 65, 0});
    m.mMint.push_back({"D", "Denver"});
    m.mService.push_back({"PCGS", "Professional"});
    CoinRec coin;
    coin.iType = 0;
    coin.iYear = 1909;
    coin.sMint = "S";
    coin.sVariety = "VDB";
    m.mCoin.push_back(coin);

    EXPECT_TRUE(CountryExists(m, " US"));
    EXPECT_FALSE(CountryExists(m, "us"));
    // Category and type names are unique only within their parent, so the same name under another
    // parent index is free.
    EXPECT_TRUE(CategoryExists(m, "Cents", 0));
    EXPECT_FALSE(CategoryExists(m, "Cents", 1));
    EXPECT_TRUE(TypeExists(m, "Lincoln Wheat ", 0));
    EXPECT_FALSE(TypeExists(m, "Lincoln Wheat", 1));
    EXPECT_TRUE(GradeExists(m, "MS-65"));
    EXPECT_FALSE(GradeExists(m, "ms-65"));
    EXPECT_TRUE(MintExists(m, "D", "Denver"));
    EXPECT_FALSE(MintExists(m, "D", "Dahlonega"));
    EXPECT_TRUE(ServiceExists(m, "PCGS"));
    EXPECT_TRUE(CoinExists(m, 1909, 0, "S", "VDB"));
    EXPECT_FALSE(CoinExists(m, 1909, 1, "S", "VDB"));
    // A coin matches on year, type, mark and variety together; changing only the mark from S to
    // empty makes it a different coin.
    EXPECT_FALSE(CoinExists(m, 1909, 0, "", "VDB"));
}

TEST(LeavingField, YearsAreKeptWithinTheirParent) {
    // Type starting year within category 1793 to 1857.
    EXPECT_EQ(LeaveTypeStartYear("1790", 1793, 1857), "1793");
    EXPECT_EQ(LeaveTypeStartYear("1860", 1793, 1857), "1857");
    EXPECT_EQ(LeaveTypeStartYear("1800", 1793, 1857), "1800");
    EXPECT_EQ(LeaveTypeStartYear("2030", 1793, 0), "2030");
    // Ending year.
    EXPECT_EQ(LeaveTypeEndYear("", "1800", 1857), "1857");
    EXPECT_EQ(LeaveTypeEndYear("", "1800", 0), "");
    EXPECT_EQ(LeaveTypeEndYear("1795", "1800", 1857), "1800");
    EXPECT_EQ(LeaveTypeEndYear("1900", "1800", 1857), "1857");
    EXPECT_EQ(LeaveTypeEndYear("1820", "1800", 0), "1820");
    // Coin years: type 1909 to 1958, and a type still issued.
    EXPECT_EQ(LeaveCoinYear("1900", 1909, 1958, 2026), "1909");
    EXPECT_EQ(LeaveCoinYear("1960", 1909, 1958, 2026), "1958");
    EXPECT_EQ(LeaveCoinYear("1930", 1909, 1958, 2026), "1930");
    EXPECT_EQ(LeaveCoinYear("2031", 1982, 0, 2026), "2026");
    EXPECT_EQ(LeaveCoinYear("2001", 1982, 0, 2026), "2001");
}

TEST(LeavingField, NumbersReformattedOnlyWhenTheyAreNumbers) {
    Locale loc;
    // Only text that parses as a single number is rewritten to the pattern's decimals; "abc" and
    // "1.2.3" come back as typed.
    EXPECT_EQ(ReformatNumber("1", "#0.000", loc), "1.000");
    EXPECT_EQ(ReformatNumber(".5", "#0.00", loc), "0.50");
    EXPECT_EQ(ReformatNumber("abc", "#0.00", loc), "abc");
    EXPECT_EQ(ReformatNumber("1.2.3", "#0.00", loc), "1.2.3");
    // Mintages gain grouping separators and lose surrounding spaces; already grouped or empty text
    // stays as it is.
    EXPECT_EQ(FormatMintage("1234567", loc), "1,234,567");
    EXPECT_EQ(FormatMintage(" ? ", loc), "?");
    EXPECT_EQ(FormatMintage("1,234,567", loc), "1,234,567");
    EXPECT_EQ(FormatMintage("", loc), "");
    Locale de{",", ".", ".", "dd.MM.yyyy"};
    EXPECT_EQ(FormatMintage("1234567", de), "1.234.567");
    // Typed in a decimal-comma locale.
    EXPECT_EQ(ReformatNumber("0,01", "#0.000", de), "0,010");
    EXPECT_EQ(ReformatNumber("0,5", "#0.00", de), "0,50");
    // In the comma-decimal locale a period is a grouping separator, so "1.500" reads as fifteen
    // hundred, as "1,500" does in the default locale.
    EXPECT_EQ(ReformatNumber("1.500", "#0.00", de), "1500,00");
    EXPECT_EQ(ReformatNumber("1,500", "#0.00", loc), "1500.00");
}

namespace {
// Two countries, CA at 0 and US at 1, one category under US, one type in it, two services and one
// mint, so saves meet existing records.
struct Catalogue : TestApp {
    Catalogue() {
        MasterDb& m = app.master;
        m.mCountry.push_back({"CA", "Canada", "Dollar"});
        m.mCountry.push_back({"US", "United States", "Dollar"});
        CategoryRec c;
        c.sName = "Cents";
        c.iCountry = 1;
        m.mCategory.push_back(c);
        TypeRec t;
        t.sName = "Lincoln Wheat";
        t.iCateg = 0;
        m.mType.push_back(t);
        m.mService.push_back({"NGC", "Numismatic"});
        m.mService.push_back({"PCGS", "Professional"});
        m.mMint.push_back({"D", "Denver"});
    }
    std::string LastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
};
}  // namespace

TEST(Save, DuplicateAndNotFoundMessages) {
    Catalogue t;
    int16_t i = -1;
    // A duplicate abbreviation is refused with a plain message box that carries no icon.
    EXPECT_EQ(SaveCountry(t.app, i, {"US", "x", "y"}), SaveResult::Duplicate);
    EXPECT_EQ(t.LastMessage(), "'US' already exists.\r\nEnter a different country abbreviation.");
    EXPECT_EQ(t.ui.messages.back().icon, Icon::None);

    i = -1;
    CategoryRec c;
    c.sName = " Cents ";
    c.iCountry = 1;
    EXPECT_EQ(SaveCategory(t.app, i, c), SaveResult::Duplicate);
    EXPECT_EQ(t.LastMessage(), "'Cents' category already exists.\r\nEnter a different category name.");
    c.iCountry = 0;  // the same name in another country is fine
    // Saving sets i to the new category's index, which is why i is reset to -1 before each later
    // new record.
    EXPECT_EQ(SaveCategory(t.app, i, c), SaveResult::Saved);
    EXPECT_EQ(t.app.master.mCategory[static_cast<std::size_t>(i)].sName, "Cents");

    i = -1;
    EXPECT_EQ(SaveMint(t.app, i, {"D", "Denver"}), SaveResult::Duplicate);
    EXPECT_EQ(t.LastMessage(), "'D-Denver' already exists.\r\nEnter different mint information.");
    EXPECT_EQ(SaveMint(t.app, i, {"D", "Dahlonega"}), SaveResult::Saved);

    // An existing service: a new name is saved, an unknown abbreviation refused.
    i = 1;
    EXPECT_EQ(SaveService(t.app, i, {"PCGS", "Renamed"}), SaveResult::Saved);
    EXPECT_EQ(t.app.master.mService[1].sName, "Renamed");
    EXPECT_EQ(SaveService(t.app, i, {"ANACS", "Renamed"}), SaveResult::NotFound);
    EXPECT_EQ(t.LastMessage(), "Could not locate the grading service to update.");
    EXPECT_EQ(t.app.master.mService[1].sAbbrev, "PCGS");

    i = -1;
    TypeRec ty;
    ty.sName = "Lincoln Wheat";
    ty.iCateg = t.app.master.mType[0].iCateg;  // moved by the category filed before it
    EXPECT_EQ(SaveType(t.app, i, ty, "Cents (US)"), SaveResult::Duplicate);
    EXPECT_EQ(t.LastMessage(), "'Lincoln Wheat Cents (US)' already exists.\r\nEnter different type information.");

    int32_t coin = -1;
    CoinRec k;
    k.iType = 0;
    k.iYear = 1909;
    k.sMint = "S";
    k.sVariety = "VDB ";
    k.sMintage = "484000";
    // A new coin has its mintage grouped, its variety trimmed and a value row appended with it.
    EXPECT_EQ(SaveCoin(t.app, coin, k), SaveResult::Saved);
    EXPECT_EQ(t.app.master.mCoin[0].sMintage, "484,000");
    EXPECT_EQ(t.app.master.mCoin[0].sVariety, "VDB");
    EXPECT_EQ(t.app.master.mValue.size(), 1u);
    int32_t again = -1;
    EXPECT_EQ(SaveCoin(t.app, again, k), SaveResult::Duplicate);
    EXPECT_EQ(t.LastMessage(), "'1909S VDB' already exists.\r\nEnter different coin information.");
    k.iType = 1;  // the same coin in another type is accepted
    EXPECT_EQ(SaveCoin(t.app, again, k), SaveResult::Saved);

    int16_t g = 0;
    t.app.master.mGrade.push_back({"MS-65", "Gem", 65, 0});
    // Editing grade 0 with an abbreviation other than the stored MS-65 is refused as not found.
    EXPECT_EQ(SaveGrade(t.app, g, {"MS-66", "Gem", 66, 0}), SaveResult::NotFound);
    EXPECT_EQ(t.LastMessage(), "Could not locate the grade to update.");
}

TEST(Save, NewRecordIsFiledAndTheEditorGoesOnWithIt) {
    Catalogue t;
    int16_t i = -1;
    EXPECT_EQ(SaveCountry(t.app, i, {" AU ", " Australia", "Dollar "}), SaveResult::Saved);
    // AU sorts before CA, so it is filed at 0 and the Cents category's country index moves from 1
    // to 2.
    ASSERT_EQ(i, 0);  // filed before CA
    EXPECT_TRUE(t.app.master.mCountry[0] == (CountryRec{"AU", "Australia", "Dollar"}));
    EXPECT_EQ(t.app.master.mCategory[0].iCountry, 2) << "the category moved with its country";
    EXPECT_TRUE(t.app.master.bMasterChanged[kFlagCountry]);
    // The same editor saving again overwrites the record it now shows.
    EXPECT_EQ(SaveCountry(t.app, i, {"AU", "Commonwealth of Australia", "Dollar"}), SaveResult::Saved);
    EXPECT_EQ(t.app.master.iCountries(), 3);
    EXPECT_EQ(t.app.master.mCountry[0].sName, "Commonwealth of Australia");
}

TEST(Save, CategoryNeedsACountryAndCoinKeepsItsMark) {
    Catalogue t;
    int16_t i = -1;
    CategoryRec c;
    c.sName = "Dimes";
    c.iCountry = -1;
    // A category with country index -1 is refused as incomplete, adds nothing and shows a message.
    EXPECT_EQ(SaveCategory(t.app, i, c), SaveResult::Incomplete);
    EXPECT_EQ(t.app.master.iCategories(), 1);
    EXPECT_FALSE(t.ui.messages.empty());

    // A coin whose stored mark is not in the mint list is still updated,
    // flags only, keeping its mark, year, variety and value row.
    CoinRec k;
    k.iType = 0;
    k.iSeqNo = 1;
    k.iYear = 1909;
    k.sMint = "X";
    k.sVariety = "VDB";
    t.app.master.mCoin.push_back(k);
    ValueRow v{};
    v[0] = 5;
    t.app.master.mValue.push_back(v);
    int32_t coin = 0;
    CoinRec edited = k;
    edited.sMint = "";
    edited.bProof = kYes;
    EXPECT_EQ(SaveCoin(t.app, coin, edited), SaveResult::Saved);
    EXPECT_EQ(t.app.master.mCoin[0].sMint, "X");
    EXPECT_EQ(t.app.master.mCoin[0].bProof, kYes);
    EXPECT_EQ(t.app.master.mValue[0][0], 5);
}

TEST(Maintenance, EntriesHeadingAndPrompts) {
    Catalogue t;
    MasterDb& m = t.app.master;
    m.mType[0].iStartYear = 1909;
    m.mType[0].iEndYear = 1958;
    m.mCategory[0].iStartYear = 1793;
    CoinRec k;
    k.iYear = 0;
    k.sMint = " ";
    k.sVariety = "";
    m.mCoin.push_back(k);
    k.iYear = 1909;
    k.sMint = "S";
    k.sVariety = "VDB";
    m.mCoin.push_back(k);

    using V = std::vector<Choice>;
    // A type's entry joins country abbreviation, category, type name and year span; the category's
    // end of 0 shows as Present.
    EXPECT_EQ(ChoiceEntries(m, TableId::Type, 0), (V{{"US - Cents - Lincoln Wheat (1909 - 1958)", 0}}));
    EXPECT_EQ(ChoiceEntries(m, TableId::Category, 0), (V{{"US - Cents (1793 - Present)", 0}}));
    EXPECT_EQ(ChoiceEntries(m, TableId::Coin, 0), (V{{"  ", 0}, {"1909S VDB", 1}}));
    EXPECT_EQ(ChoiceEntries(m, TableId::Coin, 1), V{});
    EXPECT_EQ(ChoiceEntries(m, TableId::Country, 0), (V{{"CA (Canada)", 0}, {"US (United States)", 1}}));
    EXPECT_EQ(ChoiceEntries(m, TableId::Mint, 0), (V{{"D - Denver", 0}}));
    // After CA is removed only US remains, at index 0, and the expected category entry no longer
    // carries a country prefix.
    m.mCountry.erase(0);
    m.mCategory[0].iCountry = 0;
    EXPECT_EQ(ChoiceEntries(m, TableId::Category, 0), (V{{"Cents (1793 - Present)", 0}}));
    EXPECT_EQ(CategoryChoiceText(m, 0), "Cents");
    EXPECT_EQ(CoinHeading(m, 0), "Lincoln Wheat Cent");

    // A country prompt warns of the cascade to categories, types and coins and adds a blank line
    // before the name; a service prompt has neither.
    Prompt p = DeletePrompt(TableId::Country, "US (United States)");
    EXPECT_EQ(p.title, "Delete Country");
    EXPECT_EQ(p.text,
              "This country will be permanently removed from the master database!\r\n"
              "All categories, types and coins belonging to this country will also be deleted!\r\n\r\n"
              "Country: US (United States)");
    p = DeletePrompt(TableId::Service, "PCGS");
    EXPECT_EQ(p.text, "This service will be permanently removed from the master database!\r\nService: PCGS");
    EXPECT_EQ(p.title, "Delete Service");

    m.mCategory[0].sName = "";
    // Type index 0 is reported as record #1, with the failed length check on its category's name
    // spelled out.
    EXPECT_EQ(CorruptTypeText(m, 0),
              "Master database type record #1 is corrupt - Len(mCategory(mType(typeID).iCateg).sName) < 1.");
}
