// The catalogue exchange file: exportCSF and importCSF.

#include <vector>

#include "exchange/Exchange.h"
#include "exchange/ExchangeText.h"
#include "exchange/Import.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

using namespace exchange;

namespace {

// Prefix of every progress label while writing; each label is this text followed by the record's
// name.
constexpr std::string_view kExporting = "Exporting:  ";

// A year in the file locale, with no fixed width; used in coin progress labels here and in the
// reader's status text.
std::string YearText(int16_t year) { return FormatNumber(year, "#", FileLocale()); }

// A note as one write followed by CR LF; a note that already ends in CR LF
// (every note read from a file does) gets no second one, so notes do not
// grow by an empty line on every round trip.
void NoteBlock(std::string& out, std::string_view marker, std::string_view note) {
    Line(out, marker);
    out += note;
    // Worked case: the note "abc\r\n" (size 5) ends in CR LF and is written as it is. An empty
    // note gets a bare CR LF, so it is read back as "\r\n". From then on it ends in CR LF and
    // stays the same on later round trips.
    if (note.size() < 2 || note.substr(note.size() - 2) != "\r\n") out += "\r\n";
}

// Whether i indexes a record of t; -1, which stands for no type or no record yet, is false.
template <class T>
bool Valid(const Table<T>& t, int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < t.size();
}

}  // namespace

std::string CsfExportedText(int32_t count) { return DatabaseExportedText("Master", count); }

std::string CsfImportedText(int32_t count) { return DatabaseImportedText("Master", count); }

