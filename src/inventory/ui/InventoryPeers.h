#pragma once
// What a window that added, changed or removed inventory records asks of the
// other open inventory windows.

namespace velmora {

class WindowManager;

// The open inventory list refreshes its view and series counts; the open
// collection manager recomputes its totals and refills its record list.
void RefreshInventoryWindows(WindowManager& wm);

}  // namespace velmora
