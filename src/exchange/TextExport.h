#pragma once
// The semicolon-delimited exports of the catalogue (one line per coin) and
// of the inventory (one line per record), for other programs.

#include <string>

#include "store/App.h"

namespace velmora {

// Write the file at path, replacing any file of that name; true when it
// was written. A failed write shows the file error box naming the file.
// Numbers are written with "." whatever the regional settings.
bool ExportMasterText(App& app, const std::string& path);
bool ExportInventoryText(App& app, const std::string& path);

// The texts of the two files.
std::string MasterText(const App& app);
std::string InventoryText(const App& app);

}  // namespace velmora
