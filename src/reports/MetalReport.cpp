// The metal holdings report: the owned coins of silver, gold and platinum
// by metal, a line per type with its coins, fine ounces and melt value at
// the current metal prices, a total per metal and the grand totals.

#include <map>

#include "reports/ReportFrame.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/Metal.h"

namespace velmora {

namespace {

// Fine ounces are shown with four decimals and grouped thousands.
std::string Ounces(double v, const Locale& loc) { return FormatNumber(v, "###,##0.0000", loc); }

std::string PricesLine(const App& app) {
    const MetalPrices& p = app.metalPrices;
    // A price date of 0 means no prices have been set.
    if (p.date == 0) return "No metal prices set";
    const std::string& sym = app.locale.currencySymbol;
    return "Silver " + sym + Money(p.silver, app.locale) + ", Gold " + sym + Money(p.gold, app.locale) +
           ", Platinum " + sym + Money(p.platinum, app.locale) + " per troy oz. on " + ShortDate(p.date, app.locale);
}

ReportHead MetalHead(const App& app) {
    std::string coll = CollectionTitle(app);
    ReportHead h;
    h.title = "Metal Holdings";
    // The price line also appears in the header of every following page.
    h.following = {{PrintedDate(app, false), 8, false}, {PricesLine(app), 8, false}, {"", 8, false}, {coll, 10, true}};
    h.opening = {DoubleRule(), "Metal Holdings", PrintedDate(app, true), PricesLine(app), coll, DoubleRule()};
    return h;
}

std::string HoldingColumns(const std::string& label) {
    return PadRight(label, 60) + PadLeft("Coins", 8) + PadLeft("Fine Oz.", 16) + PadLeft("Melt Value", 16);
}

std::string HoldingLine(const std::string& label, const MetalHolding& h, const Locale& loc) {
    return PadRight(label, 60) + PadLeft(IntText(h.coins), 8) + PadLeft(Ounces(h.ounces, loc), 16) +
           PadLeft(Money(h.melt, loc), 16);
}

// Totals the owned coins by metal in two passes. The first pass sorts each coin into its metal
// and, within that metal, into its type, and adds it to the type's figures and to the grand
// totals. The second pass writes one section per metal that has coins, then the table of all
// metals and the total.
void MetalBody(const App& app, ReportOut& out) {
    ReportFilter filter(app);
    // The type filter is turned off here; the filter's other conditions still apply.
    filter.byType = false;  // every type: the report is by metal
    const MeltIndex index(app.master);
    const Locale& loc = app.locale;

    // Per metal, the types in the order of the inventory.
    struct TypeHolding {
        GroupNames names;
        MetalHolding figures;
    };
    // Slot k holds metal kSilver + k; a coin whose metal is negative has no precious metal and is
    // skipped.
    std::array<std::vector<TypeHolding>, 3> types;
    std::array<std::map<std::tuple<std::string, std::string, std::string>, std::size_t>, 3> where;
    MeltTotals totals;
    for (const InventoryRec& r : app.user.iInventory) {
        if (r.iStatus != kOwned || !filter.Matches(r)) continue;
        const FineMetal m = index.Of(r);
        if (m.metal < 0) continue;
        const auto k = static_cast<std::size_t>(m.metal - kSilver);
        // where maps a type, category and country to its place in types[k], so the types keep the
        // order in which they first appear. The first silver coin of a new type gets index 0, and
        // later coins of that type add to it.
        auto [at, fresh] = where[k].try_emplace({r.sType, r.sCategory, r.sCountry}, types[k].size());
        if (fresh) types[k].push_back({GroupNames::Of(r), {m.metal}});
        // A fresh MeltTotals per coin gives that coin's melt figures alone, to add to its type
        // line.
        MeltTotals one;
        one.Add(m, r, app.metalPrices);
        types[k][at->second].figures.Add(one.total);
        totals.Add(m, r, app.metalPrices);
    }

    bool any = false;
    for (std::size_t k = 0; k < types.size(); ++k) {
        if (types[k].empty()) continue;
        const std::string metal = PreciousMetalName(kPreciousMetals[k]);
        // A dash rule separates each metal from the one before it.
        if (any) out.Line(DashRule());
        any = true;
        out.Line(metal, ReportOut::kBold);
        out.Line(HoldingColumns("  Type"), ReportOut::kItalic);
        for (const TypeHolding& t : types[k]) {
            if (out.PageTop()) {
                out.Line(metal, ReportOut::kBold);
                out.Line(HoldingColumns("  Type"), ReportOut::kItalic);
            }
            out.Line(HoldingLine("   " + TypeHeading(app, t.names), t.figures, loc));
        }
        out.Line("");
        // The metal's total comes from the grand totals, not from adding the type lines.
        out.Line(HoldingLine("   " + metal + " total", totals.metals[k], loc), ReportOut::kBold);
    }
    if (!any) out.Line("  No coins of silver, gold or platinum owned.", ReportOut::kBold);
    out.ClosingRule();
    out.Line(HoldingColumns("Metal"), ReportOut::kItalic);
    // The closing table lists every metal held in totals.metals, including those with no coins.
    for (const MetalHolding& h : totals.metals) out.Line(HoldingLine(PreciousMetalName(h.metal), h, loc));
    out.Line(HoldingLine("Total", totals.total, loc), ReportOut::kBold);
}

}  // namespace

ReportOutcome PrintMetalReport(App& app, const ReportDevices& dev) {
    return RunToDestination(app, dev, MetalHead(app), [&](ReportOut& out) { MetalBody(app, out); });
}

std::string MetalReportText(const App& app) {
    return ReportText(app, MetalHead(app), [&](ReportOut& out) { MetalBody(app, out); });
}

}  // namespace velmora
