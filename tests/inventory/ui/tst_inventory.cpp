// The collector's main path through the inventory windows, end to end:
// master list, detail, collection manager, inventory list, image window.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "inventory/Collections.h"
#include "inventory/InvDetail.h"
#include "inventory/InventoryList.h"
#include "inventory/SampleData.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "inventory/ui/frmPicture.h"
#include "platform/qt/QtUi.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "support/WindowFixture.h"
#include "values/Values.h"
#include "widgets/CoinGrid.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Selects a combo box entry by its text, then emits activated itself. Qt sends activated only for
// user choices, so setCurrentIndex alone would not reach the window's handler. An absent entry
// ends the run through qFatal.
void Pick(QWidget* w, const char* name, const QString& text) {
    auto* c = Child<QComboBox>(w, name);
    int i = c->findText(text);
    if (i < 0) qFatal("no entry %s", qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}
// Makes the given row current in the named grid by setting its current index at column 1.
void SelectRow(QWidget* w, const char* grid, int row) {
    auto* v = Child<QTableView>(w, grid);
    v->setCurrentIndex(v->model()->index(row, 1));
}

// Every window here works on the filled sample catalogue and a user database path inside the
// fixture's temporary directory. mainPath expects closing the inventory list to write that file.
struct Fixture : WindowFixture {
    Fixture() {
        FillCatalogue(app().master);
        app().user.sCurrentDB = t.Path("main.inv");
    }
};

}  // namespace

class TestInventory : public QObject {
    Q_OBJECT
private slots:
    void mainPath();
    void collectionsCreateRenameDelete();
    void failedSaveKeepsEntries();
    void masterListEdgeCases();
    void inventoryListKeepsLongSelectionInView();
    void images();
    void imagesFollowTheDetailRecord();
    void detailFollowsTheInventory();
    void detailFollowsTheCollections();
    void inventoryListFollowsRepricing();
};

