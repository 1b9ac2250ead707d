/*
 * Finds the starter catalogue file and merges chosen regions of it into the user's catalogue. A
 * comma list of region keys becomes a bitset, and RegionOf places each starter category in a
 * region, bullion first. Merge walks a starter catalogue read into a separate App: countries and
 * categories, then types, coins, mints, grades and services. It adds only what is missing and sets
 * the matching change flags. InstallStarter imports the whole file when every region is chosen and
 * merges otherwise.
 */
#include "exchange/Starter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <system_error>
#include <vector>

#include "exchange/Exchange.h"
#include "exchange/Import.h"
#include "store/Database.h"
#include "store/Keys.h"

namespace velmora {

std::filesystem::path StarterCataloguePath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("VELMORA_STARTER"); env && *env) return fs::path(env);
    // On Linux this link names the running program; when it cannot be read, the directories beside
    // the program are skipped and only the build directory is tried.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::vector<fs::path> dirs;
#ifdef VELMORA_INSTALL_DATA_DIR
        // Installed: <prefix>/bin/velmora finds <prefix>/share/velmora.
        dirs.push_back(exe.parent_path() / ".." / VELMORA_INSTALL_DATA_DIR);
#endif
        // For a program at <dir>/bin/velmora these are tried in this order, after any installed
        // directory: <dir>/bin/../data, <dir>/bin/data, <dir>/bin/../../data.
        for (const char* d : {"../data", "data", "../../data"}) dirs.push_back(exe.parent_path() / d);
        for (const fs::path& dir : dirs) {
            fs::path p = dir / "starter.csf";
            if (fs::exists(p, ec)) return p.lexically_normal();
        }
    }
#ifdef VELMORA_DATA_DIR
    fs::path built = fs::path(VELMORA_DATA_DIR) / "starter.csf";
    if (fs::exists(built, ec)) return built;
#endif
    return {};
}

std::optional<StarterRegions> ParseStarterRegions(std::string_view list) {
    StarterRegions out;
    bool any = false;
    // With " US , euro," the pieces "us" and "euro" set two bits, and the empty piece after the
    // last comma is skipped. Blanks inside a key are dropped too, so "u s" reads as "us".
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string key;
        for (char ch : list.substr(0, comma))
            if (!std::isspace(static_cast<unsigned char>(ch)))
                key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (key.empty()) continue;
        auto it = std::find_if(kStarterRegionInfo.begin(), kStarterRegionInfo.end(),
                               [&](const StarterRegionInfo& r) { return r.key == key; });
        // One unknown key rejects the whole list, even after known ones; a repeated key sets the
        // same bit again.
        if (it == kStarterRegionInfo.end()) return std::nullopt;
        Add(out, it->region);
        any = true;
    }
    if (!any) return std::nullopt;
    return out;
}

std::optional<StarterRegion> RegionOf(const CountryRec& country, const CategoryRec& category) {
    // Bullion is tested before country, so a bullion category of the US goes to Bullion, not Us.
    if (IsSet(category.bBullion)) return StarterRegion::Bullion;
    if (country.sAbbrev == "US") return StarterRegion::Us;
    if (country.sAbbrev == "CAN") return StarterRegion::Canada;
    if (country.sAbbrev == "GBR") return StarterRegion::Uk;
    if (country.sCurrency == "Euro") return StarterRegion::Euro;
    return std::nullopt;
}

