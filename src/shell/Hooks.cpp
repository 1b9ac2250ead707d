#include "shell/Hooks.h"

#include "exchange/Starter.h"

namespace velmora {

void InstallStarterCatalogue(App& app, const StarterRegions& regions) {
    // Without a starter file the empty catalogue is left, and the program
    // starts with it.
    InstallStarter(app, regions);
}

}  // namespace velmora
