#include "exchange/Conversion.h"

#include <utility>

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

// The tables of a database held aside while the rebuild reads them back:
// swapping them out empties the database, swapping back restores it.
struct MasterTables {
    Table<CountryRec> country;
    Table<CategoryRec> category;
    Table<TypeRec> type;
    Table<CoinRec> coin;
    Table<ValueRow> value;
    Table<GradeRec> grade;
    Table<MintRec> mint;
    Table<ServiceRec> service;
    void Swap(MasterDb& m) {
        std::swap(country, m.mCountry);
        std::swap(category, m.mCategory);
        std::swap(type, m.mType);
        std::swap(coin, m.mCoin);
        std::swap(value, m.mValue);
        std::swap(grade, m.mGrade);
        std::swap(mint, m.mMint);
        std::swap(service, m.mService);
    }
};

struct UserTables {
    Table<CollectionRec> collection;
    Table<InventoryRec> inventory;
    void Swap(UserDb& u) {
        std::swap(collection, u.iCollection);
        std::swap(inventory, u.iInventory);
    }
};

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
    MasterTables kept;
    kept.Swap(app.master);
    bool done = importCSF(app, csf, caller::kRebuild).done && importCVF(app, cvf, caller::kRebuild).done;
    if (done) {
        app.master.SetAllChanged(true);
        done = SaveMaster(app) == 0;
    }
    DeleteFile(csf);
    DeleteFile(cvf);
    if (!done) {
        app.master.Clear();
        kept.Swap(app.master);
        app.master.SetAllChanged(false);
        AnnounceCatalogueReplaced(app.master);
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
    // The import replaces the tables only when the whole file reads back;
    // a copy is kept for a save that fails.
    UserTables kept;
    kept.collection = app.user.iCollection;
    kept.inventory = app.user.iInventory;
    bool done = importUCSF(app, csf, caller::kRebuild).done && SaveUserDatabase(app) == 0;
    DeleteFile(csf);
    if (!done) {
        kept.Swap(app.user);
        app.user.bUserChanged.fill(false);
        AnnounceUserReplaced(app.user);
        app.settings.Set(setting::kDatabase, setting::kInventoryVersion, version);
        app.ui.Message(
            "Inventory database rebuild could not be completed.  The inventory database was left as it was.",
            "Inventory Database Rebuild Failed", Icon::Critical, Buttons::Ok);
        return;
    }
    app.ui.Message("Inventory database rebuild has completed succesfully.", "Inventory Database Rebuild Complete",
                   Icon::Information, Buttons::Ok);
}

const DatabaseConverter& ExchangeConverter() {
    struct ThroughExchangeFiles final : DatabaseConverter {
        void ConvertMaster(App& app) const override { velmora::ConvertMaster(app); }
        void ConvertInventory(App& app) const override { velmora::ConvertInventory(app); }
    };
    static const ThroughExchangeFiles converter;
    return converter;
}

}  // namespace velmora
