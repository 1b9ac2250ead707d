#pragma once
// The inventory search: criteria matched against the start of the fields of
// every inventory record, the result lines, and what a result opens.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/App.h"

namespace velmora {

inline constexpr const char* kNoMatches = "No matches found.";

// What the user typed; type is an index into mType, -1 for none.
struct SearchCriteria {
    int32_t type = -1;
    std::string date;
    std::string mint;
    std::string variety;
};

// The start texts each field must begin with (empty matches anything).
struct SearchPrefixes {
    std::string type, category, country, year, mint, variety;
};
SearchPrefixes PrefixesOf(const MasterDb& m, const SearchCriteria& c);
bool SearchMatches(const InventoryRec& r, const SearchPrefixes& p, const Locale& loc);

// The result line of a record. Returns false, leaving line untouched, for a
// record of quantity below 2 whose category is empty (a corrupt record).
bool SearchLine(const MasterDb& m, const InventoryRec& r, const Locale& loc, std::string& line);
std::string SearchCorruptText(int32_t index);

// Searches the whole inventory in table order: one line per match with the
// record's position. No match gives the single line "No matches found."
// carrying -1. A corrupt record met on the way is reported in the corrupt
// record box and ends the search; the lines found before it are kept.
std::vector<std::pair<std::string, int32_t>> SearchInventory(App& app, const SearchCriteria& c);

// What opening a result hands the detail window.
struct SearchOpen {
    int32_t record = -1;
    int32_t type = -1;        // the type of the record's coin, -1 when not in the catalogue
    int32_t collection = -1;  // the first collection of the record's name, -1 for none
    int16_t status = 0;
};
SearchOpen SearchOpenRequest(const App& app, int32_t record);

}  // namespace velmora
