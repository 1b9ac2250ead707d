/*
 * Converts between Windows-1252 bytes and UTF-8. The table kC1 covers bytes 0x80..0x9F, and every
 * other byte stands for the code point of the same number. Cp1252ToUtf8 encodes each byte's code
 * point with AppendUtf8. Utf8ToCp1252 decodes UTF-8 by hand and, for characters outside that
 * direct range, looks them up in kC1 in reverse.
 */
#include "platform/Cp1252.h"

#include <array>

namespace velmora {

namespace {
// Unicode of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char16_t, 32> kC1 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes cp as one to four UTF-8 bytes chosen by its range; here it only gets values below
// 0x10000, so at most three bytes. For example, 0xE9 becomes C3 A9.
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

std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0xA0) {
            char16_t u = kC1[c - 0x80];
            // An undefined byte, whose table entry is 0, becomes the code point of the same
            // number.
            AppendUtf8(out, u ? u : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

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
            // A sequence cut short by the end of the input, or by a byte that is not a
            // continuation byte, fails. Only its lead byte is consumed, so the next byte is read
            // afresh.
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which
            // is written as the single byte 0xE9.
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
        // Code points of undefined bytes go back to that same byte, so Cp1252ToUtf8's output turns
        // back into its input.
        if (cp >= 0x80 && cp < 0xA0 && kC1[cp - 0x80] == 0) {
            out += static_cast<char>(cp);
            continue;
        }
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
    if (lossy) *lossy = lost;
    return out;
}

}  // namespace velmora
