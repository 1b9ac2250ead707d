/*
 * Builds seeded synthetic catalogue and inventory databases and writes them to disk for
 * benchmarks. GenerateCatalogue fills countries, categories, types, coins with their value rows,
 * grades, mints and services from fixed tables. Parents are sorted before children are made, so
 * each child's parent index (country, category, type) refers to the parent's final position.
 * GenerateInventory then draws rows from those coins and copies fields down the type, category and
 * country chain, so it must run on a catalogue that is already filled. WriteDatabases runs both on
 * a fresh App and saves the two databases and a settings file.
 */
#include "Generate.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "store/App.h"
#include "store/Database.h"
#include "store/Keys.h"

namespace velmora::bench {

namespace {

// One row of the fixed country table. The abbreviation is also what countryIndex matches after the
// countries are sorted. The weight is copied to every category of the country.
struct Country {
    const char* abbrev;
    const char* name;
    const char* currency;
    int weight;  // share of the catalogue's types
};
// The twelve weights add up to 100. Each weight feeds the type count at the types loop, for
// example US 40 against Ireland 3.
constexpr Country kCountries[] = {
    {"US", "United States", "Dollar", 40}, {"CAN", "Canada", "Dollar", 10},   {"GB", "Great Britain", "Pound", 10},
    {"MEX", "Mexico", "Peso", 6},          {"FRA", "France", "Franc", 6},      {"GER", "Germany", "Mark", 6},
    {"AUS", "Australia", "Dollar", 5},     {"JPN", "Japan", "Yen", 4},         {"IRL", "Ireland", "Pound", 3},
    {"NZ", "New Zealand", "Dollar", 3},    {"SAF", "South Africa", "Rand", 4}, {"SWI", "Switzerland", "Franc", 3},
};

// The three int16 flags are kYes or 0. They are passed into CategoryRec in the order set, bullion,
// commem.
struct Denomination {
    const char* name;
    float value;
    int16_t commem, bullion, set;
};
// Every one of these 18 families is crossed with every country, which gives 12 × 18 = 216
// categories.
constexpr Denomination kDenominations[] = {
    {"Half Cents", 0.005f, 0, 0, 0},   {"Cents", 0.01f, 0, 0, 0},        {"Two Cents", 0.02f, 0, 0, 0},
    {"Nickels", 0.05f, 0, 0, 0},       {"Dimes", 0.1f, 0, 0, 0},         {"Twenty Cents", 0.2f, 0, 0, 0},
    {"Quarters", 0.25f, 0, 0, 0},      {"Half Dollars", 0.5f, 0, 0, 0},  {"Dollars", 1.0f, 0, 0, 0},
    {"Gold Dollars", 1.0f, 0, 0, 0},   {"Quarter Eagles", 2.5f, 0, 0, 0}, {"Half Eagles", 5.0f, 0, 0, 0},
    {"Eagles", 10.0f, 0, 0, 0},        {"Double Eagles", 20.0f, 0, 0, 0}, {"Commemorative Halves", 0.5f, kYes, 0, 0},
    {"Commemorative Dollars", 1.0f, kYes, 0, 0}, {"Bullion", 1.0f, 0, kYes, 0}, {"Proof Sets", 1.0f, 0, 0, kYes},
};

// Drawn with replacement and prefixed to the category name, so two types in one category can get
// the same name.
const char* const kTypeNames[] = {"Liberty Cap", "Draped Bust", "Classic Head", "Coronet", "Braided Hair",
                                  "Flying Eagle", "Indian Head", "Lincoln Wheat", "Lincoln Memorial", "Shield",
                                  "Liberty Seated", "Barber", "Mercury", "Roosevelt", "Standing Liberty",
                                  "Washington", "Walking Liberty", "Franklin", "Kennedy", "Morgan", "Peace",
                                  "Eisenhower", "Sacagawea", "Saint-Gaudens", "Buffalo", "Jefferson"};

// The first field is the abbreviation; the number after its dash becomes the grade value. Entries
// starting "PR" apply 1, the dashless "Damaged" applies 2, and all others apply 0.
const char* const kGrades[][2] = {
    {"P-1", "Poor"},          {"FR-2", "Fair"},          {"AG-3", "About Good"},   {"G-4", "Good"},
    {"G-6", "Good+"},         {"VG-8", "Very Good"},     {"VG-10", "Very Good+"},  {"F-12", "Fine"},
    {"F-15", "Fine+"},        {"VF-20", "Very Fine"},    {"VF-25", "Very Fine+"},  {"VF-30", "Choice VF"},
    {"VF-35", "Choice VF+"},  {"EF-40", "Extremely Fine"}, {"EF-45", "Choice EF"}, {"AU-50", "About Unc."},
    {"AU-53", "About Unc.+"}, {"AU-55", "Choice AU"},    {"AU-58", "Choice AU+"},  {"MS-60", "Uncirculated"},
    {"MS-61", "Unc."},        {"MS-62", "Unc."},         {"MS-63", "Choice Unc."}, {"MS-64", "Choice Unc.+"},
    {"MS-65", "Gem"},         {"MS-66", "Gem+"},         {"MS-67", "Superb Gem"},  {"MS-68", "Superb Gem+"},
    {"MS-69", "Superb Gem++"}, {"MS-70", "Perfect"},     {"PR-60", "Proof"},       {"PR-63", "Choice Proof"},
    {"PR-65", "Gem Proof"},   {"PR-67", "Superb Proof"}, {"PR-70", "Perfect Proof"}, {"Damaged", "Damaged"},
};

// Abbreviation first. Coins store the abbreviation, chosen by rotating through this table in its
// written order.
const char* const kMints[][2] = {{"P", "Philadelphia"}, {"D", "Denver"},   {"S", "San Francisco"},
                                 {"O", "New Orleans"},  {"CC", "Carson City"}, {"C", "Charlotte"},
                                 {"W", "West Point"},   {"M", "Mexico City"},  {"H", "Heaton"}};

const char* const kServices[][2] = {{"PCGS", "Professional Coin Grading Service"},
                                    {"NGC", "Numismatic Guaranty Corporation"},
                                    {"ANACS", "American Numismatic Association Certification Service"},
                                    {"ICG", "Independent Coin Graders"},
                                    {"SEGS", "Sovereign Entities Grading Service"},
                                    {"PCI", "Photo Certified Institute"}};

// Six of the fourteen entries are empty, so round-0 coins usually have no variety. Indexes 6 to 13
// are the eight named varieties that later rounds cycle through.
const char* const kVarieties[] = {"", "", "", "", "", "", "Doubled Die", "Small Date", "Large Date", "Over Date",
                                  "No Motto", "Type 2", "Repunched Mint Mark", "Proof-like"};

// A mix of one-line, CRLF multi-line and empty notes; each inventory row takes one at random.
const char* const kNotes[] = {
    "Bought at the spring show. Nice even toning, original surfaces.",
    "From grandfather's collection.\r\nKept in the original flip; do not clean.",
    "Light hairlines on the obverse; strong strike on the reverse.",
    "",
    "Upgrade candidate. Dealer said it might cross to the next grade at the other service.",
    "Part of the date set. Check the mint mark under a loupe: possibly repunched.\r\nInsured with the album.",
};

// Sorts a table by a key and returns where each old position went.
template <class T, class KeyOf>
std::vector<int16_t> SortByKey(Table<T>& table, KeyOf keyOf) {
    // Each key is computed once per row and stored as a string, so keyOf is not called again
    // during the sort. The returned positions are int16_t, so the table must fit that range.
    std::size_t n = table.size();
    std::vector<std::string> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = keyOf(table[i]);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal keys in insertion order. For keys {"b","a","b"}, order becomes
    // {1,0,2} and moved becomes {1,0,2}.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    Table<T> sorted;
    sorted.reserve(n);
    std::vector<int16_t> moved(n);
    for (std::size_t i = 0; i < n; ++i) {
        sorted.push_back(std::move(table[order[i]]));
        // moved is indexed by old position and holds the new one. Callers use it to carry parallel
        // data, such as the category weights, along with the rows.
        moved[order[i]] = static_cast<int16_t>(i);
    }
    // The old rows were moved from, so the whole table is replaced rather than patched.
    table = std::move(sorted);
    return moved;
}

std::string Repeat(std::mt19937& rng, const char* text, int maxTimes) {
    std::string s;
    // The bound is inclusive, so maxTimes 3 gives 0 to 3 copies, and the result may be empty.
    int n = std::uniform_int_distribution<int>(0, maxTimes)(rng);
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

}  // namespace

// Expects an empty MasterDb. It only appends rows and assumes indexes start at zero.
void GenerateCatalogue(MasterDb& m, const Locale& loc, const GenerateOptions& o) {
    std::mt19937 rng(o.seed);
    // Returns 0 to n−1; n must be at least 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    for (const auto& c : kCountries) m.mCountry.push_back({c.abbrev, c.name, c.currency});
    // No record points at countries yet, so the position map is not needed.
    SortByKey(m.mCountry, [](const CountryRec& r) { return CountryKey(r, false); });
    // A linear search over the already-sorted countries. It returns 0 when no abbreviation
    // matches.
    auto countryIndex = [&](const char* abbrev) {
        for (int16_t i = 0; i < m.iCountries(); ++i)
            if (m.mCountry[static_cast<std::size_t>(i)].sAbbrev == abbrev) return i;
        return int16_t{0};
    };

    // Categories: every country has every denomination family; the weight
    // decides how many types each gets.
    std::vector<int> categWeight;
    for (const auto& c : kCountries) {
        for (const auto& d : kDenominations) {
            // The start year is 1793 to 1912. One category in four is open-ended (end 0); the rest
            // end 20 to 139 years after their start.
            int16_t start = static_cast<int16_t>(1793 + pick(120));
            int16_t end = pick(4) == 0 ? int16_t{0} : static_cast<int16_t>(start + 20 + pick(120));
            m.mCategory.push_back({std::string(d.name), start, end, countryIndex(c.abbrev), d.value, d.set, d.bullion,
                                   d.commem});
            // Kept parallel to mCategory in insertion order; it is realigned after the sort below.
            categWeight.push_back(c.weight);
        }
    }
    {
        std::vector<int> w = categWeight;
        // The category key takes m, so countries must already be sorted with their indexes set.
        // That is why the countries come first.
        auto moved = SortByKey(m.mCategory, [&](const CategoryRec& r) { return CategoryKey(m, r, false, loc); });
        // Moves each weight to its category's new position: w[i] belonged to old row i, which now
        // sits at moved[i].
        for (std::size_t i = 0; i < w.size(); ++i) categWeight[static_cast<std::size_t>(moved[i])] = w[i];
    }

    // Types: 1 to 12 per category by country weight.
    for (int16_t ci = 0; ci < m.iCategories(); ++ci) {
        const CategoryRec& cat = m.mCategory[static_cast<std::size_t>(ci)];
        // Integer division: weight 40 gives 1 + 10 + 0..2 = 11 to 13 types, and weight 3 gives 1
        // to 3.
        int n = 1 + categWeight[static_cast<std::size_t>(ci)] / 4 + pick(3);
        for (int k = 0; k < n; ++k) {
            TypeRec t;
            t.sName = std::string(kTypeNames[pick(std::size(kTypeNames))]) + " " + cat.sName;
            t.iCateg = ci;
            // The type start is 0 to 59 years after the category's start. One type in five is
            // open-ended; the rest last 5 to 54 years.
            t.iStartYear = static_cast<int16_t>(cat.iStartYear + pick(60));
            t.iEndYear = pick(5) == 0 ? int16_t{0} : static_cast<int16_t>(t.iStartYear + 5 + pick(50));
            // Bullion categories get one of four metals starting at kSilver. Other categories draw
            // from nine.
            t.iMetal = IsSet(cat.bBullion) ? static_cast<int16_t>(kSilver + pick(4)) : static_cast<int16_t>(pick(9));
            // 2.5 to 32.4 in steps of 0.1.
            t.fWeight = 2.5f + static_cast<float>(pick(300)) / 10.0f;
            t.fDenomination = cat.fDenomination;
            // The grade and history notes get random repeated tails, so text lengths vary. The
            // history tail adds CRLF breaks.
            t.sGradeNotes = "Check the high points: hair above the ear and the eagle's breast." +
                            Repeat(rng, " Wear shows first on the cheek.", 3);
            t.sHistNotes = "Designed for the " + cat.sName + " series; struck at several mints." +
                           Repeat(rng, "\r\nMintages fell during the war years.", 4);
            t.sTypeNotes = pick(3) == 0 ? std::string() : "Type notes for " + t.sName + ".";
            // Picture names combine the sorted category index with the type's ordinal within that
            // category, so they are distinct before the type sort.
            t.sObverseFile = "pics\\" + std::to_string(ci) + "_" + std::to_string(k) + "o.bmp";
            t.sReverseFile = "pics\\" + std::to_string(ci) + "_" + std::to_string(k) + "r.bmp";
            m.mType.push_back(std::move(t));
        }
    }
    // Coins are created only after this sort, so their iType is already final.
    SortByKey(m.mType, [&](const TypeRec& r) { return TypeKey(m, r, false, loc); });

    // Coins: each type's years with one to four mints, round after round
    // (later rounds add varieties) until the count is reached.
    std::vector<CoinRec> coins;
    coins.reserve(static_cast<std::size_t>(o.coins));
    // A per-type counter, so iSeqNo runs 1, 2, 3… per type and continues across rounds.
    std::vector<int16_t> seq(m.mType.size(), 0);
    // Every level of the loop tests the count, so generation stops at exactly o.coins. Each round
    // revisits all types with a fresh mint count.
    for (int round = 0; static_cast<int32_t>(coins.size()) < o.coins; ++round) {
        for (int16_t ti = 0; ti < m.iTypes() && static_cast<int32_t>(coins.size()) < o.coins; ++ti) {
            const TypeRec& t = m.mType[static_cast<std::size_t>(ti)];
            // Open-ended types are given 31 years. For example, start 1850 with end 0 covers 1850
            // to 1880.
            int16_t end = t.iEndYear > 0 ? t.iEndYear : static_cast<int16_t>(t.iStartYear + 30);
            int mints = 1 + pick(4);
            for (int16_t y = t.iStartYear; y <= end && static_cast<int32_t>(coins.size()) < o.coins; ++y) {
                for (int k = 0; k < mints && static_cast<int32_t>(coins.size()) < o.coins; ++k) {
                    CoinRec c;
                    c.iType = ti;
                    c.iSeqNo = ++seq[static_cast<std::size_t>(ti)];
                    c.iYear = y;
                    // Rotates through the nine mints. With k < 4, the mints within one year are
                    // distinct. For example, ti 3 in round 0 with two mints gives entries 3 and 4,
                    // "O" and "CC".
                    c.sMint = kMints[(k + round + ti) % std::size(kMints)][0];
                    // Round 0 draws any variety. Round r ≥ 1 takes 6 + r % 8, always a named one,
                    // so later rounds repeat type, year and mint with a variety added.
                    c.sVariety = round == 0 ? kVarieties[pick(std::size(kVarieties))] : kVarieties[6 + round % 8];
                    // One coin in ten has "?"; the rest have 1,000 to 90,000,000 in steps of
                    // 1,000.
                    c.sMintage = pick(10) == 0 ? "?" : std::to_string(1000 * (1 + pick(90000)));
                    c.bRegular = kYes;
                    c.bProof = pick(6) == 0 ? kYes : kNo;
                    c.bSet = pick(8) == 0 ? kYes : kNo;
                    coins.push_back(std::move(c));
                }
            }
        }
    }
    for (auto& c : coins) m.mCoin.push_back(std::move(c));
    // Value rows are created after this sort, so value row i belongs to coin i in key order.
    SortByKey(m.mCoin, [&](const CoinRec& r) { return CoinKey(m, r, false, loc); });
    m.mValue.resize(m.mCoin.size());
    for (auto& row : m.mValue) {
        // The base is 0.25 to 500 in quarters.
        float base = static_cast<float>(1 + pick(2000)) / 4.0f;
        for (int c = 0; c < kValueColumns; ++c)
            row[static_cast<std::size_t>(c)] = pick(40) == 0 ? kRare : (pick(12) == 0 ? 0.0f : base * (1.0f + c));
    }

    for (const auto& g : kGrades) {
        std::string name = g[0];
        auto dash = name.find('-');
        // "MS-65" gives 65; the dashless "Damaged" gives 0.
        int16_t value = dash == std::string::npos ? 0 : static_cast<int16_t>(std::stoi(name.substr(dash + 1)));
        // rfind with position 0 tests only for the "PR" prefix.
        int16_t applies = name.rfind("PR", 0) == 0 ? 1 : (dash == std::string::npos ? 2 : 0);
        m.mGrade.push_back({name, g[1], value, applies});
    }
    SortByKey(m.mGrade, [](const GradeRec& r) { return GradeKey(r, false); });
    for (const auto& x : kMints) m.mMint.push_back({x[0], x[1]});
    SortByKey(m.mMint, [](const MintRec& r) { return MintKey(r, false); });
    for (const auto& x : kServices) m.mService.push_back({x[0], x[1]});
    SortByKey(m.mService, [](const ServiceRec& r) { return ServiceKey(r, false); });
}

void GenerateInventory(const MasterDb& m, UserDb& u, const Locale& loc, const GenerateOptions& o) {
    // A separate generator seeded one higher, so the inventory's draws differ from the catalogue's
    // and do not depend on how many the catalogue used.
    std::mt19937 rng(o.seed + 1);
    // Needs at least one coin. o.collections must be at least 1, because a row's collection is
    // drawn with pick(o.collections).
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int16_t i = 0; i < o.collections; ++i)
        u.iCollection.push_back({"Collection " + std::to_string(100 + i), kHousings[static_cast<std::size_t>(i) % 9],
                                 i % 3 == 0 ? "Safe deposit box" : "Home safe"});
    SortByKey(u.iCollection, [](const CollectionRec& r) { return r.sName; });

