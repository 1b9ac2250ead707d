// Fast add, the inventory search and group modify on full-size databases
// from the generator (bench/Generate.h): 32,767 coins, and 32,767 inventory
// records (search, group modify) or as many as leave room for every coin of
// the largest type (fast add).

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "Generate.h"
#include "inventory/FastAdd.h"
#include "inventory/GroupModify.h"
#include "inventory/HeldRecords.h"
#include "inventory/Search.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "store/App.h"

namespace velmora {
namespace {

struct Bench {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    App app{ui, settings, clock, Locale{}, "."};
    int16_t largest = 0;
    int32_t largestCoins = 0;

    Bench() {
        bench::GenerateCatalogue(app.master, app.locale);
        std::map<int16_t, int32_t> perType;
        for (const CoinRec& c : app.master.mCoin) ++perType[c.iType];
        for (auto [type, n] : perType)
            if (n > largestCoins) largest = type, largestCoins = n;
    }

    UserDb Inventory(int32_t n) const {
        bench::GenerateOptions o;
        o.inventory = n;
        UserDb u;
        bench::GenerateInventory(app.master, u, app.locale, o);
        return u;
    }
};

Bench& Data() {
    static Bench b;
    return b;
}

// Fills the list with the not-owned filter on and adds every coin listed.
void BM_FastAddLargestTypeNotOwned(benchmark::State& state) {
    Bench& b = Data();
    const UserDb start = b.Inventory(kMaxRecords - b.largestCoins);
    FastAddRequest req{b.largest, -1, kOwned, true};
    FastAddChoices ch{"MS-63", "1", PriceRule::Market, "", PriceRule::Face, ""};
    int32_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.app.user = start;
        state.ResumeTiming();
        auto entries = FastAddEntries(b.app.master, b.app.user, req.type, req.notOwned, b.app.locale);
        std::vector<int32_t> coins;
        for (const auto& e : entries) coins.push_back(e.coin);
        added = static_cast<int32_t>(FastAddCoins(b.app, coins, req, ch, [](int32_t n) { benchmark::DoNotOptimize(n); }).size());
    }
    state.counters["coins"] = b.largestCoins;
    state.counters["added"] = added;
}
BENCHMARK(BM_FastAddLargestTypeNotOwned)->Unit(benchmark::kMillisecond)->UseRealTime();

// Empty criteria: every record listed, and the window's hold on the results.
void BM_SearchEverything(benchmark::State& state) {
    Bench& b = Data();
    b.app.user = b.Inventory(kMaxRecords);
    std::size_t lines = 0;
    for (auto _ : state) {
        auto found = SearchInventory(b.app, {});
        std::vector<int32_t> records;
        records.reserve(found.size());
        for (const auto& f : found) records.push_back(f.second);
        HeldRecords held(b.app.user, records);
        lines = found.size();
        benchmark::DoNotOptimize(held);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 records spread over the inventory, from the opening of the window
// to the end of the delete.
void BM_GroupDelete1000(benchmark::State& state) {
    Bench& b = Data();
    const UserDb start = b.Inventory(kMaxRecords);
    std::vector<std::pair<std::string, int32_t>> lines;
    for (int32_t i = 0; i < 1000; ++i) lines.emplace_back("line", i * 32 + 7);
    int32_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.app.user = start;
        state.ResumeTiming();
        GroupModify g(b.app.user, lines);
        removed = static_cast<int32_t>(g.Delete(b.app.user).size());
    }
    state.counters["removed"] = removed;
}
BENCHMARK(BM_GroupDelete1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
