/*
 * Converts calendar dates to and from OLE day counts through std::chrono's civil calendar, writes
 * them with date patterns and reads typed dates back. FormatDate and ShortDate turn the count into
 * a Ymd first. ParseDate splits the text into three numbers, orders them by the locale's short
 * date form, and checks the result with IsValidDate before ToOleDate builds the count.
 */
#include "store/Dates.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>

#include "store/Text.h"

namespace velmora {

namespace {
using namespace std::chrono;
constexpr sys_days kOleEpoch = sys_days{year{1899} / December / 30};
}  // namespace

// Years are limited to 100..9999, and ok() then rejects a day past the month's end: 2023-02-29
// fails and 2024-02-29 passes.
bool IsValidDate(Ymd d) {
    // month and day hold their values in a byte: range-check before building them.
    return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 &&
           year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                          day{static_cast<unsigned>(d.day)}}
               .ok();
}

double ToOleDate(Ymd d) {
    year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}};
    // Always a whole day count: 1900-01-01 minus the epoch is 2.0.
    return static_cast<double>((sys_days{ymd} - kOleEpoch).count());
}

Ymd FromOleDate(double ole) {
    if (!std::isfinite(ole) || std::fabs(ole) > 3e6) ole = 0;
    // Truncation toward zero drops the time of day for negative counts too: -1.5 gives day -1,
    // which is 1899-12-29.
    auto days = static_cast<long>(std::trunc(ole));
    year_month_day ymd{kOleEpoch + std::chrono::days{days}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string FormatDate(double ole, std::string_view pattern, const Locale& loc) {
    Ymd d = FromOleDate(ole);
    std::string out;
    // Each run of one character is a single token: "yyyy" (n = 4) writes the four-digit year and
    // "yy" writes year % 100, so 2024 gives "24".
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
        if (n == 3) return false;
        std::size_t s = i;
        int v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - s < 6) v = v * 10 + (text[i++] - '0');
        // At most six digits make one field; a seventh digit is then read as the separator.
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
    // A first field of three or more digits means year-first order, whatever the locale.
    if (len[0] >= 3) {
        yi = 0, mi = 1, di = 2;
    } else {
        int pos = 0;
        char last = 0;
        // Each new run of y, m or d letters claims the next position: "dd.MM.yyyy" gives di = 0,
        // mi = 1, yi = 2.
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
        if (yi == mi || yi == di || mi == di) yi = 2, mi = 0, di = 1;
    }
    Ymd d{num[yi], num[mi], num[di]};
    // Only a one- or two-digit year is widened: "3/4/29" is 2029 and "3/4/30" is 1930, while
    // "0029" stays 29 and fails the check.
    if (len[yi] <= 2) d.year += d.year < 30 ? 2000 : 1900;
    if (!IsValidDate(d)) return false;
    ole = ToOleDate(d);
    return true;
}

}  // namespace velmora
