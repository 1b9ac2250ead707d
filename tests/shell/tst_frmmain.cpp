// The main window: menus, database menus, status bar, start-up and exit,
// the main menu panel, Options, About and help.

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "exchange/Conversion.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmFastAdd.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmMaster.h"
#include "platform/qt/QtUi.h"
#include "reports/ui/frmStockReport.h"
#include "shell/frmAbout.h"
#include "shell/frmGraphics.h"
#include "shell/frmHelp.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "exchange/ui/frmImportCollection.h"
#include "shell/frmOptions.h"
#include "shell/Startup.h"
#include "statistics/History.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Locks.h"
#include "store/Session.h"
#include "store/Reporting.h"
#include "store/Settings.h"
#include "support/StarterQuestion.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// An App whose Ui records and also drives the main window.
struct Shell {
    // These members are declared before app because app is built from them in declaration order.
    // Moving app above them would hand it uninitialised objects.
    FrameUi ui;
    MemorySettings settings;
    FixedClock clock{kTestToday};
    TestApp folder;  // the temporary program folder
    App app{ui, settings, clock, Locale{}, folder.dir};
    // Scripted answers for file dialogs. Each request is recorded in files.requests, and
    // files.answers gives the replies in turn.
    ScriptedFiles files;

    Shell() { app.converter = &ExchangeConverter(); }

    std::string Path(const char* name) const { return folder.Path(name); }
    void Catalogue() {
        InitMasterDatabase(app);
        ui.messages.clear();
    }
    // A first run asks which coins to install: answered by keeping the
    // regions of those captions ticked, or as shown.
    std::unique_ptr<StarterQuestion> question;
    // The starter question object must exist while StartVelmora runs, so a first run finds its
    // answer, and it is dropped right after. The callback points ui at the main window as soon as
    // it exists, so start-up messages go through it. The file chooser is wired only after a
    // successful start; on a failed start there is no window to wire.
    std::unique_ptr<frmMain> Start(std::optional<QStringList> keep = std::nullopt) {
        question = std::make_unique<StarterQuestion>(std::move(keep));
        auto main = StartVelmora(app, [this](MainFrame* f) { ui.frame = f; });
        question.reset();
        if (main) main->wm().files().chooser = [this](const FileRequest& r) { return files(r); };
        return main;
    }
    // A user database on disk, remembered as the last one.
    void UserDb(const char* name) {
        // Raising every user flag makes SaveUserDatabase write all of the database. The path is
        // also stored under Database/CurrentDB, which a later Start reads to reopen it.
        app.user.sCurrentDB = Path(name);
        app.user.bUserChanged.fill(true);
        SaveUserDatabase(app);
        settings.Set("Database", "CurrentDB", Path(name));
        ui.messages.clear();
    }
};

// Returns the texts of the menu bar's visible top-level actions only, in bar order. Hidden
// database menus therefore drop out of the list.
QStringList VisibleMenus(QMenuBar* bar) {
    QStringList t;
    for (QAction* a : bar->actions())
        if (a->isVisible()) t << a->text();
    return t;
}

}  // namespace

