// Help for every window: each window's help context has a topic that names
// the window and speaks of its menus and buttons in the window's own words;
// F1 opens the active window's topic; the help window's contents list and
// search find the topics.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <functional>
#include <memory>

#include "shell/HelpIndex.h"
#include "shell/frmHelp.h"
#include "shell/frmMain.h"
#include "support/EveryWindow.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A caption as a reader sees it: no accelerator marks, no trailing dots.
QString Plain(QString s) {
    // Strips single accelerator marks with a lookahead that leaves the first of a doubled pair, so
    // "&File" becomes "File", and "Save &As..." becomes "Save As" once the trailing dots are
    // chopped.
    s.remove(QRegularExpression("&(?!&)"));
    s.replace("&&", "&");
    if (s.endsWith("...")) s.chop(3);
    return s.simplified();
}

// What a topic must speak of: the window's own menu items and the captions
// of its buttons, check boxes and frames.
QStringList Captions(ChildWindow* w) {
    QStringList out;
    // The frame's exit caption is dropped from every menu, so no topic has to mention it.
    const QString exit = Plain(w->wm().frame.exitCaption);
    for (QMenu* m : w->menus()) {
        const QString title = Plain(m->title());
        // The Window and Help menus are left out entirely, since the titles are compared after
        // Plain.
        if (title == "Window" || title == "Help") continue;
        for (QAction* a : m->actions()) {
            const QString t = Plain(a->text());
            // Separators, items with empty text, items that only open a submenu, and entries named
            // "mnuWindow…" are skipped; only real commands count.
            if (!a->isSeparator() && !t.isEmpty() && t != exit && !a->menu() && !a->objectName().startsWith("mnuWindow"))
                out << t;
        }
    }
    // findChildren searches recursively, so buttons inside frames and tabs are included along with
    // the top-level ones.
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (!Plain(b->text()).isEmpty()) out << Plain(b->text());
    for (auto* g : w->findChildren<QGroupBox*>())
        if (!Plain(g->title()).isEmpty()) out << Plain(g->title());
    // A caption shared by a menu item and a button is kept once, so the failure message names it
    // only once.
    out.removeDuplicates();
    return out;
}

// Reads the topic from the help resources and renders its HTML to plain text. A page that cannot
// be opened yields an empty string, which makes every caption count as missing.
QString TopicText(const QString& page) {
    QFile f(":/help/" + page);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    // simplified() collapses line breaks and runs of spaces, so a multi-word caption still matches
    // when the HTML wraps it across lines.
    return doc.toPlainText().simplified();
}

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;

