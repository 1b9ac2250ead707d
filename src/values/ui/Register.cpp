/*
 * Registers the three value windows with the window manager: the market value editor, the metal
 * prices and the exchange rates, each under the menu command that opens it.
 */
#include "values/ui/Register.h"

#include "values/ui/frmExchangeRates.h"
#include "values/ui/frmMarket.h"
#include "values/ui/frmMetalPrices.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

void RegisterValueWindows(WindowManager& wm) {
    wm.addWindow<frmMarket>(command::kValueEditor);
    wm.addWindow<frmMetalPrices>(command::kMetalPrices);
    wm.addWindow<frmExchangeRates>(command::kExchangeRates);
}

}  // namespace velmora
