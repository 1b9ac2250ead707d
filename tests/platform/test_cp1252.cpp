// Windows-1252 to UTF-8 and back.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora
