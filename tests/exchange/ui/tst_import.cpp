// The import/export windows: buttons, dialogs, status texts and the gauge.

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <QLineEdit>

#include "catalogue/ui/frmCountry.h"
#include "catalogue/ui/frmDatabase.h"
#include "exchange/Exchange.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/ui/frmImport.h"
#include "exchange/ui/frmInvImport.h"
#include "shell/frmOptions.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Returns the text of the child QLabel with the given object name, so each check can compare a
// label's text against a fixed string.
QString Label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }



}  // namespace

// Each private slot is a separate test case that QTest runs in declaration order, and each builds
// its own fixture, so no state carries from one test to the next.
class TestImportWindows : public QObject {
    Q_OBJECT
private slots:
    // Opened without a request, the window takes the main-menu caller code, which shows the gauge
    // during work; the test checks the gauge's state before, during and after a master export of
    // the filled catalogue, which is expected to hold 6 records.
    void MasterExportFromTheMainMenuPanel() {
        WindowFixture fx;
        FillCatalogue(fx.t.app);
        auto* w = fx.wm.open<frmImport>();
        QCOMPARE(w->windowTitle(), QString("Master Database Import/Export"));
        QCOMPARE(w->callerCode(), caller::kMainMenu);
        QVERIFY(!w->findChild<QFrame*>("picGauge")->isVisible());
        QCOMPARE(Label(w, "lblStatus"), QString("Ready: choose an import or an export above."));
        QString path = QString::fromStdString(fx.t.Path("out.csf"));
        // The path is queued before the click because the fixture's file dialog hands out queued
        // answers in order and records each request it receives.
        fx.files.answers.push_back(path);
        Click(w, "btnExportCSF");

        // Exactly one dialog is expected, so the export asks for a file once and does not prompt
        // again.
        QCOMPARE(fx.files.requests.size(), 1u);
        const FileRequest& r = fx.files.requests[0];
        QVERIFY(r.save);
        QCOMPARE(r.title, QString("Export Master Database"));
        QCOMPARE(r.filter, QString("Coin Standard Files (*.csf)"));
        QCOMPARE(r.defaultSuffix, QString("csf"));
        // The dialog is expected to open in the test's own directory.
        QCOMPARE(r.folder, QString::fromStdString(fx.t.dir.string()));
        QVERIFY(FileExists(path.toStdString()));
        QCOMPARE(fx.t.ui.messages.size(), 1u);
        QCOMPARE(QString::fromStdString(fx.t.ui.messages[0].text),
                 QString("Master database export has completed successfully.  Exported 6 records."));
        QVERIFY(std::find(fx.t.ui.statuses.begin(), fx.t.ui.statuses.end(), "Exporting Master Database...") !=
                fx.t.ui.statuses.end());
        QCOMPARE(QString::fromStdString(fx.t.ui.status), QString());
        // At the end: the gauge full and hidden again, the label idle again,
        // the buttons back.
        QCOMPARE(Label(w, "lblPct"), QString("100%"));
        QVERIFY(!w->findChild<QFrame*>("picGauge")->isVisible());
        QCOMPARE(Label(w, "lblStatus"), QString("Ready: choose an import or an export above."));
        QVERIFY(w->findChild<QToolButton*>("btnImportCSF")->isEnabled());
    }

