#include "shell/Hooks.h"

#include "store/Database.h"

namespace velmora {

void InstallStarterCatalogue(App& app) {
    // Until the starter catalogue ships: an empty catalogue, so that the
    // program starts.
    InitMasterDatabase(app);
}

void BackupAtExit(App&) {}

}  // namespace velmora
