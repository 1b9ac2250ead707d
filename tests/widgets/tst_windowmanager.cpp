// The window manager and the standard child menus.

#include <QMenu>
#include <QtTest>

#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class frmSample : public ChildWindow {
public:
    // Builds the test window's own File and Edit menus, the help context 700 that the F1 test
    // expects, and a minimum size.
    frmSample(App& app, WindowManager& wm) : ChildWindow(app, wm) {
        setWindowTitle("Sample");
        QMenu* file = addMenu("&File");
        file->addAction("&Close Sample", this, [this] { closeWindow(); });
        addMenu("&Edit");
        setHelpContext(700);
        setMinimumSize(200, 100);
    }
    // Records each record number handed over by an open callback, in order, so a test can see
    // every request reach the same window.
    void request(int record) { requests.push_back(record); }
    std::vector<int> requests;
    int loads = 0;
    int closes = 0;
    bool allowClose = true;

protected:
    // Counts loads, so a test can check that opening an existing window does not load it again.
    // The centring test expects the result to be centred in the work area's viewport.
    void onLoad() override {
        ++loads;
        CenterOnScreen();
    }
    // Counts every close attempt, vetoed ones included; returning allowClose lets a test refuse
    // the close.
    bool onClose() override {
        ++closes;
        return allowClose;
    }
};

class frmOther : public ChildWindow {
public:
    frmOther(App& app, WindowManager& wm) : ChildWindow(app, wm) { setWindowTitle("Other"); }
};

