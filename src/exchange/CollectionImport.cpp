#include "exchange/CollectionImport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <optional>

#include "exchange/Delimited.h"
#include "exchange/ExchangeText.h"
#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"
#include "values/Values.h"

namespace velmora {

using namespace exchange;

namespace {

std::string Lower(std::string_view s) {
    std::string out(Trim(s));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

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
    {"about uncirculated", "AU"}, {"unc", "MS"}, {"bu", "MS"},    {"ms", "MS"},       {"mint state", "MS"},
    {"uncirculated", "MS"}, {"brilliant uncirculated", "MS"}, {"pf", "PR"}, {"pr", "PR"}, {"prf", "PR"},
    {"proof", "PR"}};

std::string_view BandOf(const std::string& name) {
    auto dash = name.find('-');
    return dash == std::string::npos ? std::string_view() : std::string_view(name).substr(0, dash);
}

std::vector<std::string> CoinParts(const MasterDb& m, const CoinRec& c) {
    const TypeRec* t = TypeOf(m, c);
    const CategoryRec* cat = t ? CategoryOf(m, *t) : nullptr;
    const CountryRec* k = cat ? CountryOf(m, *cat) : nullptr;
    return {k ? k->sName : std::string(), t ? t->sName : std::string(), IntText(c.iYear),
            std::string(Trim(c.sMint)), std::string(Trim(c.sVariety))};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::string Upper3(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c)) && out.size() < 3)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out.empty() ? "XX" : out;
}

constexpr double kGramsPerTroyOunce = 31.1034768;

}  // namespace

std::string_view RowOutcomeName(RowOutcome o) {
    switch (o) {
        case RowOutcome::Matched: return "matched";
        case RowOutcome::Added: return "added to catalogue";
        case RowOutcome::Ambiguous: return "ambiguous";
        case RowOutcome::Skipped: return "skipped";
    }
    return {};
}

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

std::string GradeOf(const MasterDb& m, std::string_view grade, bool proof) {
    std::string t = Lower(grade);
    if (t.empty()) return {};
    // The words before the number, and the number.
    std::size_t digits = t.find_first_of("0123456789");
    int number = digits == std::string::npos ? 0 : static_cast<int>(LeadingNumber(t.substr(digits)));
    std::string words = t.substr(0, digits == std::string::npos ? t.size() : digits);
    while (!words.empty() && !std::isalpha(static_cast<unsigned char>(words.back()))) words.pop_back();
    for (char& c : words)
        if (c == '-' || c == '_') c = ' ';
    std::string_view band;
    for (const Band& b : kBands)
        if (b.word == words) band = b.prefix;
    if (band.empty() && !words.empty()) return {};
    if (band == "PR") proof = true;
    if (proof && (band.empty() || band == "MS")) band = "PR";
    if (band.empty()) band = "MS";  // a bare number
    // The named grade, else the highest of the band at or below the number,
    // else the band's lowest.
    const GradeRec* lowest = nullptr;
    const GradeRec* below = nullptr;
    for (const GradeRec& g : m.mGrade) {
        if (BandOf(g.sName) != band) continue;
        if (number > 0 && g.iValue == number) return g.sName;
        if (!lowest || g.iValue < lowest->iValue) lowest = &g;
        if (number > 0 && g.iValue < number && (!below || g.iValue > below->iValue)) below = &g;
    }
    if (below) return below->sName;
    return lowest ? lowest->sName : std::string();
}

void MatchRows(const MasterDb& m, CollectionPlan& plan, const std::function<void()>& step) {
    CatalogueMatcher matcher(m);
    plan.rows.resize(plan.source.rows.size());
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        plan.rows[i].match = matcher.Match(plan.source.rows[i]);
        plan.rows[i].chosen = -1;
        if (step) step();
    }
}

