/*
 * Takes the file locks of the catalogue and of the current user database, words the sentence shown
 * when another program holds one, and switches the program to read-only when the user agrees or
 * the folder cannot be written. The two OrGoReadOnly functions try the lock first, then check the
 * folder, and only then ask the question. They set app.readOnly, and app.readOnlyFolder for an
 * unwritable folder. SkipReadOnlySave is what the save paths run while read-only: it writes
 * nothing and shows the notice once.
 */
#include "store/Locks.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// "in use by velmora-tool (process 1234) since 2026-12-14 10:22:05", or
// how the lock file failed.
std::string Reason(const LockOutcome& outcome, const std::string& lockPath) {
    // A Failed outcome reports the lock file's path and its error. A holder with no recorded
    // details gets a generic sentence.
    if (outcome.state == LockState::Failed)
        return "cannot be locked against other programs (" + PathText(lockPath) + ": " + outcome.error + ")";
    const LockHolder& h = outcome.holder;
    if (!h.Known()) return "is in use by another program";
    return "is in use by " + h.program + " (process " + std::to_string(h.pid) + ") since " + h.since;
}

// Compares file identity rather than text, so two spellings of one path match. When either file
// cannot be examined, equivalent sets ec and returns false, and the lock counts as not held.
bool HoldsLockOf(const FileLock& lock, const std::string& lockPath) {
    if (!lock.Held()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(lock.Path(), lockPath, ec);
}

// The question of a lock that another program holds; true: go on read-only.
bool AskReadOnly(App& app, const std::string& message, std::string_view title) {
    return app.ui.Message(message +
                              "\r\n\r\nDo you want to open it read-only? You can look at everything, but changes "
                              "you make are not saved.",
                          title, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

}  // namespace

bool FolderWritable(const std::string& folder) {
    // An empty folder, as parent_path gives for a bare file name, means the current directory.
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

namespace {

// The lock could not be had because its folder cannot be written: read
// without it.
bool GoReadOnlyFolder(App& app, const std::string& folder) {
    // A writable folder returns false, which sends the caller on to ask the question.
    if (FolderWritable(folder)) return false;
    app.readOnly = true;
    app.readOnlyFolder = true;
    return true;
}

}  // namespace

std::string CatalogueLockPath(const App& app) { return app.DataFile("velmora.lock"); }

std::string UserLockPath(const std::string& inventoryPath) { return inventoryPath + ".lock"; }

std::string MsgCatalogueLocked(const App& app, const LockOutcome& outcome) {
    return "The catalogue in " + PathText(app.dataDir.string()) + " " + Reason(outcome, CatalogueLockPath(app)) + ".";
}

std::string MsgUserLocked(const std::string& inventoryPath, const LockOutcome& outcome) {
    return "The database " + PathText(inventoryPath) + " " + Reason(outcome, UserLockPath(inventoryPath)) + ".";
}

LockResult LockCatalogue(App& app, double waitSeconds) {
    LockOutcome o = app.catalogueLock.Acquire(CatalogueLockPath(app), waitSeconds, app.programName);
    if (o.Taken()) return {true, {}};
    return {false, MsgCatalogueLocked(app, o)};
}

LockResult LockUserDatabase(const App& app, const std::string& inventoryPath, FileLock& lock, double waitSeconds) {
    const std::string path = UserLockPath(inventoryPath);
    // app.userLock already holds this file, so lock is left unheld; LockUserDatabaseOrGoReadOnly
    // relies on exactly that.
    if (HoldsLockOf(app.userLock, path)) return {true, {}};
    LockOutcome o = lock.Acquire(path, waitSeconds, app.programName);
    if (o.Taken()) return {true, {}};
    return {false, MsgUserLocked(inventoryPath, o)};
}

bool LockCatalogueOrGoReadOnly(App& app) {
    LockResult r = LockCatalogue(app);
    // A lock taken, or an earlier Yes, ends here without a question.
    if (r.taken || app.readOnly) return true;
    if (GoReadOnlyFolder(app, app.dataDir.string())) return true;
    if (!AskReadOnly(app, r.message, "Catalogue in Use")) return false;
    app.readOnly = true;
    return true;
}

bool LockUserDatabaseOrGoReadOnly(App& app) {
    FileLock lock;
    LockResult r = LockUserDatabase(app, app.user.sCurrentDB, lock);
    // A lock held before, unless it is this database's, belonged to the
    // database that was current before.
    const bool heldAlready = r.taken && !lock.Held();
    // When taking failed, lock holds nothing and still replaces app.userLock.
    if (!heldAlready) app.userLock = std::move(lock);
    if (r.taken || app.readOnly) return true;
    if (GoReadOnlyFolder(app, std::filesystem::path(app.user.sCurrentDB).parent_path().string())) return true;
    if (!AskReadOnly(app, r.message, "Database in Use")) return false;
    app.readOnly = true;
    return true;
}

int16_t SkipReadOnlySave(App& app) {
    auto any = [](const auto& flags) {
        for (bool f : flags)
            if (f) return true;
        return false;
    };
    // User flags count only while a user database is open. The flags stay set, and the function
    // returns 0 whatever happened.
    const bool changed = any(app.master.bMasterChanged) || (!app.user.bClosed && any(app.user.bUserChanged));
    // readOnlyNoticeShown limits the notice to the first save that finds changes. Its wording
    // depends on whether read-only came from the folder.
    if (changed && !app.readOnlyNoticeShown) {
        app.readOnlyNoticeShown = true;
        app.ui.Message(app.readOnlyFolder ? kMsgReadOnlyFolder : kMsgReadOnly, "Read-Only", Icon::Information,
                       Buttons::Ok);
    }
    return 0;
}

}  // namespace velmora
