// Deleting a large part of a full-size catalogue in one go.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/Delete.h"
#include "Generate.h"
#include "platform/Clock.h"
#include "store/App.h"

using namespace velmora;

namespace {

// The full-size catalogue with every third category moved to the first
// country, so that a third of the categories, types and coins hang below it,
// spread over the tables.
MasterDb FullSize() {
    MasterDb m;
    bench::GenerateCatalogue(m, Locale{});
    for (std::size_t k = 0; k < m.mCategory.size(); k += 3) m.mCategory[k].iCountry = 0;
    return m;
}

void BM_DeleteCountryOwningAThird(benchmark::State& state) {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    App app(ui, settings, clock, Locale{}, ".");
    const MasterDb full = FullSize();
    for (auto _ : state) {
        state.PauseTiming();
        app.master = full;
        state.ResumeTiming();
        int16_t e = DeleteCountry(app, 0);
        benchmark::DoNotOptimize(e);
        state.PauseTiming();
        state.counters["coins_removed"] = static_cast<double>(full.lCoins() - app.master.lCoins());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteCountryOwningAThird)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstCoin(benchmark::State& state) {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    App app(ui, settings, clock, Locale{}, ".");
    const MasterDb full = FullSize();
    for (auto _ : state) {
        state.PauseTiming();
        app.master = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DeleteCoin(app, 0));
    }
}
BENCHMARK(BM_DeleteFirstCoin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
