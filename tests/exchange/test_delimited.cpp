// Delimited text from other people: rows past the limits, NUL bytes, and
// the cells written for spreadsheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/Delimited.h"

namespace velmora::exchange {
namespace {

// Each case breaks one limit and must fail with a message naming the line: a row past
// kMaxDelimitedRowBytes, a row of one field too many, a quoted field spanning two lines whose sum
// passes the byte limit, more than kMaxDelimitedFields fields in all, a NUL byte, an unclosed
// quote.
TEST(Delimited, TextPastItsLimitsIsRefusedWithTheLine) {
    const std::string longField(kMaxDelimitedRowBytes + 1, 'x');
    std::string manyFields = "a\n";
    // kMaxDelimitedRowFields commas make kMaxDelimitedRowFields + 1 fields.
    manyFields += std::string(kMaxDelimitedRowFields, ',') + "\n";
    std::string quotedLong = "h\n\"" + std::string(kMaxDelimitedRowBytes / 2, 'q') + "\n" +
                             std::string(kMaxDelimitedRowBytes / 2, 'q') + "\"\n";
    std::string allFields;
    for (std::size_t i = 0; i <= kMaxDelimitedFields / 1000; ++i) allFields += std::string(999, ',') + "\r\n";
    // The NUL case is built with an explicit length of 12 so the string keeps the NUL byte and the
    // text after it.
    const std::pair<std::string, std::string> cases[] = {
        {"a,b\r\n" + longField, "Line 2 is longer than 1 MB"},
        {manyFields, "Line 2 holds more than 1024 fields"},
        {quotedLong, "Line 2 is longer than 1 MB"},
        {allFields, "The text holds more than 4000000 fields (line 4001)"},
        {std::string("a,b\n\n\nc,d\0e\n", 12), "Line 4 holds a NUL byte: the file is not text (UTF-16 text is not read)"},
        {"a\n\"open\r\n\r\nstill", "A quoted field is never closed (it starts on line 2)"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(problem);
        std::vector<DelimitedRow> rows;
        std::string why;
        EXPECT_FALSE(ParseDelimited(text, ',', rows, &why));
        EXPECT_EQ(why, problem);
    }
    // Up to the limits, and no further than the rows asked for.
    std::vector<DelimitedRow> rows;
    // Exactly at both limits: a line of kMaxDelimitedRowBytes bytes and one of
    // kMaxDelimitedRowFields fields both parse.
    EXPECT_TRUE(ParseDelimited(std::string(kMaxDelimitedRowBytes, 'x') + "\n" + std::string(kMaxDelimitedRowFields - 1, ','), ',', rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].size(), kMaxDelimitedRowFields);
    rows.clear();
    // The last argument, 2, stops after two rows, so the over-long third line is never checked.
    EXPECT_TRUE(ParseDelimited("h\nrow\n" + longField, ',', rows, nullptr, 2));
    EXPECT_EQ(rows, (std::vector<DelimitedRow>{{"h"}, {"row"}}));
}

// SafeCsvField puts "'" before a cell starting with =, +, -, @, tab or CR, then quotes a cell
// holding a quote, comma or CR, doubling each quote; "1909-S" is left alone because "-" is not
// first.
TEST(Delimited, SpreadsheetCellsNeverStartAFormula) {
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"Lincoln, cent", "\"Lincoln, cent\""},
        {"1909-S", "1909-S"},
        {"", ""},
    };
    for (const auto& [cell, written] : cases) {
        EXPECT_EQ(SafeCsvField(cell), written) << cell;
    }
    // CsvField adds no prefix.
    EXPECT_EQ(CsvField("=1+2"), "=1+2") << "the exchange formats keep their bytes";
}

}  // namespace
}  // namespace velmora::exchange
