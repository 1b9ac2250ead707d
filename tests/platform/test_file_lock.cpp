// The lock file: taken, busy with its holder, released, taken over from a
// dead process, and a lock file that cannot be made.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/FileLock.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Each test gets its own lock directory under the system temp folder, and TearDown removes the
// whole directory, so no lock file or test file is left for the next test.
struct FileLockTest : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        // The directory name carries the process id, so two test processes running at once never
        // share a lock file.
        dir = fs::temp_directory_path() / ("velmora-lock-" + std::to_string(getpid()));
        fs::create_directories(dir);
        path = (dir / "velmora.lock").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps remove_all from throwing, so a removal problem during
        // teardown does not raise an exception.
        fs::remove_all(dir, ec);
    }
    // Reads the lock file's whole current content so a test can check the holder line that Acquire
    // wrote, or that a refused try left it unchanged.
    std::string Contents() const {
        std::ifstream f(path);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

TEST_F(FileLockTest, TakenThenBusyWithItsHolderThenReleased) {
    FileLock first;
    // The second argument is how long to keep trying, in seconds, as the waiting test below
    // measures; 0 asks for no wait.
    ASSERT_TRUE(first.Acquire(path, 0, "velmora-tool").Taken());
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(first.Path(), path);
    const LockHolder written = ParseHolderLine(Contents());
    EXPECT_EQ(written.program, "velmora-tool");
    EXPECT_EQ(written.pid, getpid());
    // The start time is checked only for its length: 19 characters, the same length as the time
    // stamps in the HolderLine cases below.
    ASSERT_EQ(written.since.size(), 19u) << Contents();

    // A second open file of the same lock, in the same process, is refused
    // and reads who holds it.
    FileLock second;
    // The refusal is Busy and not Failed, and its holder fields come from the line the first lock
    // wrote, so a caller can say who holds the lock.
    LockOutcome busy = second.Acquire(path, 0, "velmora");
    EXPECT_EQ(busy.state, LockState::Busy);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(busy.holder.program, "velmora-tool");
    EXPECT_EQ(busy.holder.pid, getpid());
    EXPECT_EQ(busy.holder.since, written.since);
    // Rebuilding the line with HolderLine from the parsed fields and comparing it with the file
    // shows that the file still holds exactly the first holder's line.
    EXPECT_EQ(Contents(), HolderLine("velmora-tool", getpid(), written.since)) << "a refused try writes nothing";

    first.Release();
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(fs::exists(path)) << "the lock file stays";
    // The same object that was refused can take the lock once the first lets go, so a Busy answer
    // leaves a FileLock ready for another try.
    EXPECT_TRUE(second.Acquire(path, 0, "velmora").Taken());
    EXPECT_EQ(ParseHolderLine(Contents()).program, "velmora") << "the new holder's line replaces the old";
}

TEST_F(FileLockTest, DestructionAndMovesCarryTheLock) {
    FileLock other;
    {
        FileLock a;
        ASSERT_TRUE(a.Acquire(path, 0, "a").Taken());
        // Move construction carries the held lock across: the moved-from object no longer reports
        // Held, and the lock stays taken the whole time, as the Busy answer to `other` inside the
        // block shows.
        FileLock b(std::move(a));
        EXPECT_FALSE(a.Held());
        EXPECT_TRUE(b.Held());
        FileLock c;
        c = std::move(b);
        EXPECT_EQ(c.Path(), path);
        EXPECT_EQ(other.Acquire(path, 0, "other").state, LockState::Busy);
    }
    // When the block ends, `c` is destroyed holding the lock, and its destructor lets go, so
    // `other` can now take it.
    EXPECT_TRUE(other.Acquire(path, 0, "other").Taken());

    // Assigning over a held lock lets that one go.
    const std::string second = (dir / "second.lock").string();
    FileLock held;
    ASSERT_TRUE(held.Acquire(second, 0, "held").Taken());
    // Move-assigning an empty FileLock over a held one lets go of the held lock first, as `again`
    // taking it shows.
    held = FileLock();
    FileLock again;
    EXPECT_TRUE(again.Acquire(second, 0, "again").Taken());
}

TEST_F(FileLockTest, WaitsForTheHolderToLetGo) {
    FileLock holder;
    ASSERT_TRUE(holder.Acquire(path, 0, "holder").Taken());
    FileLock waiter;
    const auto start = std::chrono::steady_clock::now();
    // With a 0.2 second wait and a holder that never lets go, Acquire keeps trying until the time
    // is up and then answers Busy, so at least 200 ms must pass.
    EXPECT_EQ(waiter.Acquire(path, 0.2, "waiter").state, LockState::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "it waited";

    // The thread releases after 150 ms while the waiter, allowed up to 30 seconds, is still
    // trying. Success therefore shows that Acquire retries during its wait and does not check only
    // once. The lambda captures `holder` by reference, so the join must come before `holder` goes
    // out of scope.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.Release();
    });
    LockOutcome o = waiter.Acquire(path, 30, "waiter");
    release.join();
    EXPECT_TRUE(o.Taken());
}

