#pragma once
// The program's start: splash, databases, main window.

#include <memory>

namespace velmora {

struct App;
class QtUi;
class frmMain;

// Shows the splash, installs the starter catalogue on a first run, loads the
// databases and shows the main window. Returns the main window, or nullptr
// when the program cannot run (the user has been told why).
std::unique_ptr<frmMain> StartVelmora(App& app, QtUi& ui);

}  // namespace velmora
