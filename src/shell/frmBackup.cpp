/*
 * Builds the Backup and Restore child window, whose two picture buttons and menu items both lead
 * to runBackup and runRestore. These hand the work to the store's BackupCommand and RestoreCommand
 * and close this window when the command answers Close. A restore refuses to start while the
 * program is read-only. It gives the command a callback that lets the window manager settle the
 * windows, and it reloads metal prices and currencies afterwards.
 */
#include "shell/frmBackup.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "store/Backup.h"
#include "values/Currency.h"
#include "values/Metal.h"
#include "widgets/WindowManager.h"

namespace velmora {

frmBackup::frmBackup(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmBackup");
    setWindowTitle("Backup and Restore");
    setHelpContext(400);
    setFixedBorder();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    connect(addButton(grid, 0, "btnBackup", "Backup to Folder",
                      "Backs up the master and inventory databases to the backup folder", QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, [this] { runBackup(); });
    connect(addButton(grid, 1, "btnRestore", "Restore from Folder",
                      "Restores the master and inventory databases from the backup folder", QStyle::SP_DialogOpenButton),
            &QToolButton::clicked, this, [this] { runRestore(); });

    QMenu* file = addMenu("&File");
    file->setObjectName("mnuFile");
    file->addAction("&Close Backup Manager", this, [this] { closeWindow(); })->setObjectName("mnuClose");
    QMenu* backup = addMenu("&Backup");
    backup->setObjectName("mnuBackup");
    backup->addAction("&Backup to Folder", this, [this] { runBackup(); })->setObjectName("mnuBackupToFolder");
    backup->addAction("&Restore from Folder", this, [this] { runRestore(); })
        ->setObjectName("mnuRestoreFromFolder");
}

// A picture button with its caption under it and its line beside it.
QToolButton* frmBackup::addButton(QGridLayout* grid, int row, const char* name, const QString& caption,
                                  const QString& line, int icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    // The icon arrives as a plain int and is cast back to a QStyle standard pixmap, so callers
    // pass QStyle::SP_ values.
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(140, 64);
    auto* l = new QLabel(line, this);
    // The label's object name is the button's name plus Text, for example btnBackupText.
    l->setObjectName(QString(name) + "Text");
    grid->addWidget(b, row, 0);
    grid->addWidget(l, row, 1);
    return b;
}

void frmBackup::onLoad() { CenterOnScreen(); }

void frmBackup::runBackup() {
    if (velmora::BackupCommand(app()) == AfterCommand::Close) closeWindow();
}

void frmBackup::runRestore() {
    // A restore writes both databases over.
    if (app().readOnly) {
        app().ui.Message(
            "Velmora is running read-only because another program is using the catalogue or the database: it "
            "cannot restore them now.",
            "Read-Only", Icon::Exclamation, Buttons::Ok);
        return;
    }
    // RestoreCommand receives this callback. settleAll is given a list holding this window, and
    // its bool result goes back to the command.
    auto releaseWindows = [this] { return wm().settleAll({this}); };
    const AfterCommand after = velmora::RestoreCommand(app(), releaseWindows);
    // The metal prices, the currencies and the exchange rates may have come
    // back with the catalogue.
    LoadMetalPrices(app());
    LoadCurrencies(app());
    if (after == AfterCommand::Close) closeWindow();
}

}  // namespace velmora
