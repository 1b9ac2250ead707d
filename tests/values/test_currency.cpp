// Money in more than one currency: the face-value floor in the home
// currency, the currency file and the exchange rates with their files.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "store/Settings.h"
#include "store/TextLines.h"
#include "support/Fakes.h"
#include "values/Currency.h"
#include "values/Values.h"

namespace velmora::test {
namespace {

// Dates as serial day numbers made through the store's own ToOleDate, so they compare equal to
// what the parsers produce.
double Day(int y, int m, int d) { return ToOleDate({y, m, d}); }

// One coin of a country: face value face, G-4 worth g4 in the home currency.
MasterDb OneCoin(const char* country, const char* unit, float face, float g4, int16_t year = 2010) {
    // Every table gets exactly one row, so every index in the coin and the value row can be 0.
    MasterDb m;
    m.mGrade.push_back(GradeRec{"G-4", "", 4, 0});
    m.mCountry.push_back({"XX", country, unit});
    m.mCategory.push_back(CategoryRec{"Coins", 1900, 0, 0, face, 0, 0, 0});
    TypeRec t;
    t.sName = "Type";
    t.fDenomination = face;
    m.mType.push_back(t);
    m.mCoin.push_back(CoinRec{0, 0, year, "", "", "?", kYes, kNo, kNo});
    ValueRow row{};
    // row{} leaves every other column at zero; only the first is set, for the single grade.
    row[0] = g4;
    m.mValue.push_back(row);
    return m;
}

TEST(FaceValueFloor, TheFaceValueInTheHomeCurrency) {
    struct Case {
        const char* what;
        const char* country;
        const char* unit;
        float face, g4;
        const char* home;
        std::vector<ExchangeRate> rates;
        std::vector<CountryCurrency> file;
        const char* grade;
        float expected;
        int16_t year = 2010;
    };
    // d10 comes after d1, which lets the cases show that the latest date wins over the order of
    // the lines.
    const double d1 = Day(2026, 12, 1), d10 = Day(2026, 12, 10);
    // Worked floors: face 2 at 1.08 gives 2.16, which beats a G-4 of 1; DEM gives 5 × 0.55 = 2.75;
    // a EUR home turns EUR→USD 1.25 into 1 / 1.25 = 0.8 per dollar; a file line without a year
    // applies to 2001 too, giving 5 × 1.08 = 5.4. When no rate is found the result is the table
    // value, or 0 for a grade that is not in the table.
    const std::vector<Case> cases = {
        {"USD at home: the floor as ever", "United States", "Dollar", 1, 0.5f, "USD", {}, {}, "G-4", 1},
        {"names in any case", "united states", "DOLLAR", 1, 0.5f, "USD", {}, {}, "G-4", 1},
        {"CAD without a rate: no floor", "Canada", "Dollar", 1, 0.5f, "USD", {}, {}, "G-4", 0.5f},
        {"CAD at 0.72", "Canada", "Dollar", 1, 0.5f, "USD", {{d1, "CAD", "USD", 0.72}}, {}, "G-4", 0.72f},
        {"EUR without a rate: no floor", "Germany", "Euro", 2, 1, "USD", {}, {}, "G-4", 1},
        {"a rate into another home does not count", "Germany", "Euro", 2, 1, "USD", {{d1, "EUR", "GBP", 0.85}}, {},
         "G-4", 1},
        {"EUR at 1.08", "Germany", "Euro", 2, 1, "USD", {{d1, "EUR", "USD", 1.08}}, {}, "G-4", 2.16f},
        {"a value above the floor stays", "Germany", "Euro", 2, 3, "USD", {{d1, "EUR", "USD", 1.08}}, {}, "G-4", 3},
        {"the latest date, not the last line", "France", "Euro", 2, 1, "USD",
         {{d10, "EUR", "USD", 1.08}, {d1, "EUR", "USD", 1.20}}, {}, "G-4", 2.16f},
        {"the last line of the latest date", "France", "Euro", 2, 1, "USD",
         {{d10, "EUR", "USD", 1.20}, {d10, "EUR", "USD", 1.08}}, {}, "G-4", 2.16f},
        {"a grade not in the table is the converted face value", "Germany", "Euro", 2, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {}, "XF", 2.16f},
        {"without a rate that grade has no value", "Germany", "Euro", 2, 1, "USD", {}, {}, "XF", 0},
        {"Deutsche Mark: a currency the table does not know", "Germany", "Deutsche Mark", 5, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {}, "G-4", 1},
        {"Deutsche Mark named DEM, without a rate", "Germany", "Deutsche Mark", 5, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {{"Germany", "Deutsche Mark", "DEM"}}, "G-4", 1},
        {"Deutsche Mark at 0.55", "Germany", "Deutsche Mark", 5, 1, "USD", {{d1, "DEM", "USD", 0.55}},
         {{"Germany", "Deutsche Mark", "DEM"}}, "G-4", 2.75f},
        {"a country of no known currency", "Atlantis", "Crown", 1, 0.5f, "USD", {{d1, "EUR", "USD", 1.08}}, {}, "G-4",
         0.5f},
        {"a country without a unit (added by an import)", "Germany", "", 5, 1, "USD", {}, {}, "G-4", 1},
        {"the file changes a built-in currency", "Canada", "Dollar", 1, 0.5f, "USD", {{d1, "CAD", "USD", 0.72}},
         {{"Canada", "Dollar", "USD"}}, "G-4", 1},
        {"EUR at home: euro coins keep their floor", "Germany", "Euro", 2, 1, "EUR", {}, {}, "G-4", 2},
        {"USD into a EUR home by the inverse rate", "United States", "Dollar", 1, 0.5f, "EUR",
         {{d1, "EUR", "USD", 1.25}}, {}, "G-4", 0.8f},
        {"a rare value stays rare", "Germany", "Euro", 2, kRare, "USD", {{d1, "EUR", "USD", 1.08}}, {}, "G-4", kRare},
        {"a German coin of the year of the first euro coins", "Germany", "Euro", 2, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {}, "G-4", 2.16f, 2002},
        {"a German coin of 2001 (a mark) in a Germany of the euro: no floor", "Germany", "Euro", 5, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {}, "G-4", 1, 2001},
        {"Belgium's euro coins begin in 1999", "Belgium", "Euro", 2, 1, "USD", {{d1, "EUR", "USD", 1.08}}, {}, "G-4",
         2.16f, 1999},
        {"the file's line without a year takes every year", "Germany", "Euro", 5, 1, "USD",
         {{d1, "EUR", "USD", 1.08}}, {{"Germany", "Euro", "EUR"}}, "G-4", 5.4f, 2001},
        {"a pre-decimal British coin: no floor", "United Kingdom", "Pound", 1, 0.5f, "USD",
         {{d1, "GBP", "USD", 1.27}}, {}, "G-4", 0.5f, 1967},
        {"a decimal one", "United Kingdom", "Pound", 1, 0.5f, "USD", {{d1, "GBP", "USD", 1.27}}, {}, "G-4", 1.27f,
         1968},
    };
    for (const Case& c : cases) {
        // Each case gets a new master database and a new Currencies, so no case's rates or table
        // carry over to the next.
        const MasterDb m = OneCoin(c.country, c.unit, c.face, c.g4, c.year);
        Currencies cur;
        cur.SetHome(c.home);
        cur.SetTable(c.file);
        cur.SetRates(c.rates);
        // Both calls pass the same three flags, so the only difference between them is the
        // Currencies pointer.
        EXPECT_FLOAT_EQ(GetCoinValue(m, {false, false, true}, c.grade, 0, &cur), c.expected) << c.what;
        // Without the currencies the catalogue is of one currency, as it
        // always was.
        if (c.g4 >= 0 && std::string(c.grade) == "G-4") {
            EXPECT_FLOAT_EQ(GetCoinValue(m, {false, false, true}, c.grade, 0), std::max(c.face, c.g4)) << c.what;
        }
    }
}

// The interpolation starts from the converted face value too: without one,
// the grades below the first known value come from 0.
TEST(FaceValueFloor, InterpolationStartsFromTheHomeFaceValue) {
    // G-4 is worth 10 on a face value of 2; PO-1 is added with the grade number 1, below G-4's 4.
    MasterDb graded = OneCoin("Germany", "Euro", 2, 10);
    graded.mGrade.push_back(GradeRec{"PO-1", "", 1, 0});
    Currencies cur;
    EXPECT_FLOAT_EQ(GetCoinValue(graded, {true, false, true}, "PO-1", 0, &cur), 2.5f);  // 0 + 10 / 4
    cur.SetRates({{Day(2026, 12, 1), "EUR", "USD", 1.5}});
    // With a rate the start is the converted floor 2 × 1.5 = 3, and a quarter of the way up to
    // G-4's 10 gives 3 + 7 / 4 = 4.75.
    EXPECT_FLOAT_EQ(GetCoinValue(graded, {true, false, true}, "PO-1", 0, &cur), 3.0f + 7.0f / 4);
}

TEST(CurrencyFile, LinesDamagedLinesAndRoundTrip) {
    const std::string text =
        "country,unit,code\n"                 // 1 heading
        "# a comment\n"                       // 2
        "United States,Dollar,USD\n"          // 3
        "\"Korea, South\",Won,krw\r\n"        // 4 quoted, lower-case code, CRLF
        "Cura\xC3\xA7" "ao;Guilder;ANG\n"     // 5 UTF-8, semicolons
        "Canada,Dollar\n"                     // 6 damaged: two fields
        "France,Euro,EURO\n"                  // 7 damaged: not a code
        ",Euro,EUR\n"                         // 8 damaged: no country
        "Spain,,EUR\n"                        // 9 damaged: no unit
        "\n"                                  // 10 blank
        "\xff\xfe\x01\x02\n"                  // 11 damaged: not text
        "Andorra\tEuro\tEUR\t2014\n"          // 12 tabs, the year of the first coins
        "Spain,Peseta,ESP,12345\n"            // 13 damaged: no year
        "Japan,Yen,JPY";                      // 14 no line end
    const CurrencyFile f = ParseCurrencies(text);
    // Codes come out upper-case, the quoted field keeps its comma, semicolons and tabs also
    // separate fields, and the UTF-8 name is held in memory as one byte per character.
    EXPECT_EQ(f.lines, (std::vector<CountryCurrency>{{"United States", "Dollar", "USD"},
                                                     {"Korea, South", "Won", "KRW"},
                                                     {"Cura\xE7" "ao", "Guilder", "ANG"},
                                                     {"Andorra", "Euro", "EUR", 2014},
                                                     {"Japan", "Yen", "JPY"}}));
    // Comment and blank lines are passed over without being counted as damaged.
    EXPECT_EQ(f.damaged, (std::vector<int32_t>{6, 7, 8, 9, 11, 13}));

    // The writer's heading adds the "from" column; only a line that has a year writes a fourth
    // field, and only the name containing a comma is quoted.
    std::string written = std::string(kCurrenciesHeader) + "\n";
    for (const CountryCurrency& c : f.lines) written += CurrencyLine(c) + "\n";
    EXPECT_EQ(written, "country,unit,code,from\nUnited States,Dollar,USD\n\"Korea, South\",Won,KRW\n"
                       "Cura\xC3\xA7" "ao,Guilder,ANG\nAndorra,Euro,EUR,2014\nJapan,Yen,JPY\n");
    // Reading the written text back gives the same lines with no damage, which proves the round
    // trip.
    const CurrencyFile again = ParseCurrencies(written);
    EXPECT_EQ(again.lines, f.lines);
    EXPECT_TRUE(again.damaged.empty());

    // The built-in text must parse to exactly the built-in table.
    const CurrencyFile defaults = ParseCurrencies(DefaultCurrenciesText());
    EXPECT_EQ(defaults.lines, DefaultCurrencies());
    EXPECT_TRUE(defaults.damaged.empty());
}

TEST(ExchangeRateFile, LinesDamagedLinesAndRoundTrip) {
    const std::string text =
        "date,currency,home,rate\n"
        "2026-12-01,EUR,USD,1.08\n"
        "2026-12-02;GBP;USD;1.27\n"
        "2026-12-03,CAD,USD,0.7199999999999999\n"
        "2026-12-0x,EUR,USD,1.1\n"    // 5
        "2026-12-04,EUR,USD,0\n"      // 6
        "2026-12-04,EUR,USD,-1\n"     // 7
        "2026-12-04,EUR,USD,nan\n"    // 8
        "2026-12-04,EUR,USD,inf\n"    // 9
        "2026-12-04,EUR,USD,1e6\n"    // 10: the ceiling
        "2026-12-04,EURO,USD,1.1\n"   // 11
        "2026-12-04,USD,USD,1\n"      // 12
        "2026-12-04,EUR,1.1\n"        // 13
        "2026-12-04,EUR,USD,1,08\n";  // 14
    // Only the first three data lines survive; 1e6 is refused because the ceiling itself is out of
    // range.
    const RateHistory h = ParseRates(text);
    ASSERT_EQ(h.lines.size(), 3u);
    // The second line used semicolons and is read like the others.
    EXPECT_EQ(h.lines[1], (ExchangeRate{Day(2026, 12, 2), "GBP", "USD", 1.27}));
    EXPECT_EQ(h.damaged, (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // Each line is written alone and read back; 0.7199999999999999 has to return as the same
    // double.
    for (const ExchangeRate& r : h.lines) {
        const RateHistory again = ParseRates(RateLine(r));
        ASSERT_EQ(again.lines.size(), 1u);
        EXPECT_EQ(again.lines[0], r);  // the number reads back exactly
    }
    // The rate is written in its shortest form, not with extra digits.
    EXPECT_EQ(RateLine(h.lines[0]), "2026-12-01,EUR,USD,1.08");
}

class CurrencyFileOps : public ::testing::Test {
protected:
    TestApp t;
    std::vector<Change> heard;
    void SetUp() override {
        // Records every change the master database announces, so the tests can check what was
        // announced and how often.
        t.app.master.changes.Subscribe([this](const Change& c) { heard.push_back(c); });
    }
};

TEST_F(CurrencyFileOps, SetRateWritesTheLineAndAnnouncesIt) {
    // An empty home field takes the current home currency, USD by default, as the file shows; a
    // false ErrorInfo means success.
    ASSERT_FALSE(SetExchangeRate(t.app, {Day(2026, 12, 1), "EUR", "", 1.08}));
    ASSERT_FALSE(SetExchangeRate(t.app, {kTestToday, "GBP", "", 1.27}));
    EXPECT_EQ(ReadBytes(t.Path(kExchangeRatesFile)),
              "date,currency,home,rate\n2026-12-01,EUR,USD,1.08\n2026-12-13,GBP,USD,1.27\n");
    EXPECT_EQ(t.app.currencies.CurrentRate("EUR")->rate, 1.08);
    // One Revalue for each accepted rate.
    EXPECT_EQ(heard, (std::vector<Change>{Change::Revalue(TableId::ExchangeRate),
                                         Change::Revalue(TableId::ExchangeRate)}));

    // Refused before anything is written.
    const std::string before = ReadBytes(t.Path(kExchangeRatesFile));
    heard.clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Refused: the home currency itself, a code that is not three letters, zero, a negative value,
    // NaN, exactly the ceiling, a date after today and date 0. RateProblem names the problem, and
    // SetExchangeRate returns an error for the same input.
    for (const ExchangeRate& bad : std::vector<ExchangeRate>{{kTestToday, "USD", "", 1},
                                                             {kTestToday, "EURO", "", 1},
                                                             {kTestToday, "EUR", "", 0},
                                                             {kTestToday, "EUR", "", -2},
                                                             {kTestToday, "EUR", "", nan},
                                                             {kTestToday, "EUR", "", kMaxExchangeRate},
                                                             {kTestToday + 1, "EUR", "", 1.1},
                                                             {0, "EUR", "", 1.1}}) {
        EXPECT_FALSE(RateProblem(t.app, bad).empty()) << bad.currency << " " << bad.rate << " " << bad.date;
        EXPECT_TRUE(SetExchangeRate(t.app, bad)) << bad.currency << " " << bad.rate << " " << bad.date;
    }
    EXPECT_EQ(ReadBytes(t.Path(kExchangeRatesFile)), before);
    EXPECT_TRUE(heard.empty());

    // A failed write changes nothing.
    for (FileStep failing : {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Rename}) {
        SetFileFault([&](FileStep step, const std::string&) { return step == failing ? ENOSPC : 0; });
        ErrorInfo e = SetExchangeRate(t.app, {kTestToday, "EUR", "", 1.10});
        // The fault hook is cleared straight after the call so that no later step of the test
        // meets it.
        SetFileFault({});
        EXPECT_TRUE(e) << static_cast<int>(failing);
        EXPECT_EQ(ReadBytes(t.Path(kExchangeRatesFile)), before) << static_cast<int>(failing);
        EXPECT_EQ(t.app.currencies.CurrentRate("EUR")->rate, 1.08);
    }
    EXPECT_TRUE(heard.empty());
}

// The program reads the home currency from the settings and both files;
// damaged lines are counted and passed over, a file that cannot be read
// leaves the built-in currencies.
TEST_F(CurrencyFileOps, LoadReadsTheSettingAndBothFiles) {
    // The home currency EUR comes from the settings; the currency file adds Germany's Mark as DEM,
    // and the rate file gives DEM in EUR.
    t.settings.Set(setting::kValues, setting::kHomeCurrency, "EUR");
    WriteBytes(t.Path(kCurrenciesFile), "country,unit,code\nGermany,Mark,DEM\nbroken line\n");
    WriteBytes(t.Path(kExchangeRatesFile), "date,currency,home,rate\n2026-12-01,DEM,EUR,0.51\n2026-13-01,x\n");
    CurrencyFiles files;
    // Given a CurrencyFiles, LoadCurrencies also fills it with what it parsed, including the
    // damaged line numbers.
    ASSERT_FALSE(LoadCurrencies(t.app, &files));
    EXPECT_EQ(t.app.currencies.Home(), "EUR");
    EXPECT_EQ(t.app.locale.currencySymbol, "\x80");
    EXPECT_EQ(t.app.currencies.CodeOf("Germany", "Mark"), "DEM");
    EXPECT_EQ(t.app.currencies.CodeOf("Germany", "Euro"), "EUR");  // built in
    // Germany with Mark resolves through the file to DEM, whose rate into the EUR home is 0.51.
    EXPECT_EQ(t.app.currencies.FaceFactor({"DE", "Germany", "Mark"}, 1990), 0.51);
    EXPECT_EQ(files.currencies.damaged, std::vector<int32_t>{3});
    EXPECT_EQ(files.rates.damaged, std::vector<int32_t>{3});
    EXPECT_EQ(heard, std::vector<Change>{Change::Revalue(TableId::ExchangeRate)});
    heard.clear();
    // A second load over unchanged files announces nothing.
    ASSERT_FALSE(LoadCurrencies(t.app));
    EXPECT_TRUE(heard.empty());  // nothing changed

    // A setting that names no currency is USD.
    t.settings.Set(setting::kValues, setting::kHomeCurrency, "dollars");
    ASSERT_FALSE(LoadCurrencies(t.app));
    EXPECT_EQ(t.app.currencies.Home(), "USD");
    EXPECT_EQ(t.app.locale.currencySymbol, "$");

    // A currency file that cannot be read: its error, the table as it was.
    std::filesystem::remove(t.Path(kCurrenciesFile));
    // A folder with the file's name makes the read fail: LoadCurrencies reports an error and keeps
    // DEM from the earlier load along with the built-in CAD.
    std::filesystem::create_directory(t.Path(kCurrenciesFile));
    EXPECT_TRUE(LoadCurrencies(t.app));
    EXPECT_EQ(t.app.currencies.CodeOf("Germany", "Mark"), "DEM");
    EXPECT_EQ(t.app.currencies.CodeOf("Canada", "Dollar"), "CAD");
}

TEST_F(CurrencyFileOps, DefaultsAndACountrysCurrency) {
    // With no file present the default text is written.
    ASSERT_FALSE(WriteDefaultCurrencies(t.app));
    EXPECT_EQ(ReadBytes(t.Path(kCurrenciesFile)), DefaultCurrenciesText());
    // Written once: the user's file is never written over.
    WriteBytes(t.Path(kCurrenciesFile), "country,unit,code\n# mine\nGermany,Mark,DEM\nbroken\nCanada,Dollar,USD\n");
    // With a file present the call succeeds and writes nothing; the exact contents below still
    // hold "# mine" and "broken".
    ASSERT_FALSE(WriteDefaultCurrencies(t.app));

    // The line of the same country and unit is replaced; the others stay.
    ASSERT_FALSE(SetCountryCurrency(t.app, {"canada", "DOLLAR", "CAD"}));
    ASSERT_FALSE(SetCountryCurrency(t.app, {"Japan", "Yen", "JPY"}));
    EXPECT_EQ(ReadBytes(t.Path(kCurrenciesFile)),
              "country,unit,code\n# mine\nGermany,Mark,DEM\nbroken\ncanada,DOLLAR,CAD\nJapan,Yen,JPY\n");
    EXPECT_EQ(t.app.currencies.CodeOf("Japan", "Yen"), "JPY");
    EXPECT_EQ(t.app.currencies.CodeOf("Germany", "Mark"), "DEM");
    // One announcement for each of the two accepted changes.
    EXPECT_EQ(heard.size(), 2u);
    // A code that is not three letters is refused with an error.
    EXPECT_TRUE(SetCountryCurrency(t.app, {"Japan", "Yen", "yen!"}));

    // Without a file the line joins the built-in ones.
    std::filesystem::remove(t.Path(kCurrenciesFile));
    // Without a file the new line is written after the default text.
    ASSERT_FALSE(SetCountryCurrency(t.app, {"Germany", "Mark", "DEM"}));
    EXPECT_EQ(ReadBytes(t.Path(kCurrenciesFile)), DefaultCurrenciesText() + "Germany,Mark,DEM\n");
}

TEST_F(CurrencyFileOps, HomeCurrency) {
    ASSERT_FALSE(SetExchangeRate(t.app, {Day(2026, 12, 1), "EUR", "", 1.25}));
    heard.clear();
    // Changing the home saves the setting, changes the symbol and re-expresses the rates: USD
    // becomes 1 / 1.25 = 0.8, and EUR has no rate in its own home. There is one Revalue.
    SetHomeCurrency(t.app, "EUR");
    EXPECT_EQ(t.settings.Get(setting::kValues, setting::kHomeCurrency, ""), "EUR");
    EXPECT_EQ(t.app.locale.currencySymbol, "\x80");
    EXPECT_EQ(t.app.currencies.CurrentRate("USD")->rate, 0.8);  // the inverse of EUR in USD
    EXPECT_FALSE(t.app.currencies.CurrentRate("EUR"));
    EXPECT_EQ(heard, std::vector<Change>{Change::Revalue(TableId::ExchangeRate)});
    // A rate is then given in the new home currency.
    ASSERT_FALSE(SetExchangeRate(t.app, {kTestToday, "GBP", "", 1.17}));
    EXPECT_TRUE(ReadBytes(t.Path(kExchangeRatesFile)).ends_with("\n2026-12-13,GBP,EUR,1.17\n"));
    // CAD shares "$" with USD, and CHF uses its code followed by a space.
    for (auto [code, symbol] : {std::pair{"USD", "$"}, {"CAD", "$"}, {"GBP", "\xA3"}, {"JPY", "\xA5"}, {"CHF", "CHF "}})
        EXPECT_EQ(CurrencySymbol(code), symbol);
}

}  // namespace
}  // namespace velmora::test