    // The menus caller code suppresses the gauge, so the label that shows the percentage stays
    // empty after an import.
    void ImportFromTheMainWindowMenusShowsNoGauge() {
        WindowFixture fx;
        // A separate app exports its filled catalogue, giving the window under test ready CSF and
        // CVF files to import.
        TestApp src;
        FillCatalogue(src.app);
        exportCSF(src.app, src.Path("cat.csf"), caller::kQuiet);
        exportCVF(src.app, src.Path("cat.cvf"), caller::kQuiet);
        auto* w = fx.wm.open<frmImport>([](frmImport& f) { f.request(caller::kMenus); });
        QCOMPARE(w->callerCode(), caller::kMenus);
        fx.files.answers.push_back(QString::fromStdString(src.Path("cat.csf")));
        Click(w, "btnImportCSF");
        QCOMPARE(fx.t.app.master.lCoins(), 6);
        // InitGauge sets this label to "0%", as the gauge test shows, so an empty text proves the
        // gauge was never started.
        QCOMPARE(Label(w, "lblPct"), QString());  // the gauge was never started
        QCOMPARE(QString::fromStdString(fx.t.ui.messages.back().text),
                 QString("Master database import has completed successfully.  Added 6 records to the database."));
        QCOMPARE(fx.files.requests.back().title, QString("Import Master Database"));
        QVERIFY(!fx.files.requests.back().save);

        // Values through the menu item of the same window.
        fx.files.answers.push_back(QString::fromStdString(src.Path("cat.cvf")));
        Item(w, "mnuImportValues")->trigger();
        QCOMPARE(fx.files.requests.back().filter, QString("Coin Value Files (*.cvf)"));
        QCOMPARE(QString::fromStdString(fx.t.ui.messages.back().text),
                 QString("Market value update has completed successfully.  Updated prices for 6 records."));
        QVERIFY(std::find(fx.t.ui.statuses.begin(), fx.t.ui.statuses.end(), "Importing Market Values...") !=
                fx.t.ui.statuses.end());

        // A second opener does not change the code of the open window.
        fx.wm.open<frmImport>([](frmImport& f) { f.request(caller::kMaintenance); });
        QCOMPARE(w->callerCode(), caller::kMenus);
    }

    void CatalogueImportKeepsWindowsAndClosesUnsavedEditors() {
        TestApp src;
        FillCatalogue(src.app);
        exportCSF(src.app, src.Path("cat.csf"), caller::kQuiet);
        // The same import runs under both caller codes, with a fresh fixture each time, to show
        // that editor closing does not depend on the caller.
        for (int16_t code : {caller::kMaintenance, caller::kMenus}) {
            WindowFixture fx;
            FillCatalogue(fx.t.app);
            fx.wm.open<frmDatabase>();
            fx.wm.open<frmOptions>();
            // An editor with an entry not yet saved closes first, saving it.
            auto* editor = fx.wm.open<frmCountry>([](frmCountry& e) { e.request(0); });
            editor->findChild<QLineEdit*>("txtCountry")->setText("Typed");
            // A programmatic setText does not emit textEdited in Qt, so the signal is emitted by
            // hand to put the editor into its unsaved state.
            emit editor->findChild<QLineEdit*>("txtCountry")->textEdited("Typed");
            QVERIFY(editor->hasUnsavedEntries());
            auto* w = fx.wm.open<frmImport>([code](frmImport& f) { f.request(code); });
            fx.files.answers.push_back(QString::fromStdString(src.Path("cat.csf")));
            Click(w, "btnImportCSF");
            Settle();
            QVERIFY(!fx.wm.find<frmCountry>());
            // The other windows stay open and follow the imported tables.
            QVERIFY(fx.wm.find<frmOptions>());
            QVERIFY(fx.wm.find<frmDatabase>());
            QCOMPARE(fx.wm.find<frmImport>(), w);
        }
    }

    // With no answer queued, the first dialog counts as cancelled; the second returns a path that
    // does not exist, and neither may post a message, a status or leave the buttons disabled.
    void CancelledDialogOrMissingFileChangesNothing() {
        WindowFixture fx;
        auto* w = fx.wm.open<frmImport>();
        Click(w, "btnImportCSF");  // cancelled
        fx.files.answers.push_back(QString::fromStdString(fx.t.Path("missing.csf")));
        Click(w, "btnImportValues");
        QCOMPARE(fx.files.requests.size(), 2u);
        QVERIFY(fx.t.ui.messages.empty());
        QVERIFY(fx.t.ui.statuses.empty());
        QVERIFY(w->findChild<QToolButton*>("btnImportValues")->isEnabled());
    }

