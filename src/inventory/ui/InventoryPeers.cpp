#include "inventory/ui/InventoryPeers.h"

#include "shell/WindowManager.h"

namespace velmora {

void RefreshInventoryWindows(WindowManager& wm) {
    (void)wm;
}

}  // namespace velmora
