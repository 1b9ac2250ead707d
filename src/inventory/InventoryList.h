#pragma once
// The rules of the inventory list: which records a view lists, the texts
// of their rows, the statistics of the selected record, the series counts
// line, the captions, and the delete of one record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Locale.h"
#include "store/Records.h"
#include "values/Metal.h"

namespace velmora {

// What an opener hands the inventory list: the type and collection it
// shows, its status, and the record to select (-1: none).
struct InventoryListRequest {
    int32_t type;
    int32_t collection;
    int16_t status;
    int32_t record = -1;
};

// The names an inventory record of a catalogue type carries: the type's
// name, its category's name and that category's country abbreviation.
struct TypeIdentity {
    std::string type;
    std::string category;
    std::string country;
};
// Empty names where the type or its parents are outside their tables.
TypeIdentity TypeIdentityOf(const MasterDb& m, int32_t type);
bool BelongsToType(const InventoryRec& r, const TypeIdentity& t);
// collection -1 stands for all collections.
bool BelongsToCollection(const InventoryRec& r, const UserDb& u, int32_t collection);

// The records of one view (type, collection, status), in table order.
std::vector<int32_t> ListInventory(const MasterDb& m, const UserDb& u, int32_t type, int32_t collection,
                                   int16_t status);

// Orders rows (positions of u.iInventory) by premium over melt, the
// greatest first: value over the melt value of one coin. Records of no
// precious metal, or with no melt value, follow in their order.
void SortByPremium(std::vector<int32_t>& rows, const MeltIndex& index, const MetalPrices& p, const UserDb& u);

// The cells of one grid row.
struct InventoryRow {
    std::string date;
    std::string mint;
    std::string variety;
    std::string qty;
    std::string grade;
    std::string value;  // value x quantity
};
InventoryRow InventoryRowOf(const InventoryRec& r, const Locale& loc);

// The statistics panel for the selected record, or for none.
struct RecordStats {
    std::string heading;  // lblCurrentCoin
    std::string recNo;
    std::string value;
    std::string cost;
    std::string profitDol;
    std::string profitPct;
};
RecordStats RecordStatsOf(const InventoryRec& r, int32_t index, const Locale& loc);
RecordStats NoRecordStats();

// The counts of the series line.
struct SeriesCounts {
    int32_t masterCoins = 0;
    int32_t ownedQty = 0;
    int32_t owned = 0;
    int32_t wanted = 0;
    int32_t onOrder = 0;
    int32_t toSell = 0;
    int32_t sold = 0;
};
SeriesCounts CountSeries(const MasterDb& m, const UserDb& u, int32_t type, int32_t collection);
std::string SeriesLine(const SeriesCounts& c);

// The window caption and the view title.
std::string InventoryCaption(const UserDb& u, int32_t collection);
std::string InventoryTitle(const UserDb& u, int32_t collection, int16_t status);

// The delete confirmation: its title and text.
inline constexpr const char* kDeleteRecordTitle = "Remove coin from inventory";
std::string DeleteRecordPrompt(const InventoryRec& r, const Locale& loc);

// Removes a record: the later records move up one place. Sets the
// inventory change flag.
ErrorInfo DeleteInventoryRecord(UserDb& u, int32_t index);

}  // namespace velmora
