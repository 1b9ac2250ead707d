#pragma once
// What finishing a series costs: the coins of a type the collector does not
// have, each valued in the average grade of the coins owned, and the cost
// to finish in that grade, in G-4 and in MS-65. The type analysis report
// prints it for one type; the statistics window shows it for every type.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/App.h"

namespace velmora {

// The grade number of a record's grade: the first grade of that exact name,
// else the first grade of the table (0 for an empty table).
int OwnedGradeNumber(const MasterDb& m, std::string_view grade);
// The name of the average grade of count owned records whose grade numbers
// (OwnedGradeNumber) sum to gradeSum; with none owned, that of grade 40.
std::string AverageGradeName(const MasterDb& m, long gradeSum, long count);

struct NeededCoin {
    int16_t coin = 0;   // position in mCoin
    float value = 0;    // in the average grade; -1 for "Rare"
};

struct SeriesCost {
    std::vector<NeededCoin> needed;  // in the order of the coins given
    float costG4 = 0, costAverage = 0, costMS65 = 0;
    // rare: some needed coin is rare in the average grade (it marks all
    // three costs); rareG4, rareMS65: some coin valued in the average grade
    // is rare in that grade only, which adds nothing to its cost and marks it.
    bool rare = false, rareG4 = false, rareMS65 = false;
};

// coins: the catalogue positions of one series, in table order; has: whether
// the collector has a coin (such coins are not needed). Without extremes
// only the cost in the average grade is worked out (costG4, costMS65 and
// their rare marks stay 0).
SeriesCost CostToFinish(const App& app, const std::vector<int16_t>& coins, std::string_view averageGrade,
                        const std::function<bool(int16_t coin)>& has, bool extremes = true);

}  // namespace velmora
