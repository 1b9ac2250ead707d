/*
 * Turns a country's currency unit name into a currency code and says what one unit of a coin's
 * face value is worth in the home currency. SetTable fills currencies_ with the built-in lines,
 * then the given ones, and byName_ maps each folded country-and-unit key to its index there.
 * rates_ keeps every dated rate as given; current_ is derived from it and home_, so SetHome and
 * SetRates both rebuild it through IndexRates. FaceFactor joins the two: it finds the code for the
 * country and year, then looks up its current rate.
 */
#include "store/Currencies.h"

#include <cmath>

#include "store/Text.h"

namespace velmora {

namespace {

void Fold(std::string& key, std::string_view text) {
    // Trims, then lowers ASCII A to Z only; other bytes stay as they are, so "  Dollar " and
    // "DOLLAR" both add "dollar".
    for (char c : Trim(text)) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string NameKey(std::string_view country, std::string_view unit) {
    std::string key;
    key.reserve(country.size() + unit.size() + 1);
    Fold(key, country);
    // The separator keeps the pair distinct: country "ab" with unit "c" and country "a" with unit
    // "bc" give different keys.
    key += '\x1f';
    Fold(key, unit);
    return key;
}

}  // namespace

bool SameCountryUnit(const CountryCurrency& a, const CountryCurrency& b) {
    return NameKey(a.country, a.unit) == NameKey(b.country, b.unit);
}

bool IsCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

bool IsExchangeRate(double rate) { return std::isfinite(rate) && rate > 0 && rate < kMaxExchangeRate; }

const std::vector<CountryCurrency>& DefaultCurrencies() {
    static const std::vector<CountryCurrency> table = [] {
        std::vector<CountryCurrency> t{{"United States", "Dollar", "USD"}, {"Canada", "Dollar", "CAD"}};
        // The year of each issuer's first euro coins.
        const std::pair<const char*, int16_t> issuers[] = {
            {"Austria", 2002},   {"Belgium", 1999},    {"Cyprus", 2008},     {"Estonia", 2011},
            {"Finland", 1999},   {"France", 1999},     {"Germany", 2002},    {"Greece", 2002},
            {"Ireland", 2002},   {"Italy", 2002},      {"Latvia", 2014},     {"Lithuania", 2015},
            {"Luxembourg", 2002}, {"Malta", 2008},     {"Netherlands", 1999}, {"Portugal", 2002},
            {"Slovakia", 2009},  {"Slovenia", 2007},   {"Spain", 1999},      {"Croatia", 2023},
            {"Bulgaria", 2026},  {"Andorra", 2014},    {"Monaco", 2001},     {"San Marino", 2002},
            {"Vatican City", 2002}};
        // Each euro issuer gets its first year, so CodeOf with a year gives "" for that country's
        // older coins.
        for (const auto& [issuer, from] : issuers) t.push_back({issuer, "Euro", "EUR", from});
        // The decimal pound.
        t.push_back({"United Kingdom", "Pound", "GBP", 1968});
        t.push_back({"Great Britain", "Pound", "GBP", 1968});
        return t;
    }();
    return table;
}

std::string CurrencySymbol(std::string_view code) {
    for (const char* dollar : {"USD", "CAD", "AUD", "NZD", "MXN", "HKD", "SGD"})
        if (code == dollar) return "$";
    if (code == "EUR") return "\x80";
    if (code == "GBP") return "\xA3";
    if (code == "JPY") return "\xA5";
    // Any other code is shown as itself followed by a blank.
    return std::string(code) + " ";
}

// An empty list leaves only the built-in lines.
Currencies::Currencies() { SetTable({}); }

void Currencies::SetHome(std::string code) {
    home_ = std::move(code);
    IndexRates();
}

void Currencies::SetTable(const std::vector<CountryCurrency>& lines) {
    currencies_.clear();
    byName_.clear();
    auto add = [&](const CountryCurrency& c) {
        // A repeated key finds the existing index, so a user line for "Canada"/"Dollar" overwrites
        // the built-in line at index 1 instead of being appended.
        auto [it, fresh] = byName_.try_emplace(NameKey(c.country, c.unit), currencies_.size());
        if (fresh)
            currencies_.push_back(c);
        else
            currencies_[it->second] = c;
    };
    for (const CountryCurrency& c : DefaultCurrencies()) add(c);
    for (const CountryCurrency& c : lines) add(c);
}

std::string Currencies::CodeOf(std::string_view country, std::string_view unit) const {
    auto it = byName_.find(NameKey(country, unit));
    return it == byName_.end() ? std::string() : currencies_[it->second].code;
}

std::string Currencies::CodeOf(const CountryRec& k, int16_t year) const {
    auto it = byName_.find(NameKey(k.sName, k.sCurrency));
    if (it == byName_.end()) return {};
    const CountryCurrency& c = currencies_[it->second];
    // With fromYear 0 every year from 0 up passes; Croatia's line (2023) gives "" for a coin of
    // 2020.
    return year < c.fromYear ? std::string() : c.code;
}

void Currencies::SetRates(std::vector<ExchangeRate> history) {
    rates_ = std::move(history);
    IndexRates();
}

void Currencies::IndexRates() {
    current_.clear();
    for (const ExchangeRate& r : rates_) {
        ExchangeRate into = r;
        // A line already into home_ is kept as is. A line of home_ into another currency is
        // inverted: with home USD, {currency "USD", home "EUR", rate 0.9} becomes EUR into USD at
        // about 1.111. Any other line is skipped.
        if (r.home == home_ && r.currency != home_) {
        } else if (r.currency == home_ && r.home != home_) {
            into = {r.date, r.home, home_, 1.0 / r.rate};
        } else {
            continue;
        }
        auto it = current_.find(into.currency);
        if (it == current_.end())
            current_.emplace(into.currency, into);
        else if (into.date >= it->second.date)
            it->second = into;  // the last line of the latest date
    }
}

std::optional<ExchangeRate> Currencies::CurrentRate(std::string_view code) const {
    auto it = current_.find(code);
    if (it == current_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> Currencies::FaceFactor(const CountryRec& k, int16_t year) const {
    const std::string code = CodeOf(k, year);
    if (code.empty()) return std::nullopt;
    // The home currency has no entry in current_, so it is answered here.
    if (code == home_) return 1.0;
    if (auto r = CurrentRate(code)) return r->rate;
    return std::nullopt;
}

}  // namespace velmora
