// The statistics and history commands: the statistics window's tables and
// the value history of a database, as CSV for scripts.

#include <filesystem>
#include <iostream>

#include "statistics/History.h"
#include "statistics/MetalStatistics.h"
#include "statistics/Statistics.h"
#include "store/BinaryIO.h"
#include "store/Numbers.h"
#include "store/Outputs.h"
#include "store/Settings.h"
#include "tool/Tool.h"

namespace velmora::tool {

bool ReadStatuses(const std::string& text, std::array<bool, 5>& out) {
    // The position in names is the status number, so "owned" and "0" both set out[0].
    static const std::array<const char*, 5> names = {"owned", "wanted", "onorder", "tosell", "sold"};
    // Cleared first, so only the listed statuses are chosen.
    out.fill(false);
    std::size_t start = 0;
    // The <= lets the item after the last comma be read; a trailing comma gives an empty item,
    // which matches no name and fails, as does empty text.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        bool found = false;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (item == names[i] || item == std::to_string(i)) out[i] = found = true;
        if (!found) return false;
        start = end + 1;
    }
    return true;
}

bool ReadCollection(const std::string& text, int16_t count, int32_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // end must reach the terminator, so "1x" fails; -1 is accepted besides positions 0 to count -
    // 1, and empty text is refused.
    if (text.empty() || *end != '\0' || v < -1 || v >= count) return false;
    out = static_cast<int32_t>(v);
    return true;
}

int WriteOut(const App& app, const std::string& out, const std::string& text) {
    // The file is written at the absolute path; the message names it as the user typed it.
    if (ErrorInfo e = WriteOutputFile(app, std::filesystem::absolute(out).string(), text))
        return Fail("could not write " + out + ": " + e.description);
    return 0;
}

bool ReadPickOptions(const std::string& command, const std::vector<std::string>& a, PickOptions& o) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string* target = a[i] == "--out"          ? &o.out
                              : a[i] == "--status"     ? &o.status
                              : a[i] == "--collection" ? &o.collection
                                                       : nullptr;
        // The comma operator prints the failure and still returns false.
        if (!target || i + 1 >= a.size()) return Fail(command + ": unexpected " + a[i]), false;
        *target = a[++i];
    }
    return true;
}

namespace {

int StatisticsCommand(Context& ctx) {
    PickOptions o;
    if (!ReadPickOptions("statistics", ctx.args, o)) return 2;
    // --out is required before any database is loaded.
    if (o.out.empty()) return Fail("statistics wants --out FILE");
    StatisticsChoice choice;
    if (!o.status.empty() && !ReadStatuses(o.status, choice.statuses))
        return Fail("--status wants a list of owned, wanted, onorder, tosell, sold (or 0 to 4)");
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;
    if (!o.collection.empty() && !ReadCollection(o.collection, ctx.app.user.iCollections(), choice.collection))
        return Fail("--collection wants -1 or a collection position below " + IntText(ctx.app.user.iCollections()));
    // The window's tables, its metal page last.
    return WriteOut(ctx.app, o.out, StatisticsCsv(ComputeStatistics(ctx.app, choice)) + "\n" +
                               MetalStatisticsCsv(ComputeMetalStatistics(ctx.app, choice)));
}

int HistoryCommand(Context& ctx) {
    const std::vector<std::string>& a = ctx.args;
    if (a.size() != 2 || a[0] != "--out") return Fail("usage: history --out FILE");
    // The database is not opened; only its path is needed to find the history file.
    if (!ctx.dbGiven) ctx.app.user.sCurrentDB = CurrentDbSetting(ctx.app);
    const History h = ReadHistory(HistoryPath(ctx.app.user.sCurrentDB));
    std::string text = std::string(kHistoryHeader) + "\n";
    for (const HistoryPoint& p : h.points) text += HistoryLine(p, true) + "\n";
    // Skipped lines are only warned about on stderr; the file is still written.
    if (h.skipped > 0) std::cerr << "velmora-tool: " << h.skipped << " damaged history lines skipped\n";
    return WriteOut(ctx.app, a[1], text);
}

VELMORA_TOOL_READING_COMMAND("statistics", "statistics [--collection N] [--status LIST] --out FILE",
                     "write the statistics tables, the metal table last, as CSV (collection position, -1 for all; statuses "
                     "owned,wanted,onorder,tosell,sold, default owned)",
                     StatisticsCommand);
VELMORA_TOOL_READING_COMMAND("history", "history --out FILE",
                     "write the value history of --db (or CurrentDB) as CSV, damaged lines left out", HistoryCommand);

}  // namespace
}  // namespace velmora::tool
