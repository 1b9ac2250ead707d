/*
 * Searches the inventory by prefix. The typed criteria and the chosen type's names become prefixes
 * (PrefixesOf), each record's stored fields are tested against them in table order
 * (SearchMatches), and each match becomes one result line (SearchLine) paired with its position.
 * Opening a chosen line finds the record's collection by name and its coin's type through the
 * catalogue, which gives the detail window its request.
 */
#include "inventory/Search.h"

#include "inventory/MasterList.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

namespace {
// An empty prefix always matches; a prefix longer than s never does, since substr then returns all
// of s.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

constexpr std::array<const char*, 5> kStatusTags = {" [owned]", " [wanted]", " [on order]", " [to be sold]",
                                                     " [sold]"};
}  // namespace

SearchPrefixes PrefixesOf(const MasterDb& m, const SearchCriteria& c) {
    SearchPrefixes p;
    p.year = Trim(c.date);
    p.mint = Trim(c.mint);
    p.variety = Trim(c.variety);
    // A lone '*' stands for any year or variety.
    if (p.year == "*") p.year.clear();
    if (p.variety == "*") p.variety.clear();
    if (c.type >= 0 && c.type < m.iTypes()) {
        const TypeRec& t = m.mType[static_cast<std::size_t>(c.type)];
        p.type = t.sName;
        if (const CategoryRec* categ = CategoryOf(m, t)) {
            p.category = categ->sName;
            if (const CountryRec* country = CountryOf(m, *categ)) p.country = country->sAbbrev;
        }
    }
    // Coins of the USA without a mint mark are stored with a blank one.
    if (p.country == "USA" && p.mint.empty()) p.mint = " ";
    // The '*' is cleared only after the blank-mint rule, so '*' still means any mint for USA
    // coins, while an empty mint matches only coins stored with the blank mark.
    if (p.mint == "*") p.mint.clear();
    return p;
}

bool SearchMatches(const InventoryRec& r, const SearchPrefixes& p, const Locale& loc) {
    // An empty year prefix skips formatting the year; the other empty prefixes match through
    // StartsWith.
    return StartsWith(r.sType, p.type) && StartsWith(r.sCategory, p.category) && StartsWith(r.sCountry, p.country) &&
           (p.year.empty() || StartsWith(YearText(r.iYear, loc), p.year)) && StartsWith(r.sMint, p.mint) &&
           StartsWith(r.sVariety, p.variety);
}

bool SearchLine(const MasterDb& m, const InventoryRec& r, const Locale& loc, std::string& line) {
    // For 1921, mint 'D', type 'Morgan' and category 'Dollars', quantity 1 gives '1921D Morgan
    // Dollar', while quantity 2 keeps 'Dollars'.
    std::string s = YearText(r.iYear, loc) + r.sMint + " ";
    if (r.iQty < 2) {
        // This check keeps the substr below from running on an empty category.
        if (r.sCategory.empty()) return false;
        // One coin: the plural category name loses its last character.
        s += r.sType + " " + r.sCategory.substr(0, r.sCategory.size() - 1);
    } else {
        s += r.sType + " " + r.sCategory;
    }
    if (!r.sVariety.empty()) s += " (" + r.sVariety + ") ";
    if (!r.sCollection.empty()) s += " {" + r.sCollection + "} ";
    // A status outside the five tags adds no tag.
    if (r.iStatus >= 0 && r.iStatus < static_cast<int16_t>(kStatusTags.size()))
        s += kStatusTags[static_cast<std::size_t>(r.iStatus)];
    // The country is shown only when the catalogue has two or more countries.
    if (m.iCountries() >= 2) s += "  (" + r.sCountry + ")";
    line = std::move(s);
    return true;
}

std::string SearchCorruptText(int32_t index) {
    return "Inventory database record #" + IntText(static_cast<long long>(index) + 1) +
           " is corrupt.  frmSearch::cmdOK::Len(iInventory(idx).sCategory) < 1.";
}

std::vector<std::pair<std::string, int32_t>> SearchInventory(App& app, const SearchCriteria& c) {
    const SearchPrefixes p = PrefixesOf(app.master, c);
    std::vector<std::pair<std::string, int32_t>> lines;
    // One string is reused for each record and moved into the result once it is filled.
    std::string line;
    for (int32_t i = 0; i < app.user.lInventory(); ++i) {
        const InventoryRec& r = app.user.iInventory[static_cast<std::size_t>(i)];
        if (!SearchMatches(r, p, app.locale)) continue;
        if (!SearchLine(app.master, r, app.locale, line)) {
            // The first corrupt record stops the search; the matches before it are returned,
            // without the no-match line even when there are none.
            ShowCorrupt(app.ui, SearchCorruptText(i));
            return lines;
        }
        lines.emplace_back(std::move(line), i);
    }
    if (lines.empty()) lines.emplace_back(kNoMatches, -1);
    return lines;
}

SearchOpen SearchOpenRequest(const App& app, int32_t record) {
    SearchOpen o;
    // An out-of-range record yields the defaults: record -1, type -1, collection -1, status 0.
    if (record < 0 || record >= app.user.lInventory()) return o;
    const InventoryRec& r = app.user.iInventory[static_cast<std::size_t>(record)];
    o.record = record;
    o.status = r.iStatus;
    // The first collection with the record's name wins; when none has it, the collection stays -1.
    for (int32_t i = 0; i < app.user.iCollections(); ++i)
        if (app.user.iCollection[static_cast<std::size_t>(i)].sName == r.sCollection) {
            o.collection = i;
            break;
        }
    int32_t coin = FindCoinForInventory(app.master, r, app.locale);
    // A record whose coin is not found in the catalogue keeps type -1.
    if (coin >= 0) o.type = app.master.mCoin[static_cast<std::size_t>(coin)].iType;
    return o;
}

}  // namespace velmora
