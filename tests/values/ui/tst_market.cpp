// The market value editor, driven through its controls.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "catalogue/Delete.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Reporting.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"

using namespace velmora;

namespace {

// One type with three coins (regular only, proof only, both) and a type
// without coins.
void FillCatalogue(MasterDb& m) {
    const Locale loc;
    m.mGrade.push_back(GradeRec{"G-4", "Good", 4, 0});
    m.mCountry.push_back({"US", "United States", "Dollar"});
    m.mCategory.push_back(CategoryRec{"Cents", 1793, 0, 0, 0.01f, 0, 0, 0});
    TypeRec t;
    t.sName = "Lincoln";
    t.iStartYear = 1909;
    t.fDenomination = 0.01f;
    m.mType.push_back(t);
    // Steel copies Lincoln's fields but gets no coins, which typeWithoutCoins uses and the editor
    // falls back to once type 0 is deleted.
    TypeRec empty = t;
    empty.sName = "Steel";
    empty.iStartYear = 1943;
    empty.iEndYear = 1943;
    m.mType.push_back(empty);
    // Each coin gets an empty ValueRow at the same index, so mValue stays aligned with mCoin,
    // which value() indexes by coin.
    auto coin = [&](int16_t year, const char* mint, const char* variety, int16_t regular, int16_t proof) {
        m.mCoin.push_back(CoinRec{0, 0, year, mint, variety, "1,000", regular, proof, kNo});
        m.mValue.push_back(ValueRow{});
    };
    // Coin 0 is regular only, coin 1 proof only and coin 2 both; this decides which grade boxes
    // the editor enables.
    coin(1909, "S", "VDB", kYes, kNo);
    coin(1936, "", "", kNo, kYes);
    coin(1937, "D", "", kYes, kYes);
    // Cells 0 and 8 are G-4 and MS-65; the grid shows them as 150 and 2,000, and the box shows
    // 150.00.
    m.mValue[0][0] = 150;
    m.mValue[0][8] = 2000;
}

}  // namespace

