/*
 * Matches the rows of another program's collection against the catalogue. Text is first reduced to
 * words: lower case, with runs of punctuation collapsed and plurals folded by Stem. Face values
 * are read from numbers and denomination words, and metals and finenesses from composition text.
 * CatalogueMatcher is built once per catalogue. It maps normalised country names to indices, lists
 * the coins of each type, and for each country lists its types with their years, face value and
 * stemmed words. Match then narrows a row in steps: country, then face value and years, then
 * shared design words, then metal, then year with mint mark and striking, then variety.
 */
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

// Bytes from 0x80 up count as letters, so accented characters of single-byte text stay inside a
// word instead of splitting it.
bool IsAlnum(unsigned char u) { return std::isalnum(u) || u >= 0x80; }

// Lower case, every run of other characters one space.
std::string Normal(std::string_view s) {
    // A pending space is written only before the next letter and only once out holds something, so
    // "--U.S.A.--" gives "u s a", with no leading or trailing space.
    std::string out;
    bool space = false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAlnum(u)) {
            if (space && !out.empty()) out += ' ';
            space = false;
            out += static_cast<char>(std::tolower(u));
        } else {
            space = true;
        }
    }
    return out;
}

// Normal never leaves two spaces in a row; the j > i test also drops empty pieces when other text
// is passed in.
std::vector<std::string> Split(const std::string& n) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < n.size();) {
        std::size_t j = n.find(' ', i);
        if (j == std::string::npos) j = n.size();
        if (j > i) words.push_back(n.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

std::vector<std::string> Words(std::string_view s) { return Split(Normal(s)); }

// One form for the singular and plural of a word, and for "oz" and "ounce".
std::string Stem(std::string w) {
    if (w == "oz") return "ounce";
    // Only words longer than three letters lose a final s, and a double s stays: "cents" gives
    // "cent" and "class" stays "class". "pennies" gives "pennie", which is why that form appears
    // in the tables.
    if (w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's') w.pop_back();
    return w;
}

bool IsNumberish(const std::string& w) {
    // w must not be empty; words from Split never are.
    const auto u = static_cast<unsigned char>(w[0]);
    return std::isdigit(u) || u == 0xBC || u == 0xBD || u == 0xBE;  // ¼ ½ ¾
}

// Common forms of country names, to the catalogue's name.
struct Alias {
    std::string_view form, name;
};
// One form may map to several names ("uk" to both "great britain" and "united kingdom"). Lookups
// try the table in order and take the first name the catalogue holds, so either naming of the
// catalogue is found.
constexpr Alias kCountryAliases[] = {
    {"united states of america", "united states"}, {"usa", "united states"}, {"us", "united states"},
    {"u s a", "united states"},  {"u s", "united states"}, {"america", "united states"},
    {"united kingdom", "great britain"}, {"uk", "great britain"}, {"gb", "great britain"},
    {"england", "great britain"}, {"great britain", "united kingdom"}, {"uk", "united kingdom"},
    {"gb", "united kingdom"}, {"england", "united kingdom"}, {"vatican", "vatican city"},
    {"holy see", "vatican city"}, {"holland", "netherlands"}, {"the netherlands", "netherlands"}};

// Words of a row that say nothing about its design: small words in a few
// languages, units and numbers, strikings and grades, metals, and marks
// of catalogues.
const std::set<std::string, std::less<>> kNoise = {
    "a", "an", "and", "of", "the", "to", "in", "on", "for", "with", "at", "by", "de", "la", "le", "les", "du",
    "der", "die", "das", "und", "von", "van", "et", "y", "del", "di", "coin", "piece", "type", "km", "n",
    "cent", "penny", "pennie", "pence", "dollar", "half", "quarter", "dime", "nickel", "eagle", "euro", "pound",
    "mark", "pfennig", "franc", "centime", "centavo", "peso", "yen", "one", "two", "three", "five", "ten",
    "twenty", "fifty", "hundred", "thousand", "reverse", "obverse", "proof", "pf", "pr", "prf", "ms", "unc", "bu",
    "mint", "state", "standard", "circulation", "circulating", "regular", "strike", "silver", "gold", "platinum",
    "copper", "zinc", "bronze", "brass", "steel", "aluminium", "aluminum", "clad", "plated", "cupronickel",
    "bimetallic", "bi", "metallic", "s", "d", "p", "o", "cc", "w", "c", "american", "canadian", "british",
    "english", "german", "french", "royal", "republic", "kingdom", "federal", "united", "troy"};

struct Unit {
    // Compared with FaceTokens of the row's text, so stemming applies on both sides and "half
    // dollars" meets "half dollar".
    std::string_view words;
    double value;
};
// Denominations by their words in the country's main unit. Where two start
// at the same word the longer is tried first.
constexpr Unit kUnits[] = {
    {"double eagle", 20},    {"half eagle", 5},       {"quarter eagle", 2.5},  {"silver eagle", 1},
    {"half dollar", 0.5},    {"half dime", 0.05},     {"quarter dollar", 0.25}, {"trade dollar", 1},
    {"half cent", 0.005},    {"half penny", 0.005},   {"halfpenny", 0.005},    {"euro cent", 0.01},
    {"new penny", 0.01},     {"new pence", 0.01},     {"eagle", 10},           {"quarter", 0.25},
    {"dime", 0.1},           {"nickel", 0.05},        {"cent", 0.01},          {"penny", 0.01},
    {"pennie", 0.01},        {"pence", 0.01},         {"dollar", 1},           {"pound", 1},
    {"euro", 1},             {"mark", 1},             {"pfennig", 0.01},       {"franc", 1},
    {"centime", 0.01},       {"centavo", 0.01},       {"peso", 1},             {"yen", 1},
    {"sen", 0.01}};

struct NumberWord {
    std::string_view word;
    int value;
};
// No entry has the value 0, so NumberWordValue's 0 means "not a number word".
constexpr NumberWord kNumberWords[] = {
    {"one", 1},        {"two", 2},        {"three", 3},     {"four", 4},       {"five", 5},
    {"six", 6},        {"seven", 7},      {"eight", 8},     {"nine", 9},       {"ten", 10},
    {"eleven", 11},    {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},  {"fifteen", 15},
    {"sixteen", 16},   {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},  {"twenty", 20},
    {"thirty", 30},    {"forty", 40},     {"fifty", 50},    {"sixty", 60},     {"seventy", 70},
    {"eighty", 80},    {"ninety", 90},    {"hundred", 100}, {"thousand", 1000}};

int NumberWordValue(std::string_view w) {
    for (const auto& n : kNumberWords)
        if (n.word == w) return n.value;
    return 0;
}

// The words of a face value: lower case, numbers kept whole ("2.5",
// "1/2" as "½"), everything else a separator.
std::vector<std::string> FaceTokens(std::string_view s) {
    // "Twenty-Five Cents" gives twenty, five, cent; "2,5 Euro" gives 2.5, euro. Every token is
    // stemmed as it is flushed.
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(Stem(std::move(cur)));
        cur.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        const bool digitNext = i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]));
        if (IsAlnum(u)) {
            cur += static_cast<char>(std::tolower(u));
        } else if ((u == '.' || u == ',') && !cur.empty() && std::isdigit(static_cast<unsigned char>(cur.back())) &&
                   digitNext) {
            // Only between digits, so the comma in "5, 10" still separates. A decimal comma
            // becomes a point for LeadingNumber.
            cur += '.';
        } else if (u == '/' && cur.size() == 1 && std::isdigit(static_cast<unsigned char>(cur[0])) && digitNext) {
            // Only after one lone digit: "1/2" stays one token, while "10/2" splits at the slash.
            cur += '/';
        } else {
            flush();
        }
    }
    flush();
    return out;
}

