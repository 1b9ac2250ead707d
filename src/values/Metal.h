#pragma once
// The precious metal in the coins: the fine weight of each coin (its type's
// fWeight, troy ounces, for silver, gold and platinum types), the metal
// prices with their dated history, the melt value of inventory records and
// its totals by metal.
//
// The prices are kept in "metal-prices.csv" in the program folder, one line
// "date,silver,gold,platinum" per change (ISO dates, "." decimals). The
// current prices are those of the latest date (the last such line when a
// date has several).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileErrors.h"
#include "store/App.h"
#include "store/Records.h"
#include "store/TextLines.h"

namespace velmora {

inline constexpr const char* kMetalPricesHeader = "date,silver,gold,platinum";
// The metals with a price, in the order every table shows them.
inline constexpr std::array<int16_t, 3> kPreciousMetals = {kSilver, kGold, kPlatinum};

bool IsPreciousMetal(int16_t iMetal);
// "Silver", "Gold", "Platinum"; "" for the other codes.
const char* PreciousMetalName(int16_t iMetal);

// ---- prices ----

struct PriceHistory {
    std::vector<MetalPrices> lines;  // in file order
    std::vector<int32_t> damaged;    // numbers (from 1) of the lines that did not read
};

// A price per troy ounce is a number from 0 (the metal has no price) to
// this; prices are dated no later than today.
inline constexpr double kMaxMetalPrice = 1'000'000;
// Why prices may not be set (a price not finite, below 0 or above
// kMaxMetalPrice, a date after today), or none.
ErrorInfo CheckMetalPrices(const MetalPrices& p, double today);

// The lines of a price file: heading lines (first field "date") and blank
// lines are passed over; a line that is not a date and three prices as
// CheckMetalPrices wants them (dated no later than today, when today is
// given) is counted in damaged. Fields may be separated by commas,
// semicolons or tabs (a file pasted from a spreadsheet); the date is
// yyyy-mm-dd.
PriceHistory ParsePriceHistory(std::string_view text, double today = 0);
// A missing file is an empty history; one that cannot be read an error.
ErrorInfo ReadPriceHistory(const std::string& path, PriceHistory& out, double today = 0);
std::string PriceLine(const MetalPrices& p);
// The latest prices of a history (all 0 when it has none).
MetalPrices CurrentPrices(const PriceHistory& h);

// Reads the history beside the catalogue into app.metalPrices; the history
// read is returned so that the caller can report damaged lines.
ErrorInfo LoadMetalPrices(App& app, PriceHistory* history = nullptr);
// Adds a dated line to the history (AppendTextLines: lines already there,
// also those another program added meanwhile, kept as they are), makes the
// prices of the latest date in it current (the new line's, unless its date
// is older) and announces a change. Prices CheckMetalPrices refuses are
// refused with its error, nothing written; a failed write returns its
// error and leaves app.metalPrices as it was.
ErrorInfo SetMetalPrices(App& app, const MetalPrices& p);

struct PriceImport {
    int32_t added = 0;   // lines added to the history
    int32_t same = 0;    // lines the history already held
    std::vector<int32_t> damaged;
    ErrorInfo error;     // reading the file or writing the history
};
// Adds the lines of a price file that the history does not hold yet, in
// the order of the file, and makes the latest prices current.
PriceImport ImportMetalPrices(App& app, const std::string& path);

// ---- melt value ----

// The precious metal in one coin.
struct FineMetal {
    int16_t metal = -1;  // a precious metal code, or -1
    float ounces = 0;    // fine troy ounces
};

// The fine metal of the catalogue's types, found by the names an inventory
// record carries (country abbreviation, category and type names).
class MeltIndex {
public:
    explicit MeltIndex(const MasterDb& m);
    // The metal of a record's coin; metal -1 when it is not of a precious
    // metal or its type is not in the catalogue.
    FineMetal Of(const InventoryRec& r) const;
    // The metal of a catalogue type.
    static FineMetal OfType(const MasterDb& m, int16_t iType);

private:
    std::unordered_map<std::string, FineMetal> byName_;
};

// The melt value of one coin of a metal and fine weight.
inline double MeltPerCoin(const MetalPrices& p, const FineMetal& m) {
    return m.metal < 0 ? 0.0 : static_cast<double>(m.ounces) * p.Of(m.metal);
}
// Quantity x fine weight x the metal's price.
inline double MeltValue(const MetalPrices& p, const FineMetal& m, int16_t qty) {
    return qty * MeltPerCoin(p, m);
}
// A melt value as the windows show it: "#,##0.00", or "-" for none (a coin
// of no precious metal).
std::string MeltText(double melt, bool precious, const Locale& loc);

// Value over melt per coin; 0 when the coin has no melt value.
inline double Premium(double value, double meltPerCoin) { return meltPerCoin > 0 ? value / meltPerCoin : 0.0; }

struct MetalHolding {
    int16_t metal = 0;
    int32_t records = 0;
    int32_t coins = 0;
    double ounces = 0;
    double melt = 0;
    void Add(const MetalHolding& h);
};

struct MeltTotals {
    std::array<MetalHolding, 3> metals{{{kSilver}, {kGold}, {kPlatinum}}};  // kPreciousMetals order
    MetalHolding total{-1};
    // Adds one record (not of a precious metal: nothing).
    void Add(const FineMetal& m, const InventoryRec& r, const MetalPrices& p);
};

// "metal,coins,ounces,melt", a line per metal and a "Total" line (four and
// two decimals, "." as the decimal point).
std::string MeltCsv(const MeltTotals& t);

// The totals by metal of the records of u that pick accepts.
template <class Pick>
MeltTotals MeltByMetal(const MeltIndex& index, const MetalPrices& p, const UserDb& u, Pick pick) {
    MeltTotals t;
    for (const InventoryRec& r : u.iInventory)
        if (pick(r)) t.Add(index.Of(r), r, p);
    return t;
}

}  // namespace velmora