class TestMain : public QObject {
    Q_OBJECT
private slots:
    void MenusOfTheMainWindow() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        QCOMPARE(main.windowTitle(), QString("Velmora v1.81"));
        QStringList bar;
        for (QAction* a : main.mainMenus()) bar << a->text();
        QCOMPARE(bar, (QStringList{"&File", "&Inventory", "&Database", "&Reports", "&Market Values", "&Options",
                                   "&Window", "&Help"}));
        auto* file = main.findChild<QMenu*>("mnuFile");
        QCOMPARE(Captions(file),
                 (QStringList{"&New Database", "&Open Database", "&Close Database", "-", "&Printer Setup", "-",
                              "&Backup and Restore", "-", "Rebuild &Master Database",
                              "Rebuild &Inventory Database", "&Dump Master Database", "Import &Collection...", "&Export",
                              "-",
                              "E&xit Velmora"}));
        QCOMPARE(Captions(main.findChild<QMenu*>("mnuExport")),
                 (QStringList{"&Inventory Database", "&Master Database"}));
        QCOMPARE(Captions(main.findChild<QMenu*>("mnuReports")),
                 (QStringList{"&Inventory Listing", "-", "&Want List", "&On Order List", "&To Sell List",
                              "&Sold List", "-", "T&ype Analysis Report"}));
        QCOMPARE(Captions(main.findChild<QMenu*>("mnuHelp")),
                 (QStringList{"&Contents", "&How to Use Help", "-", "&About Velmora..."}));
        QCOMPARE(main.item("mnuContents")->shortcut(), QKeySequence(Qt::Key_F1));
        auto* windowMenu = main.findChild<QMenu*>("mnuWindow");
        // The Window menu's items are read after this signal is emitted, before its captions are
        // checked.
        emit windowMenu->aboutToShow();
        QStringList window = Captions(windowMenu);
        QCOMPARE(window.mid(0, 3), (QStringList{"&Cascade", "&Tile", "&Arrange Icons"}));
        // The panel opened with the window and is listed.
        QVERIFY(main.wm().find<frmMenu>());
        QVERIFY(window.contains("&1 Main Menu"));
        // Items whose windows are missing are there, but disabled.
        QVERIFY(main.item("mnuNewDatabase")->isEnabled());
        QVERIFY(main.item("mnuOptions")->isEnabled());
    }

    void DatabaseMenusHideAndShow() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        // Windows are closed and queued events run first, so the menus checked are the main
        // window's own. No child window's menus should stand in the bar.
        main.wm().closeAll();
        QCoreApplication::processEvents();
        main.HideDatabaseMenus();
        QCOMPARE(VisibleMenus(main.menuBar()), (QStringList{"&File", "&Options", "&Window"}));
        // In the File caption list, index 5 is the separator after Printer Setup and index 3 the
        // one before it. Only the first hides with the database menus.
        QVERIFY(!main.findChild<QMenu*>("mnuFile")->actions()[5]->isVisible());
        QVERIFY(main.findChild<QMenu*>("mnuFile")->actions()[3]->isVisible());
        main.ShowDatabaseMenus();
        QCOMPARE(VisibleMenus(main.menuBar()).size(), 8);
        QVERIFY(main.findChild<QMenu*>("mnuFile")->actions()[5]->isVisible());
    }

    // While Options is active its own three menus take the bar's place. After it closes, events
    // are settled twice so the panel becomes active again, and the bar returns to the main menus.
    void ActiveChildShowsItsMenus() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        auto* options = main.wm().open<frmOptions>();
        QStringList titles;
        for (QAction* a : main.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, (QStringList{"&File", "&Window", "&Help"}));
        QCOMPARE(Captions(options->menus()[0]), (QStringList{"&Close Options", "-", "E&xit Velmora"}));
        options->closeWindow();
        Settle();
        QCoreApplication::processEvents();
        // Back to the panel, which has no menus of its own: the main ones.
        QCOMPARE(main.menuBar()->actions(), main.mainMenus());
    }

    void StatusBar() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        // Status text and the database label go through the recording Ui only once its frame is
        // set.
        s.ui.frame = &main;
        ShowStatus(s.ui, "Updating user database...");
        QCOMPARE(main.findChild<QLabel*>("lblMessage")->text(), QString("Updating user database..."));
        // An empty status string clears the label, leaving an empty QString.
        ShowStatus(s.ui, "");
        QCOMPARE(main.findChild<QLabel*>("lblMessage")->text(), QString());
        s.ui.SetDatabaseLabel("C:\xA9.inv");  // Windows-1252 shown as Unicode
        QCOMPARE(main.findChild<QLabel*>("lblDatabase")->text(), QString::fromUtf8("C:\u00A9.inv"));
        QCOMPARE(main.findChild<QToolButton*>("btnMenu")->accessibleName(), QString("Main Menu"));
        QCOMPARE(main.findChild<QLabel*>("lblCurrentDatabase")->text(), QString("Current Database"));
    }

    void StartWithAMissingCatalogueFileIsFatal() {
        Shell s;
        s.Catalogue();
        // With coin.cdb missing, start gives no main window, and the last message is
        // kMsgMasterMissing.
        DeleteFile(s.Path("coin.cdb"));
        auto main = s.Start();
        QVERIFY(!main);
        QCOMPARE(s.ui.messages.back().text, std::string(kMsgMasterMissing));
        // Passes when there are no top-level widgets at all, or when none of them is a visible
        // main window.
        QVERIFY(QApplication::topLevelWidgets().size() == 0 ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible() && qobject_cast<frmMain*>(w); }));
    }

    // A first run installs the catalogue and creates the empty default
    // database, so that the user's first coins have somewhere to go.
    void FirstRunInstallsACatalogue() {
        // With no catalogue in the folder, start takes the first-run path. It creates value.cdb
        // and the default main.inv/main.col without showing a message. It also stores main.inv as
        // the current database.
        Shell s;
        auto main = s.Start();
        QVERIFY(main);
        QVERIFY(FileExists(s.Path("value.cdb")));
        QVERIFY(FileExists(s.Path("main.inv")));
        QVERIFY(FileExists(s.Path("main.col")));
        QVERIFY(s.ui.messages.empty());
        QVERIFY(s.ui.databaseMenusShown);
        QCOMPARE(VisibleMenus(main->menuBar()).size(), 8);
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString::fromStdString(s.Path("main.inv")));
        QCOMPARE(s.settings.Get("Database", "CurrentDB", ""), s.Path("main.inv"));
        // The starter catalogue carries no market values: no date to show.
        QCOMPARE(main->findChild<QLabel*>("lblValues")->text(), QString::fromUtf8(kMsgNoMarketValues.data()));
    }

    // A first run asks which coins the user collects, every region ticked;
    // choosing only the euro installs the euro countries alone.
    void FirstRunChoosingOnlyTheEuro() {
        Shell s;
        ::setenv("VELMORA_STARTER", VELMORA_SOURCE_DIR "/data/starter.csf", 1);
        // Keeping only the "Euro" caption ticks off the other regions. The checks follow: 24
        // countries, every category's country uses the Euro, and more than 4000 coins were
        // installed.
        auto main = s.Start(QStringList{"Euro"});
        ::unsetenv("VELMORA_STARTER");
        QVERIFY(main);
        QVERIFY(s.ui.messages.empty());
        const MasterDb& m = s.app.master;
        QCOMPARE(m.iCountries(), int16_t(24));
        for (const CategoryRec& c : m.mCategory)
            QCOMPARE(m.mCountry[static_cast<std::size_t>(c.iCountry)].sCurrency, std::string("Euro"));
        QVERIFY(m.lCoins() > 4000);
        QVERIFY(!m.mGrade.empty());
        QVERIFY(FileExists(s.Path("main.inv")));
    }

    // Asked once, with every region ticked: kept so, all are installed.
    void TheQuestionShowsEveryRegionTicked() {
        // A default StarterQuestion answers with the regions as shown. The question is asked once,
        // lists five regions all ticked, and installs 27 countries, against 24 for the euro alone.
        Shell s;
        StarterQuestion question;
        auto main = StartVelmora(s.app, [&s](MainFrame* f) { s.ui.frame = f; });
        QVERIFY(main);
        QCOMPARE(question.asked(), 1);
        QCOMPARE(question.shown(), (QStringList{"United States [x]", "Canada [x]", "Euro [x]", "United Kingdom [x]",
                                                "Bullion [x]"}));
        QCOMPARE(s.app.master.iCountries(), int16_t(27));
    }

    // With no database open the commands that need one say so, and no user
    // file is written.
    void CommandsThatNeedADatabaseSaySoWhenNoneIsOpen() {
        // The database is closed first, and the bytes of main.inv and main.col are kept. Comparing
        // them at the end proves that no refused command wrote the user files.
        Shell s;
        auto main = s.Start();
        QVERIFY(main);
        main->item("mnuCloseDatabase")->trigger();
        Settle();
        const std::string inv = ReadBytes(s.Path("main.inv")), col = ReadBytes(s.Path("main.col"));
        // Each command must give exactly one message, and that message must be kMsgNoDatabase.
        auto refused = [&](auto&& command) {
            s.ui.messages.clear();
            command();
            QCOMPARE(s.ui.messages.size(), 1u);
            QCOMPARE(s.ui.messages[0].text, std::string(kMsgNoDatabase));
        };
        WindowManager& wm = main->wm();
        auto* panel = wm.open<frmMenu>();
        refused([&] { QTest::mouseClick(panel->findChild<QToolButton*>("btnCollections"), Qt::LeftButton); });
        refused([&] { QTest::mouseClick(panel->findChild<QToolButton*>("btnReports"), Qt::LeftButton); });
        refused([&] { QTest::mouseClick(panel->findChild<QToolButton*>("btnImportCollection"), Qt::LeftButton); });
        // Refused panel commands leave the panel open and open none of their windows.
        QVERIFY(wm.find<frmMenu>());
        QVERIFY(!wm.find<frmCollections>());
        QVERIFY(!wm.find<frmStockReport>());
        refused([&] { main->item("mnuExportInventory")->trigger(); });
        // Export is refused before any file dialog is requested.
        QVERIFY(s.files.requests.empty());
        refused([&] { main->item("mnuRebuildInventory")->trigger(); });

        auto* master = wm.open<frmMaster>();
        refused([&] { QTest::mouseClick(master->findChild<QPushButton*>("btnAdd"), Qt::LeftButton); });
        refused([&] { QTest::mouseClick(master->findChild<QPushButton*>("btnFastAdd"), Qt::LeftButton); });
        QVERIFY(!wm.find<frmInvDetail>());
        QVERIFY(!wm.find<frmFastAdd>());
        master->closeWindow();
        Settle();
        auto* market = wm.open<frmMarket>();
        refused([&] { market->findChild<QAction*>("mnuGlobalUpdate")->trigger(); });
        market->closeWindow();
        Settle();
        QCOMPARE(ReadBytes(s.Path("main.inv")), inv);
        QCOMPARE(ReadBytes(s.Path("main.col")), col);

        // Open Database on a file that cannot be read leaves none open.
        WriteBytes(s.Path("bad.inv"), "x");
        s.files.answers = {QString::fromStdString(s.Path("bad.inv"))};
        main->item("mnuOpenDatabase")->trigger();
        QCOMPARE(VisibleMenus(main->menuBar()), (QStringList{"&File", "&Options", "&Window"}));
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString());
        refused([&] { QTest::mouseClick(wm.open<frmMenu>()->findChild<QToolButton*>("btnCollections"), Qt::LeftButton); });
    }

    // A new user's first minutes: a coin from the master list and a
    // collection, exit, start again: nothing is lost, no box is shown.
    void FirstMinutesLoseNothing() {
        Shell s;
        // Switching off the backup prompt lets exit finish without a question. An empty message
        // list at the end then holds.
        s.settings.Set("Config", "PromptForBackup", "False");
        auto main = s.Start();
        QVERIFY(main);
        auto* master = main->wm().open<frmMaster>();
        // Add on the master list opens the detail window, and its OK stores the coin, giving one
        // inventory record.
        QTest::mouseClick(master->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
        auto* detail = main->wm().find<frmInvDetail>();
        QVERIFY(detail);
        QTest::mouseClick(detail->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        Settle();
        QCOMPARE(s.app.user.lInventory(), 1);
        // The collection is added straight to memory with its changed flag. Only exit's save can
        // write it to disk.
        s.app.user.iCollection.push_back(CollectionRec{"Album", "", ""});
        s.app.user.bUserChanged[kFlagCollections] = true;
        main->item("mnuExit")->trigger();
        QTRY_VERIFY(!main->isVisible());
        main.reset();

        // User data is cleared before the restart, so the counts come from the files written at
        // exit.
        s.app.user.Clear();
        main = s.Start();
        QVERIFY(main);
        QCOMPARE(s.app.user.lInventory(), 1);
        QCOMPARE(s.app.user.iCollections(), int16_t{1});
        QVERIFY(s.ui.messages.empty());
    }

    void DumpMasterDatabaseIsWired() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        QVERIFY(main.item("mnuDumpMaster")->isEnabled());
        // The dump is written as master.dmp in the program folder, beginning with the header text
        // checked.
        main.item("mnuDumpMaster")->trigger();
        QVERIFY(ReadBytes(s.Path("master.dmp")).starts_with("Master Database Version "));
    }

    // A message box shown before any window is active belongs to a window
    // the user sees: the shown main window, else the splash.
    void MessageBoxesHaveAnOwnerDuringStartUp() {
        // Shown before any main window, with no active window, the splash owns the box. A main
        // window that is not yet shown is passed over for the splash. Once shown, it is the owner.
        QWidget splash(nullptr, Qt::SplashScreen);
        splash.show();
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(MessageOwner(nullptr), &splash);
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        QCOMPARE(MessageOwner(&main), &splash);  // not shown yet
        main.show();
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(MessageOwner(&main), static_cast<QWidget*>(&main));

        // A real box is shown, painted and owned by it.
        QWidget* owner = nullptr;
        bool visible = false;
        QTimer poll;
        // The timer fires on every event-loop turn while Message blocks. The first turn that finds
        // the modal message box records its parent and visibility, then closes it so Message
        // returns.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Answered at every turn until the box is gone (it may be shown
            // before its own loop runs).
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                owner = box->parentWidget();
                visible = box->isVisible();
                box->done(0);
            }
        });
        poll.start();
        QApplication::setActiveWindow(nullptr);
        QtUi ui;
        ui.setFrame(&main);
        ui.Message("Database Error 53:", "Database Error", Icon::Critical, Buttons::Ok);
        // Stopped once Message returns, so it cannot touch later boxes.
        poll.stop();
        QCOMPARE(owner, static_cast<QWidget*>(&main));
        QVERIFY(visible);
    }

    // The database stored by UserDb is opened at start with no message. All eight menus are shown,
    // the label names it, and the pointer is back to the default.
    void StartOpensTheLastDatabase() {
        Shell s;
        s.Catalogue();
        s.UserDb("mine.inv");
        auto main = s.Start();
        QVERIFY(main);
        QVERIFY(s.ui.messages.empty());
        QCOMPARE(VisibleMenus(main->menuBar()).size(), 8);
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString::fromStdString(s.Path("mine.inv")));
        QCOMPARE(s.ui.pointer, Pointer::Default);
    }

    void StartWithAnUnreadableDatabase() {
        Shell s;
        s.Catalogue();
        s.UserDb("mine.inv");
        // Removing the collection file makes the database unreadable. Start still gives a window,
        // after one Database Error, with the database menus hidden and the label empty.
        DeleteFile(s.Path("mine.col"));
        auto main = s.Start();
        QVERIFY(main);
        QCOMPARE(s.ui.Titles(), (std::vector<std::string>{"Database Error"}));
        QCOMPARE(VisibleMenus(main->menuBar()), (QStringList{"&File", "&Options", "&Window"}));
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString());
    }

    // Another program has the catalogue: Yes runs read-only and says so in
    // the title, No ends the start quietly; neither writes a file.
    void StartWithTheCatalogueInUse() {
        // Each answer runs in a fresh Shell. InstallValueHistory runs before the start, so a write
        // of value history would show up as a history file for mine.inv.
        for (Answer answer : {Answer::Yes, Answer::No}) {
            Shell s;
            s.Catalogue();
            s.UserDb("mine.inv");
            InstallValueHistory(s.app);
            FileLock other;
            // Another holder takes the catalogue lock first, so start finds the catalogue in use.
            QVERIFY(other.Acquire(CatalogueLockPath(s.app), 0, "velmora-tool").Taken());
            const std::string grade = ReadBytes(s.Path("grade.cdb"));
            s.ui.answers = {answer};
            auto main = s.Start();
            QCOMPARE(bool(main), answer == Answer::Yes);
            QCOMPARE(s.ui.Titles(), (std::vector<std::string>{"Catalogue in Use"}));
            QCOMPARE(s.app.readOnly, answer == Answer::Yes);
            if (main) {
                QCOMPARE(main->windowTitle(), QString("Velmora v1.81 [read-only]"));
                QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString::fromStdString(s.Path("mine.inv")));
                // Shutting down is included, so the exit path is also checked not to write
                // grade.cdb or the history file.
                ShutDown(s.app, {});
            }
            QCOMPARE(ReadBytes(s.Path("grade.cdb")), grade);
            QVERIFY(!FileExists(HistoryPath(s.Path("mine.inv"))));
        }
    }

    // A data folder that cannot be written (a read-only disk): read without
    // a lock and without a question, said in the title and the status line.
    void StartOnAFolderThatCannotBeWritten() {
        // Removing write permission does not stop root, so the test would prove nothing run as
        // root.
        if (geteuid() == 0) QSKIP("root writes into any folder");
        Shell s;
        s.Catalogue();
        s.UserDb("mine.inv");
        const auto dir = std::filesystem::path(s.Path("mine.inv")).parent_path();
        const std::string grade = ReadBytes(s.Path("grade.cdb"));
        // Write permission is removed only for the start and given back right after, so the
        // remaining steps and the folder's removal can write again.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        auto main = s.Start();
        std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        QVERIFY(main);
        QVERIFY(s.ui.messages.empty());
        QVERIFY(s.app.readOnly && s.app.readOnlyFolder);
        QCOMPARE(main->windowTitle(), QString("Velmora v1.81 [read-only folder]"));
        QVERIFY(std::find(s.ui.statuses.begin(), s.ui.statuses.end(), std::string(kMsgReadOnlyFolder)) !=
                s.ui.statuses.end());
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString::fromStdString(s.Path("mine.inv")));
        // No lock file is created in a folder that cannot be written, and the catalogue bytes stay
        // as they were.
        QVERIFY(!FileExists(s.Path("velmora.lock")));
        ShutDown(s.app, {});
        QCOMPARE(ReadBytes(s.Path("grade.cdb")), grade);
    }

    void NewOpenAndCloseFromTheMenu() {
        Shell s;
        s.Catalogue();
        s.UserDb("main.inv");
        auto main = s.Start();
        QVERIFY(main);

        // New Database on an existing name does nothing.
        s.files.answers = {QString::fromStdString(s.Path("main.inv"))};
        main->item("mnuNewDatabase")->trigger();
        QCOMPARE(s.files.requests.size(), 1u);
        const FileRequest& r = s.files.requests[0];
        QVERIFY(r.save);
        QCOMPARE(r.title, QString("New Database"));
        QCOMPARE(r.filter, QString("Coin Inventory Files (*.inv)"));
        QCOMPARE(r.defaultSuffix, QString("inv"));
        QCOMPARE(r.folder, QString::fromStdString(s.folder.dir.string()));
        QVERIFY(s.ui.statuses.empty() || s.ui.statuses.back().empty());
        QVERIFY(s.ui.messages.empty());

        // Close Database hides the menus and clears the label.
        main->item("mnuCloseDatabase")->trigger();
        QCOMPARE(VisibleMenus(main->menuBar()), (QStringList{"&File", "&Options", "&Window"}));
        QCOMPARE(main->findChild<QLabel*>("lblDatabase")->text(), QString());

        // Open Database brings them back. The windows stay open and follow
        // the database opened.
        main->wm().open<frmOptions>();
        main->wm().open<frmMenu>();
        s.files.answers = {QString::fromStdString(s.Path("main.inv"))};
        main->item("mnuOpenDatabase")->trigger();
        QCOMPARE(s.files.requests.back().title, QString("Open Collection Database"));
        QVERIFY(!s.files.requests.back().save);
        Settle();
        QVERIFY(main->wm().find<frmOptions>());
        QVERIFY(main->wm().find<frmMenu>());
        QCoreApplication::processEvents();
        QCOMPARE(VisibleMenus(main->menuBar()).size(), 8);
    }

    void ExitSavesAsksAndWritesTheOptions() {
        // Each prompt setting runs in a fresh Shell. The scripted No declines the backup question
        // when it is asked. Exit still saves the changed collections, writes the setting back
        // unchanged and closes every window.
        for (bool prompt : {true, false}) {
            Shell s;
            s.Catalogue();
            s.UserDb("main.inv");
            s.settings.Set("Config", "PromptForBackup", prompt ? "True" : "False");
            auto main = s.Start();
            QVERIFY(main);
            s.app.user.iCollection.push_back(CollectionRec{"Added", "", ""});
            s.app.user.bUserChanged[kFlagCollections] = true;
            s.ui.answers = {Answer::No};
            main->item("mnuExit")->trigger();
            QTRY_VERIFY(!main->isVisible());
            QCOMPARE(s.ui.messages.size(), prompt ? 1u : 0u);
            if (prompt) QCOMPARE(s.ui.messages[0].title, std::string("Backup Database"));
            QCOMPARE(s.settings.Get("Config", "PromptForBackup", ""), std::string(prompt ? "True" : "False"));
            QVERIFY(!s.app.user.bUserChanged[kFlagCollections]);
            QVERIFY(main->wm().windows().isEmpty());
        }
    }

    void ExitBackupAfterYesCopiesTheSavedDatabases() {
        Shell s;
        s.Catalogue();
        s.UserDb("main.inv");
        std::filesystem::path drive = s.folder.dir / "A";
        std::filesystem::create_directory(drive);
        // The backup folder is stored before start; the exit question has no scripted answer.
        s.settings.Set("Config", "BackupFolder", drive.string());
        auto main = s.Start();
        QVERIFY(main);
        s.app.user.iCollection.push_back(CollectionRec{"Added", "", ""});
        s.app.user.bUserChanged[kFlagCollections] = true;
        main->item("mnuExit")->trigger();  // Yes to the one question
        QTRY_VERIFY(!main->isVisible());
        QCOMPARE(s.ui.messages.size(), 1u);
        // With the currencies the start wrote and the record of the set.
        QCOMPARE(static_cast<int>(std::distance(std::filesystem::directory_iterator(drive), {})), 12);
        // The saves ran before the backup: the copy holds the added collection.
        QCOMPARE(ReadBytes((drive / "main.col").string()), ReadBytes(s.Path("main.col")));
        QVERIFY(ReadBytes(s.Path("main.col")).find("Added") != std::string::npos);
    }

    void OptionsAreStoredWhenTheWindowCloses() {
        // Options starts with all three settings on. Unticking two boxes and closing writes
        // "False" for those keys, leaves InterpolateValues "True", and updates the in-memory
        // config too.
        WindowFixture fx;
        fx.app().config = ConfigRec{true, true, true};
        auto* w = fx.wm.open<frmOptions>();
        QCOMPARE(w->windowTitle(), QString("Velmora Configuration"));
        QCOMPARE(w->helpContext(), 502);
        auto* prompt = w->findChild<QCheckBox*>("chkPromptBackup");
        QVERIFY(prompt->isChecked());
        QCOMPARE(prompt->text(), QString("Prompt for backup when exiting Velmora"));
        prompt->setChecked(false);
        w->findChild<QCheckBox*>("chkRound")->setChecked(false);
        w->closeWindow();
        QCOMPARE(fx.t.settings.Get("Config", "PromptForBackup", ""), std::string("False"));
        QCOMPARE(fx.t.settings.Get("Config", "RoundValues", ""), std::string("False"));
        QCOMPARE(fx.t.settings.Get("Config", "InterpolateValues", ""), std::string("True"));
        QVERIFY(!fx.app().config.bPromptBackup);
    }

    void AboutSplashAndNormalForms() {
        TestApp t;
        // The splash form hides the close button and coin caption, shows its message, and uses
        // picture 1.
        frmAbout splash(t.app, true);
        QVERIFY(splash.findChild<QPushButton*>("btnClose")->isHidden());
        QVERIFY(splash.findChild<QLabel*>("lblCoin")->isHidden());
        QVERIFY(!splash.findChild<QLabel*>("lblMsg")->isHidden());
        QCOMPARE(splash.picture(), 1);
        QCOMPARE(splash.findChild<QLabel*>("lblVersion")->text(), QString("Version 1.81"));

        QSet<int> seen;
        for (int i = 0; i < 40; ++i) {
            // Only the clock changes between the 40 forms, stepped by 0.013. Seeing more than one
            // picture shows that the choice follows the time. Each picture stays within 0 to 5 and
            // is captioned by CoinName.
            t.clock.Set(kTestToday + i * 0.013);
            frmAbout about(t.app, false);
            QVERIFY(about.picture() >= 0 && about.picture() < 6);
            QCOMPARE(about.findChild<QLabel*>("lblCoin")->text(), frmGraphics::CoinName(about.picture()));
            QVERIFY(about.findChild<QLabel*>("lblMsg")->isHidden());
            QVERIFY(!about.findChild<QPushButton*>("btnClose")->isHidden());
            seen.insert(about.picture());
        }
        QVERIFY(seen.size() > 1);
        QCOMPARE(frmGraphics::CoinName(0), QString("1899S Morgan Dollar"));
        QCOMPARE(frmGraphics::CoinName(5), QString("1942D Walking Liberty Half Dollar"));
    }

    void MainMenuPanel() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        // This main window is built directly rather than through Start, so the scripted chooser is
        // wired here by hand.
        main.wm().files().chooser = [&s](const FileRequest& r) { return s.files(r); };
        auto* panel = main.wm().find<frmMenu>();
        QVERIFY(panel);
        QCOMPARE(panel->helpContext(), 401);
        QCOMPARE(panel->findChild<QToolButton*>("btnCollections")->text(), QString("Kistabel"));
        QCOMPARE(panel->findChild<QLabel*>("lblVersion")->text(), QString("Version 1.81"));
        // Open Database keeps the panel.
        QTest::mouseClick(panel->findChild<QToolButton*>("btnOpenDatabase"), Qt::LeftButton);
        QCOMPARE(s.files.requests.size(), 1u);
        QCOMPARE(main.wm().find<frmMenu>(), panel);
        // The menu button brings it to the front.
        main.wm().open<frmOptions>();
        // With Options in front, the main window's menu button makes the panel the active window
        // again.
        QTest::mouseClick(main.findChild<QToolButton*>("btnMenu"), Qt::LeftButton);
        QCOMPARE(main.wm().active(), panel);
    }

    // The panel's Import Collection closes the panel and opens the wizard.
    void ImportCollectionFromThePanel() {
        // Start on an empty folder is a first run, so a database is open and the panel's Import
        // Collection is not refused.
        Shell s;
        auto main = s.Start();
        QVERIFY(main);
        auto* panel = main->wm().open<frmMenu>();
        QTest::mouseClick(panel->findChild<QToolButton*>("btnImportCollection"), Qt::LeftButton);
        Settle();
        QVERIFY(main->wm().find<frmImportCollection>());
        QVERIFY(!main->wm().find<frmMenu>());
    }

    void HelpTopics() {
        Shell s;
        s.Catalogue();
        frmMain main(s.app);
        // A known context opens its own page and an unknown one falls back to contents. How to Use
        // Help shows a page with text. The help window is closed at the end.
        main.helpTopic(502);
        QCOMPARE(main.help().currentPage(), QString("502.html"));
        main.helpTopic(99999);
        QCOMPARE(main.help().currentPage(), QString("contents.html"));
        main.howToUseHelp();
        QCOMPARE(main.help().currentPage(), QString("howto.html"));
        QVERIFY(!main.help().findChild<QTextBrowser*>("txtTopic")->toPlainText().isEmpty());
        main.help().close();
    }
};

QTEST_MAIN(TestMain)
#include "tst_frmmain.moc"
