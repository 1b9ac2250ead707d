/*
 * Imports a collection file into the user's inventory. Read loads the source rows, MatchRows pairs
 * each row with catalogue coins, and Settle gives each row an outcome of matched, added to the
 * catalogue, ambiguous or skipped, together with a reason. Settle tries the catalogue additions on
 * a copy. Apply repeats them on the real catalogue, checks that every row still lands on the coin
 * Settle showed, and inserts one inventory record per row with its grade, service, notes and
 * picture files. Any failure makes SaveFailed delete the pictures written and restore the tables
 * Apply saved at its start. ReportCsv and RejectedCsv list the outcomes row by row.
 */
#include "exchange/CollectionImport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "exchange/Delimited.h"
#include "exchange/ExchangeText.h"
#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"
#include "values/Values.h"

namespace velmora {

using namespace exchange;

namespace {

// Trims, then lower-cases byte by byte through std::tolower.
std::string Lower(std::string_view s) {
    std::string out(Trim(s));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// word is a grade word or abbreviation as GradeOf leaves it (lower case, single spaces). prefix is
// the band: the part of a catalogue grade name before its dash.
struct Band {
    std::string_view word;
    std::string_view prefix;
};
// The adjectival grades and their abbreviations, to the bands of the
// catalogue's grade names.
constexpr Band kBands[] = {
    {"p", "P"},        {"po", "P"},       {"poor", "P"},          {"fr", "FR"},       {"fair", "FR"},
    {"ag", "AG"},      {"about good", "AG"}, {"g", "G"},          {"good", "G"},      {"vg", "VG"},
    {"very good", "VG"}, {"f", "F"},      {"fine", "F"},          {"vf", "VF"},       {"very fine", "VF"},
    {"xf", "EF"},      {"ef", "EF"},      {"extremely fine", "EF"}, {"extra fine", "EF"}, {"au", "AU"},
    {"about uncirculated", "AU"}, {"almost uncirculated", "AU"}, {"unc", "MS"}, {"bu", "MS"}, {"ms", "MS"},
    {"mint state", "MS"}, {"uncirculated", "MS"}, {"brilliant uncirculated", "MS"}, {"pf", "PR"}, {"pr", "PR"},
    {"prf", "PR"},     {"proof", "PR"},
    // German: gut, sehr gut erhalten, schön, sehr schön, vorzüglich, fast
    // Stempelglanz, Stempelglanz, Polierte Platte.
    {"ge", "G"},       {"sge", "VG"},     {"s", "F"},             {"sch\xF6n", "F"}, {"ss", "VF"},
    {"sehr sch\xF6n", "VF"}, {"vz", "EF"}, {"vorz\xFCglich", "EF"}, {"vz st", "AU"}, {"f st", "AU"},
    {"fast stempelglanz", "AU"}, {"st", "MS"}, {"stgl", "MS"},  {"stempelglanz", "MS"}, {"pp", "PR"},
    {"polierte platte", "PR"},
    // French: assez beau, beau, très beau, très très beau, superbe,
    // splendide, fleur de coin, belle épreuve.
    {"ab", "G"},       {"b", "VG"},       {"beau", "VG"},         {"tb", "F"},        {"tr\xE8s beau", "F"},
    {"ttb", "VF"},     {"sup", "EF"},     {"superbe", "EF"},      {"spl", "AU"},      {"splendide", "AU"},
    {"fdc", "MS"},     {"fleur de coin", "MS"}, {"be", "PR"},     {"belle \xE9preuve", "PR"}};

// For example, "VF-20" gives "VF". A name without a dash gives an empty view, which equals no band
// prefix.
std::string_view BandOf(const std::string& name) {
    auto dash = name.find('-');
    return dash == std::string::npos ? std::string_view() : std::string_view(name).substr(0, dash);
}

// Gives country name, type name, year, mint and variety. A type, category or country that cannot
// be found gives an empty string in its place.
std::vector<std::string> CoinParts(const MasterDb& m, const CoinRec& c) {
    const TypeRec* t = TypeOf(m, c);
    const CategoryRec* cat = t ? CategoryOf(m, *t) : nullptr;
    const CountryRec* k = cat ? CountryOf(m, *cat) : nullptr;
    return {k ? k->sName : std::string(), t ? t->sName : std::string(), IntText(c.iYear),
            std::string(Trim(c.sMint)), std::string(Trim(c.sVariety))};
}

// Empty parts are skipped, so {"A", "", "1900", "P", ""} gives "A, 1900, P".
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Takes the first three letters, upper-cased, so "New Zealand" gives "NEW". A name without letters
// gives "XX".
std::string Upper3(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c)) && out.size() < 3)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out.empty() ? "XX" : out;
}


}  // namespace

// These texts fill the report's outcome column. A value outside the four outcomes gives an empty
// view.
std::string_view RowOutcomeName(RowOutcome o) {
    switch (o) {
        case RowOutcome::Matched: return "matched";
        case RowOutcome::Added: return "added to catalogue";
        case RowOutcome::Ambiguous: return "ambiguous";
        case RowOutcome::Skipped: return "skipped";
    }
    return {};
}

// The lookup ignores case and surrounding spaces, and an empty status counts as owned. An unknown
// key returns false and leaves status as it was. Apply calls this again to fill the record's
// status.
bool StatusOf(std::string_view key, int16_t& status) {
    struct Key {
        std::string_view key;
        int16_t status;
    };
    constexpr Key kKeys[] = {{"", kOwned},          {"owned", kOwned},       {"duplicate", kOwned},
                             {"replacement", kOwned}, {"wish", kWanted},      {"missing", kWanted},
                             {"wanted", kWanted},    {"ordered", kOnOrder},   {"bidding", kOnOrder},
                             {"on order", kOnOrder}, {"sale", kToBeSold},     {"to sell", kToBeSold},
                             {"to be sold", kToBeSold}, {"sold", kSold}};
    const std::string k = Lower(key);
    for (const auto& x : kKeys)
        if (x.key == k) return status = x.status, true;
    return false;
}

