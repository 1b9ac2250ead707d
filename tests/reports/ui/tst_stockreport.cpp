// The report manager: the presets of every opener, the report choice, and
// printing to a file, the clipboard and a PDF.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "inventory/ui/frmInventory.h"
#include "reports/ReportFixture.h"
#include "reports/Reports.h"
#include "reports/ui/frmStockReport.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The state the report window should show after it opens. report is the cmbReport index and status
// the index of the one checked optStatus button. statusEnabled holds the enabled flag of each of
// the five status buttons, all and allEnabled the checked and enabled state of chkColl, and
// collection and type the cmbColls and cmbType indexes.
struct Expect {
    int report;
    int status;
    QList<bool> statusEnabled;
    bool all;
    bool allEnabled;
    int collection;
    int type;
};

// kNoStatus disables all five status buttons, as the cases below expect for reports 0 and 2.
// kListStatus enables every button but the first, as for report 1.
const QList<bool> kNoStatus{false, false, false, false, false};
const QList<bool> kListStatus{false, true, true, true, true};

// Finds each control by object name and compares it with e, so these names must match the form's
// own. cmbColls must be enabled exactly when chkColl is unchecked, and destination 0 must be the
// checked one in every case.
void CheckWindow(frmStockReport* w, const Expect& e) {
    QVERIFY(w);
    QCOMPARE(w->findChild<QComboBox*>("cmbReport")->currentIndex(), e.report);
    // Exactly one status button may be checked. With e.status 3, optStatus3 must be checked and
    // the other four unchecked, whether or not they are enabled.
    for (int i = 0; i < 5; ++i) {
        auto* b = w->findChild<QRadioButton*>(QString("optStatus%1").arg(i));
        QCOMPARE(b->isEnabled(), e.statusEnabled[i]);
        QCOMPARE(b->isChecked(), i == e.status);
    }
    auto* chk = w->findChild<QCheckBox*>("chkColl");
    QCOMPARE(chk->isChecked(), e.all);
    QCOMPARE(chk->isEnabled(), e.allEnabled);
    auto* colls = w->findChild<QComboBox*>("cmbColls");
    QCOMPARE(colls->isEnabled(), !e.all);
    QCOMPARE(colls->currentIndex(), e.collection);
    QCOMPARE(w->findChild<QComboBox*>("cmbType")->currentIndex(), e.type);
    QVERIFY(w->findChild<QRadioButton*>("optDest0")->isChecked());
}

// A click without the mouse: the report window is not shown on a screen
// here, and its buttons act on clicked() alone.
void Press(QWidget* w, const char* name) { Child<QAbstractButton>(w, name)->click(); }

}  // namespace

class TestStockReport : public QObject {
    Q_OBJECT
private slots:
    // Each main-menu item opens the report window with its own preset. The window is closed and
    // its removal checked before the next item, so find<frmStockReport>() always returns the
    // window that item opened.
    void MainMenuItemsPresetTheWindow() {
        TestApp t;
        BuildReportFixture(t.app);
        frmMain main(t.app);
        main.onShutDown = [] {};
        struct Case {
            const char* item;
            Expect e;
        };
        const Case cases[] = {
            {"mnuInventoryListing", {0, 0, kNoStatus, true, true, -1, -1}},
            {"mnuWantList", {1, 1, kListStatus, true, false, -1, -1}},
            {"mnuOnOrderList", {1, 2, kListStatus, true, false, -1, -1}},
            {"mnuToSellList", {1, 3, kListStatus, true, false, -1, -1}},
            {"mnuSoldList", {1, 4, kListStatus, true, false, -1, -1}},
            {"mnuTypeAnalysis", {2, 0, kNoStatus, true, false, -1, 0}},
        };
        // The want, on-order, to-sell and sold lists are all report 1 with statuses 1 to 4, and
        // chkColl is checked and locked. The type analysis is report 2 with the first type chosen.
        for (const Case& c : cases) {
            QAction* a = main.item(c.item);
            QVERIFY2(a && a->isEnabled(), c.item);
            a->trigger();
            auto* w = main.wm().find<frmStockReport>();
            CheckWindow(w, c.e);
            QCOMPARE(w->windowTitle(), QString("Report Manager"));
            w->closeWindow();
            // Settle() runs before the find so that the closed window is gone from the window
            // manager.
            Settle();
            QVERIFY(!main.wm().find<frmStockReport>());
        }
        QVERIFY(main.item("mnuPrinterSetup")->isEnabled());
    }

    void MenuPanelAndInventoryListOpenIt() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        auto* panel = fx.wm.open<frmMenu>();
        Click(panel, "btnReports");
        Settle();
        // Clicking btnReports closes the menu panel itself as well as opening the report window.
        QVERIFY(!fx.wm.find<frmMenu>());
        CheckWindow(fx.wm.find<frmStockReport>(), {0, 0, kNoStatus, true, true, -1, -1});
        fx.wm.find<frmStockReport>()->closeWindow();
        Settle();

