/*
 * Fills the master tables of any App through the same Insert calls the program uses, so positions
 * are looked up afterwards rather than assumed. TypeNamed finds a type by name and CoinAt finds a
 * coin by type, year and exact mint. Own builds an inventory record from a coin's type, category
 * and country and appends it, returning the stored record so a test can change it. ToolsFixture
 * lists TestApp as its first base, so that app exists before ToolsCatalogue binds to it and fills
 * it.
 */
#pragma once
// A small catalogue for the inventory tools: the USA with the categories
// Cents and Dimes, a Lincoln type with five coins and a Mercury type with
// two, the standard grades, and helpers to put records into the inventory.
// ToolsCatalogue fills any App; ToolsFixture is one over a TestApp.

#include <string>

#include "store/Keys.h"
#include "support/Fakes.h"

namespace velmora::test {

class ToolsCatalogue {
public:
    // A reference to the App being filled; the catalogue keeps no copy of its own.
    App& app;
    // Both stay -1 until the constructor finds the two types by name.
    int16_t lincoln = -1, mercury = -1;

    explicit ToolsCatalogue(App& a) : app(a) {
        MasterDb& m = app.master;
        InsertCountry(m, {"USA", "United States", "Dollar"}, app.locale);
        CategoryRec cents{"Cents", 1793, 0, 0, 0.01f, 0, 0, 0};
        CategoryRec dimes{"Dimes", 1796, 0, 0, 0.10f, 0, 0, 0};
        // The Insert calls return positions, and each type's iCateg is set from them.
        int16_t c = InsertCategory(m, cents, app.locale);
        int16_t d = InsertCategory(m, dimes, app.locale);
        TypeRec t;
        t.sName = "Lincoln";
        t.iCateg = c;
        t.iStartYear = 1909;
        t.fDenomination = 0.01f;
        t.sObverseFile = "lincoln-o.bmp";
        t.sReverseFile = "lincoln-r.bmp";
        InsertType(m, t, app.locale);
        t.sName = "Mercury";
        t.iCateg = d;
        t.iStartYear = 1916;
        t.fDenomination = 0.10f;
        t.sObverseFile = t.sReverseFile = "";
        InsertType(m, t, app.locale);
        // Both are found by name after the second type is inserted, so they index the final type
        // table.
        lincoln = TypeNamed("Lincoln");
        mercury = TypeNamed("Mercury");
        // " " is a blank mint. CoinAt compares mints exactly, so tests must pass " " and not "" to
        // find these coins.
        AddCoin(lincoln, 1909, " ", "VDB");
        AddCoin(lincoln, 1909, "S", "VDB");
        AddCoin(lincoln, 1910, " ", "");
        AddCoin(lincoln, 1910, "D", "");
        AddCoin(lincoln, 1911, "S", "");
        AddCoin(mercury, 1916, "D", "");
        AddCoin(mercury, 1917, " ", "");
        // Adds one grade for each name in kValueGrades, numbered by GradeNumber.
        for (std::size_t i = 0; i < kValueGrades.size(); ++i)
            InsertGrade(m, {kValueGrades[i], "", static_cast<int16_t>(GradeNumber(kValueGrades[i])), 0}, app.locale);
        app.config.bInterpolate = false;
        app.config.bRoundValues = false;
    }

    // "F-12" gives 12. A name without '-' has find return npos, and npos + 1 wraps to 0, so the
    // whole name is parsed; std::stoi throws if it does not start with a number.
    static int GradeNumber(std::string_view name) { return std::stoi(std::string(name.substr(name.find('-') + 1))); }

    int16_t TypeNamed(std::string_view name) const {
        for (int16_t i = 0; i < app.master.iTypes(); ++i)
            if (app.master.mType[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }

    int16_t AddCoin(int16_t type, int16_t year, std::string mint, std::string variety) {
        CoinRec c;
        c.iType = type;
        c.iYear = year;
        c.sMint = std::move(mint);
        c.sVariety = std::move(variety);
        c.bRegular = kYes;
        return InsertCoin(app.master, c, app.locale);
    }

    // Mints are compared exactly, with no trimming. Returns -1 if no coin has that type, year and
    // mint.
    int32_t CoinAt(int16_t type, int16_t year, std::string_view mint) const {
        for (int32_t i = 0; i < app.master.lCoins(); ++i) {
            const CoinRec& c = app.master.mCoin[static_cast<std::size_t>(i)];
            if (c.iType == type && c.iYear == year && c.sMint == mint) return i;
        }
        return -1;
    }

    // An inventory record of the coin, appended at the end of the table.
    InventoryRec& Own(int32_t coin, int16_t status = kOwned, std::string collection = "", int16_t qty = 1) {
        // Country, category and type come through the coin's iType and the type's iCateg. Face
        // value is the type's denomination and fDenomination is the category's.
        const CoinRec& c = app.master.mCoin[static_cast<std::size_t>(coin)];
        const TypeRec& t = app.master.mType[static_cast<std::size_t>(c.iType)];
        const CategoryRec& k = app.master.mCategory[static_cast<std::size_t>(t.iCateg)];
        InventoryRec r;
        r.sCountry = app.master.mCountry[static_cast<std::size_t>(k.iCountry)].sAbbrev;
        r.sCategory = k.sName;
        r.sType = t.sName;
        r.fDenomination = k.fDenomination;
        r.fFaceValue = t.fDenomination;
        r.iTypeStart = t.iStartYear;
        r.iYear = c.iYear;
        r.sMint = c.sMint;
        r.sVariety = c.sVariety;
        r.iStatus = status;
        r.sCollection = std::move(collection);
        r.iQty = qty;
        r.sGrade = "F-12";
        // The returned reference lets the caller change the stored record after it is added, as
        // the Fast Add tests do with sMint and sType.
        return app.user.iInventory.push_back(std::move(r));
    }
};

// Bases are built in the order they are listed, so TestApp::app exists before ToolsCatalogue's
// constructor fills it.
struct ToolsFixture : TestApp, ToolsCatalogue {
    ToolsFixture() : ToolsCatalogue(TestApp::app) {}
    using ToolsCatalogue::app;
};

}  // namespace velmora::test
