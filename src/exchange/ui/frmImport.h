#pragma once
// The master import/export window: the catalogue and market value exchange
// files, with the status label and gauge the operations drive.

#include "exchange/ui/ExchangeWindow.h"

namespace velmora {

class frmImport : public ExchangeWindow {
    Q_OBJECT
public:
    frmImport(App& app, WindowManager& wm);

    // The opener's caller code (6 maintenance window, 12 main menu panel,
    // 16 main window menus); kept until the window closes.
    void request(int16_t callerCode);
    int16_t callerCode() const { return caller_; }

    void importCatalogue();
    void exportCatalogue();
    void importValueFile();
    void exportValueFile();

    // Before a catalogue import moves records, the other windows close, each
    // saving or asking as it does; the maintenance window that opened this
    // one stays and refreshes its lists afterwards.
    bool ReleaseCatalogue() override;

protected:
    void onLoad() override;

private:
    int16_t caller_ = 0;
};

}  // namespace velmora