    u.iInventory.reserve(static_cast<std::size_t>(o.inventory));
    for (int32_t n = 0; n < o.inventory; ++n) {
        // Coins are drawn with replacement, so one coin can back several rows.
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(pick(static_cast<int>(m.mCoin.size())))];
        // This chain works only because the catalogue sorted each parent before storing child
        // indexes.
        const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
        const CategoryRec& cat = m.mCategory[static_cast<std::size_t>(t.iCateg)];
        const CountryRec& country = m.mCountry[static_cast<std::size_t>(cat.iCountry)];
        InventoryRec r;
        r.bCommem = cat.bCommem;
        r.bBullion = cat.bBullion;
        r.bSet = cat.bSet;
        r.fDenomination = cat.fDenomination;
        r.fFaceValue = t.fDenomination;
        r.iTypeStart = t.iStartYear;
        r.sCategory = cat.sName;
        r.sType = t.sName;
        r.sCountry = country.sAbbrev;
        r.iYear = c.iYear;
        r.sMint = c.sMint;
        r.sVariety = c.sVariety;
        r.bRegular = c.bRegular;
        r.bProof = c.bProof;
        r.bCoinSet = c.bSet;
        // One row in five has no collection.
        r.sCollection = pick(5) == 0 ? std::string() : u.iCollection[static_cast<std::size_t>(pick(o.collections))].sName;
        r.sGrade = m.mGrade[static_cast<std::size_t>(pick(m.iGrades()))].sName;
        // The two extra outcomes mean "None". With six services, two draws in eight are ungraded.
        int service = pick(m.iServices() + 2);
        r.sService = service < m.iServices() ? m.mService[static_cast<std::size_t>(service)].sAbbrev : "None";
        // Quantity is 1 in nine rows out of ten; otherwise it is 1 to 20.
        r.iQty = static_cast<int16_t>(1 + (pick(10) == 0 ? pick(20) : 0));
        // Six rows in ten are kOwned. The rest take a status from 0 to 4, which may also include
        // kOwned.
        r.iStatus = static_cast<int16_t>(pick(10) < 6 ? kOwned : pick(5));
        // The whole part is 35000 to 45999. The fraction is a random second of the day.
        r.dtCreated = 35000 + pick(11000) + pick(86400) / 86400.0;
        // 0.25 to 100.00 in quarters.
        r.dValue = pick(400) / 4.0 + 0.25;
        r.sCatalogNo = pick(3) == 0 ? std::string() : "KM-" + std::to_string(pick(2000));
        // One row in four has no purchase date (0.0); the rest were bought 0 to 29 days before
        // creation.
        r.dtBought = pick(4) == 0 ? 0.0 : r.dtCreated - pick(30);
        // Cost is 50% to 149% of the value.
        r.dCost = r.dValue * (0.5 + pick(100) / 100.0);
        r.sDealer = pick(2) == 0 ? std::string() : "Dealer " + std::to_string(pick(60));
        // Only graded rows get a certificate number: eight digits, 10000000 to 89999999.
        r.sCertNo = r.sService == "None" ? std::string() : std::to_string(10000000 + pick(80000000));
        // Sale fields are set only for sold rows: price is 110% of value, sold 0 to 399 days after
        // creation.
        if (r.iStatus == kSold) {
            r.dSellPrice = r.dValue * 1.1;
            r.sSoldTo = "Buyer " + std::to_string(pick(40));
            r.dtSold = r.dtCreated + pick(400);
        }
        if (pick(10) == 0) {
            // Picture names use the generation counter n, so they stay distinct after the sort.
            r.sObverseFile = "inv\\" + std::to_string(n) + "o.bmp";
            r.sReverseFile = "inv\\" + std::to_string(n) + "r.bmp";
        }
        r.sNotes = kNotes[pick(std::size(kNotes))];
        u.iInventory.push_back(std::move(r));
    }
    SortByKey(u.iInventory, [&](const InventoryRec& r) { return InventoryKey(r, false, loc); });
}

