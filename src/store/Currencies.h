#pragma once
// Money in more than one currency. Market values, costs and totals are kept
// in one currency, the home currency (USD unless the user chose another);
// the face value of a coin is in the currency of its country. A country of
// the catalogue names its currency unit only ("Dollar"); the currency that
// unit stands for there is an ISO 4217 code ("USD" in the United States,
// "CAD" in Canada), found by country and unit name in a table of built-in
// lines overlaid by the user's currency file (values/Currency.h reads and
// writes the files). Exchange rates, each with its date, take a currency
// into the home currency; the latest is current.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/Records.h"

namespace velmora {

// The currency of a country's currency unit. Names are Windows-1252 bytes,
// compared trimmed and without regard to the case of ASCII letters. A
// country whose record names the unit it has now may hold coins of an
// earlier currency (an import adds Germany's marks to a Germany of the
// euro): the currency is that of the coins dated from fromYear on, and
// coins of earlier years have none.
struct CountryCurrency {
    std::string country;  // as the catalogue names it: "United States"
    std::string unit;     // its currency unit name: "Dollar"
    std::string code;     // ISO 4217: "USD"
    int16_t fromYear = 0;  // 0: every year
    bool operator==(const CountryCurrency&) const = default;
};

// One dated rate: one unit of currency is worth rate units of home.
struct ExchangeRate {
    double date = 0;
    std::string currency;  // "EUR"
    std::string home;      // the currency the rate is given in: "USD"
    double rate = 0;
    bool operator==(const ExchangeRate&) const = default;
};

// The same country and currency unit names.
bool SameCountryUnit(const CountryCurrency& a, const CountryCurrency& b);

inline constexpr const char* kDefaultHomeCurrency = "USD";
// A rate is finite, above 0 and below this: no currency is worth a million
// units of another, and a rate that large is a slip of the keyboard.
inline constexpr double kMaxExchangeRate = 1e6;

// Three ASCII capital letters.
bool IsCurrencyCode(std::string_view code);
bool IsExchangeRate(double rate);
// The currencies known without a currency file: the United States, Canada,
// the issuers of the euro (from the year of their first euro coins) and the
// United Kingdom (its decimal coins, from 1968).
const std::vector<CountryCurrency>& DefaultCurrencies();
// The symbol an amount in the currency is shown with (Windows-1252): "$",
// "\x80" (euro), "\xA3" (pound), "\xA5" (yen); for the other currencies the
// code and a blank ("CHF ").
std::string CurrencySymbol(std::string_view code);

// The home currency, the currencies of the countries and the exchange rates.
class Currencies {
public:
    // Home USD, the built-in currencies, no rates.
    Currencies();

    const std::string& Home() const { return home_; }
    // code must be a currency code; the current rates are then those in it.
    void SetHome(std::string code);

    // The table: the built-in lines, then lines (a currency file's, in its
    // order); a later line of the same country and unit replaces an earlier.
    void SetTable(const std::vector<CountryCurrency>& lines);
    // One line a country and unit, in the order they were first given.
    const std::vector<CountryCurrency>& Table() const { return currencies_; }
    // The code of a country's currency unit, whatever the year; "" when the
    // table has none.
    std::string CodeOf(std::string_view country, std::string_view unit) const;
    std::string CodeOf(const CountryRec& k) const { return CodeOf(k.sName, k.sCurrency); }
    // The code of the currency of a country's coins of a year: "" as above,
    // and for a year before the line's fromYear.
    std::string CodeOf(const CountryRec& k, int16_t year) const;

    // Every dated rate, in file order.
    void SetRates(std::vector<ExchangeRate> history);
    const std::vector<ExchangeRate>& Rates() const { return rates_; }
    // The current rate of a currency into the home currency: the line of the
    // latest date (the last of that date) that gives it in the home
    // currency, or the home currency in it (its inverse); none when there is
    // no such line. The home currency itself has none: it needs none.
    std::optional<ExchangeRate> CurrentRate(std::string_view code) const;

    // What one unit of the face value of a country's coins of a year is
    // worth in the home currency: 1 when their currency is the home
    // currency, the current rate of their currency, or none (their currency
    // is unknown or has no rate).
    std::optional<double> FaceFactor(const CountryRec& k, int16_t year) const;

    bool operator==(const Currencies& o) const {
        return home_ == o.home_ && currencies_ == o.currencies_ && rates_ == o.rates_;
    }

private:
    void IndexRates();

    std::string home_ = kDefaultHomeCurrency;
    std::vector<CountryCurrency> currencies_;
    std::unordered_map<std::string, std::size_t> byName_;  // folded "country\x1funit" -> currencies_
    std::vector<ExchangeRate> rates_;
    std::map<std::string, ExchangeRate, std::less<>> current_;  // code -> current rate into home_
};

}  // namespace velmora
