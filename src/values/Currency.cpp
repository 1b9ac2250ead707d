/*
 * Reads, writes and applies the currencies file and the exchange-rate file. Each text is read line
 * by line through ForEachDataLine: lines that read become records, the others are kept by line
 * number as damaged. LoadCurrencies builds a copy of app.currencies from the home-currency setting
 * and both files and hands it to MakeCurrent, which sets the locale's currency symbol and
 * publishes a revalue change only when the money differs. SetExchangeRate and SetCountryCurrency
 * pass their record through the file's own line format, rewrite the file through the TextLines
 * helpers, and then parse the whole written text, so what becomes current is what a later start
 * reads.
 */
#include "values/Currency.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Numbers.h"
#include "store/Settings.h"
#include "store/Text.h"
#include "store/TextLines.h"

namespace velmora {

namespace {

// No file there: nothing to read. A folder in its place does not read.
bool Missing(const std::string& path) {
    std::error_code ec;
    // True only when the path is surely absent; an error while checking counts as present, so the
    // later read reports it.
    return !std::filesystem::exists(path, ec) && !ec;
}

bool IsSeparator(char c) { return c == ',' || c == ';' || c == '\t'; }

// A file text as Windows-1252: UTF-8 converted, other bytes taken as they are.
std::string FromFile(std::string_view text) {
    // When the conversion reports a loss, the whole text is kept unconverted, not just the bytes
    // that did not convert.
    bool lossy = false;
    std::string converted = Utf8ToCp1252(text, &lossy);
    return lossy ? std::string(text) : converted;
}

// A country's name as a spreadsheet writes it: "" around it, doubled inside.
std::string Unquoted(std::string_view s) {
    s = Trim(s);
    // Text is unquoted only when it has at least two characters with a quote at each end: "\"A
    // \"\"B\"\"\"" gives A "B".
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    std::string out;
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return std::string(Trim(out));
}

// The position of the separator before the last field of line (npos when
// it has none).
std::size_t LastSeparator(std::string_view line) {
    std::size_t at = line.size();
    while (at > 0 && !IsSeparator(line[at - 1])) --at;
    return at == 0 ? std::string_view::npos : at - 1;
}

bool ReadCurrency(std::string_view line, CountryCurrency& c) {
    // A last field of digits is the year the currency starts.
    c.fromYear = 0;
    // "Germany,Euro,EUR,2002": the last field 2002 is all digits, so fromYear is 2002 and the line
    // is cut to "Germany,Euro,EUR"; with a last field of EUR the line stays whole.
    if (std::size_t sep = LastSeparator(line); sep != std::string_view::npos) {
        const std::string_view year = Trim(line.substr(sep + 1));
        if (!year.empty() && year.find_first_not_of("0123456789") == std::string_view::npos) {
            // More than four digits is refused, so the year fits int16_t: at most 9999.
            if (year.size() > 4) return false;
            c.fromYear = static_cast<int16_t>(std::stoi(std::string(year)));
            line = line.substr(0, sep);
        }
    }
    // last is the start of the code field and before the start of the unit field; everything ahead
    // of the unit is the country, so "Korea, South,Won,KRW" gives the country "Korea, South".
    std::size_t last = line.size();
    while (last > 0 && !IsSeparator(line[last - 1])) --last;
    if (last == 0) return false;
    std::size_t before = last - 1;
    while (before > 0 && !IsSeparator(line[before - 1])) --before;
    if (before == 0) return false;
    c.country = FromFile(Unquoted(line.substr(0, before - 1)));
    c.unit = FromFile(Trim(line.substr(before, last - 1 - before)));
    c.code.clear();
    // ASCII lowercase letters are raised, so "eur" reads as EUR.
    for (char ch : Trim(line.substr(last))) c.code += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
    return !c.country.empty() && !c.unit.empty() && IsCurrencyCode(c.code);
}

bool IsComment(std::string_view line) { return Trim(line).starts_with('#'); }

bool ReadRate(std::string_view line, ExchangeRate& r) {
    const std::vector<std::string_view> f = SplitFields(line);
    // Exactly four fields, a date, and a number the rate check accepts; anything else counts as
    // damaged.
    if (f.size() != 4 || !ReadIsoDate(f[0], r.date) || !ReadFileNumber(f[3], r.rate) || !IsExchangeRate(r.rate))
        return false;
    r.currency = std::string(Trim(f[1]));
    r.home = std::string(Trim(f[2]));
    // A currency rated against itself is refused.
    return IsCurrencyCode(r.currency) && IsCurrencyCode(r.home) && r.currency != r.home;
}

// The home currency's symbol, and the announcement when money changed.
void MakeCurrent(App& app, Currencies money) {
    // The symbol is set on every call, even when the money is unchanged.
    app.locale.currencySymbol = CurrencySymbol(money.Home());
    // The revalue change is published only when the money differs, so an unchanged load announces
    // nothing.
    if (money == app.currencies) return;
    app.currencies = std::move(money);
    app.master.changes.Publish(Change::Revalue(TableId::ExchangeRate));
}

}  // namespace

CurrencyFile ParseCurrencies(std::string_view text) {
    CurrencyFile f;
    ForEachDataLine(text, "country", [&](int32_t number, std::string_view line) {
        // Comment lines are passed over without being counted as damaged.
        if (IsComment(line)) return;
        CountryCurrency c;
        if (ReadCurrency(line, c))
            f.lines.push_back(std::move(c));
        else
            f.damaged.push_back(number);
    });
    return f;
}

std::string CurrencyLine(const CountryCurrency& c) {
    std::string country = Cp1252ToUtf8(c.country);
    // The country is quoted only when it holds a separator or a quote, so Unquoted reads it back
    // as it was.
    if (country.find_first_of(",;\t\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char ch : country) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        country = quoted + "\"";
    }
    // A fromYear of 0 writes no fourth field.
    return country + "," + Cp1252ToUtf8(c.unit) + "," + c.code + (c.fromYear ? "," + IntText(c.fromYear) : "");
}

std::string DefaultCurrenciesText() {
    std::string text = std::string(kCurrenciesHeader) + "\n";
    text += "# The ISO 4217 code of each country's currency unit, by the names the catalogue gives them,\n"
            "# and the year of its first coins when the country had another currency before.\n";
    for (const CountryCurrency& c : DefaultCurrencies()) text += CurrencyLine(c) + "\n";
    return text;
}

ErrorInfo ReadCurrencies(const std::string& path, CurrencyFile& out) {
    out = {};
    // A missing file leaves out empty and gives no error.
    if (Missing(path)) return {};
    std::string bytes;
    if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    out = ParseCurrencies(bytes);
    return {};
}

RateHistory ParseRates(std::string_view text) {
    RateHistory h;
    ForEachDataLine(text, "date", [&](int32_t number, std::string_view line) {
        ExchangeRate r;
        if (ReadRate(line, r))
            h.lines.push_back(std::move(r));
        else
            h.damaged.push_back(number);
    });
    return h;
}

std::string RateLine(const ExchangeRate& r) {
    // The shortest text that reads back as the same number.
    return fmt::format("{},{},{},{}", IsoDateText(r.date), r.currency, r.home, r.rate);
}

ErrorInfo ReadRates(const std::string& path, RateHistory& out) {
    out = {};
    if (Missing(path)) return {};
    std::string bytes;
    if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    out = ParseRates(bytes);
    return {};
}

std::string HomeCurrencySetting(const App& app) {
    std::string code(Trim(app.settings.Get(setting::kValues, setting::kHomeCurrency, kDefaultHomeCurrency)));
    // A setting that is not a currency code falls back to the default.
    return IsCurrencyCode(code) ? code : std::string(kDefaultHomeCurrency);
}

ErrorInfo LoadCurrencies(App& app, CurrencyFiles* files) {
    // Starts from the current money, so a file that cannot be read leaves its part as it was.
    Currencies money = app.currencies;
    money.SetHome(HomeCurrencySetting(app));
    CurrencyFiles read;
    ErrorInfo first = ReadCurrencies(CurrenciesPath(app), read.currencies);
    if (!first) money.SetTable(read.currencies.lines);
    ErrorInfo second = ReadRates(ExchangeRatesPath(app), read.rates);
    if (!second) money.SetRates(read.rates.lines);
    MakeCurrent(app, std::move(money));
    if (files) *files = std::move(read);
    // Both files are always read; the error of the currencies file comes first when both fail.
    return first ? first : second;
}

ErrorInfo WriteDefaultCurrencies(const App& app) {
    const std::string path = CurrenciesPath(app);
    // An existing file is never touched; if one appears between this check and the rewrite, the
    // lambda keeps its text.
    if (FileExists(path)) return {};
    return RewriteTextInTurn(path, [](std::string_view text) {
        return text.empty() ? DefaultCurrenciesText() : std::string(text);
    });
}

std::string RateProblem(const App& app, const ExchangeRate& r) {
    if (!IsCurrencyCode(r.currency)) return "A currency is named by its three-letter ISO 4217 code, such as EUR.";
    if (r.currency == app.currencies.Home())
        return r.currency + " is the home currency: values are kept in it and it needs no rate.";
    if (!IsExchangeRate(r.rate))
        return fmt::format("A rate is the worth of one {} in {}: a number above 0 and below {}.", r.currency,
                           app.currencies.Home(), IntText(static_cast<long long>(kMaxExchangeRate)));
    if (!(r.date > 0)) return "Enter the date of the rate.";
    if (static_cast<long long>(r.date) > static_cast<long long>(app.clock.Today()))
        return "A rate cannot be dated after today.";
    return {};
}

ErrorInfo SetExchangeRate(App& app, ExchangeRate r) {
    r.home = app.currencies.Home();
    // The line is written as the file keeps it, so that what is current is
    // what a later start reads back.
    ExchangeRate line;
    // The rate must pass RateProblem and read back from its own line, so the appended line parses
    // as the record that was checked.
    if (!RateProblem(app, r).empty() || !ReadRate(RateLine(r), line)) return MakeError(err::kBadRecordNumber);
    std::string whole;
    // whole receives the file's full text after the append, including lines other programs wrote,
    // and all of them become the current rates.
    if (ErrorInfo e = AppendTextLinesInTurn(ExchangeRatesPath(app), kExchangeRatesHeader, RateLine(line) + "\n", &whole))
        return e;
    Currencies money = app.currencies;
    money.SetRates(ParseRates(whole).lines);
    MakeCurrent(app, std::move(money));
    return {};
}

ErrorInfo SetCountryCurrency(App& app, const CountryCurrency& c) {
    CountryCurrency line;
    if (!ReadCurrency(CurrencyLine(c), line)) return MakeError(err::kBadRecordNumber);
    // The first line of the same country and unit gives way to the new one,
    // the others go; every other line stays as it is.
    auto change = [&](std::string_view text) {
        // A missing or empty file starts from the built-in currencies.
        const std::string source = text.empty() ? DefaultCurrenciesText() : std::string(text);
        std::string out;
        bool replaced = false;
        for (std::size_t start = 0; start < source.size();) {
            std::size_t end = source.find('\n', start);
            if (end == std::string::npos) end = source.size();
            const std::string_view kept = std::string_view(source).substr(start, end - start);
            start = end + 1;
            std::string_view body = kept;
            // The CR is stripped only for reading; the kept line is written as it was, so CRLF
            // lines stay CRLF.
            if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
            CountryCurrency was;
            if (!IsComment(body) && !IsHeadingLine(body, "country") && ReadCurrency(body, was) &&
                SameCountryUnit(was, line)) {
                if (!replaced) out += CurrencyLine(line) + "\n";
                replaced = true;
                continue;
            }
            // A final line without a line end gets one; a text that ends in a line end gets no
            // extra blank line.
            out.append(kept);
            out += '\n';
        }
        // With no line of that country and unit, the new line goes at the end.
        if (!replaced) out += CurrencyLine(line) + "\n";
        return out;
    };
    std::string whole;
    if (ErrorInfo e = RewriteTextInTurn(CurrenciesPath(app), change, &whole)) return e;
    Currencies money = app.currencies;
    money.SetTable(ParseCurrencies(whole).lines);
    MakeCurrent(app, std::move(money));
    return {};
}

void SetHomeCurrency(App& app, const std::string& code) {
    // A code that is not a currency code is ignored: nothing is stored and nothing changes.
    if (!IsCurrencyCode(code)) return;
    // The setting is stored before the money changes, so HomeCurrencySetting on a later load gives
    // the same home.
    app.settings.Set(setting::kValues, setting::kHomeCurrency, code);
    Currencies money = app.currencies;
    money.SetHome(code);
    MakeCurrent(app, std::move(money));
}

}  // namespace velmora
