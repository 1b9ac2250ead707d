#include "exchange/Exchange.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Settings.h"

namespace velmora {

// Older databases are rebuilt by a round trip through the exchange files:
// written out, emptied, read back through the ordered insertions, so the
// tables come back in key order with consistent indexes.
//
// Only the tables in memory are emptied. The files and the version setting
// change in the one save at the end, after every exchange file has been
// read back; when anything before it fails, the tables, files and version
// stay as they were and the user is told, so the next load tries again.

namespace {

void ReportNotWritten(App& app, const ExchangeResult& written, const std::string& path) {
    ShowDatabaseError(app.ui, MakeError(written.error, path));
}

}  // namespace

void ConvertMaster(App& app) {
    const std::string csf = app.DataFile("temp.csf");
    const std::string cvf = app.DataFile("temp.cvf");
    ExchangeResult written = exportCSF(app, csf, caller::kQuiet);
    std::string failed = csf;
    if (written.done) {
        written = exportCVF(app, cvf, caller::kQuiet);
        failed = cvf;
    }
    if (!written.done) {
        DeleteFile(csf);
        DeleteFile(cvf);
        ReportNotWritten(app, written, failed);
        return;
    }
    const std::string version = app.settings.Get(setting::kDatabase, setting::kVersion);
    const std::string priceDate = app.settings.Get(setting::kValues, setting::kLastUpdate);
    MasterDb kept = app.master;
    app.master.Clear();
    bool done = importCSF(app, csf, caller::kRebuild).done && importCVF(app, cvf, caller::kRebuild).done;
    if (done) {
        app.master.SetAllChanged(true);
        done = SaveMaster(app) == 0;
    }
    DeleteFile(csf);
    DeleteFile(cvf);
    if (!done) {
        app.master = std::move(kept);
        app.master.SetAllChanged(false);
        app.settings.Set(setting::kDatabase, setting::kVersion, version);
        app.settings.Set(setting::kValues, setting::kLastUpdate, priceDate);
        app.ui.Message("Master database rebuild could not be completed.  The master database was left as it was.",
                       "Master Database Rebuild Failed", Icon::Critical, Buttons::Ok);
        return;
    }
    app.ui.Message("Master database rebuild has completed succesfully.", "Master Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

void ConvertInventory(App& app) {
    const std::string csf = app.DataFile("temp.csf");
    ExchangeResult written = exportUCSF(app, csf, caller::kQuiet);
    if (!written.done) {
        DeleteFile(csf);
        ReportNotWritten(app, written, csf);
        return;
    }
    const std::string version = app.settings.Get(setting::kDatabase, setting::kInventoryVersion);
    UserDb kept = app.user;
    // The import replaces the tables only when the whole file reads back.
    bool done = importUCSF(app, csf, caller::kRebuild).done && SaveUserDatabase(app) == 0;
    DeleteFile(csf);
    if (!done) {
        app.user = std::move(kept);
        app.user.bUserChanged.fill(false);
        app.settings.Set(setting::kDatabase, setting::kInventoryVersion, version);
        app.ui.Message(
            "Inventory database rebuild could not be completed.  The inventory database was left as it was.",
            "Inventory Database Rebuild Failed", Icon::Critical, Buttons::Ok);
        return;
    }
    app.ui.Message("Inventory database rebuild has completed succesfully.", "Inventory Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

}  // namespace velmora
