// The fast add window: filling for a request, the filter, the price choices
// and adding.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "inventory/Collections.h"
#include "inventory/ToolsFixture.h"
#include "inventory/ui/frmFastAdd.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "support/WindowFixture.h"
#include "widgets/CoinGrid.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Window fixture with a small catalogue. Open sends a request through the window manager, which
// hands back an already open fast add window rather than a second one, as FillsForTheRequest
// shows.
struct Fx : WindowFixture {
    ToolsCatalogue data{t.app};
    frmFastAdd* Open(FastAddRequest req) {
        return wm.open<frmFastAdd>([&](frmFastAdd& w) { w.request(req); });
    }
};

// Texts of the list's items in order, or only the highlighted ones when selectedOnly is set.
QStringList Entries(QListWidget* list, bool selectedOnly = false) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!selectedOnly || list->item(i)->isSelected()) out << list->item(i)->text();
    return out;
}

// Finds a menu action by its exact caption, & mnemonic marker included. qFatal ends the whole run
// when no caption matches, so a renamed item fails at once instead of returning a null action to
// trigger.
QAction* MenuItem(ChildWindow* w, const QString& caption) {
    for (QMenu* m : w->menus())
        for (QAction* a : m->actions())
            if (a->text() == caption) return a;
    qFatal("no menu item %s", qPrintable(caption));
    return nullptr;
}

}  // namespace

