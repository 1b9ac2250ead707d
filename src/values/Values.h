#pragma once
// Market values: the value of a coin in any grade, the three binary
// searches over key-ordered tables, and the re-pricing of the inventory.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Locale.h"
#include "store/App.h"
#include "store/Records.h"

namespace velmora {

// The grade number each value column stands for.
inline constexpr std::array<int16_t, kValueColumns> kValueGradeNumbers = {4, 8, 12, 20, 40, 50, 60, 63, 65, 60, 65};
// Highest grade number of the interpolation table.
constexpr int kTopGrade = 70;

// The grade number of a grade name: iValue of the first grade whose name is
// exactly sGrade, 0 when there is none.
int16_t GradeNumber(const MasterDb& m, std::string_view sGrade);
// A name that begins with "MS" takes the mint-state columns for 60 and up.
bool IsMintStateName(std::string_view sGrade);

// The value before the face-value floor and the rounding: the direct table
// lookup, or the interpolation along the grade scale.
float DirectValue(const ValueRow& row, float face, int g, bool mintState);
float InterpolatedValue(const ValueRow& row, float face, int g, bool mintState);

// Rounds a value to market-like steps (negative values only to 0.05 steps,
// so that -1 stays -1).
float RoundMarketValue(float v);

// The face value of coin iCoin (a position of mCoin) in the home currency:
// its type's, taken by the factor of the currency of its country and year
// (currencies' FaceFactor); 0, no face value, when that currency is unknown
// or has no rate. Without currencies the catalogue is of one currency and the face value
// is the type's as it is. 0 for a coin without a type.
float HomeFaceValue(const MasterDb& m, const Currencies* currencies, int32_t iCoin);

// The value of coin iCoin in grade sGrade: never below the coin's face value
// in the home currency (HomeFaceValue; a coin without one has no floor, and
// its grades below the first known value are interpolated from 0), or -1
// for "Rare". Follows cfg.bInterpolate and cfg.bRoundValues. iCoin must be
// a position of mCoin.
float GetCoinValue(const MasterDb& m, const ConfigRec& cfg, std::string_view sGrade, int16_t iCoin,
                   const Currencies* currencies = nullptr);
inline float GetCoinValue(const App& app, std::string_view sGrade, int16_t iCoin) {
    return GetCoinValue(app.master, app.config, sGrade, iCoin, &app.currencies);
}

// A looked-up value v of coin iCoin (a position of mCoin) raised to the
// melt value of one coin at the prices when cfg.bMeltFloor is set; a rare
// value (below 0) stays, and so does every value without prices.
float MeltFloored(const MasterDb& m, const ConfigRec& cfg, const MetalPrices* prices, int32_t iCoin, float v);

// Gives every inventory record the value of its coin in its grade. A record
// is matched to the first coin in table order with the same year, mint mark,
// variety, type name and category name; unmatched records and rare values
// leave dValue alone. Sets the inventory change flag when a value changed.
// With cfg.bMeltFloor and prices, no record is valued below the melt value
// of one of its coins. Returns the number of records matched to a coin.
// currencies as for GetCoinValue.
int32_t RepriceInventory(const MasterDb& m, const ConfigRec& cfg, UserDb& u, const MetalPrices* prices = nullptr,
                         const Currencies* currencies = nullptr);
// The menu command: status line, re-pricing, the completion box, then the
// user database is saved. With no user database open it only says so.
// Returns 0 or the error number of the save.
int16_t UpdateAllValues(App& app);

}  // namespace velmora
