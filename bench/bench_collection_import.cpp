// Bringing collections of other programs in, at the sizes collectors have:
// a 10,000-row Numista export read, matched against the whole starter
// catalogue and settled for the preview; an OpenNumismat file of 5,000
// coins with two pictures each read, matched and imported (both databases
// saved, 10,000 picture files written). The peak resident memory of each
// run is reported beside the source's size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

#include "exchange/CollectionImport.h"
#include "exchange/Exchange.h"
#include "exchange/Starter.h"
#include "platform/Clock.h"
#include "platform/Null.h"
#include "platform/qt/core/QtContainers.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Tells what went wrong, should a run fail.
class TellingUi : public NullUi {
public:
    // The title and text go to stderr, then NullUi gives the answer. %.*s with explicit lengths is
    // used because string_view need not be NUL-terminated.
    Answer Message(std::string_view text, std::string_view title, Icon i, Buttons b, int d) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                     text.data());
        return NullUi::Message(text, title, i, b, d);
    }
};

// A process-wide fixture: a temp directory named by pid with a user subdirectory, an App over it
// holding the starter catalogue, and the inventory path under user/. Its destructor deletes the
// directory.
struct Env {
    TellingUi ui;
    MemorySettings settings;
    FixedClock clock{46369.0};
    fs::path dir;
    std::unique_ptr<App> app;
    Env() {
        dir = fs::temp_directory_path() / ("velmora-bench-import-" + std::to_string(::getpid()));
        fs::create_directories(dir / "user");
        app = std::make_unique<App>(ui, settings, clock, Locale{}, dir);
        // Benchmarks copy app->master after this as their baseline and restore it between
        // iterations.
        importCSF(*app, StarterCataloguePath().string(), caller::kQuiet);
        app->user.sCurrentDB = (dir / "user" / "main.inv").string();
    }
    ~Env() { fs::remove_all(dir); }
};

// A function-local static, built on first use. The catalogue import therefore runs once, before
// any timed loop, and the directory goes at program exit.
Env& Shared() {
    static Env env;
    return env;
}

