// The inventory windows' work at full size: the master list on the largest
// type, refilling the inventory list, recomputing a collection's totals and
// record list.
//
// The catalogue is generated in memory: 32,767 coins over the types of two
// countries, one type holding 3,000 of them (the largest a catalogue of the
// old row map could show), and 32,767 inventory records of those coins in
// five collections and all five statuses.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "inventory/Collections.h"
#include "inventory/InventoryList.h"
#include "inventory/MasterList.h"
#include "store/Records.h"
#include "store/Titles.h"

namespace velmora {
namespace {

constexpr int32_t kLargestType = 0;

struct Data {
    MasterDb m;
    UserDb u;
    Locale loc;
    Data() {
        std::mt19937 rng(11);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        m.mCountry.push_back({"US", "United States", "Dollar"});
        m.mCountry.push_back({"CA", "Canada", "Dollar"});
        const char* categs[] = {"Cents", "Nickels", "Dimes", "Quarters", "Half Dollars", "Dollars"};
        for (int16_t k = 0; k < 2; ++k)
            for (const char* name : categs) m.mCategory.push_back(CategoryRec{name, 1793, 0, k, 0.01f, 0, 0, 0});
        for (int16_t c = 0; c < m.iCategories(); ++c)
            for (int t = 0; t < 25; ++t) {
                TypeRec type;
                type.sName = "Type " + std::to_string(t);
                type.iCateg = c;
                type.iStartYear = static_cast<int16_t>(1793 + t);
                m.mType.push_back(type);
            }
        const char* mints[] = {"", "D", "S", "O", "CC"};
        const char* varieties[] = {"", "", "Doubled Die", "Large Date", "Small Date"};
        for (int32_t i = 0; i < kMaxRecords; ++i) {
            CoinRec c;
            c.iType = static_cast<int16_t>(i < 3000 ? kLargestType : 1 + i % (m.iTypes() - 1));
            c.iYear = static_cast<int16_t>(1793 + pick(230));
            c.sMint = mints[pick(5)];
            c.sVariety = varieties[pick(5)];
            c.sMintage = std::to_string(1000 * (1 + pick(90000)));
            c.bRegular = kYes;
            c.bProof = Flag(pick(4) == 0);
            m.mCoin.push_back(c);
            ValueRow row{};
            for (int g = 0; g < kValueColumns; ++g) row[static_cast<std::size_t>(g)] = static_cast<float>(pick(5000)) / 4;
            m.mValue.push_back(row);
        }
        for (int i = 0; i < 5; ++i) u.iCollection.push_back({"Collection " + std::to_string(i), "Album", ""});
        for (int32_t i = 0; i < kMaxRecords; ++i) {
            // Half the records are of the largest type.
            const CoinRec& c = m.mCoin[static_cast<std::size_t>(i % 2 == 0 ? pick(3000) : pick(m.lCoins()))];
            const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
            const CategoryRec& k = m.mCategory[static_cast<std::size_t>(t.iCateg)];
            InventoryRec r;
            r.sCountry = m.mCountry[static_cast<std::size_t>(k.iCountry)].sAbbrev;
            r.sCategory = k.sName;
            r.sType = t.sName;
            r.iYear = c.iYear;
            r.sMint = c.sMint;
            r.sVariety = c.sVariety;
            r.iQty = static_cast<int16_t>(1 + pick(3));
            r.iStatus = static_cast<int16_t>(pick(4) == 0 ? pick(5) : 0);
            r.dValue = pick(10000) / 4.0;
            r.dCost = pick(10000) / 4.0;
            r.sGrade = "MS-63";
            r.sCollection = pick(3) == 0 ? std::string() : u.iCollection[static_cast<std::size_t>(pick(5))].sName;
            u.iInventory.push_back(std::move(r));
        }
    }
};

const Data& Full() {
    static const Data d;
    return d;
}

// Opening the master list on the largest type: the type chooser, the coins
// of the type with every row's texts, and the value panel of the first.
void BM_MasterListLargestType(benchmark::State& state) {
    const Data& d = Full();
    for (auto _ : state) {
        auto types = TypeList(d.m, true);
        auto coins = CoinsOfType(d.m, kLargestType);
        std::size_t chars = 0;
        for (int32_t c : coins) chars += MasterRowOf(d.m.mCoin[static_cast<std::size_t>(c)], d.loc).variety.size();
        auto panel = ValuePanel(d.m, coins.front(), d.loc);
        benchmark::DoNotOptimize(types);
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(panel);
    }
    state.counters["coins"] = static_cast<double>(CoinsOfType(d.m, kLargestType).size());
}
BENCHMARK(BM_MasterListLargestType)->Unit(benchmark::kMillisecond);

// Refilling the inventory list: the owned records of the largest type in
// all collections with every row's texts, the statistics, the series line
// and the collection manager's totals that a refresh recomputes.
void BM_RefillInventoryList(benchmark::State& state) {
    const Data& d = Full();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto listed = ListInventory(d.m, d.u, kLargestType, -1, kOwned);
        std::size_t chars = 0;
        for (int32_t i : listed) chars += InventoryRowOf(d.u.iInventory[static_cast<std::size_t>(i)], d.loc).value.size();
        auto stats = RecordStatsOf(d.u.iInventory[static_cast<std::size_t>(listed.front())], listed.front(), d.loc);
        auto line = SeriesLine(CountSeries(d.m, d.u, kLargestType, -1));
        auto totals = TotalsTextsOf(ComputeTotals(d.u, -1), d.loc);
        rows = listed.size();
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(stats);
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(totals);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RefillInventoryList)->Unit(benchmark::kMillisecond);

// Recomputing the collection manager for "Inventory": the totals and the
// record list with all five statuses ticked (32,767 lines).
void BM_CollectionTotals(benchmark::State& state) {
    const Data& d = Full();
    std::size_t lines = 0;
    for (auto _ : state) {
        auto totals = TotalsTextsOf(ComputeTotals(d.u, -1), d.loc);
        auto list = CollectionLines(d.m, d.u, -1, {true, true, true, true, true}, d.loc);
        lines = list.lines.size();
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(list);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CollectionTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
