/*
 * Small text helpers for file fields: line ends, space trimming, fixed-width padding and
 * spreadsheet-cell escaping.
 */
#include "store/Text.h"

namespace velmora {

std::string CrLfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a line feed with no carriage return just before it gains one; an existing CR LF
        // pair is copied as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    // Only spaces are trimmed, not tabs; an all-space text gives an empty view.
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string PadRight(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    // The cut above keeps out.size() at most width, so the padding count cannot wrap.
    out.append(width - out.size(), ' ');
    return out;
}

std::string PadLeft(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s);
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string SpreadsheetText(std::string_view s) {
    if (!s.empty() && std::string_view("=+-@\t\r").find(s.front()) != std::string_view::npos)
        return "'" + std::string(s);
    return std::string(s);
}

}  // namespace velmora
