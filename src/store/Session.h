#pragma once
// Start-up, shut-down and the database commands of the main window's File
// menu. The windows call these with the user's choices; every rule is here.

#include <functional>
#include <optional>
#include <string>

#include "store/App.h"

namespace velmora {

// True when none of the eight catalogue files is in the program folder: a
// first run, on which the starter catalogue is installed.
bool NoMasterFiles(const App& app);

// The start-up work between splash and main window: options, catalogue,
// last user database. False when the program cannot run (the fatal message
// has been shown).
bool InitDatabases(App& app);
// Writes the missing files of the empty default database (main.inv and
// main.col in the program folder) and makes it the current one; false when
// they could not be written (the error has been shown).
bool CreateDefaultDatabase(App& app);

// Whether a user database is open. The commands that need one call
// RequireDatabase, which says "Open or create a database first" when none
// is.
bool DatabaseOpen(const App& app);
bool RequireDatabase(App& app);

// The exit: saves both databases, offers the backup when the option asks
// for it (backup runs the two backups into the backup folder), writes the
// options. The caller then ends the process.
void ShutDown(App& app, const std::function<void(App&)>& backup);

// The closing save of a window that changed a database: the database is
// written, and a failure shows the fixed fatal message. The window closes
// anyway.
void SaveCatalogueOnClose(App& app);
void SaveUserDatabaseOnClose(App& app);
// Before a command that replaces tables (an import, a restore, another
// user database): writes what changed in both databases. False when a
// write failed (the write has shown why); the command then stops.
bool SaveChangedDatabases(App& app);

// The File menu commands. chosen is the file dialog's answer, nullopt when
// the user cancelled; paths are native. releaseWindows runs before the open
// database is switched or closed: the windows that show its records close,
// each saving what it changed into the database it belongs to. False (a
// window stayed open) stops the command.
using ReleaseWindows = std::function<bool()>;
void NewDatabase(App& app, const std::optional<std::string>& chosen, const ReleaseWindows& releaseWindows = {});
void OpenDatabase(App& app, const std::optional<std::string>& chosen, const ReleaseWindows& releaseWindows = {});
void CloseDatabase(App& app, const ReleaseWindows& releaseWindows = {});

// The integrity commands; a declined repair ends the program at once.
void RebuildMasterDatabase(App& app);
void RebuildInventoryDatabase(App& app);

}  // namespace velmora