private slots:
    // Each test function gets a fresh fixture and its own windows; cleanup destroys them before
    // the next one starts.
    void init() { fx = SampleWindowFixture(); }
    void cleanup() { fx.reset(); }

    void everyWindowHasATopicThatNamesIt_data() {
        QTest::addColumn<int>("which");
        const auto windows = EveryWindow();
        // Each row is tagged with the window's name but carries only its index; the test looks the
        // case up again in EveryWindow().
        for (int i = 0; i < windows.size(); ++i) QTest::newRow(windows[i].name) << i;
    }
    void everyWindowHasATopicThatNamesIt() {
        QFETCH(int, which);
        const WindowCase c = EveryWindow()[which];
        ChildWindow* w = c.open(fx->wm);
        QVERIFY(w);
        // A context of zero or less means the window has no topic of its own.
        const int context = w->helpContext();
        QVERIFY2(context > 0, "the window sets no help context");
        // With HELP_DUMP set, the test prints the context, title, captions and label texts of each
        // window before checking anything.
        if (qEnvironmentVariableIsSet("HELP_DUMP")) {
            QStringList labels;
            for (auto* l : w->findChildren<QLabel*>())
                if (!l->text().isEmpty()) labels << l->objectName() + "=" + l->text();
            qInfo().noquote() << context << w->windowTitle() << "\n  CAPTIONS:" << Captions(w).join(" | ")
                              << "\n  LABELS:" << labels.join(" | ");
        }
        // The topic file is derived from the context alone, e.g. context 300 gives "300.html".
        const QString page = frmHelp::topicFile(context);
        QCOMPARE(page, QString("%1.html").arg(context));
        const HelpTopic topic = HelpIndex::load(page);
        // On failure, the message shows the topic's actual title.
        QVERIFY2(topic.title.contains(c.name), qPrintable(topic.title));

        const QString text = TopicText(page);
        QStringList missing;
        for (const QString& caption : Captions(w))
            if (!text.contains(caption, Qt::CaseInsensitive)) missing << caption;
        QVERIFY2(missing.isEmpty(), qPrintable("not in " + page + ": " + missing.join(" | ")));
    }

    // F1 in a control of the active window opens that window's topic.
    void f1OpensTheActiveWindowsTopic() {
        QList<int> asked;
        // The frame's help callback is replaced by one that only records the context it is asked
        // for, so no help window opens.
        fx->wm.frame.helpTopic = [&](int context) { asked << context; };
        auto* search = fx->wm.open<frmSearch>();
        auto* market = fx->wm.open<frmMarket>();
        QApplication::setActiveWindow(&fx->area);
        for (ChildWindow* w : {static_cast<ChildWindow*>(search), static_cast<ChildWindow*>(market)}) {
            fx->wm.bringToFront(w);
            // Focus goes to a control inside each window, cmbType in the search window and dgCoin
            // in the market window, so F1 has to travel up from the control to its window.
            auto* box = w->findChild<QWidget*>(w == search ? "cmbType" : "dgCoin");
            QVERIFY(box);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_F1);
        }
        // The loop visits search and then market, so the contexts are expected in that order.
        QCOMPARE(asked, (QList<int>{102, 300}));
    }

    // In the program: F1 in a child window opens its topic, not the
    // contents that F1 opens in the main window itself.
    void f1InTheMainWindow() {
        frmMain main(fx->app());
        main.show();
        QApplication::setActiveWindow(&main);
        auto* search = main.wm().open<frmSearch>();
        // Lets the new window show and lay out before focus is set on its control.
        QCoreApplication::processEvents();
        auto* box = search->findChild<QWidget*>("cmbType");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(main.help().currentPage(), QString("102.html"));
        main.help().close();
        main.wm().closeAll();
        // With every child window closed and events settled, the main window itself is the target
        // of F1, which should open the contents page.
        Settle();
        QApplication::setActiveWindow(&main);
        main.setFocus();
        QTest::keyClick(&main, Qt::Key_F1);
        QCOMPARE(main.help().currentPage(), QString("contents.html"));
        main.help().close();
    }

    // Every link of every topic leads to a topic (and to an anchor in it).
    void linksLeadToTopics() {
        HelpIndex index;
        // A floor on the topic count, so an empty or unloaded index cannot pass with no links to
        // check.
        QVERIFY(index.topics().size() > 20);
        QStringList broken;
        const QRegularExpression href("href=\"([^\"]*)\"");
        for (const HelpTopic& t : index.topics()) {
            QFile f(":/help/" + t.page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString link = m.next().captured(1);
                // A link like "#notes" stays on the current page; a link like "300.html#notes"
                // goes to page "300.html" with anchor "notes".
                const QString page = link.section('#', 0, 0).isEmpty() ? t.page : link.section('#', 0, 0);
                const QString anchor = link.section('#', 1);
                QFile target(":/help/" + page);
                if (!target.open(QIODevice::ReadOnly)) {
                    broken << t.page + " -> " + link;
                    continue;
                }
                // An anchor is counted as found if the target's raw HTML contains name="anchor" as
                // text.
                if (!anchor.isEmpty() && !QString::fromUtf8(target.readAll()).contains("name=\"" + anchor + "\""))
                    broken << t.page + " -> " + link;
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
    }

    void searchNarrowsTheTopicList_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");    // the topic listed first
        QTest::addColumn<QString>("includes");  // another topic listed
        // An empty "first" means nothing should be listed: value(0) on an empty list returns an
        // empty string.
        QTest::newRow("window title") << "market value editor" << "300.html" << "tasks.html";
        QTest::newRow("menu item in the text") << "Paste Row" << "300.html" << "";
        QTest::newRow("phrase before scattered words") << "Update All Prices" << "tasks.html" << "300.html";
        QTest::newRow("words apart, any case") << "WANT printer" << "tasks.html" << "";
        QTest::newRow("backup") << "backup" << "400.html" << "502.html";
        QTest::newRow("nothing") << "zzqx" << "" << "";
    }
    void searchNarrowsTheTopicList() {
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QString, includes);
        frmHelp help;
        const int all = help.listedPages().size();
        // The unfiltered list starts with the contents page.
        QCOMPARE(help.listedPages().value(0), QString("contents.html"));
        help.search(query);
        const QStringList listed = help.listedPages();
        QCOMPARE(listed.value(0), first);
        if (!includes.isEmpty()) QVERIFY2(listed.contains(includes), qPrintable(listed.join(" ")));
        // Every query must drop at least one topic.
        QVERIFY(listed.size() < all);
        // Searching for an empty string restores the full list.
        help.search("");
        QCOMPARE(help.listedPages().size(), all);
    }

    // The topic list follows the page on show.
    void contentsListFollowsThePage() {
        frmHelp help;
        help.showTopic(105);
        auto* list = help.findChild<QListWidget*>("lstTopics");
        // The selected item stores its page in Qt::UserRole and shows the topic's title as its
        // text.
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QString("105.html"));
        QCOMPARE(list->currentItem()->text(), QString("Master Coin List"));
        QVERIFY(help.windowTitle().endsWith("Master Coin List"));
        help.close();
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