// Builds the whole file in memory and hands it to FinishExport. The country section nests each
// country's categories, and the type section follows each type with its three notes, an empty
// [MATRIX] block and its coins. Mints, grades and services follow. The count passed on is the
// number of coins in the table.
ExchangeResult exportCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    const MasterDb& m = app.master;
    const Locale& fl = FileLocale();
    Progress progress(app.ui, view, iCaller);
    progress.Begin(ExchangeView::LabelStyle::Exporting);
    // One progress unit for each record written, so the bar tracks records rather than bytes.
    progress.SetTotal(static_cast<double>(m.iCountries()) + m.iCategories() + m.iTypes() + m.lCoins() +
                      m.iGrades() + m.iMints() + m.iServices());
    auto step = [&](auto&& label) { progress.Advance(1, label); };

    // The coins of each type in table order, found in one pass.
    std::vector<std::vector<std::size_t>> coinsOf(m.mType.size());
    // Coins are grouped by type index in a single pass instead of scanning every coin for every
    // type; a coin whose iType is out of range falls in no group and is not written.
    for (std::size_t i = 0; i < m.mCoin.size(); ++i)
        if (Valid(m.mType, m.mCoin[i].iType)) coinsOf[static_cast<std::size_t>(m.mCoin[i].iType)].push_back(i);

    std::string out;
    // Only a capacity hint: about 40 bytes per coin, 200 per type, plus 4096 for headers and the
    // small tables.
    out.reserve(static_cast<std::size_t>(m.lCoins()) * 40 + m.mType.size() * 200 + 4096);
    Line(out, "{BEGIN CSF}");
    Line(out, "[COUNTRY]");
    // The categories are rescanned for each country, so a category is written under the country
    // whose index equals its iCountry.
    for (std::size_t ci = 0; ci < m.mCountry.size(); ++ci) {
        const CountryRec& k = m.mCountry[ci];
        Field(out, Trim(k.sAbbrev));
        Field(out, Trim(k.sName));
        Field(out, Trim(k.sCurrency));
        EndLine(out);
        step([&] { return std::string(kExporting) + Trimmed(k.sName); });
        Line(out, "[CATEGORY]");
        for (const CategoryRec& c : m.mCategory) {
            if (c.iCountry != static_cast<int16_t>(ci)) continue;
            Field(out, Trim(c.sName));
            Field(out, IntText(c.iStartYear));
            Field(out, FormatNumber(c.iEndYear, "#", fl));
            Field(out, FormatSingle(c.fDenomination, "0.0000", fl));
            Field(out, FlagText(c.bSet));
            Field(out, FlagText(c.bBullion));
            Field(out, FlagText(c.bCommem));
            EndLine(out);
            step([&] { return std::string(kExporting) + Trimmed(c.sName); });
        }
        Line(out, "[END CATEGORY]");
    }
    Line(out, "[END COUNTRY]");

    Line(out, "[TYPE]");
    for (std::size_t ti = 0; ti < m.mType.size(); ++ti) {
        const TypeRec& t = m.mType[ti];
        const CategoryRec* c = CategoryOf(m, t);
        const CountryRec* k = c ? CountryOf(m, *c) : nullptr;
        std::string categName = c ? Trimmed(c->sName) : std::string();
        Field(out, Trim(t.sName));
        Field(out, categName);
        Field(out, IntText(t.iStartYear));
        // An open-ended type (end year 0) is written as a single space instead of "0".
        Field(out, t.iEndYear == 0 ? std::string(" ") : IntText(t.iEndYear));
        Field(out, FormatSingle(t.fDenomination, "0.0000", fl));
        Field(out, IntText(t.iMetal));
        // Three decimals, and a fourth where a fine weight has one (0.7734):
        // readers take the field's leading number either way.
        std::string weight = FormatSingle(t.fWeight, "0.0000", fl);
        // Drops one trailing zero from the four decimals: 7.5 is written as "7.500", while 0.7734
        // keeps all four digits.
        if (weight.back() == '0') weight.pop_back();
        Field(out, weight);
        Field(out, Trim(t.sObverseFile));
        Field(out, Trim(t.sReverseFile));
        // The country abbreviation, the tenth field, lets the reader tell apart categories with
        // the same name in different countries.
        Field(out, k ? Trim(k->sAbbrev) : std::string_view());
        EndLine(out);
        NoteBlock(out, "[GRADENOTES]", t.sGradeNotes);
        NoteBlock(out, "[HISTNOTES]", t.sHistNotes);
        NoteBlock(out, "[TYPENOTES]", t.sTypeNotes);
        // The matrix marker is written with no lines under it; the reader's matrix mode acts only
        // on a non-empty line.
        Line(out, "[MATRIX]");
        step([&] { return std::string(kExporting) + Trimmed(t.sName) + " " + categName; });
        Line(out, "[COINS]");
        // Coins of this type in table order; the reader numbers them 1, 2, … in this same order.
        for (std::size_t i : coinsOf[ti]) {
            const CoinRec& coin = m.mCoin[i];
            Field(out, IntText(coin.iYear));
            Field(out, TrimmedOrSpace(coin.sMint));
            Field(out, TrimmedOrSpace(coin.sVariety));
            Field(out, MintageOut(coin.sMintage));
            Field(out, FlagText(coin.bRegular));
            Field(out, FlagText(coin.bProof));
            Field(out, FlagText(coin.bSet));
            EndLine(out);
            step([&] {
                return std::string(kExporting) + YearText(coin.iYear) + Trimmed(coin.sMint) + " " +
                       Trimmed(coin.sVariety);
            });
        }
        Line(out, "[END COINS]");
    }
    Line(out, "[END TYPE]");

    Line(out, "[MINT]");
    for (const MintRec& r : m.mMint) {
        Field(out, r.sMark);
        Field(out, r.sName);
        EndLine(out);
        step([&] { return std::string(kExporting) + Trimmed(r.sName); });
    }
    Line(out, "[END MINT]");
    Line(out, "[GRADE]");
    for (const GradeRec& r : m.mGrade) {
        Field(out, r.sName);
        Field(out, IntText(r.iValue));
        Field(out, r.sDescrip);
        Field(out, FormatNumber(r.iAppliesTo, "#", fl));
        EndLine(out);
        step([&] { return std::string(kExporting) + Trimmed(r.sName); });
    }
    Line(out, "[END GRADE]");
    Line(out, "[SERVICE]");
    for (const ServiceRec& r : m.mService) {
        Field(out, r.sAbbrev);
        Field(out, r.sName);
        EndLine(out);
        step([&] { return std::string(kExporting) + Trimmed(r.sAbbrev); });
    }
    Line(out, "[END SERVICE]");
    Line(out, "{END CSF}");

    // The done text and the result report the coin count, not the total of all records.
    const int32_t count = m.lCoins();
    return FinishExport(app, progress, iCaller, path, out, count, CsfExportedText(count));
}

