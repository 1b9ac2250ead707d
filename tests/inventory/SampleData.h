#pragma once
// A small catalogue and inventory for the inventory tests: one country (a
// second on request), two categories, three types, a few coins with
// values, grades for regular and proof strikes, two grading services.

#include <string>

#include "store/Records.h"

namespace velmora::test {

inline CoinRec Coin(int16_t type, int16_t year, std::string mint, std::string variety, std::string mintage,
                    bool regular = true, bool proof = false, bool set = false) {
    CoinRec c;
    c.iType = type;
    c.iYear = year;
    c.sMint = std::move(mint);
    c.sVariety = std::move(variety);
    c.sMintage = std::move(mintage);
    c.bRegular = Flag(regular);
    c.bProof = Flag(proof);
    c.bSet = Flag(set);
    return c;
}

// Types: 0 "Liberty Cap" (Half Cents, 1793 - present), 1 "Wheat Reverse"
// (Cents, 1909 - 1958), 2 "Empty Type" (Cents, no coins).
inline void FillCatalogue(MasterDb& m, bool twoCountries = false) {
    m.Clear();
    m.mCountry.push_back({"US", "United States", "Dollar"});
    if (twoCountries) m.mCountry.push_back({"CA", "Canada", "Dollar"});
    CategoryRec half;
    half.sName = "Half Cents";
    half.fDenomination = 0.005f;
    CategoryRec cents;
    cents.sName = "Cents";
    cents.fDenomination = 0.01f;
    cents.bCommem = kYes;
    m.mCategory.push_back(cents);
    m.mCategory.push_back(half);
    TypeRec liberty;
    liberty.sName = "Liberty Cap";
    liberty.iCateg = 1;
    liberty.iStartYear = 1793;
    liberty.iEndYear = 0;
    liberty.fDenomination = 0.005f;
    TypeRec wheat;
    wheat.sName = "Wheat Reverse";
    wheat.iCateg = 0;
    wheat.iStartYear = 1909;
    wheat.iEndYear = 1958;
    wheat.fDenomination = 0.01f;
    wheat.sObverseFile = "images\\wheat-o.bmp";
    wheat.sReverseFile = "images\\wheat-r.bmp";
    TypeRec empty;
    empty.sName = "Empty Type";
    empty.iCateg = 0;
    empty.iStartYear = 1900;
    empty.iEndYear = 1901;
    m.mType.push_back(liberty);
    m.mType.push_back(wheat);
    m.mType.push_back(empty);
    m.mCoin.push_back(Coin(0, 1793, "", "Head Left", "35,334"));
    m.mCoin.push_back(Coin(1, 1909, "", "VDB", "27,995,000", true, true));
    m.mCoin.push_back(Coin(1, 1909, " S ", "VDB", "484,000"));
    m.mCoin.push_back(Coin(1, 0, "D", "No Date", ""));
    m.mValue.resize(m.mCoin.size());
    m.mValue[1] = {1, 2, 3, 5, 10, 20, 40, 100, 200, 300, 600, 0};
    m.mValue[2] = {1234.5f, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    m.mGrade.push_back({"G-4", "Good", 4, 0});
    m.mGrade.push_back({"MS-63", "Mint State", 63, 0});
    m.mGrade.push_back({"PR-65", "Proof", 65, 1});
    m.mGrade.push_back({"Damaged", "Any strike", 0, 2});
    m.mService.push_back({"PCGS", "Professional Coin Grading Service"});
    m.mService.push_back({"ANACS", "ANACS"});
}

// An inventory record of coin c of the sample catalogue.
inline InventoryRec Owned(const MasterDb& m, int c, int16_t qty, double value, double cost, int16_t status = kOwned,
                          std::string collection = {}) {
    const CoinRec& coin = m.mCoin[static_cast<std::size_t>(c)];
    const TypeRec& t = m.mType[static_cast<std::size_t>(coin.iType)];
    const CategoryRec& k = m.mCategory[static_cast<std::size_t>(t.iCateg)];
    InventoryRec r;
    r.sCountry = m.mCountry[static_cast<std::size_t>(k.iCountry)].sAbbrev;
    r.sCategory = k.sName;
    r.sType = t.sName;
    r.iYear = coin.iYear;
    r.sMint = coin.sMint;
    r.sVariety = coin.sVariety;
    r.bRegular = coin.bRegular;
    r.bProof = coin.bProof;
    r.iQty = qty;
    r.dValue = value;
    r.dCost = cost;
    r.iStatus = status;
    r.sCollection = std::move(collection);
    r.sGrade = "G-4";
    r.sService = "None";
    return r;
}

// A collection "Album" and one owned record of every coin of the catalogue,
// for tests that open every window.
inline void FillInventory(const MasterDb& m, UserDb& u) {
    u.iCollection.push_back({"Album", "Album", ""});
    for (int c = 0; c < m.lCoins(); ++c) u.iInventory.push_back(Owned(m, c, 1, 2, 1));
}

}  // namespace velmora::test
