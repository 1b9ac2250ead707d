/*
 * Computes the statistics window's figures in one pass over the inventory and writes them out as
 * CSV. ComputeStatistics resolves the chosen collection and feeds every inventory record to a
 * Gathering. The Gathering filters by collection and status, sums the totals and per-status
 * figures, and groups rows by country, category, type, grade and decade. It also keeps, per
 * catalogue type, the owned grades and the inventory keys of the chosen records. SortBreakdowns
 * then orders each group's rows, and Completion matches each chosen type's catalogue coins against
 * those keys to count what is held and price the rest. The CSV functions convert the Windows-1252
 * text to UTF-8.
 */
#include "statistics/Statistics.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/Cp1252.h"
#include "store/Text.h"
#include "store/Keys.h"
#include "values/SeriesCost.h"
#include "values/Values.h"

namespace velmora {

// A record of quantity 3 at value 2.50 adds one record, three coins and 7.50 of value; cost scales
// by quantity the same way.
void Figures::Add(const InventoryRec& r) {
    ++records;
    coins += r.iQty;
    value += r.dValue * r.iQty;
    cost += r.dCost * r.iQty;
}

// Sums another group's figures; LargestWithOther uses it to fold the rows past the largest into
// "Other".
void Figures::Add(const Figures& f) {
    records += f.records;
    coins += f.coins;
    value += f.value;
    cost += f.cost;
}

// Indexes by the enum value, so the array must follow BreakdownKind order; kBreakdownKinds itself
// is past the end.
const char* BreakdownName(BreakdownKind k) {
    static constexpr std::array<const char*, kBreakdownKinds> names = {"Country", "Category", "Type",
                                                                      "Grade",   "Decade",   "Status"};
    return names[static_cast<std::size_t>(k)];
}

std::string TypeLabel(const MasterDb& m, const std::string& type, const std::string& category,
                      const std::string& country) {
    // With a single country the suffix is left off ("Lincoln Cents"); with two or more it reads
    // "Lincoln Cents (US)".
    std::string s = type + " " + category;
    if (m.iCountries() >= 2) s += " (" + country + ")";
    return s;
}

namespace {

// Rows gathered by a key, in the order first met.
class Groups {
public:
    // labelOf makes the label of a new row.
    template <class LabelOf>
    BreakdownRow& At(const std::string& key, LabelOf&& labelOf) {
        // The new row's index is stored only when the key is new, and labelOf runs only then, once
        // per key. A returned reference points into rows_, so a later new key's push_back can move
        // it.
        auto [it, fresh] = index_.try_emplace(key, rows_.size());
        if (fresh) rows_.push_back({labelOf(), {}, -1});
        return rows_[it->second];
    }
    // Moves the rows out; index_ still maps keys to the old positions, so At must not be called
    // after this.
    std::vector<BreakdownRow> Take() { return std::move(rows_); }

private:
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<BreakdownRow> rows_;
};

// The largest by value first; past the largest ten the rest become "Other".
std::vector<BreakdownRow> LargestWithOther(std::vector<BreakdownRow> rows) {
    // Ties on value fall back to more records, then to the label, so the same input always sorts
    // the same way.
    std::sort(rows.begin(), rows.end(), [](const BreakdownRow& a, const BreakdownRow& b) {
        if (a.figures.value != b.figures.value) return a.figures.value > b.figures.value;
        if (a.figures.records != b.figures.records) return a.figures.records > b.figures.records;
        return a.label < b.label;
    });
    // Eleven rows or fewer stay as they are, since folding one row into "Other" would only rename
    // it. With 14 rows, rows 10 to 13 fold into one "Other" and 11 rows are left.
    if (rows.size() <= kLargestRows + 1) return rows;
    BreakdownRow other{kOtherRow, {}, -1};
    for (std::size_t i = kLargestRows; i < rows.size(); ++i) other.figures.Add(rows[i].figures);
    rows.resize(kLargestRows);
    rows.push_back(std::move(other));
    return rows;
}

// The separator keeps "A"+"BC" apart from "AB"+"C". The order type, category, country and the
// country abbreviation match the keys TypesByNames builds.
std::string NamesKey(const InventoryRec& r) { return r.sType + '\x1f' + r.sCategory + '\x1f' + r.sCountry; }

// The catalogue type of each set of names: the first in table order, as
// FindTypeForInventory finds it.
std::unordered_map<std::string, int32_t> TypesByNames(const MasterDb& m) {
    std::unordered_map<std::string, int32_t> typeOfNames;
    typeOfNames.reserve(m.mType.size());
    // try_emplace keeps the first type with a given set of names. A type without a category or
    // country gets no key, so no record ever matches it.
    for (int32_t i = 0; i < m.iTypes(); ++i) {
        const TypeRec& t = m.mType[static_cast<std::size_t>(i)];
        const CategoryRec* c = CategoryOf(m, t);
        const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
        if (k) typeOfNames.try_emplace(t.sName + '\x1f' + c->sName + '\x1f' + k->sAbbrev, i);
    }
    return typeOfNames;
}

// One pass over the inventory: the totals and the breakdown groups of the
// chosen records, and per catalogue type what the completion needs.
class Gathering {
public:
    // types holds one Owned per catalogue type, indexed by type number. seen_ starts null, so the
    // first record always looks up its names; known_ is set to end() in the body once typeOfNames_
    // exists.
    Gathering(const App& app, const StatisticsChoice& choice, const std::string* collection)
        : types(static_cast<std::size_t>(app.master.iTypes())), app_(app), m_(app.master), choice_(choice),
          collection_(collection), typeOfNames_(TypesByNames(m_)) {
        // Country abbreviation to name; the first country with a given abbreviation wins.
        for (const CountryRec& k : m_.mCountry) countryNames_.try_emplace(k.sAbbrev, k.sName);
        known_ = typeOfNames_.end();
        heldKeys.reserve(app.user.iInventory.size());
    }

