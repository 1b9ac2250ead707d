/*
 * Runs an import in four steps: read, release, apply, save and report, over any ImportFormat.
 * RunImport builds the Progress and lets the format read. When that succeeds, ApplyImport asks the
 * view to release the target's databases, applies, and saves through SaveImportTarget unless the
 * caller is the rebuild. ByteImportFormat's Read loads the whole file before ReadBytes sees it.
 */
#include "exchange/Import.h"

#include "exchange/ExchangeText.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Reporting.h"

namespace velmora {

using namespace exchange;

ErrorInfo ByteImportFormat::Read(App& app, const std::string& path, Progress& progress) {
    if (ErrorInfo e = ReadWholeFile(path, bytes_)) return e;
    // The gauge's total is the file's size in bytes, and its done count starts at 0.
    progress.SetTotal(static_cast<double>(bytes_.size()));
    return ReadBytes(app, path, progress);
}

int16_t SaveImportTarget(App& app, ImportTarget target) {
    switch (target) {
        case ImportTarget::Catalogue: return SaveMaster(app);
        case ImportTarget::UserDatabase: return SaveUserDatabase(app);
        case ImportTarget::Both: return SaveDatabases(app);
    }
    return 0;
}

namespace {

// Windows with unsaved entries in the databases the import changes save
// them first; false when one stayed open.
bool Release(ExchangeView* view, ImportTarget target) {
    if (!view) return true;
    // Both asks for the catalogue first; a refusal there returns before the user database is
    // asked.
    if (target != ImportTarget::UserDatabase && !view->ReleaseCatalogue()) return false;
    // Catalogue alone returns true here without asking for the user database.
    return target == ImportTarget::Catalogue || view->ReleaseUserDatabase();
}

}  // namespace

ExchangeResult ApplyImport(App& app, Progress& progress, int16_t iCaller, ExchangeView* view, ImportFormat& format) {
    ExchangeResult result;
    if (!Release(view, format.Target())) {
        progress.Label("");
        progress.Hide();
        return result;
    }
    // Apply has already reported its failure, so the gauge is neither finished nor hidden and
    // nothing is saved.
    if (!format.Apply(app, progress)) return result;
    result.done = true;
    result.count = format.Count();
    progress.Finish();
    // The rebuild saves once all of its files are read. Imported only once
    // it is saved.
    if (iCaller != caller::kRebuild) {
        if (int16_t saved = SaveImportTarget(app, format.Target()); saved != 0) {
            // SaveFailed runs before the message so that a format can restore the databases first;
            // Both gets the master write message.
            format.SaveFailed(app);
            ShowFixedFatal(app.ui, format.Target() == ImportTarget::UserDatabase ? kMsgUserWrite : kMsgMasterWrite);
            return ExchangeResult{false, 0, saved};
        }
    }
    progress.Label("");
    ShowStatus(app.ui, "");
    return FinishImport(app, progress, iCaller, result, {}, format.DoneText(result.count));
}

ExchangeResult RunImport(App& app, const std::string& path, int16_t iCaller, ExchangeView* view,
                         ImportFormat& format) {
    Progress progress(app.ui, view, iCaller);
    progress.Begin(ExchangeView::LabelStyle::Importing);
    if (ErrorInfo e = format.Read(app, path, progress)) {
        // A format that set no path gets the requested one, so the report names the file.
        if (e.path.empty()) e.path = path;
        ExchangeResult result;
        result.error = e.number;
        progress.Label("");
        ShowStatus(app.ui, "");
        return FinishImport(app, progress, iCaller, result, e, {});
    }
    return ApplyImport(app, progress, iCaller, view, format);
}

}  // namespace velmora
