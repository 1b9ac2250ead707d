/*
 * Builds the main menu panel as a vertical stack of titled group boxes, each a two-column grid of
 * icon buttons and their descriptions, followed by a bottom row holding backup, exit and the
 * version. button() creates every button disabled, and wire() later finds each one again by its
 * object name, enables it and connects its click, so each name used in wireButtons must match a
 * name given to button(). A click first checks for an open user database where one is required,
 * then may close the panel, then runs its command. Commands go either through the window manager's
 * command table or through the main frame's callbacks.
 */
#include "shell/frmMenu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "exchange/ExchangeView.h"
#include "reports/ReportManager.h"
#include "shell/frmBackup.h"
#include "store/Records.h"
#include "store/Session.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

frmMenu::frmMenu(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmMenu");
    setWindowTitle("Main Menu");
    setHelpContext(401);
    setFixedBorder(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(8);

    // Each call adds a new group box below the earlier ones and returns its grid. Column 1, which
    // holds the descriptions, takes the spare width, so the buttons in column 0 keep their minimum
    // width.
    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        outer->addWidget(box);
        return grid;
    };
    QGridLayout* g = group("Collection and Inventory Management");
    button(g, 0, "btnCollections", "Kistabel", "Maintain collections and your inventory", QStyle::SP_DirHomeIcon);
    button(g, 1, "btnMasterList", "Master Coin List", "View all coins in the database by type",
           QStyle::SP_FileDialogDetailedView);
    g = group("Database Management");
    button(g, 0, "btnMaintenance", "Master Database Maintenance", "Maintain master database tables for coins, etc.",
           QStyle::SP_DriveHDIcon);
    button(g, 1, "btnOpenDatabase", "Open Database", "Open a different inventory/collection database",
           QStyle::SP_DialogOpenButton);
    button(g, 2, "btnNewDatabase", "New Database", "Create a new inventory/collection database",
           QStyle::SP_FileIcon);
    button(g, 3, "btnImportExport", "Import / Export Data", "Export data to ASCII, import market values, etc.",
           QStyle::SP_BrowserReload);
    button(g, 4, "btnImportCollection", "Import Collection",
           "Bring in a collection from OpenNumismat, Numista, Tellico or a spreadsheet", QStyle::SP_ArrowRight);
    g = group("Market Values");
    button(g, 0, "btnValueEditor", "Value Editor", "Maintain and update current market values",
           QStyle::SP_FileDialogContentsView);
    button(g, 1, "btnMetalPrices", "Metal Prices", "Today's silver, gold and platinum prices for melt values",
           QStyle::SP_FileDialogDetailedView);
    button(g, 2, "btnExchangeRates", "Exchange Rates", "The home currency and what other currencies are worth in it",
           QStyle::SP_FileDialogInfoView);
    g = group("Reports");
    button(g, 0, "btnReports", "Standard Reports", "Pre-defined reports for inventory, want list, etc.",
           QStyle::SP_FileDialogListView);
    g = group("Reference");
    button(g, 0, "btnDocumentation", "Velmora Documentation", "Online help", QStyle::SP_DialogHelpButton);

    // The bottom grid has no box around it. Column 2, holding the version label, is the one that
    // stretches, so the two buttons stay at the left and the label is pushed to the right edge.
    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(10);
    button(bottom, 0, "btnBackup", "Backup and Restore", QString(), QStyle::SP_DriveFDIcon);
    // Row 0, column 0 already holds the backup button, so button() returns this one without
    // placing it, and the next line puts it in column 1. Neither bottom button has a description,
    // so neither gets a label.
    auto* exit = button(bottom, 0, "btnExit", "Exit Velmora", QString(), QStyle::SP_DialogCloseButton);
    bottom->addWidget(exit, 0, 1);  // beside the backup button
    exit->setMinimumWidth(160);
    auto* lblVersion = new QLabel(QString("Version ") + kVersion, this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(lblVersion, 0, 2);
    bottom->setColumnStretch(2, 1);
    outer->addLayout(bottom);

    // Must run after every button above exists, because wire() looks each one up by name among
    // this window's children.
    wireButtons();
}

QToolButton* frmMenu::button(QGridLayout* grid, int row, const char* name, const QString& caption,
                             const QString& description, int icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    // The icon arrives as an int and is cast back to a standard pixmap, so callers pass
    // QStyle::SP_ values.
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumWidth(230);
    b->setMinimumHeight(34);
    b->setEnabled(false);  // until wired
    // When the cell is already taken, the button is returned unplaced and the caller must position
    // it. A description label is still added at column 1 of that row whenever one is given.
    if (grid->itemAtPosition(row, 0) == nullptr) grid->addWidget(b, row, 0);
    if (!description.isEmpty()) {
        auto* l = new QLabel(description, this);
        // The label takes its button's name plus Text; for example, btnMasterList gives
        // btnMasterListText.
        l->setObjectName(QString(name) + "Text");
        grid->addWidget(l, row, 1);
    }
    return b;
}

void frmMenu::wire(const char* name, After after, std::function<void()> action, NeedsDatabase needs) {
    auto* b = findChild<QToolButton*>(name);
    b->setEnabled(true);
    // The lambda owns the moved action and keeps copies of after and needs, so it stays valid
    // after wire() returns.
    connect(b, &QToolButton::clicked, this, [this, after, needs, action = std::move(action)] {
        // When the button needs a database and RequireDatabase(app()) answers false, the click
        // ends here, before any close, so the panel stays open.
        if (needs == NeedsDatabase::Yes && !RequireDatabase(app())) return;
        // Close first: the action may open a window that must stay on top.
        if (after == After::Close) closeWindow();
        action();
    });
}

// Every button's command, one line each. A button without a line stays
// visibly disabled.
void frmMenu::wireButtons() {
    // The lambdas capture m by reference and reach the command table through it only when clicked.
    WindowManager& m = wm();

    // Without a user database open these say so and the panel stays.
    wire("btnCollections", After::Close, [&m] { m.commands().run(command::kCollections); }, NeedsDatabase::Yes);

    wire("btnMasterList", After::Close, [&m] { m.commands().run(command::kMasterList); });

    wire("btnMaintenance", After::Close, [&m] { m.commands().run(command::kMaintenance); });

    // This is the only command here run with a caller argument, caller::kMainMenu.
    wire("btnImportExport", After::Close,
         [&m] { m.commands().run(command::kMasterExchange, caller::kMainMenu); });

    wire("btnImportCollection", After::Close, [&m] { m.commands().run(command::kImportCollection); },
         NeedsDatabase::Yes);

    wire("btnValueEditor", After::Close, [&m] { m.commands().run(command::kValueEditor); });
    wire("btnMetalPrices", After::Close, [&m] { m.commands().run(command::kMetalPrices); });
    wire("btnExchangeRates", After::Close, [&m] { m.commands().run(command::kExchangeRates); });

    // Like the collections and import buttons, the reports button demands an open user database
    // before the presets open on the inventory report for kOwned.
    wire(
        "btnReports", After::Close,
        [&m] { m.commands().run(command::kReportPresets, ReportPresets{kInventoryReport, kOwned, -1}); },
        NeedsDatabase::Yes);

    // The backup window is opened directly by its type rather than through the command table.
    wire("btnBackup", After::Close, [&m] { m.open<frmBackup>(); });

    // These four leave the panel open and call main frame callbacks. Each callback is checked
    // first, so an unset one makes its button do nothing.
    wire("btnOpenDatabase", After::Stay, [&m] { if (m.frame.openDatabase) m.frame.openDatabase(); });

    wire("btnNewDatabase", After::Stay, [&m] { if (m.frame.newDatabase) m.frame.newDatabase(); });

    wire("btnDocumentation", After::Stay, [&m] { if (m.frame.helpContents) m.frame.helpContents(); });

    wire("btnExit", After::Stay, [&m] { if (m.frame.exit) m.frame.exit(); });
}

// Centres the panel on every load.
void frmMenu::onLoad() { CenterOnScreen(); }

}  // namespace velmora