namespace {

// The merging reader: one pass over the lines, section by section.
class CsfReader {
public:
    // The reader shares the master database and the locale with the app, and merges each record
    // into the tables as soon as its line is read.
    CsfReader(App& app, std::string_view bytes, Progress& progress)
        : app_(app), m_(app.master), loc_(app.locale), lines_(bytes), progress_(progress), data_(13) {}

    // False when a corrupt record ended the import.
    bool Run() {
        std::string_view first;
        // An empty input reads as a success and changes nothing.
        if (!lines_.Next(first)) return true;
        progress_.Advance(static_cast<double>(first.size()));
        // The first line is always consumed. Without the CSF header the country section is not
        // looked for, and the type section starts from the second line.
        if (first == "{BEGIN CSF}") Countries();
        // A corrupt coin stops the whole read. Mints, grades and services are then left unread,
        // and whatever was merged before the coin stays in the tables.
        if (!Types()) return false;
        // nonEmpty is taken before the section is read: if the table was empty, nothing in the
        // section is searched for, so repeated lines in the file are all inserted.
        Simple("[MINT]", "[END MINT]", !m_.mMint.empty(), [&](bool search) { Mint(search); });
        Simple("[GRADE]", "[END GRADE]", !m_.mGrade.empty(), [&](bool search) { Grade(search); });
        Simple("[SERVICE]", "[END SERVICE]", !m_.mService.empty(), [&](bool search) { Service(search); });
        return true;
    }
    int32_t added() const { return added_; }

private:
    // Progress advances by the line's byte length, labelled with status_, the name of the record
    // last parsed.
    bool Next(std::string_view& line) {
        if (!lines_.Next(line)) return false;
        progress_.Advance(static_cast<double>(line.size()), [&] { return status_; });
        return true;
    }

    // Country lines set `country`, the index that every following category line takes as its
    // iCountry. A country with the same abbreviation is replaced in place. A category is matched
    // by both name and that country index.
    void Countries() {
        bool searchCountry = false, searchCategory = false, categoryMode = false;
        int16_t country = -1;
        for (std::string_view line; Next(line);) {
            if (line.empty() || line[0] == '#') continue;
            if (line == "[COUNTRY]") {
                // Searching is turned on only when the table already holds records. An empty table
                // is filled purely by insertion.
                searchCountry = !m_.mCountry.empty();
                searchCategory = !m_.mCategory.empty();
                categoryMode = false;
            } else if (line == "[CATEGORY]") {
                categoryMode = true;
            } else if (line == "[END CATEGORY]") {
                categoryMode = false;
            } else if (line == "[END COUNTRY]") {
                return;
            } else if (!categoryMode) {
                SplitFields(line, data_);
                CountryRec r{Trimmed(data_[0]), Trimmed(data_[1]), Trimmed(data_[2])};
                status_ = r.sName;
                // Reset so that a failed search falls through to insertion.
                country = -1;
                if (searchCountry)
                    for (std::size_t i = 0; i < m_.mCountry.size() && country < 0; ++i)
                        if (m_.mCountry[i].sAbbrev == r.sAbbrev) country = static_cast<int16_t>(i);
                if (country >= 0)
                    m_.mCountry[static_cast<std::size_t>(country)] = std::move(r);
                else
                    country = InsertCountry(m_, std::move(r), loc_);
                m_.bMasterChanged[kFlagCountry] = true;
            } else {
                SplitFields(line, data_);
                CategoryRec r;
                r.sName = Trimmed(data_[0]);
                r.iStartYear = ReadInt(data_[1]);
                r.iEndYear = ReadInt(data_[2]);
                r.iCountry = country;
                r.fDenomination = static_cast<float>(LeadingNumber(data_[3]));
                r.bSet = ReadFlag(data_[4]);
                r.bBullion = ReadFlag(data_[5]);
                r.bCommem = ReadFlag(data_[6]);
                status_ = r.sName;
                int16_t found = -1;
                if (searchCategory)
                    for (std::size_t i = 0; i < m_.mCategory.size() && found < 0; ++i)
                        if (m_.mCategory[i].sName == r.sName && m_.mCategory[i].iCountry == r.iCountry)
                            found = static_cast<int16_t>(i);
                if (found >= 0)
                    m_.mCategory[static_cast<std::size_t>(found)] = std::move(r);
                else
                    InsertCategory(m_, std::move(r), loc_);
                m_.bMasterChanged[kFlagCategory] = true;
            }
        }
    }

