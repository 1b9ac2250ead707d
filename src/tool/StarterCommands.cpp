// The command of a first run: install-starter.

#include <iostream>

#include "exchange/Starter.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

// As the program does on its first run: an empty catalogue, then the
// starter catalogue found beside the program. Prints the file it used.
int InstallStarterCommand(Context& ctx) {
    if (!ctx.args.empty()) return Fail("install-starter takes no arguments");
    const std::filesystem::path starter = StarterCataloguePath();
    if (starter.empty()) return Fail("no starter catalogue found");
    if (!InstallStarter(ctx.app)) return Fail("could not import " + starter.string());
    std::cout << starter.string() << "\n";
    return 0;
}

VELMORA_TOOL_COMMAND("install-starter", "install-starter",
                     "empty the catalogue and import the starter catalogue found beside the program (prints its path)",
                     InstallStarterCommand);

}  // namespace
}  // namespace velmora::tool