void TestInventory::mainPath() {
    Fixture fx;
    auto* master = fx.wm.open<frmMaster>();
    QCOMPARE(master->windowTitle(), QString("Master Coin List"));
    auto* types = Child<QComboBox>(master, "cmbCoinType");
    // The sample catalogue has three coin types, each listed by denomination, series and year
    // span.
    QCOMPARE(types->count(), 3);
    QCOMPARE(types->itemText(0), QString("Half Cents - Liberty Cap (1793 - Present)"));
    Pick(master, "cmbCoinType", "Cents - Wheat Reverse (1909 - 1958)");
    auto* grid = Child<QTableView>(master, "dgCoins");
    QCOMPARE(grid->model()->rowCount(), 3);
    // Row 1 shows its mint mark as " S", with a leading space.
    QCOMPARE(grid->model()->index(1, 2).data().toString(), QString(" S"));
    QCOMPARE(Text(master, "lblAdd"), QString("  1909 VDB"));
    QCOMPARE(Text(master, "lblValue0"), QString("1.00"));
    QCOMPARE(Text(master, "lblValue10"), QString("600.00"));
    SelectRow(master, "dgCoins", 1);
    // Values use thousands separators. A grade can also show text such as Rare, or a dash.
    QCOMPARE(Text(master, "lblValue0"), QString("1,234.50"));
    QCOMPARE(Text(master, "lblValue1"), QString("Rare"));
    QCOMPARE(Text(master, "lblValue2"), QString("-"));

    // Add the coin to the inventory with grade, quantity, cost and a date.
    Click(master, "btnAdd");
    // Add opens the detail window for a new record, so it has no record number and Next is
    // disabled.
    auto* detail = fx.wm.find<frmInvDetail>();
    QVERIFY(detail);
    QCOMPARE(detail->windowTitle(), QString("1909-S VDB Wheat Reverse Cent"));
    QCOMPARE(Text(detail, "lblRecNo"), QString());
    QVERIFY(!Child<QWidget>(detail, "btnNext")->isEnabled());
    QCOMPARE(Child<QComboBox>(detail, "cmbService")->currentText(), QString("None"));
    Pick(detail, "cmbGrade", "MS-63");
    Type(detail, "txtQty", "3");
    Type(detail, "txtValue", "20");
    Type(detail, "txtCost", "12.5");
    Type(detail, "txtDatePurchased", "3/4/2020");
    QCOMPARE(Child<QLineEdit>(detail, "txtCost")->text(), QString("12.50"));  // rewritten on leaving
    // Profit per coin is value minus cost: 20 − 12.50 = 7.50, and 7.50 / 12.50 = 60%.
    QCOMPARE(Text(detail, "lblProfitDol"), QString("$7.50"));
    QCOMPARE(Text(detail, "lblProfitPct"), QString("60.00%"));
    Click(detail, "btnOK");
    QTRY_VERIFY(!fx.wm.find<frmInvDetail>());
    QCOMPARE(fx.app().user.lInventory(), 1);
    const InventoryRec& r = fx.app().user.iInventory[0];
    QCOMPARE(r.sGrade, std::string("MS-63"));
    QCOMPARE(r.iQty, int16_t(3));
    QCOMPARE(r.dCost, 12.5);
    // The date 3/4/2020 is read as month 3, day 4 and stored as an OLE date.
    QCOMPARE(r.dtBought, ToOleDate({2020, 3, 4}));
    // The stored mint is " S ", with a space on each side, not the grid's " S".
    QCOMPARE(r.sMint, std::string(" S "));
    QVERIFY(fx.ui().messages.empty());

    // The collection manager shows it with the right totals.
    auto* colls = fx.wm.open<frmCollections>();
    QCOMPARE(colls->windowTitle(), QString("Kistabel - Collection Manager"));
    QCOMPARE(Child<QComboBox>(colls, "cmbCollections")->currentText(), QString("Inventory"));
    QCOMPARE(Text(colls, "lblNumRecs"), QString("1"));
    QCOMPARE(Text(colls, "lblNumCoins"), QString("3"));
    // Collection totals are whole dollars. 3 coins × 20 = $60 value. 3 × 12.50 = 37.50 is shown as
    // $38, and the profit of 22.50 as $23. The percentage is 22.50 / 37.50 = 60%.
    QCOMPARE(Text(colls, "lblValue"), QString("$60"));
    QCOMPARE(Text(colls, "lblCost"), QString("$38"));
    QCOMPARE(Text(colls, "lblProfitDol"), QString("$23"));
    QCOMPARE(Text(colls, "lblProfitPct"), QString("60.00%"));
    auto* lst = Child<QListWidget>(colls, "lstCoins");
    QCOMPARE(lst->count(), 1);
    QCOMPARE(lst->item(0)->text(), QString("1909 S  Wheat Reverse Cents (VDB) "));

    // Open it in the inventory list.
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, lst->visualItemRect(lst->item(0)).center());
    // Clicking the item's centre makes it current before Open.
    Click(colls, "btnOpen");
    auto* inv = fx.wm.find<frmInventory>();
    QVERIFY(inv);
    QCOMPARE(inv->windowTitle(), QString("Inventory Detail"));
    QCOMPARE(Text(inv, "lblLocation"), QString("All Coins Owned"));
    QCOMPARE(Child<QComboBox>(inv, "cmbCoinType")->currentText(), QString("Cents - Wheat Reverse (1909 - 1958)"));
    auto* dgInv = Child<QTableView>(inv, "dgInv");
    QCOMPARE(dgInv->model()->rowCount(), 1);
    // The row's value is quantity times unit value: 3 × 20 = 60.00. The statistics count coins,
    // not records.
    QCOMPARE(dgInv->model()->index(0, 6).data().toString(), QString("60.00"));
    QCOMPARE(Text(inv, "lblValue"), QString("$60.00"));
    QCOMPARE(Text(inv, "lblRecNo"), QString("1"));
    QCOMPARE(Text(inv, "lblStats"),
             QString("3 coins in series; 3 owned (1 different); 0 wanted; 0 on order; 0 to sell; 0 sold."));

    // Edit it in the detail window.
    Click(inv, "btnDetail");
    detail = fx.wm.find<frmInvDetail>();
    QVERIFY(detail);
    QCOMPARE(Text(detail, "lblRecNo"), QString("1"));
    QCOMPARE(Child<QComboBox>(detail, "cmbGrade")->currentText(), QString("MS-63"));
    QCOMPARE(Child<QLineEdit>(detail, "txtDatePurchased")->text(), QString("3/4/2020"));
    // Update stays disabled until something in the window changes.
    QVERIFY(!Child<QWidget>(detail, "btnUpdate")->isEnabled());
    Type(detail, "txtQty", "4");
    QVERIFY(Child<QWidget>(detail, "btnUpdate")->isEnabled());
    Click(detail, "btnUpdate");
    QCOMPARE(fx.app().user.lInventory(), 1);
    QCOMPARE(fx.app().user.iInventory[0].iQty, int16_t(4));
    // Updating to 4 coins refreshes the open inventory list ($80.00 = 4 × 20) and the collection
    // manager together.
    QCOMPARE(Text(inv, "lblValue"), QString("$80.00"));
    QCOMPARE(Text(colls, "lblNumCoins"), QString("4"));
    Click(detail, "btnCancel");
    QTRY_VERIFY(!fx.wm.find<frmInvDetail>());

    // Delete it; cancelling first leaves it.
    fx.ui().answers = {Answer::Cancel};
    // Queued answers feed the confirmation boxes in order, and Cancel keeps the record.
    Click(inv, "btnDelete");
    QCOMPARE(fx.app().user.lInventory(), 1);
    const ShownMessage& ask = fx.ui().messages.back();
    QCOMPARE(ask.title, std::string("Remove coin from inventory"));
    QCOMPARE(ask.text, std::string("This coin will be permanently removed from your inventory!\r\n\r\nCoin: 1909 S  VDB"));
    // The confirmation defaults to its second button, index 1.
    QCOMPARE(ask.defaultButton, 1);
    fx.ui().answers = {Answer::Ok};
    Click(inv, "btnDelete");
    QCOMPARE(fx.app().user.lInventory(), 0);
    // With the last record gone, the list has no current coin and its Detail and Delete buttons
    // are disabled.
    QCOMPARE(Text(inv, "lblCurrentCoin"), QString("No coin selected"));
    QVERIFY(!Child<QWidget>(inv, "btnDetail")->isEnabled());
    QVERIFY(!Child<QWidget>(inv, "btnDelete")->isEnabled());
    QCOMPARE(Text(colls, "lblNumRecs"), QString("0"));
    QCOMPARE(lst->count(), 0);

    // Closing saves the user database.
    inv->closeWindow();
    // Closing the inventory list writes the user database to sCurrentDB.
    QVERIFY(QFile::exists(QString::fromStdString(fx.t.Path("main.inv"))));
}

