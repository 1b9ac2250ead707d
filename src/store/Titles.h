#pragma once
// The display titles that the windows build from catalogue records.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/Records.h"

namespace velmora {

std::string TypeTitle(const TypeRec& t);
std::string CategoryTitle(const CategoryRec& c);
std::string CoinTitle(const CoinRec& c);

// "US - Cents - Wheat Reverse (1909 - 1958)"; the country prefix only when
// the catalogue has two or more countries.
std::string TypeListEntry(const MasterDb& m, int16_t type);
std::string CategoryListEntry(const MasterDb& m, int16_t categ);

// Entries of a type chooser with the index of each type, in table order.
// skipOrphans leaves out types whose iCateg is negative.
std::vector<std::pair<std::string, int16_t>> TypeList(const MasterDb& m, bool skipOrphans);

}  // namespace velmora
