// The inventory report: the owned coins grouped by type with cost, value
// and profit, a summary line per type and the grand totals.

#include "reports/ReportFrame.h"

namespace velmora {

namespace {

ReportHead InventoryHead(const App& app) {
    std::string coll = CollectionTitle(app);
    ReportHead h;
    h.title = "Inventory Report";
    // The following-page header holds four entries with fixed numbers and flags; the date comes
    // first and the collection title last.
    h.following = {{PrintedDate(app, false), 8, false}, {"", 8, false}, {"", 8, false}, {coll, 10, true}};
    h.opening = {DoubleRule(), "Inventory Report", PrintedDate(app, true), coll, DoubleRule()};
    return h;
}

// Writes the owned coins that pass the report filter, in inventory order. A heading opens each
// change of type, and the previous type's summary line and a dash rule close it. A type that
// appears again later, after another type, gets a second heading and summary.
void InventoryBody(const App& app, ReportOut& out) {
    const ReportFilter filter(app);
    const TypeStatsIndex stats(app);
    const Locale& loc = app.locale;
    GroupNames group;
    std::string heading;
    long count = 0;
    double totalCost = 0, totalValue = 0;
    for (const InventoryRec& r : app.user.iInventory) {
        if (r.iStatus != kOwned || !filter.Matches(r)) continue;
        // A new group starts with the first matching coin or on any change of type, category or
        // country.
        if (count == 0 || !(GroupNames::Of(r) == group)) {
            if (count != 0) {
                out.Line("");
                out.Line("   " + stats.Line(group), ReportOut::kBold);
                out.Line(DashRule());
            }
            group = GroupNames::Of(r);
            heading = TypeHeading(app, group);
            out.Line(heading, ReportOut::kBold);
            out.Line(ColumnHeading(), ReportOut::kItalic);
        }
        // At the top of a new page the type heading and column heading are repeated, so a
        // continued group keeps its titles.
        if (out.PageTop()) {
            out.Line(heading, ReportOut::kBold);
            out.Line(ColumnHeading(), ReportOut::kItalic);
        }
        out.Line(CoinLine(r, loc));
        // Cost and value are totalled per piece: a coin line with cost 2.50 and quantity 4 adds
        // 10.00.
        totalCost += r.dCost * r.iQty;
        totalValue += r.dValue * r.iQty;
        ++count;
    }
    // With nothing owned, the filtered type is still named, so the reader sees which type was
    // empty.
    if (count == 0) {
        if (out.Printed()) out.Line("");
        if (filter.byType)
            out.Line(TypeHeading(app, {filter.type, filter.category, filter.country}), ReportOut::kBold);
        out.Line("  No coins owned.", ReportOut::kBold);
    } else {
        out.Line("");
        out.Line("   " + stats.Line(group), ReportOut::kBold);
    }
    out.ClosingRule();
    // The grand totals follow the closing rule, also when no coin matched.
    TotalsLines(out, "", "", totalCost, totalValue, loc);
}

}  // namespace

ReportOutcome PrintInventoryReport(App& app, const ReportDevices& dev) {
    return RunToDestination(app, dev, InventoryHead(app), [&](ReportOut& out) { InventoryBody(app, out); });
}

std::string InventoryReportText(const App& app) {
    return ReportText(app, InventoryHead(app), [&](ReportOut& out) { InventoryBody(app, out); });
}

}  // namespace velmora