// On Linux ru_maxrss is in kilobytes, so /1024 gives MB. It is the peak over the whole process,
// including setup and earlier benchmarks.
double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The resident size now, and its peak since ResetPeak (from /proc).
double StatusMegabytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    // field includes its colon. atof skips the blanks and stops at " kB", so "VmRSS:   204800 kB"
    // gives 200 MB. Returns 0 when the file can't be opened.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0) kb = std::atof(line + std::strlen(field));
    std::fclose(f);
    return kb / 1024.0;
}
void ResetPeak() {
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the current size. The reset
    // is skipped silently if the file can't be opened.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Rows of random coins of the starter catalogue as Numista writes them;
// one in ten of a country the catalogue lacks.
std::string NumistaExport(const MasterDb& m, int rows) {
    // A fixed seed, so with the same catalogue the export is identical on each run.
    std::mt19937 rng(7);
    std::string out =
        "\"Country\",\"Title\",\"Face value\",\"Year\",\"Gregorian year\",\"Mintmark\",\"Quantity\",\"For exchange\","
        "\"Grade\",\"Buying price (USD)\",\"Acquisition date\",\"Storage location\",\"Collection\",\"Private comment\","
        "\"N# number (with link)\",\"Composition\"\n";
    // Quotes each value as it stands and appends the separating comma. The last column is written
    // by hand without one, followed by the newline.
    auto q = [](const std::string& s) { return "\"" + s + "\","; };
    for (int i = 0; i < rows; ++i) {
        // Coins are drawn with replacement, so rows can repeat.
        const CoinRec& c = m.mCoin[rng() % m.mCoin.size()];
        const TypeRec* t = TypeOf(m, c);
        const CategoryRec* cat = CategoryOf(m, *t);
        const CountryRec* k = CountryOf(m, *cat);
        // Rows 9, 19, 29, … use a country the catalogue lacks.
        const bool foreign = i % 10 == 9;
        // The title is "category - type". The face value has up to four decimals, and the year
        // fills both year columns. The exchange flag is TRUE when i is divisible by 7; storage
        // cycles over 20 boxes and N# over 500 numbers.
        out += q(foreign ? "Atlantis" : k->sName) + q(cat->sName + " - " + t->sName) +
               q(FormatNumber(t->fDenomination, "0.####", Locale{})) + q(IntText(c.iYear)) + q(IntText(c.iYear)) +
               q(std::string(Trim(c.sMint))) + q("1") + q(i % 7 ? "FALSE" : "TRUE") + q("VF") + q("12.50") +
               q("2020-05-17") + q("Box " + IntText(i % 20)) + q("Main") + q("bought at the show") +
               q("N# " + IntText(i % 500)) + "\"Silver\"\n";
    }
    return out;
}

void BM_NumistaMatchAndPreview(benchmark::State& state) {
    Env& env = Shared();
    const std::string path = (env.dir / "numista.csv").string();
    const std::string text = NumistaExport(env.app->master, static_cast<int>(state.range(0)));
    // Written once, outside the timed loop; state.range(0) sets the row count (10,000).
    WriteFileAtomic(path, text);
    QtContainerReader containers;
    for (auto _ : state) {
        // Built fresh each iteration, with countries not added and ambiguities left unresolved
        // while reading. Reading is inside the timing.
        CollectionImport import(containers, SourceFormat::Auto, {}, {.addMissing = false, .pickFirst = false, .collection = {}});
        Progress progress(env.app->ui, nullptr, caller::kQuiet);
        import.Read(*env.app, path, progress);
        // The preview's choice: ambiguous rows take their first candidate.
        import.options().pickFirst = true;
        // Settles the plan read above with pickFirst now set and returns the tallies; the plan is
        // not applied.
        ImportCounts c = Settle(env.app->master, env.app->locale, import.plan(), import.options());
        benchmark::DoNotOptimize(c);
        state.counters["matched"] = c.matched;
        state.counters["skipped"] = c.skipped;
    }
    state.counters["source MB"] = static_cast<double>(text.size()) / 1048576.0;
    // This is the process-wide peak from getrusage, not this benchmark's alone.
    state.counters["peak RSS MB"] = PeakMegabytes();
}
BENCHMARK(BM_NumistaMatchAndPreview)->Arg(10000)->Unit(benchmark::kMillisecond);

// The largest inventory a collector can bring: a 32,767-row Numista export
// with every column Numista writes, one row in ten of a country the
// catalogue lacks (added), read, matched and imported with both databases
// saved. Target: under 3 s, and the memory the import takes (peak resident
// over the resident size before it) under three times the file.
void BM_NumistaImportFullSize(benchmark::State& state) {
    Env& env = Shared();
    const std::string path = (env.dir / "numista-full.csv").string();
    const std::string text = NumistaExport(env.app->master, 32767);
    WriteFileAtomic(path, text);
    // The baseline copy. addMissing adds countries to the catalogue, so each iteration starts from
    // this copy again.
    const MasterDb master = env.app->master;
    QtContainerReader containers;
    double before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        env.app->master = master;
        InitUserDatabase(*env.app);
        // The peak is reset and the resident size sampled untimed, so the figure below counts only
        // what this import added.
        ResetPeak();
        before = StatusMegabytes("VmRSS:");
        state.ResumeTiming();
        CollectionImport import(containers, SourceFormat::Auto, {}, {.addMissing = true, .pickFirst = true});
        Progress progress(env.app->ui, nullptr, caller::kQuiet);
        // A read failure ends the loop with an error rather than applying a partial plan.
        if (ErrorInfo e = import.Read(*env.app, path, progress)) {
            state.SkipWithError(("the source could not be read: " + ErrorText(e)).c_str());
            break;
        }
        // Applies the plan read above, which saves both databases.
        ExchangeResult r = ApplyImport(*env.app, progress, caller::kQuiet, nullptr, import);
        state.counters["imported"] = r.count;
        state.counters["added"] = import.counts().added;
        state.counters["skipped"] = import.counts().skipped;
        if (!r.done) state.SkipWithError("the import failed");
    }
    const double mb = static_cast<double>(text.size()) / 1048576.0;
    state.counters["source MB"] = mb;
    // The peak since ResetPeak minus the resident size before the import. The ratio compares it
    // with the CSV size.
    const double used = StatusMegabytes("VmHWM:") - before;
    state.counters["import MB"] = used;
    state.counters["import MB / source MB"] = used / mb;
}
BENCHMARK(BM_NumistaImportFullSize)->Unit(benchmark::kMillisecond)->Iterations(1);

