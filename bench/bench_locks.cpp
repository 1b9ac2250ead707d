// The locks of one writer at a time: taking and letting go of a lock that
// nobody else holds, as every start of velmora-tool and every switch of
// database does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Null.h"
#include "store/App.h"
#include "store/Locks.h"

namespace velmora::bench {
namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("velmora-bench-locks-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// FileLock::Acquire (open, flock, the holder line written) and Release.
void BM_FileLockAcquireRelease(benchmark::State& state) {
    TempDir dir;
    const std::string path = (dir.path / "velmora.lock").string();
    FileLock lock;
    for (auto _ : state) {
        if (!lock.Acquire(path, 0, "velmora-tool").Taken()) state.SkipWithError("lock not taken");
        lock.Release();
    }
}
BENCHMARK(BM_FileLockAcquireRelease)->Unit(benchmark::kMicrosecond);

// The catalogue's lock through the App, as the programs take it.
void BM_LockCatalogue(benchmark::State& state) {
    TempDir dir;
    NullUi ui;
    MemorySettings settings;
    FixedClock clock(46369.0);
    App app(ui, settings, clock, Locale{}, dir.path);
    for (auto _ : state) {
        if (!LockCatalogue(app).taken) state.SkipWithError("lock not taken");
        app.catalogueLock.Release();
    }
}
BENCHMARK(BM_LockCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::bench

BENCHMARK_MAIN();
