// The exchange files on the generator's full-size catalogue (32,767 coins).
// exportCSF and importCSF into an empty catalogue, importCSF into the full
// catalogue (every record found and replaced), importCVF of every coin;
// the imports with and without a window's gauge. The first-run install of
// the starter catalogue (data/starter.csf) into an empty data folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include "exchange/Exchange.h"
#include "exchange/Starter.h"
#include "Generate.h"
#include "platform/Clock.h"

using namespace velmora;

namespace {

// A view that does the work a window does for each update: format the
// percentage and keep the label text.
class CountingView : public ExchangeView {
public:
    int updates = 0;
    std::string label;
    void SetStatusText(std::string_view t) override { label = t; }
    void UpdateGauge(float f) override {
        ++updates;
        benchmark::DoNotOptimize(GaugePercent(f));
    }
};

struct Env {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    std::filesystem::path dir;
    std::unique_ptr<App> app;
    Env() {
        dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        app = std::make_unique<App>(ui, settings, clock, Locale{}, dir);
    }
    ~Env() { std::filesystem::remove_all(dir); }
};

void Fill(App& app) { bench::GenerateCatalogue(app.master, app.locale); }

std::string WrittenFile(const char* name, ExchangeResult (*op)(App&, const std::string&, int16_t, ExchangeView*)) {
    static std::map<std::string, std::string> files;
    static Env env;
    if (env.app->master.mCoin.empty()) Fill(*env.app);
    std::string path = (env.dir / name).string();
    if (!files.count(name)) op(*env.app, path, caller::kQuiet, nullptr);
    files[name] = path;
    return path;
}

void BM_ExportCSF(benchmark::State& state) {
    Env env;
    Fill(*env.app);
    std::string path = (env.dir / "out.csf").string();
    for (auto _ : state) exportCSF(*env.app, path, caller::kQuiet);
    state.counters["coins"] = static_cast<double>(env.app->master.lCoins());
}

void BM_ImportCSF_Empty(benchmark::State& state) {
    std::string file = WrittenFile("full.csf", exportCSF);
    bool gauge = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Env env;
        CountingView view;
        state.ResumeTiming();
        importCSF(*env.app, file, gauge ? caller::kMainMenu : caller::kQuiet, gauge ? &view : nullptr);
        state.counters["updates"] = view.updates;
    }
}

void BM_ImportCSF_Full(benchmark::State& state) {
    std::string file = WrittenFile("full.csf", exportCSF);
    Env env;
    Fill(*env.app);
    for (auto _ : state) importCSF(*env.app, file, caller::kQuiet);
}

void BM_ImportCVF(benchmark::State& state) {
    std::string file = WrittenFile("full.cvf", exportCVF);
    Env env;
    Fill(*env.app);
    bool gauge = state.range(0) != 0;
    CountingView view;
    for (auto _ : state) importCVF(*env.app, file, gauge ? caller::kMainMenu : caller::kQuiet, gauge ? &view : nullptr);
}

// What a first run does: create the empty catalogue files, import the
// starter catalogue quietly and save it.
void BM_InstallStarter(benchmark::State& state) {
    if (StarterCataloguePath().empty()) {
        state.SkipWithError("no starter catalogue");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Env env;
        state.ResumeTiming();
        if (!InstallStarter(*env.app)) state.SkipWithError("install failed");
        state.PauseTiming();
        state.counters["coins"] = static_cast<double>(env.app->master.lCoins());
        state.counters["types"] = static_cast<double>(env.app->master.iTypes());
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ExportCSF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCSF_Empty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCSF_Full)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCVF)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InstallStarter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
