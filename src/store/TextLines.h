#pragma once
// Text files that grow by whole lines (the value history, the metal prices).

#include <string>
#include <string_view>

#include "platform/FileErrors.h"

namespace velmora {

// Adds whole lines (each ended by "\n") to the end of a text file, written
// whole beside itself and renamed over it (WriteFileAtomic): a missing or
// empty file starts with the line header, a last line without its end gets
// one; the lines already there stay as they are. A file that cannot be read
// is left alone (its error).
ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines);

}  // namespace velmora
