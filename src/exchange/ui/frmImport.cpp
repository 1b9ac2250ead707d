/*
 * Builds the master import/export window: four picture buttons and three menus over the catalogue
 * (.csf) and market value (.cvf) exchange files. Every button and menu entry leads to one of four
 * methods. Each method hands `run` a title, a filter, a suffix, a status line and the exchange
 * call. The call receives caller_ and this window as the view, so the exchange code can drive the
 * status label and gauge.
 */
#include "exchange/ui/frmImport.h"

#include <QMenu>
#include <QToolButton>

#include "exchange/Exchange.h"
#include "store/App.h"

namespace velmora {

namespace {
// Qt filter strings for the file dialog. The suffix passed beside each one in `run` must agree
// with it.
const QString kCsfFilter = "Coin Standard Files (*.csf)";
const QString kCvfFilter = "Coin Value Files (*.cvf)";
}  // namespace

frmImport::frmImport(App& app, WindowManager& wm) : ExchangeWindow(app, wm) {
    setWindowTitle("Master Database Import/Export");
    setHelpContext(208);
    // Grid row 0 holds the catalogue and row 1 the market values; column 0 imports and column 1
    // exports.
    connect(addButton("btnImportCSF", "Import Master Database", true, 0, 0), &QToolButton::clicked, this,
            [this] { importCatalogue(); });
    connect(addButton("btnExportCSF", "Export Master Database", false, 0, 1), &QToolButton::clicked, this,
            [this] { exportCatalogue(); });
    connect(addButton("btnImportValues", "Import Market Values", true, 1, 0), &QToolButton::clicked, this,
            [this] { importValueFile(); });
    connect(addButton("btnExportValues", "Export Market Values", false, 1, 1), &QToolButton::clicked, this,
            [this] { exportValueFile(); });

    // The menus repeat the buttons' actions, so both paths run the same methods.
    QMenu* file = addMenu("&File");
    file->setObjectName("mnuFile");
    file->addAction("&Close Import/Export Manager", this, [this] { closeWindow(); })->setObjectName("mnuClose");
    QMenu* database = addMenu("&Database");
    database->setObjectName("mnuDatabase");
    database->addAction("&Import Data", this, [this] { importCatalogue(); })->setObjectName("mnuImportData");
    database->addAction("&Export Data", this, [this] { exportCatalogue(); })->setObjectName("mnuExportData");
    QMenu* values = addMenu("&Values");
    values->setObjectName("mnuValues");
    values->addAction("&Import Values", this, [this] { importValueFile(); })->setObjectName("mnuImportValues");
    values->addAction("&Export Values", this, [this] { exportValueFile(); })->setObjectName("mnuExportValues");
}

void frmImport::request(int16_t callerCode) {
    // Only the caller of the first open is kept. A request made while the window is loaded does
    // not change it.
    if (!isLoaded()) caller_ = callerCode;
}

void frmImport::onLoad() {
    ExchangeWindow::onLoad();
    // A window opened without a request, with caller_ still 0, counts as opened from the main
    // menu.
    if (caller_ == 0) caller_ = caller::kMainMenu;
}

void frmImport::exportCatalogue() {
    run({true, "Export Master Database", kCsfFilter, "csf",
         [](const std::string&) { return std::string("Exporting Master Database..."); },
         [this](const std::string& path) { exportCSF(app(), path, caller_, this); }});
}

void frmImport::importCatalogue() {
    run({false, "Import Master Database", kCsfFilter, "csf",
         [](const std::string&) { return std::string("Importing Master Database..."); },
         [this](const std::string& path) { importCSF(app(), path, caller_, this); }});
}

void frmImport::exportValueFile() {
    run({true, "Export Market Values", kCvfFilter, "cvf",
         [](const std::string&) { return std::string("Exporting Market Values..."); },
         [this](const std::string& path) { exportCVF(app(), path, caller_, this); }});
}

void frmImport::importValueFile() {
    run({false, "Import Market Values", kCvfFilter, "cvf",
         [](const std::string&) { return std::string("Importing Market Values..."); },
         [this](const std::string& path) { importCVF(app(), path, caller_, this); }});
}

// Settles every other window, passing this one to settleAll so it is left open during its own
// import.
bool frmImport::ReleaseCatalogue() { return wm().settleAll({this}); }

}  // namespace velmora
