// A screen reader reads every window: each control is named by the caption
// the user sees, buttons that show only a picture by their tool tip, and the
// grids' check cells say whether they are checked.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "inventory/ui/frmMaster.h"
#include "widgets/AccessibleNames.h"
#include "support/EveryWindow.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

QString NameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The label that stands for a control, if any.
QLabel* LabelOf(QWidget* root, QWidget* control) {
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->buddy() == control) return l;
    return nullptr;
}

}  // namespace

class TestAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;

private slots:
    void init() { fx = SampleWindowFixture(); }
    void cleanup() { fx.reset(); }

    void everyControlIsNamedByItsCaption_data() {
        QTest::addColumn<int>("which");
        const auto windows = EveryWindow();
        for (int i = 0; i < windows.size(); ++i) QTest::newRow(windows[i].name) << i;
    }
    void everyControlIsNamedByItsCaption() {
        QFETCH(int, which);
        ChildWindow* w = EveryWindow()[which].open(fx->wm);
        QStringList wrong;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                                 qobject_cast<QTextEdit*>(c) || qobject_cast<QAbstractItemView*>(c);
            // A combo box's line edit and a table's headers are read with them.
            if (!control || !c->isVisibleTo(w) || qobject_cast<QComboBox*>(c->parentWidget()) ||
                qobject_cast<QHeaderView*>(c))
                continue;
            QString expected;
            auto* button = qobject_cast<QAbstractButton*>(c);
            if (button && !button->text().isEmpty())
                expected = ReadableCaption(button->text());
            else if (QLabel* l = LabelOf(w, c))
                expected = ReadableCaption(l->text());
            else if (button)
                expected = button->toolTip();
            // On Linux a combo box is read by its current entry, and by its
            // label through the "labelled by" relation; elsewhere by the name
            // it is given.
            const bool combo = qobject_cast<QComboBox*>(c);
            if (combo && LabelOf(w, c) &&
                QAccessible::queryAccessibleInterface(c)->relations(QAccessible::Label).isEmpty())
                wrong << QString("%1: no label relation").arg(c->objectName());
            const QString name = combo ? c->accessibleName() : NameOf(c);
            if (name.isEmpty() || (!expected.isEmpty() && name.simplified() != expected))
                wrong << QString("%1 %2: \"%3\", not \"%4\"").arg(c->metaObject()->className(), c->objectName(), name, expected);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // The Reg, Prf and Set cells of the master coin list say whether they
    // hold the check mark.
    void checkCellsSayTheirState() {
        fx->app().master.mCoin[0].bProof = -1;
        auto* w = fx->wm.open<frmMaster>();
        QTableView* view = w->findChild<QTableView*>("dgCoins");
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view)->tableInterface();
        QVERIFY(table);
        const CoinRec& coin = fx->app().master.mCoin[0];
        const std::pair<int, bool> cells[] = {{5, coin.bRegular != 0}, {6, true}, {7, coin.bSet != 0}};
        for (auto [column, checked] : cells) {
            QAccessibleInterface* cell = table->cellAt(0, column);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name), checked ? QString("Checked") : QString("Not checked"));
        }
    }
};

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
