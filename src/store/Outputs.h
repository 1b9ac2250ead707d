#pragma once
// The files a user names for the program to write: exports, reports, saved
// rows and mappings, backups, and the tool's --out and --report. None may
// be a file of the open data or the file being read: a slip of the hand
// would replace a database by a report. Every such file is written to a
// temporary beside it and renamed over it (WriteFileAtomic), so a failed
// write leaves what was there.

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"
#include "store/App.h"

namespace velmora {

// What path is among the open data (its catalogue files, its user
// database's two files, the value history, the metal prices, their lock
// files and commit records, and the names a save gives them on the way),
// or "the file being read" for one of sources; empty when it is none. Paths
// are compared as the system resolves them (links and "..").
std::string DataFileRole(const App& app, const std::string& path, const std::vector<std::string>& sources = {});
// An error naming path and its role when it may not be written, or the
// system's reason when it cannot be (no such folder, a folder that may not
// be written, a read-only file or no file at all in the way); none
// otherwise.
ErrorInfo CheckOutputPath(const App& app, const std::string& path, const std::vector<std::string>& sources = {});
// CheckOutputPath, then WriteFileAtomic.
ErrorInfo WriteOutputFile(const App& app, const std::string& path, std::string_view bytes,
                          const std::vector<std::string>& sources = {});

}  // namespace velmora
