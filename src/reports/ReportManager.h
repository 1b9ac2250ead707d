#pragma once
// The rules of the report manager window: its presets, what choosing a
// report does to the other choices, the "All Collections" box, and the
// report parameters that Print hands to the reports.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/Reports.h"

namespace velmora {

// What an opener asks the report manager to show. -1 leaves the default:
// the inventory report, owned coins, all collections.
struct ReportPresets {
    int report = -1;            // ReportKind
    int status = -1;            // 0 owned ... 4 sold
    int16_t collection = -1;    // position in iCollection, -1 all
};

// The state of the window's choices.
struct ReportChoices {
    int report = kInventoryReport;
    int status = kOwned;
    std::array<bool, 5> statusEnabled{};
    int type = -1;               // index into the type list, -1 none
    bool allCollections = true;
    bool allCollectionsEnabled = true;
    int collection = -1;         // index into the collection list, -1 none
    bool collectionsEnabled = false;
    int dest = kDestPrinter;

    // The window as it loads: presets applied, the report chosen.
    static ReportChoices Load(const ReportPresets& p, int typeCount, int collectionCount);
    // A report picked in the list.
    void ChooseReport(int kind, int typeCount, int collectionCount);
    // "All Collections" checked or unchecked.
    void SetAllCollections(bool checked, int collectionCount);

    // The report parameters for Print; types and collections carry the
    // position of each list entry. A list report never lists owned coins
    // (the disabled "Owned" still selected takes "Wanted"); no collection
    // chosen means all collections.
    CurrentSel Parameters(const std::vector<int16_t>& typePositions,
                          const std::vector<int16_t>& collectionPositions, const std::string& file) const;
};

// The presets of the inventory list window's report button.
ReportPresets InventoryListPresets(int16_t viewStatus, int16_t collection);

}  // namespace velmora
