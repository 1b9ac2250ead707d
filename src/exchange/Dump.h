#pragma once

#include "store/App.h"

namespace velmora {

// Writes master.dmp into the program folder: every catalogue record with
// its position, key and raw members.
void DumpMaster(App& app);
// The text of the dump.
std::string MasterDumpText(const App& app);

}  // namespace velmora
