// The report command: any report in its text form, written to a file.

#include "reports/Reports.h"
#include "store/Numbers.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

bool ReadInt(const std::string& text, int lo, int hi, int16_t& out) {
    // Only digits and '-' pass; the range check then bounds the value before the cast to int16_t.
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return false;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    out = static_cast<int16_t>(v);
    return true;
}

int Report(Context& ctx) {
    const std::vector<std::string>& a = ctx.args;
    if (a.empty()) return Fail("report wants inventory, list, type or metal");
    ReportKind kind;
    if (a[0] == "inventory")
        kind = kInventoryReport;
    else if (a[0] == "list")
        kind = kListReport;
    else if (a[0] == "type")
        kind = kTypeAnalysisReport;
    else if (a[0] == "metal")
        kind = kMetalReport;
    else
        return Fail("unknown report " + a[0]);

    std::string out, status, collection, type;
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Each recognised option takes the next argument; a later repeat replaces the earlier
        // value.
        std::string* target = a[i] == "--out"          ? &out
                              : a[i] == "--status"     ? &status
                              : a[i] == "--collection" ? &collection
                              : a[i] == "--type"       ? &type
                                                       : nullptr;
        // An unknown word, or an option with no value after it, stops the command.
        if (!target || i + 1 >= a.size()) return Fail("report: unexpected " + a[i]);
        *target = a[++i];
    }
    if (out.empty()) return Fail("report wants --out FILE");
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;

    App& app = ctx.app;
    CurrentSel& sel = app.currentSel;
    // The report takes its choices from app.currentSel, so they are all set there before
    // RunReport.
    sel.iReportDest = kDestFile;
    sel.sReportFile = std::filesystem::absolute(out).string();
    // Defaults: status wanted for the list report, owned for the others; collection and type -1
    // for all.
    sel.iReportStatus = kind == kListReport ? kWanted : kOwned;
    sel.iReportColl = -1;
    sel.iReportType = -1;
    // The given status and collection override the defaults, each checked against its range.
    if (!status.empty() && !ReadInt(status, 0, 4, sel.iReportStatus)) return Fail("--status wants 0 to 4");
    if (!collection.empty() && !ReadInt(collection, -1, app.user.iCollections() - 1, sel.iReportColl))
        return Fail("--collection wants -1 or a collection position below " + IntText(app.user.iCollections()));
    if (!type.empty()) {
        if (!ReadInt(type, -1, app.master.iTypes() - 1, sel.iReportType))
            return Fail("--type wants -1 or a type position below " + IntText(app.master.iTypes()));
    } else if (kind == kTypeAnalysisReport) {
        // As the report manager does: the first type of the alphabetical list.
        auto types = ReportTypeChoices(app.master);
        // The second member is the type's index; an empty list leaves the type at -1.
        if (!types.empty()) sel.iReportType = types.front().second;
    }

    ReportOutcome o = RunReport(app, kind, {});
    // RunReport gets the kind and the selection set above; its failure carries the error
    // description.
    if (!o.Ok()) return Fail("could not write " + out + ": " + o.error.description);
    return 0;
}

VELMORA_TOOL_READING_COMMAND("report",
                     "report inventory|list|type|metal [--status N] [--collection N] [--type N] --out FILE",
                     "write a report in its text form (positions of collection and type; -1 for all)", Report);

}  // namespace
}  // namespace velmora::tool
