/*
 * Builds a small in-memory catalogue in an App's master database and makes inventory records for
 * the exchange tests. FillCatalogue fills the tables in dependency order: countries first, then
 * categories that point at a country index, then types that point at a category, then coins that
 * point at a type. Because of that order, each later step looks up the rows it points at by name
 * rather than trusting earlier return values. Record returns a US small-cent InventoryRec whose
 * type, year, mint and collection the caller picks.
 */
#pragma once
// A small catalogue and user database for the exchange tests.

#include <map>

#include "store/Keys.h"
#include "support/Fakes.h"

namespace velmora::test {

// Two countries, three categories, three types (one with notes of several
// lines), six coins with values, and the reference tables.
inline void FillCatalogue(App& app) {
    MasterDb& m = app.master;
    const Locale& loc = app.locale;
    int16_t us = InsertCountry(m, {"US", "United States", "Dollar"}, loc);
    int16_t ca = InsertCountry(m, {"CAN", "Canada", "Dollar"}, loc);
    // The indices are searched for after both countries are in. If "US" is missing from the table,
    // us stays 0, while ca keeps the value InsertCountry returned.
    us = 0;
    for (int16_t i = 0; i < m.iCountries(); ++i) {
        if (m.mCountry[i].sAbbrev == "US") us = i;
        if (m.mCountry[i].sAbbrev == "CAN") ca = i;
    }
    InsertCategory(m, {"Small Cents", 1856, 0, us, 0.01f, 0, 0, 0}, loc);
    InsertCategory(m, {"Half Dollars", 1794, 0, us, 0.5f, 0, 0, 0}, loc);
    InsertCategory(m, {"Small Cents", 1920, 0, ca, 0.01f, 0, 0, 0}, loc);
    // Two categories are both named "Small Cents", so a category is found by its name together
    // with its country's abbreviation. The first row that matches is returned, or -1 if none does.
    auto categ = [&](const char* name, const char* abbrev) -> int16_t {
        for (int16_t i = 0; i < m.iCategories(); ++i)
            if (m.mCategory[i].sName == name && m.mCountry[m.mCategory[i].iCountry].sAbbrev == abbrev) return i;
        return -1;
    };
    TypeRec wheat;
    wheat.sName = "Lincoln, Wheat Reverse";
    wheat.iCateg = categ("Small Cents", "US");
    wheat.iStartYear = 1909;
    wheat.iEndYear = 1958;
    wheat.iMetal = kBronze;
    wheat.fDenomination = 0.01f;
    wheat.fWeight = 3.11f;
    wheat.sHistNotes = "Designed by Victor D. Brenner.\r\nInitials VDB on the 1909 reverse.";
    wheat.sGradeNotes = "Wheat lines show at VF.";
    InsertType(m, wheat, loc);
    TypeRec kennedy;
    kennedy.sName = "Kennedy";
    kennedy.iCateg = categ("Half Dollars", "US");
    kennedy.iStartYear = 1964;
    kennedy.iEndYear = 0;
    kennedy.iMetal = kSilver;
    kennedy.fDenomination = 0.5f;
    kennedy.fWeight = 12.5f;
    kennedy.sObverseFile = "pictures\\kennedy-o.bmp";
    InsertType(m, kennedy, loc);
    TypeRec maple;
    maple.sName = "Maple Twig";
    maple.iCateg = categ("Small Cents", "CAN");
    maple.iStartYear = 1937;
    maple.iEndYear = 0;
    maple.fDenomination = 0.01f;
    InsertType(m, maple, loc);
    // Returns the first type whose name matches, or -1 if there is none.
    auto type = [&](const char* name) -> int16_t {
        for (int16_t i = 0; i < m.iTypes(); ++i)
            if (m.mType[i].sName == name) return i;
        return -1;
    };
    // Inserts a coin, then writes g4 into column 0 of that coin's value row and ten times g4 into
    // column 8. For example, 12.346 gives 123.46, and -1 gives -10.
    auto coin = [&](const char* t, int16_t year, const char* mint, const char* variety, const char* mintage,
                    float g4) {
        CoinRec c;
        c.iType = type(t);
        c.iYear = year;
        c.sMint = mint;
        c.sVariety = variety;
        c.sMintage = mintage;
        c.bRegular = kYes;
        // The row that InsertCoin reports for the new coin is the row whose values are written
        // just below.
        int16_t pos = InsertCoin(m, c, loc);
        m.mValue[pos][0] = g4;
        m.mValue[pos][8] = g4 * 10;
    };
    coin("Lincoln, Wheat Reverse", 1909, " ", "VDB", "27,995,000", 12.346f);
    coin("Lincoln, Wheat Reverse", 1909, "S", "VDB", "484,000", 700);
    coin("Lincoln, Wheat Reverse", 1914, "D", "", "1,193,000", -1);
    coin("Kennedy", 1964, " ", "", "273,304,004", 0);
    coin("Kennedy", 1964, "D", "", "?", 0.5f);
    coin("Maple Twig", 1937, " ", "", "10,090,000", 0.1f);
    // The coins of a type are numbered in table order.
    std::map<int16_t, int16_t> seq;
    // Each coin gets one more than the count of earlier coins of its type. With the coins in the
    // order they were inserted here, the three wheat cents get 1, 2 and 3, the two Kennedy halves
    // get 1 and 2, and the maple cent gets 1.
    for (auto& c : m.mCoin) c.iSeqNo = ++seq[c.iType];
    InsertMint(m, {"D", "Denver"}, loc);
    InsertMint(m, {"S", "San Francisco"}, loc);
    InsertMint(m, {" ", "Philadelphia"}, loc);
    InsertGrade(m, {"G-4", "Good", 4, 0}, loc);
    InsertGrade(m, {"MS-65", "Gem Uncirculated", 65, 0}, loc);
    InsertGrade(m, {"PR-65", "Gem Proof", 65, 1}, loc);
    InsertService(m, {"PCGS", "Professional Coin Grading Service"}, loc);
    InsertService(m, {"NGC", "Numismatic Guaranty Corporation"}, loc);
    m.SetAllChanged(true);
}

// Every field apart from the four parameters is fixed: a US small cent with a 1909 type start, a
// one-cent face value, grade VF-20, no service and a quantity of 1.
inline InventoryRec Record(const char* type, int16_t year, const char* mint, const char* collection) {
    InventoryRec r;
    r.sCountry = "US";
    r.sCategory = "Small Cents";
    r.sType = type;
    r.iYear = year;
    r.sMint = mint;
    r.sCollection = collection;
    r.iTypeStart = 1909;
    r.fDenomination = 0.01f;
    r.fFaceValue = 0.01f;
    r.bRegular = kYes;
    r.sGrade = "VF-20";
    r.sService = "None";
    r.iQty = 1;
    return r;
}

}  // namespace velmora::test
