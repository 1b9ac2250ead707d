#pragma once
// The inventory import/export window: the user database's exchange file.

#include "exchange/ui/ExchangeWindow.h"

namespace velmora {

class frmInvImport : public ExchangeWindow {
    Q_OBJECT
public:
    frmInvImport(App& app, WindowManager& wm);

    void ImportCSF();
    void ExportCSF();
};

}  // namespace velmora
