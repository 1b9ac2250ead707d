// Reports on a full-size inventory: 32,767 owned records over 200 types,
// as text, on a recording page sink and (with the windows built) as a PDF;
// the type analysis of the largest type (4,000 coins, half of them owned).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Generate.h"
#include "platform/Clock.h"
#include "reports/Reports.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "values/Values.h"

#ifdef VELMORA_BENCH_UI
#include <QApplication>
#include <QPrinter>

#include "reports/ui/QtReportDevices.h"
#endif

namespace velmora {
namespace {

constexpr int kTypes = 200;
constexpr int kLargestCoins = 4000;

// Builds one app whose catalogue and inventory go in through the Insert functions, so every
// benchmark below reads the same tables. The data is made once in Data() and then shared, so each
// benchmark sets the selection it needs before running.
struct FullSize {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    App app{ui, settings, clock, Locale{}, std::filesystem::temp_directory_path()};
    int16_t largest = -1;

    FullSize() {
        MasterDb& m = app.master;
        const Locale& loc = app.locale;
        InsertCountry(m, {"US", "United States", "Dollar"}, loc);
        InsertCountry(m, {"CA", "Canada", "Dollar"}, loc);
        // The first nine grades get 0 in the last field and the rest get 1.
        for (std::size_t i = 0; i < kValueGrades.size(); ++i)
            InsertGrade(m, {kValueGrades[i], "", kValueGradeNumbers[i], int16_t(i < 9 ? 0 : 1)}, loc);
        InsertCategory(m, {"Cents", 1793, 0, 0, 0.01f, 0, 0, 0}, loc);
        for (int t = 0; t < kTypes; ++t) {
            TypeRec type;
            type.sName = "Type " + IntText(1000 + t);
            type.iCateg = 0;
            type.iStartYear = static_cast<int16_t>(1000 + t);
            type.fDenomination = 0.01f;
            InsertType(m, type, loc);
        }
        // Type index 0 receives the 4,000 coins, and each of the other 199 types receives 20.
        largest = 0;
        // The coins: 4,000 for the largest type, 20 for each of the others.
        std::vector<std::pair<int16_t, int>> coinsOf;
        for (int16_t t = 0; t < m.iTypes(); ++t) coinsOf.push_back({t, t == largest ? kLargestCoins : 20});
        for (auto [t, n] : coinsOf)
            for (int c = 0; c < n; ++c) {
                CoinRec coin;
                coin.iType = t;
                // Year, mint and variety come from c%200, c%3 and c/200. For example, coin 450 of
                // a type is year 1850, mint "" and "Variety 2". Because c%200 and c/200 together
                // fix c, no two coins of one type share year, mint and variety.
                coin.iYear = static_cast<int16_t>(1800 + c % 200);
                coin.sMint = c % 3 == 0 ? "" : c % 3 == 1 ? "D" : "S";
                coin.sVariety = "Variety " + IntText(c / 200);
                // The value row is taken at the position InsertCoin returns, so each row stays at
                // the same index as its coin in mCoin.
                int16_t pos = InsertCoin(m, coin, loc);
                ValueRow& row = m.mValue[static_cast<std::size_t>(pos)];
                // Column k holds 0.5·(k+1)·(1+c%7). For example, column 2 of coin 5 is 0.5·3·6 =
                // 9.
                for (int k = 0; k < kValueColumns; ++k) row[static_cast<std::size_t>(k)] = 0.5f * (k + 1) * (1 + c % 7);
                // Coins 0, 97, 194 and so on of each type have their whole row replaced with
                // kRare.
                if (c % 97 == 0) row.fill(kRare);
            }
        // The inventory: half the largest type's coins, the rest spread
        // over every type, to 32,767 owned records.
        UserDb& u = app.user;
        InsertCollection(u, {"Main", "Album", ""});
        std::vector<InventoryRec> records;
        for (int32_t i = 0; i < m.lCoins() && static_cast<int32_t>(records.size()) < kMaxRecords; ++i) {
            const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
            // Only coins of the largest type at odd mCoin positions are skipped, which leaves
            // about half of that type's coins owned.
            if (c.iType == largest && i % 2 == 1) continue;
            InventoryRec r = InventoryRecForCoin(m, c);
            r.sGrade = kValueGrades[static_cast<std::size_t>(i % 9)];
            r.iQty = static_cast<int16_t>(1 + i % 3);
            r.dCost = 1.25 * (i % 40);
            r.dValue = 1.5 * (i % 50);
            r.sCollection = "Main";
            records.push_back(r);
        }
        const std::size_t distinct = records.size();
        // Only the first distinct records are ever copied, because n % distinct never reaches the
        // copies appended behind them. Copy n gets " copy n" added to its variety, so record
        // n+distinct differs from record n.
        for (std::size_t n = 0; static_cast<int32_t>(records.size()) < kMaxRecords; ++n) {
            InventoryRec r = records[n % distinct];
            r.sVariety += " copy " + IntText(static_cast<long long>(n));
            records.push_back(r);
        }
        for (auto& r : records) InsertInventory(u, std::move(r), loc);
    }
};

FullSize& Data() {
    static FullSize data;
    return data;
}

void InventoryReportText(benchmark::State& state) {
    App& app = Data().app;
    // This resets the selection, since TypeAnalysisOfTheLargestType sets iReportType on the shared
    // app.
    app.currentSel = {};
    // The qualified name calls the report function, not this benchmark of the same name.
    for (auto _ : state) benchmark::DoNotOptimize(velmora::InventoryReportText(app));
    state.counters["records"] = app.user.lInventory();
}
BENCHMARK(InventoryReportText)->Unit(benchmark::kMillisecond);

void InventoryReportPrinted(benchmark::State& state) {
    App& app = Data().app;
    app.currentSel = {};
    int pages = 0;
    for (auto _ : state) {
        // A fresh sink each run means the page count is that of a single report.
        RecordingSink sink;
        PrintInventoryReport(app, {&sink, nullptr});
        pages = sink.Page();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(InventoryReportPrinted)->Unit(benchmark::kMillisecond);

void TypeAnalysisOfTheLargestType(benchmark::State& state) {
    App& app = Data().app;
    app.currentSel = {};
    app.currentSel.iReportType = Data().largest;
    for (auto _ : state) benchmark::DoNotOptimize(TypeAnalysisText(app));
}
BENCHMARK(TypeAnalysisOfTheLargestType)->Unit(benchmark::kMillisecond);

#ifdef VELMORA_BENCH_UI
void InventoryReportPdf(benchmark::State& state) {
    App& app = Data().app;
    app.currentSel = {};
    std::string path = (std::filesystem::temp_directory_path() / "velmora-bench-report.pdf").string();
    int pages = 0;
    for (auto _ : state) {
        // Each run writes the PDF to the same path, so the size read after the loop is that of the
        // last run.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(QString::fromStdString(path));
        QtPageSink sink(pdf);
        PrintInventoryReport(app, {&sink, nullptr});
        pages = sink.Page();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(InventoryReportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
#ifdef VELMORA_BENCH_UI
    // The offscreen platform lets the windows and printer be built without a display, unless the
    // environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    velmora::Data();  // built once, outside the timings
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
