/*
 * Models the report manager window's choices as plain state. Load applies an opener's presets
 * through ChooseReport, which resets the status, type and collection choices for the picked
 * report. SetAllCollections keeps the collection list consistent with the check box, and
 * Parameters turns the final state into the CurrentSel values the reports read.
 */
#include "reports/ReportManager.h"

namespace velmora {

ReportChoices ReportChoices::Load(const ReportPresets& p, int typeCount, int collectionCount) {
    ReportChoices c;
    c.dest = kDestPrinter;
    // A preset status outside 0 to 4 or an unknown report falls back to owned coins and the
    // inventory report.
    c.status = p.status >= 0 && p.status <= 4 ? p.status : kOwned;
    int kind = p.report >= 0 && p.report <= kMetalReport ? p.report : kInventoryReport;
    c.ChooseReport(kind, typeCount, collectionCount);
    // Choosing the report checks "All Collections"; the inventory report,
    // where the box stays enabled, keeps the opener's collection.
    if (kind == kInventoryReport && p.collection >= 0 && p.collection < collectionCount) {
        c.allCollections = false;
        c.collectionsEnabled = true;
        c.collection = p.collection;
    }
    return c;
}

void ReportChoices::ChooseReport(int kind, int typeCount, int collectionCount) {
    report = kind;
    type = -1;
    switch (kind) {
        case kListReport:
            // The list report keeps the current status but disables Owned, and its All Collections
            // box cannot be changed.
            statusEnabled = {false, true, true, true, true};
            allCollectionsEnabled = false;
            break;
        case kTypeAnalysisReport:
            status = kOwned;
            statusEnabled = {};
            allCollectionsEnabled = false;
            // The first type entry is preselected when the list has any.
            type = typeCount > 0 ? 0 : -1;
            break;
        case kMetalReport:  // owned coins of every type, one or all collections
            status = kOwned;
            statusEnabled = {};
            allCollectionsEnabled = true;
            break;
        default:
            status = kOwned;
            statusEnabled = {};
            allCollectionsEnabled = true;
            break;
    }
    // Every report starts with All Collections checked, including reports whose box is disabled.
    SetAllCollections(true, collectionCount);
}

void ReportChoices::SetAllCollections(bool checked, int collectionCount) {
    allCollections = checked;
    collectionsEnabled = !checked;
    // Unchecking selects the first collection, or none when the list is empty.
    collection = checked || collectionCount == 0 ? -1 : 0;
}

CurrentSel ReportChoices::Parameters(const std::vector<int16_t>& typePositions,
                                     const std::vector<int16_t>& collectionPositions,
                                     const std::string& file) const {
    CurrentSel s;
    s.iReportDest = static_cast<int16_t>(dest);
    // List indices map to stored positions; an out-of-range index sends -1.
    s.iReportType = type >= 0 && type < static_cast<int>(typePositions.size())
                        ? typePositions[static_cast<std::size_t>(type)]
                        : int16_t{-1};
    s.sReportFile = dest == kDestFile ? file : std::string();
    s.iReportStatus = static_cast<int16_t>(report == kListReport && status == kOwned ? kWanted : status);
    s.iReportColl = !allCollections && collection >= 0 && collection < static_cast<int>(collectionPositions.size())
                        ? collectionPositions[static_cast<std::size_t>(collection)]
                        : int16_t{-1};
    return s;
}

// An owned view opens the inventory report; any other status opens the list report for that
// status.
ReportPresets InventoryListPresets(int16_t viewStatus, int16_t collection) {
    bool owned = viewStatus == kOwned;
    return {owned ? kInventoryReport : kListReport, owned ? int{kOwned} : int{viewStatus}, collection};
}

}  // namespace velmora
