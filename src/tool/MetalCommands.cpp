// The metal commands: the metal prices and the melt value of a database.

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>

#include "store/Dates.h"
#include "store/Numbers.h"
#include "tool/Tool.h"
#include "values/Metal.h"

namespace velmora::tool {
namespace {

bool ReadPrice(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

void ReportDamaged(const PriceHistory& h) {
    if (h.damaged.empty()) return;
    std::string lines;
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
        double* price = a[i] == "--silver" ? &given.silver : a[i] == "--gold" ? &given.gold
                      : a[i] == "--platinum" ? &given.platinum : nullptr;
        if (i + 1 >= a.size() || (!price && a[i] != "--date"))
            return Fail("usage: metal-prices [--silver X] [--gold Y] [--platinum Z] [--date YYYY-MM-DD]");
        const std::string& value = a[++i];
        if (!price) {
            date = value;
        } else if (!ReadPrice(value, *price)) {
            return Fail(a[i - 1] + " wants a price of 0 or more, not " + value);
        } else {
            any = true;
        }
    }
    if (!date.empty() && !any) return Fail("--date goes with a price: --silver, --gold or --platinum");

    PriceHistory h;
    if (ErrorInfo e = LoadMetalPrices(ctx.app, &h)) return Fail("cannot read " + MetalPricesPath(ctx.app) + ": " + e.description);
    ReportDamaged(h);
    if (any) {
        MetalPrices p = ctx.app.metalPrices;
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
        if (ErrorInfo e = SetMetalPrices(ctx.app, p))
            return Fail("could not write " + MetalPricesPath(ctx.app) + ": " + e.description);
    }
    std::cout << kMetalPricesHeader << "\n";
    if (ctx.app.metalPrices.date != 0) std::cout << PriceLine(ctx.app.metalPrices) << "\n";
    return 0;
}

std::string HoldingLine(const char* name, const MetalHolding& h) {
    return fmt::format("{},{},{:.4f},{:.2f}\n", name, h.coins, h.ounces, h.melt);
}

int MeltCommand(Context& ctx) {
    const std::vector<std::string>& a = ctx.args;
    std::string out, status, collection;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string* target = a[i] == "--out"          ? &out
                              : a[i] == "--status"     ? &status
                              : a[i] == "--collection" ? &collection
                                                       : nullptr;
        if (!target || i + 1 >= a.size()) return Fail("melt: unexpected " + a[i]);
        *target = a[++i];
    }
    std::array<bool, 5> statuses{true, false, false, false, false};
    if (!status.empty() && !ReadStatuses(status, statuses))
        return Fail("--status wants a list of owned, wanted, onorder, tosell, sold (or 0 to 4)");
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;
    const UserDb& u = ctx.app.user;
    int32_t chosen = -1;
    if (!collection.empty() && !ReadCollection(collection, u.iCollections(), chosen))
        return Fail("--collection wants -1 or a collection position below " + IntText(u.iCollections()));
    const std::string* name = chosen >= 0 ? &u.iCollection[static_cast<std::size_t>(chosen)].sName : nullptr;
    if (ctx.app.metalPrices.date == 0) std::cerr << "velmora-tool: no metal prices set; melt values are 0\n";

    const MeltTotals t = MeltByMetal(MeltIndex(ctx.app.master), ctx.app.metalPrices, u, [&](const InventoryRec& r) {
        return (!name || r.sCollection == *name) && r.iStatus >= 0 && r.iStatus <= 4 &&
               statuses[static_cast<std::size_t>(r.iStatus)];
    });
    std::string text = "metal,coins,ounces,melt\n";
    for (const MetalHolding& h : t.metals) text += HoldingLine(PreciousMetalName(h.metal), h);
    text += HoldingLine("Total", t.total);
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    return WriteOut(out, text);
}

VELMORA_TOOL_COMMAND("metal-prices", "metal-prices [--silver X] [--gold Y] [--platinum Z] [--date YYYY-MM-DD]",
                     "set the metal prices per troy ounce (the others kept; dated today unless --date), adding a "
                     "line to metal-prices.csv; print the current prices",
                     MetalPricesCommand);
VELMORA_TOOL_COMMAND("melt", "melt [--collection N] [--status LIST] [--out FILE]",
                     "write the coins, fine troy ounces and melt value of --db (or CurrentDB) by metal as CSV "
                     "(collection and statuses as for statistics)",
                     MeltCommand);

}  // namespace
}  // namespace velmora::tool
