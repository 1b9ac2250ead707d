#pragma once
// The main window's commands of the exchange subsystem.

namespace velmora {

struct App;
class WindowManager;

// File > Export > Inventory Database / Master Database: asks for a text
// file and writes the semicolon-delimited export.
void ExportTextCommand(App& app, WindowManager& wm, bool inventory);

}  // namespace velmora