    enum class Mode { None, Type, GradeNotes, HistNotes, TypeNotes, Matrix, Coins };

    // Note lines are appended with CR LF to the type last read, and an empty line is kept inside
    // notes. Outside notes, type lines set current_ and coin lines are attached to it. This
    // returns false only when a coin is corrupt.
    bool Types() {
        Mode mode = Mode::None;
        bool searchType = false, searchCoin = false;
        int16_t seq = 0;
        for (std::string_view line; Next(line);) {
            if (!line.empty() && line[0] == '#') continue;
            if (line == "[TYPE]") {
                searchType = !m_.mType.empty();
                searchCoin = !m_.mCoin.empty();
                mode = Mode::Type;
            } else if (line == "[GRADENOTES]") {
                mode = Mode::GradeNotes;
            } else if (line == "[HISTNOTES]") {
                mode = Mode::HistNotes;
            } else if (line == "[TYPENOTES]") {
                mode = Mode::TypeNotes;
            } else if (line == "[MATRIX]") {
                mode = Mode::Matrix;
            } else if (line == "[COINS]") {
                mode = Mode::Coins;
                // Sequence numbers restart for each type's coin block, and the first coin gets 1
                // through the pre-increment below.
                seq = 0;
            } else if (line == "[END COINS]") {
                mode = Mode::Type;
            } else if (line == "[END TYPE]") {
                return true;
            } else if (mode == Mode::GradeNotes || mode == Mode::HistNotes || mode == Mode::TypeNotes) {
                // Note lines that come before any type has been read are dropped.
                if (!Valid(m_.mType, current_)) continue;
                TypeRec& t = m_.mType[static_cast<std::size_t>(current_)];
                std::string& note = mode == Mode::GradeNotes ? t.sGradeNotes
                                    : mode == Mode::HistNotes ? t.sHistNotes
                                                              : t.sTypeNotes;
                note.append(line);
                note += "\r\n";
                m_.bMasterChanged[kFlagType] = true;
            } else if (line.empty()) {
                // Outside notes an empty line holds no record (it would
                // repeat the previous one).
            } else if (mode == Mode::Type) {
                Type(line, searchType);
            } else if (mode == Mode::Matrix) {
                // A matrix line only resets the first matrix entry of the current type.
                if (Valid(m_.mType, current_)) m_.mType[static_cast<std::size_t>(current_)].iMatrix[0] = 0;
                m_.bMasterChanged[kFlagType] = true;
            } else if (mode == Mode::Coins) {
                if (!Coin(line, searchCoin, ++seq)) return false;
            }
        }
        return true;
    }

