#pragma once
// The precious metal of the records a statistics choice counts: coins, fine
// troy ounces and melt value per metal at the current prices, with the
// market value of the same records beside the melt value.

#include <array>
#include <string>

#include "statistics/Statistics.h"
#include "values/Metal.h"

namespace velmora {

struct MetalStatistics {
    MeltTotals melt;  // by metal (kPreciousMetals order) and in all
    // The market value (value x quantity) of the records of each metal, in
    // kPreciousMetals order, and of the three together.
    std::array<double, 3> value{};
    double valueTotal = 0;
    MetalPrices prices;  // those the melt values are at
};

MetalStatistics ComputeMetalStatistics(const App& app, const StatisticsChoice& choice);

// The statistics window's metal table: "metal,price,records,coins,ounces,
// melt,value,premium", a line per metal and a "Total" line without a price
// ("." decimals; the premium is value over melt, empty without a melt value).
std::string MetalStatisticsCsv(const MetalStatistics& s);

}  // namespace velmora
