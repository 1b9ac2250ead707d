/*
 * Holds the rules the catalogue editors apply. The uniqueness tests scan a table for the first
 * record whose trimmed key fields match. The field-leave helpers keep typed years inside their
 * parent's range and reformat numbers. There is one save routine per table. Each save trims the
 * record's texts, checks the parent a new record needs, runs its table's uniqueness test and
 * passes the answer to Store. Store either refuses with a message, inserts a new record through
 * its ordered insertion or overwrites an existing one in place, and shows storing errors through
 * app.ui.
 */
#include "catalogue/Editing.h"

#include "catalogue/Delete.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

namespace {
// Both sides are trimmed, so a stored " " (the mint SaveCoin stores for an empty one) equals a
// given "".
bool Same(std::string_view stored, std::string_view given) { return Trim(stored) == Trim(given); }

// Linear scan that stops at the first match; an empty table gives false.
template <class T, class Pred>
bool AnyOf(const Table<T>& t, Pred pred) {
    for (const T& r : t)
        if (pred(r)) return true;
    return false;
}

std::string Trimmed(std::string_view s) { return std::string(Trim(s)); }
}  // namespace

bool CountryExists(const MasterDb& m, std::string_view abbrev) {
    return AnyOf(m.mCountry, [&](const CountryRec& r) { return Same(r.sAbbrev, abbrev); });
}
bool CategoryExists(const MasterDb& m, std::string_view name, int16_t country) {
    // A category name only has to be unique within its country, so the same name under another
    // country is not a duplicate.
    return AnyOf(m.mCategory, [&](const CategoryRec& r) { return r.iCountry == country && Same(r.sName, name); });
}
// Type names likewise only clash within the same category.
bool TypeExists(const MasterDb& m, std::string_view name, int16_t categ) {
    return AnyOf(m.mType, [&](const TypeRec& r) { return r.iCateg == categ && Same(r.sName, name); });
}
// Only year, type, mint and variety form the coin key; mintage and the other fields may repeat.
bool CoinExists(const MasterDb& m, int16_t year, int16_t type, std::string_view mint, std::string_view variety) {
    return AnyOf(m.mCoin, [&](const CoinRec& r) {
        return r.iYear == year && r.iType == type && Same(r.sMint, mint) && Same(r.sVariety, variety);
    });
}
bool GradeExists(const MasterDb& m, std::string_view name) {
    return AnyOf(m.mGrade, [&](const GradeRec& r) { return Same(r.sName, name); });
}
// Both mark and name must match, so one mark with two names counts as two mints.
bool MintExists(const MasterDb& m, std::string_view mark, std::string_view name) {
    return AnyOf(m.mMint, [&](const MintRec& r) { return Same(r.sMark, mark) && Same(r.sName, name); });
}
bool ServiceExists(const MasterDb& m, std::string_view abbrev) {
    return AnyOf(m.mService, [&](const ServiceRec& r) { return Same(r.sAbbrev, abbrev); });
}

// --- leaving a field -----------------------------------------------------

bool IsNumberText(std::string_view text) {
    std::string_view t = Trim(text);
    std::size_t i = 0;
    // At most one leading sign is accepted.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is needed: "-.5" gives true, while ".", "+", "" and "1.2.3" give false.
    return digits;
}

std::string ReformatNumber(std::string_view text, std::string_view pattern, const Locale& loc) {
    double v = 0;
    // Text that does not read as a number in loc is returned exactly as given.
    if (!ReadTypedNumber(text, loc, v)) return std::string(text);
    return FormatNumber(v, pattern, loc);
}

std::string FormatMintage(std::string_view text, const Locale& loc) {
    std::string t = Trimmed(text);
    // Empty text is returned before any number parsing.
    if (t.empty()) return t;
    return ReformatNumber(t, "###,###,###,##0", loc);
}

int16_t YearOf(std::string_view text) { return RoundToInt16(LeadingNumber(text)); }

std::string LeaveTypeStartYear(std::string_view start, int16_t categStart, int16_t categEnd) {
    std::string out(start);
    // Lower bound first, then upper: with category years 1793 to 1857, "1700" becomes "1793" and
    // "1900" becomes "1857"; a categEnd of 0 leaves no upper bound.
    if (YearOf(out) < categStart) out = IntText(categStart);
    if (categEnd != 0 && YearOf(out) > categEnd) out = IntText(categEnd);
    return out;
}

std::string LeaveTypeEndYear(std::string_view end, std::string_view start, int16_t categEnd) {
    std::string out(end);
    // An empty end year takes the category's last year, or stays empty when the category is still
    // issued.
    if (Trim(out).empty()) return categEnd != 0 ? IntText(categEnd) : std::string();
    // An end year before the start takes the start text itself, which then still faces the
    // category limit: start "1850", end "1840" and categEnd 1845 give "1845".
    if (YearOf(start) > YearOf(out)) out = std::string(start);
    if (categEnd != 0 && YearOf(out) > categEnd) out = IntText(categEnd);
    return out;
}

