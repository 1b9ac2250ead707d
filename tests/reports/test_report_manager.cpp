/*
 * Tests ReportChoices, the state behind choosing and printing a report. Load turns an opener's
 * presets into the first choices. ChooseReport and SetAllCollections then change what is selected
 * and which status, type and collection controls are enabled, and Parameters turns the choices
 * into the CurrentSel that printing reads. Load and ChooseReport take two counts as well; with the
 * first at 0, no type is preselected, and with the second at 0, no collection can be chosen.
 */
#include <gtest/gtest.h>

#include "reports/ReportManager.h"

namespace velmora {
namespace {

using Enabled = std::array<bool, 5>;
// kNone disables every status, and kAllButOwned disables only the first one, Owned.
constexpr Enabled kNone{};
constexpr Enabled kAllButOwned{false, true, true, true, true};

TEST(ReportManager, PresetsOfEachOpener) {
    struct Case {
        const char* opener;
        ReportPresets presets;
        int report, status;
        Enabled enabled;
        int type;
        bool all, allEnabled;
        int collection;
    };
    const Case cases[] = {
        {"&Inventory Listing / Standard Reports", {0, 0, -1}, 0, 0, kNone, -1, true, true, -1},
        {"&Want List", {1, 1, -1}, 1, 1, kAllButOwned, -1, true, false, -1},
        {"&On Order List", {1, 2, -1}, 1, 2, kAllButOwned, -1, true, false, -1},
        {"&To Sell List", {1, 3, -1}, 1, 3, kAllButOwned, -1, true, false, -1},
        {"&Sold List", {1, 4, -1}, 1, 4, kAllButOwned, -1, true, false, -1},
        {"T&ype Analysis Report", {2, 0, -1}, 2, 0, kNone, 0, true, false, -1},
        {"nothing preset", {}, 0, 0, kNone, -1, true, true, -1},
        {"inventory list, owned view", InventoryListPresets(0, 1), 0, 0, kNone, -1, false, true, 1},
        {"inventory list, sold view", InventoryListPresets(4, 1), 1, 4, kAllButOwned, -1, true, false, -1},
        {"inventory list, all collections", InventoryListPresets(2, -1), 1, 2, kAllButOwned, -1, true, false, -1},
    };
    // Each opener starts with the printer as destination, and the collection list is enabled
    // exactly when "all collections" is unchecked. The owned inventory-list view preselects its
    // collection; the other views become a list report over all collections.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        ReportChoices r = ReportChoices::Load(c.presets, 3, 2);
        EXPECT_EQ(r.report, c.report);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.statusEnabled, c.enabled);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.allCollections, c.all);
        EXPECT_EQ(r.allCollectionsEnabled, c.allEnabled);
        EXPECT_EQ(r.collectionsEnabled, !c.all);
        EXPECT_EQ(r.collection, c.collection);
        EXPECT_EQ(r.dest, kDestPrinter);
    }
}

TEST(ReportManager, ChoosingReportsAndCollections) {
    ReportChoices r = ReportChoices::Load({}, 3, 2);
    r.SetAllCollections(false, 2);
    EXPECT_TRUE(r.collectionsEnabled);
    // Unchecking "all collections" with two collections to choose from selects the first one.
    EXPECT_EQ(r.collection, 0);
    // Switching to the list keeps "Owned" selected although it is disabled;
    // Print then takes the wanted coins.
    r.ChooseReport(kListReport, 3, 2);
    EXPECT_EQ(r.status, kOwned);
    EXPECT_TRUE(r.allCollections);
    // Parameters turns the disabled Owned status into kWanted.
    EXPECT_EQ(r.Parameters({5, 6, 7}, {0, 1}, "").iReportStatus, kWanted);
    r.status = kSold;
    r.ChooseReport(kListReport, 3, 2);
    EXPECT_EQ(r.status, kSold);
    r.ChooseReport(kTypeAnalysisReport, 3, 2);
    EXPECT_EQ(r.status, kOwned);
    EXPECT_EQ(r.type, 0);
    // Parameters maps the chosen type position to the id at that position in the list it is given:
    // position 0 gives 5.
    EXPECT_EQ(r.Parameters({5, 6, 7}, {0, 1}, "").iReportType, 5);
    r.ChooseReport(kTypeAnalysisReport, 0, 2);
    // With no types to choose from, the type becomes -1, and Parameters passes -1 on.
    EXPECT_EQ(r.type, -1);
    EXPECT_EQ(r.Parameters({}, {0, 1}, "").iReportType, -1);
    // Metal Holdings: the owned coins of every type, of one or all collections.
    r.ChooseReport(kMetalReport, 3, 2);
    EXPECT_EQ(r.status, kOwned);
    EXPECT_EQ(r.statusEnabled, (std::array<bool, 5>{}));
    EXPECT_EQ(r.type, -1);
    EXPECT_TRUE(r.allCollectionsEnabled);
    r.SetAllCollections(false, 2);
    r.collection = 1;
    // Parameters passes the chosen collection through: 1 here.
    EXPECT_EQ(r.Parameters({5, 6, 7}, {0, 1}, "").iReportColl, 1);
    EXPECT_EQ(ReportChoices::Load({kMetalReport, -1, -1}, 3, 2).report, kMetalReport);

    // Unchecked with no collection to choose: all collections.
    r.ChooseReport(kInventoryReport, 3, 0);
    r.SetAllCollections(false, 0);
    EXPECT_EQ(r.collection, -1);
    EXPECT_EQ(r.Parameters({}, {}, "").iReportColl, -1);
    r.ChooseReport(kInventoryReport, 3, 2);
    r.SetAllCollections(false, 2);
    r.collection = 1;
    r.dest = kDestFile;
    CurrentSel s = r.Parameters({}, {0, 1}, "/tmp/r.txt");
    EXPECT_EQ(s.iReportColl, 1);
    EXPECT_EQ(s.iReportDest, kDestFile);
    EXPECT_EQ(s.sReportFile, "/tmp/r.txt");
    r.SetAllCollections(true, 2);
    // Checking "all collections" disables the list and resets the collection to -1.
    EXPECT_FALSE(r.collectionsEnabled);
    EXPECT_EQ(r.collection, -1);
}

}  // namespace
}  // namespace velmora