        // The inventory list of collection 0, wanted coins of type 1.
        auto* list = fx.wm.open<frmInventory>([](frmInventory& w) { w.request(1, 0, kWanted, -1); });
        Click(list, "btnReport");
        CheckWindow(fx.wm.find<frmStockReport>(), {1, 1, kListStatus, true, false, -1, -1});
        fx.wm.find<frmStockReport>()->closeWindow();
        Settle();
        // In mode 0 the list's report button presets the inventory report of the list's collection
        // 0, so chkColl is unchecked and cmbColls sits on index 0.
        list->findChild<QRadioButton*>("optMode0")->click();
        Click(list, "btnReport");
        CheckWindow(fx.wm.find<frmStockReport>(), {0, 0, kNoStatus, false, true, 0, -1});
        fx.wm.find<frmStockReport>()->closeWindow();
        Settle();
        // Its "&Reports" item presets nothing.
        QAction* item = nullptr;
        for (QMenu* m : list->menus())
            for (QAction* a : m->actions())
                if (a->objectName() == "mnuReports") item = a;
        QVERIFY(item);
        // Triggered after the previous window closed, this item opens a window that shows the same
        // choices as that window: collection 0 with chkColl unchecked.
        item->trigger();
        CheckWindow(fx.wm.find<frmStockReport>(), {0, 0, kNoStatus, false, true, 0, -1});
    }

    void InventoryListPresetsAndThePreviousOpeners() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        // Owned view of collection 1: the inventory report of that collection.
        auto* w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request(InventoryListPresets(0, 1)); });
        CheckWindow(w, {0, 0, kNoStatus, false, true, 1, -1});
        w->closeWindow();
        Settle();
        // Sold view: the sold list (lists cover all collections).
        w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request(InventoryListPresets(4, 1)); });
        CheckWindow(w, {1, 4, kListStatus, true, false, -1, -1});
        w->closeWindow();
        Settle();
        // The list window's "&Reports" item presets nothing: as last time.
        w = fx.wm.open<frmStockReport>();
        CheckWindow(w, {1, 4, kListStatus, true, false, -1, -1});
    }

    void ReportChoiceAndTypeList() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        auto* w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request({0, 0, -1}); });
        auto* types = w->findChild<QComboBox*>("cmbType");
        // The fixture holds two coin types, listed by their display text.
        QCOMPARE(types->count(), 2);
        // Alphabetical: "CA - ..." before "US - ...".
        QVERIFY(types->itemText(0).startsWith("CA - Small Cents - George V (1920 - 1936)"));
        QVERIFY(types->itemText(1).startsWith("US - Cents - Lincoln Wheat (1909 - 1958)"));
        auto* chk = w->findChild<QCheckBox*>("chkColl");
        // Unchecking chkColl enables cmbColls, and its index moves from -1 to 0.
        chk->click();
        CheckWindow(w, {0, 0, kNoStatus, false, true, 0, -1});
        auto* report = w->findChild<QComboBox*>("cmbReport");
        // Report 2 checks and locks chkColl again, clears the collection index to -1 and chooses
        // the first type. Report 1 then enables status buttons 1 to 4 but leaves status 0 checked.
        report->setCurrentIndex(2);
        CheckWindow(w, {2, 0, kNoStatus, true, false, -1, 0});
        report->setCurrentIndex(1);
        CheckWindow(w, {1, 0, kListStatus, true, false, -1, -1});
    }

    void PrintsToAFile() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        auto* w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request({2, 0, -1}); });
        // optDest1 is the file destination. No answer is queued in fx.files yet, so the first OK
        // meets a cancelled save dialog.
        Press(w, "optDest1");
        // Cancelled: nothing printed, the window stays.
        Press(w, "btnOK");
        QCOMPARE(fx.files.requests.size(), 1u);
        const FileRequest& r = fx.files.requests[0];
        QVERIFY(r.save);
        QCOMPARE(r.title, QString("Save Report To File"));
        QCOMPARE(r.filter, QString("Text Files (*.txt)"));
        QCOMPARE(r.defaultSuffix, QString("txt"));
        QCOMPARE(r.folder, QString::fromStdString(fx.app().dataDir.string()));
        QVERIFY(fx.wm.find<frmStockReport>());

        // With a path queued, the second OK writes the report and closes the window. The choice is
        // stored in currentSel, with collection -1 because all collections were checked.
        QString path = QString::fromStdString(fx.t.Path("type.txt"));
        fx.files.answers.push_back(path);
        Press(w, "btnOK");
        Settle();
        QVERIFY(!fx.wm.find<frmStockReport>());
        const CurrentSel& sel = fx.app().currentSel;
        QCOMPARE(sel.iReportDest, int16_t{1});
        QCOMPARE(sel.iReportType, int16_t{0});  // George V, first in the list
        QCOMPARE(sel.iReportColl, int16_t{-1});
        // The file holds the type analysis text with one more CR LF at its end.
        QCOMPARE(ReadBytes(path.toStdString()), TypeAnalysisText(fx.app()) + "\r\n");
        QVERIFY(fx.ui().messages.empty());
        QCOMPARE(fx.ui().status, std::string());
    }

    void CopiesToTheClipboard() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        auto* w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request({1, 3, -1}); });
        Press(w, "optDest2");
        Press(w, "btnOK");
        // optDest2 is the clipboard destination, and the request's status 3 is stored in
        // currentSel.
        QCOMPARE(fx.app().currentSel.iReportStatus, int16_t{3});
        // The text keeps its CR LF line ends.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(ListReportText(fx.app())));
    }

    void SavesAPdf() {
        WindowFixture fx;
        BuildReportFixture(fx.app());
        auto* w = fx.wm.open<frmStockReport>([](frmStockReport& s) { s.request({0, 0, -1}); });
        QString path = QString::fromStdString(fx.t.Path("report.pdf"));
        fx.files.answers.push_back(path);
        // btnPDF asks for its file through the same file service, with a PDF filter. The written
        // file must begin with the PDF header, and the window closes afterwards.
        Press(w, "btnPDF");
        QCOMPARE(fx.files.requests.at(0).filter, QString("PDF Files (*.pdf)"));
        QCOMPARE(ReadBytes(path.toStdString()).substr(0, 5), std::string("%PDF-"));
        Settle();
        QVERIFY(!fx.wm.find<frmStockReport>());
    }
};

QTEST_MAIN(TestStockReport)
#include "tst_stockreport.moc"
