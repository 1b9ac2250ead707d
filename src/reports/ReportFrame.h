#pragma once
// The pieces the report builders share: the output that is either a
// printed page or the text form, the first-page header and the opening
// lines, the report selection and the fixed-width line layouts.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "reports/Reports.h"

namespace velmora {

inline constexpr std::string_view kProgramLine = "Velmora v1.81";
inline constexpr std::string_view kCrLf = "\r\n";
std::string DashRule();    // 110 "-"
std::string DoubleRule();  // 110 "="

// One report's output: printed on a page sink (every line counted by
// NextReportLine) or collected as the text form.
class ReportOut {
public:
    enum Style { kPlain, kBold, kItalic };

    ReportOut(const App& app, PageSink* sink) : app_(app), sink_(sink) {}

    bool Printed() const { return sink_ != nullptr; }
    // A page has just begun: the body repeats its section heading.
    bool PageTop() const { return sink_ != nullptr && lines_ < 9; }
    void Line(std::string_view text, Style style = kPlain);
    // The closing rule of a section: dashes printed, "=" in the text form.
    void ClosingRule() { Line(Printed() ? DashRule() : DoubleRule()); }

    PageSink* Sink() { return sink_; }
    int16_t& Lines() { return lines_; }
    std::string& Text() { return text_; }

private:
    const App& app_;
    PageSink* sink_;
    int16_t lines_ = 0;
    std::string text_;
};

// The top of a report: the printed header of the first page and the
// opening lines of the text form.
struct ReportHead {
    struct Centred {
        std::string text;  // empty: an empty line
        int size = 8;
        bool bold = false;
    };
    std::string title;               // printed at 12 point
    std::vector<Centred> following;  // printed under the title
    std::vector<std::string> opening;  // the text form's first lines
};

// Runs a report to the destination of CurrentSel: the header, then body.
ReportOutcome RunToDestination(App& app, const ReportDevices& dev, const ReportHead& head,
                               const std::function<void(ReportOut&)>& body);
// The text form alone.
std::string ReportText(const App& app, const ReportHead& head, const std::function<void(ReportOut&)>& body);

// "Printed " / "Printed on " and today's date in the short date form.
std::string PrintedDate(const App& app, bool textForm);
// "All Collections" or the chosen collection's trimmed name.
std::string CollectionTitle(const App& app);

// The report's choice of records.
struct ReportFilter {
    bool byType = false;
    std::string type, category, country;  // the chosen type's names
    bool byCollection = false;
    std::string collection;

    explicit ReportFilter(const App& app);
    bool Matches(const InventoryRec& r) const;
};

// Names of a group of inventory records.
struct GroupNames {
    std::string type, category, country;
    bool operator==(const GroupNames&) const = default;
    static GroupNames Of(const InventoryRec& r) { return {r.sType, r.sCategory, r.sCountry}; }
};

// The summary counts of every type in one pass, for reports that need
// TypeStatsLine once per group.
class TypeStatsIndex {
public:
    explicit TypeStatsIndex(const App& app);
    std::string Line(const GroupNames& g) const;

    struct Counts {
        long long qty = 0;
        long long byStatus[5] = {};
    };
    static std::string Text(const Counts& c);

private:
    std::map<std::tuple<std::string, std::string, std::string>, Counts> counts_;
};

// Number forms.
std::string Money(double v, const Locale& loc);      // "#,###,##0.00"
std::string Percent(double v, const Locale& loc);    // "###,##0.00"
// Profit percentage: profit / cost x 100, or 0 without a cost.
double ProfitPercent(double profit, double cost);

// Line layouts.
std::string TypeHeading(const App& app, const GroupNames& g);
std::string ColumnHeading();
std::string CoinLine(const InventoryRec& r, const Locale& loc);
std::string YearField(int16_t year);                 // right in 4, blanks for 0
std::string MintField(std::string_view mint);        // left in 2 and a blank
// The four totals lines, each label followed by its value right in 12.
void TotalsLines(ReportOut& out, const std::string& indent, const std::string& gap, double cost, double value,
                 const Locale& loc);

}  // namespace velmora
