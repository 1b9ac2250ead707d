/*
 * Totals the precious-metal content of the chosen inventory records and writes it out as CSV.
 * ComputeMetalStatistics filters records by collection and status, and asks a MeltIndex built from
 * the master database for each record's fine metal. It adds melt through MetalHolding while
 * summing market value per metal. MetalStatisticsCsv then writes one line per precious metal
 * followed by a total line.
 */
#include "statistics/MetalStatistics.h"

#include <fmt/format.h>

namespace velmora {

MetalStatistics ComputeMetalStatistics(const App& app, const StatisticsChoice& choice) {
    MetalStatistics s;
    s.prices = app.metalPrices;
    const UserDb& u = app.user;
    const std::string* collection = nullptr;
    if (choice.collection >= 0) {
        // A collection index past the end yields statistics that hold only the prices.
        if (choice.collection >= u.iCollections()) return s;
        collection = &u.iCollection[static_cast<std::size_t>(choice.collection)].sName;
    }
    const MeltIndex index(app.master);
    for (const InventoryRec& r : u.iInventory) {
        if ((collection && r.sCollection != *collection) || !choice.StatusChosen(r.iStatus)) continue;
        const FineMetal m = index.Of(r);
        // Records with no precious metal leave every total untouched.
        if (m.metal < 0) continue;
        s.melt.Add(m, r, app.metalPrices);
        // Value counts every piece, so 12.50 each times a quantity of 4 adds 50.00. The per-metal
        // slot is the metal's offset from kSilver, so silver lands in slot 0.
        const double value = r.dValue * r.iQty;
        s.value[static_cast<std::size_t>(m.metal - kSilver)] += value;
        s.valueTotal += value;
    }
    return s;
}

std::string MetalStatisticsCsv(const MetalStatistics& s) {
    std::string out = "metal,price,records,coins,ounces,melt,value,premium\n";
    auto line = [&](const char* name, const std::string& price, const MetalHolding& h, double value) {
        // When melt is 0 or less, the premium cell stays empty.
        const std::string premium = h.melt > 0 ? fmt::format("{:.2f}", Premium(value, h.melt)) : std::string();
        out += fmt::format("{},{},{},{},{:.4f},{:.2f},{:.2f},{}\n", name, price, h.records, h.coins, h.ounces, h.melt,
                           value, premium);
    };
    for (std::size_t i = 0; i < kPreciousMetals.size(); ++i) {
        const MetalHolding& h = s.melt.metals[i];
        line(PreciousMetalName(h.metal), fmt::format("{:.2f}", s.prices.Of(h.metal)), h, s.value[i]);
    }
    // The total line has an empty price column.
    line("Total", "", s.melt.total, s.valueTotal);
    return out;
}

}  // namespace velmora
