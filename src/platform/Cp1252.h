#pragma once
// Windows-1252, the encoding of every text the program stores and
// exchanges, to and from UTF-8, the encoding of the platform.

#include <string>
#include <string_view>

namespace velmora {

// Windows-1252 bytes to UTF-8 (bytes that Windows-1252 leaves undefined map
// to the C1 control of the same number).
std::string Cp1252ToUtf8(std::string_view cp1252);
// UTF-8 to Windows-1252; characters without a Windows-1252 form (and bad
// UTF-8 sequences) become "?". lossy, when given, is set when that happened.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossy = nullptr);

}  // namespace velmora