// For example, "Very Fine 30" gives the words "very fine" and the number 30, so the band is VF.
// The result is the VF grade valued 30, else the highest VF grade below 30, else the lowest VF
// grade. Without a number, the lowest grade of the band is taken. Words that name no band give an
// empty string, and Apply then notes the grade as written.
std::string GradeOf(const MasterDb& m, std::string_view grade, bool proof) {
    std::string t = Lower(grade);
    if (t.empty()) return {};
    // The words before the number, and the number.
    std::size_t digits = t.find_first_of("0123456789");
    // The number is read from the first digit onward, so "ms-65" gives 65. Text without digits
    // gives 0, which matches no grade value.
    int number = digits == std::string::npos ? 0 : static_cast<int>(LeadingNumber(t.substr(digits)));
    std::string words = t.substr(0, digits == std::string::npos ? t.size() : digits);
    // Trailing spaces and punctuation before the number are dropped. Bytes of 0x80 and above stop
    // the stripping, so an accented letter ending a word stays.
    while (!words.empty() && !std::isalpha(static_cast<unsigned char>(words.back())) &&
           static_cast<unsigned char>(words.back()) < 0x80)
        words.pop_back();
    // "f.st", "vz-st", "Almost Uncirculated-55": one space between words.
    for (char& c : words)
        if (c == '-' || c == '_' || c == '.' || c == '/') c = ' ';
    std::string spaced;
    for (char c : words)
        if (c != ' ' || (!spaced.empty() && spaced.back() != ' ')) spaced += c;
    while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
    words = std::move(spaced);
    std::string_view band;
    for (const Band& b : kBands)
        if (b.word == words) band = b.prefix;
    // A word that is not in kBands gives no grade. A bare number goes on and is treated as MS.
    if (band.empty() && !words.empty()) return {};
    if (band == "PR") proof = true;
    // A proof row, or a proof band, turns MS and bare numbers into PR. Other bands such as AU stay
    // as they are.
    if (proof && (band.empty() || band == "MS")) band = "PR";
    if (band.empty()) band = "MS";  // a bare number
    // The named grade, else the highest of the band at or below the number,
    // else the band's lowest.
    const GradeRec* lowest = nullptr;
    const GradeRec* below = nullptr;
    for (const GradeRec& g : m.mGrade) {
        if (BandOf(g.sName) != band) continue;
        // An exact value returns at once, taking the first grade of the band in table order.
        if (number > 0 && g.iValue == number) return g.sName;
        if (!lowest || g.iValue < lowest->iValue) lowest = &g;
        if (number > 0 && g.iValue < number && (!below || g.iValue > below->iValue)) below = &g;
    }
    if (below) return below->sName;
    return lowest ? lowest->sName : std::string();
}

// Gives one PlannedRow per source row, each with a fresh match and no hand choice. step is called
// once per row, for progress.
void MatchRows(const MasterDb& m, CollectionPlan& plan, const CollectionImportOptions& options,
               const std::function<void()>& step) {
    CatalogueMatcher matcher(m);
    plan.rows.resize(plan.source.rows.size());
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        plan.rows[i].match = matcher.Match(plan.source.rows[i], options.country);
        plan.rows[i].chosen = -1;
        if (step) step();
    }
}

// This is the note line Apply writes into each record that has a source id. ImportedRows searches
// for it.
std::string SourceIdNote(SourceFormat format, std::string_view id) {
    return "Imported from " + std::string(SourceFormatTitle(format)) + ", id " + std::string(Trim(id));
}

// The year is part of the key, so one id imported for two different years counts as two rows.
std::string SourceIdKey(SourceFormat format, std::string_view id, int16_t year) {
    return SourceIdNote(format, id) + "\t" + IntText(year);
}

// Finds every note line that starts with this format's prefix, either at the start of the notes or
// right after a '\n'. Each id runs to the next '\r' or to the end of the notes, and is keyed with
// the record's year. Settle compares these keys with the rows so that rows imported before can be
// skipped.
std::set<std::string> ImportedRows(const UserDb& u, SourceFormat format) {
    const std::string prefix = SourceIdNote(format, "");
    std::set<std::string> keys;
    for (const InventoryRec& r : u.iInventory)
        for (std::size_t at = r.sNotes.find(prefix); at != std::string::npos; at = r.sNotes.find(prefix, at + 1)) {
            if (at > 0 && r.sNotes[at - 1] != '\n') continue;
            std::size_t end = r.sNotes.find('\r', at);
            const std::string_view id =
                std::string_view(r.sNotes).substr(at + prefix.size(), end == std::string::npos ? std::string::npos : end - at - prefix.size());
            keys.insert(SourceIdKey(format, id, r.iYear));
        }
    return keys;
}

namespace {

// The coins of the catalogue by the names a record of them holds: what
// FindCoinForInventory finds, for many records at once (one key a coin,
// built once).
class CoinResolver {
public:
    // Find returns kShared when two coins share the record's key, so neither coin is ever taken
    // for the other.
    static constexpr int32_t kShared = -2;  // two coins share the record's key

