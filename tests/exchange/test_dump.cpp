// The master database dump.

#include <gtest/gtest.h>

#include "exchange/Dump.h"
#include "store/Keys.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

// One record in each table. The dump is a version header, then per section a bracketed name with a
// rule, KEY lines and DATA lines prefixed by a five-digit index, and a blank line; the empty
// service table shows only its heading.
TEST(Dump, LinesOfEverySection) {
    test::TestApp t;
    MasterDb& m = t.app.master;
    const Locale& loc = t.app.locale;
    InsertCountry(m, {"USA", "United States", "Dollar"}, loc);
    InsertCategory(m, {"Cents", 1793, 0, 0, 0.01f, kYes, 0, 0}, loc);
    TypeRec wheat;
    wheat.sName = "Wheat";
    wheat.iStartYear = 1909;
    wheat.iEndYear = 1958;
    wheat.iMetal = kBronze;
    wheat.fWeight = 3.11f;
    wheat.fDenomination = 0.01f;
    wheat.sTypeNotes = "two\r\nlines";
    wheat.iMatrix[3] = 99;
    InsertType(m, wheat, loc);
    InsertCoin(m, {0, 1, 1909, "S", "VDB", "484,000", kYes, 0, 0}, loc);
    InsertGrade(m, {"MS-65", "Gem", 65, 0}, loc);
    InsertMint(m, {"S", "San Francisco"}, loc);
    // The header reads this setting; without it the dump says 1.0, as the next test shows.
    t.settings.Set("Database", "Version", "1.81");

    // A set flag such as kYes appears as -1 in DATA lines, and multi-line type notes are written
    // with their CR LF as they stand.
    const std::string want =
        "Master Database Version 1.81\r\n"
        "[COUNTRY]========================================\r\n"
        "00000:KEY: USA^\r\n"
        "00000:DATA:USA~United States~Dollar~\r\n"
        "\r\n"
        "[CATEGORY]========================================\r\n"
        "00000:KEY: USA        ^0^0^1^0000000.0100000^1793^Cents^\r\n"
        "00000:DATA:Cents~1793~0~0~0.010~-1~0~0~\r\n"
        "\r\n"
        "[TYPE]========================================\r\n"
        "00000:KEY: USA        ^0^0000000.0000000^00^1^0000000.0100000^1909^1958^\r\n"
        "00000:DATA:Wheat~0~1909~1958~6~3.110~0.010~~~two\r\nlines~~~\r\n"
        "\r\n"
        "[COIN]========================================\r\n"
        "00000:KEY: USA        ^0^0^1^0000000.0100000^0000000.0100000^1909^6^1909^S ^VDB^\r\n"
        "00000:DATA:0~1~1909~S~VDB~484,000~-1~0~0~\r\n"
        "\r\n"
        "[GRADE]========================================\r\n"
        "00000:KEY: 65^MS-65^\r\n"
        "00000:DATA:MS-65~Gem~65~0~\r\n"
        "\r\n"
        "[MINTMARK]========================================\r\n"
        "00000:KEY: S ^San Francisco^\r\n"
        "00000:DATA:S~San Francisco~\r\n"
        "\r\n"
        "[SERVICE]========================================\r\n"
        "\r\n";
    EXPECT_EQ(MasterDumpText(t.app), want);

    // DumpMaster writes the same text to master.dmp in the app's directory and leaves the pointer
    // at Default.
    DumpMaster(t.app);
    EXPECT_EQ(test::ReadBytes(t.Path("master.dmp")), want);
    EXPECT_EQ(t.ui.pointer, Pointer::Default);
}

// Key lines come in key order, CAN before US though US was inserted first, all before the data
// lines, which carry the same indexes.
TEST(Dump, KeyLinesComeBeforeDataLinesAndVersionDefaults) {
    test::TestApp t;
    InsertCountry(t.app.master, {"US", "", ""}, t.app.locale);
    InsertCountry(t.app.master, {"CAN", "", ""}, t.app.locale);
    Locale comma;
    comma.decimal = ",";
    std::string text = MasterDumpText(t.app);
    // Compares everything up to the category heading: the default version and the whole country
    // section.
    EXPECT_EQ(text.substr(0, text.find("[CATEGORY]")),
              "Master Database Version 1.0\r\n"
              "[COUNTRY]========================================\r\n"
              "00000:KEY: CAN^\r\n"
              "00001:KEY: US^\r\n"
              "00000:DATA:CAN~~~\r\n"
              "00001:DATA:US~~~\r\n"
              "\r\n");
}

// A directory where master.dmp belongs makes the write fail; no box is shown and the directory is
// left in place.
TEST(Dump, UnwritableFileIsSkippedSilently) {
    test::TestApp t;
    std::filesystem::create_directory(t.Path("master.dmp"));
    DumpMaster(t.app);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(std::filesystem::is_directory(t.Path("master.dmp")));
}

}  // namespace
}  // namespace velmora