void TestInventory::collectionsCreateRenameDelete() {
    Fixture fx;
    UserDb& u = fx.app().user;
    u.iInventory.push_back(Owned(fx.app().master, 1, 2, 10, 5));
    auto* colls = fx.wm.open<frmCollections>();
    // On the Inventory entry, which holds records without a collection, deleting and naming are
    // disabled.
    QVERIFY(!Child<QWidget>(colls, "btnDelete")->isEnabled());
    QVERIFY(!Child<QWidget>(colls, "txtName")->isEnabled());

    Click(colls, "btnNew");
    Type(colls, "txtName", "Album");
    Pick(colls, "cmbHousing", "Folder");
    Type(colls, "txtLocation", "Desk");
    Click(colls, "btnUpdate");
    // The new collection is saved with the name, housing and location typed in.
    QCOMPARE(u.iCollections(), int16_t(1));
    QCOMPARE(u.iCollection[0], (CollectionRec{"Album", "Folder", "Desk"}));
    QCOMPARE(Child<QComboBox>(colls, "cmbCollections")->currentText(), QString("Album"));
    // No record belongs to Album yet.
    QCOMPARE(Text(colls, "lblNumRecs"), QString("0"));

    // The inventory list on that collection stays on it when another
    // collection is inserted before it.
    u.iInventory[0].sCollection = "Album";
    u.Changed(Change::Edit(TableId::Inventory, 0));  // as an edit elsewhere announces it
    // Announcing the edit makes the open manager recount the records in Album.
    QCOMPARE(Text(colls, "lblNumRecs"), QString("1"));
    Click(colls, "btnOpen");
    auto* inv = fx.wm.find<frmInventory>();
    // The inventory list opened from the manager is on collection index 0, Album.
    QCOMPARE(inv->collection(), 0);
    QCOMPARE(inv->windowTitle(), QString("Inventory Detail  (Album)"));
    Click(colls, "btnNew");
    Type(colls, "txtName", "Aardvark");
    Click(colls, "btnUpdate");
    QCOMPARE(u.iCollection[0].sName, std::string("Aardvark"));
    // Aardvark sorts before Album, so the list's collection index moves from 0 to 1 while still
    // meaning Album.
    QCOMPARE(inv->collection(), 1);

    // A rename leaves the records under the old name.
    Pick(colls, "cmbCollections", "Aardvark");
    Type(colls, "txtName", "Zebra");
    Click(colls, "btnUpdate");
    // The renamed collection keeps table slot 0, while the combo box lists it after Album, as item
    // 2.
    QCOMPARE(u.iCollection[0].sName, std::string("Zebra"));
    QCOMPARE(Child<QComboBox>(colls, "cmbCollections")->itemText(2), QString("Zebra"));

    // Deleting Album sends its record back to Inventory; the list that
    // showed it now shows all collections.
    Pick(colls, "cmbCollections", "Album");
    fx.ui().answers = {Answer::Ok};
    Click(colls, "btnDelete");
    const ShownMessage& ask = fx.ui().messages.back();
    QCOMPARE(ask.title, std::string("Delete Collection"));
    QCOMPARE(ask.icon, Icon::Exclamation);
    QVERIFY(ask.text.ends_with("\r\n\r\nCollection: Album"));
    // Deleting Album leaves only Zebra, and Album's one record has its collection cleared.
    QCOMPARE(u.iCollections(), int16_t(1));
    QCOMPARE(u.lInventory(), 1);
    QCOMPARE(u.iInventory[0].sCollection, std::string());
    QCOMPARE(Child<QComboBox>(colls, "cmbCollections")->currentText(), QString("Inventory"));
    // The inventory list that showed Album falls back to collection -1 and drops the name from its
    // title.
    QCOMPARE(inv->collection(), -1);
    QCOMPARE(inv->windowTitle(), QString("Inventory Detail"));
    // The delete item does nothing on Inventory.
    const auto shown = fx.ui().messages.size();
    // On the Inventory entry the delete item shows no confirmation.
    Item(colls, "mnuDeleteCollection")->trigger();
    QCOMPARE(fx.ui().messages.size(), shown);
}

