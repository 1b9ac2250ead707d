#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

namespace velmora {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(50);
// The longest holder line a lock file holds (a longer program name is cut).
constexpr std::size_t kMaxHolderLine = 512;

std::string LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The holder line of an open lock file. A holder that has just taken the
// lock may not have written its line yet: an empty file is read again a
// few times.
LockHolder ReadHolder(int fd) {
    for (int tries = 0; tries < 5; ++tries) {
        char buffer[512];
        ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
        if (n > 0) return ParseHolderLine(std::string_view(buffer, static_cast<std::size_t>(n)));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

void WriteHolder(int fd, std::string_view programName) {
    const std::string line =
        HolderLine(programName.substr(0, kMaxHolderLine / 2), static_cast<long>(getpid()), LocalTimeNow());
    // The line only tells who has the lock: a lock whose line could not be
    // written is still held. It is written over the old one, which is then
    // cut to its length: a file truncated to nothing would be flushed to
    // the disk when it is closed (ext4 does so), which makes a release
    // take milliseconds.
    if (pwrite(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) return;
    [[maybe_unused]] int cut = ftruncate(fd, static_cast<off_t>(line.size()));
}

// Why the open file is no lock file, or "": a lock file is a regular file
// of one name holding at most one short line of text (the holder's, or
// nothing). Anything else is never written: the path may have been made
// to name another file.
std::string NotALockFile(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file, so not a lock file";
    if (st.st_nlink != 1) return "a file with other names (hard links), not a lock file";
    if (st.st_size == 0) return {};
    if (st.st_size > static_cast<off_t>(kMaxHolderLine)) return "a file larger than a lock file, left as it is";
    char buffer[kMaxHolderLine];
    const ssize_t n = pread(fd, buffer, sizeof buffer, 0);
    if (n < 0) return std::strerror(errno);
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    const auto newline = text.find('\n');
    if (text.find('\0') != std::string_view::npos || (newline != std::string_view::npos && newline + 1 != text.size()))
        return "a file holding more than a lock holder's line, left as it is";
    return {};
}

}  // namespace

std::string HolderLine(std::string_view program, long pid, std::string_view since) {
    return std::string(program) + " " + std::to_string(pid) + " " + std::string(since) + "\n";
}

LockHolder ParseHolderLine(std::string_view line) {
    if (auto end = line.find('\n'); end != std::string_view::npos) line = line.substr(0, end);
    // From the back: the time, the date, the process id; the program name
    // is what is left.
    auto cut = [&line]() -> std::string_view {
        auto space = line.rfind(' ');
        if (space == std::string_view::npos) return {};
        std::string_view field = line.substr(space + 1);
        line = line.substr(0, space);
        return field;
    };
    std::string_view time = cut(), date = cut(), pidText = cut();
    if (time.size() != 8 || date.size() != 10 || pidText.empty() || line.empty()) return {};
    long pid = 0;
    for (char c : pidText) {
        if (c < '0' || c > '9') return {};
        pid = pid * 10 + (c - '0');
    }
    if (pid == 0) return {};
    return {std::string(line), pid, std::string(date) + " " + std::string(time)};
}

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
    other.path_.clear();
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

LockOutcome FileLock::Acquire(const std::string& path, double waitSeconds, std::string_view programName) {
    Release();
    LockOutcome outcome;
    // Never through a symbolic link, and never waiting on a device or a
    // pipe put where the lock file goes.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        outcome.error = errno == ELOOP ? "a symbolic link, not a lock file" : std::strerror(errno);
        return outcome;
    }
    if (std::string why = NotALockFile(fd); !why.empty()) {
        outcome.error = why;
        close(fd);
        return outcome;
    }
    // Far beyond any wait a person would ask for, short of overflowing the
    // clock.
    waitSeconds = std::clamp(waitSeconds, 0.0, 1e8);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(waitSeconds));
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Once more under the lock: the file is only written while it
            // is ours and still a lock file.
            if (std::string why = NotALockFile(fd); !why.empty()) {
                outcome.error = why;
                close(fd);
                return outcome;
            }
            WriteHolder(fd, programName);
            fd_ = fd;
            path_ = path;
            outcome.state = LockState::Taken;
            return outcome;
        }
        const int e = errno;
        if (e == EINTR) continue;
        if (e != EWOULDBLOCK) {
            outcome.error = std::strerror(e);
            close(fd);
            return outcome;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
    }
    outcome.state = LockState::Busy;
    outcome.holder = ReadHolder(fd);
    close(fd);
    return outcome;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    // Closing the last descriptor of the open file drops the lock.
    close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace velmora
