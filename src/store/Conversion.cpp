#include "store/Database.h"

namespace velmora {

// Older files that the current readers read are brought up to date by
// writing every table again, which stores the current version marks.
void ConvertMaster(App& app) {
    app.master.SetAllChanged(true);
    SaveMaster(app);
    app.ui.Message("Master database rebuild has completed succesfully.", "Master Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

void ConvertInventory(App& app) {
    app.user.bUserChanged.fill(true);
    SaveUserDatabase(app);
    app.ui.Message("Inventory database rebuild has completed succesfully.", "Inventory Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

}  // namespace velmora
