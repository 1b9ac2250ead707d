/*
 * Splits delimited text into rows of fields with a quote-aware scanner, picks the delimiter from
 * the first line, converts UTF-8 input to Windows-1252, and quotes fields for writing.
 * ParseDelimited keeps the current field, row, line number and byte and field counts in locals
 * shared by three lambdas that close a field, close a row and report a failure. Every field and
 * row passes through these lambdas, so the limits are checked in one place.
 */
#include "exchange/Delimited.h"

#include <array>

#include "platform/Cp1252.h"
#include "store/Text.h"

namespace velmora::exchange {

bool ParseDelimited(std::string_view text, char delimiter, std::vector<DelimitedRow>& rows, std::string* problem,
                    std::size_t maxRows) {
    DelimitedRow row;
    std::string field;
    bool quoted = false;      // inside quotes
    bool fieldStarted = false;
    // line counts lines seen so far; rowLine is the line the current row began on and rowStart its
    // first byte, used in messages and the row length limit; fields counts the fields of the whole
    // text.
    std::size_t line = 1, rowLine = 1, rowStart = 0, fields = 0;
    std::string why;
    auto endField = [&] {
        // Checked before the push, so a row may hold exactly kMaxDelimitedRowFields fields and one
        // more fails.
        if (row.size() >= kMaxDelimitedRowFields) {
            why = "Line " + std::to_string(rowLine) + " holds more than " + std::to_string(kMaxDelimitedRowFields) +
                  " fields";
            return false;
        }
        if (++fields > kMaxDelimitedFields) {
            why = "The text holds more than " + std::to_string(kMaxDelimitedFields) + " fields (line " +
                  std::to_string(rowLine) + ")";
            return false;
        }
        row.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
        return true;
    };
    auto endRow = [&](std::size_t next) {
        if (!endField()) return false;
        // A blank line holds no row.
        if (row.size() == 1 && row[0].empty())
            --fields;
        else
            rows.push_back(std::move(row));
        row.clear();
        rowStart = next;
        // line has already moved past the line end, so rowLine is the line the next row starts on.
        rowLine = line;
        return true;
    };
    auto fail = [&] {
        if (problem) *problem = why;
        return false;
    };
    for (std::size_t i = 0; i < text.size() && rows.size() < maxRows; ++i) {
        const char c = text[i];
        if (c == '\0') {
            why = "Line " + std::to_string(line) + " holds a NUL byte: the file is not text (UTF-16 text is not read)";
            return fail();
        }
        const bool rowEnd = !quoted && (c == '\r' || c == '\n');
        // Measured from the row's first byte, so line breaks inside quotes count toward the row
        // length; only the line end closing a row is exempt.
        if (!rowEnd && i - rowStart >= kMaxDelimitedRowBytes) {
            why = "Line " + std::to_string(rowLine) + " is longer than " + std::to_string(kMaxDelimitedRowBytes >> 20) +
                  " MB";
            return fail();
        }
        // A line is counted at LF and at a CR not followed by LF, so CR LF counts once; a
        // row-ending CR LF is counted below where its LF is skipped.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        if (quoted) {
            // Inside quotes every byte is kept, line breaks included; a doubled quote gives one
            // quote, and a single quote ends the quoting.
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == delimiter) {
            if (!endField()) return fail();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i, ++line;
            if (!endRow(i + 1)) return fail();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Once maxRows is reached the result is true even if the unread rest would fail.
    if (rows.size() >= maxRows) return true;
    if (quoted) {
        why = "A quoted field is never closed (it starts on line " + std::to_string(rowLine) + ")";
        return fail();
    }
    // A last row without a line end is still kept; text ending in a line end leaves nothing here.
    if ((fieldStarted || !row.empty()) && !endRow(text.size())) return fail();
    return true;
}

// Only the first line outside quotes is counted. Comma starts as the choice and is replaced only
// by a strictly larger count, so ties with comma go to comma and a tab-semicolon tie goes to tab;
// e.g. "a;b,c" gives ','.
char DetectDelimiter(std::string_view text) {
    constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            if (c == kCandidates[k]) ++counts[k];
    }
    std::size_t best = 2;
    for (std::size_t k = 0; k < kCandidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return kCandidates[best];
}

namespace {

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // n is the number of continuation bytes the lead byte asks for, and 4 marks a byte that
        // cannot start a sequence; the test fails when the last continuation byte would lie past
        // the end. Only these bit patterns are checked.
        if (n == 4 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

std::string DelimitedTextAsCp1252(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToCp1252Nearest(bytes.substr(3));
    // Plain ASCII text also passes this test and goes through the conversion.
    if (IsUtf8(bytes)) return Utf8ToCp1252Nearest(bytes);
    return std::string(bytes);
}

std::string SafeCsvField(std::string_view s) { return CsvField(SpreadsheetText(s)); }

std::string CsvField(std::string_view s) {
    // A field without a comma, quote or line break is written unchanged, even if it holds a tab or
    // semicolon; e.g. a"b becomes "a""b".
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace velmora::exchange