std::string LeaveCoinYear(std::string_view year, int16_t typeStart, int16_t typeEnd, int currentYear) {
    std::string out(year);
    if (YearOf(out) < typeStart) out = IntText(typeStart);
    // For a type of 1909 to 1958, "1960" becomes "1958"; a type with end 0 instead caps the year
    // at currentYear.
    if (YearOf(out) > typeEnd) {
        if (typeEnd != 0) {
            out = IntText(typeEnd);
        } else if (YearOf(out) > currentYear) {
            out = IntText(currentYear);
        }
    }
    return out;
}

// --- saving --------------------------------------------------------------

const MetalName kMetalList[9] = {{"Bronze", kBronze}, {"Clad", kClad},         {"Copper", kCopper},
                                 {"Gold", kGold},     {"Nickel", kNickel},     {"Other", kOther},
                                 {"Platinum", kPlatinum}, {"Silver", kSilver}, {"Zinc", kZinc}};

std::string CategoryChoiceText(const MasterDb& m, int16_t categ) {
    // categ must be a valid index; it is not checked here.
    const CategoryRec& c = m.mCategory[static_cast<std::size_t>(categ)];
    std::string s = Trimmed(c.sName);
    // The suffix appears only once two countries exist, so every entry's text changes when a
    // second country is added.
    if (m.iCountries() >= 2) {
        const CountryRec* k = CountryOf(m, c);
        // A category whose country is not found gets an empty "()" suffix.
        s += " (" + (k ? k->sAbbrev : std::string()) + ")";
    }
    return s;
}

int16_t CategoryByChoiceText(const MasterDb& m, std::string_view text) {
    int16_t found = -1;
    for (int16_t i = 0; i < m.iCategories(); ++i)
        if (CategoryChoiceText(m, i) == Trim(text)) found = i;
    return found;
}