void TestInventory::failedSaveKeepsEntries() {
    Fixture fx;
    auto* master = fx.wm.open<frmMaster>();
    Pick(master, "cmbCoinType", "Cents - Wheat Reverse (1909 - 1958)");
    Click(master, "btnAdd");
    auto* detail = fx.wm.find<frmInvDetail>();
    Type(detail, "txtQty", "2");
    // A text that is not a date makes the save fail with error 13.
    Type(detail, "txtDatePurchased", "yesterday");
    Click(detail, "btnOK");
    // The window stays open with the typed entries and its changed state, and no record is
    // written.
    QVERIFY(fx.wm.find<frmInvDetail>());
    QCOMPARE(fx.app().user.lInventory(), 0);
    QCOMPARE(fx.ui().messages.size(), std::size_t(1));
    QCOMPARE(fx.ui().messages[0].title, std::string("Database Error"));
    QCOMPARE(fx.ui().messages[0].text, std::string("Database Error 13:\r\nType mismatch"));
    QCOMPARE(Child<QLineEdit>(detail, "txtDatePurchased")->text(), QString("yesterday"));
    QVERIFY(detail->isChanged());

    // Characters without a Windows-1252 form are stored as "?", told once.
    Type(detail, "txtDatePurchased", "");
    // Clearing the date lets the next save succeed.
    Child<QPlainTextEdit>(detail, "txtNotes")->setPlainText(QString::fromUtf8("Ω mark"));
    Type(detail, "txtDealer", QString::fromUtf8("Łukasz"));
    // Ω and Ł have no Windows-1252 form and are each stored as "?". One information message covers
    // both fields.
    Click(detail, "btnUpdate");
    QCOMPARE(fx.app().user.lInventory(), 1);
    QCOMPARE(fx.app().user.iInventory[0].sNotes, std::string("? mark"));
    QCOMPARE(fx.app().user.iInventory[0].sDealer, std::string("?ukasz"));
    QCOMPARE(fx.ui().messages.size(), std::size_t(2));
    QCOMPARE(fx.ui().messages[1].icon, Icon::Information);
    // Update then OK adds exactly one record.
    Click(detail, "btnOK");
    // After Update the window is on the saved record, so OK adds no second record and shows no
    // further message.
    QCOMPARE(fx.app().user.lInventory(), 1);
    QCOMPARE(fx.ui().messages.size(), std::size_t(2));
}

