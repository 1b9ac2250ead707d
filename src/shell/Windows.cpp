/*
 * Gathers every feature area's window registrations into one call, so the window manager learns
 * each window that the program's areas register.
 */
#include "shell/Windows.h"

#include "catalogue/ui/Register.h"
#include "exchange/ui/Register.h"
#include "inventory/ui/Register.h"
#include "reports/ui/Register.h"
#include "statistics/ui/Register.h"
#include "values/ui/Register.h"

namespace velmora {

void RegisterWindows(WindowManager& wm) {
    RegisterCatalogueWindows(wm);
    RegisterValueWindows(wm);
    RegisterInventoryWindows(wm);
    RegisterExchangeWindows(wm);
    RegisterReportWindows(wm);
    RegisterStatisticsWindows(wm);
}

}  // namespace velmora
