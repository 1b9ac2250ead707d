// Texts from other programs into Windows-1252 with ICU's transliterator.

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>

#include "platform/Cp1252.h"

namespace velmora {

namespace {

// Any script into Latin, then Latin into plain letters; null when ICU
// lacks its data (then every such character is told by its code).
icu::Transliterator* Latin() {
    static std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> p(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(p) : nullptr;
    }();
    return t.get();
}

std::string CodeOf(UChar32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "[U+%04X]", static_cast<unsigned>(c));
    return buf;
}

// A word with characters Windows-1252 cannot hold, in letters it can.
std::string Nearest(const icu::UnicodeString& run) {
    icu::UnicodeString t = run;
    if (icu::Transliterator* latin = Latin()) latin->transliterate(t);
    std::string out;
    for (int32_t i = 0; i < t.length();) {
        const UChar32 c = t.char32At(i);
        i += U16_LENGTH(c);
        std::string utf8;
        icu::UnicodeString(c).toUTF8String(utf8);
        bool lossy = false;
        std::string cp = Utf8ToCp1252(utf8, &lossy);
        // A bad UTF-8 sequence arrives as U+FFFD: it had no letter to keep.
        // A transliteration never brings a field or line separator.
        if (lossy)
            out += c == 0xFFFD ? "?" : CodeOf(c);
        else if (cp == "\"")
            out += '\'';
        else if (cp.size() == 1 && (cp[0] == ',' || cp[0] == ';' || cp[0] == '~' || static_cast<unsigned char>(cp[0]) < 0x20))
            out += ' ';
        else
            out += cp;
    }
    return out;
}

}  // namespace

std::string Utf8ToCp1252Nearest(std::string_view utf8) {
    bool lossy = false;
    std::string direct = Utf8ToCp1252(utf8, &lossy);
    if (!lossy) return direct;
    // Word by word: a run of letters with one Windows-1252 lacks is
    // transliterated whole, so that it reads in one script ("Łódź" "Lodz",
    // not "Lódz"); every other character keeps its byte where it has one.
    const icu::UnicodeString s =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    auto letter = [](UChar32 c) {
        const int8_t t = u_charType(c);
        return u_isalnum(c) || t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK;
    };
    auto held = [](UChar32 c, std::string& cp) {
        std::string one;
        icu::UnicodeString(c).toUTF8String(one);
        bool lost = false;
        cp = Utf8ToCp1252(one, &lost);
        return !lost || c == 0xFFFD;  // a bad sequence had no letter to keep: "?"
    };
    std::string out;
    for (int32_t i = 0; i < s.length();) {
        UChar32 c = s.char32At(i);
        int32_t j = i + U16_LENGTH(c);
        std::string cp;
        if (!letter(c)) {
            out += held(c, cp) ? cp : Nearest(icu::UnicodeString(c));
            i = j;
            continue;
        }
        bool all = true;
        for (UChar32 d = c;; d = s.char32At(j), j += U16_LENGTH(d)) {
            all = all && held(d, cp);
            if (j >= s.length() || !letter(s.char32At(j))) break;
        }
        const icu::UnicodeString word = s.tempSubStringBetween(i, j);
        if (all) {
            std::string w;
            word.toUTF8String(w);
            out += Utf8ToCp1252(w);
        } else {
            out += Nearest(word);
        }
        i = j;
    }
    return out;
}

}  // namespace velmora
