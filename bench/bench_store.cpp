// The store at full size: ordered insertion of every coin, saving and
// loading the whole catalogue.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "Generate.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "store/App.h"
#include "store/Database.h"
#include "store/Keys.h"

namespace velmora::bench {
namespace {

// Generates the catalogue on the first call only and hands out a const reference, so each
// benchmark copies from one shared catalogue and the cost of generating it never falls inside a
// timing.
const MasterDb& FullCatalogue() {
    static const MasterDb m = [] {
        MasterDb x;
        GenerateCatalogue(x, Locale{});
        return x;
    }();
    return m;
}

// A scratch folder named after the process id, made in the constructor and removed with its
// contents on destruction; the error_code form of remove_all keeps a failed cleanup from throwing
// out of the destructor.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// 32,767 InsertCoin calls in random key order into an empty coin table.
void BM_InsertCoinRandomOrder(benchmark::State& state) {
    const MasterDb& full = FullCatalogue();
    std::vector<CoinRec> coins(full.mCoin.begin(), full.mCoin.end());
    // The fixed seed 7 gives the same shuffled order on every run, so timings compare between
    // runs.
    std::shuffle(coins.begin(), coins.end(), std::mt19937(7));
    Locale loc;
    for (auto _ : state) {
        // Each iteration gets a fresh MasterDb with the country, category and type tables copied
        // but an empty coin table, outside the timing, so only the insertions are measured.
        state.PauseTiming();
        MasterDb m;
        m.mCountry = full.mCountry;
        m.mCategory = full.mCategory;
        m.mType = full.mType;
        state.ResumeTiming();
        for (const CoinRec& c : coins) InsertCoin(m, c, loc);
        benchmark::DoNotOptimize(m.mCoin.size());
    }
    state.counters["coins"] = static_cast<double>(coins.size());
}
BENCHMARK(BM_InsertCoinRandomOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

// SaveMaster with all eight flags set.
void BM_SaveMasterAllFlags(benchmark::State& state) {
    TempDir dir;
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    App app(ui, settings, clock, Locale{}, dir.path);
    app.master = FullCatalogue();
    for (auto _ : state) {
        // The flags are set again before every save, so each iteration starts from the same
        // all-changed state whatever the previous save left in them.
        app.master.SetAllChanged(true);
        if (SaveMaster(app) != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveMasterAllFlags)->Unit(benchmark::kMillisecond);

// SaveUserDatabase of a full-size inventory, both files flagged.
void BM_SaveUserDatabase(benchmark::State& state) {
    TempDir dir;
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    App app(ui, settings, clock, Locale{}, dir.path);
    GenerateInventory(FullCatalogue(), app.user, Locale{});
    // The user database is pointed at a file inside the scratch folder, so the saves write there.
    app.user.sCurrentDB = (dir.path / "main.inv").string();
    for (auto _ : state) {
        app.user.bUserChanged.fill(true);
        if (SaveUserDatabase(app) != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveUserDatabase)->Unit(benchmark::kMillisecond);

// LoadMaster in process, for comparison with the whole-process figure.
void BM_LoadMaster(benchmark::State& state) {
    TempDir dir;
    NullUi ui;
    MemorySettings settings;
    settings.values["Database/Version"] = "1.81";
    SystemClock clock;
    App app(ui, settings, clock, Locale{}, dir.path);
    app.master = FullCatalogue();
    app.master.SetAllChanged(true);
    // Saved once before the loop so there are files to load; this save's result is not checked.
    SaveMaster(app);
    for (auto _ : state) {
        if (LoadMaster(app) != 0) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadMaster)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench

BENCHMARK_MAIN();
