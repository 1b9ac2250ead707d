// The memory an import's reading takes on files made to exhaust it: XML
// nested a million deep or holding millions of elements, zip entries that
// inflate to gigabytes, a picture named by many rows, a generated SQLite
// column of 200 MB, a CSV header of one 20 MB line. Each source is read in
// a child process of its own, so that its peak resident memory is its own;
// the budget is 1 GB. The refusal (or the rows read) is reported too.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <filesystem>
#include <fstream>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "exchange/CollectionSource.h"
#include "platform/qt/core/QtContainers.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

fs::path Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("velmora-bench-bombs-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Zip(const fs::path& path, const std::vector<std::pair<std::string, std::function<void(QuaZipFile&)>>>& entries) {
    QuaZip z(QString::fromStdString(path.string()));
    z.open(QuaZip::mdCreate);
    for (const auto& [name, write] : entries) {
        QuaZipFile f(&z);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name)), nullptr, 0, Z_DEFLATED, 9);
        write(f);
        f.close();
    }
    z.close();
}

std::function<void(QuaZipFile&)> Bytes(std::string bytes) {
    return [bytes = std::move(bytes)](QuaZipFile& f) { f.write(bytes.data(), static_cast<qint64>(bytes.size())); };
}

std::function<void(QuaZipFile&)> Repeated(std::string head, std::string unit, std::size_t times, std::string tail) {
    return [=](QuaZipFile& f) {
        f.write(head.data(), static_cast<qint64>(head.size()));
        std::string block;
        for (int i = 0; i < 4096; ++i) block += unit;
        for (std::size_t done = 0; done < times; done += 4096) f.write(block.data(), static_cast<qint64>(block.size()));
        f.write(tail.data(), static_cast<qint64>(tail.size()));
    };
}

void Sql(const fs::path& path, const std::vector<QString>& statements) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(path.string()));
        db.open();
        QSqlQuery q(db);
        for (const QString& s : statements) q.exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

fs::path MakeBomb(int which);

// The bombs, each made once, in a child: the memory that takes stays out
// of the readers' children.
fs::path Bomb(int which) {
    Dir();  // named by this process, not the child
    if (const pid_t child = fork(); child == 0) {
        MakeBomb(which);
        _exit(0);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return MakeBomb(-1 - which);
}

// Makes the bomb (which >= 0), or only names it (-1 - which).
fs::path MakeBomb(int which) {
    const bool make = which >= 0;
    if (!make) which = -1 - which;
    const std::string entry = "<entry id=\"1\"><title>Cent</title><country>USA</country><years><year>1909</year>"
                              "</years><obverse>a.png</obverse><reverse>a.png</reverse></entry>";
    const std::string png = make ? "\x89PNG" + std::string((std::size_t{16} << 20) - 4, '\0') : std::string();
    fs::path p;
    switch (which) {
        case 0:
            p = Dir() / "deep.tc";
            if (make && !fs::exists(p)) Zip(p, {{"tellico.xml", Repeated("<tellico>", "<a>", 1'000'000, "</tellico>")}});
            break;
        case 1:
            p = Dir() / "elements.tc";
            if (make && !fs::exists(p))
                Zip(p, {{"tellico.xml", Repeated("<tellico><collection type=\"8\">", "<a/>", 16'000'000,
                                                 "</collection></tellico>")}});
            break;
        case 2:
            p = Dir() / "inflating.tc";
            if (make && !fs::exists(p)) {
                std::vector<std::pair<std::string, std::function<void(QuaZipFile&)>>> e = {
                    {"tellico.xml", Bytes("<tellico><collection type=\"8\">" + entry + "</collection></tellico>")}};
                for (int i = 0; i < 4; ++i) e.emplace_back("images/" + std::to_string(i) + ".png", Repeated("", std::string(1024, '\0'), 250 * 1024, ""));
                for (int i = 0; i < 20; ++i) e.emplace_back("images/s" + std::to_string(i) + ".png", Bytes(png));
                Zip(p, e);
            }
            break;
        case 3:
            p = Dir() / "shared-picture.tc";
            if (make && !fs::exists(p)) {
                std::string xml = "<tellico><collection type=\"8\">";
                for (int i = 0; i < 50; ++i) xml += entry;
                Zip(p, {{"tellico.xml", Bytes(xml + "</collection></tellico>")}, {"images/a.png", Bytes(png)}});
            }
            break;
        case 4:
            p = Dir() / "zeroblob.db";
            if (make && !fs::exists(p))
                Sql(p, {"CREATE TABLE settings (title TEXT, value TEXT)",
                        "INSERT INTO settings VALUES ('Type', 'OpenNumismat'), ('Version', '10')",
                        "CREATE TABLE coins (id INTEGER PRIMARY KEY, title TEXT, bomb BLOB GENERATED ALWAYS AS "
                        "(zeroblob(200000000)) VIRTUAL)",
                        "INSERT INTO coins (id, title) VALUES (1, 'Cent')"});
            break;
        case 5:
            p = Dir() / "header.csv";
            if (make && !fs::exists(p)) std::ofstream(p) << std::string(20 << 20, ',') << "\n1\n";
            break;
    }
    return p;
}

const char* const kNames[] = {"deep XML (1,000,000 levels)", "16,000,000 XML elements",
                              "zip: 4 x 250 MB and 20 x 16 MB entries", "one 16 MB picture named by 50 rows",
                              "SQLite zeroblob(200000000)", "CSV header of one 20 MB line"};

// The peak resident memory of this process since it started or since its
// peak was reset (VmHWM).
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Reads the source in a child; its peak resident MB (and whether it was
// refused) come back through a pipe.
void BM_Bomb(benchmark::State& state) {
    const fs::path source = Bomb(static_cast<int>(state.range(0)));
    double peak = 0, refused = 0, rows = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) state.SkipWithError("pipe");
        const pid_t child = fork();
        if (child == 0) {
            // A child starts with its parent's peak: it is reset first.
            std::ofstream("/proc/self/clear_refs") << "5";
            QtContainerReader containers;
            CollectionSource out;
            ErrorInfo e = ReadCollectionSource(source.string(), SourceFormat::Auto, containers, {}, out);
            double result[3] = {PeakMegabytes(), e ? 1.0 : 0.0, static_cast<double>(out.rows.size())};
            [[maybe_unused]] ssize_t n = write(fds[1], result, sizeof result);
            _exit(0);
        }
        close(fds[1]);
        double result[3] = {0, 0, 0};
        [[maybe_unused]] ssize_t n = read(fds[0], result, sizeof result);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status)) state.SkipWithError("the reader did not end normally");
        peak = result[0];
        refused = result[1];
        rows = result[2];
    }
    state.SetLabel(kNames[state.range(0)]);
    state.counters["source MB"] = static_cast<double>(fs::file_size(source)) / 1048576.0;
    state.counters["peak RSS MB"] = peak;
    state.counters["refused"] = refused;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Bomb)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Dir());
    return 0;
}