    void Add(const InventoryRec& r) {
        // With a collection chosen, records of other collections are skipped entirely.
        if (collection_ && r.sCollection != *collection_) return;
        const bool chosen = choice_.StatusChosen(r.iStatus);
        // Unchosen owned records still pass, because their grades feed the average owned grade
        // even when Owned is not ticked.
        if (!chosen && r.iStatus != kOwned) return;
        // The records come in key order: most share the names of the one before.
        const bool sameNames =
            seen_ && r.sCountry == seen_->sCountry && r.sCategory == seen_->sCategory && r.sType == seen_->sType;
        // When the names match the previous record, names_ and known_ carry over, which saves
        // building the key and looking it up.
        if (!sameNames) {
            names_ = NamesKey(r);
            known_ = typeOfNames_.find(names_);
        }
        seen_ = &r;
        // An owned record of a known type adds its grade to that type's average, whether or not
        // the record is chosen.
        if (r.iStatus == kOwned && known_ != typeOfNames_.end()) AddOwnedGrade(r, types[static_cast<std::size_t>(known_->second)]);
        if (chosen) AddChosen(r);
    }

    // Per type with chosen records: the grades of its owned records in the
    // collection, whatever statuses are chosen (the average owned grade).
    struct Owned {
        bool chosen = false;
        long gradeSum = 0;
        long records = 0;
    };

    Figures totals;
    Groups country, category, type, grade, decade;
    // Indexed by status 0 to 4; StatusChosen has already bounded the status of every chosen record
    // to that range.
    std::array<Figures, 5> byStatus{};
    std::vector<Owned> types;
    // The inventory keys of the chosen records of known types.
    std::unordered_set<std::string> heldKeys;

private:
    // A grade name's number is computed once and cached, so later records with the same grade cost
    // only a map lookup.
    void AddOwnedGrade(const InventoryRec& r, Owned& o) {
        auto [gn, fresh] = gradeNumbers_.try_emplace(r.sGrade, 0);
        if (fresh) gn->second = OwnedGradeNumber(m_, r.sGrade);
        o.gradeSum += gn->second;
        ++o.records;
    }

    void AddChosen(const InventoryRec& r) {
        totals.Add(r);
        byStatus[static_cast<std::size_t>(r.iStatus)].Add(r);
        // last_ follows only chosen records, while seen_ also follows unchosen owned ones. The
        // three row pointers are looked up again only when the names change.
        if (!last_ || r.sCountry != last_->sCountry || r.sCategory != last_->sCategory || r.sType != last_->sType) {
            countryRow_ = &country.At(r.sCountry, [&] {
                auto cn = countryNames_.find(r.sCountry);
                // Falls back to the abbreviation when no country has it or its name is empty.
                return cn == countryNames_.end() || cn->second.empty() ? r.sCountry : cn->second;
            });
            // The key includes the country, so a category name shared by two countries makes two
            // rows.
            categoryRow_ = &category.At(r.sCategory + '\x1f' + r.sCountry, [&] { return r.sCategory; });
            // names_ is the key Add built for this record's names, the same key TypesByNames uses.
            typeRow_ = &type.At(names_, [&] { return TypeLabel(m_, r.sType, r.sCategory, r.sCountry); });
        }
        last_ = &r;
        countryRow_->figures.Add(r);
        categoryRow_->figures.Add(r);
        typeRow_->figures.Add(r);
        const std::string_view g = Trim(r.sGrade);
        // Grades are keyed trimmed, so " MS-65" and "MS-65" share a row; a blank grade is labelled
        // "No grade".
        grade.At(std::string(g), [&] { return g.empty() ? std::string("No grade") : std::string(g); }).figures.Add(r);
        // 1987 becomes 1980 (label "1980s"). A year of 0 or less becomes -1, labelled "No year".
        const int decadeYear = r.iYear > 0 ? r.iYear / 10 * 10 : -1;
        decade.At(std::to_string(decadeYear), [&] { return decadeYear > 0 ? fmt::format("{}s", decadeYear) : std::string("No year"); })
            .figures.Add(r);
        // Records of no catalogue type count in every breakdown but not in the completion.
        if (known_ == typeOfNames_.end()) return;
        typeRow_->type = known_->second;
        types[static_cast<std::size_t>(known_->second)].chosen = true;
        // The key is built the same way Completion builds it for catalogue coins, so a held coin
        // matches there.
        heldKeys.insert(InventoryKey(r, false, app_.locale));
    }

