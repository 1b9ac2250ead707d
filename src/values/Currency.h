#pragma once
// The files of money in more than one currency (store/Currencies.h holds the
// rules), both in the program folder beside the catalogue:
//
// "currencies.csv": the currency of each country's currency unit, a line
// "country,unit,code[,from]" each ("Canada,Dollar,CAD", "Germany,Euro,EUR,
// 2002"), in UTF-8. A last field of digits is the year of the currency's
// first coins (the country's coins of earlier years have no currency); the
// two fields before it, or the last two, are the unit name and the ISO 4217
// code; everything before them is the country's name (which may hold a
// comma, and may be quoted as a spreadsheet writes it). Fields may be separated by commas, semicolons or
// tabs; a heading line (first field "country"), blank lines and lines
// beginning with "#" are passed over; a later line of the same country and
// unit replaces an earlier. The file's lines lie over the built-in ones.
//
// "exchange-rates.csv": a dated line "date,currency,home,rate" per change
// ("2026-12-15,EUR,USD,1.08": one euro is worth 1.08 dollars on that day;
// ISO dates, "." decimals, the same separators and headings). The current
// rate of a currency is that of its latest date (the last line of that date).
//
// A line that does not read is counted as damaged, passed over and kept in
// the file. Both files are written whole beside themselves and renamed into
// place, by one program at a time (store/TextLines.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"
#include "store/App.h"
#include "store/Currencies.h"

namespace velmora {

inline constexpr const char* kCurrenciesHeader = "country,unit,code,from";
inline constexpr const char* kExchangeRatesHeader = "date,currency,home,rate";

namespace setting {
// Values/HomeCurrency: the code of the home currency (USD when not set).
inline constexpr const char* kHomeCurrency = "HomeCurrency";
}  // namespace setting

struct CurrencyFile {
    std::vector<CountryCurrency> lines;  // in file order
    std::vector<int32_t> damaged;        // numbers (from 1) of the lines that did not read
};
CurrencyFile ParseCurrencies(std::string_view text);
// A line of the file (UTF-8, no line end).
std::string CurrencyLine(const CountryCurrency& c);
// The whole file of the built-in currencies.
std::string DefaultCurrenciesText();
// A missing file is an empty one; one that cannot be read an error.
ErrorInfo ReadCurrencies(const std::string& path, CurrencyFile& out);

struct RateHistory {
    std::vector<ExchangeRate> lines;  // in file order
    std::vector<int32_t> damaged;
};
RateHistory ParseRates(std::string_view text);
std::string RateLine(const ExchangeRate& r);
ErrorInfo ReadRates(const std::string& path, RateHistory& out);

// The home currency the settings name; USD when they name none.
std::string HomeCurrencySetting(const App& app);

// What LoadCurrencies read, for the damaged lines.
struct CurrencyFiles {
    CurrencyFile currencies;
    RateHistory rates;
};
// Reads the home currency setting and both files into app.currencies (a file
// that cannot be read leaves its part as it was and gives its error), sets
// the currency symbol of app.locale, and announces a change of exchange
// rates when app.currencies changed.
ErrorInfo LoadCurrencies(App& app, CurrencyFiles* files = nullptr);
// A missing currency file is written with the built-in currencies, for the
// user to edit.
ErrorInfo WriteDefaultCurrencies(const App& app);

// Why a rate cannot be set, "" when it can: a currency code other than the
// home currency, a finite rate above 0 and below kMaxExchangeRate, a date
// that is set and not after today.
std::string RateProblem(const App& app, const ExchangeRate& r);
// Adds a dated line to the rate history (r.home is the home currency), makes
// the rates of the whole file current and announces the change. A rate with
// a problem is refused (err::kBadRecordNumber, nothing written); a failed
// write returns its error and leaves app.currencies as it was.
ErrorInfo SetExchangeRate(App& app, ExchangeRate r);
// The currency of a country's unit: the file's line of that country and unit
// is replaced (the file starts from the built-in currencies when missing),
// or the line added; the other lines stay as they are.
ErrorInfo SetCountryCurrency(App& app, const CountryCurrency& c);
// Stores a new home currency in the settings and makes it current (the
// symbol, the rates into it) with its announcement. code must be a currency
// code. Values, costs and totals already kept are not converted.
void SetHomeCurrency(App& app, const std::string& code);

}  // namespace velmora