    // The category is the first one whose name matches and, when the abbreviation field is not
    // empty, whose country has that abbreviation. Example: with "Cents" in both US and CA, the
    // abbreviation "CA" picks Canada's. No match leaves iCateg at -1.
    void Type(std::string_view line, bool search) {
        SplitFields(line, data_);
        TypeRec t;
        t.sName = Trimmed(data_[0]);
        std::string categName = Trimmed(data_[1]);
        std::string abbrev = Trimmed(data_[9]);
        t.iCateg = -1;
        for (std::size_t i = 0; i < m_.mCategory.size(); ++i) {
            const CategoryRec& c = m_.mCategory[i];
            if (c.sName != categName) continue;
            if (!abbrev.empty()) {
                const CountryRec* k = CountryOf(m_, c);
                if (!k || k->sAbbrev != abbrev) continue;
            }
            t.iCateg = static_cast<int16_t>(i);
            break;
        }
        t.iStartYear = ReadInt(data_[2]);
        t.iEndYear = ReadInt(data_[3]);
        t.fDenomination = static_cast<float>(LeadingNumber(data_[4]));
        t.iMetal = ReadInt(data_[5]);
        t.fWeight = static_cast<float>(LeadingNumber(data_[6]));
        t.sObverseFile = Trimmed(data_[7]);
        t.sReverseFile = Trimmed(data_[8]);
        status_ = t.sName + " " + categName;
        int16_t found = -1;
        // A type matches on name and resolved category.
        if (search)
            for (std::size_t i = 0; i < m_.mType.size() && found < 0; ++i)
                if (m_.mType[i].sName == t.sName && m_.mType[i].iCateg == t.iCateg) found = static_cast<int16_t>(i);
        if (found >= 0) {
            // The replacement starts with empty notes, so the note lines that follow rebuild them
            // instead of adding to the old text.
            m_.mType[static_cast<std::size_t>(found)] = std::move(t);
            current_ = found;
        } else {
            // current_ becomes the new type's index, so the notes and coins that follow attach to
            // it.
            current_ = InsertType(m_, std::move(t), loc_);
        }
        m_.bMasterChanged[kFlagType] = true;
    }

    bool Coin(std::string_view line, bool search, int16_t seq) {
        SplitFields(line, data_);
        CoinRec c;
        c.iType = current_;
        c.iSeqNo = seq;
        c.iYear = ReadInt(data_[0]);
        c.sMint = TrimmedOrSpace(data_[1]);
        c.sVariety = Trimmed(data_[2]);
        c.sMintage = MintageIn(data_[3]);
        c.bRegular = ReadFlag(data_[4]);
        c.bProof = ReadFlag(data_[5]);
        c.bSet = ReadFlag(data_[6]);
        const TypeRec* type = Valid(m_.mType, current_) ? &m_.mType[static_cast<std::size_t>(current_)] : nullptr;
        const CategoryRec* categ = type ? CategoryOf(m_, *type) : nullptr;
        // A coin whose type resolved to no category, or to one with an empty name, ends the import
        // with the corrupt-record message. A type with no coins never reaches this check.
        if (!categ || categ->sName.empty()) {
            ShowCorrupt(app_.ui, "Master database type record #" + IntText(current_ + 1) +
                                     " is corrupt.  modIO::importCSF::Len(mCategory(mType(currentID).iCateg).sName) "
                                     "< 1.");
            return false;
        }
        status_ = YearText(c.iYear) + c.sMint + " " + c.sVariety + " " + type->sName + " " +
                  std::string(ChopLast(categ->sName));
        // Matched by key only when the coin table had records at the type section's start. A
        // replaced coin is not counted; only a successful insertion adds to added_.
        int32_t found = search ? FindCoinByKey(m_, c, loc_) : -1;
        if (found >= 0) {
            m_.mCoin[static_cast<std::size_t>(found)] = std::move(c);
        } else if (InsertCoin(m_, std::move(c), loc_) >= 0) {
            ++added_;
        }
        m_.bMasterChanged[kFlagCoin] = true;
        // Lets the interface handle events once per coin during long imports.
        app_.ui.Yield();
        return true;
    }

    template <class Record>
    void Simple(std::string_view open, std::string_view close, bool nonEmpty, Record&& record) {
        bool search = false;
        for (std::string_view line; Next(line);) {
            if (line.empty() || line[0] == '#') continue;
            if (line == close) return;
            if (line == open) {
                search = nonEmpty;
                continue;
            }
            SplitFields(line, data_);
            record(search);
        }
    }

