#pragma once
// OLE dates (days since 1899-12-30), their patterns and the short date
// form of the user's locale.

#include <string>
#include <string_view>
#include "platform/Locale.h"

namespace velmora {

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

}  // namespace velmora
