/*
 * Registers the database maintenance window with the window manager under the maintenance command.
 */
#include "catalogue/ui/Register.h"

#include "catalogue/ui/frmDatabase.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterCatalogueWindows(WindowManager& wm) {
    wm.addWindow<frmDatabase>(command::kMaintenance);
}

}  // namespace velmora