void TestInventory::masterListEdgeCases() {
    Fixture fx;
    fx.app().user.iCollection.push_back({"Album", "", ""});
    auto* master = fx.wm.open<frmMaster>();
    // This type's grid has one row, yet it offers nothing to add: Add and its menu item are
    // disabled and values show a dash.
    Pick(master, "cmbCoinType", "Cents - Empty Type (1900 - 1901)");
    QCOMPARE(Child<QTableView>(master, "dgCoins")->model()->rowCount(), 1);
    QVERIFY(!Child<QWidget>(master, "btnAdd")->isEnabled());
    QVERIFY(!Item(master, "mnuAddInventory")->isEnabled());
    QCOMPARE(Text(master, "lblValue5"), QString("-"));
    // On such a type the want item switches the master to mode 1, and no detail window opens.
    Item(master, "mnuAddWant")->trigger();
    QVERIFY(Child<QRadioButton>(master, "optMode1")->isChecked());
    QTRY_VERIFY(!fx.wm.find<frmInvDetail>());

    // The menu item adds with its status and the chosen collection.
    Pick(master, "cmbCoinType", "Half Cents - Liberty Cap (1793 - Present)");
    Pick(master, "cmbColls", "Album");
    // The sold item opens the detail window with status option 4 and the collection chosen in the
    // master list.
    Item(master, "mnuAddSold")->trigger();
    auto* detail = fx.wm.find<frmInvDetail>();
    QVERIFY(detail);
    QVERIFY(Child<QRadioButton>(detail, "optStatus4")->isChecked());
    QCOMPARE(Child<QComboBox>(detail, "cmbColls")->currentText(), QString("Album"));

    // Columns keep their proportions.
    auto* grid = Child<QTableView>(master, "dgCoins");
    const int before = grid->columnWidth(3);
    auto* sub = master->subWindow();
    // Widening the subwindow by the master's own width roughly doubles the grid. Column 3 keeps
    // its share to within 2 pixels.
    sub->resize(sub->width() + master->width(), sub->height());
    QVERIFY(std::abs(grid->columnWidth(3) - 2 * before) <= 2);
}

void TestInventory::inventoryListKeepsLongSelectionInView() {
    Fixture fx;
    UserDb& u = fx.app().user;
    for (int i = 0; i < 4000; ++i) u.iInventory.push_back(Owned(fx.app().master, 1, 1, i, 0));
    // Type 1, every collection, status 0, with record 3999 selected.
    auto* inv = fx.wm.open<frmInventory>([](frmInventory& w) { w.request(1, -1, 0, 3999); });
    auto* grid = Child<QTableView>(inv, "dgInv");
    QCOMPARE(grid->model()->rowCount(), 4000);  // beyond the old 3,000-row limit
    QCOMPARE(grid->currentIndex().row(), 3999);
    // The record number label counts from one.
    QCOMPARE(Text(inv, "lblRecNo"), QString("4000"));
    // The selection was scrolled into view: the row at the bottom of the viewport is 3990 or
    // later.
    QVERIFY(grid->rowAt(grid->viewport()->height() - 2) >= 3990);
}

