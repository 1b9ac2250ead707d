#pragma once
// Picture file names as the records store them: relative to the program
// folder, with backslashes, as the database files have always held them.

#include <filesystem>
#include <string>

#include "platform/FileErrors.h"
#include "store/Records.h"

namespace velmora {

// The file a stored picture name (Windows-1252) stands for (a native path;
// empty for an empty name). A name stored as an absolute path is taken as it is.
std::filesystem::path PictureFile(const std::filesystem::path& programFolder, const std::string& name);

// The name to store (Windows-1252) for a chosen file (a native path): relative to the
// program folder with backslashes when the file lies inside it, else the
// absolute path, so that the picture is still found.
std::string PictureName(const std::filesystem::path& programFolder, const std::filesystem::path& chosen);

}  // namespace velmora
