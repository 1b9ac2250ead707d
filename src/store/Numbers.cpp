/*
 * Reads numbers out of text and writes them back through a pattern. LeadingNumber parses a plain
 * "-12.5" style prefix and is the last step of TypedNumber and ReadTypedNumber, which first
 * rewrite locale-typed text into that plain form using the locale's decimal and grouping marks.
 * The rounding helpers clamp to the integer ranges. FormatNumber rounds a value to a number of
 * significant digits, then to the decimals of a pattern such as "#,##0.00", and writes it with the
 * locale's marks. ShortestSingle writes a float's shortest form without an exponent.
 */
#include "store/Numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "store/Text.h"

namespace velmora {

// Accepts spaces or tabs, an optional sign, digits, and at most one point followed by digits,
// stopping at anything else; no exponent is read. Text without a digit gives 0.
double LeadingNumber(std::string_view text) {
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
    if (!anyDigit) return 0.0;
    std::string part(text.substr(start, i - start));
    // from_chars takes no leading '+', and these rewrites give it a digit before any point: "
    // -.5x" becomes "-0.5" and "12." becomes "12".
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
        // A run of 400 nines gives +infinity, while a long "-0.000…1" whose whole part "-0" has no
        // non-zero digit gives 0.
        bool big = whole.find_first_of("123456789") != std::string_view::npos;
        v = !big ? 0.0 : (part[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return v;
}

namespace {
// The leading number part of a typed text rewritten with "." and without
// grouping; used tells how many bytes of the text it took.
std::string PlainTypedNumber(std::string_view text, const Locale& loc, std::size_t& used) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    // A locale without a decimal mark falls back to ".". A grouping mark equal to the decimal mark
    // is ignored, so the decimal reading wins.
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
            break;
        }
    }
    // With "," as grouping mark, "1,500,000" passes whole. "1,50" stops at the comma with used 1,
    // and "1,5000" stops there too, because a fourth digit follows.
    used = i;
    return out;
}
}  // namespace

// Trailing text after the number is ignored: with "," as grouping mark, "1,500 coins" gives 1500.
double TypedNumber(std::string_view text, const Locale& loc) {
    std::size_t used = 0;
    return LeadingNumber(PlainTypedNumber(text, loc, used));
}

bool ReadTypedNumber(std::string_view text, const Locale& loc, double& v) {
    std::string_view t = Trim(text);
    std::size_t used = 0;
    std::string plain = PlainTypedNumber(t, loc, used);
    // After trimming, the whole text must be the number and contain a digit, so "12abc", "-" and
    // "." are refused and v keeps its value.
    if (used != t.size() || plain.find_first_of("0123456789") == std::string::npos) return false;
    v = LeadingNumber(plain);
    return true;
}

int16_t RoundToInt16(double v) {
    if (std::isnan(v)) return 0;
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

struct Pattern {
    int minInt = 0;
    bool thousands = false;
    int fracZeros = 0;
    int fracHashes = 0;
};

// Before the point, each '0' counts as a minimum integer digit and any ',' turns on grouping.
// After the point, '0' is a fixed decimal and '#' an optional one, so "#,##0.00#" gives minInt 1,
// grouping, two fixed decimals and one optional decimal.
Pattern ParsePattern(std::string_view p) {
    Pattern r;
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
    if (!std::isfinite(v)) v = 0.0;
    bool negative = std::signbit(v) && v != 0.0;

    // The value to sigDigits significant digits, as a plain decimal.
    std::string intPart = "0", fracPart;
    if (v != 0.0) {
        // The scientific form has sigDigits digits in all: 1234.5678 at 7 gives "1.234568e+03",
        // digits "1234568" and exponent 3, hence intPart "1234" and fracPart "568". 0.00123 at 3
        // gives "1.23e-03" and fracPart "00123".
        std::string e = fmt::format("{:.{}e}", std::fabs(v), sigDigits - 1);
        auto ePos = e.find('e');
        std::string digits;
        for (std::size_t i = 0; i < ePos; ++i)
            if (e[i] != '.') digits += e[i];
        int exp10 = std::stoi(e.substr(ePos + 1));
        if (exp10 >= 0) {
            std::size_t n = static_cast<std::size_t>(exp10) + 1;
            if (digits.size() < n) digits.append(n - digits.size(), '0');
            intPart = digits.substr(0, n);
            fracPart = digits.substr(n);
        } else {
            intPart = "0";
            fracPart = std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digits;
        }
    }
    // Round to the pattern's decimals, halves away from zero.
    if (fracPart.size() > static_cast<std::size_t>(decimals)) {
        // Rounding works on the digits of the magnitude, so halves go away from zero. With two
        // decimals, "568" becomes "57". For 9.996, "99" plus one carries into the integer part,
        // giving intPart "10" and fracPart "00".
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
    if (fracPart.size() < static_cast<std::size_t>(p.fracZeros))
        fracPart.append(static_cast<std::size_t>(p.fracZeros) - fracPart.size(), '0');

    // A pattern with no '0' before the point drops the integer zero, so 0.5 with "#.##" writes
    // ".5". allZero stops a value rounded to zero, such as -0.004 with "0.00", from getting a
    // minus.
    std::size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
    bool allZero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    if (intPart.size() < static_cast<std::size_t>(p.minInt))
        intPart.insert(0, static_cast<std::size_t>(p.minInt) - intPart.size(), '0');

    std::string out;
    if (negative && !allZero) out += '-';
    if (p.thousands && intPart.size() > 3) {
        // The first group takes the remainder, so "1234567" is written as 1, 234, 567 with the
        // locale's mark between groups.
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
    if (!fracPart.empty()) {
        out += loc.decimal;
        out += fracPart;
    }
    return out;
}

// fmt's shortest round-trip text can carry an exponent, which is expanded. "1.5e-07" has digits
// "15" and point -6, giving "0.00000015", and "1e+20" gives a 1 followed by twenty zeros.
// Non-finite values give "0".
std::string ShortestSingle(float v) {
    if (!std::isfinite(v)) return "0";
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

}  // namespace velmora
