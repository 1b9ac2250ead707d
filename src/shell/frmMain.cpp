/*
 * Builds and runs the main window: an MDI area whose children a WindowManager handles, a menu bar,
 * and a status bar with a main-menu button and three text panels. Menu items are created disabled
 * by name in buildMenus and enabled in wireMenus, so the constructor calls them in that order,
 * after the manager exists. The manager also gets callbacks into the frame for exit, about, help
 * and database commands. The bar shows the active child's menus, or the main set when it has none.
 * Closing asks the manager to close every child before shutting down.
 */
#include "shell/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "exchange/Dump.h"
#include "exchange/ExchangeView.h"
#include "reports/ReportManager.h"
#include "widgets/AccessibleNames.h"
#include "shell/frmAbout.h"
#include "shell/frmBackup.h"
#include "shell/frmGraphics.h"
#include "shell/frmHelp.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "shell/Hooks.h"
#include "shell/Windows.h"
#include "store/App.h"
#include "store/Backup.h"
#include "store/Records.h"
#include "store/Session.h"
#include "widgets/Commands.h"

namespace velmora {

frmMain::frmMain(App& app) : app_(app) {
    setObjectName("frmMain");
    setWindowTitle(QString("Velmora v") + kVersion);
    area_ = new QMdiArea(this);
    area_->setObjectName("mdiArea");
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    // The manager must exist before buildMenus, which fills the Window menu from it.
    wm_ = new WindowManager(app_, *area_);
    // Parented to the frame, so Qt deletes it with the frame.
    wm_->setParent(this);
    RegisterWindows(*wm_);

    buildMenus();
    buildStatusBar();
    NameControls(statusBar());
    wireMenus();

    auto& f = wm_->frame;
    f.exit = [this] { exitCommand(); };
    f.about = [this] { aboutCommand(); };
    f.helpContents = [this] { helpContents(); };
    f.howToUseHelp = [this] { howToUseHelp(); };
    f.helpTopic = [this](int context) { helpTopic(context); };
    f.newDatabase = [this] { newDatabaseCommand(); };
    f.openDatabase = [this] { openDatabaseCommand(); };
    // The manager receives the exit and about captions exactly as the menus show them, access keys
    // included.
    f.exitCaption = item("mnuExit")->text();
    f.aboutCaption = item("mnuAbout")->text();
    // Each change of active child swaps what the menu bar holds.
    connect(wm_, &WindowManager::activeChanged, this, [this](ChildWindow* w) { showMenusOf(w); });

    // closeEvent calls this once, after every child has closed.
    onShutDown = [this] { ShutDown(app_, BackupAtExit); };
    resize(1024, 700);
    ShowMainMenu();
}

frmMain::~frmMain() {
    // The children go first, while the manager still knows them.
    disconnect(wm_, nullptr, this, nullptr);
    area_->closeAllSubWindows();
}

QAction* frmMain::add(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Each item stays disabled until wire enables it. items_ lets wire and item look it up by
    // object name.
    a->setEnabled(false);  // until wired
    items_[name] = a;
    return a;
}

QAction* frmMain::item(const QString& name) const {
    auto it = items_.find(name);
    // An unknown name gives nullptr.
    return it == items_.end() ? nullptr : it->second;
}

void frmMain::buildMenus() {
    // Top-level menus are collected in mainBar_ rather than put on the bar, so showMenusOf can
    // restore them whenever no child offers its own. Both the menu and its action carry the name.
    auto menu = [this](const char* name, const QString& title) {
        auto* m = new QMenu(title, this);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        mainBar_.append(m->menuAction());
        return m;
    };

    QMenu* file = menu("mnuFile", "&File");
    add(file, "mnuNewDatabase", "&New Database");
    add(file, "mnuOpenDatabase", "&Open Database");
    add(file, "mnuCloseDatabase", "&Close Database");
    file->addSeparator();
    add(file, "mnuPrinterSetup", "&Printer Setup");
    // This separator is kept so it can be hidden along with the database menus.
    QAction* sep = file->addSeparator();
    sep->setObjectName("mnuFileSep2");
    add(file, "mnuBackup", "&Backup and Restore");
    file->addSeparator();
    add(file, "mnuRebuildMaster", "Rebuild &Master Database");
    add(file, "mnuRebuildInventory", "Rebuild &Inventory Database");
    add(file, "mnuDumpMaster", "&Dump Master Database");
    add(file, "mnuImportCollection", "Import &Collection...");
    QMenu* exportMenu = file->addMenu("&Export");
    exportMenu->setObjectName("mnuExport");
    add(exportMenu, "mnuExportInventory", "&Inventory Database");
    add(exportMenu, "mnuExportMaster", "&Master Database");
    file->addSeparator();
    add(file, "mnuExit", "E&xit Velmora");

    QMenu* inventory = menu("mnuInventory", "&Inventory");
    add(inventory, "mnuCollections", "&Collections");
    add(inventory, "mnuStatistics", "&Statistics");
    add(inventory, "mnuMasterCoinList", "&Master Coin List");
    add(inventory, "mnuInvImportExport", "&Import/Export");

    QMenu* database = menu("mnuDatabase", "&Database");
    add(database, "mnuMasterDatabase", "&Master Database");
    add(database, "mnuMasterImportExport", "&Import/Export");

    QMenu* reports = menu("mnuReports", "&Reports");
    add(reports, "mnuInventoryListing", "&Inventory Listing");
    reports->addSeparator();
    add(reports, "mnuWantList", "&Want List");
    add(reports, "mnuOnOrderList", "&On Order List");
    add(reports, "mnuToSellList", "&To Sell List");
    add(reports, "mnuSoldList", "&Sold List");
    reports->addSeparator();
    add(reports, "mnuTypeAnalysis", "T&ype Analysis Report");

    QMenu* values = menu("mnuMarketValues", "&Market Values");
    add(values, "mnuValueEditor", "&Value Editor");
    add(values, "mnuMetalPrices", "&Metal Prices...");
    add(values, "mnuExchangeRates", "E&xchange Rates...");
    add(values, "mnuValuesImportExport", "&Import/Export");

    // Options is a bare action on the bar with no menu under it. It is registered in items_ by
    // hand so wire can find it.
    auto* options = new QAction("&Options", this);
    options->setObjectName("mnuOptions");
    options->setEnabled(false);
    items_["mnuOptions"] = options;
    mainBar_.append(options);

    QMenu* window = menu("mnuWindow", "&Window");
    // The list of windows is rebuilt each time the menu opens, and once now so the menu has
    // entries before then.
    connect(window, &QMenu::aboutToShow, this, [this, window] { wm_->windowMenu().fill(window); });
    wm_->windowMenu().fill(window);

    QMenu* help = menu("mnuHelp", "&Help");
    QAction* contents = add(help, "mnuContents", "&Contents");
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    add(help, "mnuHowToUseHelp", "&How to Use Help");
    help->addSeparator();
    add(help, "mnuAbout", "&About Velmora...");

    // HideDatabaseMenus and ShowDatabaseMenus switch the visibility of these five menus and the
    // File separator together.
    databaseMenus_ = {database->menuAction(), inventory->menuAction(), help->menuAction(), values->menuAction(),
                      reports->menuAction(), sep};
    // This puts the main set on the bar, since no child is active yet.
    showMenusOf(nullptr);
}

void frmMain::wire(const char* name, std::function<void()> action) {
    // The name must be one registered by add or by hand in buildMenus.
    QAction* a = item(name);
    a->setEnabled(true);
    // The action is moved into the lambda. With the frame as context object, the connection ends
    // when the frame goes.
    connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
}

// Every menu item's command, one line each. An item without a line stays
// visibly disabled.
void frmMain::wireMenus() {
    wire("mnuNewDatabase", [this] { newDatabaseCommand(); });

    wire("mnuOpenDatabase", [this] { openDatabaseCommand(); });

    wire("mnuCloseDatabase", [this] { closeDatabaseCommand(); });

    wire("mnuRebuildMaster", [this] { RebuildMasterDatabase(app_); });

    wire("mnuRebuildInventory", [this] {
        // Rebuilding the inventory goes ahead only when RequireDatabase answers true.
        if (RequireDatabase(app_)) RebuildInventoryDatabase(app_);
    });

    wire("mnuDumpMaster", [this] { DumpMaster(app_); });

    wire("mnuValueEditor", [this] { wm_->commands().run(command::kValueEditor); });
    wire("mnuMetalPrices", [this] { wm_->commands().run(command::kMetalPrices); });
    wire("mnuExchangeRates", [this] { wm_->commands().run(command::kExchangeRates); });
    wire("mnuCollections", [this] { wm_->commands().run(command::kCollections); });
    wire("mnuStatistics", [this] { wm_->commands().run(command::kStatistics); });

    wire("mnuMasterCoinList", [this] { wm_->commands().run(command::kMasterList); });
    wire("mnuMasterDatabase", [this] { wm_->commands().run(command::kMaintenance); });

    wire("mnuExit", [this] { exitCommand(); });

    wire("mnuOptions", [this] { wm_->open<frmOptions>(); });

    wire("mnuBackup", [this] { wm_->open<frmBackup>(); });

    wire("mnuContents", [this] { helpContents(); });

    wire("mnuHowToUseHelp", [this] { howToUseHelp(); });

    wire("mnuAbout", [this] { aboutCommand(); });
    wire("mnuExportInventory", [this] { wm_->commands().run(command::kExportInventoryText); });
    wire("mnuExportMaster", [this] { wm_->commands().run(command::kExportMasterText); });
    wire("mnuInvImportExport", [this] { wm_->commands().run(command::kInventoryExchange); });
    wire("mnuImportCollection", [this] { wm_->commands().run(command::kImportCollection); });
    // Both Import/Export items run the same exchange command, naming the menus as caller.
    wire("mnuMasterImportExport", [this] { wm_->commands().run(command::kMasterExchange, caller::kMenus); });
    wire("mnuValuesImportExport", [this] { wm_->commands().run(command::kMasterExchange, caller::kMenus); });
    wire("mnuPrinterSetup", [this] { wm_->printing().setup(); });

    // Each report item runs the presets command with a report kind, a coin status and -1.
    auto report = [this](ReportPresets p) { wm_->commands().run(command::kReportPresets, p); };
    wire("mnuInventoryListing", [report] { report({kInventoryReport, kOwned, -1}); });
    wire("mnuWantList", [report] { report({kListReport, kWanted, -1}); });
    wire("mnuOnOrderList", [report] { report({kListReport, kOnOrder, -1}); });
    wire("mnuToSellList", [report] { report({kListReport, kToBeSold, -1}); });
    wire("mnuSoldList", [report] { report({kListReport, kSold, -1}); });
    wire("mnuTypeAnalysis", [report] { report({kTypeAnalysisReport, kOwned, -1}); });
}

void frmMain::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("statusBar");
    bar->setSizeGripEnabled(false);
    auto* panel = new QWidget(bar);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);

    btnMenu_ = new QToolButton(panel);
    btnMenu_->setObjectName("btnMenu");
    btnMenu_->setToolTip("Main Menu");
    // Picture 0 is drawn at 64 pixels and scaled into a 30-pixel icon.
    btnMenu_->setIcon(QIcon(frmGraphics::imgStore(0, 64)));
    btnMenu_->setIconSize(QSize(30, 30));
    btnMenu_->setFixedSize(38, 38);
    connect(btnMenu_, &QToolButton::clicked, this, [this] { ShowMainMenu(); });

    lblMessage_ = new QLabel(panel);
    lblMessage_->setObjectName("lblMessage");
    lblValues_ = new QLabel(panel);
    lblValues_->setObjectName("lblValues");
    auto* caption = new QLabel("Current Database", panel);
    caption->setObjectName("lblCurrentDatabase");
    lblDatabase_ = new QLabel(panel);
    lblDatabase_->setObjectName("lblDatabase");
    lblDatabase_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    for (QLabel* l : {lblMessage_, lblValues_, lblDatabase_})
        l->setMinimumWidth(200);

    // The button spans both rows of column 0. Column 1 stacks the message over the values and is
    // the only column that stretches; column 2 stacks the caption over the database name.
    grid->addWidget(btnMenu_, 0, 0, 2, 1);
    grid->addWidget(lblMessage_, 0, 1);
    grid->addWidget(lblValues_, 1, 1);
    grid->addWidget(caption, 0, 2);
    grid->addWidget(lblDatabase_, 1, 2);
    grid->setColumnStretch(1, 1);
    bar->addWidget(panel, 1);
    setStatusBar(bar);
}

