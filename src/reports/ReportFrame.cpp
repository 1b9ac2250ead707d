/*
 * Holds what the reports share. ReportOut sends each line either to a PageSink, where it sets bold
 * or italic, writes, ends the line and counts it through NextReportLine, or, with no sink, appends
 * it and CR LF to a text buffer. RunToDestination reads the destination from CurrentSel. For the
 * printer it starts the document and prints a blank line and the first-page header on the same
 * line counter that the body then continues. For a file or the clipboard it builds the text form
 * with ReportText. The rest filters inventory records, counts them per type and lays out
 * fixed-width lines.
 */
#include "reports/ReportFrame.h"

#include <algorithm>

#include "store/BinaryIO.h"
#include "store/Outputs.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"
#include "store/Titles.h"

namespace velmora {

std::string DashRule() { return std::string(110, '-'); }
std::string DoubleRule() { return std::string(110, '='); }

namespace {

void PrintBlank(PageSink& sink) { sink.EndLine(); }

// Centres by starting at half the width left over: a 115.2-point text on a 540-point area starts
// at x = (540 - 115.2) / 2 = 212.4.
void PrintCentred(PageSink& sink, std::string_view text) {
    sink.SetX((sink.PrintableWidth() - sink.TextWidth(text)) / 2);
    sink.Write(text);
    sink.EndLine();
}

// The program line with the page number ending at the right edge, in
// Arial 8 point.
void PrintPageTop(PageSink& sink) {
    sink.SetFont(kFontSans);
    sink.SetSize(8);
    sink.SetBold(false);
    sink.SetItalic(false);
    sink.Write(kProgramLine);
    std::string page = "Page " + IntText(sink.Page());
    // The program line starts at the left margin left by the previous EndLine; the page number's x
    // is chosen so that its text ends exactly at PrintableWidth.
    sink.SetX(sink.PrintableWidth() - sink.TextWidth(page));
    sink.Write(page);
    sink.EndLine();
}

}  // namespace

// Without a sink the style is ignored. When printing, an empty text writes nothing but still ends
// the line, giving a blank line of the current font's height, and the line is counted afterwards
// so a full page breaks right after it.
void ReportOut::Line(std::string_view text, Style style) {
    if (!sink_) {
        text_ += text;
        text_ += kCrLf;
        return;
    }
    sink_->SetBold(style == kBold);
    sink_->SetItalic(style == kItalic);
    if (!text.empty()) sink_->Write(text);
    sink_->EndLine();
    NextReportLine(*sink_, app_, lines_);
}

// The counter is pre-incremented, so the call for the 83rd line starts the new page. Header lines
// are printed directly, not through this function, so they cannot cause another break: the count
// reaches 2 after the page top, 4 after two 12-point blanks, 6 after the title and date, and 8
// after two more blanks. The body then resumes in Courier New 8 point.
void NextReportLine(PageSink& sink, const App& app, int16_t& lines) {
    if (++lines < kLinesPerPage) return;
    sink.NewPage();
    lines = 0;
    PrintBlank(sink);
    lines = 1;
    PrintPageTop(sink);
    ++lines;
    sink.SetSize(12);
    for (int i = 0; i < 2; ++i, ++lines) PrintBlank(sink);
    PrintCentred(sink, "Inventory Report");
    ++lines;
    sink.SetSize(8);
    PrintCentred(sink, PrintedDate(app, false));
    ++lines;
    for (int i = 0; i < 2; ++i, ++lines) PrintBlank(sink);
    sink.SetFont(kFontFixed);
}

std::string PrintedDate(const App& app, bool textForm) {
    return (textForm ? "Printed on " : "Printed ") + ShortDate(app.clock.Today(), app.locale);
}

// Any index outside the user's collections, -1 included, stands for all collections.
std::string CollectionTitle(const App& app) {
    int16_t c = app.currentSel.iReportColl;
    if (c < 0 || c >= app.user.iCollections()) return "All Collections";
    return std::string(Trim(app.user.iCollection[static_cast<std::size_t>(c)].sName));
}

// A type index out of range leaves byType off. When the category or its country is not found, that
// name stays empty, and only records with the same empty field match.
ReportFilter::ReportFilter(const App& app) {
    const MasterDb& m = app.master;
    int16_t t = app.currentSel.iReportType;
    if (t >= 0 && t < m.iTypes()) {
        byType = true;
        const TypeRec& tr = m.mType[static_cast<std::size_t>(t)];
        type = tr.sName;
        if (const CategoryRec* c = CategoryOf(m, tr)) {
            category = c->sName;
            if (const CountryRec* k = CountryOf(m, *c)) country = k->sAbbrev;
        }
    }
    int16_t c = app.currentSel.iReportColl;
    if (c >= 0 && c < app.user.iCollections()) {
        byCollection = true;
        collection = app.user.iCollection[static_cast<std::size_t>(c)].sName;
    }
}

bool ReportFilter::Matches(const InventoryRec& r) const {
    if (byCollection && r.sCollection != collection) return false;
    if (byType && (r.sType != type || r.sCategory != category || r.sCountry != country)) return false;
    return true;
}

// Counts every type of the report's collection in one pass by switching off the type filter.
// Statuses outside 0 to 4 are skipped because they index byStatus. byStatus counts records, while
// qty adds quantities of owned records only, so owned records of 3 and 4 coins give "7 owned (2
// different)".
TypeStatsIndex::TypeStatsIndex(const App& app) {
    ReportFilter f(app);
    f.byType = false;
    for (const InventoryRec& r : app.user.iInventory) {
        if (!f.Matches(r) || r.iStatus < 0 || r.iStatus > 4) continue;
        Counts& c = counts_[{r.sType, r.sCategory, r.sCountry}];
        ++c.byStatus[r.iStatus];
        if (r.iStatus == kOwned) c.qty += r.iQty;
    }
}

std::string TypeStatsIndex::Line(const GroupNames& g) const {
    auto it = counts_.find({g.type, g.category, g.country});
    return Text(it == counts_.end() ? Counts{} : it->second);
}

std::string TypeStatsIndex::Text(const Counts& c) {
    return IntText(c.qty) + " owned (" + IntText(c.byStatus[kOwned]) + " different); " +
           IntText(c.byStatus[kWanted]) + " wanted; " + IntText(c.byStatus[kOnOrder]) + " on order; " +
           IntText(c.byStatus[kToBeSold]) + " to sell; " + IntText(c.byStatus[kSold]) + " sold";
}

// Builds a whole index for a single lookup, so each call makes a full pass over the inventory.
std::string TypeStatsLine(const App& app, std::string_view type, std::string_view category,
                          std::string_view country) {
    return TypeStatsIndex(app).Line({std::string(type), std::string(category), std::string(country)});
}

std::string Money(double v, const Locale& loc) { return FormatNumber(v, "#,###,##0.00", loc); }
std::string Percent(double v, const Locale& loc) { return FormatNumber(v, "###,##0.00", loc); }
// Zero cost gives 0 instead of a division by zero; a profit of 25 on a cost of 100 gives 25.
double ProfitPercent(double profit, double cost) { return cost == 0 ? 0 : profit / cost * 100; }

std::string TypeHeading(const App& app, const GroupNames& g) {
    std::string s = std::string(Trim(g.type)) + " " + std::string(Trim(g.category));
    if (app.master.iCountries() >= 2) s += " (" + std::string(Trim(g.country)) + ")";
    return s;
}

// Matches CoinLine: 42 characters before Grade (3 blanks, 4 year, 3 mint, 30 variety, 2 blanks),
// then 5 and 3, then four fields of 3 blanks and 11, with the last heading taking 12 to cover the
// appended %.
std::string ColumnHeading() {
    return "  Coin" + std::string(36, ' ') + "Grade" + std::string(3, ' ') + "Qty" + std::string(3, ' ') +
           PadLeft("Cost", 11) + std::string(3, ' ') + PadLeft("Value", 11) + std::string(3, ' ') +
           PadLeft("Profit $", 11) + std::string(3, ' ') + PadLeft("Profit %", 12);
}

std::string YearField(int16_t year) { return year == 0 ? std::string(4, ' ') : PadLeft(IntText(year), 4); }
std::string MintField(std::string_view mint) { return mint.empty() ? std::string(3, ' ') : PadRight(mint, 2) + " "; }

std::string CoinLine(const InventoryRec& r, const Locale& loc) {
    const std::string gap(3, ' ');
    // Profit and its percentage are per coin, from unit cost and value and not scaled by quantity;
    // cost 10 and value 12.50 give 2.50 and 25.00%.
    double profit = r.dValue - r.dCost;
    std::string s = gap + YearField(r.iYear) + MintField(r.sMint) + PadRight(r.sVariety, 30) + "  " +
                    PadLeft(Trim(r.sGrade), 5) + gap + PadLeft(IntText(r.iQty), 3);
    for (double v : {r.dCost, r.dValue, profit, ProfitPercent(profit, r.dCost)}) s += gap + PadLeft(Money(v, loc), 11);
    return s + "%";
}

void TotalsLines(ReportOut& out, const std::string& indent, const std::string& gap, double cost, double value,
                 const Locale& loc) {
    double profit = value - cost;
    // The currency symbol is joined before padding, so symbol and amount together sit right in 12;
    // the percent line has no symbol and its % follows the field.
    out.Line(indent + "Total Cost:        " + gap + PadLeft(loc.currencySymbol + Money(cost, loc), 12));
    out.Line(indent + "Total Value:       " + gap + PadLeft(loc.currencySymbol + Money(value, loc), 12));
    out.Line(indent + "Total Profit $:    " + gap + PadLeft(loc.currencySymbol + Money(profit, loc), 12));
    out.Line(indent + "Total Profit %:    " + gap + PadLeft(Percent(ProfitPercent(profit, cost), loc), 12) + "%");
}

namespace {

// Each header line is counted through NextReportLine on the body's counter. The title inherits 12
// point from the blanks, each following line sets its own size and bold, and the body starts in
// Courier New 8 point, not bold.
void PrintFirstPageHeader(PageSink& sink, const ReportHead& head, int16_t& lines, const App& app) {
    PrintPageTop(sink);
    NextReportLine(sink, app, lines);
    sink.SetSize(12);
    for (int i = 0; i < 2; ++i) {
        PrintBlank(sink);
        NextReportLine(sink, app, lines);
    }
    PrintCentred(sink, head.title);
    NextReportLine(sink, app, lines);
    for (const auto& c : head.following) {
        sink.SetSize(c.size);
        sink.SetBold(c.bold);
        if (c.text.empty())
            PrintBlank(sink);
        else
            PrintCentred(sink, c.text);
        NextReportLine(sink, app, lines);
    }
    sink.SetBold(false);
    sink.SetFont(kFontFixed);
    sink.SetSize(8);
}

}  // namespace

std::string ReportText(const App& app, const ReportHead& head, const std::function<void(ReportOut&)>& body) {
    ReportOut out(app, nullptr);
    for (const auto& l : head.opening) out.Line(l);
    body(out);
    return std::move(out.Text());
}

ReportOutcome RunToDestination(App& app, const ReportDevices& dev, const ReportHead& head,
                               const std::function<void(ReportOut&)>& body) {
    BusyCursor busy(app.ui);
    ReportOutcome outcome;
    const CurrentSel& sel = app.currentSel;
    if (sel.iReportDest == kDestPrinter) {
        // No device or a failed StartDoc ends the report before anything is printed.
        if (!dev.printer || !dev.printer->StartDoc()) {
            ShowStatus(app.ui, "");
            return {ReportResult::NoPrinter, {}};
        }
        PageSink& sink = *dev.printer;
        ReportOut out(app, &sink);
        sink.SetFont(kFontSans);
        sink.SetSize(8);
        sink.SetBold(false);
        sink.SetItalic(false);
        // A counted blank first line, so the header begins with the counter at 1.
        out.Line("");
        PrintFirstPageHeader(sink, head, out.Lines(), app);
        body(out);
        sink.SetFont(kFontSans);
        sink.EndDoc();
    } else {
        // A missing clipboard device produces nothing and still returns Done. A file receives the
        // text and one more CR LF, and an ErrorInfo that tests true turns the outcome into
        // FileError.
        std::string text = ReportText(app, head, body);
        if (sel.iReportDest == kDestClipboard) {
            if (dev.clipboard) dev.clipboard->SetText(text);
        } else if (ErrorInfo e = WriteOutputFile(app, sel.sReportFile, text + std::string(kCrLf))) {
            outcome = {ReportResult::FileError, e};
        }
    }
    ShowStatus(app.ui, "");
    return outcome;
}

// Only A to Z are folded to lower case, so other bytes compare by their unsigned values; the
// stable sort keeps TypeList's order for texts that are equal apart from case.
std::vector<std::pair<std::string, int16_t>> ReportTypeChoices(const MasterDb& m) {
    auto list = TypeList(m, false);
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                            [&](char x, char y) { return lower(x) < lower(y); });
    });
    return list;
}

// Any kind outside the three named ones runs the inventory report.
ReportOutcome RunReport(App& app, ReportKind kind, const ReportDevices& dev) {
    switch (kind) {
        case kListReport: return PrintListReport(app, dev);
        case kTypeAnalysisReport: return PrintTypeAnalysis(app, dev);
        case kMetalReport: return PrintMetalReport(app, dev);
        default: return PrintInventoryReport(app, dev);
    }
}

}  // namespace velmora