    // Types are keyed by type name, category name and country abbreviation, and only types whose
    // category and country resolve are listed. When two coins share one CoinKey, the entry is set
    // to kShared.
    CoinResolver(const MasterDb& m, const Locale& loc) : m_(m), loc_(loc) {
        for (std::size_t i = 0; i < m.mType.size(); ++i) {
            const TypeRec& t = m.mType[i];
            const CategoryRec* c = CategoryOf(m, t);
            const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
            if (k) types_.emplace(t.sName + '\t' + c->sName + '\t' + k->sAbbrev, static_cast<int16_t>(i));
        }
        coins_.reserve(m.mCoin.size());
        for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
            auto [it, fresh] = coins_.emplace(CoinKey(m, m.mCoin[i], false, loc), static_cast<int32_t>(i));
            if (!fresh) it->second = kShared;
        }
    }
    // The coin, -1 for none, kShared.
    int32_t Find(const InventoryRec& r) const {
        auto t = types_.find(r.sType + '\t' + r.sCategory + '\t' + r.sCountry);
        if (t == types_.end()) return -1;
        CoinRec c;
        c.iType = t->second;
        c.iYear = r.iYear;
        c.sMint = r.sMint;
        c.sVariety = r.sVariety;
        auto it = coins_.find(CoinKey(m_, c, false, loc_));
        return it == coins_.end() ? -1 : it->second;
    }

private:
    const MasterDb& m_;
    const Locale& loc_;
    std::map<std::string, int16_t> types_;  // the first type of each name, category and country
    std::unordered_map<std::string, int32_t> coins_;
};

// Adds what the catalogue lacks for the rows not in it: their countries,
// categories, types and coins, each once. Every row is planned first, so
// that a category or type is inserted with the years of all its rows: the
// years are part of the keys that keep the tables in order, and are never
// changed once a record is in. A coin added is never under the key of a
// coin of another type: where two designs share country, face value, first
// year, metal, year and mint mark, the design's name becomes the variety
// that parts them.
class CatalogueAdditions {
public:
    // Keeps a reference to m and inserts into it directly. All rows go through Plan before Coin is
    // called.
    CatalogueAdditions(MasterDb& m, const Locale& loc, std::string_view defaultCountry)
        : m_(m), loc_(loc), defaultCountry_(defaultCountry) {}

    // The first pass: where the row's coin goes.
    void Plan(const SourceRow& row) {
        Where w;
        w.row = &row;
        // A row without a country takes the default country from the options.
        w.country = std::string(Trim(row.country).empty() ? Trim(defaultCountry_) : Trim(row.country));
        const std::string_view notACoin = NotACoin(row);
        // A row that is not a coin gets face value -1, which sends it to a category without face
        // value.
        w.face = notACoin.empty() ? RowFaceValue(row) : -1;
        const int16_t country = FindCountryNamed(m_, w.country);
        // A country already in the catalogue keeps the catalogue's own spelling, so the keys match
        // in later lookups.
        if (country >= 0) w.country = m_.mCountry[static_cast<std::size_t>(country)].sName;
        w.category = CategoryName(row, country, w.face, notACoin);
        // The type: one for the source's own type (or title) in that category.
        const std::string key = w.country + "\t" + w.category + "\t" + (row.typeKey.empty() ? row.title : row.typeKey);
        std::string name = row.title.empty() ? row.typeKey : row.title;
        if (name.empty()) name = row.denomination.empty() ? "Imported" : row.denomination;
        if (auto it = typeNames_.find(key); it != typeNames_.end()) name = it->second;
        // A type of the catalogue by that name whose years do not hold the
        // row is not stretched: the row's design gets a type of its own.
        const int16_t existing = ExistingType(country, w.category, name);
        if (existing >= 0 && !Holds(m_.mType[static_cast<std::size_t>(existing)].iStartYear,
                                    m_.mType[static_cast<std::size_t>(existing)].iEndYear, row.year))
            name += " (imported)";
        typeNames_.emplace(key, name);
        w.type = name;
        Years& cy = categoryYears_[w.country + "\t" + w.category];
        // Category years ignore the source's end year and grow only with the rows' own years.
        cy.Take(row.year, row.typeStart, 0);
        Years& ty = typeYears_[w.country + "\t" + w.category + "\t" + w.type];
        ty.Take(row.year, row.typeStart, row.typeEnd);
        plans_.push_back(std::move(w));
    }

    // The second pass, in the order of the plans: the position of the
    // coin of the nth row planned, added when missing; -1 when a table is
    // full.
    int32_t Coin(std::size_t n) {
        const Where& w = plans_[n];
        const SourceRow& row = *w.row;
        const int16_t country = Country(w);
        const int16_t categ = country < 0 ? -1 : Category(w, country);
        const int16_t type = categ < 0 ? -1 : Type(w, categ);
        if (type < 0) return -1;
        CoinRec c;
        c.iType = type;
        c.iYear = row.year;
        c.sMint = TrimmedOrSpace(row.mint);
        c.sVariety = TrimmedOrSpace(row.variety);
        c.bRegular = Flag(!row.proof);
        c.bProof = Flag(row.proof);
        const std::string design = m_.mType[static_cast<std::size_t>(type)].sName;
        // The first pass tries the row's own variety. When another design holds the key, the
        // variety becomes the design's name, then "<design> 2", "<design> 3" and so on. A row
        // variety of "V" gives "V, <design>" as the base.
        for (int n2 = 1;; ++n2) {
            const int16_t pos = FindCoinByKey(m_, c, loc_);
            if (pos < 0) break;
            CoinRec& old = m_.mCoin[static_cast<std::size_t>(pos)];
            // A coin of the same type is reused. Only its proof or regular flag is set, and the
            // edit is announced.
            if (old.iType == type) {
                if (!IsSet(row.proof ? old.bProof : old.bRegular)) {
                    (row.proof ? old.bProof : old.bRegular) = kYes;
                    m_.Changed(Change::Edit(TableId::Coin, pos));
                }
                return pos;
            }
            // Another design holds the key.
            const std::string base = Trim(row.variety).empty() ? design : std::string(Trim(row.variety)) + ", " + design;
            c.sVariety = n2 == 1 ? base : base + " " + IntText(n2);
        }
        // The new coin's sequence number is one more than the number of coins its type has now.
        c.iSeqNo = static_cast<int16_t>(
            std::count_if(m_.mCoin.begin(), m_.mCoin.end(), [&](const CoinRec& x) { return x.iType == type; }) + 1);
        return InsertCoin(m_, c, loc_);
    }

private:
    struct Where {
        const SourceRow* row = nullptr;
        std::string country, category, type;
        double face = -1;
    };
    struct Years {
        int16_t start = 0, end = 0;
        // A bound of 0 means it has not been set yet. For example, Take(1905, 1900, 0) on an empty
        // Years gives 1900 to 1905, and Take(1910, 0, 1912) after it gives 1900 to 1912.
        void Take(int16_t year, int16_t typeStart, int16_t typeEnd) {
            const int16_t first = typeStart > 0 ? std::min(typeStart, year) : year;
            const int16_t last = std::max(typeEnd, year);
            start = start == 0 ? first : std::min(start, first);
            end = std::max(end, last);
        }
    };

