#pragma once
// Registers the commands that open this folder's windows with the window
// manager (names in widgets/Commands.h).

namespace velmora {

class WindowManager;

void RegisterStatisticsWindows(WindowManager& wm);

}  // namespace velmora
