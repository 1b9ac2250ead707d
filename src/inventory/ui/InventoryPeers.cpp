/*
 * Passes word of inventory changes made in one window to the other open inventory windows, each
 * found through the window manager and skipped when not open. Insertions and removals go one
 * position at a time, in the vector's order, so every window adjusts its stored positions after
 * each step before the next arrives.
 */
#include "inventory/ui/InventoryPeers.h"

#include "inventory/frmCollections.h"
#include "inventory/frmInvDetail.h"
#include "inventory/frmInventory.h"
#include "shell/WindowManager.h"

namespace velmora {

// Each position reaches the detail window, the inventory list and the collection manager, in that
// order, before the next position is sent.
void TellInventoryInserted(WindowManager& wm, const std::vector<int32_t>& positions) {
    for (int32_t pos : positions) {
        if (auto* d = wm.find<frmInvDetail>()) d->inventoryInserted(pos);
        if (auto* i = wm.find<frmInventory>()) i->inventoryInserted(pos);
        if (auto* c = wm.find<frmCollections>()) c->inventoryInserted(pos);
    }
}

// Only the detail window and the collection manager hear of removals here.
void TellInventoryRemoved(WindowManager& wm, const std::vector<int32_t>& positions) {
    for (int32_t pos : positions) {
        // The detail window closes when the record it shows goes.
        if (auto* d = wm.find<frmInvDetail>()) d->inventoryRemoved(pos);
        if (auto* c = wm.find<frmCollections>()) c->inventoryRemoved(pos);
    }
}

void RefreshInventoryWindows(WindowManager& wm) {
    if (auto* i = wm.find<frmInventory>()) i->refresh();
    // Totals come first, then the record list is rebuilt.
    if (auto* c = wm.find<frmCollections>()) {
        c->recomputeTotals();
        c->refillRecords();
    }
}

}  // namespace velmora