    // A bound of 0 or below is open on that side.
    static bool Holds(int16_t start, int16_t end, int16_t year) {
        return (start <= 0 || start <= year) && (end <= 0 || year <= end);
    }

    int16_t CategoryNamed(int16_t country, const std::string& name) const {
        for (std::size_t i = 0; i < m_.mCategory.size(); ++i)
            if (m_.mCategory[i].iCountry == country && m_.mCategory[i].sName == name) return static_cast<int16_t>(i);
        return -1;
    }

    int16_t ExistingType(int16_t country, const std::string& categName, const std::string& name) const {
        if (country < 0) return -1;
        const int16_t categ = CategoryNamed(country, categName);
        for (std::size_t i = 0; categ >= 0 && i < m_.mType.size(); ++i)
            if (m_.mType[i].iCateg == categ && m_.mType[i].sName == name) return static_cast<int16_t>(i);
        return -1;
    }

    // A category of the row's own country and face value whose years hold
    // the row's year, or the name of a new one.
    std::string CategoryName(const SourceRow& row, int16_t country, double face, std::string_view notACoin) {
        std::string name;
        if (face <= 0) {
            static const std::map<std::string_view, std::string_view> kPlural = {
                {"token", "Tokens"},   {"medal", "Medals"},     {"round", "Rounds"},
                {"elongated", "Elongated Coins"}, {"banknote", "Banknotes"}, {"pattern", "Patterns"}};
            auto it = kPlural.find(notACoin);
            name = it != kPlural.end() ? std::string(it->second) : "Without Face Value";
        } else {
            name = !Trim(row.denomination).empty() ? std::string(Trim(row.denomination))
                                                   : "Face Value " + FormatNumber(face, "0.####", FileLocale());
        }
        if (country < 0) return name;
        const bool bullion = Lower(row.title + " " + row.type + " " + row.kind).find("bullion") != std::string::npos;
        int best = -1, bestScore = -1;
        for (std::size_t i = 0; i < m_.mCategory.size(); ++i) {
            const CategoryRec& c = m_.mCategory[i];
            if (c.iCountry != country || !Holds(c.iStartYear, c.iEndYear, row.year)) continue;
            // Face values match within a relative 1e-4, or an absolute 1e-4 below 1. For example,
            // a face of 1000 allows a difference of 0.1.
            const bool same = face > 0 ? std::fabs(c.fDenomination - face) <= 1e-4 * std::max(1.0, face)
                                       : c.fDenomination <= 0 && c.sName == name;
            if (!same) continue;
            const int score = (c.sName == name ? 2 : 0) + (IsSet(c.bBullion) == bullion ? 1 : 0);
            if (score > bestScore) best = static_cast<int>(i), bestScore = score;
        }
        if (best >= 0) return m_.mCategory[static_cast<std::size_t>(best)].sName;
        // A name the country has already, for another face value or other
        // years, is not taken again.
        if (CategoryNamed(country, name) >= 0) name += " (imported)";
        // The bullion flag is kept for the new category under the country's name and the
        // category's name, which is the key Category reads.
        bullion_[m_.mCountry[static_cast<std::size_t>(country)].sName + "\t" + name] = bullion;
        return name;
    }

    // A new country takes its name and currency from the row. Its abbreviation is Upper3 of the
    // name, then the name with 2, 3 and so on added, until FindCountryNamed finds none.
    int16_t Country(const Where& w) {
        if (int16_t k = FindCountryNamed(m_, w.country); k >= 0) return k;
        CountryRec r;
        r.sName = w.country;
        r.sCurrency = w.row->currency;
        r.sAbbrev = Upper3(r.sName);
        for (int n = 2; FindCountryNamed(m_, r.sAbbrev) >= 0; ++n) r.sAbbrev = Upper3(r.sName) + IntText(n);
        return InsertCountry(m_, std::move(r), loc_);
    }

    // A missing category is inserted with the first year planned for it, its country, its face
    // value (never below 0) and the bullion flag CategoryName recorded.
    int16_t Category(const Where& w, int16_t country) {
        if (int16_t c = CategoryNamed(country, w.category); c >= 0) return c;
        const std::string key = w.country + "\t" + w.category;
        CategoryRec c;
        c.sName = w.category;
        c.iStartYear = categoryYears_[key].start;
        c.iCountry = country;
        c.fDenomination = static_cast<float>(std::max(w.face, 0.0));
        c.bBullion = Flag(bullion_[key]);
        return InsertCategory(m_, std::move(c), loc_);
    }

    // A type of the same category and name is reused. Otherwise a new one takes the planned years,
    // the row's metal and face value, and a fine weight in troy ounces for silver, gold or
    // platinum, or 0 for any other metal.
    int16_t Type(const Where& w, int16_t categ) {
        for (std::size_t i = 0; i < m_.mType.size(); ++i)
            if (m_.mType[i].iCateg == categ && m_.mType[i].sName == w.type) return static_cast<int16_t>(i);
        const SourceRow& row = *w.row;
        const Years& years = typeYears_[w.country + "\t" + w.category + "\t" + w.type];
        TypeRec t;
        t.sName = w.type;
        t.iCateg = categ;
        t.iStartYear = years.start;
        t.iEndYear = years.end;
        t.iMetal = MetalOf(row.metal);
        t.fDenomination = static_cast<float>(std::max(w.face, 0.0));
        // The fine weight of a precious metal, in troy ounces.
        const bool precious = t.iMetal == kSilver || t.iMetal == kGold || t.iMetal == kPlatinum;
        t.fWeight = precious ? static_cast<float>(FineOunces(row.weightGrams, row.fineness)) : 0.0f;
        return InsertType(m_, std::move(t), loc_);
    }

