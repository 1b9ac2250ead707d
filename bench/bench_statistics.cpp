// The statistics at full size (32,767 records over 32,767 coins of 803
// types): every breakdown and the completion of every type, and the
// statistics window opening with its first chart drawn.

#include <benchmark/benchmark.h>

#include "Generate.h"
#include "statistics/Statistics.h"
#include "store/App.h"

#ifdef VELMORA_BENCH_UI
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "widgets/WindowManager.h"
#include "statistics/ui/frmStatistics.h"
#endif

namespace velmora {
namespace {

struct World {
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    App app{ui, settings, clock, Locale{}, std::filesystem::temp_directory_path() / "velmora-bench-statistics"};

    World() {
        bench::GenerateCatalogue(app.master, app.locale);
        bench::GenerateInventory(app.master, app.user, app.locale);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

// Argument: 0 the owned records, 1 every status.
void ComputeAll(benchmark::State& state) {
    World& w = TheWorld();
    StatisticsChoice choice;
    if (state.range(0) != 0) choice.statuses.fill(true);
    std::size_t types = 0;
    for (auto _ : state) {
        const Statistics s = ComputeStatistics(w.app, choice);
        types = s.completion.size();
        benchmark::DoNotOptimize(s.totals.value);
    }
    state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(ComputeAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One collection of the 24.
void ComputeOneCollection(benchmark::State& state) {
    World& w = TheWorld();
    StatisticsChoice choice;
    choice.collection = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeStatistics(w.app, choice).totals.value);
}
BENCHMARK(ComputeOneCollection)->Unit(benchmark::kMillisecond);

#ifdef VELMORA_BENCH_UI
// From the menu command to the window painted with its first chart.
void OpenWindow(benchmark::State& state) {
    World& w = TheWorld();
    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    WindowManager wm(w.app, area);
    for (auto _ : state) {
        auto* win = wm.open<frmStatistics>();
        benchmark::DoNotOptimize(win->grab());  // lays out and paints the chart
        state.PauseTiming();
        win->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWindow)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
#ifdef VELMORA_BENCH_UI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    velmora::TheWorld();  // built once, outside the timings
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
