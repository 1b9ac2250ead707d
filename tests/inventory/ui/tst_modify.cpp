// The group modify window: its list, the status and collection choices, and
// the three commands with their messages.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "inventory/Collections.h"
#include "inventory/InventoryList.h"
#include "inventory/ToolsFixture.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmModify.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "support/WindowFixture.h"
#include "widgets/CoinGrid.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Six records r0 ... r5 (dealer names), the odd ones in "Album".
struct Fx : WindowFixture {
    // Built from t.app after the WindowFixture base. It supplies the catalogue and the Own helper.
    ToolsCatalogue data{t.app};
    // A QPointer turns null once the window is destroyed. The tests poll it with QTRY_VERIFY to
    // see the window close.
    QPointer<frmModify> w;

    // Makes the collections Album (0) and Box (1), then six owned records of the same 1910 D
    // Lincoln coin. Odd i (r1, r3, r5) go to Album. The tests expect the records to be stored as
    // r0 to r5 in order.
    Fx() {
        app().user.iCollection.push_back({"Album", "", ""});
        app().user.iCollection.push_back({"Box", "", ""});
        int32_t coin = data.CoinAt(data.lincoln, 1910, "D");
        for (int i = 0; i < 6; ++i) data.Own(coin, kOwned, i % 2 ? "Album" : "").sDealer = "r" + IntText(i);
    }
    // Each record number gets a line "line of rN". Calling this again while the window is up hands
    // that same window a new request, so a list control taken earlier stays valid.
    void Open(std::vector<int32_t> records) {
        std::vector<std::pair<std::string, int32_t>> lines;
        for (int32_t r : records) lines.emplace_back("line of r" + IntText(r), r);
        w = wm.open<frmModify>([&](frmModify& m) { m.request(lines); });
    }
    // Ends the whole run with qFatal when a control is missing, instead of handing back null.
    template <class T>
    T* Child(const char* name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    // Dealer names are unique in this fixture, so the first match is the record. qFatal does not
    // return.
    const InventoryRec& Dealer(const std::string& name) {
        for (const auto& r : app().user.iInventory)
            if (r.sDealer == name) return r;
        qFatal("no record %s", name.c_str());
    }
    // Gives dealer names in storage order, each followed by a space, which is why the expected
    // strings end in a space.
    QString Dealers() {
        QString s;
        for (const auto& r : app().user.iInventory) s += QString::fromStdString(r.sDealer) + " ";
        return s;
    }
};

}  // namespace

class TestModify : public QObject {
    Q_OBJECT
private slots:
    void OpensOnTheLinesHandedOver() {
        Fx fx;
        fx.Open({1, 4});
        QCOMPARE(fx.w->windowTitle(), QString("Modify Coins"));
        QCOMPARE(fx.w->helpContext(), 103);
        auto* list = fx.Child<QListWidget>("lstCoins");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("line of r4"));
        // Mode 5 is chosen on opening.
        QVERIFY(fx.Child<QRadioButton>("optMode5")->isChecked());
        QCOMPARE(fx.Child<QRadioButton>("optMode3")->text(), QString("To Sell"));
        auto* colls = fx.Child<QComboBox>("cmbColls");
        // "Inventory" (data -1) comes first, then the collections in order: Album at 1 and Box at
        // 2.
        QCOMPARE(colls->count(), 3);
        QCOMPARE(colls->itemText(0), QString("Inventory"));
        QCOMPARE(colls->itemData(0).toInt(), -1);
        QCOMPARE(colls->itemText(2), QString("Box"));
        QVERIFY(!colls->isEnabled());
        auto* noChange = fx.Child<QCheckBox>("chkNoChange");
        QVERIFY(noChange->isChecked());
        noChange->click();
        QVERIFY(colls->isEnabled());
        colls->setCurrentIndex(1);
        // Checking "no change" again disables the box and clears the choice to -1.
        noChange->click();
        QVERIFY(!colls->isEnabled());
        QCOMPARE(colls->currentIndex(), -1);