void TestInventory::images() {
    Fixture fx;
    // The image lives in an images folder beside the database file, so its stored name is
    // relative.
    QDir(QString::fromStdString(fx.t.dir.string())).mkpath("images");
    const QString png = QString::fromStdString(fx.t.Path("images/obv.png"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(png));
    fx.app().user.iInventory.push_back(Owned(fx.app().master, 0, 1, 1, 1));
    fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
        DetailRequest r;
        r.record = 0;
        d.request(r);
    });
    auto* detail = fx.wm.find<frmInvDetail>();
    Click(detail, "btnPicture");
    auto* pic = fx.wm.find<frmPicture>();
    QVERIFY(pic);
    // No picture is set, so the obverse frame is empty.
    QVERIFY(Child<QLabel>(pic, "imgCoin0")->pixmap().isNull());
    QCOMPARE(Text(pic, "lblSide1"), QString("Reverse"));
    // Cancelled: nothing changes.
    Item(pic, "mnuChangeObverse")->trigger();
    // The first trigger had no file answer queued.
    QVERIFY(!detail->isChanged());
    fx.files.answers.push_back(png);
    Item(pic, "mnuChangeObverse")->trigger();
    QCOMPARE(fx.files.requests.back().title, QString("Change Coin Obverse Picture"));
    // The name is stored relative to the database folder, with a backslash separator.
    QCOMPARE(pic->name(0), std::string("images\\obv.png"));
    QCOMPARE(Child<QLabel>(pic, "imgCoin0")->pixmap().size(), QSize(40, 30));
    // Choosing a picture only marks the detail window changed. Update is what writes the name into
    // the record.
    QVERIFY(detail->isChanged());
    Click(detail, "btnUpdate");
    QCOMPARE(fx.app().user.iInventory[0].sObverseFile, std::string("images\\obv.png"));
    // A missing file leaves the frame empty.
    pic->request(0, "images\\gone.bmp", "");
    QVERIFY(Child<QLabel>(pic, "imgCoin0")->pixmap().isNull());
}

void TestInventory::imagesFollowTheDetailRecord() {
    Fixture fx;
    UserDb& u = fx.app().user;
    // This file sits directly in the database folder, so its stored name is just new.png.
    const QString png = QString::fromStdString(fx.t.Path("new.png"));
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(png));
    for (int i = 0; i < 3; ++i) {
        u.iInventory.push_back(Owned(fx.app().master, 1, 1, i, 0));
        u.iInventory.back().sObverseFile = "o" + std::to_string(i) + ".bmp";
        u.iInventory.back().sReverseFile = "r" + std::to_string(i) + ".bmp";
    }
    fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
        DetailRequest r;
        r.record = 0;
        d.request(r);
    });
    auto* detail = fx.wm.find<frmInvDetail>();
    Click(detail, "btnPicture");
    auto* pic = fx.wm.find<frmPicture>();
    QCOMPARE(pic->record(), 0);
    // Next in the detail window: the image window shows record 1, and a
    // change goes into record 1 with record 1's other name when it is saved.
    Click(detail, "btnNext");
    // Next in the detail window moves the image window to record 1 as well.
    QCOMPARE(pic->record(), 1);
    QCOMPARE(pic->name(1), std::string("r1.bmp"));
    fx.files.answers.push_back(png);
    Item(pic, "mnuChangeObverse")->trigger();
    QVERIFY(detail->isChanged());
    Click(detail, "btnUpdate");
    QCOMPARE(u.iInventory[1].sObverseFile, std::string("new.png"));
    // Only the obverse name changes. Record 1's reverse name and both of record 0's names stay.
    QCOMPARE(u.iInventory[1].sReverseFile, std::string("r1.bmp"));
    QCOMPARE(u.iInventory[0].sObverseFile, std::string("o0.bmp"));
    QCOMPARE(u.iInventory[0].sReverseFile, std::string("r0.bmp"));
    // A record inserted in front: the detail window's save keeps the name.
    InventoryRec front = Owned(fx.app().master, 1, 1, 9, 0);
    // The new record lands at index 0 and every other index rises by one, so the open record 1
    // becomes 2 in both windows.
    front.sCountry = "AA";  // sorts before every other record
    QCOMPARE(InsertInventory(u, front, fx.app().locale), int16_t(0));
    QCOMPARE(pic->record(), 2);
    QCOMPARE(detail->currentRequest().record, 2);
    Type(detail, "txtQty", "4");
    Click(detail, "btnUpdate");
    QCOMPARE(u.iInventory[2].iQty, int16_t(4));
    // Saving after the shift writes the quantity and keeps the obverse name in the record now at
    // index 2.
    QCOMPARE(u.iInventory[2].sObverseFile, std::string("new.png"));

    // A new record: the image window hands its names to the detail window,
    // which saves them with the record.
    fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
        // A request naming a coin and type but no record starts a new record.
        DetailRequest r;
        r.coin = 1;
        r.type = 1;
        d.request(r);
    });
    // For a new record the image window has no record and no names.
    QCOMPARE(pic->record(), -1);
    QCOMPARE(pic->name(0), std::string());
    fx.files.answers.push_back(png);
    Item(pic, "mnuChangeObverse")->trigger();
    QVERIFY(detail->isChanged());
    const int32_t before = u.lInventory();
    Click(detail, "btnUpdate");
    QCOMPARE(u.lInventory(), before + 1);
    // After Update the detail window's request names the new record, and the image window follows
    // it.
    const int32_t added = detail->currentRequest().record;
    QCOMPARE(u.iInventory[static_cast<std::size_t>(added)].sObverseFile, std::string("new.png"));
    QCOMPARE(pic->record(), added);
}