// An OpenNumismat file of coins of the starter catalogue, each with an
// obverse and a reverse picture of size bytes.
void WriteOpenNumismat(const MasterDb& m, const std::string& path, int coins, int size) {
    // A fixed seed, so the file and the pictures' last bytes repeat from run to run.
    std::mt19937 rng(11);
    {
        // The connection is named "bench". Its QSqlDatabase and queries live in the inner scope,
        // because Qt wants them gone before removeDatabase at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
        db.setDatabaseName(QString::fromStdString(path));
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE settings (title TEXT, value TEXT)");
        q.exec("INSERT INTO settings VALUES ('Type', 'OpenNumismat'), ('Version', '10')");
        q.exec("CREATE TABLE photos (id INTEGER PRIMARY KEY, title TEXT, image BLOB)");
        q.exec("CREATE TABLE coins (id INTEGER PRIMARY KEY, title TEXT, value NUMERIC, unit TEXT, country TEXT, "
               "year TEXT, mintmark TEXT, series TEXT, status TEXT, grade TEXT, paydate TEXT, payprice NUMERIC, "
               "storage TEXT, obverseimg INTEGER, reverseimg INTEGER)");
        // One transaction around every insert.
        db.transaction();
        QSqlQuery photo(db), coin(db);
        photo.prepare("INSERT INTO photos (id, title, image) VALUES (?, 'photo', ?)");
        coin.prepare("INSERT INTO coins (title, value, unit, country, year, mintmark, series, status, grade, "
                     "paydate, payprice, storage, obverseimg, reverseimg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QByteArray bytes(size, 'x');
        // Each picture is a PNG signature padded with 'x' to size bytes.
        bytes.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
        for (int i = 0; i < coins; ++i) {
            for (int side = 0; side < 2; ++side) {
                // Only the last byte varies, so blobs generally differ while the buffer is reused.
                bytes[size - 1] = static_cast<char>(rng());
                // Coin i owns photos 2i+1 and 2i+2; for example coin 0 gets 1 and 2. The coin
                // row's obverseimg and reverseimg use the same ids.
                photo.addBindValue(2 * i + side + 1);
                photo.addBindValue(bytes);
                photo.exec();
            }
            const CoinRec& c = m.mCoin[rng() % m.mCoin.size()];
            const TypeRec* t = TypeOf(m, c);
            const CategoryRec* cat = CategoryOf(m, *t);
            // Fourteen values in the placeholders' column order: the type name goes to title, the
            // category name to series, and the photo ids last.
            for (QVariant v : {QVariant(QString::fromStdString(t->sName)), QVariant(t->fDenomination), QVariant("Dollar"),
                               QVariant(QString::fromStdString(CountryOf(m, *cat)->sName)), QVariant(c.iYear),
                               QVariant(QString::fromStdString(std::string(Trim(c.sMint)))),
                               QVariant(QString::fromStdString(cat->sName)), QVariant("owned"), QVariant("XF"),
                               QVariant("2021-01-02"), QVariant(20.5), QVariant("Album"), QVariant(2 * i + 1),
                               QVariant(2 * i + 2)})
                coin.addBindValue(v);
            coin.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("bench");
}

void BM_OpenNumismatImportWithPictures(benchmark::State& state) {
    Env& env = Shared();
    const std::string path = (env.dir / "coins.db").string();
    // The file is built once before timing: state.range(0) coins (5,000), each with two 16 KiB
    // pictures.
    WriteOpenNumismat(env.app->master, path, static_cast<int>(state.range(0)), 16 * 1024);
    const MasterDb master = env.app->master;
    QtContainerReader containers;
    for (auto _ : state) {
        state.PauseTiming();
        env.app->master = master;
        InitUserDatabase(*env.app);
        // Restores the catalogue and a fresh inventory. It also removes the pictures folder, so
        // each run writes all the picture files again.
        fs::remove_all(env.dir / "user" / "pictures");
        state.ResumeTiming();
        CollectionImport import(containers, SourceFormat::Auto, {}, {.addMissing = true, .pickFirst = true, .collection = {}});
        // Reads, matches and applies in one call, adding missing records and taking the first of
        // ambiguous candidates.
        ExchangeResult r = RunImport(*env.app, path, caller::kQuiet, nullptr, import);
        state.counters["imported"] = r.count;
    }
    state.counters["source MB"] = static_cast<double>(fs::file_size(path)) / 1048576.0;
    state.counters["peak RSS MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenNumismatImportWithPictures)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Created before any benchmark, so the Qt SQL and container classes used by the imports have
    // an application object for the whole run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
