#pragma once
// The rules of the master coin list: which coins a type lists, the texts of
// their grid rows, the coin text of the add panel and the value panel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Locale.h"
#include "store/Records.h"

namespace velmora {

// The captions of the value panel, one per column of the value matrix.
inline constexpr std::array<const char*, 11> kValuePanelGrades = {
    "G-4", "VG-8", "F-12", "VF-20", "EF-40", "AU-50", "MS-60", "MS-63", "MS-65", "PF-60", "PF-65"};

// The add modes of the master list, which are the statuses the added coin
// gets.
inline constexpr std::array<const char*, 5> kAddModeCaptions = {
    "To Inventory", "To Want List", "To Order List", "To Sell List", "To Sold List"};

// The mCoin indexes of the coins of a type, in table order.
std::vector<int32_t> CoinsOfType(const MasterDb& m, int32_t type);

// The texts of one grid row and its three strike checks.
struct MasterRow {
    std::string date;     // the year, nothing for 0
    std::string mint;     // " " + trimmed mint mark
    std::string variety;  // " " + trimmed variety
    std::string mintage;  // trimmed
    bool regular = false;
    bool proof = false;
    bool set = false;
};
MasterRow MasterRowOf(const CoinRec& c, const Locale& loc);

// The add panel's coin text: two spaces, year, mint mark, a space and the
// variety, the last two as stored.
std::string CoinAddText(const CoinRec& c, const Locale& loc);

// One value of the panel: "-" for no value, "Rare" for a rare coin, else the
// value with two decimals and thousands separators.
std::string ValuePanelText(float v, const Locale& loc);
// The eleven values of a coin, or eleven "-" when coin is negative.
std::array<std::string, 11> ValuePanel(const MasterDb& m, int32_t coin, const Locale& loc);

// The year as the lists show it: digits, nothing for 0.
std::string YearText(int16_t year, const Locale& loc);

}  // namespace velmora
