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
// UTF-8 from another program to Windows-1252, keeping every letter it can:
// a word with a character Windows-1252 lacks is transliterated into Latin
// letters ("Haléřů" "Haleru", "Łódź" "Lodz", CJK and Hebrew into Latin),
// and a character with no transliteration becomes its code in brackets
// ("[U+2191]"); never "?" where the source had none.
std::string Utf8ToCp1252Nearest(std::string_view utf8);

}  // namespace velmora
