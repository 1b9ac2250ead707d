#pragma once
// The inventory import/export window: the user database's exchange file.

#include "exchange/ui/ExchangeWindow.h"

namespace velmora {

class frmInvImport : public ExchangeWindow {
    Q_OBJECT
public:
    frmInvImport(App& app, WindowManager& wm);

    void importInventory();
    void exportInventory();

    // The other windows close before the import replaces the records they
    // show, each saving or asking as it does.
    bool ReleaseUserDatabase() override;
};

}  // namespace velmora
