#pragma once
// Every folder's window commands registered with a window manager: the main
// window does it for its manager, window tests for theirs.

namespace velmora {

class WindowManager;

void RegisterWindows(WindowManager& wm);

}  // namespace velmora
