#pragma once
// The precious metal of the records a statistics choice counts: coins, fine
// troy ounces and melt value per metal at the current prices, with the
// market value of the same records beside the melt value.

#include <string>

#include "statistics/Statistics.h"
#include "values/Metal.h"

namespace velmora {

struct MetalStatistics {
    MeltTotals melt;         // by metal (kPreciousMetals order) and in all
    double marketValue = 0;  // of every chosen record, value x quantity
};

MetalStatistics ComputeMetalStatistics(const App& app, const StatisticsChoice& choice);

// MeltCsv, then "value,melt" with the market value and the melt value of
// the records.
std::string MetalStatisticsCsv(const MetalStatistics& s);

}  // namespace velmora
