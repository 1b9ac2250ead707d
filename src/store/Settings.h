#pragma once
// The settings the program keeps between runs, and the options record.

#include <string>

#include "store/App.h"

namespace velmora {

namespace setting {
inline constexpr const char* kDatabase = "Database";
inline constexpr const char* kValues = "Values";
inline constexpr const char* kConfig = "Config";
inline constexpr const char* kCurrentDB = "CurrentDB";
inline constexpr const char* kVersion = "Version";
inline constexpr const char* kInventoryVersion = "Inventory Version";
inline constexpr const char* kLastUpdate = "LastUpdate";
inline constexpr const char* kInterpolate = "InterpolateValues";
inline constexpr const char* kRound = "RoundValues";
inline constexpr const char* kMeltFloor = "MeltFloor";
inline constexpr const char* kPromptBackup = "PromptForBackup";
}  // namespace setting

void ReadConfig(App& app);
void SaveConfig(App& app);

// Version tests by the text's leading number.
bool MasterNeedsConversion(std::string_view version);     // not empty and below 1.7
bool InventoryNeedsConversion(std::string_view version);  // below 1.6 (empty reads 0)

// The setting CurrentDB, defaulting to main.inv in the program folder.
std::string CurrentDbSetting(const App& app);

// True when some coin has a market value (or is marked rare).
bool AnyMarketValue(const MasterDb& m);
// What the price line says while the catalogue holds no market value at all.
inline constexpr std::string_view kMsgNoMarketValues =
    "No market values loaded yet - import a value file (.cvf) with Market Values, Import/Export";
// Puts "Coin prices current through " and the date of LastUpdate (today when
// absent or unreadable) into the status bar; kMsgNoMarketValues instead when
// no market value was ever set.
void ShowPriceDate(App& app);
// Stores today as LastUpdate and shows it (or kMsgNoMarketValues).
void StampPriceDate(App& app);

}  // namespace velmora
