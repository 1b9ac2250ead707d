#pragma once
// The tables of the two databases: one identity for each, and what the
// program needs to know of each table in one place.

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora {

enum class TableId : std::uint8_t {
    Country, Category, Type, Coin, Value, Grade, Mint, Service,  // the catalogue
    Collection, Inventory,                                       // the user database
    MetalPrice,                                                  // the metal prices (no file of the databases)
    ExchangeRate,  // the home currency, the currencies and the exchange rates (no file of the databases)
};
constexpr int kTableIds = 12;

// Positions in bMasterChanged; each catalogue file is named by its table's
// position here.
enum MasterFile : int {
    kFlagCategory = 0,
    kFlagType = 1,
    kFlagMint = 2,
    kFlagCountry = 3,
    kFlagGrade = 4,
    kFlagService = 5,
    kFlagCoin = 6,
    kFlagValue = 7,
};
// Positions in bUserChanged.
enum UserFile : int { kFlagCollections = 0, kFlagInventory = 1 };
// The flag of a table kept in no database file.
inline constexpr int kNoFlag = -1;

struct TableFacts {
    TableId id;
    bool catalogue;  // a table of the catalogue, else of the user database
    int flag;        // its change flag: a MasterFile, a UserFile or kNoFlag
    const char* name;  // what one record is called: "country"
    // Database maintenance: the table's button ("Countries", nullptr for a
    // table it does not show) and what its delete prompt says: the label of
    // the record, the title, and what goes with the record (or nullptr).
    const char* title = nullptr;
    const char* deleteLabel = nullptr;
    const char* deleteTitle = nullptr;
    const char* deleteAlso = nullptr;
};

inline constexpr std::array<TableFacts, kTableIds> kTables = {{
    {TableId::Country, true, kFlagCountry, "country", "Countries", "Country: ", "Delete Country",
     "All categories, types and coins belonging to this country will also be deleted!"},
    {TableId::Category, true, kFlagCategory, "category", "Categories", "Category: ", "Delete Category",
     "All types and coins belonging to this category will also be deleted!"},
    {TableId::Type, true, kFlagType, "type", "Types", "Type: ", "Delete Type",
     "All coins belonging to this type will also be deleted!"},
    {TableId::Coin, true, kFlagCoin, "coin", "Master Coin List", "Coin: ", "Delete Coin"},
    {TableId::Value, true, kFlagValue, "value"},
    {TableId::Grade, true, kFlagGrade, "grade", "Grades", "Grade: ", "Delete Grade"},
    {TableId::Mint, true, kFlagMint, "mintmark", "Mintmarks", "Mintmark: ", "Delete Mintmark"},
    {TableId::Service, true, kFlagService, "service", "Grading Services", "Service: ", "Delete Service"},
    {TableId::Collection, false, kFlagCollections, "collection"},
    {TableId::Inventory, false, kFlagInventory, "inventory"},
    {TableId::MetalPrice, false, kNoFlag, "metal price"},
    {TableId::ExchangeRate, false, kNoFlag, "exchange rate"},
}};

constexpr const TableFacts& Facts(TableId t) { return kTables[static_cast<std::size_t>(t)]; }

static_assert([] {
    for (std::size_t i = 0; i < kTables.size(); ++i)
        if (static_cast<std::size_t>(kTables[i].id) != i) return false;
    return true;
}(), "kTables is in TableId order");

}  // namespace velmora