    MasterDb& m_;
    const Locale& loc_;
    std::string defaultCountry_;
    std::vector<Where> plans_;
    // Keyed by country, category and source type, tab-separated.
    std::map<std::string, std::string> typeNames_;  // the source's type to the type's name
    std::map<std::string, Years> categoryYears_, typeYears_;
    std::map<std::string, bool> bullion_;  // new categories: bullion or not
};

// The coins the rows go to, by position into m: matched rows their
// candidate or the coin chosen, added rows the coin added to m; -1 for the
// rows not imported. As the catalogue grows, every coin is found again by
// the names a record of it holds.
std::vector<int32_t> CoinsOfRows(MasterDb* m, const Locale& loc, const CollectionPlan& plan,
                                 const CollectionImportOptions& options) {
    // Matched rows start with the coin chosen by hand, else the first candidate. Every other row
    // starts at -1.
    std::vector<int32_t> coins(plan.rows.size(), -1);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        if (p.outcome == RowOutcome::Matched) coins[i] = p.chosen >= 0 ? p.chosen : p.match.candidates[0];
    }
    // Without a catalogue to grow, the positions are final.
    if (!m) return coins;
    std::vector<std::optional<InventoryRec>> named(plan.rows.size());
    // The coins are kept by their names before anything is inserted, because inserting records can
    // move positions in the tables.
    for (std::size_t i = 0; i < plan.rows.size(); ++i)
        if (coins[i] >= 0) named[i] = InventoryRecForCoin(*m, m->mCoin[static_cast<std::size_t>(coins[i])]);
    CatalogueAdditions additions(*m, loc, options.country);
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < plan.rows.size(); ++i)
        if (plan.rows[i].outcome == RowOutcome::Added) {
            additions.Plan(plan.source.rows[i]);
            added.push_back(i);
        }
    // Coin(n) follows the order of the Plan calls, so added[n] is the row the nth plan came from.
    for (std::size_t n = 0; n < added.size(); ++n)
        if (const int32_t c = additions.Coin(n); c >= 0)
            named[added[n]] = InventoryRecForCoin(*m, m->mCoin[static_cast<std::size_t>(c)]);
    // Once every insertion is done, each coin is found again by its names. A name that is now
    // shared gives kShared, which is below 0, so that row is not imported.
    const CoinResolver coinsNow(*m, loc);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) coins[i] = named[i] ? coinsNow.Find(*named[i]) : -1;
    return coins;
}

std::vector<std::string> CoinPartsAt(const MasterDb& m, int32_t coin) {
    // A position outside the coin table gives no parts.
    return coin >= 0 && static_cast<std::size_t>(coin) < m.mCoin.size()
               ? CoinParts(m, m.mCoin[static_cast<std::size_t>(coin)])
               : std::vector<std::string>{};
}

}  // namespace

// Checks each row in a fixed order and keeps the first reason that applies. For example, a row
// skipped by hand is never tested for its year. An ambiguous row counts as matched only when
// pickFirst is set. A row counts as added only when addMissing is set and a country can be found
// from the match, the row or the options.
ImportCounts Settle(const MasterDb& m, const Locale& loc, CollectionPlan& plan, const CollectionImportOptions& options) {
    ImportCounts n;
    bool adds = false;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        PlannedRow& p = plan.rows[i];
        const SourceRow& row = plan.source.rows[i];
        p.reason.clear();
        p.coin.clear();
        int16_t status = 0;
        // A hand choice counts only when it lies inside the coin table.
        const bool chosen = p.chosen >= 0 && static_cast<std::size_t>(p.chosen) < m.mCoin.size();
        const std::string yearText = std::string(Trim(row.yearText.empty() ? IntText(row.year) : row.yearText));
        p.outcome = RowOutcome::Skipped;
        if (p.skip) {
            p.reason = "skipped by hand";
        } else if (!row.problem.empty()) {
            p.reason = row.problem;
        } else if (row.year <= 0 || (plan.lastYear > 0 && row.year > plan.lastYear)) {
            p.reason = "year " + (yearText.empty() ? std::string("(none)") : yearText) + " is not a year from 1 to " +
                       IntText(plan.lastYear > 0 ? plan.lastYear : 32767);
        } else if (!StatusOf(row.status, status)) {
            p.reason = "status " + row.status + " is not imported";
        } else if (!options.again && !Trim(row.id).empty() &&
                   plan.imported.count(SourceIdKey(plan.source.format, row.id, row.year))) {
            p.reason = "already imported";
        } else if (chosen) {
            p.outcome = RowOutcome::Matched;
            p.reason = "chosen by hand";
        } else if (p.match.outcome == MatchOutcome::Matched) {
            p.outcome = RowOutcome::Matched;
            p.reason = p.match.note;
        } else if (p.match.outcome == MatchOutcome::Ambiguous) {
            if (options.pickFirst) {
                p.outcome = RowOutcome::Matched;
                p.reason = "the first of " + IntText(static_cast<long long>(p.match.candidates.size())) + " coins that fit";
            } else {
                p.outcome = RowOutcome::Ambiguous;
                p.reason = IntText(static_cast<long long>(p.match.candidates.size())) + " coins of the catalogue fit";
            }
        } else if (options.addMissing && (p.match.country >= 0 || !Trim(row.country).empty() || !Trim(options.country).empty())) {
            p.outcome = RowOutcome::Added;
            adds = true;
        } else {
            p.reason = "not in the catalogue: " + p.match.reason;
        }
    }
    // A record of a matched coin finds it by its names; where the catalogue
    // holds two coins under one key, the row is not imported.
    const CoinResolver coinsBefore(m, loc);
    for (PlannedRow& p : plan.rows) {
        if (p.outcome != RowOutcome::Matched) continue;
        const int32_t coin = p.chosen >= 0 ? p.chosen : p.match.candidates[0];
        if (coinsBefore.Find(InventoryRecForCoin(m, m.mCoin[static_cast<std::size_t>(coin)])) != coin) {
            p.outcome = RowOutcome::Skipped;
            p.reason = "the catalogue holds another coin under the same key";
        }
    }
    // The coins the rows go to, the added ones in a copy of the catalogue.
    std::optional<MasterDb> grown;
    // The copy is made only when some row adds to the catalogue, so settling never changes m.
    if (adds) grown.emplace(m);
    const MasterDb& at = grown ? *grown : m;
    const std::vector<int32_t> coins = CoinsOfRows(grown ? &*grown : nullptr, loc, plan, options);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        PlannedRow& p = plan.rows[i];
        // A row that should import but has no coin ran into a full table during the additions.
        if (coins[i] < 0 && (p.outcome == RowOutcome::Matched || p.outcome == RowOutcome::Added)) {
            p.outcome = RowOutcome::Skipped;
            p.reason = "the catalogue is full: no more than " + IntText(kMaxRecords) + " records a table";
        } else if (coins[i] >= 0) {
            // The coin's description comes from the copy when one was grown. Apply compares it row
            // by row against the real catalogue.
            p.coin = Joined(CoinPartsAt(at, coins[i]));
        }
        switch (p.outcome) {
            case RowOutcome::Matched: ++n.matched; break;
            case RowOutcome::Added: ++n.added; break;
            case RowOutcome::Ambiguous: ++n.ambiguous; break;
            case RowOutcome::Skipped: ++n.skipped; break;
        }
    }
    return n;
}

