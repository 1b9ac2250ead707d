// Windows that fit: Cascade and Tile keep every child window inside the
// work area at a size it allows, closing a window goes back to the one the
// user came from, and no caption is cut off.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QScrollBar>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QtTest>
#include <functional>
#include <memory>

#include "catalogue/ui/frmDatabase.h"
#include "inventory/SampleData.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "reports/ui/frmStockReport.h"
#include "shell/frmAbout.h"
#include "shell/frmBackup.h"
#include "shell/frmOptions.h"
#include "support/EveryWindow.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"
#include "widgets/Arrange.h"

using namespace velmora;
using namespace velmora::test;

// Registers the list type so a QTest data column can carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(QList<velmora::ArrangeItem>)

namespace {

// A fixed window: its size, minimum and maximum are all the same, so a placement can only move it.
ArrangeItem Fixed(int w, int h) { return {{w, h}, {w, h}, {w, h}}; }
// A free window may grow without limit and shrink to its minimum, 50 x 40 unless given.
ArrangeItem Free(int w, int h, int minW = 50, int minH = 40) { return {{w, h}, {minW, minH}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}}; }

// What both placements promise for one window.
QString Broken(const ArrangeItem& item, const QRect& r, const QRect& area) {
    // Gives an empty string when the rectangle keeps every rule, otherwise the first rule it
    // breaks, size limits before placement.
    if (r.width() < item.min.width() || r.height() < item.min.height()) return "smaller than its minimum";
    if (r.width() > item.max.width() || r.height() > item.max.height()) return "larger than its maximum";
    // A window whose minimum fits the area must lie inside it; Free(1600, 900) keeps a 50 x 40
    // minimum, so it must fit in 1000 x 600, while Fixed(1200, 700) cannot and may spill only from
    // the area's top-left corner.
    const bool fits = item.min.width() <= area.width() && item.min.height() <= area.height();
    if (fits && !area.contains(r)) return "outside the area";
    if (!fits && r.topLeft() != area.topLeft() && !area.contains(r)) return "too large and not at the top left";
    return {};
}

// The labels, buttons and check boxes of a window whose text does not fit
// or is partly hidden.
QStringList CutTexts(QWidget* w) {
    // Each control gives at most one entry: covering is checked first, and only a fully shown
    // control is checked for size.
    QStringList cut;
    const auto report = [&](QWidget* c, const QString& text, QSize has, QSize needs) {
        // Hidden in part behind another control or beyond its frame.
        if (c->visibleRegion() != QRegion(c->rect()))
            cut << QString("%1 \"%2\" covered: %3 of %4")
                       .arg(c->objectName(), text)
                       .arg(c->visibleRegion().boundingRect().width())
                       .arg(c->width());
        else if (has.width() < needs.width() || has.height() < needs.height())
            cut << QString("%1 \"%2\" %3x%4 < %5x%6")
                       .arg(c->objectName(), text)
                       .arg(has.width())
                       .arg(has.height())
                       .arg(needs.width())
                       .arg(needs.height());
    };
    for (auto* l : w->findChildren<QLabel*>()) {
        // Hidden, empty, word-wrapped and rich-text labels are skipped, since the room they need
        // is not the width of their text on one line.
        if (!l->isVisibleTo(w) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
        // Removes each & not followed by another, the mnemonic markers that are not drawn: "&Save"
        // becomes "Save" and "&&" becomes one "&".
        const QString shown = QString(l->text()).remove(QRegularExpression("&(?!&)"));
        const QFontMetrics fm = l->fontMetrics();
        // The needed height is one font line for each line of text, so a text with one newline
        // needs two.
        report(l, l->text(), l->contentsRect().size(),
               {fm.horizontalAdvance(shown), fm.height() * int(shown.count('\n') + 1)});
    }
    for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
        // Buttons and check boxes are measured against their own minimumSizeHint, which Qt works
        // out from their text and font.
        report(b, b->text(), b->size(), b->minimumSizeHint());
    }
    return cut;
}

// The application font at scale times its size, until the guard goes.
auto ScaledFont(double scale) {
    // The normal font is kept by value in the guard, which sets it back when it leaves scope, even
    // when a check fails and the test returns early.
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(large);
    QCoreApplication::processEvents();  // open windows and the work area take it
    return qScopeGuard([normal] { QApplication::setFont(normal); });
}

}  // namespace

class TestArrange : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;

    // Opens seven windows of different kinds and lets their events run, so each has its size
    // before the arrange command.
    void openSeveral() {
        fx->wm.open<frmCollections>();
        fx->wm.open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
        fx->wm.open<frmMaster>();
        fx->wm.open<frmMarket>();
        fx->wm.open<frmDatabase>();
        fx->wm.open<frmStockReport>();
        fx->wm.open<frmBackup>();
        QCoreApplication::processEvents();
    }

