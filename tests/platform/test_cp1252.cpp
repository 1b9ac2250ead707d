// Windows-1252 to UTF-8 and back.

#include <gtest/gtest.h>

#include <cctype>

#include <cmath>

#include "platform/Cp1252.h"

namespace velmora {
namespace {

TEST(Cp1252, Cp1252AndUtf8) {
    struct Case {
        std::string cp, utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},       // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x8D", "\xC2\x8D"},               // undefined byte: its C1 control
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp), c.utf8);
        bool lossy = true;
        EXPECT_EQ(Utf8ToCp1252(c.utf8, &lossy), c.cp);
        EXPECT_FALSE(lossy);
    }
    bool lossy = false;
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD x \xF0\x9F\x98\x80", &lossy), "? x ?");  // no Windows-1252 form
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");    // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xFF\xFE"), "??");  // not UTF-8
}

// Texts of other programs keep their letters: a word with a letter
// Windows-1252 lacks in Latin letters, a sign without one as its code, the
// separators of the file around it untouched.
TEST(Cp1252, NearestLettersOfOtherScripts) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 Hal\xC3\xA9\xC5\x99\xC5\xAF", "10 Haleru"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Lodz"},
        {"caf\xC3\xA9 \xE2\x82\xAC" "5", "caf\xE9 \x80" "5"},  // held as they are
        {"\"Z\xC5\x82oty\",\"x\";y~", "\"Zloty\",\"x\";y~"},
        {"up \xE2\x86\x91", "up [U+2191]"},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "slwm"},  // Hebrew
        {"a\xC3 b", "a? b"},
    };
    for (const auto& [utf8, cp] : cases) EXPECT_EQ(Utf8ToCp1252Nearest(utf8), cp) << utf8;
    // CJK into Latin letters.
    const std::string japan = Utf8ToCp1252Nearest("\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_FALSE(japan.empty());
    for (char c : japan) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == ' ') << japan;
}

}  // namespace
}  // namespace velmora
