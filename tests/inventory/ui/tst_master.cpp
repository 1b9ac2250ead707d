// The master coin list while the catalogue and the collections change in
// other windows.

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include "catalogue/Delete.h"
#include "inventory/Collections.h"
#include "inventory/SampleData.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmMaster.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "support/WindowFixture.h"
#include "widgets/CoinGrid.h"

using namespace velmora;
using namespace velmora::test;

class TestMaster : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;
    // Set by init from the fixture's window manager before every test, and read by the helpers
    // below.
    frmMaster* w = nullptr;

    QComboBox* types() { return w->findChild<QComboBox*>("cmbCoinType"); }
    // The table named dgCoins sits inside the CoinGrid, so the grid is reached through its parent;
    // qobject_cast gives null if that parent is not a CoinGrid.
    CoinGrid* grid() { return qobject_cast<CoinGrid*>(w->findChild<QTableView*>("dgCoins")->parentWidget()); }
    // Picks the entry whose item data is the type number, not its row. setCurrentIndex alone does
    // not emit activated, so the signal is sent by hand. A failing QVERIFY here leaves only this
    // helper, not the test.
    void choose(int type) {
        const int entry = types()->findData(type);
        QVERIFY(entry >= 0);
        types()->setCurrentIndex(entry);
        emit types()->activated(entry);
    }

private slots:
    // QtTest runs this before each test. The database path, the catalogue and the collections
    // "Album" (0) and "Box" (1) are in place before the window opens, so the window sees them from
    // the start.
    void init() {
        fx = std::make_unique<WindowFixture>();
        fx->app().user.sCurrentDB = fx->t.Path("main.inv");
        FillCatalogue(fx->app().master);
        fx->app().user.iCollection.push_back({"Album", "Album", ""});
        fx->app().user.iCollection.push_back({"Box", "Assorted", ""});
        w = fx->wm.open<frmMaster>();
    }
    // Runs after each test. Dropping the fixture gives the next test a new application and new
    // windows.
    void cleanup() { fx.reset(); }

    void coinsDeletedUnderTheGrid() {
        choose(1);  // Wheat Reverse: three coins
        // Row 2 holds coin 3, the coin that is deleted below.
        grid()->selectRow(2);
        QCOMPARE(grid()->model()->indexes(), (std::vector<int32_t>{1, 2, 3}));
        DeleteCoin(fx->app(), 3);
        // Coin 3 is gone from the model. The selection falls back to row 0, because row 2 no
        // longer exists.
        QCOMPARE(grid()->model()->indexes(), (std::vector<int32_t>{1, 2}));
        QCOMPARE(grid()->currentRow(), 0);
        // Forces a paint against the shortened model.
        grid()->view()->viewport()->repaint();

        // A new master file leaves nothing to show.
        InitMasterDatabase(fx->app());
        // -1 is what the window reports when no type is shown.
        QCOMPARE(w->typeShown(), -1);
        QVERIFY(grid()->model()->indexes().empty());
        QCOMPARE(types()->count(), 0);
    }

    void addThisCoinAfterATypeInsertedBefore() {
        choose(1);
        grid()->selectRow(1);  // 1909 S VDB
        TypeRec early;
        early.sName = "Aaa Early";
        early.iCateg = 0;
        early.iStartYear = 1800;
        // InsertType returns the new type's position. Landing at 0 or 1 pushes the shown type 1 up
        // to 2, so the window must follow it and keep the 1909 S VDB row.
        const int16_t pos = InsertType(fx->app().master, early, fx->app().locale);
        QVERIFY(pos <= 1);
        QCOMPARE(w->typeShown(), 2);
        QCOMPARE(grid()->currentRow(), 1);
        w->addThisCoin();
        QVERIFY(fx->wm.find<frmInvDetail>());
        // The coin at row 1 is still the S-mint coin, now under type number 2.
        const int32_t coin = grid()->model()->indexAt(1);
        QCOMPARE(fx->app().master.mCoin[static_cast<std::size_t>(coin)].sMint, std::string(" S "));
        QCOMPARE(fx->app().master.mCoin[static_cast<std::size_t>(coin)].iType, int16_t{2});
    }

    void targetCollectionFollowsTheCollections() {
        auto* colls = w->findChild<QComboBox*>("cmbColls");
        colls->setCurrentIndex(1);
        emit colls->activated(1);
        QCOMPARE(w->targetCollection(), 1);  // Box
        // A new collection, "Aardvark", sorts in front of Box, so the target moves from 1 to 2.
        // Deleting collection 2 then removes Box itself, which leaves nothing chosen.
        SaveCollection(fx->app().user, -1, "Aardvark", "Album", "");
        QCOMPARE(w->targetCollection(), 2);
        QCOMPARE(colls->count(), 3);
        DeleteCollection(fx->app().user, 2);
        QCOMPARE(w->targetCollection(), -1);
        QCOMPARE(colls->currentText(), QString());
        QCOMPARE(colls->count(), 2);
    }
};

QTEST_MAIN(TestMaster)
#include "tst_master.moc"
