#pragma once
// Delimited text as spreadsheets and other programs write it (RFC 4180):
// fields split by a delimiter, quoted fields with doubled quotes and line
// breaks inside, CR LF, LF or CR line ends.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::exchange {

using DelimitedRow = std::vector<std::string>;

// What delimited text may hold, so that no file takes all the memory: the
// text of one row (line breaks inside quotes included), the fields of one
// row, the fields of the whole text, and the text itself (a longer file is
// refused before it is read).
constexpr std::size_t kMaxDelimitedRowBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxDelimitedRowFields = 1024;
constexpr std::size_t kMaxDelimitedFields = 4'000'000;
constexpr std::uintmax_t kMaxDelimitedBytes = std::uintmax_t{64} << 20;

// The rows of text, at most maxRows of them (the rest is not read); false
// when a quoted field is never closed, a row passes a limit above or the
// text holds a NUL byte (UTF-16 text, or no text at all); problem, when
// given, then says which and where ("Line 3 is longer than 1 MB").
bool ParseDelimited(std::string_view text, char delimiter, std::vector<DelimitedRow>& rows,
                    std::string* problem = nullptr, std::size_t maxRows = std::numeric_limits<std::size_t>::max());

// The delimiter of a header line: tab, semicolon or comma, whichever the
// first line holds most of outside quotes (comma when none).
char DetectDelimiter(std::string_view text);

// The text as Windows-1252: UTF-8 (with or without a byte order mark) is
// converted, anything else is taken as Windows-1252 already.
std::string DelimitedTextAsCp1252(std::string_view bytes);

// A field written for a CSV file: quoted when it holds a comma, a quote or a
// line break. The bytes are kept: the exchange formats use it.
std::string CsvField(std::string_view s);
// A field of a CSV file meant for people, opened in a spreadsheet: as
// CsvField, and a text that a spreadsheet would take for a formula (one
// starting with =, +, -, @, a tab or a CR) gets a ' in front.
std::string SafeCsvField(std::string_view s);

}  // namespace velmora::exchange