ImportCounts Settle(const MasterDb& m, CollectionPlan& plan, const CollectionImportOptions& options) {
    ImportCounts n;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        PlannedRow& p = plan.rows[i];
        const SourceRow& row = plan.source.rows[i];
        p.reason.clear();
        p.coin.clear();
        int16_t status = 0;
        int32_t coin = -1;
        if (p.skip) {
            p.outcome = RowOutcome::Skipped;
            p.reason = "skipped by hand";
        } else if (!StatusOf(row.status, status)) {
            p.outcome = RowOutcome::Skipped;
            p.reason = "status " + row.status + " is not imported";
        } else if (p.match.outcome == MatchOutcome::Matched) {
            p.outcome = RowOutcome::Matched;
            coin = p.match.candidates[0];
        } else if (p.match.outcome == MatchOutcome::Ambiguous) {
            const bool chosen = std::find(p.match.candidates.begin(), p.match.candidates.end(), p.chosen) !=
                                p.match.candidates.end();
            if (chosen || options.pickFirst) {
                p.outcome = RowOutcome::Matched;
                coin = chosen ? p.chosen : p.match.candidates[0];
            } else {
                p.outcome = RowOutcome::Ambiguous;
                p.reason = IntText(static_cast<long long>(p.match.candidates.size())) + " coins of the catalogue fit";
            }
        } else if (options.addMissing) {
            p.outcome = RowOutcome::Added;
            p.coin = Joined({row.country, row.title.empty() ? row.typeKey : row.title, IntText(row.year), row.mint,
                             row.variety});
        } else {
            p.outcome = RowOutcome::Skipped;
            p.reason = "not in the catalogue: " + p.match.reason;
        }
        if (coin >= 0) p.coin = Joined(CoinParts(m, m.mCoin[static_cast<std::size_t>(coin)]));
        switch (p.outcome) {
            case RowOutcome::Matched: ++n.matched; break;
            case RowOutcome::Added: ++n.added; break;
            case RowOutcome::Ambiguous: ++n.ambiguous; break;
            case RowOutcome::Skipped: ++n.skipped; break;
        }
    }
    return n;
}

std::vector<std::string> SummaryLines(const ImportCounts& c) {
    return {"matched " + IntText(c.matched), "added to catalogue " + IntText(c.added),
            "ambiguous " + IntText(c.ambiguous), "skipped " + IntText(c.skipped)};
}

namespace {

std::string ReportLines(const CollectionPlan& plan, bool rejectedOnly) {
    std::string out = "row,id,outcome,coin,reason\r\n";
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        const bool imported = p.outcome == RowOutcome::Matched || p.outcome == RowOutcome::Added;
        if (rejectedOnly && imported) continue;
        const SourceRow& row = plan.source.rows[i];
        for (const std::string& f : {IntText(row.line), row.id, std::string(RowOutcomeName(p.outcome)), p.coin})
            out += CsvField(Cp1252ToUtf8(f)) + ",";
        out += CsvField(Cp1252ToUtf8(p.reason)) + "\r\n";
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
    containers_.SetProgress({});
    if (read) return read;
    const std::string matching = "Matching " + IntText(static_cast<long long>(plan_.source.rows.size())) + " rows...";
    progress.SetTotal(static_cast<double>(plan_.source.rows.size()));
    MatchRows(app.master, plan_, [&] { progress.Advance(1, [&] { return matching; }); });
    counts_ = Settle(app.master, plan_, options_);
    return {};
}

namespace {

// Adds what the catalogue lacks for the rows not in it: their countries,
// categories, types and coins, each once.
class CatalogueAdditions {
public:
    CatalogueAdditions(App& app) : app_(app), m_(app.master) {}

    // The record template of the row's coin, added when missing.
    InventoryRec Coin(const SourceRow& row) {
        const int16_t country = Country(row);
        const double face = Face(row);
        const int16_t categ = Category(row, country, face);
        const int16_t type = Type(row, categ, face);
        CoinRec c;
        c.iType = type;
        c.iYear = row.year;
        c.sMint = TrimmedOrSpace(row.mint);
        c.sVariety = TrimmedOrSpace(row.variety);
        c.bRegular = Flag(!row.proof);
        c.bProof = Flag(row.proof);
        int16_t pos = FindCoinByKey(m_, c, app_.locale);
        if (pos >= 0) {
            CoinRec& old = m_.mCoin[static_cast<std::size_t>(pos)];
            if (!IsSet(row.proof ? old.bProof : old.bRegular)) {
                (row.proof ? old.bProof : old.bRegular) = kYes;
                m_.Changed(Change::Edit(TableId::Coin, pos));
            }
        } else {
            c.iSeqNo = static_cast<int16_t>(std::count_if(m_.mCoin.begin(), m_.mCoin.end(),
                                                          [&](const CoinRec& x) { return x.iType == type; }) + 1);
            pos = InsertCoin(m_, c, app_.locale);
        }
        return InventoryRecForCoin(m_, m_.mCoin[static_cast<std::size_t>(pos)]);
    }

private:
    static double Face(const SourceRow& row) {
        if (row.faceValue > 0) return row.faceValue;
        double f = FaceValueOfWords(row.denomination);
        return f > 0 ? f : FaceValueOfWords(row.title + " " + row.type);
    }

