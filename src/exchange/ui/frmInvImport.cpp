/*
 * Builds the inventory import/export window. Two toolbar buttons and the File and Database menus
 * lead to the same two actions. Each action hands run a request holding a dialog title, the CSF
 * filter and extension, a status text built from the chosen path, and the work to do on that path.
 * Export calls exportUCSF directly, while import calls importUCSF only after
 * AskInitializeInventory agrees. Both pass caller::kInventory and this window as the view.
 */
#include "exchange/ui/frmInvImport.h"

#include <QMenu>
#include <QToolButton>

#include "exchange/Exchange.h"
#include "store/App.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
const QString kFilter = "CSF Files (*.csf)";
}

frmInvImport::frmInvImport(App& app, WindowManager& wm) : ExchangeWindow(app, wm) {
    setWindowTitle("Inventory Import/Export");
    setHelpContext(208);
    connect(addButton("btnImportCSF", "Import Current Inventory Database", true, 0, 0), &QToolButton::clicked, this,
            [this] { importInventory(); });
    connect(addButton("btnExportCSF", "Export Current Inventory Database", false, 1, 0), &QToolButton::clicked,
            this, [this] { exportInventory(); });

    QMenu* file = addMenu("&File");
    file->setObjectName("mnuFile");
    file->addAction("&Close Import/Export Manager", this, [this] { closeWindow(); })->setObjectName("mnuClose");
    QMenu* database = addMenu("&Database");
    database->setObjectName("mnuDatabase");
    database->addAction("&Import Data", this, [this] { importInventory(); })->setObjectName("mnuImportData");
    database->addAction("&Export Data", this, [this] { exportInventory(); })->setObjectName("mnuExportData");
}

void frmInvImport::exportInventory() {
    run({true, "Export CSF file", kFilter, "csf",
         [](const std::string& path) { return "Exporting " + PathText(path) + "..."; },
         [this](const std::string& path) { exportUCSF(app(), path, caller::kInventory, this); }});
}

void frmInvImport::importInventory() {
    run({false, "Import CSF file", kFilter, "csf",
         [](const std::string& path) { return "Importing " + PathText(path) + " into master file..."; },
         [this](const std::string& path) {
             // When AskInitializeInventory returns false, the chosen file is left unread and
             // nothing is imported.
             if (AskInitializeInventory(app().ui)) importUCSF(app(), path, caller::kInventory, this);
         }});
}

bool frmInvImport::ReleaseUserDatabase() { return wm().settleAll({this}); }

}  // namespace velmora
