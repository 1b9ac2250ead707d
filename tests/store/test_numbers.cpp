// Reading and formatting numbers, and rounding.

#include <gtest/gtest.h>

#include <cmath>

#include "store/Numbers.h"

namespace velmora {
namespace {

// LeadingNumber reads the number at the start of the text and ignores the rest.
TEST(Numbers, LeadingNumber) {
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"", 0},           {"abc", 0},       {"  42", 42},        {"\t7", 7},        {"12abc", 12},
        {"-3.5", -3.5},    {"+2", 2},        {".5", 0.5},         {"-.25", -0.25},   {"1.2.3", 1.2},
        {"1,000", 1},      {"1.", 1},        {".", 0},            {"-", 0},          {"1e5", 1},
        {"0.10", 0.1},     {"1.81", 1.81},   {"1.5 beta", 1.5},   {"- 5", 0},        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.want) << '"' << c.text << '"';
    // Four hundred nines overflow a double and come back as infinity rather than being clamped.
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string(400, '9'))));
    // A value too small for a double reads as exactly zero.
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// Typed numbers are read in the user's regional settings, both separators.
TEST(Numbers, TypedNumbersFollowTheRegionalSettings) {
    // A default Locale reads "." as the decimal point and "," as the thousands separator; de swaps
    // them.
    const Locale us;
    const Locale de{",", ".", ".", "dd.MM.yyyy"};
    struct Case {
        const Locale& loc;
        const char* text;
        double v;
        // Whether ReadTypedNumber accepts the text as one number; TypedNumber still yields the
        // leading value either way.
        bool whole;  // the whole text is one number
    };
    const Case cases[] = {
        {us, "0.01", 0.01, true},     {us, "12.50", 12.5, true},   {us, "1,500", 1500, true},
        {us, "1,234,567.5", 1234567.5, true}, {us, " -2.5 ", -2.5, true}, {us, ".5", 0.5, true},
        {us, "12,500", 12500, true},  {us, "12,50", 12, false},    {us, "1,5000", 1, false},
        {us, "1,", 1, false},         {us, ",5", 0, false},
        {us, "3 coins", 3, false},    {us, "abc", 0, false},       {us, "", 0, false},
        {us, "1.2.3", 1.2, false},
        {de, "0,01", 0.01, true},     {de, "0,50", 0.5, true},     {de, "12,50", 12.5, true},
        {de, "1.500", 1500, true},    {de, "1.234.567,5", 1234567.5, true}, {de, ",5", 0.5, true},
        {de, "12,5,0", 12.5, false},  {de, "abc", 0, false},       {de, "0.5", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TypedNumber(c.text, c.loc), c.v) << c.text << " " << c.loc.decimal;
        // v is preset and checked only when the text is whole.
        double v = -99;
        EXPECT_EQ(ReadTypedNumber(c.text, c.loc, v), c.whole) << c.text << " " << c.loc.decimal;
        if (c.whole) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
    }
    // What the program shows reads back as the same number.
    for (const Locale* loc : {&us, &de})
        for (double v : {0.01, 0.5, 12.5, 1250.0, 1234567.25})
            EXPECT_DOUBLE_EQ(TypedNumber(FormatNumber(v, "###,###,##0.00", *loc), *loc), v) << v;
}

// Ties round to the even neighbour (0.5 to 0, 2.5 to 2, -1.5 to -2), values out of range saturate
// at the int16 limits, and NaN gives 0.
TEST(Numbers, RoundToInt16HalvesToEven) {
    struct Case {
        double v;
        int16_t want;
    };
    const Case cases[] = {{0.5, 0},      {1.5, 2},       {2.5, 2},          {-0.5, 0},    {-1.5, -2},
                          {2.4999, 2},   {2.5001, 3},    {40000, 32767},    {-40000, -32768},
                          {32767.4, 32767}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.v), c.want) << c.v;
    EXPECT_EQ(RoundToInt32(2.5), 2);
    // The 32-bit version rounds ties the same way and saturates at the int32 maximum.
    EXPECT_EQ(RoundToInt32(3e10), 2147483647);
}

// In patterns, "0" forces a digit and "#" shows one only when needed, so 0 under "#" is empty; a
// pattern with "," groups the integer digits by three.
TEST(Numbers, NumberPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* want;
        const char* wantEuropean;  // "," decimal point, "." thousands
    };
    const Case cases[] = {
        {0, "0", "0", "0"},
        {12.5, "0", "13", "13"},
        {-7, "0", "-7", "-7"},
        {0, "#", "", ""},
        {1234, "#", "1234", "1234"},
        {0, "0.00", "0.00", "0,00"},
        {2.675, "0.00", "2.68", "2,68"},
        {-0.004, "0.00", "0.00", "0,00"},
        {1234.5, "#0.00", "1234.50", "1234,50"},
        {0.1234, "#0.000", "0.123", "0,123"},
        {0.00005, "#0.0000", "0.0001", "0,0001"},
        {7, "0000", "0007", "0007"},
        {3, "00", "03", "03"},
        {123, "00", "123", "123"},
        {42, "00000", "00042", "00042"},
        {0.25, "0000000.0000000", "0000000.2500000", "0000000,2500000"},
        {1234567, "###,###,##0", "1,234,567", "1.234.567"},
        {0, "###,###,##0", "0", "0"},
        {999, "###,###,##0", "999", "999"},
        {1234567.891, "###,###,##0.00", "1,234,567.89", "1.234.567,89"},
        {-1234.5, "###,###,##0.00", "-1,234.50", "-1.234,50"},
        {0.5, "##,###,##0.00", "0.50", "0,50"},
        {12345678901.0, "###,###,###,##0", "12,345,678,901", "12.345.678.901"},
        {1000000.0, "###,###,###,##0.00", "1,000,000.00", "1.000.000,00"},
        {9999.999, "#,###,##0.00", "10,000.00", "10.000,00"},
        {100000, "###,##0.00", "100,000.00", "100.000,00"},
    };
    Locale us;
    Locale eu;
    eu.decimal = ",";
    eu.thousands = ".";
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.v, c.pattern, us), c.want) << c.v << " " << c.pattern;
        EXPECT_EQ(FormatNumber(c.v, c.pattern, eu), c.wantEuropean) << c.v << " " << c.pattern;
    }
    // Singles take 7 significant digits before rounding.
    EXPECT_EQ(FormatSingle(0.1f, "0.000000000", us), "0.100000000");
    // 1.005f sits just below 1.005; cut to seven digits it is 1.005000, which then rounds to 1.01.
    EXPECT_EQ(FormatSingle(1.005f, "0.00", us), "1.01");
}

TEST(Numbers, ShortestSingleReadsBack) {
    for (float f : {0.0f, 0.1f, 1.5f, -2.25f, 1e-7f, 3e9f, 0.01f}) {
        std::string s = ShortestSingle(f);
        // No exponent form even for 1e-7 and 3e9, which matters because LeadingNumber stops at an
        // "e".
        EXPECT_EQ(s.find('e'), std::string::npos) << s;
        // The text read back and narrowed to float gives the same float bit for bit.
        EXPECT_EQ(static_cast<float>(LeadingNumber(s)), f) << s;
    }
}

}  // namespace
}  // namespace velmora