    int16_t Country(const SourceRow& row) {
        CatalogueMatcher matcher(m_);
        if (int16_t k = matcher.FindCountry(row.country); k >= 0) return k;
        CountryRec r;
        r.sName = row.country.empty() ? "Unknown" : row.country;
        r.sAbbrev = Upper3(r.sName);
        for (int n = 2; matcher.FindCountry(r.sAbbrev) >= 0; ++n) r.sAbbrev = Upper3(r.sName) + IntText(n);
        return InsertCountry(m_, std::move(r), app_.locale);
    }

    int16_t Category(const SourceRow& row, int16_t country, double face) {
        std::string name = face > 0 ? (row.denomination.empty() ? "Face Value " + FormatNumber(face, "0.####", FileLocale())
                                                                : row.denomination)
                                    : std::string("Imported");
        for (std::size_t i = 0; i < m_.mCategory.size(); ++i) {
            const CategoryRec& c = m_.mCategory[i];
            if (c.iCountry == country && (c.sName == name || (face > 0 && std::fabs(c.fDenomination - face) < 1e-6)))
                return static_cast<int16_t>(i);
        }
        CategoryRec c;
        c.sName = name;
        c.iStartYear = row.typeStart > 0 ? row.typeStart : row.year;
        c.iCountry = country;
        c.fDenomination = static_cast<float>(std::max(face, 0.0));
        c.bBullion = Flag(Lower(row.title + " " + row.type).find("bullion") != std::string::npos);
        return InsertCategory(m_, std::move(c), app_.locale);
    }

    int16_t Type(const SourceRow& row, int16_t categ, double face) {
        const std::string key = row.typeKey.empty() ? row.title : row.typeKey;
        std::string name = row.title.empty() ? key : row.title;
        if (name.empty()) name = "Imported";
        if (auto it = typeNames_.find(key); it != typeNames_.end()) name = it->second;
        typeNames_.emplace(key, name);
        const std::string categName = m_.mCategory[static_cast<std::size_t>(categ)].sName;
        const int16_t country = m_.mCategory[static_cast<std::size_t>(categ)].iCountry;
        for (std::size_t i = 0; i < m_.mType.size(); ++i) {
            TypeRec& t = m_.mType[i];
            const CategoryRec* c = CategoryOf(m_, t);
            if (t.sName != name || !c || c->sName != categName || c->iCountry != country) continue;
            // The type's years grow to every year met.
            if (row.year > 0 && (row.year < t.iStartYear || (t.iEndYear != 0 && row.year > t.iEndYear))) {
                if (row.year < t.iStartYear) t.iStartYear = row.year;
                if (t.iEndYear != 0 && row.year > t.iEndYear) t.iEndYear = row.year;
                m_.Changed(Change::Edit(TableId::Type, static_cast<int32_t>(i)));
            }
            return static_cast<int16_t>(i);
        }
        TypeRec t;
        t.sName = name;
        t.iCateg = categ;
        t.iStartYear = row.typeStart > 0 ? std::min(row.typeStart, row.year > 0 ? row.year : row.typeStart) : row.year;
        t.iEndYear = row.typeEnd > 0 ? std::max(row.typeEnd, row.year) : row.year;
        t.iMetal = MetalOf(row.metal);
        t.fDenomination = static_cast<float>(std::max(face, 0.0));
        const bool bullion = IsSet(m_.mCategory[static_cast<std::size_t>(categ)].bBullion);
        t.fWeight = static_cast<float>(bullion ? row.weightGrams / kGramsPerTroyOunce : row.weightGrams);
        return InsertType(m_, std::move(t), app_.locale);
    }

    App& app_;
    MasterDb& m_;
    std::map<std::string, std::string> typeNames_;
};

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ErrorFromErrno(errno, path);
    int e = 0;
    for (std::size_t done = 0; done < bytes.size() && e == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0) return {};
    ::unlink(path.c_str());
    return ErrorFromErrno(e, path);
}

ErrorInfo SyncPictures(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, folder.string());
    const int e = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e == 0 ? ErrorInfo{} : ErrorFromErrno(e, folder.string());
}

}  // namespace