// Collects menu titles in bar order so a whole menu bar can be compared in one check.
QStringList Titles(const QList<QMenu*>& menus) {
    QStringList t;
    for (QMenu* m : menus) t << m->title();
    return t;
}

}  // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    // Opening a window type that is already open returns the same instance and does not load it
    // again. It still runs the callback and makes that window active again, and no second
    // sub-window is added.
    void OpensOnceAndHandsOverRequests() {
        WindowFixture fx;
        QCOMPARE(fx.wm.find<frmSample>(), nullptr);
        auto* w = fx.wm.open<frmSample>([](frmSample& s) { s.request(5); });
        QVERIFY(w);
        QCOMPARE(w->loads, 1);
        QCOMPARE(fx.wm.find<frmSample>(), w);
        fx.wm.open<frmOther>();
        QCOMPARE(fx.wm.active(), fx.wm.find<frmOther>());

        auto* again = fx.wm.open<frmSample>([](frmSample& s) { s.request(9); });
        QCOMPARE(again, w);
        QCOMPARE(w->loads, 1);
        QCOMPARE(w->requests, (std::vector<int>{5, 9}));
        QCOMPARE(fx.wm.active(), w);
        QCOMPARE(fx.area.subWindowList().size(), 2);
    }

    void StandardMenusFollowTheWindowsOwn() {
        WindowFixture fx;
        int exits = 0, abouts = 0, topic = 0;
        // The frame's exit, about and help hooks are replaced by counters so triggering menu items
        // can be observed.
        fx.wm.frame.exit = [&] { ++exits; };
        fx.wm.frame.about = [&] { ++abouts; };
        fx.wm.frame.helpTopic = [&](int c) { topic = c; };
        auto* w = fx.wm.open<frmSample>();
        // The Window and Help menus come after the window's own menus. Exit is appended to the
        // existing File menu after a separator.
        QCOMPARE(Titles(w->menus()), (QStringList{"&File", "&Edit", "&Window", "&Help"}));
        QCOMPARE(Captions(w->menus()[0]), (QStringList{"&Close Sample", "-", "E&xit Velmora"}));
        QCOMPARE(Captions(w->menus()[3]),
                 (QStringList{"&Contents", "&How to Use Help", "-", "&About Velmora..."}));
        QStringList window = Captions(w->menus()[2]);
        QCOMPARE(window.mid(0, 3), (QStringList{"&Cascade", "&Tile", "&Arrange Icons"}));
        // Cascade is on Shift+F5 and Tile is on Shift+F4.
        QCOMPARE(w->menus()[2]->actions()[0]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
        QCOMPARE(w->menus()[2]->actions()[1]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
        // The Window menu ends with numbered entries for open windows; here the only one is "&1
        // Sample".
        QCOMPARE(window.last(), QString("&1 Sample"));

        w->menus()[0]->actions().last()->trigger();
        w->menus()[3]->actions().last()->trigger();
        QCOMPARE(exits, 1);
        QCOMPARE(abouts, 1);

        // The area must be the active window and the child must have focus before F1 reaches it;
        // the key then passes help context 700 to helpTopic.
        fx.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fx.area));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(topic, 700);

        // A window without a File menu still gets the exit item.
        auto* o = fx.wm.open<frmOther>();
        QCOMPARE(Titles(o->menus()), (QStringList{"&File", "&Window", "&Help"}));
        QCOMPARE(Captions(o->menus()[0]), (QStringList{"E&xit Velmora"}));
    }

    // A Window menu is filled when it opens; until it opens again it lists
    // windows that may have closed since. Pressing such an item (a screen
    // reader presses the items of a closed menu) leaves the windows as they
    // are, whether the window is still closing or already gone.
    void WindowMenuItemOfAClosedWindowDoesNothing() {
        WindowFixture fx;
        auto* gone = fx.wm.open<frmSample>();
        auto* w = fx.wm.open<frmOther>();
        // Index 1 is the Window menu, because frmOther has no menus of its own and gets only File,
        // Window and Help.
        auto item = [&](const QString& caption) {
            for (QAction* a : w->menus()[1]->actions())
                if (a->text() == caption) return a;
            return static_cast<QAction*>(nullptr);
        };
        QAction* sample = item("&1 Sample");
        QVERIFY(sample);
        QCOMPARE(fx.wm.active(), w);

        // Right after closeWindow, the sub-window is only hidden. Triggering its stale menu item
        // must leave w active.
        gone->closeWindow();
        sample->trigger();
        QCOMPARE(fx.wm.active(), w);
        QVERIFY(gone->subWindow()->isHidden());

        // After Settle, the closed window is no longer found, and its item is still a no-op.
        Settle();
        QCOMPARE(fx.wm.find<frmSample>(), nullptr);
        sample->trigger();
        QCOMPARE(fx.wm.active(), w);
        QCOMPARE(fx.wm.windows(), (QList<ChildWindow*>{w}));

        // Opened again, the menu lists what is open now.
        emit w->menus()[1]->aboutToShow();
        QVERIFY(!item("&1 Sample"));
        QVERIFY(item("&1 Other"));
    }

    // A vetoed closeAll returns false and keeps the window. Retrying after allowing it succeeds,
    // so onClose has run twice.
    void CloseHookMayKeepTheWindow() {
        WindowFixture fx;
        auto* w = fx.wm.open<frmSample>();
        w->allowClose = false;
        QVERIFY(!fx.wm.closeAll());
        QCOMPARE(fx.wm.find<frmSample>(), w);
        w->allowClose = true;
        QVERIFY(fx.wm.closeAll());
        QCOMPARE(w->closes, 2);
        Settle();
        QCOMPARE(fx.wm.find<frmSample>(), nullptr);
        QVERIFY(fx.wm.windows().isEmpty());
    }

    // With integer division, a 200-wide window in an 801-wide viewport has its left edge expected
    // at (801 − 200) / 2 = 300.
    void CentredInTheWorkArea() {
        WindowFixture fx;
        auto* w = fx.wm.open<frmSample>();
        QRect r = w->subWindow()->geometry();
        QSize a = fx.area.viewport()->size();
        QCOMPARE(r.left(), (a.width() - r.width()) / 2);
        QCOMPARE(r.top(), (a.height() - r.height()) / 2);
        w->MoveToTopLeft();
        QCOMPARE(w->subWindow()->pos(), QPoint(0, 0));
    }
};

// QTEST_MAIN supplies main, which runs each private slot as a test case.
QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
