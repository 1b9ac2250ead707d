// The list reports: the wanted, on-order, to-sell and sold coins grouped by
// type, several to a line, each type closed by its summary line.

#include <array>

#include "reports/ReportFrame.h"
#include "store/Text.h"

namespace velmora {

namespace {

// The three tables are indexed by report status 0 to 4, and their entry 0 is empty.
constexpr std::array<const char*, 5> kPrintedTitles = {"", "Want List", "Coins On Order", "Coins To Sell",
                                                       "Sold List"};
constexpr std::array<const char*, 5> kTextTitles = {"", "Coins Wanted", "Coins On Order", "Coins To Sell",
                                                    "Coins Sold"};
constexpr std::array<const char*, 5> kNoneMessages = {"", "  No coins wanted.", "  No coins on order.",
                                                      "  No coins to sell.", "  No coins sold."};

// A status outside 0 to 4 becomes 0, so the tables are never indexed out of range.
int16_t ListStatus(const App& app) {
    int16_t s = app.currentSel.iReportStatus;
    return s >= 0 && s <= 4 ? s : 0;
}

ReportHead ListHead(const App& app) {
    int16_t status = ListStatus(app);
    std::string coll = CollectionTitle(app);
    ReportHead h;
    h.title = kPrintedTitles[status];
    h.following = {{PrintedDate(app, false), 8, false}, {"", 8, false}, {"", 8, false}, {coll, 10, true}};
    // The text form opens with a rule 109 characters wide and the text title of the status.
    h.opening = {std::string(109, '='), kTextTitles[status], PrintedDate(app, true), coll, DoubleRule()};
    return h;
}

// One coin of a list: year, mint mark, variety and, on the lists of coins
// not yet sold, the grade in parentheses.
std::string ListItem(const InventoryRec& r, int16_t status) {
    // The variety column is 31 wide: at most 30 characters of the variety and at least one space,
    // so the next field never touches it.
    std::string s = YearField(r.iYear) + MintField(r.sMint) +
                    (r.sVariety.empty() ? std::string(31, ' ') : PadRight(r.sVariety.substr(0, 30), 31));
    // The grade is added only for statuses from kWanted to kToBeSold, which the grade's column
    // widths rely on.
    if (status >= kWanted && status <= kToBeSold)
        s += r.sGrade.empty() ? std::string(7, ' ') : PadRight("(" + r.sGrade + ")", 7) + std::string(8, ' ');
    else
        s += std::string(8, ' ');
    return s;
}

// Writes the coins of the selected status that pass the filter, several to a line. buffer gathers
// up to perLine items behind a three-space lead, and flush writes it out. Each change of type
// flushes the pending items before writing the previous type's summary.
void ListBody(const App& app, ReportOut& out) {
    const int16_t status = ListStatus(app);
    const ReportFilter filter(app);
    const TypeStatsIndex stats(app);
    // Sold coins go three to a line, the other lists two.
    const int perLine = status == kSold ? 3 : 2;
    const std::string lead(3, ' ');
    std::string buffer = lead;
    int items = 0;
    auto flush = [&] {
        // An empty buffer writes nothing, so a type change just after a full line adds no blank
        // line.
        if (items == 0) return;
        out.Line(buffer);
        buffer = lead;
        items = 0;
    };
    GroupNames group;
    long count = 0;
    for (const InventoryRec& r : app.user.iInventory) {
        if (r.iStatus != status || !filter.Matches(r)) continue;
        if (count == 0 || !(GroupNames::Of(r) == group)) {
            if (count != 0) {
                flush();
                out.Line("");
                out.Line(lead + stats.Line(group), ReportOut::kBold);
                out.Line(DashRule());
            }
            group = GroupNames::Of(r);
            out.Line(TypeHeading(app, group), ReportOut::kBold);
        }
        // A new page repeats the type without its country.
        if (out.PageTop()) out.Line(std::string(Trim(group.type)) + " " + std::string(Trim(group.category)), ReportOut::kBold);
        buffer += ListItem(r, status);
        // With two per line, the second item writes the line and resets the buffer.
        if (++items == perLine) flush();
        ++count;
    }
    // This writes the last, partly filled line of the final type.
    flush();
    if (count == 0) {
        if (out.Printed()) out.Line("");
        if (filter.byType)
            out.Line(TypeHeading(app, {filter.type, filter.category, filter.country}), ReportOut::kBold);
        // Status 0 has an empty message, so it is left out.
        if (status != kOwned) out.Line(kNoneMessages[status], ReportOut::kBold);
    } else {
        out.Line("");
        out.Line(lead + stats.Line(group), ReportOut::kBold);
    }
    // Only the text form is closed with a double rule.
    if (!out.Printed()) out.Line(DoubleRule());
}

}  // namespace

ReportOutcome PrintListReport(App& app, const ReportDevices& dev) {
    return RunToDestination(app, dev, ListHead(app), [&](ReportOut& out) { ListBody(app, out); });
}

std::string ListReportText(const App& app) {
    return ReportText(app, ListHead(app), [&](ReportOut& out) { ListBody(app, out); });
}

}  // namespace velmora
