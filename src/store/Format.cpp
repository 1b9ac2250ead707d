/*
 * Reads and writes numbers, dates and Windows-1252 texts, with no state shared between calls.
 * Typed numbers go through PlainTypedNumber, which rewrites the locale's digits into a "."-decimal
 * string without grouping, and then through LeadingNumber. FormatNumber renders the value to
 * sigDigits significant digits with fmt's exponent form, then rounds that decimal string by hand
 * to the pattern's decimals. Dates are whole day counts from the OLE epoch via std::chrono, and
 * texts map bytes 0x80..0x9F through kC1 while other bytes stand for the code point of the same
 * number.
 */
#include "store/Format.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace velmora {

// --- numbers -------------------------------------------------------------

double LeadingNumber(std::string_view text) {
    // Scans a sign, digits and at most one "." fraction. Only the span from the sign to the last
    // digit or point goes to from_chars, so "12.5kg" reads 12.5.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    bool anyDigit = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        anyDigit = anyDigit || j > i + 1;
        i = j;
    }
    // A lone sign or point, or a text that starts with a letter, reads as 0.
    if (!anyDigit) return 0.0;
    std::string part(text.substr(start, i - start));
    // The plus sign is dropped because from_chars does not accept one; "7." becomes "7" and "-.5"
    // becomes "-0.5".
    if (part[0] == '+') part.erase(0, 1);
    if (!part.empty() && part.back() == '.') part.pop_back();
    if (!part.empty() && (part[0] == '.' || (part[0] == '-' && part.size() > 1 && part[1] == '.')))
        part.insert(part[0] == '-' ? 1 : 0, "0");
    double v = 0.0;
    auto res = std::from_chars(part.data(), part.data() + part.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too many digits: an integer part beyond a double is infinite, a
        // fraction below its smallest value is 0.
        std::string_view whole = std::string_view(part).substr(0, part.find('.'));
        bool big = whole.find_first_of("123456789") != std::string_view::npos;
        v = !big ? 0.0 : (part[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return v;
}

namespace {
// The leading number part of a typed text rewritten with "." and without
// grouping; used tells how many bytes of the text it took.
std::string PlainTypedNumber(std::string_view text, const Locale& loc, std::size_t& used) {
    // With en_US separators, "1,500.25 kg" gives "1500.25" and used = 8.
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    // An empty decimal separator falls back to ".". A thousands separator equal to the decimal one
    // turns grouping off, so that character reads as the point.
    const std::string_view dec = loc.decimal.empty() ? std::string_view(".") : std::string_view(loc.decimal);
    const std::string_view group =
        loc.thousands == loc.decimal ? std::string_view() : std::string_view(loc.thousands);
    auto digitAt = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    bool digits = false, point = false;
    while (i < text.size()) {
        if (digitAt(i)) {
            out += text[i++];
            digits = true;
        } else if (!point && text.substr(i).starts_with(dec)) {
            out += '.';
            point = true;
            i += dec.size();
        } else if (!point && digits && !group.empty() && text.substr(i).starts_with(group) &&
                   digitAt(i + group.size()) && digitAt(i + group.size() + 1) && digitAt(i + group.size() + 2) &&
                   !digitAt(i + group.size() + 3)) {
            // A separator between groups of three digits ("1,500"); any
            // other use ends the number.
            i += group.size();
        } else {
            // A group separator is skipped only after a digit, before the point, and when exactly
            // three digits follow it. "1,50" stops at the comma with "1", and so does "1,5000".
            break;
        }
    }
    used = i;
    return out;
}
}  // namespace

double TypedNumber(std::string_view text, const Locale& loc) {
    std::size_t used = 0;
    // Anything after the number is ignored: "12abc" is 12 and "abc" is 0.
    return LeadingNumber(PlainTypedNumber(text, loc, used));
}

bool ReadTypedNumber(std::string_view text, const Locale& loc, double& v) {
    std::string_view t = Trim(text);
    std::size_t used = 0;
    std::string plain = PlainTypedNumber(t, loc, used);
    // Every byte of the trimmed text must be used and at least one digit must be present. So "-",
    // "1,50" and "12abc" fail and leave v untouched.
    if (used != t.size() || plain.find_first_of("0123456789") == std::string::npos) return false;
    v = LeadingNumber(plain);
    return true;
}

int16_t RoundToInt16(double v) {
    if (std::isnan(v)) return 0;
    // nearbyint follows the current rounding mode. Under the default mode halves go to even, so
    // 2.5 gives 2 and 3.5 gives 4; 40000 saturates to 32767.
    double r = std::nearbyint(v);
    if (r >= 32767.0) return 32767;
    if (r <= -32768.0) return -32768;
    return static_cast<int16_t>(r);
}

int32_t RoundToInt32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

std::string IntText(long long v) { return fmt::format("{}", v); }

namespace {

// minInt counts the '0's before the point, and any ',' there sets thousands. fracZeros and
// fracHashes count the '0's and '#'s after the point. '#'s before the point and all other
// characters are ignored.
struct Pattern {
    int minInt = 0;
    bool thousands = false;
    int fracZeros = 0;
    int fracHashes = 0;
};

Pattern ParsePattern(std::string_view p) {
    Pattern r;
    // "###,##0.00#" gives minInt 1, thousands, fracZeros 2 and fracHashes 1. Only the counts
    // matter, so "0.#0" acts as "0.0#".
    auto dot = p.find('.');
    std::string_view ip = p.substr(0, dot);
    for (char c : ip) {
        if (c == '0') ++r.minInt;
        if (c == ',') r.thousands = true;
    }
    if (dot != std::string_view::npos) {
        for (char c : p.substr(dot + 1)) {
            if (c == '0') ++r.fracZeros;
            if (c == '#') ++r.fracHashes;
        }
    }
    return r;
}

}  // namespace

std::string FormatNumber(double v, std::string_view pattern, const Locale& loc, int sigDigits) {
    Pattern p = ParsePattern(pattern);
    const int decimals = p.fracZeros + p.fracHashes;
    // NaN and infinity print as zero, and negative zero gets no sign.
    if (!std::isfinite(v)) v = 0.0;
    bool negative = std::signbit(v) && v != 0.0;

    // The value to sigDigits significant digits, as a plain decimal.
    std::string intPart = "0", fracPart;
    if (v != 0.0) {
        // Exponent form with sigDigits - 1 decimals holds exactly sigDigits significant digits.
        // 1234.5 at 15 gives "1.23450000000000e+03", so digits is "123450000000000" and exp10 is
        // 3, giving intPart "1234" and fracPart "50000000000".
        std::string e = fmt::format("{:.{}e}", std::fabs(v), sigDigits - 1);
        auto ePos = e.find('e');
        std::string digits;
        for (std::size_t i = 0; i < ePos; ++i)
            if (e[i] != '.') digits += e[i];
        int exp10 = std::stoi(e.substr(ePos + 1));
        if (exp10 >= 0) {
            std::size_t n = static_cast<std::size_t>(exp10) + 1;
            // Digits run short for a large exponent: 1e20 at 7 digits is padded to 21 digits with
            // no fraction.
            if (digits.size() < n) digits.append(n - digits.size(), '0');
            intPart = digits.substr(0, n);
            fracPart = digits.substr(n);
        } else {
            intPart = "0";
            // 0.00123 at 3 digits is "1.23e-03": two zeros, then "123", after the point.
            fracPart = std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digits;
        }
    }
    // Round to the pattern's decimals, halves away from zero.
    if (fracPart.size() > static_cast<std::size_t>(decimals)) {
        // Only the first dropped digit decides. The significant-digit step has already removed
        // binary noise: 2.675 is stored just below 2.675 but reads "2.67500000000000", so "0.00"
        // gives "2.68". The sign is added later, so rounding up moves away from zero.
        bool up = fracPart[static_cast<std::size_t>(decimals)] >= '5';
        fracPart.resize(static_cast<std::size_t>(decimals));
        if (up) {
            int i = static_cast<int>(fracPart.size()) - 1;
            for (; i >= 0; --i) {
                if (fracPart[i] == '9') {
                    fracPart[i] = '0';
                } else {
                    ++fracPart[i];
                    break;
                }
            }
            // A carry out of the fraction runs into the integer part. With "0.00", 9.996 gives
            // fraction "00", the integer "9" becomes "0", and a "1" is put before it: "10.00".
            if (i < 0) {
                int j = static_cast<int>(intPart.size()) - 1;
                for (; j >= 0; --j) {
                    if (intPart[j] == '9') {
                        intPart[j] = '0';
                    } else {
                        ++intPart[j];
                        break;
                    }
                }
                if (j < 0) intPart.insert(0, "1");
            }
        }
    }
    // Trailing optional decimals.
    while (fracPart.size() > static_cast<std::size_t>(p.fracZeros) && !fracPart.empty() &&
           fracPart.back() == '0')
        fracPart.pop_back();
    // Zeros in '#' places were dropped above, and '0' places are padded here: 1.5 with "0.0#" is
    // "1.5", and with "0.00" it is "1.50".
    if (fracPart.size() < static_cast<std::size_t>(p.fracZeros))
        fracPart.append(static_cast<std::size_t>(p.fracZeros) - fracPart.size(), '0');

    std::size_t lead = intPart.find_first_not_of('0');
    // A zero integer part becomes empty, so with "#.00" the value 0.5 prints ".50". minInt then
    // pads the part back to its count of '0's.
    intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
    // A value that rounds to zero prints without a minus: -0.001 with "0.00" is "0.00".
    bool allZero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    if (intPart.size() < static_cast<std::size_t>(p.minInt))
        intPart.insert(0, static_cast<std::size_t>(p.minInt) - intPart.size(), '0');

    std::string out;
    if (negative && !allZero) out += '-';
    if (p.thousands && intPart.size() > 3) {
        // Only integer parts longer than three digits are grouped. The first group takes the
        // remainder digits: "1234567" starts with one digit and gives "1,234,567" with en_US
        // separators.
        std::size_t first = intPart.size() % 3;
        if (first == 0) first = 3;
        out.append(intPart, 0, first);
        for (std::size_t i = first; i < intPart.size(); i += 3) {
            out += loc.thousands;
            out.append(intPart, i, 3);
        }
    } else {
        out += intPart;
    }
    // The decimal separator is written only when decimals remain, so "0.##" on 3 gives "3".
    if (!fracPart.empty()) {
        out += loc.decimal;
        out += fracPart;
    }
    return out;
}

std::string ShortestSingle(float v) {
    if (!std::isfinite(v)) return "0";
    // fmt's default form is the shortest text that reads back as the same float, but it may use an
    // exponent, which is expanded below.
    std::string s = fmt::format("{}", v);
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    // Expand an exponent form into plain digits.
    bool neg = s[0] == '-';
    std::string mant = s.substr(neg ? 1 : 0, e - (neg ? 1 : 0));
    int exp10 = std::stoi(s.substr(e + 1));
    auto dot = mant.find('.');
    std::string digits = mant;
    int intLen = static_cast<int>(dot == std::string::npos ? mant.size() : dot);
    if (dot != std::string::npos) digits.erase(dot, 1);
    // point is where the decimal point falls in digits. "1e-07" has intLen 1 and exp10 -7, so
    // point is -6 and the result is "0.0000001"; "1e+10" has point 11, giving "1" followed by ten
    // zeros.
    int point = intLen + exp10;
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return neg ? "-" + out : out;
}

// --- dates ---------------------------------------------------------------

namespace {
using namespace std::chrono;
constexpr sys_days kOleEpoch = sys_days{year{1899} / December / 30};
}  // namespace

// ok() then rejects a day past the month's end, such as April 31.
bool IsValidDate(Ymd d) {
    // month and day hold their values in a byte: range-check before building them.
    return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 &&
           year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                          day{static_cast<unsigned>(d.day)}}
               .ok();
}

double ToOleDate(Ymd d) {
    year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}};
    return static_cast<double>((sys_days{ymd} - kOleEpoch).count());
}

