#include "reports/ui/Register.h"

#include "reports/ui/frmStockReport.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterReportWindows(WindowManager& wm) {
    wm.addWindow<frmStockReport>(command::kReports);
    wm.addWindow(command::kReportPresets, &frmStockReport::request);
}

}  // namespace velmora
