#pragma once
// The catalogue a new installation starts with.

#include <filesystem>

#include "store/App.h"

namespace velmora {

// The starter catalogue's exchange file: $VELMORA_STARTER when set, else
// ../share/velmora/starter.csf beside an installed program, else
// data/starter.csf beside the program (../data or data), else the one in
// the source tree. Empty when none is found.
std::filesystem::path StarterCataloguePath();

// Creates the empty catalogue files and imports the starter catalogue
// quietly, as an installer would, on a first run (the shell's
// InstallStarterCatalogue). False when the starter file was not found or
// could not be read: the empty catalogue is left.
bool InstallStarter(App& app);

}  // namespace velmora
