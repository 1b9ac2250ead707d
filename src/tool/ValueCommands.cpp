// The commands of the market values: value, update-values.

#include <iostream>

#include "platform/Cp1252.h"
#include "store/Numbers.h"
#include "tool/Tool.h"
#include "values/Values.h"

namespace velmora::tool {
namespace {

// "on" or "off" into flag; false for anything else.
bool OnOff(const std::string& text, bool& flag) {
    // The comma operator stores the flag and then returns true.
    if (text == "on") return flag = true, true;
    if (text == "off") return flag = false, true;
    return false;
}

int Value(Context& ctx) {
    // A copy, so the options change only this one lookup and never app.config.
    ConfigRec cfg = ctx.app.config;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        if (a == "--interpolate" || a == "--round") {
            // The option's name picks the setting the next word fills: --round sets bRoundValues,
            // --interpolate sets bInterpolate; a missing or unknown word ends with status 2.
            if (i + 1 >= ctx.args.size() || !OnOff(ctx.args[i + 1], a == "--round" ? cfg.bRoundValues : cfg.bInterpolate))
                return Fail(a + " wants on or off");
            ++i;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return Fail("usage: value GRADE COIN [--interpolate on|off] [--round on|off]");
    const std::string& coinText = positional[1];
    // Only unsigned digits, at most five of them, so std::stoi cannot overflow: the largest
    // accepted is 99999, and "-1" or "+3" is refused.
    if (coinText.empty() || coinText.find_first_not_of("0123456789") != std::string::npos || coinText.size() > 5)
        return Fail("COIN wants a coin position, not " + coinText);
    const int coin = std::stoi(coinText);

    // The catalogue is read only after the arguments check out, so a usage error reads no files.
    if (!LoadCatalogue(ctx)) return 2;
    if (coin >= ctx.app.master.lCoins())
        return Fail("no coin at position " + coinText + " (the catalogue holds " + IntText(ctx.app.master.lCoins()) +
                    ")");
    // The grade comes from the UTF-8 command line and is passed on in Windows-1252.
    const float v = GetCoinValue(ctx.app.master, cfg, Utf8ToCp1252(positional[0]), static_cast<int16_t>(coin),
                                 &ctx.app.currencies);
    std::cout << ShortestSingle(v) << "\n";
    return 0;
}

int UpdateValues(Context& ctx) {
    if (!ctx.args.empty()) return Fail("update-values takes no arguments");
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;
    // Any nonzero result of UpdateAllValues becomes exit status 2.
    return UpdateAllValues(ctx.app) == 0 ? 0 : 2;
}

VELMORA_TOOL_READING_COMMAND("value", "value GRADE COIN [--interpolate on|off] [--round on|off]",
                     "print the value of coin position COIN in grade GRADE (options default to the settings)", Value);
VELMORA_TOOL_COMMAND("update-values", "update-values",
                     "re-price every inventory record of --db (or CurrentDB) from the catalogue and save it",
                     UpdateValues);

}  // namespace
}  // namespace velmora::tool
