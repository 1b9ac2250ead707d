// OLE dates, date patterns and reading dates.

#include <gtest/gtest.h>

#include <cmath>

#include "store/Dates.h"

namespace velmora {
namespace {

// Each case is checked both ways, so whole days map one to one between Ymd and the serial; the
// negative serials cover days before the epoch, which is serial 0. The case at 61 shows that the
// serials count no leap day in 1900.
TEST(Dates, OleDates) {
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
    // -1.25 is day -1 plus a quarter day of time counted forward, so it still gives the same day
    // as -1.
    EXPECT_EQ(FromOleDate(-1.25), (Ymd{1899, 12, 29}));
    // NaN and a serial far out of range both fall back to the epoch day, never to an error.
    EXPECT_EQ(FromOleDate(NAN), (Ymd{1899, 12, 30}));
    EXPECT_EQ(FromOleDate(1e300), (Ymd{1899, 12, 30}));
}

TEST(Dates, DatePatterns) {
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

TEST(Dates, ParseDate) {
    Locale us;
    Locale de;
    de.dateSep = ".";
    de.shortDate = "dd/MM/yyyy";
    struct Case {
        const char* text;
        const Locale& loc;
        double want;  // -1: not a date
    };
    // Two-digit years split at a pivot: 29 gives 47119, in the 2000s, while 30 gives 10959, in the
    // 1900s. Impossible days, months of 13, missing or extra parts and empty text all fail.
    const Case cases[] = {
        {"12/13/2026", us, 46369}, {" 1/1/2000 ", us, 36526}, {"1-1-2000", us, 36526},  {"1/1/00", us, 36526},
        {"1/1/29", us, 47119},     {"1/1/30", us, 10959},     {"2000-01-01", us, 36526}, {"13.12.2026", de, 46369},
        {"2/30/2000", us, -1},     {"13/1/2000", us, -1},     {"1/257/2000", us, -1},    {"1/1", us, -1},
        {"", us, -1},              {"a/b/c", us, -1},         {"1/1/2000/5", us, -1},    {"1/1/", us, -1},
    };
    for (const auto& c : cases) {
        // Sentinel value: the serial is compared only when ParseDate reports success.
        double ole = -12345;
        bool ok = ParseDate(c.text, c.loc, ole);
        EXPECT_EQ(ok, c.want != -1) << c.text;
        if (ok) {
            EXPECT_EQ(ole, c.want) << c.text;
        }
    }
}

}  // namespace
}  // namespace velmora
