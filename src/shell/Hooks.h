#pragma once
// Work the shell starts but other parts of the program carry out. Each hook
// is defined once, in Hooks.cpp: replace its body there when the real work
// exists.

#include "exchange/Starter.h"

namespace velmora {

struct App;

// First run: the program folder holds none of the catalogue files. Installs
// the chosen regions of the starter catalogue there.
void InstallStarterCatalogue(App& app, const StarterRegions& regions);

}  // namespace velmora
