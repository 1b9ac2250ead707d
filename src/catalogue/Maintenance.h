#pragma once
// What the database maintenance window shows and does, apart from its
// controls: the entries of its record list and type chooser, the coin
// heading of a type, the delete prompts and the delete of any table.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/App.h"

namespace velmora {

// The tables of the window, in the order of its table buttons (each
// button shows the table's title, store/Tables.h).
inline constexpr std::array<TableId, 7> kMaintenanceTables = {
    TableId::Category, TableId::Type, TableId::Mint, TableId::Country, TableId::Grade, TableId::Service, TableId::Coin};
// The position of a table's button.
int MaintenanceButton(TableId table);

// The identity of the record at pos of a catalogue table (kNoRecord
// outside), and the current position of the record with that identity
// (-1: gone).
RecordId CatalogueRecordId(const MasterDb& m, TableId table, int32_t pos);
int32_t FindCatalogueRecord(const MasterDb& m, TableId table, RecordId id, int32_t hint = -1);

// One entry of a list: its text and the index of its record.
using Choice = std::pair<std::string, int32_t>;

// The records of a table in table order; for the coin table only the coins
// of chosenType.
std::vector<Choice> ChoiceEntries(const MasterDb& m, TableId table, int16_t chosenType);

// "Liberty Cap Half Cent": the type's name and its category's name without
// the last character.
std::string CoinHeading(const MasterDb& m, int16_t type);

struct Prompt {
    std::string text;
    std::string title;
};
// The confirmation asked before deleting the record listed as entry.
Prompt DeletePrompt(TableId table, const std::string& entry);
// Runs the delete of the table: 0 or the last error number.
int16_t DeleteRecord(App& app, TableId table, int32_t record);

inline constexpr const char* kNewMasterPrompt =
    "Creating a new master database will result in the loss of all data currently in the master "
    "database.  You will then need to reload the data from a master CSF file, or re-enter all the "
    "data by hand.\r\n\r\nAre you sure you want to do this?";

// The text a type whose category has no name is reported with, or empty
// when the type is sound.
std::string CorruptTypeText(const MasterDb& m, int16_t type);

}  // namespace velmora