// Lists every row equal to the given one in the compared fields, the given row included. An index
// past the rows gives an empty list. Grade, id and status are not compared.
std::vector<std::size_t> IdenticalRows(const CollectionPlan& plan, std::size_t row) {
    auto same = [](const SourceRow& a, const SourceRow& b) {
        return a.country == b.country && a.title == b.title && a.type == b.type && a.denomination == b.denomination &&
               a.faceValue == b.faceValue && a.year == b.year && a.yearText == b.yearText && a.mint == b.mint &&
               a.variety == b.variety && a.proof == b.proof && a.metal == b.metal;
    };
    std::vector<std::size_t> out;
    if (row >= plan.source.rows.size()) return out;
    for (std::size_t i = 0; i < plan.source.rows.size(); ++i)
        if (same(plan.source.rows[i], plan.source.rows[row])) out.push_back(i);
    return out;
}

std::vector<std::string> SummaryLines(const ImportCounts& c) {
    return {"matched " + IntText(c.matched), "added to catalogue " + IntText(c.added),
            "ambiguous " + IntText(c.ambiguous), "skipped " + IntText(c.skipped)};
}

namespace {

// Writes a CSV with CR LF line ends. Every field is converted from CP1252 to UTF-8 and passed
// through SafeCsvField. With rejectedOnly, matched and added rows are left out.
std::string ReportLines(const CollectionPlan& plan, bool rejectedOnly) {
    std::string out = "row,id,title,year,outcome,coin,reason\r\n";
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        const bool imported = p.outcome == RowOutcome::Matched || p.outcome == RowOutcome::Added;
        if (rejectedOnly && imported) continue;
        const SourceRow& row = plan.source.rows[i];
        for (const std::string& f : {IntText(row.line), row.id, row.title, row.yearText,
                                     std::string(RowOutcomeName(p.outcome)), p.coin})
            out += SafeCsvField(Cp1252ToUtf8(f)) + ",";
        out += SafeCsvField(Cp1252ToUtf8(p.reason)) + "\r\n";
    }
    return out;
}

}  // namespace

std::string ReportCsv(const CollectionPlan& plan) { return ReportLines(plan, false); }
std::string RejectedCsv(const CollectionPlan& plan) { return ReportLines(plan, true); }

ErrorInfo CollectionImport::Read(App& app, const std::string& path, Progress& progress) {
    const std::string reading = "Reading " + PathText(path) + "...";
    progress.Label(reading);
    // Each table or archive read moves the gauge from 0 to the end.
    std::size_t shownTotal = 0, shownDone = 0;
    // A change of total, or a count that goes back, means the next table or archive has begun, so
    // the gauge restarts. For example, with a total of 100 and counts of 40 then 70, the gauge
    // advances by 40 and then by 30. A new total of 50 with a count of 10 restarts it and advances
    // by 10.
    containers_.SetProgress([&](std::size_t done, std::size_t total) {
        if (total != shownTotal || done < shownDone) {
            progress.SetTotal(static_cast<double>(total));
            shownTotal = total;
            shownDone = 0;
        }
        progress.Advance(static_cast<double>(done - shownDone), [&] { return reading; });
        shownDone = done;
    });
    const ErrorInfo read = ReadCollectionSource(path, format_, containers_, mapping_, plan_.source);
    // The callback holds references to locals of this method, so it is cleared before they go out
    // of scope.
    containers_.SetProgress({});
    // A read error returns before any matching, and leaves the earlier counts untouched.
    if (read) return read;
    plan_.imported = ImportedRows(app.user, plan_.source.format);
    // Rows dated after next year are rejected by Settle.
    plan_.lastYear = static_cast<int16_t>(FromOleDate(app.clock.Today()).year + 1);
    const std::string matching = "Matching " + IntText(static_cast<long long>(plan_.source.rows.size())) + " rows...";
    progress.SetTotal(static_cast<double>(plan_.source.rows.size()));
    MatchRows(app.master, plan_, options_, [&] { progress.Advance(1, [&] { return matching; }); });
    counts_ = Settle(app.master, app.locale, plan_, options_);
    return {};
}

