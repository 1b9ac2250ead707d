/*
 * Registers the exchange windows and the two text-export commands with the window manager. The
 * inventory export runs only when RequireDatabase lets it, while the master export always runs.
 * The command lambdas capture wm by reference, so wm must outlive its command list.
 */
#include "exchange/ui/Register.h"

#include "exchange/ui/ExportCommands.h"
#include "exchange/ui/frmImport.h"
#include "exchange/ui/frmImportCollection.h"
#include "exchange/ui/frmInvImport.h"
#include "store/App.h"
#include "store/Session.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterExchangeWindows(WindowManager& wm) {
    wm.addWindow<frmInvImport>(command::kInventoryExchange);
    wm.addWindow<frmImportCollection>(command::kImportCollection);
    // The master exchange window is registered with frmImport::request, which records which caller
    // opened it.
    wm.addWindow(command::kMasterExchange, &frmImport::request);
    wm.commands().add(command::kExportInventoryText, [&wm] {
        if (RequireDatabase(wm.app())) ExportTextCommand(wm.app(), wm, true);
    });
    wm.commands().add(command::kExportMasterText, [&wm] { ExportTextCommand(wm.app(), wm, false); });
}

}  // namespace velmora
