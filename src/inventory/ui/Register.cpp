/*
 * Makes the inventory windows known to the window manager. The master list and the collection
 * manager open under their own commands. Two more commands open the inventory list with a request.
 */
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
    // The handlers capture wm by reference, so the window manager must outlive its command table.
    wm.commands().add(command::kInventoryList, [&wm](const InventoryListRequest& r) {
        wm.open<frmInventory>([&](frmInventory& w) { w.request(r.type, r.collection, r.status, r.record); });
    });
    wm.commands().add(command::kOwnedCoins, [&wm] {
        // Owned coins with type, collection and record all given as -1, none of them chosen.
        wm.open<frmInventory>([&](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
    });
}

}  // namespace velmora