    // Mints match on both mark and name, so a changed name inserts a new mint.
    void Mint(bool search) {
        MintRec r{TrimmedOrSpace(data_[0]), TrimmedOrSpace(data_[1])};
        status_ = r.sName;
        Merge(m_.mMint, std::move(r), search, kFlagMint,
              [](const MintRec& a, const MintRec& b) { return a.sMark == b.sMark && a.sName == b.sName; },
              [&](MintRec x) { InsertMint(m_, std::move(x), loc_); });
    }
    // Grades match on name alone.
    void Grade(bool search) {
        GradeRec r;
        r.sName = TrimmedOrSpace(data_[0]);
        r.iValue = ReadInt(data_[1]);
        r.sDescrip = TrimmedOrSpace(data_[2]);
        r.iAppliesTo = ReadInt(data_[3]);
        status_ = r.sName;
        Merge(m_.mGrade, std::move(r), search, kFlagGrade,
              [](const GradeRec& a, const GradeRec& b) { return a.sName == b.sName; },
              [&](GradeRec x) { InsertGrade(m_, std::move(x), loc_); });
    }
    // Services match on abbreviation alone.
    void Service(bool search) {
        ServiceRec r{TrimmedOrSpace(data_[0]), TrimmedOrSpace(data_[1])};
        status_ = r.sAbbrev;
        Merge(m_.mService, std::move(r), search, kFlagService,
              [](const ServiceRec& a, const ServiceRec& b) { return a.sAbbrev == b.sAbbrev; },
              [&](ServiceRec x) { InsertService(m_, std::move(x), loc_); });
    }

    // Replaces the first matching record in place, or inserts.
    template <class T, class Same, class Insert>
    void Merge(Table<T>& table, T r, bool search, MasterFile flag, Same&& same, Insert&& insert) {
        // Only the first matching record is replaced; later duplicates in the table stay
        // untouched.
        bool replaced = false;
        if (search)
            for (auto& old : table)
                if (same(old, r)) {
                    old = std::move(r);
                    replaced = true;
                    break;
                }
        if (!replaced) insert(std::move(r));
        m_.bMasterChanged[flag] = true;
    }

    App& app_;
    MasterDb& m_;
    const Locale& loc_;
    LineSource lines_;
    Progress& progress_;
    std::vector<std::string> data_;
    std::string status_;
    // Index of the type last read or inserted, -1 before any; notes, matrix lines and coins attach
    // to it.
    int16_t current_ = -1;
    // Coins newly inserted, which is the count reported after import.
    int32_t added_ = 0;
};

}  // namespace

namespace {

// Merges the file into the catalogue as it reads it.
class CsfImport : public ByteImportFormat {
public:
    ImportTarget Target() const override { return ImportTarget::Catalogue; }
    // The read runs inside a change batch. Every catalogue table is announced as replaced, even
    // when the read stopped at a corrupt coin.
    bool Apply(App& app, Progress& progress) override {
        CsfReader reader(app, bytes_, progress);
        bool read = false;
        {
            // Whatever the file held, every catalogue table may have moved.
            ChangeBatch batch{&app.master.changes};
            read = reader.Run();
            AnnounceCatalogueReplaced(app.master);
        }
        // The count is kept even on failure, though a failed read is not saved.
        added_ = reader.added();
        return read;  // corrupt: no save, no message
    }
    int32_t Count() const override { return added_; }
    std::string DoneText(int32_t count) const override { return CsfImportedText(count); }

private:
    int32_t added_ = 0;
};

}  // namespace

// RunImport loads the file and calls Apply; this format only supplies the merge, the target and
// the texts.
ExchangeResult importCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    CsfImport format;
    return RunImport(app, path, iCaller, view, format);
}

// Merges a file without RunImport: no view, no change batch and no announcement. It returns false
// when the file cannot be read or a coin is corrupt.
bool ReadCSF(App& app, const std::string& path) {
    std::string bytes;
    if (ReadWholeFile(path, bytes)) return false;
    Progress progress(app.ui, nullptr, caller::kQuiet);
    // The total is the file size, matching Next, which advances by each line's byte length.
    progress.SetTotal(static_cast<double>(bytes.size()));
    CsfReader reader(app, bytes, progress);
    return reader.Run();
}

}  // namespace velmora