namespace {

const std::string kBreak = "\r\n";

// Plain OK message with an empty title and no icon.
void Tell(Ui& ui, const std::string& text) { ui.Message(text, "", Icon::None, Buttons::Ok); }

// The steps every save shares: the uniqueness answer decides whether the
// record may be stored; a new record goes through its ordered insertion, an
// existing one is written over at its index.
template <class T, class Insert>
SaveResult Store(App& app, Table<T>& table, TableId id, int16_t& index, T rec, bool exists,
                 const std::string& duplicate, const std::string& notFound, Insert insert) {
    // A new record (index < 0) whose key already exists is refused.
    if (index < 0 && exists) {
        Tell(app.ui, duplicate);
        return SaveResult::Duplicate;
    }
    // An existing record is saved only while some record carries its key, so changing an existing
    // record's key fields to a new value gives NotFound.
    if (index >= 0 && !exists) {
        Tell(app.ui, notFound);
        return SaveResult::NotFound;
    }
    int16_t error = 0;
    if (index < 0) {
        // A negative position from the insertion is reported as kOverflow.
        int16_t pos = insert(std::move(rec));
        if (pos < 0) {
            error = err::kOverflow;
        } else {
            // The new position is written back so that the editor goes on with the inserted
            // record.
            index = pos;
        }
    } else if (static_cast<std::size_t>(index) >= table.size()) {
        error = err::kSubscriptRange;
    } else {
        table[static_cast<std::size_t>(index)] = std::move(rec);
        // Only the overwrite path raises the edit change here, with the record's index.
        app.master.Changed(Change::Edit(id, index));
    }
    if (error != 0) {
        ShowDatabaseError(app.ui, error, CatalogueErrorText(error));
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace

SaveResult SaveCountry(App& app, int16_t& index, CountryRec rec) {
    BusyCursor busy(app.ui);
    // Texts are trimmed before the uniqueness test, so the stored values and the compared values
    // are the same.
    rec.sAbbrev = Trimmed(rec.sAbbrev);
    rec.sName = Trimmed(rec.sName);
    rec.sCurrency = Trimmed(rec.sCurrency);
    MasterDb& m = app.master;
    return Store(app, m.mCountry, TableId::Country, index, rec, CountryExists(m, rec.sAbbrev),
                 "'" + rec.sAbbrev + "' already exists." + kBreak + "Enter a different country abbreviation.",
                 "Could not locate the country to update.",
                 [&](CountryRec r) { return InsertCountry(m, std::move(r), app.locale); });
}

SaveResult SaveCategory(App& app, int16_t& index, CategoryRec rec) {
    BusyCursor busy(app.ui);
    MasterDb& m = app.master;
    // The country is checked only for new records; an existing category keeps whatever country it
    // has.
    if (index < 0 && (rec.iCountry < 0 || rec.iCountry >= m.iCountries())) {
        Tell(app.ui, "Choose the country of the category before saving it.");
        return SaveResult::Incomplete;
    }
    rec.sName = Trimmed(rec.sName);
    return Store(app, m.mCategory, TableId::Category, index, rec, CategoryExists(m, rec.sName, rec.iCountry),
                 "'" + rec.sName + "' category already exists." + kBreak + "Enter a different category name.",
                 "Could not locate the category to update.",
                 [&](CategoryRec r) { return InsertCategory(m, std::move(r), app.locale); });
}

SaveResult SaveGrade(App& app, int16_t& index, GradeRec rec) {
    BusyCursor busy(app.ui);
    rec.sName = Trimmed(rec.sName);
    rec.sDescrip = Trimmed(rec.sDescrip);
    MasterDb& m = app.master;
    return Store(app, m.mGrade, TableId::Grade, index, rec, GradeExists(m, rec.sName),
                 "'" + rec.sName + "' already exists." + kBreak + "Enter a different grade abbreviation.",
                 "Could not locate the grade to update.",
                 [&](GradeRec r) { return InsertGrade(m, std::move(r), app.locale); });
}

SaveResult SaveMint(App& app, int16_t& index, MintRec rec) {
    BusyCursor busy(app.ui);
    rec.sMark = Trimmed(rec.sMark);
    rec.sName = Trimmed(rec.sName);
    MasterDb& m = app.master;
    return Store(app, m.mMint, TableId::Mint, index, rec, MintExists(m, rec.sMark, rec.sName),
                 "'" + rec.sMark + "-" + rec.sName + "' already exists." + kBreak + "Enter different mint information.",
                 "Could not locate the mint to update.",
                 [&](MintRec r) { return InsertMint(m, std::move(r), app.locale); });
}

SaveResult SaveService(App& app, int16_t& index, ServiceRec rec) {
    BusyCursor busy(app.ui);
    rec.sAbbrev = Trimmed(rec.sAbbrev);
    rec.sName = Trimmed(rec.sName);
    MasterDb& m = app.master;
    return Store(app, m.mService, TableId::Service, index, rec, ServiceExists(m, rec.sAbbrev),
                 "'" + rec.sAbbrev + "' already exists." + kBreak + "Enter a different grading service.",
                 "Could not locate the grading service to update.",
                 [&](ServiceRec r) { return InsertService(m, std::move(r), app.locale); });
}

SaveResult SaveType(App& app, int16_t& index, TypeRec rec, std::string_view categText) {
    BusyCursor busy(app.ui);
    // As in SaveCategory, only a new type must name a valid category.
    if (index < 0 && (rec.iCateg < 0 || rec.iCateg >= app.master.iCategories())) {
        Tell(app.ui, "Choose the category of the type before saving it.");
        return SaveResult::Incomplete;
    }
    rec.sName = Trimmed(rec.sName);
    rec.sObverseFile = Trimmed(rec.sObverseFile);
    rec.sReverseFile = Trimmed(rec.sReverseFile);
    MasterDb& m = app.master;
    return Store(app, m.mType, TableId::Type, index, rec, TypeExists(m, rec.sName, rec.iCateg),
                 "'" + rec.sName + " " + Trimmed(categText) + "' already exists." + kBreak +
                     "Enter different type information.",
                 "Could not locate the type to update.",
                 [&](TypeRec r) { return InsertType(m, std::move(r), app.locale); });
}

SaveResult SaveCoin(App& app, int32_t& index, CoinRec rec) {
    BusyCursor busy(app.ui);
    MasterDb& m = app.master;
    // For an existing coin the stored mint replaces the given one before the test, so an edit
    // cannot change the mint mark.
    if (index >= 0 && index < m.lCoins()) rec.sMint = m.mCoin[static_cast<std::size_t>(index)].sMint;
    // An empty mint is stored as a single space; Same trims it, so it still matches an empty mint
    // in the test.
    if (Trim(rec.sMint).empty()) rec.sMint = " ";
    rec.sVariety = Trimmed(rec.sVariety);
    rec.sMintage = FormatMintage(rec.sMintage, app.locale);
    // Store works with a 16-bit index, and -1 still marks a new coin.
    int16_t i16 = index < 0 ? -1 : static_cast<int16_t>(index);
    SaveResult r = Store(app, m.mCoin, TableId::Coin, i16, rec, CoinExists(m, rec.iYear, rec.iType, rec.sMint, rec.sVariety),
                         "'" + IntText(rec.iYear) + Trimmed(rec.sMint) + " " + rec.sVariety + "' already exists." +
                             kBreak + "Enter different coin information.",
                         "Could not locate the coin to update.",
                         [&](CoinRec c) { return InsertCoin(m, std::move(c), app.locale); });
    // Copies back the position Store set, which is the new coin's slot after an insert.
    index = i16;
    return r;
}

}  // namespace velmora
