/*
 * Works out the cost of completing a series from the coins not held, valuing each through
 * GetCoinValue in the average owned grade and, optionally, in G-4 and MS-65. The helpers turn
 * owned grade names into numbers and a summed grade back into a grade name.
 */
#include "values/SeriesCost.h"

#include "store/Keys.h"
#include "values/Values.h"

namespace velmora {

int OwnedGradeNumber(const MasterDb& m, std::string_view grade) {
    for (const GradeRec& g : m.mGrade)
        if (g.sName == grade) return g.iValue;
    return m.mGrade.empty() ? 0 : m.mGrade[0].iValue;
}

std::string AverageGradeName(const MasterDb& m, long gradeSum, long count) {
    // Integer division truncates, so a sum of 125 over 3 records looks up grade number 41.
    const int16_t pos = FindGradeByValue(m, count > 0 ? static_cast<int16_t>(gradeSum / count) : int16_t{40});
    return pos >= 0 && pos < m.iGrades() ? m.mGrade[static_cast<std::size_t>(pos)].sName : std::string();
}

SeriesCost CostToFinish(const App& app, const std::vector<int16_t>& coins, std::string_view averageGrade,
                        const std::function<bool(int16_t coin)>& has, bool extremes) {
    SeriesCost s;
    auto addValue = [](float v, float& cost, bool& rareFlag) {
        if (v < 0)
            rareFlag = true;
        else
            cost += v;
    };
    for (int16_t coin : coins) {
        if (has(coin)) continue;
        const float v = GetCoinValue(app, averageGrade, coin);
        // A coin rare in the average grade sets rare and skips both extreme grades. It is still
        // listed in needed with its negative value.
        if (v < 0) {
            s.rare = true;
        } else {
            s.costAverage += v;
            if (extremes) {
                addValue(GetCoinValue(app, "G-4", coin), s.costG4, s.rareG4);
                addValue(GetCoinValue(app, "MS-65", coin), s.costMS65, s.rareMS65);
            }
        }
        s.needed.push_back({coin, v});
    }
    return s;
}

}  // namespace velmora