    // The two fractions give 12.5 and 37.5 percent; rounding half to even turns them into 12 and
    // 38, where rounding half up would give 13.
    void GaugeRoundsHalvesToEven() {
        WindowFixture fx;
        auto* w = fx.wm.open<frmImport>();
        w->InitGauge();
        QVERIFY(w->findChild<QFrame*>("picGauge")->isVisible());
        QCOMPARE(Label(w, "lblPct"), QString("0%"));
        auto* cover = w->findChild<QLabel*>("lblGauge");
        int width = w->findChild<QFrame*>("picGauge")->width();
        QCOMPARE(cover->x(), 0);
        w->UpdateGauge(0.125f);
        QCOMPARE(Label(w, "lblPct"), QString("12%"));
        // The cover label moves right by the filled share of the gauge width, truncated to an int,
        // for example 200 * 0.125 = 25 pixels.
        QCOMPARE(cover->x(), static_cast<int>(width * 0.125f));
        w->UpdateGauge(0.375f);
        QCOMPARE(Label(w, "lblPct"), QString("38%"));
        w->HideGauge();
        QVERIFY(!w->findChild<QFrame*>("picGauge")->isVisible());
    }

    void MenusOfTheMasterWindow() {
        WindowFixture fx;
        auto* w = fx.wm.open<frmImport>();
        QStringList titles;
        for (QMenu* m : w->menus()) titles << m->title();
        QCOMPARE(titles.mid(0, 3), (QStringList{"&File", "&Database", "&Values"}));
        QCOMPARE(w->helpContext(), 208);
        Item(w, "mnuClose")->trigger();
        // QTRY_COMPARE keeps processing events until the window is gone or the timeout passes,
        // since closing through the menu item need not finish at once.
        QTRY_COMPARE(fx.wm.find<frmImport>(), nullptr);
    }

    // The inventory window works on the user database at the path set here; an import replaces
    // that database rather than adding to it.
    void InventoryExportAndImportReplaceTheDatabase() {
        WindowFixture fx;
        App& app = fx.t.app;
        app.user.sCurrentDB = fx.t.Path("main.inv");
        InitUserDatabase(app);
        InsertCollection(app.user, {"Types", "Album", ""});
        InsertInventory(app.user, Record("Lincoln", 1909, "S", "Types"), app.locale);
        auto* w = fx.wm.open<frmInvImport>();
        QCOMPARE(w->windowTitle(), QString("Inventory Import/Export"));
        QString path = QString::fromStdString(fx.t.Path("inv.csf"));
        fx.files.answers.push_back(path);
        Click(w, "btnExportCSF");
        QCOMPARE(fx.files.requests[0].title, QString("Export CSF file"));
        QCOMPARE(fx.files.requests[0].filter, QString("CSF Files (*.csf)"));
        QVERIFY(std::find(fx.t.ui.statuses.begin(), fx.t.ui.statuses.end(),
                          "Exporting " + path.toStdString() + "...") != fx.t.ui.statuses.end());
        QCOMPARE(QString::fromStdString(fx.t.ui.messages.back().text),
                 QString("Inventory database export has completed successfully.  Exported 1 records."));

        // This second record is added after the export, so the count of 1 after the import proves
        // the database was replaced rather than added to.
        InsertInventory(app.user, Record("Lincoln", 1910, "", "Types"), app.locale);
        fx.wm.open<frmOptions>();  // a window without unsaved entries stays
        fx.files.answers.push_back(path);
        Click(w, "btnImportCSF");
        Settle();
        QVERIFY(fx.wm.find<frmOptions>());
        QCOMPARE(fx.wm.find<frmInvImport>(), w);
        // The second message, after the export's completion message, is expected to carry the
        // "Initialize Database" title, which marks the re-initialisation done before the import.
        QCOMPARE(QString::fromStdString(fx.t.ui.messages[1].title), QString("Initialize Database"));
        QCOMPARE(app.user.lInventory(), 1);
        QCOMPARE(QString::fromStdString(fx.t.ui.messages.back().text),
                 QString("Inventory database import has completed successfully.  Added 1 records to the database."));
        QVERIFY(std::find(fx.t.ui.statuses.begin(), fx.t.ui.statuses.end(),
                          "Importing " + path.toStdString() + " into master file...") != fx.t.ui.statuses.end());
        QVERIFY(!w->findChild<QFrame*>("picGauge")->isVisible());
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every slot; the moc include is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestImportWindows)
#include "tst_import.moc"
