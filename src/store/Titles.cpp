/*
 * Builds the display titles of types, categories and coins, and the list of type titles paired
 * with their indexes. A country abbreviation is prefixed only when the catalogue holds two or more
 * countries.
 */
#include "store/Titles.h"

#include "store/Keys.h"
#include "store/Numbers.h"

namespace velmora {

namespace {
std::string YearsTitle(const std::string& name, int16_t start, int16_t end) {
    std::string s = name + " (" + IntText(start);
    // An end year below 1 means still current, giving "Name (start - Present)".
    if (end < 1) return s + " - Present)";
    return s + " - " + IntText(end) + ")";
}

std::string CountryPrefix(const MasterDb& m, const CategoryRec* c) {
    if (m.iCountries() < 2) return {};
    const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
    // A category with no country found still gets the " - " separator, after an empty
    // abbreviation.
    return (k ? k->sAbbrev : std::string()) + " - ";
}
}  // namespace

std::string TypeTitle(const TypeRec& t) { return YearsTitle(t.sName, t.iStartYear, t.iEndYear); }
std::string CategoryTitle(const CategoryRec& c) { return YearsTitle(c.sName, c.iStartYear, c.iEndYear); }

std::string CoinTitle(const CoinRec& c) {
    std::string s = c.iYear == 0 ? std::string() : IntText(c.iYear);
    // A year of 0 is left out; the mint mark follows the year with no space, then a space and the
    // variety.
    return s + c.sMint + " " + c.sVariety;
}

std::string TypeListEntry(const MasterDb& m, int16_t type) {
    const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
    const CategoryRec* c = CategoryOf(m, t);
    return CountryPrefix(m, c) + (c ? c->sName : std::string()) + " - " + TypeTitle(t);
}

std::string CategoryListEntry(const MasterDb& m, int16_t categ) {
    const CategoryRec& c = m.mCategory[static_cast<std::size_t>(categ)];
    return CountryPrefix(m, &c) + CategoryTitle(c);
}

std::vector<std::pair<std::string, int16_t>> TypeList(const MasterDb& m, bool skipOrphans) {
    std::vector<std::pair<std::string, int16_t>> out;
    out.reserve(m.mType.size());
    for (int16_t i = 0; i < m.iTypes(); ++i) {
        // Types with a negative category index are skipped only when skipOrphans asks for it; each
        // entry keeps the type's position.
        if (skipOrphans && m.mType[static_cast<std::size_t>(i)].iCateg < 0) continue;
        out.emplace_back(TypeListEntry(m, i), i);
    }
    return out;
}

}  // namespace velmora
