// The commands of the store: init-master, dump, stats, check.

#include <iostream>

#include "exchange/Dump.h"
#include "store/Check.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

// Fails before any file is touched when arguments are given, so a stray word leaves the catalogue
// as it was.
int InitMaster(Context& ctx) {
    if (!ctx.args.empty()) return Fail("init-master takes no arguments");
    InitMasterDatabase(ctx.app);
    return 0;
}

int Dump(Context& ctx) {
    if (!ctx.args.empty()) return Fail("dump takes no arguments");
    if (!LoadCatalogue(ctx)) return 2;
    DumpMaster(ctx.app);
    // DumpMaster gives no result here, so success is judged only by master.dmp being present in
    // the data folder once it returns.
    if (!std::filesystem::exists(ctx.app.DataFile("master.dmp"))) return Fail("could not write master.dmp");
    return 0;
}

int Stats(Context& ctx) {
    if (!ctx.args.empty()) return Fail("stats takes no arguments");
    if (!LoadCatalogue(ctx)) return 2;
    // The user database is opened only when --db was given; the catalogue is always loaded first,
    // and a failure of either ends with status 2.
    if (ctx.dbGiven && !OpenDatabase(ctx)) return 2;
    // The value rows are one a coin: the coin count says it. The metal
    // prices are no table of either database.
    for (const TableFacts& t : kTables)
        if (t.id != TableId::Value && t.flag != kNoFlag)
            std::cout << t.name << " " << RecordCount(ctx.app.master, ctx.app.user, t.id) << "\n";
    return 0;
}

int Check(Context& ctx) {
    if (!ctx.args.empty()) return Fail("check takes no arguments");
    App& app = ctx.app;
    CheckReport report;
    // LoadMaster fills the report with what it repaired; a load failure ends with status 2 before
    // anything is saved.
    if (LoadMaster(app, &report) != 0) return 2;
    int status = 0;
    // A batch repair is worth only what reaches the files.
    bool repaired = false;
    // Each catalogue file's repair flag becomes its changed flag, so SaveMaster sees which of the
    // eight files changed.
    for (std::size_t f = 0; f < 8; ++f) {
        app.master.bMasterChanged[f] = report.masterRepaired[f];
        repaired |= report.masterRepaired[f];
    }
    // A failed save does not stop the inventory check; it only makes the final status 2.
    if (repaired && SaveMaster(app) != 0) status = 2;
    if (ctx.dbGiven) {
        if (!OpenDatabase(ctx)) return 2;
        // The repaired part of the inventory is saved before a true result ends the command with
        // ShowFatal and status 1, which replaces any earlier 2.
        bool left = CheckInventory(app, &report);
        if (report.inventoryRepaired) {
            app.user.bUserChanged[kFlagInventory] = true;
            if (SaveUserDatabase(app) != 0) status = 2;
        }
        if (left) {
            ShowFatal(app.ui, kMsgCorruptInventory);
            return 1;
        }
    }
    return status;
}

VELMORA_TOOL_COMMAND("init-master", "init-master", "empty the catalogue and write the eight empty files", InitMaster);
VELMORA_TOOL_COMMAND("dump", "dump", "write master.dmp into the program folder", Dump);
VELMORA_TOOL_READING_COMMAND("stats", "stats", "print the row count of every table", Stats);
VELMORA_TOOL_COMMAND("check", "check", "check (and repair, answering Yes) the catalogue and, with --db, the inventory",
                     Check);

}  // namespace
}  // namespace velmora::tool
