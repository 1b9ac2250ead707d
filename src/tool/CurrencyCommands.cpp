// The currency commands: the exchange rates into the home currency and the
// currencies of the countries.

#include <iostream>

#include "platform/Cp1252.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/TextLines.h"
#include "tool/Tool.h"
#include "values/Currency.h"

namespace velmora::tool {
namespace {

void ReportDamaged(const char* file, const std::vector<int32_t>& damaged) {
    if (damaged.empty()) return;
    std::string lines;
    // Joins the line numbers with ", ": damaged lines {3, 7} give "3, 7".
    for (int32_t n : damaged) lines += (lines.empty() ? "" : ", ") + IntText(n);
    std::cerr << "velmora-tool: " << file << ": " << damaged.size() << " damaged lines passed over (lines " << lines
              << ")\n";
}

// Reads both files into the program, saying what it passed over; false when
// one could not be read.
bool Load(Context& ctx, const std::string& command) {
    CurrencyFiles files;
    // LoadCurrencies also fills files with the line numbers it passed over; its error names the
    // path that failed.
    if (ErrorInfo e = LoadCurrencies(ctx.app, &files)) {
        Fail(command + ": cannot read " + e.path + ": " + e.description);
        return false;
    }
    // Damaged lines are only reported on stderr; the load still counts as a success.
    ReportDamaged(kCurrenciesFile, files.currencies.damaged);
    ReportDamaged(kExchangeRatesFile, files.rates.damaged);
    return true;
}

int ExchangeRatesCommand(Context& ctx) {
    const std::vector<std::string>& a = ctx.args;
    std::vector<ExchangeRate> given;
    std::string date;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every option takes a value: an option as the last argument, or any word other than --set
        // and --date, gives the usage.
        if (i + 1 >= a.size() || (a[i] != "--set" && a[i] != "--date"))
            return Fail("usage: exchange-rates [--set CODE=RATE ...] [--date YYYY-MM-DD]");
        const std::string& value = a[++i];
        // a[i - 1] is the option because i was just advanced; a later --date replaces an earlier
        // one.
        if (a[i - 1] == "--date") {
            date = value;
            continue;
        }
        const std::size_t eq = value.find('=');
        ExchangeRate r;
        // ASCII lower-case letters are raised, so "usd=1.25" gives code "USD" and rate text
        // "1.25". Without '=', substr takes the whole value, but the check below rejects it.
        for (char c : value.substr(0, eq)) r.currency += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        const std::string rate = eq == std::string::npos ? std::string() : value.substr(eq + 1);
        if (eq == std::string::npos || !ReadFileNumber(rate, r.rate))
            return Fail("--set wants CODE=RATE (one CODE in the home currency), not " + value);
        given.push_back(r);
    }
    // A date alone is refused, since it dates only rates given with --set.
    if (!date.empty() && given.empty()) return Fail("--date goes with --set");
    if (!Load(ctx, "exchange-rates")) return 2;

    // Today unless --date; the Locale is set up so that ParseDate reads a YYYY-MM-DD text, and the
    // size check demands all ten characters.
    double day = ctx.app.clock.Today();
    if (!date.empty()) {
        Locale iso;
        iso.shortDate = "yyyy/MM/dd";
        iso.dateSep = "-";
        if (date.size() != 10 || !ParseDate(date, iso, day)) return Fail("--date wants YYYY-MM-DD, not " + date);
    }
    // Every rate is checked before any is written.
    for (ExchangeRate& r : given) {
        // Every rate of one call takes the same date.
        r.date = day;
        if (std::string problem = RateProblem(ctx.app, r); !problem.empty())
            return Fail("--set " + r.currency + ": " + problem);
    }
    // Rates are written one at a time in the order given.
    for (const ExchangeRate& r : given)
        if (ErrorInfo e = SetExchangeRate(ctx.app, r))
            return Fail("could not write " + ExchangeRatesPath(ctx.app) + ": " + e.description);

    // The current rate of every currency, by code.
    std::cout << kExchangeRatesHeader << "\n";
    // Keyed by code, so each currency prints once, in code order; both the currency and the home
    // side of each rate are looked up, so the home currency gets a line whenever CurrentRate has
    // one for it.
    std::map<std::string, ExchangeRate> current;
    for (const ExchangeRate& r : ctx.app.currencies.Rates())
        for (const std::string& code : {r.currency, r.home})
            if (auto rate = ctx.app.currencies.CurrentRate(code)) current[code] = *rate;
    for (const auto& [code, r] : current) std::cout << RateLine(r) << "\n";
    return 0;
}

int CurrenciesCommand(Context& ctx) {
    // Any argument at all is refused.
    if (!ctx.args.empty()) return Fail("currencies takes no arguments");
    if (!Load(ctx, "currencies")) return 2;
    std::cout << kCurrenciesHeader << "\n";
    for (const CountryCurrency& c : ctx.app.currencies.Table()) std::cout << CurrencyLine(c) << "\n";
    return 0;
}

VELMORA_TOOL_COMMAND_WITHOUT_DATABASES(
    "exchange-rates", "exchange-rates [--set CODE=RATE ...] [--date YYYY-MM-DD]",
    "set what one unit of a currency (ISO 4217 code) is worth in the home currency (chosen in the Exchange Rates "
    "window; USD unless chosen), dated today unless --date, adding a line to exchange-rates.csv; print the current rates",
    ExchangeRatesCommand);
VELMORA_TOOL_COMMAND_WITHOUT_DATABASES("currencies", "currencies",
                                       "print the currency of each country and currency unit: the built-in ones "
                                       "with the lines of currencies.csv over them",
                                       CurrenciesCommand);

}  // namespace
}  // namespace velmora::tool
