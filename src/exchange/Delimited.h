#pragma once
// Delimited text as spreadsheets and other programs write it (RFC 4180):
// fields split by a delimiter, quoted fields with doubled quotes and line
// breaks inside, CR LF, LF or CR line ends.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::exchange {

using DelimitedRow = std::vector<std::string>;

// The rows of text; false when a quoted field is never closed.
bool ParseDelimited(std::string_view text, char delimiter, std::vector<DelimitedRow>& rows);

// The delimiter of a header line: tab, semicolon or comma, whichever the
// first line holds most of outside quotes (comma when none).
char DetectDelimiter(std::string_view text);

// The text as Windows-1252: UTF-8 (with or without a byte order mark) is
// converted, anything else is taken as Windows-1252 already.
std::string DelimitedTextAsCp1252(std::string_view bytes);

// A field written for a CSV file: quoted when it holds a comma, a quote or a
// line break.
std::string CsvField(std::string_view s);

}  // namespace velmora::exchange
