/*
 * Registers the statistics window with the window manager under the statistics command.
 */
#include "statistics/ui/Register.h"

#include "statistics/ui/frmStatistics.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterStatisticsWindows(WindowManager& wm) { wm.addWindow<frmStatistics>(command::kStatistics); }

}  // namespace velmora
