// Number reading and formatting, rounding, dates and Windows-1252 texts.

#include <gtest/gtest.h>

#include <cmath>

#include "store/Format.h"

namespace velmora {
namespace {

// LeadingNumber reads only the number at the start of the text, after leading blanks: one optional
// sign, digits and at most one decimal point. An exponent, a comma or a second point ends it, so
// "1e5" gives 1, "1,000" gives 1 and "1.2.3" gives 1.2. Text with no digits, including a lone sign
// or point, gives 0.
TEST(Format, LeadingNumber) {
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
    // Four hundred nines are beyond a double's range; the result is infinity, not an error or 0.
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string(400, '9'))));
    // A value too small for a double comes back as 0.
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// Typed numbers are read in the user's regional settings, both separators.
TEST(Format, TypedNumbersFollowTheRegionalSettings) {
    const Locale us;
    // The second locale uses "," as its decimal mark and "." for thousands, the reverse of the
    // default US one.
    const Locale de{",", ".", ".", "dd.MM.yyyy"};
    struct Case {
        const Locale& loc;
        const char* text;
        double v;
        bool whole;  // the whole text is one number
    };
    // TypedNumber returns the leading number even when other text follows. ReadTypedNumber returns
    // true only when the whole text, apart from surrounding blanks, is one number. Thousands marks
    // count only in groups of three: "12,500" is whole, while "12,50" and "1,5000" stop at the
    // comma and give 12 and 1. Under de, "0.5" gives 0 and is not whole.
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
        double v = -99;
        EXPECT_EQ(ReadTypedNumber(c.text, c.loc, v), c.whole) << c.text << " " << c.loc.decimal;
        // v is compared only for whole reads; the test does not pin what a failed read leaves in
        // it.
        if (c.whole) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
    }
    // What the program shows reads back as the same number.
    for (const Locale* loc : {&us, &de})
        for (double v : {0.01, 0.5, 12.5, 1250.0, 1234567.25})
            EXPECT_DOUBLE_EQ(TypedNumber(FormatNumber(v, "###,###,##0.00", *loc), *loc), v) << v;
}

// Every bare "\n" becomes "\r\n", and an existing "\r\n" pair stays as it is rather than getting a
// second "\r".
TEST(Format, CrLfLines) {
    EXPECT_EQ(CrLfLines("a\nb"), "a\r\nb");
    EXPECT_EQ(CrLfLines("a\r\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(CrLfLines("\n\n"), "\r\n\r\n");
    EXPECT_EQ(CrLfLines("plain"), "plain");
}

// Ties go to the even neighbour (0.5 to 0, 1.5 to 2, 2.5 to 2), values past the int16 range clamp
// to 32767 or -32768, and NaN gives 0. RoundToInt32 rounds ties the same way and clamps 3e10 to
// 2147483647.
TEST(Format, RoundToInt16HalvesToEven) {
    struct Case {
        double v;
        int16_t want;
    };
    const Case cases[] = {{0.5, 0},      {1.5, 2},       {2.5, 2},          {-0.5, 0},    {-1.5, -2},
                          {2.4999, 2},   {2.5001, 3},    {40000, 32767},    {-40000, -32768},
                          {32767.4, 32767}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.v), c.want) << c.v;
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3e10), 2147483647);
}

// In a pattern, "0" is a digit that is always shown and "#" a digit shown only when needed, so 0
// under "#" is empty text. A "," turns on grouping by threes with the locale's thousands mark.
// Ties round away from zero here (12.5 gives 13), and 2.675 gives 2.68 even though its double lies
// just below 2.675. A result that rounds to zero, such as -0.004, loses its minus sign.
TEST(Format, NumberPatterns) {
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
    // At seven significant digits 1.005f is 1.005000, which then rounds up to 1.01.
    EXPECT_EQ(FormatSingle(1.005f, "0.00", us), "1.01");
}

// For every value, including tiny and large ones, ShortestSingle writes plain digits with no
// exponent, and reading them back gives the same float.
TEST(Format, ShortestSingleReadsBack) {
    for (float f : {0.0f, 0.1f, 1.5f, -2.25f, 1e-7f, 3e9f, 0.01f}) {
        std::string s = ShortestSingle(f);
        EXPECT_EQ(s.find('e'), std::string::npos) << s;
        EXPECT_EQ(static_cast<float>(LeadingNumber(s)), f) << s;
    }
}

