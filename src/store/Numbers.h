#pragma once
// Numbers the way the whole program reads and writes them: one lenient
// number reader for files, one for what the user types, half-to-even
// rounding to 16 and 32 bits, and one pattern formatter.

#include <cstdint>
#include <string>
#include <string_view>
#include "platform/Locale.h"

namespace velmora {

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

}  // namespace velmora