class TestMarket : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowFixture> fx;
    // Set in init and reassigned by tests that close and reopen the editor.
    frmMarket* w = nullptr;

    QTableWidget* grid() { return w->findChild<QTableWidget*>("dgCoin"); }
    QLineEdit* box(int k) { return w->findChild<QLineEdit*>(QString("txtGrade%1").arg(k)); }
    QString cell(int row, int k) {
        // Rows are counted from 1 and grades from 0, and two columns come before the eleven grade
        // columns, hence row - 1 and k + 2.
        auto* item = grid()->item(row - 1, k + 2);
        return item ? item->text() : QString();
    }
    bool valueChanged() { return fx->app().master.bMasterChanged[kFlagValue]; }
    float value(int coin, int k) { return fx->app().master.mValue[static_cast<std::size_t>(coin)][static_cast<std::size_t>(k)]; }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Types text into box k of the loaded coin and leaves it with Tab.
    void type(int k, const QString& text) {
        // selectAll makes the typed text replace what the box holds.
        QLineEdit* b = box(k);
        b->setFocus(Qt::OtherFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        // Lets the focus-out handling that commits the value and may load the next coin run before
        // the test looks.
        QCoreApplication::processEvents();
    }
    void select(int row) {
        // Column 1 holds the coin's description; the row is counted from 1, as in cell().
        grid()->setCurrentCell(row - 1, 1);
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        fx = std::make_unique<test::WindowFixture>();
        fx->app().user.sCurrentDB = fx->t.Path("main.inv");
        FillCatalogue(fx->app().master);
        // Only an active window has a focus widget, so without this focused() would not report the
        // boxes.
        fx->area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fx->area));
        w = fx->wm.open<frmMarket>();
        QCoreApplication::processEvents();
    }
    void cleanup() { fx.reset(); }

    void opensOnTheFirstType() {
        QCOMPARE(w->windowTitle(), QString("Market Value Editor"));
        QCOMPARE(w->helpContext(), 300);
        auto* types = w->findChild<QComboBox*>("cmbType");
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->itemText(0), QString("Cents - Lincoln (1909 - Present)"));
        QCOMPARE(grid()->columnCount(), 13);
        QCOMPARE(grid()->rowCount(), 3);
        QCOMPARE(grid()->horizontalHeaderItem(2)->text(), QString("G-4"));
        QCOMPARE(grid()->horizontalHeaderItem(12)->text(), QString("PR-65"));
        QCOMPARE(grid()->item(0, 1)->text(), QString("1909 S VDB"));
        QCOMPARE(grid()->item(1, 1)->text(), QString("1936  "));
        // Whole figures of 150 and more show without decimals and with a thousands separator, and
        // a value of 0 shows as an empty cell.
        QCOMPARE(cell(1, 0), QString("150"));
        QCOMPARE(cell(1, 8), QString("2,000"));
        QCOMPARE(cell(1, 1), QString(""));
        QCOMPARE(w->findChild<QLabel*>("lblCoin")->text(), QString("1909 S VDB  (Mintage:  1,000)"));
        QCOMPARE(box(0)->text(), QString("150.00"));
        QCOMPARE(box(1)->text(), QString("0.00"));
        // The editor opens on the first row with the first enabled box focused.
        QCOMPARE(focused(), box(0));
        QVERIFY(!valueChanged());

        // Filling the grid and the boxes again changes nothing.
        types->setCurrentIndex(1);
        // Switching type and row reloads the grid and the boxes; that reload must not count as an
        // edit.
        types->setCurrentIndex(0);
        select(3);
        QVERIFY(!valueChanged());
    }

    void openingKeepsValueChangesNotYetWritten() {
        // A coin filed elsewhere left the value file to be written: opening
        // the editor must not forget it, or the coin and value files part.
        w->closeWindow();
        QCoreApplication::processEvents();
        // InsertCoin itself raises the value flag, and reopening the editor must leave it raised.
        InsertCoin(fx->app().master, CoinRec{0, 0, 1940, "", "", "", kYes, kNo, kNo}, Locale{});
        QVERIFY(valueChanged());
        w = fx->wm.open<frmMarket>();
        QCoreApplication::processEvents();
        QVERIFY(valueChanged());
    }

    void followsCoinsChangedElsewhere() {
        // The last coin is loaded; the first is deleted elsewhere: the rows
        // close up, the loaded coin stays loaded, and a value typed now
        // lands on it.
        select(3);
        // Row 3 shows coin 2; once coin 0 is gone, the same coin is coin 1 in row 2.
        QCOMPARE(w->coinOfRow(3), 2);
        DeleteCoin(fx->app(), 0);
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(w->loadedRow(), 2);
        QCOMPARE(w->coinOfRow(2), 1);
        QCOMPARE(w->findChild<QLabel*>("lblCoin")->text(), QString("1937 D   (Mintage:  1,000)"));
        // The value goes to coin 1, the loaded coin, and the grid shows 42 with decimals where 150
        // showed whole.
        type(0, "42");
        QCOMPARE(value(1, 0), 42.0f);
        QCOMPARE(cell(2, 0), QString("42.00"));

        // The focus coming back finds the loaded coin, not a stale row.
        w->setFocus();
        QCoreApplication::processEvents();

        // A value file imported elsewhere shows at once; leaving a box
        // does not write the old figure back.
        fx->app().master.mValue[1][1] = 5;
        // The editor reacts to this notification, so the cell and the open box show 5.00 at once.
        fx->app().master.Changed(Change::Edit(TableId::Value));
        QCOMPARE(cell(2, 1), QString("5.00"));
        QCOMPARE(box(1)->text(), QString("5.00"));

        // The type shown is deleted: the editor moves to the first type.
        DeleteType(fx->app(), 0);
        // Deleting type 0 makes Steel type 0, and since it has no coins the grid is empty.
        QCOMPARE(w->type(), int16_t{0});
        QCOMPARE(grid()->rowCount(), 0);
    }

    void typingValues() {
        // The box and the grid show the same figure differently: 1250.00 in the box, 1,250 in the
        // grid.
        type(1, "1250");
        QCOMPARE(box(1)->text(), QString("1250.00"));
        QCOMPARE(cell(1, 1), QString("1,250"));
        QCOMPARE(value(0, 1), 1250.0f);
        QVERIFY(valueChanged());

        // Zero is stored as 0 and leaves the cell empty.
        type(0, "0");
        QCOMPARE(box(0)->text(), QString("0.00"));
        QCOMPARE(cell(1, 0), QString(""));
        QCOMPARE(value(0, 0), 0.0f);

        // The word Rare is stored as -1 and shown as Rare in both places.
        type(2, "Rare");
        QCOMPARE(box(2)->text(), QString("Rare"));
        QCOMPARE(cell(1, 2), QString("Rare"));
        QCOMPARE(value(0, 2), -1.0f);

        // Text that is not a number is stored as 0.
        type(3, "abc");
        QCOMPARE(box(3)->text(), QString("0.00"));
        QCOMPARE(cell(1, 3), QString(""));

        type(4, "12.5");
        QCOMPARE(cell(1, 4), QString("12.50"));
    }

    // A decimal-comma locale: typed and shown with ",", stored as the number.
    void typingValuesInADecimalCommaLocale() {
        // With the separators swapped, 12,50 is read as 12.5 and 1.250 as 1250, which the grid
        // shows back as 1.250.
        fx->app().locale = Locale{",", ".", ".", "dd.MM.yyyy"};
        type(1, "12,50");
        QCOMPARE(box(1)->text(), QString("12,50"));
        QCOMPARE(value(0, 1), 12.5f);
        type(2, "1.250");
        QCOMPARE(value(0, 2), 1250.0f);
        QCOMPARE(cell(1, 2), QString("1.250"));
    }

    void regularCoinMovesOnAfterMintState() {
        // Coin 0 is regular only, so the nine mint-state boxes are open and the two proof boxes
        // are shut.
        for (int k = 0; k < 9; ++k) QVERIFY(box(k)->isEnabled());
        QVERIFY(!box(9)->isEnabled());
        QVERIFY(!box(10)->isEnabled());
        // Box 8 is the last open box, so leaving it loads row 2, the proof-only coin.
        type(8, "40");
        QCOMPARE(w->loadedRow(), 2);
        QCOMPARE(value(0, 8), 40.0f);
        // The next coin is a proof: its typing starts in PR-60.
        QCOMPARE(focused(), box(9));

        // "Enable All Grades" opens every box; the last one becomes PR-65.
        select(1);
        // With every box open, box 8 is no longer the last one: leaving it keeps row 1 loaded, and
        // only leaving box 10 moves on.
        w->findChild<QCheckBox*>("chkAll")->setChecked(true);
        for (int k = 0; k < 11; ++k) QVERIFY(box(k)->isEnabled());
        type(8, "41");
        QCOMPARE(w->loadedRow(), 1);
        type(10, "99");
        QCOMPARE(w->loadedRow(), 2);
        QCOMPARE(value(0, 10), 99.0f);
    }

    void proofCoinStartsInProofBoxes() {
        select(2);
        QCOMPARE(w->loadedRow(), 2);
        // Coin 1 is proof only, so only boxes 9 and 10 are open, and the focus starts in box 9.
        for (int k = 0; k < 9; ++k) QVERIFY(!box(k)->isEnabled());
        QVERIFY(box(9)->isEnabled());
        QCOMPARE(focused(), box(9));
        // Typing the two proof grades in a row, with Tab and with Enter.
        QTest::keyClicks(box(9), "300");
        // Return moves on like Tab.
        QTest::keyClick(box(9), Qt::Key_Return);
        QCOMPARE(focused(), box(10));
        QTest::keyClicks(box(10), "600");
        QTest::keyClick(box(10), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(value(1, 9), 300.0f);
        QCOMPARE(value(1, 10), 600.0f);
        // Row 3 has both kinds, so its typing starts again in box 0.
        QCOMPARE(w->loadedRow(), 3);
        QCOMPARE(focused(), box(0));

        // From the last coin the typing wraps to the first.
        type(10, "5");
        QCOMPARE(w->loadedRow(), 1);
    }

    void leavingWithTheMouseDoesNotMoveOn() {
        // The focus arrives by Tab and leaves by mouse: the value is kept, but the loaded coin
        // does not change.
        box(8)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box(8), "75");
        w->findChild<QPushButton*>("cmdSave")->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(value(0, 8), 75.0f);
        QCOMPARE(w->loadedRow(), 1);
    }

    void copyAndPasteARareRow() {
        // cmdRare sets all eleven values of the loaded coin to -1.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdRare"), Qt::LeftButton);
        for (int k = 0; k < 11; ++k) {
            QCOMPARE(box(k)->text(), QString("Rare"));
            QCOMPARE(cell(1, k), QString("Rare"));
            QCOMPARE(value(0, k), -1.0f);
        }
        // The flag is cleared by hand so the next checks see only the effects of copy, select and
        // paste: copying (Ctrl+K) and selecting leave it down, pasting (Ctrl+P) raises it.
        fx->app().master.bMasterChanged[kFlagValue] = false;
        box(0)->setFocus();
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_K));
        select(3);
        QVERIFY(!valueChanged());
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P));
        for (int k = 0; k < 11; ++k) {
            QCOMPARE(box(k)->text(), QString("Rare"));
            QCOMPARE(cell(3, k), QString("Rare"));
            QCOMPARE(value(2, k), -1.0f);
        }
        QVERIFY(valueChanged());

        // A plain row pastes its figures.
        select(1);
        // Row 1 is already rare, so pasting the rare buffer changes no figure. Box 0 then gets
        // 2.5, and the row is copied with its other ten cells still rare, which is why coin 1 ends
        // with 2.5 and -1.
        w->findChild<QAction*>("mnuPasteRow")->trigger();  // still the rare buffer
        type(0, "2.5");
        w->findChild<QAction*>("mnuCopyRow")->trigger();
        select(2);
        w->findChild<QAction*>("mnuPasteRow")->trigger();
        QCOMPARE(box(0)->text(), QString("2.50"));
        QCOMPARE(value(1, 0), 2.5f);
        QCOMPARE(value(1, 1), -1.0f);
    }

    void pasteBeforeCopyWritesZeros() {
        // With nothing copied the buffer holds zeros, which overwrite coin 0's 150 and 2000.
        w->findChild<QAction*>("mnuPasteRow")->trigger();
        QCOMPARE(value(0, 0), 0.0f);
        QCOMPARE(value(0, 8), 0.0f);
        QCOMPARE(box(8)->text(), QString("0.00"));
        QCOMPARE(cell(1, 8), QString(""));
    }

    void typeWithoutCoins() {
        // Index 1 is Steel, which has no coins.
        w->findChild<QComboBox*>("cmbType")->setCurrentIndex(1);
        QCOMPARE(grid()->rowCount(), 0);
        QVERIFY(!grid()->isEnabled());
        for (int k = 0; k < 11; ++k) QVERIFY(!box(k)->isEnabled());
        QVERIFY(!w->findChild<QPushButton*>("cmdRare")->isEnabled());
        QVERIFY(!w->findChild<QPushButton*>("cmdSave")->isEnabled());
        QVERIFY(!w->findChild<QCheckBox*>("chkAll")->isEnabled());
        QCOMPARE(w->findChild<QLabel*>("lblCoin")->text(), QString());
        // The menu commands have no coin to work on.
        w->findChild<QAction*>("mnuPasteRow")->trigger();
        // Neither the paste action nor markRare may change anything when no coin is loaded.
        w->markRare();
        QVERIFY(!valueChanged());
    }

    void savingWritesTheValues() {
        type(0, "7");
        // Saving writes value.cdb, records Values/LastUpdate in the settings and clears the value
        // flag.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        QVERIFY(!valueChanged());
        QVERIFY(QFile::exists(QString::fromStdString(fx->t.Path("value.cdb"))));
        QVERIFY(fx->t.settings.Has("Values", "LastUpdate"));
        QVERIFY(fx->ui().messages.empty());

        // A folder that cannot be written: the fatal box, values kept.
        type(0, "8");
        // Removing the folder makes the write fail; it is created again right after the click, so
        // only this save finds it missing.
        std::filesystem::remove_all(fx->t.dir);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        std::filesystem::create_directories(fx->t.dir);
        QVERIFY(!fx->ui().messages.empty());
        const auto& last = fx->ui().messages.back();
        QCOMPARE(QString::fromStdString(last.title), QString("Fatal Error"));
        QCOMPARE(last.text, std::string(kMsgMasterWrite));
        // The failed save keeps the typed 8 in memory.
        QCOMPARE(value(0, 0), 8.0f);
    }

    void closingSaves() {
        type(0, "9");
        // Closing writes the unsaved value and clears the flag.
        w->closeWindow();
        QCoreApplication::processEvents();
        QVERIFY(QFile::exists(QString::fromStdString(fx->t.Path("value.cdb"))));
        QVERIFY(!fx->app().master.bMasterChanged[kFlagValue]);
    }

    void updateAllPrices() {
        // The record matches coin 0 in G-4, the only grade with a record.
        InventoryRec r;
        r.sCategory = "Cents";
        r.sType = "Lincoln";
        r.iYear = 1909;
        r.sMint = "S";
        r.sVariety = "VDB";
        r.sGrade = "G-4";
        fx->app().user.iInventory.push_back(r);
        fx->app().user.bUserChanged[kFlagCollections] = true;
        // Direct lookup without rounding, so the record's value comes out as exactly the typed
        // 321.
        fx->app().config = {false, false, true};
        type(0, "321");  // not saved: the memory counts
        w->findChild<QAction*>("mnuGlobalUpdate")->trigger();
        QCOMPARE(fx->app().user.iInventory[0].dValue, 321.0);
        QVERIFY(!fx->ui().messages.empty());
        QCOMPARE(QString::fromStdString(fx->ui().messages.back().title), QString("Market Value Update Complete"));
    }

    void columnsKeepTheirShare() {
        QMdiSubWindow* sub = w->subWindow();
        QVERIFY(sub);
        const int coinWidth = grid()->columnWidth(1);
        const int valueWidth = grid()->columnWidth(2);
        const int before = w->width();
        // The subwindow grows by the editor's own width, so the editor doubles while the frame
        // keeps its size.
        sub->resize(sub->width() + before, sub->height() + 100);
        QCoreApplication::processEvents();
        QCOMPARE(w->width(), 2 * before);
        // The grade columns scale by the same factor as the editor.
        QCOMPARE(grid()->columnWidth(2), 2 * valueWidth);
        QCOMPARE(grid()->columnWidth(12), 2 * valueWidth);
        QVERIFY(grid()->columnWidth(1) >= 2 * coinWidth);  // and what the scroll bar leaves
        QCOMPARE(grid()->width(), w->width() - 15);
        // Each box stays under its column.
        QCOMPARE(box(10)->width(), grid()->columnWidth(12) - 2);
        // Never smaller than the design size.
        sub->resize(100, 100);
        // Shrinking to 100 by 100 stops at 615 by 349.
        QCoreApplication::processEvents();
        QVERIFY(w->width() >= 615);
        QVERIFY(w->height() >= 349);
    }
};

QTEST_MAIN(TestMarket)
#include "tst_market.moc"
