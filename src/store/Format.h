#pragma once
// Reading and writing numbers, dates and texts the way the whole program
// does: one lenient number reader, one pattern formatter, half-to-even
// rounding to 16 bits, OLE dates and Windows-1252 texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Locale.h"

namespace velmora {

// --- numbers -------------------------------------------------------------

// The leading number of a text: leading blanks skipped, then the longest
// part that forms a number (optional sign, digits, one "." whatever the
// locale). A text without one reads as 0.
double LeadingNumber(std::string_view text);

// A number the user typed into a window, read leniently in the user's
// regional settings: leading blanks skipped, an optional sign, digits with
// the locale's thousands separators between groups of three ("1,500" is
// 1500 in en_US, "1.500" in de_DE), one locale decimal separator and the
// decimals.
// Whatever follows ends the number; a text without one reads as 0. Files
// are never read with it: they keep "." (LeadingNumber).
double TypedNumber(std::string_view text, const Locale& loc);
// True when the whole text, blanks trimmed, is such a number; v gets it.
bool ReadTypedNumber(std::string_view text, const Locale& loc, double& v);

// Rounds to the nearest integer, halves to the even one, and saturates at
// the 16-bit limits.
int16_t RoundToInt16(double v);
// Same for 32 bits.
int32_t RoundToInt32(double v);

// Formats a number with a numeric pattern: "0", "#", "0.00", "#0.00",
// "0000", "0000000.0000000", "###,###,##0.00" ... "0" places a digit that
// is always written, "#" one written only when significant, "," (anywhere
// before the point) asks for thousands separators, "." the decimal point.
// The value is first taken to sigDigits significant digits (15 for a double,
// 7 for a single) and then rounded to the pattern's decimals, halves away
// from zero. Separators come from the locale.
std::string FormatNumber(double v, std::string_view pattern, const Locale& loc, int sigDigits = 15);
// A single: 7 significant digits.
inline std::string FormatSingle(float v, std::string_view pattern, const Locale& loc) {
    return FormatNumber(static_cast<double>(v), pattern, loc, 7);
}
// Plain decimal of an integer ("0").
std::string IntText(long long v);

// The shortest decimal text that reads back as the same single ("." point).
std::string ShortestSingle(float v);

// --- dates ---------------------------------------------------------------

struct Ymd {
    int year = 1899;
    int month = 12;
    int day = 30;
    bool operator==(const Ymd&) const = default;
};

// OLE dates: days since 1899-12-30, time of day as fraction. Days before
// the epoch count down, with the fraction still moving forward in the day.
double ToOleDate(Ymd d);
Ymd FromOleDate(double ole);
bool IsValidDate(Ymd d);

// A date with a date pattern ("mm/dd/yyyy", "m/d/yyyy", "yyyy-mm-dd" ...;
// "m" and "M" both mean month here, "/" is the locale's date separator).
std::string FormatDate(double ole, std::string_view pattern, const Locale& loc);
// A date in the locale's short date form.
std::string ShortDate(double ole, const Locale& loc);
// Reads a date typed or stored in the short date form of loc (also accepts
// "/" "-" "." as separators and ISO yyyy-mm-dd). A two-digit year below 30
// is in the 2000s. Returns false when the text is not a date.
bool ParseDate(std::string_view text, const Locale& loc, double& ole);

// --- texts ---------------------------------------------------------------

// Windows-1252 bytes to UTF-8 (bytes that Windows-1252 leaves undefined map
// to the C1 control of the same number).
std::string Cp1252ToUtf8(std::string_view cp1252);
// UTF-8 to Windows-1252; characters without a Windows-1252 form (and bad
// UTF-8 sequences) become "?". lossy, when given, is set when that happened.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossy = nullptr);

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

}  // namespace velmora
