#pragma once
// Collection statistics: where the value of a collection sits (breakdowns
// by country, category, type, grade, decade and status) and how complete
// each series is, with what finishing it costs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/App.h"

namespace velmora {

// Which records count: one collection (-1 for the whole inventory) and the
// ticked statuses, by Status.
struct StatisticsChoice {
    int32_t collection = -1;
    std::array<bool, 5> statuses{true, false, false, false, false};
    bool StatusChosen(int16_t status) const { return status >= 0 && status <= 4 && statuses[static_cast<std::size_t>(status)]; }
};

// The figures of a group of records; value and cost count each record's
// quantity, as the collection manager's totals do.
struct Figures {
    int32_t records = 0;
    int32_t coins = 0;
    double value = 0;
    double cost = 0;
    double Profit() const { return value - cost; }
    void Add(const InventoryRec& r);
    void Add(const Figures& f);
};

struct BreakdownRow {
    std::string label;  // Windows-1252, as the tables hold it
    Figures figures;
    int32_t type = -1;  // the catalogue type of a type row, else -1
};

enum BreakdownKind : int { kByCountry, kByCategory, kByType, kByGrade, kByDecade, kByStatus, kBreakdownKinds };
// "Country", "Category", "Type", "Grade", "Decade", "Status".
const char* BreakdownName(BreakdownKind k);

// Rows beyond the largest ten by value fold into one "Other" row.
inline constexpr std::size_t kLargestRows = 10;
inline constexpr const char* kOtherRow = "Other";

struct SeriesCompletion {
    int32_t type = 0;
    std::string label;
    int32_t have = 0;     // distinct catalogue coins among the chosen records
    int32_t inSeries = 0; // catalogue coins of the type
    std::string averageGrade;  // of the type's owned records in the collection
    float costToFinish = 0;    // in the average grade
    bool rare = false;       // some needed coin is rare: the cost is a floor
    int32_t Needed() const { return inSeries - have; }
    double Percent() const { return inSeries > 0 ? 100.0 * have / inSeries : 0.0; }
};

struct Statistics {
    Figures totals;
    // Country, category and type: the largest first, ten and "Other";
    // grade by grade number, decade by year, status in status order.
    std::array<std::vector<BreakdownRow>, kBreakdownKinds> breakdowns;
    // Every catalogue type with chosen records: the most complete first.
    std::vector<SeriesCompletion> completion;
};

Statistics ComputeStatistics(const App& app, const StatisticsChoice& choice);

// The label of a type: "Lincoln Cents", with " (US)" when the catalogue
// holds several countries.
std::string TypeLabel(const MasterDb& m, const std::string& type, const std::string& category,
                      const std::string& country);

// The tables as CSV (UTF-8, "." decimals): the totals, each breakdown and
// the completion, each under a heading line naming it.
std::string StatisticsCsv(const Statistics& s);
// One breakdown or the completion on its own, for the window's export.
std::string BreakdownCsv(const std::vector<BreakdownRow>& rows, const char* heading);
std::string CompletionCsv(const std::vector<SeriesCompletion>& rows);
// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
// The same for a text cell of a CSV file meant for people: never taken for
// a formula (SpreadsheetText).
std::string CsvCell(std::string_view text);

}  // namespace velmora
