#pragma once
// Loading and saving both databases.

#include <array>
#include <cstdint>
#include <string>

#include "platform/FileErrors.h"
#include "store/App.h"

namespace velmora {

// What the checks repaired, so that a caller can save the repaired tables.
struct CheckReport {
    std::array<bool, 8> masterRepaired{};  // by bMasterChanged position
    bool inventoryRepaired = false;
};

// The catalogue files in the program folder.
std::string MasterFilePath(const App& app, MasterFile f);

// Reads the eight catalogue files, checks them (ending the program when
// corrupt records are left), starts the conversion of an older catalogue and
// shows the price date. 0 or the error number of a failed file.
int16_t LoadMaster(App& app, CheckReport* check = nullptr);
// Writes every flagged catalogue file, all or none (the flags stay set
// when the save failed); stores Version "1.81" always.
int16_t SaveMaster(App& app);
// Replaces the catalogue by an empty one, on disk too.
void InitMasterDatabase(App& app);

// The commit records of the saves (see CommitFiles): of the catalogue in
// the program folder, of a user database beside its inventory file.
std::string MasterCommitRecord(const App& app);
std::string UserCommitRecord(const std::string& inventoryPath);

// Finishes or undoes every interrupted commit of the catalogue folder and
// of the user database at inventoryPath (none when empty), before anything
// of them is read or written. An error when a file could not be settled.
ErrorInfo RecoverPending(const App& app, const std::string& inventoryPath);
// Only the catalogue folder's (whose record may name the user database at
// inventoryPath, after a restore). Neither recovers anything read-only.
ErrorInfo RecoverCatalogue(const App& app, const std::string& inventoryPath);

// The collections file that pairs with an inventory file, always in its
// folder: the last four characters of the path replaced by ".col"; a name
// too short for that gets ".col" in place of its extension, or added.
std::string CollectionsPath(const std::string& inventoryPath);

// Reads the database named by sCurrentDB.
int16_t OpenUserDatabase(App& app);
// Writes the flagged files of the open user database, both or neither.
int16_t SaveUserDatabase(App& app);
// Writes the flagged files of both databases in one commit: every file of
// both or none (the flags stay set when it failed). Version "1.81" stored
// for both.
int16_t SaveDatabases(App& app);
// Empties the user database and writes its two files empty.
void InitUserDatabase(App& app);

// The rebuild of databases written by older versions. It goes through the
// exchange files, so the exchange code provides it (exchange/Conversion.h)
// and the program hands it to the App; a load that finds an older database
// asks it.
class DatabaseConverter {
public:
    virtual ~DatabaseConverter() = default;
    virtual void ConvertMaster(App& app) const = 0;
    virtual void ConvertInventory(App& app) const = 0;
};

}  // namespace velmora
