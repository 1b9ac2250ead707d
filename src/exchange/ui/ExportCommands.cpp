/*
 * Asks for a text file in the data folder and writes either the inventory or the master database
 * to it. A cancelled dialog writes nothing.
 */
#include "exchange/ui/ExportCommands.h"

#include "exchange/TextExport.h"
#include "store/App.h"
#include "widgets/WindowManager.h"

namespace velmora {

void ExportTextCommand(App& app, WindowManager& wm, bool inventory) {
    FileRequest r;
    r.save = true;
    // The same file dialog serves both exports; only its title and the writer called afterwards
    // depend on `inventory`.
    r.title = inventory ? "Export Inventory Database" : "Export Master Database";
    r.folder = QString::fromStdString(app.dataDir.string());
    r.filter = "Text files (*.txt)";
    r.defaultSuffix = "txt";
    r.fileName = "*.txt";
    std::optional<QString> chosen = wm.files().choose(r);
    if (!chosen) return;
    if (inventory)
        ExportInventoryText(app, chosen->toStdString());
    else
        ExportMasterText(app, chosen->toStdString());
}

}  // namespace velmora
