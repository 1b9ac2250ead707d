#pragma once
// Deleting catalogue records with everything that depends on them.
//
// The catalogue refers to itself by position (category to country, type to
// category, coin to type, value row to coin), so removing a record removes
// the children that point at it and lowers every larger parent index by one.
// Each operation shows a status text, sets the change flags of the tables it
// touched and returns 0 or the number of the last error it met.

#include <cstdint>
#include <string>

#include "store/App.h"

namespace velmora {

// Error numbers of the catalogue operations.
namespace err {
constexpr int16_t kOverflow = 6;           // a table already holds 32,767 records
constexpr int16_t kSubscriptRange = 9;     // a record index outside its table
}  // namespace err
// The description of a catalogue error number (file errors included).
std::string CatalogueErrorText(int16_t number);

// Removes one coin and its value row; later coins of the same type move up
// one sequence number.
int16_t DeleteCoin(App& app, int32_t coin);
// Removes a type and its coins.
int16_t DeleteType(App& app, int16_t type);
// Removes a category with its types and their coins.
int16_t DeleteCategory(App& app, int16_t categ);
// Removes a country with its categories, their types and coins.
int16_t DeleteCountry(App& app, int16_t country);
// Reference tables: coins and inventory records carry these as text, so
// nothing else changes.
int16_t DeleteMint(App& app, int16_t mint);
int16_t DeleteGrade(App& app, int16_t grade);
int16_t DeleteService(App& app, int16_t service);

}  // namespace velmora
