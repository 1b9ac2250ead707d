// The metal commands: the metal prices and the melt value of a database.

#include <charconv>
#include <cmath>
#include <iostream>

#include "statistics/MetalStatistics.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "tool/Tool.h"
#include "values/Metal.h"

namespace velmora::tool {
namespace {

// from_chars must succeed and consume the whole text, so "12abc" fails; the value must then be
// finite, above 0 and at most kMaxMetalPrice.
bool ReadPrice(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out) && out > 0 && out <= kMaxMetalPrice;
}

void ReportDamaged(const PriceHistory& h) {
    if (h.damaged.empty()) return;
    std::string lines;
    // Joins the line numbers with ", ", as in the currency commands.
    for (int32_t n : h.damaged) lines += (lines.empty() ? "" : ", ") + IntText(n);
    std::cerr << "velmora-tool: " << kMetalPricesFile << ": " << h.damaged.size()
              << " damaged lines passed over (lines " << lines << ")\n";
}

int MetalPricesCommand(Context& ctx) {
    const std::vector<std::string>& a = ctx.args;
    MetalPrices given;
    bool any = false;
    std::string date;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Points at the field of given that the option names; null for --date or any unknown word.
        double* price = a[i] == "--silver" ? &given.silver : a[i] == "--gold" ? &given.gold
                      : a[i] == "--platinum" ? &given.platinum : nullptr;
        // An option as the last argument, or an unknown word, gives the usage.
        if (i + 1 >= a.size() || (!price && a[i] != "--date"))
            return Fail("usage: metal-prices [--silver X] [--gold Y] [--platinum Z] [--date YYYY-MM-DD]");
        const std::string& value = a[++i];
        // A null price here can only mean --date, since unknown words were refused above.
        if (!price) {
            date = value;
        } else if (!ReadPrice(value, *price)) {
            // a[i - 1] is the option name, because i was already advanced to the value.
            return Fail(a[i - 1] + " wants a price above 0 and at most 1000000 (per troy ounce), not " + value);
        } else {
            any = true;
        }
    }
    // A date with no price is refused: it dates only a new line of prices.
    if (!date.empty() && !any) return Fail("--date goes with a price: --silver, --gold or --platinum");

    PriceHistory h;
    // Loading sets app.metalPrices, read below as the current prices.
    if (ErrorInfo e = LoadMetalPrices(ctx.app, &h)) return Fail("cannot read " + MetalPricesPath(ctx.app) + ": " + e.description);
    ReportDamaged(h);
    if (any) {
        // Starts from the current prices so a metal not named on the command line keeps its value.
        MetalPrices p = ctx.app.metalPrices;
        // Copies a price from given only when its option appears among the arguments; a repeated
        // option leaves the last parsed value in given.
        auto take = [&](const char* option, double MetalPrices::*member) {
            for (const std::string& s : a)
                if (s == option) p.*member = given.*member;
        };
        take("--silver", &MetalPrices::silver);
        take("--gold", &MetalPrices::gold);
        take("--platinum", &MetalPrices::platinum);
        p.date = ctx.app.clock.Today();
        if (!date.empty()) {
            Locale iso;
            iso.shortDate = "yyyy/MM/dd";
            iso.dateSep = "-";
            if (date.size() != 10 || !ParseDate(date, iso, p.date)) return Fail("--date wants YYYY-MM-DD, not " + date);
        }
        // The whole set, with its date, is checked against today before anything is written.
        if (ErrorInfo e = CheckMetalPrices(p, ctx.app.clock.Today())) return Fail(e.description);
        if (ErrorInfo e = SetMetalPrices(ctx.app, p))
            return Fail("could not write " + MetalPricesPath(ctx.app) + ": " + e.description);
    }
    std::cout << kMetalPricesHeader << "\n";
    // A date of 0 means no prices have been set, and then only the header prints.
    if (ctx.app.metalPrices.date != 0) std::cout << PriceLine(ctx.app.metalPrices) << "\n";
    return 0;
}

int MeltCommand(Context& ctx) {
    PickOptions o;
    // ReadPickOptions takes --out, --status and --collection, each with a value.
    if (!ReadPickOptions("melt", ctx.args, o)) return 2;
    StatisticsChoice choice;
    // Statuses are read before the databases load; the collection waits until after, since its
    // range needs the collection count.
    if (!o.status.empty() && !ReadStatuses(o.status, choice.statuses))
        return Fail("--status wants a list of owned, wanted, onorder, tosell, sold (or 0 to 4)");
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;
    const UserDb& u = ctx.app.user;
    if (!o.collection.empty() && !ReadCollection(o.collection, u.iCollections(), choice.collection))
        return Fail("--collection wants -1 or a collection position below " + IntText(u.iCollections()));
    // Only a warning: the CSV is still written, with melt values of 0.
    if (ctx.app.metalPrices.date == 0) std::cerr << "velmora-tool: no metal prices set; melt values are 0\n";
    const std::string text = MeltCsv(ComputeMetalStatistics(ctx.app, choice).melt);
    // Without --out the CSV goes to stdout.
    if (o.out.empty()) {
        std::cout << text;
        return 0;
    }
    return WriteOut(ctx.app, o.out, text);
}

VELMORA_TOOL_COMMAND_WITHOUT_DATABASES("metal-prices", "metal-prices [--silver X] [--gold Y] [--platinum Z] [--date YYYY-MM-DD]",
                     "set the metal prices per troy ounce (the others kept; dated today unless --date), adding a "
                     "line to metal-prices.csv; print the current prices",
                     MetalPricesCommand);
VELMORA_TOOL_READING_COMMAND("melt", "melt [--collection N] [--status LIST] [--out FILE]",
                     "write the coins, fine troy ounces and melt value of --db (or CurrentDB) by metal as CSV "
                     "(collection and statuses as for statistics)",
                     MeltCommand);

}  // namespace
}  // namespace velmora::tool
