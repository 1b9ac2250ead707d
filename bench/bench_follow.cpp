// What the open windows add to a change of the tables, at full size: the
// master coin list, the inventory list, the collection manager and the value
// editor open (argument 1) or none (argument 0) while one coin is deleted,
// one inventory record added, every record re-priced and the metal prices
// changed (the metal prices and statistics windows open as well). The difference
// between the two is the windows' refresh.

#include <benchmark/benchmark.h>

#ifdef VELMORA_BENCH_UI
#include <QApplication>
#include <QMdiArea>
#include <memory>

#include "catalogue/Delete.h"
#include "Generate.h"
#include "inventory/InventoryList.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "statistics/ui/frmStatistics.h"
#include "store/App.h"
#include "store/Keys.h"
#include "values/Metal.h"
#include "values/ui/frmMarket.h"
#include "values/ui/frmMetalPrices.h"
#include "values/Values.h"
#include "widgets/WindowManager.h"

namespace velmora {
namespace {

struct World {
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    App app{ui, settings, clock, Locale{}, std::filesystem::temp_directory_path() / "velmora-bench-follow"};
    QMdiArea area;
    std::unique_ptr<WindowManager> wm;

    World() {
        bench::GenerateCatalogue(app.master, app.locale);
        bench::GenerateInventory(app.master, app.user, app.locale);
        area.resize(1280, 900);
    }
    void open(bool windows) {
        if (!windows) {
            wm.reset();
            return;
        }
        if (wm) return;
        wm = std::make_unique<WindowManager>(app, area);
        wm->open<frmMaster>();
        wm->open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
        wm->open<frmCollections>();
        wm->open<frmMarket>();
    }
};

World& TheWorld() {
    static World w;
    return w;
}

// Deletes the first coin of the type the master list and the value editor
// show; the coin goes back outside the timing.
void DeleteOneCoin(benchmark::State& state) {
    World& w = TheWorld();
    w.open(state.range(0) != 0);
    MasterDb& m = w.app.master;
    for (auto _ : state) {
        state.PauseTiming();
        const CoinRec coin = m.mCoin[0];
        const ValueRow values = m.mValue[0];
        state.ResumeTiming();
        DeleteCoin(w.app, 0);
        state.PauseTiming();
        const int16_t pos = InsertCoin(m, coin, w.app.locale);
        m.mValue[static_cast<std::size_t>(pos)] = values;
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteOneCoin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Adds one inventory record; it goes again outside the timing.
void AddOneRecord(benchmark::State& state) {
    World& w = TheWorld();
    w.open(state.range(0) != 0);
    UserDb& u = w.app.user;
    const InventoryRec r = u.iInventory[100];
    for (auto _ : state) {
        u.iInventory.erase(100);
        u.Changed(Change::Remove(TableId::Inventory, 100));
        const auto pos = InsertInventory(u, r, w.app.locale);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(AddOneRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Re-prices every record; the values are spoilt outside the timing so that
// each run changes them all.
void RepriceAll(benchmark::State& state) {
    World& w = TheWorld();
    w.open(state.range(0) != 0);
    UserDb& u = w.app.user;
    for (auto _ : state) {
        state.PauseTiming();
        for (InventoryRec& r : u.iInventory) r.dValue = -1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RepriceInventory(w.app.master, w.app.config, u));
    }
}
BENCHMARK(RepriceAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// New metal prices: the history line written and every window showing melt
// values refreshed. Half the generated types are made silver, gold or
// platinum once, so that the melt values are not all 0.
void ChangeMetalPrices(benchmark::State& state) {
    World& w = TheWorld();
    static const bool precious = [&] {
        for (std::size_t i = 0; i < w.app.master.mType.size(); i += 2) {
            w.app.master.mType[i].iMetal = static_cast<int16_t>(kSilver + i / 2 % 3);
            w.app.master.mType[i].fWeight = 0.7734f;
        }
        std::filesystem::create_directories(w.app.dataDir);
        return true;
    }();
    benchmark::DoNotOptimize(precious);
    w.open(state.range(0) != 0);
    if (w.wm) {
        w.wm->open<frmMetalPrices>();
        w.wm->open<frmStatistics>();
    }
    double silver = 20;
    for (auto _ : state) {
        silver += 0.01;
        SetMetalPrices(w.app, {46369.0, silver, 2000, 950});
        // The statistics window redraws once the change has settled.
        QCoreApplication::processEvents();
    }
    std::filesystem::remove(MetalPricesPath(w.app));
}
BENCHMARK(ChangeMetalPrices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    velmora::TheWorld();  // built once, outside the timings
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
int main() { return 0; }
#endif
