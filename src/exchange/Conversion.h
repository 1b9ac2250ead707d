#pragma once
// The rebuild of older databases through the exchange files: each table is
// written out, emptied and read back through the ordered insertions, so the
// tables come back in key order with consistent indexes.

#include "store/App.h"
#include "store/Database.h"

namespace velmora {

void ConvertMaster(App& app);
void ConvertInventory(App& app);

// The rebuild as the store asks for it when it loads an older database:
// every program sets app.converter = &ExchangeConverter().
const DatabaseConverter& ExchangeConverter();

}  // namespace velmora
