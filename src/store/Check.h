#pragma once
// The integrity checks of both databases.

#include "store/Database.h"

namespace velmora {

// Each returns true when a problem was left unrepaired. Repairs change only
// the tables in memory; report says which tables were repaired.
bool CheckMaster(App& app, CheckReport* report = nullptr);
bool CheckInventory(App& app, CheckReport* report = nullptr);

inline constexpr std::string_view kMsgCorruptMaster =
    "You have one or more corrupt records in your master database.  The program cannot function correctly "
    "with a corrupt master database.";
inline constexpr std::string_view kMsgCorruptInventory =
    "You have one or more corrupt records in your inventory database.  You can choose to fix these corrupt "
    "records at a later date by selecting Rebuild Inventory Database from the main menu again.";

}  // namespace velmora
