// The commands of the exchange files: import and export of the catalogue,
// value and inventory exchange files, and the delimited text exports. They
// run quietly and print the count the window's completion message gives.

#include <filesystem>
#include <iostream>

#include "exchange/Exchange.h"
#include "exchange/TextExport.h"
#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

using Operation = ExchangeResult (*)(App&, const std::string&, int16_t, ExchangeView*);
using Message = std::string (*)(int32_t);

// Called only after the argument count was checked, so args[0] exists; a relative path is made
// absolute against the current directory.
std::string FileArg(const Context& ctx) { return std::filesystem::absolute(ctx.args[0]).string(); }

// On failure, the description of the error number; on success, the operation's count put into its
// message, converted from Cp1252 for the console.
int Report(const ExchangeResult& r, Message message, const std::string& path) {
    if (!r.done) return Fail("cannot use " + path + ": " + ErrorDescription(r.error));
    std::cout << Cp1252ToUtf8(message(r.count)) << "\n";
    return 0;
}

// The catalogue and value files.
int Master(Context& ctx, const char* name, Operation op, Message message, bool importing) {
    // Exactly one word, the file.
    if (ctx.args.size() != 1) return Fail(std::string(name) + " takes one file");
    if (!LoadCatalogue(ctx)) return 2;
    std::string path = FileArg(ctx);
    // Only imports need the file to exist beforehand; exports create it.
    if (importing && !FileExists(path)) return Fail("no file " + path);
    // Runs with the quiet caller and no view, so nothing is shown while it works.
    return Report(op(ctx.app, path, caller::kQuiet, nullptr), message, path);
}

// The four commands differ only in operation, message, and whether the file must already exist.
int ImportCsf(Context& ctx) { return Master(ctx, "import-csf", importCSF, CsfImportedText, true); }
int ExportCsf(Context& ctx) { return Master(ctx, "export-csf", exportCSF, CsfExportedText, false); }
int ImportCvf(Context& ctx) { return Master(ctx, "import-cvf", importCVF, CvfImportedText, true); }
int ExportCvf(Context& ctx) { return Master(ctx, "export-cvf", exportCVF, CvfExportedText, false); }

// Neither the catalogue nor the user database is opened here; only the database path is settled.
int ImportUcsf(Context& ctx) {
    if (ctx.args.size() != 1) return Fail("import-ucsf takes one file");
    std::string path = FileArg(ctx);
    if (!FileExists(path)) return Fail("no file " + path);
    App& app = ctx.app;
    // Without --db, the database replaced is the one named by CurrentDB.
    if (!ctx.dbGiven) app.user.sCurrentDB = CurrentDbSetting(app);
    // Replaces the user database without asking, as the rebuild does; a
    // file that does not read as an inventory exchange file changes nothing.
    return Report(importUCSF(app, path, caller::kQuiet), UcsfImportedText, path);
}

// Only the user database is opened; the catalogue is not loaded for this export.
int ExportUcsf(Context& ctx) {
    if (ctx.args.size() != 1) return Fail("export-ucsf takes one file");
    if (!OpenDatabase(ctx)) return 2;
    std::string path = FileArg(ctx);
    return Report(exportUCSF(ctx.app, path, caller::kQuiet), UcsfExportedText, path);
}

int ExportText(Context& ctx) {
    // The first word chooses the table, the second is the output file.
    if (ctx.args.size() != 2 || (ctx.args[0] != "master" && ctx.args[0] != "inventory"))
        return Fail("export-text takes master or inventory and a file");
    std::string path = std::filesystem::absolute(ctx.args[1]).string();
    bool written = false;
    long long rows = 0;
    if (ctx.args[0] == "master") {
        if (!LoadCatalogue(ctx)) return 2;
        written = ExportMasterText(ctx.app, path);
        // The count printed is the table's record count, not a count returned by the export.
        rows = ctx.app.master.lCoins();
    } else {
        if (!OpenDatabase(ctx)) return 2;
        written = ExportInventoryText(ctx.app, path);
        rows = ctx.app.user.lInventory();
    }
    if (!written) return Fail("cannot write " + path);
    std::cout << "Exported " << rows << " records.\n";
    return 0;
}

VELMORA_TOOL_COMMAND("import-csf", "import-csf FILE", "merge a catalogue exchange file into the catalogue", ImportCsf);
VELMORA_TOOL_READING_COMMAND("export-csf", "export-csf FILE", "write the catalogue to an exchange file", ExportCsf);
VELMORA_TOOL_COMMAND("import-cvf", "import-cvf FILE", "take in the market values of a value exchange file",
                     ImportCvf);
VELMORA_TOOL_READING_COMMAND("export-cvf", "export-cvf FILE", "write the market values to a value exchange file", ExportCvf);
VELMORA_TOOL_COMMAND("import-ucsf", "import-ucsf FILE",
                     "replace the user database (--db or CurrentDB) by an inventory exchange file, without asking",
                     ImportUcsf);
VELMORA_TOOL_READING_COMMAND("export-ucsf", "export-ucsf FILE", "write the user database to an inventory exchange file",
                     ExportUcsf);
VELMORA_TOOL_READING_COMMAND("export-text", "export-text master|inventory FILE",
                     "write the catalogue or the inventory as semicolon-delimited text", ExportText);

}  // namespace
}  // namespace velmora::tool
