#include "exchange/Exchange.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Reporting.h"

namespace velmora {

// Older databases are rebuilt by a round trip through the exchange files:
// written out, emptied, read back through the ordered insertions, so the
// tables come back in key order with consistent indexes. When a temporary
// file cannot be written the database is left as it is: emptying it would
// lose it.

void ConvertMaster(App& app) {
    const std::string csf = app.DataFile("temp.csf");
    const std::string cvf = app.DataFile("temp.cvf");
    ExchangeResult written = exportCSF(app, csf, caller::kQuiet);
    if (written.done) written = exportCVF(app, cvf, caller::kQuiet);
    if (!written.done) {
        DeleteFile(csf);
        DeleteFile(cvf);
        ShowDatabaseError(app.ui, MakeError(written.error));
        return;
    }
    InitMasterDatabase(app);
    importCSF(app, csf, caller::kQuiet);
    importCVF(app, cvf, caller::kQuiet);
    SaveMaster(app);
    DeleteFile(csf);
    DeleteFile(cvf);
    app.ui.Message("Master database rebuild has completed succesfully.", "Master Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

void ConvertInventory(App& app) {
    const std::string csf = app.DataFile("temp.csf");
    ExchangeResult written = exportUCSF(app, csf, caller::kQuiet);
    if (!written.done) {
        DeleteFile(csf);
        ShowDatabaseError(app.ui, MakeError(written.error));
        return;
    }
    InitUserDatabase(app);
    importUCSF(app, csf, caller::kQuiet);
    SaveUserDatabase(app);
    DeleteFile(csf);
    app.ui.Message("Inventory database rebuild has completed succesfully.", "Inventory Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

}  // namespace velmora