class TestFastAdd : public QObject {
    Q_OBJECT
private slots:
    void FillsForTheRequest() {
        Fx fx;
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1910, "D"));
        // Request fields in order: type, collection (-1 for none), status and the not-owned
        // filter.
        auto* w = fx.Open({fx.data.lincoln, -1, kWanted, true});
        QCOMPARE(w->windowTitle(), QString("Fast Add to Want List"));
        QCOMPARE(w->helpContext(), 106);
        QCOMPARE(Child<QLabel>(w, "lblType")->text(), QString("Lincoln Cents"));
        auto* list = Child<QListWidget>(w, "lstCoins");
        // The owned 1910-D is left out because the request asks for coins not owned.
        QCOMPARE(Entries(list), (QStringList{"1909, VDB", "1909-S, VDB", "1910", "1911-S"}));
        // Every entry starts highlighted, so OK would add them all.
        QCOMPARE(Entries(list, true), Entries(list));
        QVERIFY(Child<QCheckBox>(w, "chkNotOwned")->isChecked());
        auto* grade = Child<QComboBox>(w, "cmbGrade");
        QCOMPARE(grade->count(), 11);
        QCOMPARE(grade->currentText(), QString("G-4"));
        QCOMPARE(Child<QLineEdit>(w, "txtQty")->text(), QString("1"));
        QVERIFY(Child<QRadioButton>(w, "optValue0")->isChecked());
        QVERIFY(Child<QRadioButton>(w, "optCost0")->isChecked());
        QVERIFY(!Child<QLineEdit>(w, "txtValue")->isEnabled());  // wanted
        QVERIFY(!Child<QLineEdit>(w, "txtCost")->isEnabled());
        QVERIFY(Child<QLabel>(w, "lblGauge")->isHidden());
        QCOMPARE(Child<QPushButton>(w, "btnOK")->text(), QString("OK, &Add"));
        QVERIFY(Child<QPushButton>(w, "btnOK")->isDefault());
        QCOMPARE(w->menus().first()->actions().first()->text(), QString("&Close Fast Add"));

        // Another request refills the open window.
        auto* again = fx.Open({fx.data.mercury, -1, kOwned, false});
        // The same window object comes back, refilled for the new type and status.
        QCOMPARE(again, w);
        QCOMPARE(w->windowTitle(), QString("Fast Add to Inventory"));
        QCOMPARE(Entries(list), (QStringList{"1916-D", "1917"}));
        QVERIFY(!Child<QCheckBox>(w, "chkNotOwned")->isChecked());
        // For an owned request the value box is enabled, unlike for the want list above.
        QVERIFY(Child<QLineEdit>(w, "txtValue")->isEnabled());
    }

    void TheFilterBoxRefillsAndResets() {
        Fx fx;
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1910, "D"));
        auto* w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        auto* list = Child<QListWidget>(w, "lstCoins");
        auto* filter = Child<QCheckBox>(w, "chkNotOwned");
        auto* qty = Child<QLineEdit>(w, "txtQty");
        // Five Lincoln coins are listed while owned coins are shown.
        QCOMPARE(list->count(), 5);
        qty->setText("7");
        Child<QRadioButton>(w, "optCost2")->click();
        QVERIFY(Child<QLineEdit>(w, "txtCost")->isEnabled());
        // Hiding owned coins drops the 1910-D, and the window's request records the filter.
        filter->click();
        QCOMPARE(list->count(), 4);
        QCOMPARE(w->currentRequest().notOwned, true);
        // Refilling puts grade, quantity and cost choice back to their defaults, so the 7 and the
        // cost option 2 set above are lost.
        filter->click();
        QCOMPARE(list->count(), 5);
        QCOMPARE(Child<QComboBox>(w, "cmbGrade")->count(), 11);
        QCOMPARE(qty->text(), QString("1"));
        QVERIFY(Child<QRadioButton>(w, "optCost0")->isChecked());
        QVERIFY(!Child<QLineEdit>(w, "txtCost")->isEnabled());
    }

    void FixedAmountsAreRewrittenOnLeaving() {
        Fx fx;
        auto* w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        Child<QRadioButton>(w, "optValue2")->click();
        auto* value = Child<QLineEdit>(w, "txtValue");
        QVERIFY(value->isEnabled());
        value->setText("12.5");
        // The focus-out event is what triggers the rewrite of the amount to two decimals.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(value, &out);
        QCOMPARE(value->text(), QString("12.50"));
        Child<QRadioButton>(w, "optValue3")->click();
        // Option 3 disables the box again.
        QVERIFY(!value->isEnabled());
    }

    void AddsTheHighlightedCoinsAndCloses() {
        Fx fx;
        fx.app().user.iCollection.push_back({"Album", "", ""});
        int32_t coin = fx.data.CoinAt(fx.data.lincoln, 1910, "D");
        // This price is what the added 1910-D record receives as its value once MS-65 is chosen.
        fx.app().master.mValue[static_cast<std::size_t>(coin)][8] = 3.25f;  // MS-65
        // Collection 0 is Album, and the status is on order.
        QPointer<frmFastAdd> w = fx.Open({fx.data.lincoln, 0, kOnOrder, false});
        auto* list = Child<QListWidget>(w, "lstCoins");
        // Unhighlighting the first and last entries leaves three coins to add.
        list->item(0)->setSelected(false);
        list->item(4)->setSelected(false);
        Child<QComboBox>(w, "cmbGrade")->setCurrentText("MS-65");
        Child<QLineEdit>(w, "txtQty")->setText("2");
        Child<QRadioButton>(w, "optCost1")->click();
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);

        const UserDb& u = fx.app().user;
        QCOMPARE(u.lInventory(), 3);
        // The inventory table is flagged as changed.
        QVERIFY(u.bUserChanged[kFlagInventory]);
        for (const InventoryRec& r : u.iInventory) {
            QCOMPARE(r.sCollection, std::string("Album"));
            QCOMPARE(r.sGrade, std::string("MS-65"));
            QCOMPARE(r.iQty, int16_t{2});
            QCOMPARE(r.iStatus, int16_t{kOnOrder});
            // The cost passes through a float, so it equals 0.01f widened to double, not the
            // double 0.01.
            QCOMPARE(r.dCost, static_cast<double>(0.01f));
        }
        // Records are kept in key order, so the 1910-D becomes the third record.
        QCOMPARE(u.iInventory[2].sMint, std::string("D"));  // in key order: 1909-S, 1910, 1910-D
        QCOMPARE(u.iInventory[2].dValue, 3.25);
        // The window deletes itself after adding. QPointer turns null once that happens, and
        // QTRY_VERIFY polls until then.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(fx.wm.find<frmFastAdd>(), nullptr);
    }

    // Into a nearly full table: what fits is added, the user hears how many
    // coins were not.
    void AFullTableSaysHowManyCoinsWereNotAdded() {
        Fx fx;
        // Room is left for exactly two more records.
        fx.app().user.iInventory.resize(kMaxRecords - 2);
        QPointer<frmFastAdd> w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        const int chosen = Child<QListWidget>(w, "lstCoins")->count();
        // More than two coins are chosen, so some cannot fit.
        QVERIFY(chosen > 2);
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        QCOMPARE(fx.app().user.lInventory(), kMaxRecords);
        QCOMPARE(fx.ui().messages.size(), 1u);
        // The message is built from the number chosen and the two that fitted, and it is the only
        // message shown.
        QCOMPARE(fx.ui().messages[0].text, NotAddedMessage(static_cast<std::size_t>(chosen), 2));
        QTRY_VERIFY(w.isNull());
    }

    void TheTargetCollectionAndAnOpenListFollowTheChanges() {
        Fx fx;
        UserDb& u = fx.app().user;
        u.iCollection.push_back({"Album", "", ""});
        u.iCollection.push_back({"Box", "", ""});
        // An inventory list is opened on the same type to show that it picks up the added records.
        auto* inv = fx.wm.open<frmInventory>([&](frmInventory& w) { w.request(fx.data.lincoln, -1, kOwned, 0); });
        QPointer<frmFastAdd> w = fx.Open({fx.data.lincoln, 1, kOwned, false});  // Box
        const int32_t coins = Child<QListWidget>(w, "lstCoins")->count();
        // Elsewhere: a collection inserted in front of Box.
        QCOMPARE(SaveCollection(u, -1, "Aardvark", "", "").insertedAt, 0);
        // Aardvark sorts in front, so Box moves from index 1 to 2 and the fast add window's target
        // index follows it.
        QCOMPARE(w->currentRequest().collection, 2);
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        // One record is added per listed coin, all still in Box.
        QCOMPARE(u.lInventory(), coins);
        for (const InventoryRec& r : u.iInventory) QCOMPARE(r.sCollection, std::string("Box"));
        // The open list shows the new records.
        QCOMPARE(inv->findChild<CoinGrid*>()->model()->indexes().size(), static_cast<std::size_t>(coins));

        // The target collection deleted: the records go to no collection.
        w = fx.Open({fx.data.lincoln, 2, kWanted, false});
        // Deleting Box clears the open window's target to -1.
        QVERIFY(!DeleteCollection(u, 2));
        QCOMPARE(w->currentRequest().collection, -1);
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        QCOMPARE(u.lInventory(), 2 * coins);
        // Every record, the first batch included, now has no collection, because deleting Box also
        // cleared the collection of its records.
        for (const InventoryRec& r : u.iInventory) QCOMPARE(r.sCollection, std::string());
    }

    void NothingHighlightedAddsNothing() {
        Fx fx;
        QPointer<frmFastAdd> w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        // With nothing highlighted, OK adds no record but still closes the window.
        Child<QListWidget>(w, "lstCoins")->clearSelection();
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        QCOMPARE(fx.app().user.lInventory(), 0);
        QTRY_VERIFY(w.isNull());
    }

    void OpenedFromTheMasterListAndTheInventoryList() {
        Fx fx;
        fx.app().user.iCollection.push_back({"Album", "", ""});
        auto* master = fx.wm.open<frmMaster>();
        // The master list's item opens the window on the master's current type, with the not-owned
        // filter on and no collection, even though Album exists.
        MenuItem(master, "Fast Add Coins &Not Owned")->trigger();
        auto* w = fx.wm.find<frmFastAdd>();
        QVERIFY(w);
        QCOMPARE(w->currentRequest().type, int32_t{master->findChild<QComboBox*>("cmbCoinType")->currentData().toInt()});
        QVERIFY(w->currentRequest().notOwned);
        QCOMPARE(w->currentRequest().collection, -1);

        // The inventory list hands over its type, collection and status view
        // and refreshes when the coins are added.
        auto* inv = fx.wm.open<frmInventory>([&](frmInventory& i) { i.request(fx.data.mercury, 0, kWanted, 0); });
        // The inventory list's button reuses the open fast add window. It hands over mercury,
        // collection 0 and the wanted status, with the filter off.
        QTest::mouseClick(Child<QPushButton>(inv, "btnFastAdd"), Qt::LeftButton);
        QCOMPARE(fx.wm.find<frmFastAdd>(), w);
        QCOMPARE(w->currentRequest().type, int32_t{fx.data.mercury});
        QCOMPARE(w->currentRequest().collection, 0);
        QCOMPARE(w->currentRequest().status, int16_t{kWanted});
        QVERIFY(!w->currentRequest().notOwned);
        QCOMPARE(w->windowTitle(), QString("Fast Add to Want List"));
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        // Both Mercury coins, 1916-D and 1917, are added.
        QCOMPARE(fx.app().user.lInventory(), 2);
        // The open inventory list has refreshed its statistics to count the two wanted coins.
        QCOMPARE(Child<QLabel>(inv, "lblStats")->text().left(22), QString("2 coins in series; 0 o"));
        QVERIFY(Child<QLabel>(inv, "lblStats")->text().contains("2 wanted"));
    }

    void CancelAndTheCloseItemAddNothing() {
        Fx fx;
        QPointer<frmFastAdd> w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        // Cancel and the menu's close item both close the window without adding anything or
        // showing a message.
        QTest::mouseClick(Child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        w = fx.Open({fx.data.lincoln, -1, kOwned, false});
        MenuItem(w, "&Close Fast Add")->trigger();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(fx.app().user.lInventory(), 0);
        QVERIFY(fx.ui().messages.empty());
    }
};

QTEST_MAIN(TestFastAdd)
#include "tst_fastadd.moc"