    const App& app_;
    const MasterDb& m_;
    const StatisticsChoice& choice_;
    const std::string* collection_;
    const std::unordered_map<std::string, int32_t> typeOfNames_;
    std::unordered_map<std::string, std::string> countryNames_;
    std::unordered_map<std::string, int> gradeNumbers_;  // by grade name
    // Both point into the inventory, which must outlive the gathering; last_ is reset only by
    // chosen records.
    const InventoryRec *seen_ = nullptr, *last_ = nullptr;
    std::string names_;
    // The result of looking up names_ in typeOfNames_, or end() when the names have no catalogue
    // type.
    std::unordered_map<std::string, int32_t>::const_iterator known_;
    BreakdownRow *countryRow_ = nullptr, *categoryRow_ = nullptr, *typeRow_ = nullptr;
};

// Country, category and type: the largest first; grade by grade number,
// decade by year, status in status order.
void SortBreakdowns(const MasterDb& m, Gathering& g, Statistics& s) {
    s.breakdowns[kByCountry] = LargestWithOther(g.country.Take());
    s.breakdowns[kByCategory] = LargestWithOther(g.category.Take());
    s.breakdowns[kByType] = LargestWithOther(g.type.Take());
    std::vector<BreakdownRow> grades = g.grade.Take();
    // stable_sort keeps rows with tied grade numbers in the order they were first met.
    std::stable_sort(grades.begin(), grades.end(), [&](const BreakdownRow& a, const BreakdownRow& b) {
        return GradeNumber(m, a.label) < GradeNumber(m, b.label);
    });
    s.breakdowns[kByGrade] = std::move(grades);
    std::vector<BreakdownRow> decades = g.decade.Take();
    // Labels compare as text, which orders decades correctly only among years with the same number
    // of digits. "No year" always sorts last.
    std::sort(decades.begin(), decades.end(), [](const BreakdownRow& a, const BreakdownRow& b) {
        const bool aNone = a.label == "No year", bNone = b.label == "No year";
        return aNone != bNone ? bNone : a.label < b.label;
    });
    s.breakdowns[kByDecade] = std::move(decades);
    // Statuses with no records are left out; the rest keep status order.
    for (std::size_t i = 0; i < g.byStatus.size(); ++i)
        if (g.byStatus[i].records > 0) s.breakdowns[kByStatus].push_back({kStatusNames[i], g.byStatus[i], -1});
}

// Completion: the coins of each type among the chosen records, matched by
// inventory key as the type analysis report matches them; the most
// complete first.
std::vector<SeriesCompletion> Completion(const App& app, const Gathering& g) {
    const MasterDb& m = app.master;
    // The catalogue coins of each chosen type, by coin number, in catalogue order.
    std::vector<std::vector<int16_t>> series(g.types.size());
    for (int32_t i = 0; i < m.lCoins(); ++i) {
        const int16_t t = m.mCoin[static_cast<std::size_t>(i)].iType;
        // Coins whose type lies outside the catalogue's range are skipped.
        if (t >= 0 && t < m.iTypes() && g.types[static_cast<std::size_t>(t)].chosen)
            series[static_cast<std::size_t>(t)].push_back(static_cast<int16_t>(i));
    }
    // held[c] is 1 when a chosen record has the inventory key that coin's own record would have.
    // Only coins of chosen types are checked; all others stay 0.
    std::vector<char> held(static_cast<std::size_t>(m.lCoins()), 0);
    for (const std::vector<int16_t>& coins : series)
        for (int16_t c : coins)
            held[static_cast<std::size_t>(c)] =
                g.heldKeys.count(InventoryKey(InventoryRecForCoin(m, m.mCoin[static_cast<std::size_t>(c)]), false,
                                              app.locale)) > 0;
    std::vector<SeriesCompletion> out;
    for (int32_t t = 0; t < m.iTypes(); ++t) {
        const Gathering::Owned& o = g.types[static_cast<std::size_t>(t)];
        // Only types with at least one chosen record get a row.
        if (!o.chosen) continue;
        const TypeRec& tr = m.mType[static_cast<std::size_t>(t)];
        const CategoryRec* c = CategoryOf(m, tr);
        const CountryRec* k = CountryOf(m, *c);
        SeriesCompletion sc;
        sc.type = t;
        sc.label = TypeLabel(m, tr.sName, c->sName, k->sAbbrev);
        // The average owned grade, built from the sums AddOwnedGrade kept, is the grade
        // CostToFinish prices the missing coins in.
        sc.averageGrade = AverageGradeName(m, o.gradeSum, o.records);
        const std::vector<int16_t>& coins = series[static_cast<std::size_t>(t)];
        sc.inSeries = static_cast<int32_t>(coins.size());
        const SeriesCost cost =
            CostToFinish(app, coins, sc.averageGrade, [&](int16_t coin) { return held[static_cast<std::size_t>(coin)] != 0; },
                         false);
        // Have is the series size less the coins CostToFinish found missing; 50 coins with 12
        // needed gives 38.
        sc.have = sc.inSeries - static_cast<int32_t>(cost.needed.size());
        sc.costToFinish = cost.costAverage;
        sc.rare = cost.rare;
        out.push_back(std::move(sc));
    }
    // A series at 38 of 50 (76%) comes before one at 3 of 5 (60%); equal percentages order by
    // label.
    std::sort(out.begin(), out.end(), [](const SeriesCompletion& a, const SeriesCompletion& b) {
        if (a.Percent() != b.Percent()) return a.Percent() > b.Percent();
        return a.label < b.label;
    });
    return out;
}

}  // namespace

Statistics ComputeStatistics(const App& app, const StatisticsChoice& choice) {
    const UserDb& u = app.user;
    Statistics s;
    const std::string* collection = nullptr;
    if (choice.collection >= 0) {
        // A collection index past the end returns empty statistics instead of counting the whole
        // inventory.
        if (choice.collection >= u.iCollections()) return s;
        collection = &u.iCollection[static_cast<std::size_t>(choice.collection)].sName;
    }
    Gathering g(app, choice, collection);
    // Each record passes through Add once, in stored order; Add's reuse of the previous record's
    // names depends on that order.
    for (const InventoryRec& r : u.iInventory) g.Add(r);
    s.totals = g.totals;
    SortBreakdowns(app.master, g, s);
    s.completion = Completion(app, g);
    return s;
}

// SpreadsheetText runs first, so whatever it adds to keep the text from being taken as a formula
// ends up inside the quotes.
std::string CsvCell(std::string_view text) { return CsvField(SpreadsheetText(text)); }

std::string CsvField(std::string_view text) {
    const std::string utf8 = Cp1252ToUtf8(text);
    // Whether to quote is decided on the UTF-8 text; a field with no comma, quote, CR or LF is
    // written as it is.
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string out = "\"";
    for (char ch : utf8) {
        // Each quote is doubled, so a"b becomes "a""b".
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + '"';
}

namespace {
std::string FiguresCsv(const Figures& f) {
    // fmt writes "." decimals whatever the locale; amounts get two places, and profit is value
    // less cost.
    return fmt::format("{},{},{:.2f},{:.2f},{:.2f}", f.records, f.coins, f.value, f.cost, f.Profit());
}
}  // namespace

std::string BreakdownCsv(const std::vector<BreakdownRow>& rows, const char* heading) {
    std::string out = CsvCell(heading) + ",records,coins,value,cost,profit\n";
    for (const BreakdownRow& r : rows) out += CsvCell(r.label) + "," + FiguresCsv(r.figures) + "\n";
    return out;
}

std::string CompletionCsv(const std::vector<SeriesCompletion>& rows) {
    // The complete % column has one decimal, and rare reads "yes" or "no".
    std::string out = "type,have,in series,complete %,average grade,cost to finish,rare\n";
    for (const SeriesCompletion& c : rows)
        out += fmt::format("{},{},{},{:.1f},{},{:.2f},{}\n", CsvCell(c.label), c.have, c.inSeries, c.Percent(),
                           CsvCell(c.averageGrade), c.costToFinish, c.rare ? "yes" : "no");
    return out;
}

std::string StatisticsCsv(const Statistics& s) {
    // Each later section is preceded by a blank line; the breakdowns follow BreakdownKind order,
    // and the completion comes last.
    std::string out = "records,coins,value,cost,profit\n" + FiguresCsv(s.totals) + "\n";
    for (int k = 0; k < kBreakdownKinds; ++k)
        out += "\n" + BreakdownCsv(s.breakdowns[static_cast<std::size_t>(k)], BreakdownName(static_cast<BreakdownKind>(k)));
    return out + "\n" + CompletionCsv(s.completion);
}

}  // namespace velmora