namespace {

template <class T, class Same>
bool Contains(const Table<T>& table, const T& r, Same&& same) {
    return std::any_of(table.begin(), table.end(), [&](const T& old) { return same(old, r); });
}

// This is a linear search by abbreviation: the first match wins and -1 means absent. FindCategory
// and FindType do the same within a country or category.
int16_t FindCountry(const MasterDb& m, const std::string& abbrev) {
    for (std::size_t i = 0; i < m.mCountry.size(); ++i)
        if (m.mCountry[i].sAbbrev == abbrev) return static_cast<int16_t>(i);
    return -1;
}

int16_t FindCategory(const MasterDb& m, int16_t country, const std::string& name) {
    for (std::size_t i = 0; i < m.mCategory.size(); ++i)
        if (m.mCategory[i].iCountry == country && m.mCategory[i].sName == name) return static_cast<int16_t>(i);
    return -1;
}

int16_t FindType(const MasterDb& m, int16_t categ, const std::string& name) {
    for (std::size_t i = 0; i < m.mType.size(); ++i)
        if (m.mType[i].iCateg == categ && m.mType[i].sName == name) return static_cast<int16_t>(i);
    return -1;
}

// The merge itself, from the starter catalogue read into `from`.
StarterAdded Merge(App& app, const MasterDb& from, const StarterRegions& regions) {
    MasterDb& m = app.master;
    const Locale& loc = app.locale;
    StarterAdded added;

    // The categories of the chosen regions, by position in `from`.
    std::vector<bool> chosen(from.mCategory.size(), false);
    for (std::size_t i = 0; i < from.mCategory.size(); ++i) {
        const CategoryRec& c = from.mCategory[i];
        const CountryRec* k = CountryOf(from, c);
        if (!k) continue;
        std::optional<StarterRegion> r = RegionOf(*k, c);
        // A category of no region is chosen whatever the choice; one whose country CountryOf does
        // not find stays unchosen.
        chosen[i] = !r || Has(regions, *r);
    }

    // Countries and categories. Positions move with every insertion, so
    // records are found by name each time.
    for (std::size_t i = 0; i < from.mCategory.size(); ++i) {
        if (!chosen[i]) continue;
        const CategoryRec& c = from.mCategory[i];
        const CountryRec& k = from.mCountry[static_cast<std::size_t>(c.iCountry)];
        int16_t country = FindCountry(m, k.sAbbrev);
        if (country < 0) {
            country = InsertCountry(m, k, loc);
            m.bMasterChanged[kFlagCountry] = true;
            ++added.countries;
        }
        if (FindCategory(m, country, c.sName) < 0) {
            // The category is copied with its country index rewritten to this catalogue's
            // position.
            CategoryRec r = c;
            r.iCountry = country;
            InsertCategory(m, std::move(r), loc);
            m.bMasterChanged[kFlagCategory] = true;
            ++added.categories;
        }
    }

    // Types: those missing are inserted; then every chosen type of `from`
    // is paired with its type here, whose position no longer moves.
    auto target = [&](const TypeRec& t) -> int16_t {
        const CategoryRec& c = from.mCategory[static_cast<std::size_t>(t.iCateg)];
        int16_t country = FindCountry(m, from.mCountry[static_cast<std::size_t>(c.iCountry)].sAbbrev);
        return country < 0 ? -1 : FindCategory(m, country, c.sName);
    };
    auto typeChosen = [&](const TypeRec& t) {
        // A negative or out-of-range category index counts as unchosen rather than being used to
        // index chosen.
        return t.iCateg >= 0 && static_cast<std::size_t>(t.iCateg) < chosen.size() &&
               chosen[static_cast<std::size_t>(t.iCateg)];
    };
    for (const TypeRec& t : from.mType) {
        if (!typeChosen(t)) continue;
        int16_t categ = target(t);
        if (categ < 0 || FindType(m, categ, t.sName) >= 0) continue;
        TypeRec r = t;
        r.iCateg = categ;
        InsertType(m, std::move(r), loc);
        m.bMasterChanged[kFlagType] = true;
        ++added.types;
    }
    // Built only after every type is inserted; -1 marks starter types that were not chosen or not
    // found.
    std::vector<int16_t> typeOf(from.mType.size(), -1);
    for (std::size_t i = 0; i < from.mType.size(); ++i) {
        const TypeRec& t = from.mType[i];
        if (!typeChosen(t)) continue;
        int16_t categ = target(t);
        if (categ >= 0) typeOf[i] = FindType(m, categ, t.sName);
    }

    // Coins: a coin whose key is here already is left as it is; the new
    // coins of a type the user had take the sequence numbers after its own.
    std::map<int16_t, int16_t> lastSeq;
    // Holds the highest sequence number per type here, taken before any coin is added. Types with
    // no coins here are absent, so their new coins keep the starter's numbers. If the user's type
    // has coins 1 to 4, two new coins get 5 and 6.
    for (const CoinRec& c : m.mCoin) lastSeq[c.iType] = std::max(lastSeq[c.iType], c.iSeqNo);
    for (const CoinRec& c : from.mCoin) {
        if (c.iType < 0 || static_cast<std::size_t>(c.iType) >= typeOf.size()) continue;
        int16_t type = typeOf[static_cast<std::size_t>(c.iType)];
        if (type < 0) continue;
        CoinRec r = c;
        r.iType = type;
        // The key is checked with the starter's own sequence number, before any renumbering.
        if (FindCoinByKey(m, r, loc) >= 0) continue;
        if (auto it = lastSeq.find(type); it != lastSeq.end()) r.iSeqNo = ++it->second;
        if (InsertCoin(m, std::move(r), loc) < 0) continue;
        m.bMasterChanged[kFlagCoin] = true;
        m.bMasterChanged[kFlagValue] = true;
        ++added.coins;
    }

    // The reference tables, record by record.
    for (const MintRec& r : from.mMint)
        if (!Contains(m.mMint, r, [](const MintRec& a, const MintRec& b) {
                // Reference records are added without being counted: a mint matches on mark and
                // name together, a grade on name, a service on abbreviation.
                return a.sMark == b.sMark && a.sName == b.sName;
            })) {
            InsertMint(m, r, loc);
            m.bMasterChanged[kFlagMint] = true;
        }
    for (const GradeRec& r : from.mGrade)
        if (!Contains(m.mGrade, r, [](const GradeRec& a, const GradeRec& b) { return a.sName == b.sName; })) {
            InsertGrade(m, r, loc);
            m.bMasterChanged[kFlagGrade] = true;
        }
    for (const ServiceRec& r : from.mService)
        if (!Contains(m.mService, r, [](const ServiceRec& a, const ServiceRec& b) { return a.sAbbrev == b.sAbbrev; })) {
            InsertService(m, r, loc);
            m.bMasterChanged[kFlagService] = true;
        }
    return added;
}

}  // namespace