void TestInventory::detailFollowsTheInventory() {
    Fixture fx;
    UserDb& u = fx.app().user;
    // Type of master coin 1, used for the list request.
    const int16_t type = fx.app().master.mCoin[1].iType;
    for (int i = 0; i < 4; ++i) u.iInventory.push_back(Owned(fx.app().master, 1, 1, i + 1, 0));
    u.iInventory[2].sDealer = "third";
    // The list opens on that type, owned, with record 2 selected.
    auto* inv = fx.wm.open<frmInventory>([&](frmInventory& w) { w.request(type, -1, kOwned, 2); });
    fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
        DetailRequest r;
        r.record = 2;
        d.request(r);
    });
    auto* detail = fx.wm.find<frmInvDetail>();
    // Record 0 deleted elsewhere: the detail window and the list's
    // selection move with their records.
    SelectRow(inv, "dgInv", 3);
    // Deleting record 0 shifts indexes down by one. The detail window's record 2 becomes 1, shown
    // as 2, and the list's selected record 3 becomes 2, shown as 3.
    QVERIFY(!DeleteInventoryRecord(u, 0));
    QCOMPARE(u.lInventory(), 3);
    QCOMPARE(detail->currentRequest().record, 1);
    QCOMPARE(Text(detail, "lblRecNo"), QString("2"));
    QCOMPARE(inv->selectedRecord(), 2);
    QCOMPARE(Text(inv, "lblRecNo"), QString("3"));
    // Changed elsewhere and nothing typed here: shown again.
    u.iInventory[1].sDealer = "changed";
    // An announced edit to the shown record reloads its fields, since nothing has been typed.
    u.Changed(Change::Edit(TableId::Inventory, 1));
    QCOMPARE(Child<QLineEdit>(detail, "txtDealer")->text(), QString("changed"));
    // Its record deleted: the user is told and the window closes without
    // writing into another record.
    Child<QPlainTextEdit>(detail, "txtNotes")->setPlainText("typed");
    // The typed notes mark the window changed before its record is deleted.
    QVERIFY(detail->isChanged());
    const auto shown = fx.ui().messages.size();
    // Two answers are queued: the delete confirmation and the notice that the detail window's
    // record is gone.
    fx.ui().answers = {Answer::Ok, Answer::Ok};
    SelectRow(inv, "dgInv", 1);
    Click(inv, "btnDelete");
    QCOMPARE(u.lInventory(), 2);
    QCOMPARE(fx.ui().messages.size(), shown + 2);
    QCOMPARE(fx.ui().messages.back().text, std::string(kRecordGoneText));
    QTRY_VERIFY(!fx.wm.find<frmInvDetail>());
    // The typed notes were written into no remaining record.
    for (const InventoryRec& r : u.iInventory) QCOMPARE(r.sNotes, std::string());
    const auto& rows = inv->findChild<CoinGrid*>()->model()->indexes();
    QCOMPARE(rows.size(), std::size_t(2));
    // Every grid row still points at an existing record.
    for (int32_t i : rows) QVERIFY(i >= 0 && i < u.lInventory());
}

