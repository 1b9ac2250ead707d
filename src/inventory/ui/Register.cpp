#include "inventory/ui/Register.h"

#include "inventory/InventoryList.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterInventoryWindows(WindowManager& wm) {
    wm.addWindow<frmMaster>(command::kMasterList);
    wm.addWindow<frmCollections>(command::kCollections);
    wm.addCommand(command::kInventoryList, [&wm](const std::any& arg) {
        const auto& r = std::any_cast<const InventoryListRequest&>(arg);
        wm.open<frmInventory>([&](frmInventory& w) { w.request(r.type, r.collection, r.status, r.record); });
    });
}

}  // namespace velmora