void frmMain::SetStatusText(const QString& text) {
    lblMessage_->setText(text);
    // repaint paints at once rather than waiting for the event loop, so the message appears even
    // while a long task keeps the loop busy.
    lblMessage_->repaint();
}

void frmMain::SetValuesText(const QString& text) { lblValues_->setText(text); }

void frmMain::SetDatabaseText(const QString& text) { lblDatabase_->setText(text); }

void frmMain::HideDatabaseMenus() {
    for (QAction* a : databaseMenus_) a->setVisible(false);
}

void frmMain::ShowDatabaseMenus() {
    for (QAction* a : databaseMenus_) a->setVisible(true);
}

void frmMain::ShowMainMenu() { wm_->open<frmMenu>(); }

void frmMain::showMenusOf(ChildWindow* w) {
    QMenuBar* bar = menuBar();
    // removeAction only detaches an action, so the menus stay alive and can be added back later.
    for (QAction* a : bar->actions()) bar->removeAction(a);
    // A child with no menus falls back to the main set, the same as when no child is active.
    if (w && !w->menus().isEmpty()) {
        for (QMenu* m : w->menus()) bar->addMenu(m);
    } else {
        bar->addActions(mainBar_);
    }
}

std::optional<std::string> frmMain::chooseDatabaseFile(bool save, const QString& title) {
    FileRequest r;
    r.save = save;
    r.title = title;
    r.folder = QString::fromStdString(app_.dataDir.string());
    r.filter = "Coin Inventory Files (*.inv)";
    r.defaultSuffix = "inv";
    r.fileName = "*.inv";
    auto chosen = wm_->files().choose(r);
    // Gives nullopt when the chooser returns no file, and the database commands receive the
    // optional as it is.
    return chosen ? std::optional<std::string>(chosen->toStdString()) : std::nullopt;
}

