#pragma once
// What a window that added, changed or removed inventory records tells the
// other open inventory windows.

#include <cstdint>
#include <vector>

namespace velmora {

class WindowManager;

// Records were inserted at these positions, one after the other: the windows
// that hold positions follow them.
void TellInventoryInserted(WindowManager& wm, const std::vector<int32_t>& positions);
// Records were removed from these positions, one after the other.
void TellInventoryRemoved(WindowManager& wm, const std::vector<int32_t>& positions);
// The open inventory list refreshes its view and series counts; the open
// collection manager recomputes its totals and refills its record list.
void RefreshInventoryWindows(WindowManager& wm);

}  // namespace velmora
