// The command of a first run: install-starter.

#include <iostream>

#include "exchange/Starter.h"
#include "store/Database.h"
#include "store/Session.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

// As the program does on its first run: an empty catalogue, then the
// chosen regions of the starter catalogue found beside the program. With
// --add the regions are added to the catalogue there instead, leaving what
// it holds as it is. Prints the file it used and what was added.
int InstallStarterCommand(Context& ctx) {
    StarterRegions regions = AllStarterRegions();
    bool add = false;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        if (a == "--add") {
            add = true;
        } else if (a == "--regions" && i + 1 < ctx.args.size()) {
            std::optional<StarterRegions> r = ParseStarterRegions(ctx.args[++i]);
            if (!r) return Fail("install-starter: --regions takes a list of us, canada, euro, uk, bullion");
            regions = *r;
        } else {
            return Fail("install-starter: unknown argument " + a);
        }
    }
    const std::filesystem::path starter = StarterCataloguePath();
    if (starter.empty()) return Fail("no starter catalogue found");
    StarterAdded added;
    if (add) {
        if (NoMasterFiles(ctx.app))
            InitMasterDatabase(ctx.app);
        else if (!LoadCatalogue(ctx))
            return 2;
        added = AddStarterRegions(ctx.app, starter, regions);
        if (!added.done) return Fail("could not add from " + starter.string());
    } else if (!InstallStarter(ctx.app, regions)) {
        return Fail("could not import " + starter.string());
    }
    std::cout << starter.string() << "\n";
    if (add)
        std::cout << "added countries " << added.countries << ", categories " << added.categories << ", types "
                  << added.types << ", coins " << added.coins << "\n";
    return 0;
}

VELMORA_TOOL_COMMAND("install-starter", "install-starter [--regions us,canada,euro,uk,bullion] [--add]",
                     "empty the catalogue and import the chosen regions of the starter catalogue found beside the "
                     "program (all by default; prints its path); --add adds them to the catalogue instead, "
                     "leaving what it holds as it is",
                     InstallStarterCommand);

}  // namespace
}  // namespace velmora::tool