void TestInventory::detailFollowsTheCollections() {
    Fixture fx;
    UserDb& u = fx.app().user;
    u.iCollection.push_back({"Album", "", ""});
    u.iCollection.push_back({"Box", "", ""});
    u.iInventory.push_back(Owned(fx.app().master, 1, 1, 1, 0, kOwned, "Box"));
    fx.wm.open<frmInvDetail>([](frmInvDetail& d) {
        DetailRequest r;
        r.record = 0;
        d.request(r);
    });
    auto* detail = fx.wm.find<frmInvDetail>();
    auto* box = Child<QComboBox>(detail, "cmbColls");
    QCOMPARE(box->currentText(), QString("Box"));
    // This quantity is expected to survive the collection changes below.
    Type(detail, "txtQty", "3");  // entries of the user's, kept through the changes
    // A new collection appears in the box.
    auto* colls = fx.wm.open<frmCollections>();
    // A collection created in the manager is added to the detail window's box.
    Click(colls, "btnNew");
    Type(colls, "txtName", "Aardvark");
    Click(colls, "btnUpdate");
    QCOMPARE(box->count(), 3);
    // Aardvark is inserted at the top of the box while Box stays current.
    QCOMPARE(box->itemText(0), QString("Aardvark"));
    QCOMPARE(box->currentText(), QString("Box"));
    // Box deleted: the box no longer names it, and a save does not write
    // it back.
    Pick(colls, "cmbCollections", "Box");
    // Deleting Box leaves the box with no current collection, yet the typed quantity remains.
    fx.ui().answers = {Answer::Ok};
    Click(colls, "btnDelete");
    QCOMPARE(u.iCollections(), int16_t(2));
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(Child<QLineEdit>(detail, "txtQty")->text(), QString("3"));
    Click(detail, "btnUpdate");
    // Saving writes no collection and the typed quantity.
    QCOMPARE(u.iInventory[0].sCollection, std::string());
    QCOMPARE(u.iInventory[0].iQty, int16_t(3));
}

void TestInventory::inventoryListFollowsRepricing() {
    Fixture fx;
    UserDb& u = fx.app().user;
    const int16_t type = fx.app().master.mCoin[1].iType;
    u.iInventory.push_back(Owned(fx.app().master, 1, 2, 77, 5));
    auto* inv = fx.wm.open<frmInventory>([&](frmInventory& w) { w.request(type, -1, kOwned, 0); });
    auto* grid = Child<QTableView>(inv, "dgInv");
    // Column 6 holds the value shown for the record.
    const QString old = grid->model()->index(0, 6).data().toString();
    // One record is repriced from the catalogue, replacing the value 77.
    QCOMPARE(RepriceInventory(fx.app().master, fx.app().config, u), 1);
    QVERIFY(u.iInventory[0].dValue != 77);
    const QString now = grid->model()->index(0, 6).data().toString();
    QVERIFY(now != old);
    // The grid cell and the value label match what InventoryRowOf and RecordStatsOf format for the
    // repriced record, so the open list has refreshed.
    QCOMPARE(now, UiText(InventoryRowOf(u.iInventory[0], fx.app().locale).value));
    QCOMPARE(Text(inv, "lblValue"), UiText(RecordStatsOf(u.iInventory[0], 0, fx.app().locale).value));
}

QTEST_MAIN(TestInventory)
#include "tst_inventory.moc"
