/*
 * Builds the list of child windows that window tests walk over, each with the title words of its
 * topic and a way to open it through the WindowManager. SampleWindowFixture gives such tests a
 * WindowFixture whose master and user databases are already filled, so the windows open over real
 * records. A test takes each WindowCase from EveryWindow and calls its open with the fixture's
 * manager. Windows that need no setup use Window, the editors use EditorWindow, and the rest carry
 * their own opening lambda with the request they need.
 */
#pragma once
// Every child window, opened as the program opens it, for window tests
// that go over all of them (tests/inventory/SampleData.h data expected).

#include <QList>
#include <functional>
#include <memory>

#include "catalogue/ui/frmCategory.h"
#include "catalogue/ui/frmCoin.h"
#include "catalogue/ui/frmCountry.h"
#include "catalogue/ui/frmDatabase.h"
#include "catalogue/ui/frmGrade.h"
#include "catalogue/ui/frmMint.h"
#include "catalogue/ui/frmService.h"
#include "catalogue/ui/frmType.h"
#include "exchange/ui/frmImport.h"
#include "exchange/ui/frmImportCollection.h"
#include "exchange/ui/frmInvImport.h"
#include "inventory/SampleData.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmFastAdd.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "inventory/ui/frmModify.h"
#include "inventory/ui/frmPicture.h"
#include "inventory/ui/frmSearch.h"
#include "reports/ui/frmStockReport.h"
#include "shell/frmBackup.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "statistics/ui/frmStatistics.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"
#include "values/ui/frmExchangeRates.h"
#include "values/ui/frmMetalPrices.h"
#include "widgets/WindowManager.h"

namespace velmora::test {

// A window fixture over the sample catalogue (two countries) and a user
// database with one collection and a record of every coin: every window has
// something to show.
inline std::unique_ptr<WindowFixture> SampleWindowFixture() {
    auto fx = std::make_unique<WindowFixture>();
    App& a = fx->app();
    // The user database path lies inside the fixture's temporary folder, which TestApp deletes
    // with everything in it when the fixture ends.
    a.user.sCurrentDB = fx->t.Path("main.inv");
    // The catalogue is filled first, since FillInventory is given the master database as well as
    // the user one.
    FillCatalogue(a.master, true);
    FillInventory(a.master, a.user);
    return fx;
}

// A window as the program opens it, and the words its topic's title uses
// for it.
struct WindowCase {
    const char* name;
    // Called with the fixture's manager; returns the window that the manager opened.
    std::function<ChildWindow*(WindowManager&)> open;
};

template <class W>
WindowCase Window(const char* name) {
    // Opens W with no setup callback, just as the manager opens it by default.
    return {name, [](WindowManager& wm) -> ChildWindow* { return wm.open<W>(); }};
}
template <class W>
WindowCase EditorWindow(const char* name) {
    // Every editor gets the same request(-1) in its setup callback, so one template serves all of
    // them.
    return {name, [](WindowManager& wm) -> ChildWindow* { return wm.open<W>([](W& w) { w.request(-1); }); }};
}

// A new list is built on each call; the requests below name records of the sample data, such as
// record 0 and the coin "1909 Lincoln", so they need SampleWindowFixture.
inline QList<WindowCase> EveryWindow() {
    return {
        Window<frmCollections>("Collection Manager"),
        {"Inventory List",
         [](WindowManager& wm) -> ChildWindow* {
             return wm.open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
         }},
        Window<frmSearch>("Inventory Search"),
        {"Modify Coins",
         [](WindowManager& wm) -> ChildWindow* {
             // The request takes a list of name and number pairs; here it holds a single coin of
             // the sample catalogue.
             return wm.open<frmModify>([](frmModify& w) { w.request({{"1909 Lincoln", 0}}); });
         }},
        {"Inventory Detail",
         [](WindowManager& wm) -> ChildWindow* {
             return wm.open<frmInvDetail>([](frmInvDetail& w) {
                 // Only the record is set; every other field of DetailRequest keeps its default.
                 DetailRequest r;
                 r.record = 0;
                 w.request(r);
             });
         }},
        Window<frmMaster>("Master Coin List"),
        {"Fast Add",
         [](WindowManager& wm) -> ChildWindow* {
             return wm.open<frmFastAdd>([](frmFastAdd& w) { w.request(FastAddRequest{0, -1, kOwned, false}); });
         }},
        {"Images",
         [](WindowManager& wm) -> ChildWindow* {
             // Passes empty strings for both text arguments.
             return wm.open<frmPicture>([](frmPicture& w) { w.request(-1, "", ""); });
         }},
        Window<frmStockReport>("Report Manager"),
        Window<frmDatabase>("Database Maintenance"),
        EditorWindow<frmCategory>("Category Editor"),
        EditorWindow<frmType>("Type Editor"),
        {"Coin Editor",
         [](WindowManager& wm) -> ChildWindow* {
             return wm.open<frmCoin>([](frmCoin& w) { w.request(0, "1909", 0, 1, 1909, 1958); });
         }},
        EditorWindow<frmCountry>("Country Editor"),
        EditorWindow<frmGrade>("Grade Editor"),
        EditorWindow<frmService>("Grading Service Editor"),
        EditorWindow<frmMint>("Mint Mark Editor"),
        Window<frmImport>("Master Database Import/Export"),
        Window<frmInvImport>("Inventory Import/Export"),
        Window<frmImportCollection>("Import Collection"),
        Window<frmMarket>("Market Value Editor"),
        Window<frmMetalPrices>("Metal Prices"),
        Window<frmExchangeRates>("Exchange Rates"),
        Window<frmStatistics>("Collection Statistics"),
        Window<frmBackup>("Backup and Restore"),
        Window<frmMenu>("Main Menu"),
        Window<frmOptions>("Velmora Configuration"),
    };
}

}  // namespace velmora::test
