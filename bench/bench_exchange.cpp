// The exchange files on a full-size catalogue: 32,767 coins in 3,000 types.
// exportCSF and importCSF into an empty catalogue, importCSF into the full
// catalogue (every record found and replaced), importCVF of every coin;
// the imports with and without a window's gauge.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include "exchange/Exchange.h"
#include "platform/Clock.h"
#include "store/Keys.h"

using namespace velmora;

namespace {

class NullUi : public Ui {
public:
    Answer Message(std::string_view, std::string_view, Icon, Buttons b, int) override {
        return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void SetStatus(std::string_view) override {}
    Pointer GetPointer() const override { return Pointer::Default; }
    void SetPointer(Pointer) override {}
    void EndProgram(int) override { std::abort(); }
};

class NullSettings : public SettingsStore {
public:
    std::string Get(std::string_view, std::string_view, std::string_view f) const override { return std::string(f); }
    void Set(std::string_view, std::string_view, std::string_view) override {}
};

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
    NullSettings settings;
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

// 4 countries, 300 categories, 3,000 types, 32,767 coins with values.
void Fill(App& app) {
    MasterDb& m = app.master;
    const Locale& loc = app.locale;
    const char* abbrevs[] = {"US", "CAN", "MEX", "GB"};
    for (const char* a : abbrevs) InsertCountry(m, {a, std::string("Country ") + a, "Unit"}, loc);
    for (int c = 0; c < 300; ++c)
        InsertCategory(m, {"Category " + std::to_string(c), static_cast<int16_t>(1800 + c % 150), 0,
                           static_cast<int16_t>(c % 4), 0.01f * static_cast<float>(c % 50 + 1), 0, 0, 0},
                       loc);
    for (int t = 0; t < 3000; ++t) {
        TypeRec r;
        r.sName = "Type " + std::to_string(t);
        r.iCateg = static_cast<int16_t>(t % 300);
        r.iStartYear = static_cast<int16_t>(1850 + t % 120);
        r.iEndYear = static_cast<int16_t>(r.iStartYear + 20);
        r.iMetal = static_cast<int16_t>(t % 9);
        r.fWeight = 5.5f;
        r.fDenomination = 0.25f;
        r.sHistNotes = "A note of the type\r\nwith two lines.";
        InsertType(m, std::move(r), loc);
    }
    const char* mints[] = {" ", "D", "S", "O", "CC", "W", "P", "A", "B", "C", "H"};
    for (int i = 0; i < kMaxRecords; ++i) {
        CoinRec c;
        c.iType = static_cast<int16_t>(i % 3000);
        c.iYear = static_cast<int16_t>(m.mType[static_cast<std::size_t>(c.iType)].iStartYear + (i / 3000) % 20);
        c.sMint = mints[i / 60000 + (i / 3000) / 20 % 11];
        c.sVariety = (i / 3000) >= 20 ? "Variety" : "";
        c.sMintage = "1,234,567";
        c.bRegular = kYes;
        int16_t pos = InsertCoin(m, std::move(c), loc);
        if (pos >= 0) m.mValue[static_cast<std::size_t>(pos)].fill(12.5f);
    }
}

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

}  // namespace

BENCHMARK(BM_ExportCSF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCSF_Empty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCSF_Full)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCVF)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
