// The type analysis report: the coins of one series that are owned, with
// their totals and average grade, and the coins still needed, with what it
// would cost to complete the series.

#include "reports/ReportFrame.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/Values.h"

namespace velmora {

namespace {

bool HasType(const App& app) {
    int16_t t = app.currentSel.iReportType;
    return t >= 0 && t < app.master.iTypes();
}

// "Lincoln Cents" and, with several countries, " (US)".
std::string TypeAnalysisTitle(const App& app) {
    const MasterDb& m = app.master;
    const TypeRec& t = m.mType[static_cast<std::size_t>(app.currentSel.iReportType)];
    const CategoryRec* c = CategoryOf(m, t);
    std::string s = t.sName + " " + (c ? c->sName : std::string());
    if (m.iCountries() >= 2) {
        const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
        s += " (" + (k ? k->sAbbrev : std::string()) + ")";
    }
    return s;
}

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

std::string GradeName(const MasterDb& m, int16_t pos) {
    return pos >= 0 && pos < m.iGrades() ? m.mGrade[static_cast<std::size_t>(pos)].sName : std::string();
}

// The grade number of a record's grade: the first grade of that exact name,
// else the first grade of the table.
int OwnedGradeNumber(const MasterDb& m, const std::string& grade) {
    for (const GradeRec& g : m.mGrade)
        if (g.sName == grade) return g.iValue;
    return m.mGrade.empty() ? 0 : m.mGrade[0].iValue;
}

void TypeAnalysisBody(const App& app, ReportOut& out) {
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
    ownedHeading();
    long owned = 0;
    long gradeSum = 0;  // wide: many records of high grades overflow 16 bits
    double totalCost = 0, totalValue = 0;
    for (const InventoryRec& r : app.user.iInventory) {
        if (r.iStatus != kOwned || !filter.Matches(r)) continue;
        gradeSum += OwnedGradeNumber(m, r.sGrade);
        if (out.PageTop()) ownedHeading();
        out.Line(CoinLine(r, loc));
        totalCost += r.dCost * r.iQty;
        totalValue += r.dValue * r.iQty;
        ++owned;
    }
    std::string average;
    if (owned > 0) {
        out.Line(DashRule());
        TotalsLines(out, " ", std::string(30, ' '), totalCost, totalValue, loc);
        average = GradeName(m, FindGradeByValue(m, static_cast<int16_t>(gradeSum / owned)));
        out.Line(" Average Grade Owned:                                   " + PadLeft(average, 6));
    } else {
        out.Line("   No coins owned.");
        average = GradeName(m, FindGradeByValue(m, 40));
    }
    out.ClosingRule();

    // Coins needed.
    auto neededHeading = [&] {
        out.Line("Coins Needed to Complete Series", ReportOut::kBold);
        out.Line("  Coin" + std::string(36, ' ') + "               Value (" + average + ")", ReportOut::kItalic);
    };
    neededHeading();
    long needed = 0;
    float costG4 = 0, costAverage = 0, costMS65 = 0;
    // rare: some needed coin is rare in the average grade (marks all three
    // costs); rareG4, rareMS65: rare only in that grade, which adds nothing
    // to its cost and marks its line.
    bool rare = false, rareG4 = false, rareMS65 = false;
    auto addValue = [](float v, float& cost, bool& rareFlag) {
        if (v < 0)
            rareFlag = true;
        else
            cost += v;
    };
    for (int32_t i = 0; i < m.lCoins(); ++i) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
        if (c.iType != type || FindInventoryCoin(m, app.user, c, loc) != -1) continue;
        if (out.PageTop()) neededHeading();
        const auto coin = static_cast<int16_t>(i);
        std::string line = "   " + YearField(c.iYear) + MintField(c.sMint) +
                           (c.sVariety.empty() ? std::string(35, ' ') : PadRight(c.sVariety, 35)) + "   ";
        float v = GetCoinValue(app, average, coin);
        if (v < 0) {
            line += PadLeft("Rare", 19);
            rare = true;
        } else {
            line += PadLeft("$" + FormatSingle(v, "#,###,##0.00", loc), 19);
            costAverage += v;
            addValue(GetCoinValue(app, "G-4", coin), costG4, rareG4);
            addValue(GetCoinValue(app, "MS-65", coin), costMS65, rareMS65);
        }
        out.Line(line);
        ++needed;
    }
    if (needed == 0) out.Line("   No coins needed - series complete.");
    out.Line(DashRule());
    out.Line(" Total Coins in this Series:                            " + PadLeft(IntText(owned + needed), 6));
    out.Line(" Coins Owned:                                           " + PadLeft(IntText(owned), 6));
    out.Line(" Coins Needed to Complete:                              " + PadLeft(IntText(needed), 6));
    if (needed > 0) {
        auto plus = [](bool r) { return std::string(r ? " + rare" : ""); };
        const std::string plusRare = plus(rare);
        auto amount = [&](float v) { return PadLeft("$" + FormatSingle(v, "###,###,###,##0.00", loc), 18); };
        out.Line(DashRule());
        out.Line(" Cost to finish series in G-4:              " + amount(costG4) + plus(rare || rareG4));
        out.Line(" Cost to finish series in " + PadRight(average + ":", 7) + std::string(12, ' ') +
                 amount(costAverage) + plusRare);
        out.Line(" Cost to finish series in MS-65:            " + amount(costMS65) + plus(rare || rareMS65));
        float perCoin = costAverage / static_cast<float>(needed);
        out.Line(" Average Cost per Coin in Average Grade:    " +
                 PadLeft("$" + FormatSingle(perCoin, "##,###,##0.00", loc), 18));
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