private slots:
    // Every test starts from a fixture filled with sample data; recordLinesAreWhole counts on that
    // data having lines longer than the list.
    void init() { fx = SampleWindowFixture(); }
    void cleanup() { fx.reset(); }

    void placementsKeepWindowsInside_data() {
        QTest::addColumn<QList<ArrangeItem>>("items");
        QTest::addColumn<QRect>("area");
        const QRect area(0, 0, 1000, 600);
        // Each row puts one kind of hard case into a 1000 x 600 area, which Broken then checks
        // under both placements.
        QTest::newRow("one free window") << QList<ArrangeItem>{Free(300, 200)} << area;
        QTest::newRow("fixed windows wider than their cells")
            << QList<ArrangeItem>{Fixed(700, 500), Fixed(640, 480), Fixed(300, 200), Fixed(500, 560)} << area;
        QTest::newRow("minimum larger than the cell")
            << QList<ArrangeItem>{Free(400, 400, 600, 450), Free(200, 200), Free(200, 200), Free(900, 590, 800, 500),
                                  Free(100, 100)}
            << area;
        QTest::newRow("free window larger than the area") << QList<ArrangeItem>{Free(1600, 900), Free(300, 300)} << area;
        QTest::newRow("fixed window larger than the area") << QList<ArrangeItem>{Fixed(1200, 700), Free(300, 300)} << area;
        QList<ArrangeItem> many;
        // Even i gives a free window with a 200 x 150 minimum and odd i a fixed 420 x 380 one:
        // seven free and six fixed.
        for (int i = 0; i < 13; ++i) many << (i % 2 ? Fixed(420, 380) : Free(500, 400, 200, 150));
        QTest::newRow("thirteen windows") << many << area;
        // An area away from the origin checks that positions are taken from its own corner rather
        // than from 0,0.
        QTest::newRow("area not at the origin") << QList<ArrangeItem>{Fixed(300, 200), Free(400, 300)}
                                                << QRect(20, 30, 700, 400);
    }
    void placementsKeepWindowsInside() {
        QFETCH(QList<ArrangeItem>, items);
        QFETCH(QRect, area);
        const QList<QRect> tiled = TileRects(items, area);
        const QList<QRect> cascaded = CascadeRects(items, area, 24);
        // Both placements must give one rectangle for each item, in the items' order, which is why
        // results are read by the same index.
        QCOMPARE(tiled.size(), items.size());
        QCOMPARE(cascaded.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            const QString t = Broken(items[i], tiled[i], area), c = Broken(items[i], cascaded[i], area);
            QVERIFY2(t.isEmpty(), qPrintable(QString("tile, window %1: %2").arg(i).arg(t)));
            QVERIFY2(c.isEmpty(), qPrintable(QString("cascade, window %1: %2").arg(i).arg(c)));
        }
    }

    // Tiled windows that may be resized share the area without overlapping.
    void tileSharesTheArea() {
        const QRect area(0, 0, 900, 600);
        // Five free windows in 900 x 600 must not overlap and must cover more than nine tenths of
        // it, 486,000 of 540,000 pixels.
        const QList<QRect> r = TileRects({Free(100, 100), Free(100, 100), Free(100, 100), Free(100, 100), Free(100, 100)}, area);
        for (int i = 0; i < r.size(); ++i)
            for (int j = i + 1; j < r.size(); ++j) QVERIFY2(!r[i].intersects(r[j]), qPrintable(QString("%1 %2").arg(i).arg(j)));
        int covered = 0;
        for (const QRect& x : r) covered += x.width() * x.height();
        QVERIFY(covered > area.width() * area.height() * 9 / 10);
    }

    // Cascade shows every title bar: each window starts below and right of
    // the one before, until it starts again at the top.
    void cascadeSteps() {
        // With a step of 24 the windows start at 0, 24 and 48; the third keeps its 400 x 300
        // because its far corner, 448 by 348, is still inside 900 x 600.
        const QList<QRect> r = CascadeRects({Free(400, 300), Free(400, 300), Free(400, 300)}, QRect(0, 0, 900, 600), 24);
        QCOMPARE(r[0].topLeft(), QPoint(0, 0));
        QCOMPARE(r[1].topLeft(), QPoint(24, 24));
        QCOMPARE(r[2].topLeft(), QPoint(48, 48));
        QCOMPARE(r[2].size(), QSize(400, 300));
    }

    void windowMenuCommandsKeepTheRealWindowsInside_data() {
        QTest::addColumn<bool>("tile");
        QTest::newRow("tile") << true;
        QTest::newRow("cascade") << false;
    }
    void windowMenuCommandsKeepTheRealWindowsInside() {
        QFETCH(bool, tile);
        // The work area is sized first so the arrangement is worked out for a known 1024 x 700
        // before the windows open.
        fx->area.resize(1024, 700);
        openSeveral();
        tile ? fx->wm.windowMenu().tile() : fx->wm.windowMenu().cascade();
        // The sub-windows are children of the viewport, so their geometry is in the same
        // coordinates as this rectangle.
        const QRect area = fx->area.viewport()->rect();
        for (ChildWindow* w : fx->wm.windows()) {
            QMdiSubWindow* sub = w->subWindow();
            const QString name = w->windowTitle();
            QVERIFY2(area.contains(sub->geometry()), qPrintable(name));
            QVERIFY2(sub->width() >= sub->minimumSizeHint().width() && sub->height() >= sub->minimumSizeHint().height(),
                     qPrintable(name + " is smaller than its controls need"));
        }
    }

    // Closing a window goes back to the window the user was in before.
    void closingReturnsToTheWindowCameFrom() {
        // Opening order is master, market, backup; activation order is then master, backup,
        // market, and closing must follow activation: market back to backup, then backup back to
        // master.
        auto* master = fx->wm.open<frmMaster>();
        auto* market = fx->wm.open<frmMarket>();
        auto* backup = fx->wm.open<frmBackup>();
        fx->wm.bringToFront(master);
        fx->wm.bringToFront(backup);
        fx->wm.bringToFront(market);
        QCOMPARE(fx->wm.active(), market);
        market->closeWindow();
        // The close and the activation it causes are allowed to finish before the active window is
        // read.
        Settle();
        QCOMPARE(fx->wm.active(), backup);
        backup->closeWindow();
        Settle();
        QCOMPARE(fx->wm.active(), master);
    }

    // Every label, button and check box of every window shows its whole
    // text, at the default font and at a font half as large again.
    void noTextIsCut_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("scale");
        // Each window gets two rows, at 1.0 and at 1.5, named by its name and scale; a row carries
        // an index into EveryWindow, not the window itself.
        const auto windows = EveryWindow();
        for (double scale : {1.0, 1.5})
            for (int i = 0; i < windows.size(); ++i)
                QTest::addRow("%s at %g", windows[i].name, scale) << i << scale;
    }
    void noTextIsCut() {
        QFETCH(int, which);
        QFETCH(double, scale);
        // restore lives to the end of the function, so the font is set back after this row whether
        // it passes or not.
        const auto restore = ScaledFont(scale);
        // EveryWindow is built again here, and the index from the data function picks the same
        // entry only while both calls give the same order.
        ChildWindow* w = EveryWindow()[which].open(fx->wm);
        QCoreApplication::processEvents();
        const QStringList cut = CutTexts(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }

    // The About box grows with a larger font.
    void aboutBoxFitsALargerFont() {
        const auto restore = ScaledFont(1.5);
        for (bool splash : {true, false}) {
            // Both forms, with and without splash, are built on the stack at the larger font and
            // measured once shown.
            frmAbout about(fx->app(), splash);
            about.show();
            QCoreApplication::processEvents();
            const QStringList cut = CutTexts(&about);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        }
    }

    // The collection manager's record lines are shown whole: its list
    // scrolls sideways to the end of the longest.
    void recordLinesAreWhole() {
        // A long variety makes the first record's line wider than the list, and every check box of
        // the window is ticked before the lines are measured.
        fx->app().user.iInventory[0].sVariety = "Doubled Die Obverse, Repunched Mint Mark, Full Bands, Original Toning";
        auto* w = fx->wm.open<frmCollections>();
        for (auto* c : w->findChildren<QCheckBox*>()) c->setChecked(true);
        auto* list = w->findChild<QListWidget*>("lstCoins");
        QCoreApplication::processEvents();
        QVERIFY(list->count() > 0);
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            const int need = list->fontMetrics().horizontalAdvance(text);
            widest = std::max(widest, need);
            // Each item's rectangle must be at least as wide as its text.
            QVERIFY2(list->visualItemRect(list->item(i)).width() >= need, qPrintable(text));
        }
        QVERIFY(widest > list->viewport()->width());  // the sample has lines longer than the list
        // Scrolling fully right must bring the end of the widest line into view: the scroll bar's
        // maximum plus the viewport's width reaches it.
        QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= widest);
    }

    // Texts filled in when a window loads get the room they need.
    void loadedTextsAreNotCut() {
        // The version is stored before the window opens, so the label is filled while loading and
        // must still be wide enough for its whole text.
        fx->app().settings.Set("Database", "Version", "1.81");
        auto* db = fx->wm.open<frmDatabase>();
        auto* version = db->findChild<QLabel*>("lblVersion");
        QCOMPARE(version->text(), QString("Master Database Version 1.81"));
        QVERIFY2(version->width() >= version->fontMetrics().horizontalAdvance(version->text()),
                 qPrintable(QString("%1 < %2").arg(version->width()).arg(version->fontMetrics().horizontalAdvance(version->text()))));
    }
};

QTEST_MAIN(TestArrange)
#include "tst_arrange.moc"