        QStringList menus;
        for (QMenu* m : fx.w->menus()) menus << m->title();
        QCOMPARE(menus, (QStringList{"&File", "&Coins", "&Window", "&Help"}));
        QStringList coins;
        for (QAction* a : fx.w->menus()[1]->actions()) coins << a->text();
        QCOMPARE(coins, (QStringList{"&Modify Coins", "&Delete Coins", "&Update Coin Values"}));

        // A new request replaces the records.
        fx.Open({0});
        // The list from the first Open is the same control, now holding the one new line.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("line of r0"));
    }

    void MoveChangesStatusAndCollection() {
        Fx fx;
        fx.Open({1, 2});
        fx.Child<QRadioButton>("optMode1")->click();
        // Mode 1 sets kWanted. With "no change" still checked, r1 keeps Album. r3 was not handed
        // over, so it stays owned.
        fx.Click("btnMove");
        QCOMPARE(fx.Dealer("r1").iStatus, int16_t{kWanted});
        QCOMPARE(fx.Dealer("r1").sCollection, std::string("Album"));
        QCOMPARE(fx.Dealer("r2").iStatus, int16_t{kWanted});
        QCOMPARE(fx.Dealer("r3").iStatus, int16_t{kOwned});
        QVERIFY(fx.app().user.bUserChanged[kFlagInventory]);
        // The window closes itself after the move. QTRY_VERIFY waits for the deletion to happen.
        QTRY_VERIFY(fx.w.isNull());

        // The collection box cleared with nothing chosen: only the status.
        fx.Open({3});
        // Mode 4 gives kSold. The box is enabled with nothing chosen, so r3 keeps Album.
        fx.Child<QRadioButton>("optMode4")->click();
        fx.Child<QCheckBox>("chkNoChange")->click();
        fx.Click("btnMove");
        QCOMPARE(fx.Dealer("r3").iStatus, int16_t{kSold});
        QCOMPARE(fx.Dealer("r3").sCollection, std::string("Album"));
        QTRY_VERIFY(fx.w.isNull());

        // "Inventory" empties the collection, through the menu item.
        fx.Open({1, 5});
        fx.Child<QCheckBox>("chkNoChange")->click();
        fx.Child<QComboBox>("cmbColls")->setCurrentIndex(0);
        // The first Coins menu item does what btnMove does. Under the default mode, r5's status
        // stays kOwned.
        fx.w->menus()[1]->actions()[0]->trigger();
        QCOMPARE(fx.Dealer("r1").sCollection, std::string());
        QCOMPARE(fx.Dealer("r5").sCollection, std::string());
        QCOMPARE(fx.Dealer("r5").iStatus, int16_t{kOwned});
        QTRY_VERIFY(fx.w.isNull());
        // None of these moves shows a message.
        QVERIFY(fx.ui().messages.empty());
    }

    void DeleteAsksFirst() {
        Fx fx;
        fx.Open({4, 1});
        // The queued answer is what the scripted message box returns.
        fx.ui().answers.push_back(Answer::No);
        fx.Click("btnDelete");
        QCOMPARE(fx.ui().messages.size(), std::size_t{1});
        const ShownMessage& m = fx.ui().messages[0];
        QCOMPARE(m.title, std::string("Delete Coins"));
        QCOMPARE(m.text, std::string("These coins will be permanently removed from your inventory!  Are you sure?"));
        QCOMPARE(m.icon, Icon::Exclamation);
        QCOMPARE(m.buttons, Buttons::YesNo);
        QCOMPARE(m.defaultButton, 1);
        // Answering No keeps all six records and leaves the changed flag clear, but the window
        // still closes.
        QCOMPARE(fx.Dealers(), QString("r0 r1 r2 r3 r4 r5 "));
        QTRY_VERIFY(fx.w.isNull());
        QVERIFY(!fx.app().user.bUserChanged[kFlagInventory]);

        fx.Open({4, 1});
        fx.ui().answers.push_back(Answer::Yes);
        fx.Click("btnDelete");
        // The records are handed over as 4 then 1. Removing r4 and r1, and not r5, shows that each
        // line keeps its own record even as deletions shift the indexes.
        QCOMPARE(fx.Dealers(), QString("r0 r2 r3 r5 "));
        QVERIFY(fx.app().user.bUserChanged[kFlagInventory]);
        QTRY_VERIFY(fx.w.isNull());
    }

    void TheListKeepsItsRecordsWhenTheInventoryChanges() {
        Fx fx;
        fx.Open({2, 3});
        // Elsewhere: r0 removed, so r2 and r3 now stand at 1 and 2.
        fx.app().user.iInventory.erase(0);
        fx.ui().answers.push_back(Answer::Yes);
        fx.Click("btnDelete");
        QCOMPARE(fx.Dealers(), QString("r1 r4 r5 "));
    }

    void ARecordDeletedAndItsCoinAddedAgainIsNotDeleted() {
        Fx fx;
        UserDb& u = fx.app().user;
        fx.Open({2, 4});
        // Elsewhere: r2 deleted, then the same coin with the same entries
        // added again; it goes to the same place.
        InventoryRec again = u.iInventory[2];
        QVERIFY(!DeleteInventoryRecord(u, 2));
        // The new copy lands at index 2, the place the deleted r2 held, and looks the same as r2
        // did.
        QCOMPARE(InsertInventory(u, again, fx.app().locale), int16_t(2));
        QCOMPARE(fx.Dealers(), QString("r0 r1 r2 r3 r4 r5 "));
        // The list drops the deleted record's line at once.
        QCOMPARE(fx.Child<QListWidget>("lstCoins")->count(), 1);
        QCOMPARE(fx.Child<QListWidget>("lstCoins")->item(0)->text(), QString("line of r4"));
        fx.ui().answers.push_back(Answer::Yes);
        fx.Click("btnDelete");
        // Only r4 goes. The re-added copy at index 2 is left alone, because its line was dropped.
        QCOMPARE(fx.Dealers(), QString("r0 r1 r2 r3 r5 "));
    }

    void AnOpenInventoryListFollowsTheDeletes() {
        Fx fx;
        // Lists the Lincoln records with status kOwned, with record 5 selected.
        auto* inv = fx.wm.open<frmInventory>([&](frmInventory& w) { w.request(fx.data.lincoln, -1, kOwned, 5); });
        auto* grid = inv->findChild<QTableView*>("dgInv");
        QCOMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(inv->selectedRecord(), 5);
        fx.Open({0, 1, 3});
        fx.ui().answers.push_back(Answer::Yes);
        // Deletes records 0, 1 and 3 while the inventory list is open.
        fx.Click("btnDelete");
        QCOMPARE(fx.Dealers(), QString("r2 r4 r5 "));
        // Every row names a record that is there; r5 stays selected.
        QCOMPARE(grid->model()->rowCount(), 3);
        const UserDb& u = fx.app().user;
        for (int row = 0; row < 3; ++row) QVERIFY(inv->findChild<CoinGrid*>()->model()->indexAt(row) < u.lInventory());
        // Three deleted records stood before r5, so its index falls from 5 to 2 (5 - 3), and the
        // selection follows it.
        QCOMPARE(inv->selectedRecord(), 2);
        QCOMPARE(u.iInventory[2].sDealer, std::string("r5"));
    }

    void TheCollectionChooserFollowsTheCollections() {
        Fx fx;
        UserDb& u = fx.app().user;
        // Unchecks "no change" directly and chooses a collection by its text, so the entry's
        // position does not matter.
        auto choose = [&fx](const char* name) {
            fx.Child<QCheckBox>("chkNoChange")->setChecked(false);
            auto* c = fx.Child<QComboBox>("cmbColls");
            c->setCurrentIndex(c->findText(name));
            return c;
        };
        fx.Open({0});
        auto* colls = choose("Box");
        // Elsewhere: a collection inserted in front of Box, one before it deleted.
        QCOMPARE(SaveCollection(u, -1, "Aardvark", "", "").insertedAt, 0);
        // Inventory plus three collections. Box has moved from entry 2 to 3 and is still chosen.
        QCOMPARE(colls->count(), 4);
        QCOMPARE(colls->currentText(), QString("Box"));
        // After the insert, collection 1 is Album.
        QVERIFY(!DeleteCollection(u, 1));  // Album
        QCOMPARE(colls->currentText(), QString("Box"));
        fx.Click("btnMove");
        QCOMPARE(fx.Dealer("r0").sCollection, std::string("Box"));

        // The chosen collection deleted: nothing is chosen.
        fx.Open({0});
        colls = choose("Box");
        // Collections are now Aardvark (0) and Box (1), so this deletes the chosen Box. Only
        // Inventory and Aardvark remain.
        QVERIFY(!DeleteCollection(u, 1));
        QCOMPARE(colls->count(), 2);
        QCOMPARE(colls->currentIndex(), -1);
    }

    void OpenedFromTheCollectionManagerWithItsSelectedLines() {
        Fx fx;
        auto* colls = fx.wm.open<frmCollections>();
        auto* list = colls->findChild<QListWidget*>("lstCoins");
        QCOMPARE(list->count(), 6);
        // Rows 1 and 4 of the manager's six lines are selected.
        list->item(1)->setSelected(true);
        list->item(4)->setSelected(true);
        // The detail window shows r5, after the records to delete.
        fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
            DetailRequest req;
            req.record = 5;
            d.request(req);
        });
        // btnModify hands the manager's selected lines to a new modify window.
        QTest::mouseClick(colls->findChild<QPushButton*>("btnModify"), Qt::LeftButton);
        fx.w = fx.wm.find<frmModify>();
        QVERIFY(fx.w);
        auto* lines = fx.Child<QListWidget>("lstCoins");
        QCOMPARE(lines->count(), 2);
        QCOMPARE(lines->item(0)->text(), list->item(1)->text());
        fx.ui().answers.push_back(Answer::Yes);
        fx.Click("btnDelete");
        // Records 1 and 4 go. r0 to r5 hold their indexes until then.
        QCOMPARE(fx.Dealers(), QString("r0 r2 r3 r5 "));
        // The detail window showed record 5. Two deleted records stood before it, so it now points
        // at 3, which is still r5.
        QCOMPARE(fx.wm.find<frmInvDetail>()->currentRequest().record, 3);  // still r5
        QCOMPARE(list->count(), 4);  // the collection manager refilled
    }

    void UpdateValueTakesTheMarketValues() {
        Fx fx;
        int32_t coin = fx.data.CoinAt(fx.data.lincoln, 1910, "D");
        // Sets column 2 of the coin's value row, the one used for these records. 6.5 is exact as a
        // float, so exact comparisons hold.
        fx.app().master.mValue[static_cast<std::size_t>(coin)][2] = 6.5f;  // F-12, the records' grade
        fx.Open({0, 1});
        fx.Click("btnValue");
        QCOMPARE(fx.Dealer("r0").dValue, 6.5);
        QCOMPARE(fx.Dealer("r1").dValue, 6.5);
        // r2 was not handed over, so its value stays 0.
        QCOMPARE(fx.Dealer("r2").dValue, 0.0);
        QTRY_VERIFY(fx.w.isNull());
    }

    void CancelChangesNothing() {
        Fx fx;
        fx.Open({0});
        fx.Child<QRadioButton>("optMode1")->click();
        // Cancel closes without applying mode 1. Status and changed flag stay untouched.
        fx.Click("btnCancel");
        QTRY_VERIFY(fx.w.isNull());
        QCOMPARE(fx.Dealer("r0").iStatus, int16_t{kOwned});
        QVERIFY(!fx.app().user.bUserChanged[kFlagInventory]);
    }
};

QTEST_MAIN(TestModify)
#include "tst_modify.moc"