std::string WriteDatabases(const std::filesystem::path& dir, const GenerateOptions& o) {
    NullUi ui;
    MemorySettings settings;
    SystemClock clock;
    // A headless App over dir. The UI, settings and clock exist only to build it.
    App app(ui, settings, clock, Locale{}, dir);
    GenerateCatalogue(app.master, app.locale, o);
    GenerateInventory(app.master, app.user, app.locale, o);
    // The tables were filled directly rather than through edits, so every one is flagged changed
    // before SaveMaster.
    app.master.SetAllChanged(true);
    if (SaveMaster(app) != 0) return "could not write the catalogue into " + dir.string();
    // The inventory path is set on the App before SaveUserDatabase, because that call is given
    // only the App.
    app.user.sCurrentDB = (dir / "main.inv").string();
    app.user.bUserChanged = {true, true};
    if (SaveUserDatabase(app) != 0) return "could not write the inventory into " + dir.string();
    std::ofstream ini(dir / "velmora.ini");
    // The CurrentDB line repeats the path set above.
    ini << "[Database]\nVersion=1.81\nInventory%20Version=1.81\nCurrentDB=" << app.user.sCurrentDB << "\n";
    // The stream state is tested after writing, so a failed open or write both report here.
    if (!ini) return "could not write velmora.ini";
    return {};
}

}  // namespace velmora::bench