namespace {

// Letters and digits are lower-cased, and each run of other characters becomes a single dash. The
// result stops at about 40 characters, loses its trailing dashes, and becomes "coin" when nothing
// is left. For example, "Half Dollar (1964)" gives "half-dollar-1964".
std::string SafeFileName(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
        if (out.size() >= 40) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "coin" : out;
}

// The name a record stores for a picture file: relative to the program
// folder with backslashes when inside it, else the absolute path.
std::string StoredPictureName(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
    // For example, with the folder /a, the file /a/p/x.png is stored as "p\x.png", while /b/x.png
    // keeps its absolute path because its relative path starts with "..".
    auto rel = file.lexically_normal().lexically_relative(programFolder.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return Utf8ToCp1252(file.string());
    std::string out = rel.generic_string();
    std::replace(out.begin(), out.end(), '/', '\\');
    return Utf8ToCp1252(out);
}

// A new picture file, never over another one. The pictures are not flushed
// one by one: SyncPictures flushes them all at once, before the databases
// are committed (a flush a file costs more than the import itself).
ErrorInfo WriteNewFile(const std::string& path, std::string_view bytes) {
    // O_EXCL makes the open fail when the file already exists, so no existing file is overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ErrorFromErrno(errno, path);
    int e = 0;
    // Short writes continue from where they stopped, and EINTR is retried. Any other error ends
    // the loop.
    for (std::size_t done = 0; done < bytes.size() && e == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && e == 0) e = errno;
    // On a failed write or close, the partial file is removed and the first error is reported.
    if (e == 0) return {};
    ::unlink(path.c_str());
    return ErrorFromErrno(e, path);
}

// A short name of a picture's bytes: two pictures of one name hold the
// same bytes but for a chance of one in 2^64 (checked before one is taken
// for the other).
std::string ContentName(std::string_view bytes) {
    // The name is the 64-bit hash of the bytes as 16 hexadecimal digits.
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Whether a file holds exactly these bytes.
bool ReadBytesEqual(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    // A size that differs, or any error, answers false without reading the file. A failed read
    // also counts as different.
    if (std::filesystem::file_size(file, ec) != bytes.size() || ec) return false;
    std::string held;
    return !ReadWholeFile(file.string(), held, bytes.size()) && held == bytes;
}

ErrorInfo SyncPictures(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, folder.string());
    // syncfs flushes the whole file system that holds the folder, so one call covers every picture
    // written.
    const int e = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e == 0 ? ErrorInfo{} : ErrorFromErrno(e, folder.string());
}

}  // namespace

// The tables that SaveFailed restores are saved first. Settle runs again so the plan fits the
// catalogue as it is now.
bool CollectionImport::Apply(App& app, Progress& progress) {
    MasterDb& m = app.master;
    UserDb& u = app.user;
    masterBefore_ = m;
    userBefore_.iCollection = u.iCollection;
    userBefore_.iInventory = u.iInventory;
    userBefore_.bUserChanged = u.bUserChanged;
    counts_ = Settle(m, app.locale, plan_, options_);
    std::string failure;
    ErrorInfo fileError;
    {
        ChangeBatch batch{&m.changes, &u.changes};
        // Settle made the same additions to a copy: each row's coin here is
        // the coin it named.
        bool adds = false;
        for (const PlannedRow& p : plan_.rows) adds = adds || p.outcome == RowOutcome::Added;
        // Called with the same plan, CoinsOfRows repeats the additions Settle made on its copy,
        // this time on m.
        const std::vector<int32_t> coins = CoinsOfRows(adds ? &m : nullptr, app.locale, plan_, options_);
        const std::filesystem::path pictures = std::filesystem::path(u.sCurrentDB).parent_path() / "pictures";
        // The pictures written: their names and bytes, by their content.
        std::map<std::string, std::pair<std::string, const std::string*>> stored;
        progress.SetTotal(static_cast<double>(plan_.rows.size()));
        for (std::size_t i = 0; i < plan_.rows.size() && failure.empty() && !fileError; ++i) {
            progress.Advance(1);
            const PlannedRow& p = plan_.rows[i];
            if (coins[i] < 0 || (p.outcome != RowOutcome::Matched && p.outcome != RowOutcome::Added)) continue;
            const SourceRow& row = plan_.source.rows[i];
            InventoryRec r = InventoryRecForCoin(m, m.mCoin[static_cast<std::size_t>(coins[i])]);
            // The check compares each row's coin description with the one Settle showed. On any
            // difference the whole import stops, and SaveFailed undoes it.
            if (Joined(CoinParts(m, m.mCoin[static_cast<std::size_t>(coins[i])])) != p.coin) {
                failure = "Row " + IntText(row.line) + " would be filed under another coin than " + p.coin +
                          ".  Nothing was imported.";
                break;
            }
            const std::string grade = GradeOf(m, row.grade, row.proof);
            std::vector<std::string> notes;
            if (p.outcome == RowOutcome::Matched && p.chosen < 0 && !p.match.note.empty())
                notes.push_back("Import: " + p.match.note);
            if (grade.empty() && !row.grade.empty()) notes.push_back("Grade: " + row.grade);
            r.sGrade = grade;
            r.sService = "None";
            // A service is matched by abbreviation or name, ignoring case. An unmatched service is
            // stored as "None" with a note that keeps the source's text.
            for (const ServiceRec& s : m.mService)
                if (!row.service.empty() && (Lower(s.sAbbrev) == Lower(row.service) || Lower(s.sName) == Lower(row.service)))
                    r.sService = s.sAbbrev;
            if (r.sService == "None" && !row.service.empty()) notes.push_back("Grading service: " + row.service);
            r.sCertNo = row.certNo;
            // A quantity of 0 or below becomes 1.
            r.iQty = row.qty > 0 ? row.qty : 1;
            StatusOf(row.status, r.iStatus);
            r.dtCreated = app.clock.Today();
            r.dtBought = row.dtBought;
            r.dCost = row.cost;
            // Costs are kept in the home currency: one in another is noted.
            const std::string currency = Lower(row.costCurrency);
            const std::string home = Lower(app.currencies.Home());
            const bool homeDollar =
                home == "usd" && (currency == "$" || currency == "us$" || currency == "dollar");
            if (!currency.empty() && currency != home && !homeDollar)
                notes.push_back("Cost in " + row.costCurrency);
            r.dSellPrice = row.salePrice;
            r.dtSold = row.dtSold;
            r.sSoldTo = row.buyer;
            r.sDealer = row.seller;
            r.sCatalogNo = row.catalogNo;
            // The options' collection wins. Next comes the storage place when storageAsCollection
            // is set, and last the row's own collection. A storage place not used as the
            // collection is kept in the notes.
            if (!options_.collection.empty())
                r.sCollection = options_.collection;
            else if (options_.storageAsCollection && !row.storage.empty())
                r.sCollection = row.storage;
            else
                r.sCollection = row.collection;
            if (!row.storage.empty() && r.sCollection != row.storage) notes.push_back("Storage: " + row.storage);
            for (const auto& n : row.notes) notes.push_back(n);
            // The source id note comes last and is joined with CR LF, so it starts a line and
            // ImportedRows finds it on a later import.
            if (!Trim(row.id).empty()) notes.push_back(SourceIdNote(plan_.source.format, row.id));
            r.sNotes.clear();
            // The notes are joined with CR LF, with no separator before the first.
            for (const auto& n : notes) r.sNotes += (r.sNotes.empty() ? "" : "\r\n") + n;
            // The market value the catalogue knows; a coin the import added
            // has none.
            if (p.outcome == RowOutcome::Matched)
                r.dValue = std::max(0.0f, GetCoinValue(app, r.sGrade, static_cast<int16_t>(coins[i])));
            // The pictures, as files beside the user database; a picture
            // several rows (or an earlier import) share is one file.
            for (auto [pic, side, field] : {std::tuple{&row.obverse, "o", &r.sObverseFile},
                                            std::tuple{&row.reverse, "r", &r.sReverseFile}}) {
                if (pic->bytes.empty() || fileError) continue;
                const std::string content = ContentName(pic->bytes);
                // Pictures are keyed by the hash of their bytes. A name written earlier in this
                // import is reused only after the bytes are compared.
                if (auto it = stored.find(content); it != stored.end() && *it->second.second == pic->bytes) {
                    *field = it->second.first;
                    continue;
                }
                std::error_code ec;
                std::filesystem::create_directories(pictures, ec);
                const std::string base = SafeFileName(row.title.empty() ? row.country : row.title) + "-" + content;
                std::filesystem::path file = pictures / (base + "." + pic->extension);
                bool same = false;
                // A file that already holds the same bytes, from an earlier import, is reused.
                // Otherwise "-2", "-3" and so on are added to the name until an unused one is
                // found.
                for (int n = 2; std::filesystem::exists(file) && !(same = ReadBytesEqual(file, pic->bytes)); ++n)
                    file = pictures / (base + "-" + IntText(n) + "." + pic->extension);
                if (!same) {
                    if (ErrorInfo e = WriteNewFile(file.string(), pic->bytes)) {
                        fileError = e;
                        break;
                    }
                    // Only files this import created are listed, so SaveFailed deletes no others.
                    written_.push_back(file.string());
                }
                *field = StoredPictureName(app.dataDir, file);
                stored.emplace(content, std::pair{*field, &pic->bytes});
            }
            if (fileError) break;
            if (!r.sCollection.empty()) {
                bool known = false;
                for (const CollectionRec& c : u.iCollection) known = known || c.sName == r.sCollection;
                // A collection name the user does not have yet is added before the record that
                // uses it.
                if (!known)
                    InsertCollection(u, {r.sCollection, "", options_.storageAsCollection ? r.sCollection : ""});
            }
            // A full inventory stops the loop, and the whole import is undone.
            if (InsertInventory(u, std::move(r), app.locale) < 0)
                failure = "The inventory is full: no more than " + IntText(kMaxRecords) +
                          " records.  Nothing was imported.";
        }
        // The pictures are flushed once, after every row has succeeded and before the method
        // reports success.
        if (failure.empty() && !fileError && !written_.empty()) fileError = SyncPictures(pictures);
    }
    if (failure.empty() && !fileError) return true;
    SaveFailed(app);
    if (fileError)
        ShowFileError(app.ui, fileError);
    else
        app.ui.Message(failure, "Import Collection", Icon::Exclamation, Buttons::Ok);
    return false;
}

// Deletes the pictures this import wrote and moves back the country, category, type, coin and
// value tables, the collections, the inventory and both changed flags. The announcements then let
// every view reload from the restored data.
void CollectionImport::SaveFailed(App& app) {
    for (const std::string& f : written_) DeleteFile(f);
    written_.clear();
    app.master.mCountry = std::move(masterBefore_.mCountry);
    app.master.mCategory = std::move(masterBefore_.mCategory);
    app.master.mType = std::move(masterBefore_.mType);
    app.master.mCoin = std::move(masterBefore_.mCoin);
    app.master.mValue = std::move(masterBefore_.mValue);
    app.master.bMasterChanged = masterBefore_.bMasterChanged;
    app.user.iCollection = std::move(userBefore_.iCollection);
    app.user.iInventory = std::move(userBefore_.iInventory);
    app.user.bUserChanged = userBefore_.bUserChanged;
    AnnounceCatalogueReplaced(app.master);
    AnnounceUserReplaced(app.user);
}

// The count is passed in by the caller. The four summary lines come from the counts of the last
// settle.
std::string CollectionImport::DoneText(int32_t count) const {
    std::string text = "Collection import has completed successfully.  Imported " + IntText(count) + " records:";
    for (const auto& line : SummaryLines(counts_)) text += "\r\n" + line;
    return text;
}

}  // namespace velmora
