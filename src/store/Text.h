#pragma once
// Texts as the files hold them: line ends, trimming and fixed-width fields.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// A multi-line text with the line ends the files hold: every line feed
// that has no carriage return before it gets one ("a\nb" is "a\r\nb").
std::string CrLfLines(std::string_view text);

// Spaces trimmed from both ends.
std::string_view Trim(std::string_view s);

// The text left-aligned in a field of width characters: padded on the right
// with spaces, cut when longer.
std::string PadRight(std::string_view s, std::size_t width);
// Right-aligned in width characters: padded on the left; a longer text is
// returned whole.
std::string PadLeft(std::string_view s, std::size_t width);

// A text for a cell of a file a spreadsheet opens: one that starts with =,
// +, -, @, a tab or a CR would be taken for a formula and gets a ' in
// front. For text cells only: numbers keep their sign.
std::string SpreadsheetText(std::string_view s);

}  // namespace velmora
