#include "values/ui/Register.h"

#include "values/ui/frmMarket.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterValueWindows(WindowManager& wm) {
    wm.addWindow<frmMarket>(command::kValueEditor);
}

}  // namespace velmora