double NumberOf(const std::string& token) {
    if (token == "\xBD") return 0.5;
    if (token == "\xBC") return 0.25;
    if (token == "\xBE") return 0.75;
    // "1/2" gives 0.5. A divisor that reads as zero gives 0 instead of dividing.
    if (auto slash = token.find('/'); slash != std::string::npos) {
        const double d = LeadingNumber(token.substr(slash + 1));
        return d > 0 ? LeadingNumber(token.substr(0, slash)) / d : 0;
    }
    // A token that is not a number, such as "five", gives 0, and the caller then falls back to
    // number words.
    return std::isdigit(static_cast<unsigned char>(token[0])) ? LeadingNumber(token) : 0;
}

// A relative tolerance, at least 1e-4 absolute for values under 1. It absorbs the float kept in
// TypeInfo::face: 0.1f compared with 0.1 is equal here.
bool SameFace(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

bool HasWord(const std::vector<std::string>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

std::string MintOf(std::string_view s) {
    std::string out;
    // Trimmed and upper-cased so that " s" and "S" compare equal, and an empty mark stays "".
    for (char c : Trim(s)) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// "Silver clad" without a fineness gives kClad, while "Silver clad .400" gives kSilver. "Gold
// plated copper" skips the precious metals and ends on kCopper.
Metal MetalOf(std::string_view composition) {
    const std::vector<std::string> w = Words(composition);
    auto has = [&](std::string_view x) { return HasWord(w, x); };
    // A thin layer or a gold-coloured alloy says nothing of the core.
    const bool surface = has("plated") || has("deposited") || has("gilt") || has("gilded") || has("nordic") ||
                         has("coloured") || has("colored") || has("washed") || has("electroplated");
    const bool clad = has("clad");
    const bool stated = FinenessOf(composition) > 0;
    if (!surface && (!clad || stated)) {
        if (has("gold")) return kGold;
        if (has("platinum")) return kPlatinum;
        if (has("silver")) return kSilver;
    }
    if (clad) return kClad;
    if (has("bronze")) return kBronze;
    if (has("zinc")) return kZinc;
    // "Copper-nickel" splits into two words; nickel is tested before copper, so it reads as
    // kNickel.
    if (has("nickel") || has("cupronickel") || has("cupro")) return kNickel;
    if (has("copper")) return kCopper;
    return kOther;
}

double FinenessOf(std::string_view text) {
    // Each run of digits and points is tried in turn until one fits a range. "Silver (.900)" gives
    // 0.9, "90%" gives 0.9 and "925" gives 0.925. A weight such as "26.73 g" fits none of the
    // ranges and is passed over.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        const bool lead = u == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!std::isdigit(u) && !lead) continue;
        std::size_t j = i;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
        const double v = LeadingNumber(std::string(text.substr(i, j - i)));
        const bool percent = j < text.size() && text[j] == '%';
        if (percent && v > 0 && v <= 100) return v / 100;
        if (v > 0 && v <= 1) return v;
        if (v >= 100 && v <= 1000) return v / 1000;  // parts in a thousand: "925", "999.9"
        i = j;
    }
    return 0;
}

double FineOunces(double grams, double fineness) {
    constexpr double kGramsPerTroyOunce = 31.1034768;
    // 0 when either value is unknown. For example, 31.1034768 g at 0.999 gives 0.999 fine ounces.
    return grams > 0 && fineness > 0 ? grams / kGramsPerTroyOunce * fineness : 0;
}

double FaceValueOfWords(std::string_view words) {
    // Built once, with the same tokenising as the input, so table entries and row text are
    // compared in the same form.
    static const std::vector<std::vector<std::string>> kUnitTokens = [] {
        std::vector<std::vector<std::string>> out;
        for (const Unit& u : kUnits) out.push_back(FaceTokens(u.words));
        return out;
    }();
    const std::vector<std::string> t = FaceTokens(words);
    // The outer loop runs over positions, so the earliest unit in the text wins. At one position
    // the table order decides, so "half eagle" is tried before "half dollar" and "eagle".
    for (std::size_t i = 0; i < t.size(); ++i) {
        for (std::size_t ui = 0; ui < std::size(kUnits); ++ui) {
            const Unit& u = kUnits[ui];
            const std::vector<std::string>& unit = kUnitTokens[ui];
            if (i + unit.size() > t.size() || !std::equal(unit.begin(), unit.end(), t.begin() + static_cast<long>(i)))
                continue;
            // What stands before the unit counts it: "25 cents", "2.5
            // dollars", "½ dollar", "twenty-five cents".
            double count = 0;
            // A numeric token right before the unit wins: "25 cents" gives 25 × 0.01 = 0.25.
            if (i > 0 && NumberOf(t[i - 1]) > 0) {
                count = NumberOf(t[i - 1]);
            } else {
                // The run of number words before the unit, read in order.
                std::size_t k = i;
                while (k > 0 && NumberWordValue(t[k - 1]) > 0) --k;
                // "two hundred fifty yen": two makes current 2, hundred makes 200 and fifty makes
                // 250, giving 250. "thousand" moves current into total, so "one thousand" gives
                // 1000.
                int total = 0, current = 0;
                for (; k < i; ++k) {
                    const int n = NumberWordValue(t[k]);
                    if (n == 100)
                        current = (current == 0 ? 1 : current) * 100;
                    else if (n == 1000)
                        total += (current == 0 ? 1 : current) * 1000, current = 0;
                    else
                        current += n;
                }
                count = total + current;
            }
            // No count gives one unit: "Dime" gives 0.1. The -1 below means no unit word was found
            // at all.
            return (count > 0 ? count : 1) * u.value;
        }
    }
    return -1;
}

double RowFaceValue(const SourceRow& row) {
    // FaceValue stores -1 for a zero or negative number, so both fail this test and the words are
    // read instead.
    if (row.faceValue > 0) return row.faceValue;
    if (double f = FaceValueOfWords(row.denomination); f > 0) return f;
    return FaceValueOfWords(row.title + " " + row.type);
}

std::string_view NotACoin(const SourceRow& row) {
    const std::vector<std::string> w = Words(row.title + " " + row.type + " " + row.kind + " " + row.denomination);
    struct Mark {
        std::string_view word, what;
    };
    constexpr Mark kMarks[] = {{"token", "token"},       {"tokens", "token"},       {"jeton", "token"},
                               {"medal", "medal"},       {"medals", "medal"},       {"medallion", "medal"},
                               {"round", "round"},       {"rounds", "round"},       {"elongated", "elongated"},
                               {"banknote", "banknote"}, {"banknotes", "banknote"}, {"note", "banknote"},
                               {"notes", "banknote"},    {"pattern", "pattern"},    {"patterns", "pattern"},
                               {"exonumia", "token"}};
    // Words are not stemmed here, hence the plural entries. The first marked word in the row's
    // order decides what the piece is.
    for (const std::string& word : w)
        for (const Mark& m : kMarks)
            // The round pound is a coin.
            if (word == m.word && !(m.what == "round" && (HasWord(w, "pound") || HasWord(w, "pounds"))))
                return m.what;
    return {};
}

int16_t FindCountryNamed(const MasterDb& m, std::string_view name) {
    auto find = [&](std::string_view n) -> int16_t {
        for (std::size_t i = 0; i < m.mCountry.size(); ++i)
            if (Normal(m.mCountry[i].sName) == n || Normal(m.mCountry[i].sAbbrev) == n) return static_cast<int16_t>(i);
        return -1;
    };
    const std::string n = Normal(name);
    // An empty name would otherwise equal any country whose abbreviation normalises to "".
    if (n.empty()) return -1;
    if (int16_t k = find(n); k >= 0) return k;
    for (const Alias& a : kCountryAliases)
        if (a.form == n)
            if (int16_t k = find(a.name); k >= 0) return k;
    return -1;
}

CatalogueMatcher::CatalogueMatcher(const MasterDb& m) : m_(m) {
    for (std::size_t i = 0; i < m.mCountry.size(); ++i) {
        const auto k = static_cast<int16_t>(i);
        // emplace keeps the first index when two countries share a normalised name or
        // abbreviation.
        countries_.emplace(Normal(m.mCountry[i].sName), k);
        countries_.emplace(Normal(m.mCountry[i].sAbbrev), k);
    }
    coinsOf_.resize(m.mType.size());
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const int16_t t = m.mCoin[i].iType;
        // Coins whose type index is out of range are left out of every list and can never be
        // candidates.
        if (t >= 0 && static_cast<std::size_t>(t) < coinsOf_.size())
            coinsOf_[static_cast<std::size_t>(t)].push_back(static_cast<int32_t>(i));
    }
    typesOf_.resize(m.mCountry.size());
    for (std::size_t t = 0; t < m.mType.size(); ++t) {
        const TypeRec& type = m.mType[t];
        const CategoryRec* c = CategoryOf(m, type);
        // Types with no category, or whose category has no valid country, are never offered for
        // matching.
        if (!c || c->iCountry < 0 || static_cast<std::size_t>(c->iCountry) >= typesOf_.size()) continue;
        // The type's own face value, else its category's. A value of 0 or less marks a piece
        // without a face value.
        TypeInfo info{static_cast<int16_t>(t), type.iStartYear, type.iEndYear,
                      type.fDenomination > 0 ? type.fDenomination : c->fDenomination, {}};
        std::set<std::string> words;
        // Stemmed words of the type, its category and every variety of its coins, deduplicated and
        // sorted by the set.
        for (auto& w : Words(type.sName + " " + c->sName)) words.insert(Stem(std::move(w)));
        for (int32_t i : coinsOf_[t])
            for (auto& w : Words(m.mCoin[static_cast<std::size_t>(i)].sVariety)) words.insert(Stem(std::move(w)));
        info.words.assign(words.begin(), words.end());
        typesOf_[static_cast<std::size_t>(c->iCountry)].push_back(std::move(info));
    }
}

int16_t CatalogueMatcher::FindCountry(std::string_view name) const {
    const std::string n = Normal(name);
    // An exact normalised name or abbreviation first; only then the aliases, in table order.
    if (auto it = countries_.find(n); it != countries_.end()) return it->second;
    for (const Alias& a : kCountryAliases)
        if (a.form == n)
            if (auto it = countries_.find(std::string(a.name)); it != countries_.end()) return it->second;
    return -1;
}

RowMatch CatalogueMatcher::Match(const SourceRow& row, std::string_view defaultCountry) const {
    RowMatch r;
    // The row's own country wins. The default is used only when the row's country is blank.
    const std::string_view countryName = Trim(row.country).empty() ? Trim(defaultCountry) : Trim(row.country);
    if (countryName.empty()) {
        r.reason = "no country";
        return r;
    }
    r.country = FindCountry(countryName);
    if (r.country < 0) {
        r.reason = "no country " + std::string(countryName) + " in the catalogue";
        return r;
    }
    const std::string text = row.title + " " + row.type + " " + row.denomination;
    // The face value decides the types; a piece that is no coin, or has no
    // face value, can only be one without a face value.
    r.notACoin = std::string(NotACoin(row));
    // -1 keeps non-coins away from every type with a face value; only types with face 0 or less
    // can pass below.
    const double face = r.notACoin.empty() ? RowFaceValue(row) : -1;
    const auto& types = typesOf_[static_cast<std::size_t>(r.country)];
    auto inYears = [&](const TypeInfo& t) {
        return row.year >= t.start && (t.end == 0 || row.year <= t.end);
    };
    std::vector<const TypeInfo*> chosen;
    for (const TypeInfo& t : types)
        if (inYears(t) && (face > 0 ? SameFace(t.face, face) : t.face <= 0)) chosen.push_back(&t);
    if (chosen.empty()) {
        r.reason = !r.notACoin.empty() ? "a " + r.notACoin + ", not a coin of the catalogue"
                   : face <= 0         ? std::string("no face value")
                                       : std::string("no type of that face value and year");
        return r;
    }
    // The types that share the most words with the row; a row naming a
    // design the best of them shares less than half of is another design.
    std::set<std::string> country;
    // Words of the country are dropped from the row too, so "United States" in a title scores
    // nothing against any type.
    for (auto& w : Words(m_.mCountry[static_cast<std::size_t>(r.country)].sName + " " + std::string(countryName)))
        country.insert(Stem(std::move(w)));
    std::vector<std::string> words;
    for (auto& w : Words(text)) {
        // Numbers are dropped because the year and face value are matched elsewhere.
        if (IsNumberish(w)) continue;
        std::string s = Stem(std::move(w));
        // Words are compared stemmed, after noise and country words are removed, and each counts
        // only once.
        if (!kNoise.count(s) && !country.count(s) && !HasWord(words, s)) words.push_back(std::move(s));
    }
    auto score = [&](const TypeInfo& t) {
        int s = 0;
        for (const auto& w : words) s += HasWord(t.words, w);
        return s;
    };
    int best = 0;
    for (const TypeInfo* t : chosen) best = std::max(best, score(*t));
    // For a row whose words are liberty, head, seated and whose best type shares one, 2 × 1 < 3
    // rejects it; sharing two gives 4 ≥ 3 and passes. A row with no words left passes with best 0.
    if (2 * best < static_cast<int>(words.size())) {
        r.reason = "no type of that face value and year has this design";
        return r;
    }
    // With best 0 no type is favoured and all of them stay.
    if (best > 0) std::erase_if(chosen, [&](const TypeInfo* t) { return score(*t) < best; });
    if (!row.metal.empty()) {
        const Metal metal = MetalOf(row.metal);
        std::vector<const TypeInfo*> same;
        for (const TypeInfo* t : chosen)
            if (m_.mType[static_cast<std::size_t>(t->type)].iMetal == metal) same.push_back(t);
        // The metal only narrows: if no type has the row's metal, the earlier choice stands.
        if (!same.empty()) chosen = std::move(same);
    }
    // The coins of that year, mint mark, and regular or proof striking.
    std::string mint = MintOf(row.mint);
    if (mint.empty()) {
        // "1909-S" in the year.
        auto dash = row.yearText.find('-');
        // Everything after the first dash is taken, upper-cased.
        if (dash != std::string::npos) mint = MintOf(std::string_view(row.yearText).substr(dash + 1));
    }
    std::vector<int32_t> coins;
    auto collect = [&](std::string_view wanted, bool proof) {
        for (const TypeInfo* t : chosen)
            for (int32_t i : coinsOf_[static_cast<std::size_t>(t->type)]) {
                const CoinRec& c = m_.mCoin[static_cast<std::size_t>(i)];
                // The year must be equal, not merely within the type's years.
                if (c.iYear != row.year || MintOf(c.sMint) != wanted) continue;
                if (!IsSet(proof ? c.bProof : c.bRegular)) continue;
                coins.push_back(i);
            }
    };
    auto collectMint = [&](bool proof) {
        collect(mint, proof);
        // A row without a mark first looks for coins without a mark and then for "P" coins; a "P"
        // row first looks for "P" and then for no mark. Other marks get no second try.
        if (coins.empty() && (mint.empty() || mint == "P")) collect(mint.empty() ? "P" : "", proof);
    };
    collectMint(row.proof);
    if (coins.empty()) {
        // Struck for that year and mint only the other way.
        collectMint(!row.proof);
        if (!coins.empty())
            r.note = row.proof ? "the catalogue has this coin only as a regular strike, the source says proof"
                               : "the catalogue has this coin only as a proof";
    }
    if (coins.empty()) {
        r.reason = "no coin of that year and mint mark";
        return r;
    }
    // The variety: the one the row names, else the coin without one.
    const std::string variety = " " + Normal(row.variety.empty() ? text : row.variety + " " + text) + " ";
    std::vector<int32_t> named, plain;
    for (int32_t i : coins) {
        const std::string v = Normal(m_.mCoin[static_cast<std::size_t>(i)].sVariety);
        // Varieties are compared in normalised form on both sides.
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
    // Two or more candidates leave the choice to the user or to the import's options.
    r.outcome = r.candidates.size() == 1 ? MatchOutcome::Matched : MatchOutcome::Ambiguous;
    return r;
}

}  // namespace velmora
