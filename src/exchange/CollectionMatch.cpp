#include "exchange/CollectionMatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

namespace {

// Lower case, every run of other characters one space.
std::string Normal(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u >= 0x80) {
            if (space && !out.empty()) out += ' ';
            space = false;
            out += static_cast<char>(std::tolower(u));
        } else {
            space = true;
        }
    }
    return out;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::string n = Normal(s);
    for (std::size_t i = 0; i < n.size();) {
        std::size_t j = n.find(' ', i);
        if (j == std::string::npos) j = n.size();
        words.push_back(n.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

// Common forms of country names, to the catalogue's name.
struct Alias {
    std::string_view form, name;
};
constexpr Alias kCountryAliases[] = {
    {"united states of america", "united states"}, {"usa", "united states"}, {"us", "united states"},
    {"u s a", "united states"},  {"u s", "united states"}, {"america", "united states"},
    {"united kingdom", "great britain"}, {"uk", "great britain"}, {"gb", "great britain"},
    {"england", "great britain"}};

// Words of a row that say nothing about its type.
const std::set<std::string, std::less<>> kNoise = {
    "a",     "and",   "of",     "the",   "coin",  "coins", "cent",   "cents",   "dollar", "dollars",
    "half",  "quarter", "dime", "dimes", "nickel", "penny", "pence", "one",    "two",     "five",
    "ten",   "twenty", "fifty", "type",  "reverse", "obverse", "proof", "pf",   "pr",      "ms",
    "standard", "circulation", "km",  "n",     "s",     "d",    "p",      "o",      "cc",      "w"};

struct Unit {
    std::string_view words;
    double value;
};
// Longest first, so that "half dollar" is found before "dollar".
constexpr Unit kUnits[] = {{"double eagle", 20}, {"half eagle", 5},   {"quarter eagle", 2.5}, {"half dollar", 0.5},
                           {"half dime", 0.05},  {"quarter dollar", 0.25}, {"trade dollar", 1}, {"eagle", 10},
                           {"quarter", 0.25},    {"dime", 0.1},       {"nickel", 0.05},      {"cents", 0.01},
                           {"cent", 0.01},       {"pennies", 0.01},   {"penny", 0.01},       {"pence", 0.01},
                           {"dollars", 1},       {"dollar", 1},       {"pounds", 1},         {"pound", 1}};

bool SameFace(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

bool HasWord(const std::vector<std::string>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

std::string MintOf(std::string_view s) {
    std::string out;
    for (char c : Trim(s)) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Metal MetalOf(std::string_view composition) {
    const std::vector<std::string> w = Words(composition);
    auto has = [&](std::string_view x) { return HasWord(w, x); };
    if (has("gold")) return kGold;
    if (has("platinum")) return kPlatinum;
    if (has("silver")) return kSilver;
    if (has("clad")) return kClad;
    if (has("bronze")) return kBronze;
    if (has("zinc")) return kZinc;
    if (has("nickel") || has("cupronickel")) return kNickel;
    if (has("copper")) return kCopper;
    return kOther;
}

double FaceValueOfWords(std::string_view words) {
    const std::string n = " " + Normal(words) + " ";
    for (const Unit& u : kUnits) {
        const std::string key = " " + std::string(u.words) + " ";
        const auto at = n.find(key);
        if (at == std::string::npos) continue;
        // A number just before the unit counts it: "25 cents", "2 dollars".
        std::size_t end = at, start = at;
        while (start > 0 && (std::isdigit(static_cast<unsigned char>(n[start - 1])) || n[start - 1] == '.')) --start;
        double count = start < end ? LeadingNumber(n.substr(start, end - start)) : 1;
        if (count <= 0) count = 1;
        return count * u.value;
    }
    return -1;
}

CatalogueMatcher::CatalogueMatcher(const MasterDb& m) : m_(m) {
    for (std::size_t i = 0; i < m.mCountry.size(); ++i) {
        const auto k = static_cast<int16_t>(i);
        countries_.emplace(Normal(m.mCountry[i].sName), k);
        countries_.emplace(Normal(m.mCountry[i].sAbbrev), k);
    }
    typesOf_.resize(m.mCountry.size());
    for (std::size_t t = 0; t < m.mType.size(); ++t) {
        const TypeRec& type = m.mType[t];
        const CategoryRec* c = CategoryOf(m, type);
        if (!c || c->iCountry < 0 || static_cast<std::size_t>(c->iCountry) >= typesOf_.size()) continue;
        TypeInfo info{static_cast<int16_t>(t), type.iStartYear, type.iEndYear,
                      type.fDenomination > 0 ? type.fDenomination : c->fDenomination, Words(type.sName)};
        for (auto& w : Words(c->sName)) info.words.push_back(std::move(w));
        typesOf_[static_cast<std::size_t>(c->iCountry)].push_back(std::move(info));
    }
    coinsOf_.resize(m.mType.size());
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const int16_t t = m.mCoin[i].iType;
        if (t >= 0 && static_cast<std::size_t>(t) < coinsOf_.size())
            coinsOf_[static_cast<std::size_t>(t)].push_back(static_cast<int32_t>(i));
    }
}

int16_t CatalogueMatcher::FindCountry(std::string_view name) const {
    std::string n = Normal(name);
    for (const Alias& a : kCountryAliases)
        if (a.form == n) {
            if (auto it = countries_.find(n); it != countries_.end()) return it->second;
            n = a.name;
            break;
        }
    auto it = countries_.find(n);
    return it == countries_.end() ? -1 : it->second;
}

RowMatch CatalogueMatcher::Match(const SourceRow& row) const {
    RowMatch r;
    r.country = FindCountry(row.country);
    if (r.country < 0) {
        r.reason = "no country " + row.country + " in the catalogue";
        return r;
    }
    const std::string text = row.title + " " + row.type + " " + row.denomination;
    // The face value: the source's number, else its words.
    double face = row.faceValue;
    bool faceFromWords = false;
    if (face <= 0) {
        face = FaceValueOfWords(row.denomination);
        if (face <= 0) face = FaceValueOfWords(text);
        faceFromWords = face > 0;
    }
    const auto& types = typesOf_[static_cast<std::size_t>(r.country)];
    auto inYears = [&](const TypeInfo& t) {
        return row.year == 0 || (row.year >= t.start && (t.end == 0 || row.year <= t.end));
    };
    std::vector<const TypeInfo*> chosen;
    for (const TypeInfo& t : types)
        if (inYears(t) && (face <= 0 || SameFace(t.face, face))) chosen.push_back(&t);
    // Words may name a unit the type does not use ("Silver Eagle" is a dollar).
    if (chosen.empty() && faceFromWords)
        for (const TypeInfo& t : types)
            if (inYears(t)) chosen.push_back(&t);
    if (chosen.empty()) {
        r.reason = "no type of that face value and year";
        return r;
    }
    // The types that share the most words with the row.
    std::vector<std::string> words;
    for (auto& w : Words(text))
        if (!kNoise.count(w) && !std::isdigit(static_cast<unsigned char>(w[0]))) words.push_back(std::move(w));
    auto score = [&](const TypeInfo& t) {
        int s = 0;
        for (const auto& w : words) s += HasWord(t.words, w);
        return s;
    };
    int best = 0;
    for (const TypeInfo* t : chosen) best = std::max(best, score(*t));
    if (best > 0) std::erase_if(chosen, [&](const TypeInfo* t) { return score(*t) < best; });
    if (!row.metal.empty()) {
        const Metal metal = MetalOf(row.metal);
        std::vector<const TypeInfo*> same;
        for (const TypeInfo* t : chosen)
            if (m_.mType[static_cast<std::size_t>(t->type)].iMetal == metal) same.push_back(t);
        if (!same.empty()) chosen = std::move(same);
    }
    // The coins of that year, mint mark, and regular or proof striking.
    std::string mint = MintOf(row.mint);
    if (mint.empty()) {
        // "1909-S" in the year.
        auto dash = row.yearText.find('-');
        if (dash != std::string::npos) mint = MintOf(std::string_view(row.yearText).substr(dash + 1));
    }
    std::vector<int32_t> coins;
    auto collect = [&](std::string_view wanted) {
        for (const TypeInfo* t : chosen)
            for (int32_t i : coinsOf_[static_cast<std::size_t>(t->type)]) {
                const CoinRec& c = m_.mCoin[static_cast<std::size_t>(i)];
                if (row.year != 0 && c.iYear != row.year) continue;
                if (MintOf(c.sMint) != wanted) continue;
                if (!IsSet(row.proof ? c.bProof : c.bRegular)) continue;
                coins.push_back(i);
            }
    };
    collect(mint);
    if (coins.empty() && (mint.empty() || mint == "P")) collect(mint.empty() ? "P" : "");
    if (coins.empty()) {
        r.reason = "no coin of that year and mint mark";
        return r;
    }
    // The variety: the one the row names, else the coin without one.
    const std::string variety = " " + Normal(row.variety.empty() ? text : row.variety + " " + text) + " ";
    std::vector<int32_t> named, plain;
    for (int32_t i : coins) {
        const std::string v = Normal(m_.mCoin[static_cast<std::size_t>(i)].sVariety);
        if (v.empty())
            plain.push_back(i);
        else if (variety.find(" " + v + " ") != std::string::npos)
            named.push_back(i);
    }
    if (!named.empty()) {
        coins = std::move(named);
    } else if (!row.variety.empty()) {
        r.reason = "no coin of the variety " + row.variety;
        return r;
    } else if (!plain.empty()) {
        coins = std::move(plain);
    }
    r.candidates = std::move(coins);
    r.outcome = r.candidates.size() == 1 ? MatchOutcome::Matched : MatchOutcome::Ambiguous;
    return r;
}

}  // namespace velmora
