#include "statistics/MetalStatistics.h"

#include <fmt/format.h>

namespace velmora {

MetalStatistics ComputeMetalStatistics(const App& app, const StatisticsChoice& choice) {
    MetalStatistics s;
    const UserDb& u = app.user;
    const std::string* collection = nullptr;
    if (choice.collection >= 0) {
        if (choice.collection >= u.iCollections()) return s;
        collection = &u.iCollection[static_cast<std::size_t>(choice.collection)].sName;
    }
    const MeltIndex index(app.master);
    for (const InventoryRec& r : u.iInventory) {
        if ((collection && r.sCollection != *collection) || !choice.StatusChosen(r.iStatus)) continue;
        s.marketValue += r.dValue * r.iQty;
        s.melt.Add(index.Of(r), r, app.metalPrices);
    }
    return s;
}

std::string MetalStatisticsCsv(const MetalStatistics& s) {
    return MeltCsv(s.melt) + fmt::format("\nvalue,melt\n{:.2f},{:.2f}\n", s.marketValue, s.melt.total.melt);
}

}  // namespace velmora