TEST_F(FileLockTest, ALockOfAKilledProcessIsFree) {
    int ready[2];
    // The pipe lets the child report that it took the lock before the parent tries, so the
    // parent's Busy check cannot run ahead of the child's Acquire.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        FileLock lock;
        const char ok = lock.Acquire(path, 0, "child").Taken() ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        // The child never returns into the test framework. It sleeps until it is killed, keeping
        // its lock open all that time.
        for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    // read blocks until the child has written its one byte, which is 'y' only if its Acquire
    // succeeded.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    FileLock lock;
    LockOutcome busy = lock.Acquire(path, 0, "parent");
    EXPECT_EQ(busy.state, LockState::Busy);
    EXPECT_EQ(busy.holder.program, "child");
    // The holder line names the child's pid, which shows that the child's Acquire wrote the file.
    EXPECT_EQ(busy.holder.pid, child);

    // SIGKILL gives the child no chance to call Release or run destructors, and waitpid waits
    // until it is gone. A successful Acquire afterwards therefore shows that the lock ends with
    // the process itself.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(lock.Acquire(path, 0, "parent").Taken()) << "the kernel let go of the dead process's lock";
    EXPECT_EQ(ParseHolderLine(Contents()).pid, getpid());
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeIsAFailureWithTheReason) {
    // A plain file named "file" makes any path through it fail with ENOTDIR. "readonly" gets only
    // read and search rights, so creating a file inside it fails with EACCES.
    std::ofstream(dir / "file") << "x";
    fs::create_directory(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path lockPath;
        int error;
    } cases[] = {
        {dir / "missing" / "velmora.lock", ENOENT},
        {dir / "file" / "velmora.lock", ENOTDIR},
        {dir / "readonly" / "velmora.lock", EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockPath.string());
        if (c.error == EACCES && geteuid() == 0) continue;  // root writes into any folder
        FileLock lock;
        // Even with a 0.1 second wait the answer is Failed and not Busy. Its error text is the
        // strerror message of the errno the case expects.
        LockOutcome o = lock.Acquire(c.lockPath.string(), 0.1, "velmora");
        EXPECT_EQ(o.state, LockState::Failed) << "not busy: waiting would not help";
        EXPECT_EQ(o.error, std::strerror(c.error));
        EXPECT_FALSE(lock.Held());
    }
    // Gives the owner full rights on the folder again before TearDown removes the directory.
    fs::permissions(dir / "readonly", fs::perms::owner_all);
}

// Whatever the lock's path names instead of a lock file is neither written
// nor cut: a symbolic link to another file (or to a file yet to be made), a
// second name of another file, a pipe, a file holding more than a holder
// line. A holder's line of an earlier run is no obstacle.
TEST_F(FileLockTest, WhatIsNoLockFileIsRefusedAndLeftAsItIs) {
    // The explicit length 9 makes the string take every byte of the literal, including bytes after
    // a zero byte, where the char-pointer constructor would stop. The appended lines make it more
    // than a holder line.
    const std::string data = std::string("\x02\0\x05\0Hello", 9) + "\nmore lines\n";
    auto writeData = [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << data; };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    } cases[] = {
        {"symbolic link", [&] { writeData(dir / "main.inv"); fs::create_symlink(dir / "main.inv", path); },
         "a symbolic link, not a lock file"},
        {"dangling symbolic link", [&] { fs::create_symlink(dir / "made-by-the-lock", path); },
         "a symbolic link, not a lock file"},
        {"hard link", [&] { writeData(dir / "main.inv"); fs::create_hard_link(dir / "main.inv", path); },
         "a file with other names (hard links), not a lock file"},
        {"pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "not a regular file, so not a lock file"},
        {"data", [&] { writeData(path); }, "a file holding more than a lock holder's line, left as it is"},
        {"large", [&] { std::ofstream(path) << std::string(4096, 'x'); },
         "a file larger than a lock file, left as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory, so a link, pipe or file made by one case never
        // meets the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        // Only the link cases make main.inv; for those, the test checks afterwards that its bytes
        // are exactly `data`.
        const bool isData = fs::exists(dir / "main.inv");
        FileLock lock;
        LockOutcome o = lock.Acquire(path, 0.1, "velmora-tool");
        EXPECT_EQ(o.state, LockState::Failed);
        EXPECT_EQ(o.error, c.problem);
        EXPECT_FALSE(lock.Held());
        // The dangling link points at made-by-the-lock. That this file still does not exist shows
        // Acquire made no file through the link.
        EXPECT_FALSE(fs::exists(dir / "made-by-the-lock"));
        if (isData) {
            std::ifstream f(dir / "main.inv", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), data);
        }
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A file holding only a holder line, as an earlier run leaves it, is no obstacle: it is taken
    // over and its line is replaced by the new holder's.
    std::ofstream(path) << HolderLine("velmora", 999999, "2026-01-02 03:04:05");
    FileLock lock;
    EXPECT_TRUE(lock.Acquire(path, 0, "velmora-tool").Taken());
    EXPECT_EQ(ParseHolderLine(Contents()).program, "velmora-tool");
}

TEST(HolderLine, ReadsBackWhatIsWrittenAndNothingElse) {
    struct Case {
        std::string line;
        std::string program;
        long pid;
        std::string since;
    } cases[] = {
        {HolderLine("velmora-tool", 1234, "2026-12-14 10:22:05"), "velmora-tool", 1234, "2026-12-14 10:22:05"},
        {"my program 7 2026-01-02 03:04:05\nrest", "my program", 7, "2026-01-02 03:04:05"},
        {"", "", 0, ""},
        {"velmora 2026-12-14 10:22:05", "", 0, ""},       // no process id
        {"velmora x12 2026-12-14 10:22:05", "", 0, ""},   // not a number
        {"1234 2026-12-14 10:22:05", "", 0, ""},          // no program
        {"velmora 1234 2026-12-14", "", 0, ""},           // no time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each malformed case parses to empty program and time with pid 0, and Known() is true
        // exactly when the pid is nonzero. The second case shows that a program name may contain a
        // space and that text after the line end is ignored.
        LockHolder h = ParseHolderLine(c.line);
        EXPECT_EQ(h.program, c.program);
        EXPECT_EQ(h.pid, c.pid);
        EXPECT_EQ(h.since, c.since);
        EXPECT_EQ(h.Known(), c.pid != 0);
    }
}

}  // namespace
}  // namespace velmora
