#pragma once
// The three reports (inventory report, list reports, type analysis) and
// the frame they share. Each report reads the report parameters of
// CurrentSel (destination, status, collection, type, file) and the tables,
// and writes to the printer (a PageSink), a text file or the clipboard.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileErrors.h"
#include "reports/PageSink.h"
#include "store/App.h"

namespace velmora {

// Report kinds, as the report manager lists them.
enum ReportKind : int { kInventoryReport = 0, kListReport = 1, kTypeAnalysisReport = 2, kMetalReport = 3 };
// Destinations (CurrentSel::iReportDest).
enum ReportDest : int16_t { kDestPrinter = 0, kDestFile = 1, kDestClipboard = 2 };

// The devices a report may go to; a destination without its device
// produces nothing.
struct ReportDevices {
    PageSink* printer = nullptr;
    ClipboardSink* clipboard = nullptr;
};

enum class ReportResult { Done, NoPrinter, FileError };
struct ReportOutcome {
    ReportResult result = ReportResult::Done;
    ErrorInfo error;  // for FileError
    bool Ok() const { return result == ReportResult::Done; }
};

ReportOutcome PrintInventoryReport(App& app, const ReportDevices& dev);
ReportOutcome PrintListReport(App& app, const ReportDevices& dev);
ReportOutcome PrintTypeAnalysis(App& app, const ReportDevices& dev);
// Metal Holdings: the owned coins of the report's collection by metal.
ReportOutcome PrintMetalReport(App& app, const ReportDevices& dev);
// The report of the given kind.
ReportOutcome RunReport(App& app, ReportKind kind, const ReportDevices& dev);

// The text forms (lines ended by CR LF), as they go to the clipboard; a
// file receives the text and one more CR LF.
std::string InventoryReportText(const App& app);
std::string ListReportText(const App& app);
std::string TypeAnalysisText(const App& app);
std::string MetalReportText(const App& app);

// "12 owned (5 different); 3 wanted; 0 on order; 1 to sell; 2 sold" for the
// records of a type (names as inventory records store them) in the
// report's collection, whatever their status.
std::string TypeStatsLine(const App& app, std::string_view type, std::string_view category,
                          std::string_view country);

// Counts one printed line; when the page is full starts a new one with the
// continuation header (program line and page number, "Inventory Report",
// the print date), leaving lines at 8.
void NextReportLine(PageSink& sink, const App& app, int16_t& lines);

// The entries of the report manager's type list (the type list entry of
// every type with its position), in alphabetical order of their texts,
// case ignored.
std::vector<std::pair<std::string, int16_t>> ReportTypeChoices(const MasterDb& m);

// Printed lines a page holds.
constexpr int16_t kLinesPerPage = 83;

}  // namespace velmora
