#include "inventory/ui/Register.h"

#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmMaster.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterInventoryWindows(WindowManager& wm) {
    wm.addWindow<frmMaster>(command::kMasterList);
    wm.addWindow<frmCollections>(command::kCollections);
}

}  // namespace velmora
