#pragma once
// One writer at a time. A program that writes the catalogue holds the lock
// of the program folder (velmora.lock there); one that has a user database
// open holds that database's lock (<inventory file>.lock beside it). The
// program that finds a lock taken may go on read-only: it then writes
// neither database (SaveMaster and SaveUserDatabase skip their work and keep
// the change flags), and velmora-tool gives up instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileLock.h"
#include "store/App.h"

namespace velmora {

std::string CatalogueLockPath(const App& app);
std::string UserLockPath(const std::string& inventoryPath);

// Why a lock could not be had, in one sentence: who holds it and since
// when, or why the lock file could not be used.
std::string MsgCatalogueLocked(const App& app, const LockOutcome& outcome);
std::string MsgUserLocked(const std::string& inventoryPath, const LockOutcome& outcome);

inline constexpr std::string_view kMsgReadOnly =
    "Velmora is running read-only because another program is using the catalogue or the database: your changes "
    "are not saved.";
inline constexpr std::string_view kMsgReadOnlyFolder =
    "Velmora is running read-only because the folder of the catalogue or the database cannot be written (a "
    "read-only disk or folder): your changes are not saved.";
// The words the main window's title and status line add in read-only.
inline constexpr std::string_view kTitleReadOnly = " [read-only]";
inline constexpr std::string_view kTitleReadOnlyFolder = " [read-only folder]";

// Whether the program may write into folder (create and rename files
// there). A folder it may not write is read without a lock: nobody can
// change it through this program either.
bool FolderWritable(const std::string& folder);

// A lock taken, or the sentence that says why not.
struct LockResult {
    bool taken = false;
    std::string message;
};
// The catalogue lock into app.catalogueLock, waiting up to waitSeconds.
LockResult LockCatalogue(App& app, double waitSeconds = 0);
// The lock of the user database at inventoryPath into lock; nothing is
// taken when app.userLock already holds that lock.
LockResult LockUserDatabase(const App& app, const std::string& inventoryPath, FileLock& lock, double waitSeconds = 0);

// At the program's start: take the lock, or, when another program has it,
// ask whether to go on read-only (Yes sets app.readOnly). False when the
// user said No. Once read-only, a database that is in use opens without a
// second question. A folder that cannot be written opens read-only without
// a lock and without a question (app.readOnlyFolder).
bool LockCatalogueOrGoReadOnly(App& app);
// The same for the user database named by app.user.sCurrentDB, into
// app.userLock.
bool LockUserDatabaseOrGoReadOnly(App& app);

// The first line of SaveMaster and SaveUserDatabase in read-only: nothing
// is written and the change flags stay set; the first save while something
// is changed says so, once.
int16_t SkipReadOnlySave(App& app);

}  // namespace velmora
