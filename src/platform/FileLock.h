#pragma once
// One writer at a time: an exclusive lock on a lock file, taken with
// flock(2). The holder writes one line into the file (program, process id,
// the time it took the lock) so that a program that finds the lock taken
// can say who has it. The kernel drops the lock when its holder's file is
// closed, also when the process dies; the file itself stays.
//
// flock locks belong to an open file: two FileLocks on the same path
// exclude each other, also within one process.

#include <string>
#include <string_view>

namespace velmora {

// Who holds a lock, as the holder wrote it. Empty when the holder wrote
// nothing (yet), as a program other than ours would.
struct LockHolder {
    std::string program;
    long pid = 0;
    std::string since;  // "YYYY-MM-DD HH:MM:SS", local time
    bool Known() const { return pid != 0; }
};

enum class LockState {
    Taken,   // the lock is ours
    Busy,    // another open file holds it; holder says who
    Failed,  // the lock file could not be opened or locked; error says why
};

struct LockOutcome {
    LockState state = LockState::Failed;
    LockHolder holder;  // Busy
    std::string error;  // Failed: the system's reason ("Permission denied")
    bool Taken() const { return state == LockState::Taken; }
};

// The holder line and its reading; a line that does not parse gives an
// unknown holder.
std::string HolderLine(std::string_view program, long pid, std::string_view since);
LockHolder ParseHolderLine(std::string_view line);

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries to lock path (creating the file), polling every 50 ms for up to
    // waitSeconds (0: one try). A lock held before is released first.
    LockOutcome Acquire(const std::string& path, double waitSeconds, std::string_view programName);
    // Lets go of the lock; the file stays. Nothing when none is held.
    void Release();

    bool Held() const { return fd_ >= 0; }
    // The lock file of the lock held, empty when none is.
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace velmora
