// The type analysis report: the coins of one series that are owned, with
// their totals and average grade, and the coins still needed, with what it
// would cost to complete the series.

#include "reports/ReportFrame.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/SeriesCost.h"
#include "values/Values.h"

namespace velmora {

namespace {

// True when the report type indexes the catalogue's types; the title and the body read the type
// only after this holds.
bool HasType(const App& app) {
    int16_t t = app.currentSel.iReportType;
    return t >= 0 && t < app.master.iTypes();
}

// "Lincoln Cents" and, with several countries, " (US)".
std::string TypeAnalysisTitle(const App& app) {
    const MasterDb& m = app.master;
    const TypeRec& t = m.mType[static_cast<std::size_t>(app.currentSel.iReportType)];
    // A missing category leaves the type name with a trailing blank, and a missing country leaves
    // empty parentheses.
    const CategoryRec* c = CategoryOf(m, t);
    std::string s = t.sName + " " + (c ? c->sName : std::string());
    if (m.iCountries() >= 2) {
        const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
        s += " (" + (k ? k->sAbbrev : std::string()) + ")";
    }
    return s;
}

// The printed header puts the type title at 10 point bold under the report title, then the date,
// the collection in bold and blanks. The text form carries the same facts between two double
// rules, with "Printed on".
ReportHead TypeAnalysisHead(const App& app) {
    std::string coll = CollectionTitle(app);
    ReportHead h;
    h.title = "Type Analysis Report";
    h.opening = {DoubleRule(), "Type Analysis Report"};
    if (HasType(app)) {
        std::string title = TypeAnalysisTitle(app);
        h.following.push_back({title, 10, true});
        h.opening.push_back(title);
    }
    h.following.insert(h.following.end(), {{PrintedDate(app, false), 8, false}, {"", 8, false}, {coll, 8, true}, {"", 8, false}});
    h.opening.insert(h.opening.end(), {PrintedDate(app, true), coll, DoubleRule()});
    return h;
}

void TypeAnalysisBody(const App& app, ReportOut& out) {
    // Without a valid type the body prints only the note and the closing rule.
    if (!HasType(app)) {
        out.Line("No coin types in the catalogue.");
        out.ClosingRule();
        return;
    }
    const MasterDb& m = app.master;
    const Locale& loc = app.locale;
    const int16_t type = app.currentSel.iReportType;
    ReportFilter filter(app);

    // Coins owned.
    auto ownedHeading = [&] {
        out.Line("Coins Owned", ReportOut::kBold);
        out.Line(ColumnHeading(), ReportOut::kItalic);
    };
    // The headings repeat when a page has just begun. With a type, the first-page header already
    // leaves the counter at 10, so they do not repeat on page one.
    ownedHeading();
    // owned counts records, not coins, and is passed with gradeSum to AverageGradeName.
    long owned = 0;
    long gradeSum = 0;  // wide: many records of high grades overflow 16 bits
    double totalCost = 0, totalValue = 0;
    for (const InventoryRec& r : app.user.iInventory) {
        if (r.iStatus != kOwned || !filter.Matches(r)) continue;
        gradeSum += OwnedGradeNumber(m, r.sGrade);
        // Checked before each coin, so a coin printed right after a page break sits under repeated
        // headings.
        if (out.PageTop()) ownedHeading();
        out.Line(CoinLine(r, loc));
        // Totals weight unit cost and value by quantity, unlike CoinLine's per-coin columns.
        totalCost += r.dCost * r.iQty;
        totalValue += r.dValue * r.iQty;
        ++owned;
    }
    // Computed even with nothing owned, because the name also heads the needed coins' value column
    // and goes to CostToFinish.
    std::string average = AverageGradeName(m, gradeSum, owned);
    if (owned > 0) {
        out.Line(DashRule());
        TotalsLines(out, " ", std::string(30, ' '), totalCost, totalValue, loc);
        out.Line(" Average Grade Owned:                                   " + PadLeft(average, 6));
    } else {
        out.Line("   No coins owned.");
    }
    out.ClosingRule();

    // Coins needed: those of the series that no inventory record holds.
    std::vector<int16_t> series;
    // The series is every catalogue coin whose type index is the chosen type; a coin counts as
    // held when FindInventoryCoin finds a record for it.
    for (int32_t i = 0; i < m.lCoins(); ++i)
        if (m.mCoin[static_cast<std::size_t>(i)].iType == type) series.push_back(static_cast<int16_t>(i));
    const SeriesCost cost = CostToFinish(app, series, average, [&](int16_t coin) {
        return FindInventoryCoin(m, app.user, m.mCoin[static_cast<std::size_t>(coin)], loc) != -1;
    });
    auto neededHeading = [&] {
        out.Line("Coins Needed to Complete Series", ReportOut::kBold);
        out.Line("  Coin" + std::string(36, ' ') + "               Value (" + average + ")", ReportOut::kItalic);
    };
    neededHeading();
    for (const NeededCoin& n : cost.needed) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(n.coin)];
        if (out.PageTop()) neededHeading();
        std::string line = "   " + YearField(c.iYear) + MintField(c.sMint) +
                           (c.sVariety.empty() ? std::string(35, ' ') : PadRight(c.sVariety, 35)) + "   ";
        // A negative value prints "Rare" in place of an amount.
        line += n.value < 0 ? PadLeft("Rare", 19) : PadLeft(loc.currencySymbol + FormatSingle(n.value, "#,###,##0.00", loc), 19);
        out.Line(line);
    }
    const auto needed = static_cast<long>(cost.needed.size());
    if (needed == 0) out.Line("   No coins needed - series complete.");
    out.Line(DashRule());
    // The series total adds owned records to needed coins.
    out.Line(" Total Coins in this Series:                            " + PadLeft(IntText(owned + needed), 6));
    out.Line(" Coins Owned:                                           " + PadLeft(IntText(owned), 6));
    out.Line(" Coins Needed to Complete:                              " + PadLeft(IntText(needed), 6));
    if (needed > 0) {
        // Each cost line notes rare coins: the average-grade line only for cost.rare, and the G-4
        // and MS-65 lines also for their own flags.
        auto plus = [](bool r) { return std::string(r ? " + rare" : ""); };
        const std::string plusRare = plus(cost.rare);
        auto amount = [&](float v) { return PadLeft(loc.currencySymbol + FormatSingle(v, "###,###,###,##0.00", loc), 18); };
        out.Line(DashRule());
        out.Line(" Cost to finish series in G-4:              " + amount(cost.costG4) + plus(cost.rare || cost.rareG4));
        out.Line(" Cost to finish series in " + PadRight(average + ":", 7) + std::string(12, ' ') +
                 amount(cost.costAverage) + plusRare);
        out.Line(" Cost to finish series in MS-65:            " + amount(cost.costMS65) + plus(cost.rare || cost.rareMS65));
        // needed is above zero inside this branch, so the division is defined.
        float perCoin = cost.costAverage / static_cast<float>(needed);
        out.Line(" Average Cost per Coin in Average Grade:    " +
                 PadLeft(loc.currencySymbol + FormatSingle(perCoin, "##,###,##0.00", loc), 18));
    }
    out.ClosingRule();
}

}  // namespace

ReportOutcome PrintTypeAnalysis(App& app, const ReportDevices& dev) {
    return RunToDestination(app, dev, TypeAnalysisHead(app), [&](ReportOut& out) { TypeAnalysisBody(app, out); });
}

std::string TypeAnalysisText(const App& app) {
    return ReportText(app, TypeAnalysisHead(app), [&](ReportOut& out) { TypeAnalysisBody(app, out); });
}

}  // namespace velmora