// OLE dates count days from an epoch day 0, and negative numbers are days before it. Each case
// converts both ways, so ToOleDate and FromOleDate must stay inverse to each other.
TEST(Format, OleDates) {
    struct Case {
        Ymd d;
        double ole;
    };
    const Case cases[] = {{{1899, 12, 30}, 0},   {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},
                          {{1900, 3, 1}, 61},    {{2000, 2, 29}, 36585},  {{2026, 12, 13}, 46369},
                          {{1899, 12, 29}, -1},  {{1800, 1, 1}, -36522}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToOleDate(c.d), c.ole);
        EXPECT_EQ(FromOleDate(c.ole), c.d);
        // The time of day does not change the day; before the epoch the
        // fraction still counts forward, so it is subtracted.
        EXPECT_EQ(FromOleDate(c.ole < 0 ? c.ole - 0.75 : c.ole + 0.75), c.d);
    }
    // -1.25 falls on day -1, not day -2: the whole part picks the day, and the fraction is a time
    // within that day.
    EXPECT_EQ(FromOleDate(-1.25), (Ymd{1899, 12, 29}));
    // NaN, and a number too large to name a day, both fall back to day 0.
    EXPECT_EQ(FromOleDate(NAN), (Ymd{1899, 12, 30}));
    EXPECT_EQ(FromOleDate(1e300), (Ymd{1899, 12, 30}));
}

// FormatDate puts the locale's date separator in place of the pattern's "/", so "mm/dd/yyyy" under
// de comes out with dots. ShortDate follows the locale's own short pattern; the US default writes
// month and day without leading zeros.
TEST(Format, DatePatterns) {
    Locale us;
    Locale de;
    de.dateSep = ".";
    de.shortDate = "dd/MM/yyyy";
    EXPECT_EQ(FormatDate(46369, "mm/dd/yyyy", us), "12/13/2026");
    EXPECT_EQ(FormatDate(36526, "mm/dd/yyyy", us), "01/01/2000");
    EXPECT_EQ(ShortDate(36526, us), "1/1/2000");
    EXPECT_EQ(ShortDate(36526, de), "01.01.2000");
    EXPECT_EQ(FormatDate(36526, "mm/dd/yyyy", de), "01.01.2000");
}

// The US locale reads month first and de reads day first. "-" is accepted as a separator, and a
// year-first form is accepted as well. Two-digit years below 30 land in the 2000s and 30 in the
// 1900s, which is why 29 and 30 give far apart day numbers. An impossible day or month, and
// missing or extra parts, make ParseDate return false.
TEST(Format, ParseDate) {
    Locale us;
    Locale de;
    de.dateSep = ".";
    de.shortDate = "dd/MM/yyyy";
    struct Case {
        const char* text;
        const Locale& loc;
        double want;  // -1: not a date
    };
    const Case cases[] = {
        {"12/13/2026", us, 46369}, {" 1/1/2000 ", us, 36526}, {"1-1-2000", us, 36526},  {"1/1/00", us, 36526},
        {"1/1/29", us, 47119},     {"1/1/30", us, 10959},     {"2000-01-01", us, 36526}, {"13.12.2026", de, 46369},
        {"2/30/2000", us, -1},     {"13/1/2000", us, -1},     {"1/257/2000", us, -1},    {"1/1", us, -1},
        {"", us, -1},              {"a/b/c", us, -1},         {"1/1/2000/5", us, -1},    {"1/1/", us, -1},
    };
    for (const auto& c : cases) {
        double ole = -12345;
        bool ok = ParseDate(c.text, c.loc, ole);
        EXPECT_EQ(ok, c.want != -1) << c.text;
        if (ok) {
            EXPECT_EQ(ole, c.want) << c.text;
        }
    }
}

// Each case converts to UTF-8 and back unchanged, with lossy left false. A byte that Windows-1252
// leaves undefined maps to the C1 control of the same value, so it too survives the round trip.
TEST(Format, Cp1252AndUtf8) {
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
    // Each character with no Windows-1252 form becomes one "?" and sets lossy. A cut or invalid
    // UTF-8 sequence also gives "?", and the lossy pointer may be left out.
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD x \xF0\x9F\x98\x80", &lossy), "? x ?");  // no Windows-1252 form
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");    // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xFF\xFE"), "??");  // not UTF-8
}

TEST(Format, TrimAndPad) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    // PadRight cuts longer text to the width, while PadLeft leaves longer text whole.
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("7", 3), "  7");
    EXPECT_EQ(PadLeft("1234", 3), "1234");
}

}  // namespace
}  // namespace velmora