bool CollectionImport::Apply(App& app, Progress& progress) {
    MasterDb& m = app.master;
    UserDb& u = app.user;
    masterBefore_ = m;
    userBefore_.iCollection = u.iCollection;
    userBefore_.iInventory = u.iInventory;
    userBefore_.bUserChanged = u.bUserChanged;
    counts_ = Settle(m, plan_, options_);
    std::string failure;
    ErrorInfo fileError;
    {
        ChangeBatch batch{&m.changes, &u.changes};
        // The matched rows' coins by their names, before the catalogue grows.
        std::vector<std::optional<InventoryRec>> records(plan_.rows.size());
        for (std::size_t i = 0; i < plan_.rows.size(); ++i) {
            const PlannedRow& p = plan_.rows[i];
            if (p.outcome != RowOutcome::Matched) continue;
            int32_t coin = p.match.outcome == MatchOutcome::Matched ? p.match.candidates[0]
                           : p.chosen >= 0                          ? p.chosen
                                                                    : p.match.candidates[0];
            records[i] = InventoryRecForCoin(m, m.mCoin[static_cast<std::size_t>(coin)]);
        }
        CatalogueAdditions additions(app);
        for (std::size_t i = 0; i < plan_.rows.size(); ++i)
            if (plan_.rows[i].outcome == RowOutcome::Added) {
                records[i] = additions.Coin(plan_.source.rows[i]);
                const int32_t coin = FindCoinForInventory(m, *records[i], app.locale);
                if (coin >= 0) plan_.rows[i].coin = Joined(CoinParts(m, m.mCoin[static_cast<std::size_t>(coin)]));
            }
        const std::filesystem::path pictures = std::filesystem::path(u.sCurrentDB).parent_path() / "pictures";
        progress.SetTotal(static_cast<double>(plan_.rows.size()));
        for (std::size_t i = 0; i < plan_.rows.size() && failure.empty() && !fileError; ++i) {
            progress.Advance(1);
            if (!records[i]) continue;
            const SourceRow& row = plan_.source.rows[i];
            InventoryRec& r = *records[i];
            const std::string grade = GradeOf(m, row.grade, row.proof);
            std::vector<std::string> notes;
            if (grade.empty() && !row.grade.empty()) notes.push_back("Grade: " + row.grade);
            r.sGrade = grade;
            r.sService = "None";
            for (const ServiceRec& s : m.mService)
                if (!row.service.empty() && (Lower(s.sAbbrev) == Lower(row.service) || Lower(s.sName) == Lower(row.service)))
                    r.sService = s.sAbbrev;
            if (r.sService == "None" && !row.service.empty()) notes.push_back("Grading service: " + row.service);
            r.sCertNo = row.certNo;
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
            if (!options_.collection.empty())
                r.sCollection = options_.collection;
            else if (options_.storageAsCollection && !row.storage.empty())
                r.sCollection = row.storage;
            else
                r.sCollection = row.collection;
            if (!row.storage.empty() && r.sCollection != row.storage) notes.push_back("Storage: " + row.storage);
            for (const auto& n : row.notes) notes.push_back(n);
            r.sNotes.clear();
            for (const auto& n : notes) r.sNotes += (r.sNotes.empty() ? "" : "\r\n") + n;
            if (int32_t coin = FindCoinForInventory(m, r, app.locale); coin >= 0)
                r.dValue = std::max(0.0f, GetCoinValue(app, r.sGrade, static_cast<int16_t>(coin)));
            // The pictures, as files beside the user database.
            for (auto [pic, side, field] : {std::tuple{&row.obverse, "o", &r.sObverseFile},
                                            std::tuple{&row.reverse, "r", &r.sReverseFile}}) {
                if (pic->bytes.empty() || fileError) continue;
                std::error_code ec;
                std::filesystem::create_directories(pictures, ec);
                const std::string base = SafeFileName(row.title.empty() ? row.country : row.title) + "-" +
                                         IntText(row.line) + "-" + side;
                std::filesystem::path file = pictures / (base + "." + pic->extension);
                for (int n = 2; std::filesystem::exists(file); ++n)
                    file = pictures / (base + "-" + IntText(n) + "." + pic->extension);
                if (ErrorInfo e = WriteNewFile(file.string(), pic->bytes)) {
                    fileError = e;
                    break;
                }
                written_.push_back(file.string());
                *field = StoredPictureName(app.dataDir, file);
            }
            if (fileError) break;
            if (!r.sCollection.empty()) {
                bool known = false;
                for (const CollectionRec& c : u.iCollection) known = known || c.sName == r.sCollection;
                if (!known)
                    InsertCollection(u, {r.sCollection, "", options_.storageAsCollection ? r.sCollection : ""});
            }
            if (InsertInventory(u, std::move(r), app.locale) < 0)
                failure = "The inventory is full: no more than " + IntText(kMaxRecords) +
                          " records.  Nothing was imported.";
        }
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

std::string CollectionImport::DoneText(int32_t count) const {
    std::string text = "Collection import has completed successfully.  Imported " + IntText(count) + " records:";
    for (const auto& line : SummaryLines(counts_)) text += "\r\n" + line;
    return text;
}

}  // namespace velmora
