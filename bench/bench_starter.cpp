// The starter catalogue: installing it on a first run (every region, one
// region, a region added to a catalogue that holds another), and opening the
// master coin list on its largest type.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "exchange/Starter.h"
#include "inventory/MasterList.h"
#include "platform/Null.h"
#include "store/App.h"
#include "store/Database.h"
#include "store/Titles.h"

namespace velmora {
namespace {

const std::filesystem::path kStarter = VELMORA_SOURCE_DIR "/data/starter.csf";

struct Folder {
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora-bench-starter";
    App app{ui, settings, clock, Locale{}, dir};
    Folder() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VELMORA_STARTER", kStarter.c_str(), 1);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// A first run: the empty catalogue files, then the regions chosen
// (0 every region through the import, 1 the euro alone through the merge),
// saved.
void BM_InstallStarter(benchmark::State& state) {
    const StarterRegions regions = state.range(0) == 0 ? AllStarterRegions() : *ParseStarterRegions("euro");
    int32_t coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        state.ResumeTiming();
        if (!InstallStarter(f.app, regions)) state.SkipWithError("the starter catalogue was not installed");
        coins = f.app.master.lCoins();
    }
    state.counters["coins"] = coins;
}
BENCHMARK(BM_InstallStarter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A region added later: the euro added to a catalogue of the United States
// and the bullion coins, saved.
void BM_AddRegionLater(benchmark::State& state) {
    StarterAdded added;
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        InstallStarter(f.app, *ParseStarterRegions("us,bullion"));
        state.ResumeTiming();
        added = AddStarterRegions(f.app, kStarter, *ParseStarterRegions("euro"));
        if (!added.done) state.SkipWithError("the region was not added");
    }
    state.counters["coins"] = added.coins;
}
BENCHMARK(BM_AddRegionLater)->Unit(benchmark::kMillisecond);

// Opening the master list on the starter catalogue's largest type: the type
// chooser, the coins of the type with every row's texts, and the value
// panel of the first.
void BM_MasterListLargestStarterType(benchmark::State& state) {
    Folder f;
    InstallStarter(f.app);
    const MasterDb& m = f.app.master;
    std::map<int16_t, int> count;
    for (const CoinRec& c : m.mCoin) ++count[c.iType];
    int16_t largest = 0;
    for (auto [type, n] : count)
        if (n > count[largest]) largest = type;
    for (auto _ : state) {
        auto types = TypeList(m, true);
        auto coins = CoinsOfType(m, largest);
        std::size_t chars = 0;
        for (int32_t c : coins) chars += MasterRowOf(m.mCoin[static_cast<std::size_t>(c)], f.app.locale).variety.size();
        auto panel = ValuePanel(m, coins.front(), f.app.locale);
        benchmark::DoNotOptimize(types);
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(panel);
    }
    state.counters["coins"] = count[largest];
}
BENCHMARK(BM_MasterListLargestStarterType)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
