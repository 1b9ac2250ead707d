#pragma once
// Copies of both databases in the backup folder, and their restore. The
// metal prices, the currencies and the exchange rates go with the catalogue
// and the value history with the user database, when they are there.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/App.h"
#include "store/BinaryIO.h"
#include "store/Session.h"

namespace velmora {

// The part of a path after its last backslash or slash (the whole path
// when it has neither).
std::string FileNameOf(std::string_view path);

// The setting Config/BackupFolder; by default VelmoraBackup in the user's
// home folder. A backup creates it when it is missing.
std::string BackupFolder(const App& app);
void SetBackupFolder(App& app, const std::string& folder);

// The copies of the open user database in the backup folder.
std::string BackupInventoryPath(const App& app, const std::filesystem::path& folder);

// A set of files read into memory, to be written together.
struct FileSet {
    std::vector<PendingWrite> files;
};

// A backup is a set: each step reads its database files into the set (the
// first file that cannot be read shows the file error box naming it and
// ends the step; 0 or the error number), and CommitBackup writes the set
// into the backup folder (created when missing) with a record of what it
// holds, every file or none, so that the earlier set stays whole until the
// new one is. With no user database on the disk the user step has nothing
// to take and succeeds.
int16_t BackupMaster(App& app, const std::filesystem::path& folder, FileSet& set);
int16_t BackupUserDatabase(App& app, const std::filesystem::path& folder, FileSet& set);
int16_t CommitBackup(App& app, const std::filesystem::path& folder, FileSet& set);

// A restore first reads every backup file into memory, and replaces the
// database files only when all of them could be read and belong to the
// backup set in the folder (a folder without a set record, written by an
// earlier version, is taken file by file).
struct BackupSetFile {
    std::size_t size = 0;
    uint32_t crc = 0;
};
struct RestoreSet : FileSet {
    bool opened = false;
    // The files the folder's set record lists, by name; none without one.
    std::optional<std::map<std::string, BackupSetFile>> held;
};
// Each reads its backup files into the set and checks that every one reads
// to its end as the file it stands for (the first missing or damaged copy
// shows the file error box naming it and ends the step). 0 or the error
// number. A backup that does not hold one of the text files that go with
// the databases (made before it existed) leaves the current one as it is.
int16_t RestoreMaster(App& app, const std::filesystem::path& folder, RestoreSet& set);
int16_t RestoreUserDatabase(App& app, const std::filesystem::path& folder, RestoreSet& set);
// Writes the set over the database files, each file atomically. 0 or the
// error number (shown in the file error box).
int16_t CommitRestore(App& app, RestoreSet& set);

// The work of the backup command after its prompt: the hourglass, both
// backups. True when both succeeded.
bool BackupDatabases(App& app, const std::filesystem::path& folder);
// The work of the restore command after its prompt: both restores, then,
// when every file was read and written, reloading the catalogue and
// reopening the user database (with their fatal messages).
enum class RestoreOutcome { Restored, NotCopied, CatalogueUnreadable, UserDatabaseUnreadable };
RestoreOutcome RestoreDatabases(App& app, const std::filesystem::path& folder);

// The backup run at exit after the user said Yes (ShutDown asks): both
// backups into the backup folder, without the backup command's question.
void BackupAtExit(App& app);

// The backup window's commands: a question naming the folder, then the
// work. Close
// when the window is done; StayOpen after a cancelled prompt, or when the
// restored catalogue could not be loaded.
enum class AfterCommand { StayOpen, Close };
AfterCommand BackupCommand(App& app);
// releaseWindows runs after the prompt, before anything is copied: the
// other windows show records the restore replaces. False (a window stayed
// open) stops the restore.
AfterCommand RestoreCommand(App& app, const ReleaseWindows& releaseWindows = {});

// The questions of the two commands, naming the backup folder.
std::string MsgBackupToFolder(const std::string& folder);
std::string MsgRestoreFromFolder(const std::string& folder);
// The question at exit.
std::string MsgBackupAtExit(const std::string& folder);

}  // namespace velmora
