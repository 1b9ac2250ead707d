// Line ends, trimming and fixed-width fields.

#include <gtest/gtest.h>

#include <cmath>

#include "store/Text.h"

namespace velmora {
namespace {

// Each lone LF becomes CRLF and an existing CRLF is left as it is, so no CR is doubled; text
// without line ends comes back unchanged.
TEST(Text, CrLfLines) {
    EXPECT_EQ(CrLfLines("a\nb"), "a\r\nb");
    EXPECT_EQ(CrLfLines("a\r\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(CrLfLines("\n\n"), "\r\n\r\n");
    EXPECT_EQ(CrLfLines("plain"), "plain");
}

// PadRight cuts a longer text to the width, while PadLeft returns a longer text whole.
TEST(Text, TrimAndPad) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("7", 3), "  7");
    EXPECT_EQ(PadLeft("1234", 3), "1234");
}

}  // namespace
}  // namespace velmora