Ymd FromOleDate(double ole) {
    // A count that is not finite or lies beyond ±3e6 falls back to 0, the epoch itself.
    if (!std::isfinite(ole) || std::fabs(ole) > 3e6) ole = 0;
    auto days = static_cast<long>(std::trunc(ole));
    year_month_day ymd{kOleEpoch + std::chrono::days{days}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string FormatDate(double ole, std::string_view pattern, const Locale& loc) {
    Ymd d = FromOleDate(ole);
    std::string out;
    // Characters other than y, m, d and '/' are copied as they are, so the dashes of "dd-mm-yyyy"
    // stay dashes. '/' writes the locale's separator, which may be longer than one character.
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        if (c == 'y' || c == 'Y') {
            out += n >= 3 ? fmt::format("{:04}", d.year) : fmt::format("{:02}", d.year % 100);
        } else if (c == 'm' || c == 'M') {
            out += n >= 2 ? fmt::format("{:02}", d.month) : fmt::format("{}", d.month);
        } else if (c == 'd' || c == 'D') {
            out += n >= 2 ? fmt::format("{:02}", d.day) : fmt::format("{}", d.day);
        } else if (c == '/') {
            for (std::size_t k = 0; k < n; ++k) out += loc.dateSep;
        } else {
            out.append(n, c);
        }
        i += n;
    }
    return out;
}

std::string ShortDate(double ole, const Locale& loc) { return FormatDate(ole, loc.shortDate, loc); }

bool ParseDate(std::string_view text, const Locale& loc, double& ole) {
    text = Trim(text);
    std::array<int, 3> num{};
    std::array<int, 3> len{};
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // A fourth field, or a separator at the very end, makes the text not a date.
        if (n == 3) return false;
        std::size_t s = i;
        int v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - s < 6) v = v * 10 + (text[i++] - '0');
        if (i == s) return false;
        num[n] = v;
        len[n] = static_cast<int>(i - s);
        ++n;
        if (i == text.size()) break;
        char sep = text[i];
        bool known = sep == '/' || sep == '-' || sep == '.' || loc.dateSep.find(sep) != std::string::npos;
        if (!known) return false;
        ++i;
        if (i == text.size()) return false;
    }
    if (n != 3) return false;
    // Field order from the short date form.
    int yi = 2, mi = 0, di = 1;
    // Year-first order is used when the first field has three or more digits, as in "2024-03-05".
    if (len[0] >= 3) {
        yi = 0, mi = 1, di = 2;
    } else {
        int pos = 0;
        char last = 0;
        for (char c : loc.shortDate) {
            char k = static_cast<char>(c | 0x20);
            if ((k == 'y' || k == 'm' || k == 'd') && k != last) {
                if (pos < 3) {
                    if (k == 'y') yi = pos;
                    if (k == 'm') mi = pos;
                    if (k == 'd') di = pos;
                }
                ++pos;
            }
            last = (k == 'y' || k == 'm' || k == 'd') ? k : 0;
        }
        // A pattern that repeats a letter or lacks one falls back to month, day, year.
        if (yi == mi || yi == di || mi == di) yi = 2, mi = 0, di = 1;
    }
    Ymd d{num[yi], num[mi], num[di]};
    if (len[yi] <= 2) d.year += d.year < 30 ? 2000 : 1900;
    if (!IsValidDate(d)) return false;
    ole = ToOleDate(d);
    return true;
}

// --- texts ---------------------------------------------------------------

namespace {
// Unicode of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char16_t, 32> kC1 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// UTF-8 takes one to four bytes by code point range: U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Bytes below 0x80 copy through, and bytes 0xA0..0xFF become the code point of the same number.
// Bytes 0x80..0x9F go through kC1, keeping their own number where the slot is 0.
std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0xA0) {
            char16_t u = kC1[c - 0x80];
            AppendUtf8(out, u ? u : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

// The lead byte gives the sequence length. An invalid lead, a cut-off sequence or a bad
// continuation byte writes one '?' and skips only the lead byte, so decoding resumes at the next
// byte.
std::string Utf8ToCp1252(std::string_view s, bool* lossy) {
    std::string out;
    out.reserve(s.size());
    bool lost = false;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out += '?', lost = true, ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?', lost = true, ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        // C1 controls, which Cp1252ToUtf8 produces for undefined bytes, go back to the same byte.
        if (cp >= 0x80 && cp < 0xA0 && kC1[cp - 0x80] == 0) {
            out += static_cast<char>(cp);
            continue;
        }
        // Any other code point is looked up in kC1; a match gives byte 0x80 plus its index.
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kC1[static_cast<std::size_t>(k)] == cp && cp != 0) found = k;
        if (found >= 0) {
            out += static_cast<char>(0x80 + found);
        } else {
            out += '?';
            lost = true;
        }
    }
    // lossy, when given, is always written, and it is false when nothing was replaced.
    if (lossy) *lossy = lost;
    return out;
}

std::string CrLfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return is kept as it is, so "a\r\nb" stays
        // unchanged and "a\n\nb" becomes "a\r\n\r\nb".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Only spaces are trimmed, not tabs. An empty or all-space text gives an empty view, and the
// result points into s, so s must outlive it.
std::string_view Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string PadRight(std::string_view s, std::size_t width) {
    // Cutting first keeps width - size from going below zero, and width counts bytes: "abc" at 5
    // is "abc  " and "abcdef" at 3 is "abc".
    std::string out(s.substr(0, width));
    out.append(width - out.size(), ' ');
    return out;
}

std::string PadLeft(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s);
    return std::string(width - s.size(), ' ') + std::string(s);
}

}  // namespace velmora
