#pragma once
// The rules of the collection manager: the collection chooser, the totals
// of a collection and their texts, the record list, and the insert, change
// and delete of collections.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Locale.h"
#include "store/Records.h"

namespace velmora {

// The pseudo-collection that stands for the whole inventory.
inline constexpr const char* kAllInventory = "Inventory";

// "Inventory" (-1) and every collection with its index, sorted
// alphabetically as one list (case ignored, then ordinal).
std::vector<std::pair<std::string, int32_t>> CollectionChoices(const UserDb& u);

struct CollectionTotals {
    int32_t records = 0;
    int32_t coins = 0;
    double value = 0;
    double cost = 0;
    int32_t wanted = 0;
    int32_t onOrder = 0;
    int32_t toSell = 0;
    int32_t sold = 0;
};
// Over the records of a collection, or all of them for -1.
CollectionTotals ComputeTotals(const UserDb& u, int32_t collection);

// The melt value of the owned coins of a collection (-1: all of them) at
// the prices given.
double CollectionMelt(const MasterDb& m, const UserDb& u, int32_t collection, const MetalPrices& p);
// A total as the collection manager shows it: the currency symbol ("$") and
// "###,###,###,##0".
std::string DollarTotal(double v, const Locale& loc);

struct TotalsTexts {
    std::string numRecs;
    std::string numCoins;
    std::string value;
    std::string cost;
    std::string profitDol;
    std::string profitPct;
    std::string lists;
};
TotalsTexts TotalsTextsOf(const CollectionTotals& t, const Locale& loc);

// The record list of a collection for the ticked statuses: each line with
// its record index. A record met with an empty category and a quantity
// below 2 ends the list; corrupt then holds its index.
struct RecordLines {
    std::vector<std::pair<std::string, int32_t>> lines;
    std::optional<int32_t> corrupt;
};
RecordLines CollectionLines(const MasterDb& m, const UserDb& u, int32_t collection,
                            const std::array<bool, 5>& statuses, const Locale& loc);
// The line of one record: none when the list does not show it.
struct LineOf {
    std::optional<std::string> line;
    bool corrupt = false;
};
LineOf CollectionLine(const MasterDb& m, const UserDb& u, int32_t collection, const std::array<bool, 5>& statuses,
                      const Locale& loc, int32_t record);
// Whether record a's line comes before record b's: by status, then in table order.
bool CollectionLineBefore(const UserDb& u, int32_t a, int32_t b);
// The text of the corrupt-record box for a record.
std::string CorruptCategoryText(int32_t index);

// The result of saving the edit fields: the collection to select (-1 when
// the name was not found) and, for a new collection, the position it was
// inserted at.
struct CollectionSave {
    ErrorInfo error;
    int32_t select = -1;
    int32_t insertedAt = -1;
};
// A new collection when chosen is -1, else the chosen one replaced in place.
// The texts are trimmed. Sets the collections change flag.
CollectionSave SaveCollection(UserDb& u, int32_t chosen, std::string_view name, std::string_view housing,
                              std::string_view location);

// The delete confirmation.
inline constexpr const char* kDeleteCollectionTitle = "Delete Collection";
std::string DeleteCollectionPrompt(std::string_view name);
// Removes a collection; its records get an empty collection and so go back
// to "Inventory". Sets both change flags.
ErrorInfo DeleteCollection(UserDb& u, int32_t collection);

// The first type whose name, category and country match a record, or
// keep when there is none.
int32_t TypeOfRecord(const MasterDb& m, const InventoryRec& r, int32_t keep);

}  // namespace velmora
