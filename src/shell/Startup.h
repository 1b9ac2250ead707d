#pragma once
// The program's start: splash, databases, main window.

#include <functional>
#include <memory>

namespace velmora {

struct App;
class MainFrame;
class frmMain;

// Shows the splash, installs the starter catalogue on a first run, loads the
// databases and shows the main window. Returns the main window, or nullptr
// when the program cannot run (the user has been told why). attach hands the
// main window to the Ui (nullptr takes it back).
std::unique_ptr<frmMain> StartVelmora(App& app, const std::function<void(MainFrame*)>& attach);

}  // namespace velmora