StarterAdded AddStarterRegions(App& app, const std::filesystem::path& starter, const StarterRegions& regions) {
    // The starter catalogue is read into a catalogue of its own, which is
    // never saved.
    App from(app.ui, app.settings, app.clock, app.locale, app.dataDir);
    // An unreadable starter file returns a default StarterAdded: not done, nothing counted and the
    // catalogue untouched.
    if (!ReadCSF(from, starter.string())) return {};
    StarterAdded added;
    {
        // The merge and the announcement run inside one ChangeBatch on the catalogue's changes,
        // which closes at the brace before the save.
        ChangeBatch batch{&app.master.changes};
        added = Merge(app, from.master, regions);
        AnnounceCatalogueReplaced(app.master);
    }
    // The counts are kept even when the save fails; only done reports the failure.
    added.done = SaveImportTarget(app, ImportTarget::Catalogue) == 0;
    return added;
}

bool InstallStarter(App& app, const StarterRegions& regions) {
    // The empty catalogue is created first, so it stays when no starter file is found.
    InitMasterDatabase(app);
    std::filesystem::path starter = StarterCataloguePath();
    if (starter.empty()) return false;
    // With every region chosen, the whole file is imported quietly instead of being merged.
    if (regions.all()) return importCSF(app, starter.string(), caller::kQuiet).done;
    return AddStarterRegions(app, starter, regions).done;
}

}  // namespace velmora