void frmMain::newDatabaseCommand() {
    // NewDatabase gets a callback that settles every child window and reports the outcome as a
    // bool.
    NewDatabase(app_, chooseDatabaseFile(true, "New Database"), [this] { return releaseWindows(); });
}

void frmMain::openDatabaseCommand() {
    OpenDatabase(app_, chooseDatabaseFile(false, "Open Collection Database"), [this] { return releaseWindows(); });
}

void frmMain::closeDatabaseCommand() {
    // Without a database the inventory windows have nothing to show.
    CloseDatabase(app_, [this] { return wm_->closeAll({wm_->find<frmMenu>()}); });
}

bool frmMain::releaseWindows() { return wm_->settleAll(); }

void frmMain::exitCommand() {
    // Queued: the item may belong to a child window that closes on the way.
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmMain::aboutCommand() {
    // This is not the splash, so the dialog shows the OK button and a random coin. exec blocks
    // until the user closes it, and the dialog is destroyed on return.
    frmAbout about(app_, false, this);
    about.exec();
}

frmHelp& frmMain::help() {
    // Created on first use and reused afterwards; it is parented to the frame, so it is deleted
    // with it.
    if (!help_) help_ = new frmHelp(this);
    return *help_;
}

void frmMain::helpContents() { help().showContents(); }

void frmMain::howToUseHelp() { help().showHowToUseHelp(); }

void frmMain::helpTopic(int context) { help().showTopic(context); }

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The panel was placed before the frame had its size.
    if (event->spontaneous()) return;
    // A zero timer runs this after the show has finished, once the frame has its size. The panel
    // may already be closed, so find can give null.
    QTimer::singleShot(0, this, [this] {
        if (auto* panel = wm_->find<frmMenu>()) panel->CenterOnScreen();
    });
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A close that arrives after shutdown has begun is accepted at once, so onShutDown runs only
    // one time.
    if (shuttingDown_) {
        event->accept();
        return;
    }
    // If any child refuses to close, the frame stays open and nothing is shut down.
    if (!wm_->closeAll()) {
        event->ignore();
        return;
    }
    shuttingDown_ = true;
    if (onShutDown) onShutDown();
    event->accept();
    // The help window is a separate top-level window, so it is closed by hand before the event
    // loop is told to quit.
    if (help_) help_->close();
    QCoreApplication::quit();
}

}  // namespace velmora
