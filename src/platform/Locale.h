#pragma once
// The regional settings that formatting takes its separators from.

#include <string>

namespace velmora {

struct Locale {
    std::string decimal = ".";
    std::string thousands = ",";
    std::string dateSep = "/";
    // The short date form: d, dd, M, MM, yy, yyyy and the separator "/"
    // (which stands for dateSep).
    std::string shortDate = "M/d/yyyy";
    // The symbol amounts of money are shown with (Windows-1252): the home
    // currency's, which the program sets.
    std::string currencySymbol = "$";
};

}  // namespace velmora
