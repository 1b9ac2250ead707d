/*
 * Tests the starter catalogue: a first-run install, its content and region-by-region installs and
 * additions. InstallStarter reads the file named by the VELMORA_STARTER environment variable, so
 * tests set it before and unset it after, or hold a StarterFile for that span. The content tests
 * share the loaded catalogue StarterApp returns and find types by country abbreviation, category
 * name and type name through FindType. They check coins within their types' years, unique coin
 * keys, known mint marks, key dates, proof-only issues, fine weights and one type per alloy.
 * Region tests compare catalogues through the Regions summary and through exported CSF bytes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "exchange/Exchange.h"
#include "exchange/Starter.h"
#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Session.h"
#include "support/Fakes.h"
#include "support/StarterCatalogue.h"

namespace velmora::test {
namespace {

// NoMasterFiles is true before the install and false after it, so the install wrote the master
// files.
TEST(Starter, FirstRunInstallsAConsistentCatalogue) {
    TestApp t;
    ::setenv("VELMORA_STARTER", VELMORA_SOURCE_DIR "/data/starter.csf", 1);
    ASSERT_TRUE(NoMasterFiles(t.app));
    ASSERT_TRUE(InstallStarter(t.app));
    ::unsetenv("VELMORA_STARTER");
    EXPECT_FALSE(NoMasterFiles(t.app));
    // The streamed messages[0] is evaluated only when the expectation fails, that is when a
    // message exists.
    EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0].text;

    // What was saved loads and passes the check.
    TestApp again;
    // Copies the saved files and the settings, so LoadMaster reads exactly what the install wrote.
    std::filesystem::copy(t.dir, again.dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    again.settings.values = t.settings.values;
    ASSERT_EQ(LoadMaster(again.app), 0);
    EXPECT_TRUE(again.ui.messages.empty());
    const MasterDb& m = again.app.master;
    // The full starter catalogue holds 27 countries.
    EXPECT_EQ(m.iCountries(), 27);
    EXPECT_GT(m.iTypes(), 50);
    EXPECT_GT(m.lCoins(), 2000);
    // iCateg and iType are indexes into mCategory and mType; each must be resolved, not negative.
    for (const TypeRec& type : m.mType) EXPECT_GE(type.iCateg, 0) << type.sName;
    for (const CoinRec& c : m.mCoin) EXPECT_GE(c.iType, 0);

    // Every grade of the value matrix is in the grade table.
    std::set<std::string> grades;
    for (const GradeRec& g : m.mGrade) grades.insert(g.sName);
    // Each grade named in kValueGrades must exist in the grade table.
    for (const char* g : kValueGrades) EXPECT_TRUE(grades.count(g)) << g;
    EXPECT_TRUE(grades.count("P-1") && grades.count("MS-70") && grades.count("PR-70"));

    // No market values: prices are the user's.
    for (const ValueRow& row : m.mValue)
        for (float v : row) ASSERT_EQ(v, 0.0f);

    // Exported and read back into an empty catalogue, it gives the same file.
    exportCSF(again.app, again.Path("a.csf"), caller::kQuiet);
    TestApp third;
    importCSF(third.app, again.Path("a.csf"), caller::kQuiet);
    exportCSF(third.app, third.Path("b.csf"), caller::kQuiet);
    EXPECT_EQ(ReadBytes(again.Path("a.csf")), ReadBytes(third.Path("b.csf")));
}

// Indexes mCategory with the type's iCateg without a check; iCateg must be a valid index.
const CategoryRec& CategoryOfType(const MasterDb& m, const TypeRec& t) {
    return m.mCategory[static_cast<std::size_t>(t.iCateg)];
}

// Builds a label such as "US Small Cents / Lincoln, Wheat Reverse" for failure messages.
std::string TypeName(const MasterDb& m, const TypeRec& t) {
    const CategoryRec& c = CategoryOfType(m, t);
    return m.mCountry[static_cast<std::size_t>(c.iCountry)].sAbbrev + " " + c.sName + " / " + t.sName;
}

// Lower-cases byte by byte; the cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Whether text holds word (or its plural) as a whole word, case ignored.
bool HasWord(const std::string& text, const std::string& word) {
    // A match counts when no letter precedes it and none follows it after an optional "s": "cent"
    // in "small cents" is found at 6, end moves past the "s" to 11, the end of the text, so it
    // matches.
    std::string t = Lower(text), w = Lower(word);
    auto letter = [&](std::size_t i) { return i < t.size() && std::isalpha(static_cast<unsigned char>(t[i])); };
    // Searching again from at + 1 tries every occurrence, so a match inside a longer word does not
    // hide a later whole one.
    for (std::size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        std::size_t end = at + w.size();
        if (end < t.size() && t[end] == 's') ++end;
        if ((at == 0 || !letter(at - 1)) && !letter(end)) return true;
    }
    return false;
}

// One pass over the coins counts coins per type and checks each against its type's years and the
// 2025 cap; a pass over type indexes then requires at least one coin per type.
TEST(Starter, EveryTypeHasCoinsOnlyInItsYearsAndEachCoinOnce) {
    const MasterDb& m = StarterApp().master;
    ASSERT_GT(m.lCoins(), 0);
    std::map<int16_t, int> coinsOfType;
    std::set<std::tuple<int16_t, int16_t, std::string, std::string>> seen;
    for (const CoinRec& c : m.mCoin) {
        ASSERT_GE(c.iType, 0);
        const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
        ++coinsOfType[c.iType];
        std::string what = TypeName(m, t) + " " + std::to_string(c.iYear) + c.sMint + " " + c.sVariety;
        EXPECT_GE(c.iYear, t.iStartYear) << what;
        // An iEndYear of 0 marks a series with no end year, so only the start year is compared.
        if (t.iEndYear != 0) EXPECT_LE(c.iYear, t.iEndYear) << what;
        EXPECT_LE(c.iYear, 2025) << what;
        // insert's second is false for a tuple already seen, a repeated coin.
        EXPECT_TRUE(seen.insert({c.iType, c.iYear, c.sMint, c.sVariety}).second) << "twice: " << what;
        EXPECT_TRUE(IsSet(c.bRegular) || IsSet(c.bProof)) << "neither regular nor proof: " << what;
    }
    // operator[] gives 0 for a type no coin named, which fails the check.
    for (int16_t i = 0; i < m.iTypes(); ++i) {
        const TypeRec& t = m.mType[static_cast<std::size_t>(i)];
        EXPECT_GT(coinsOfType[i], 0) << "no coins: " << TypeName(m, t);
    }
}

// A type's years must lie in its category's; when the category has an end year, every type in it
// needs one too.
TEST(Starter, TypesLieInTheirCategoriesAndNameNoDenomination) {
    const MasterDb& m = StarterApp().master;
    for (const TypeRec& t : m.mType) {
        ASSERT_GE(t.iCateg, 0) << t.sName;
        const CategoryRec& c = CategoryOfType(m, t);
        std::string what = TypeName(m, t);
        EXPECT_GE(t.iStartYear, c.iStartYear) << what;
        if (c.iEndYear != 0) {
            EXPECT_NE(t.iEndYear, 0) << what;
            EXPECT_LE(t.iEndYear, c.iEndYear) << what;
        }
        if (t.iEndYear != 0) EXPECT_LE(t.iStartYear, t.iEndYear) << what;
        // Captions put the category's denomination after the type's name.
        std::string word = c.sName.substr(c.sName.rfind(' ') + 1);
        // Drops a plural "s": "Small Cents" gives "Cent", and HasWord then matches both "Cent" and
        // "Cents" in the type's name.
        if (word.size() > 1 && word.back() == 's') word.pop_back();
        EXPECT_FALSE(HasWord(t.sName, word)) << what;
        // Silver, gold and platinum types weigh their fine metal in troy
        // ounces (at most the one-ounce bullion); other types have no weight.
        if (t.iMetal == 2 || t.iMetal == 3 || t.iMetal == 4) {
            EXPECT_GT(t.fWeight, 0.0f) << what;
            EXPECT_LE(t.fWeight, 1.0f) << what;
        } else {
            EXPECT_EQ(t.fWeight, 0.0f) << what;
        }
        // A bullion category's types all carry iMetal 2 or above.
        if (IsSet(c.bBullion)) {
            EXPECT_GE(t.iMetal, 2) << what;
        }
    }
}

// Collects the mint table's marks, then keys every coin with CoinKey and keeps the first index per
// key, so a repeated key names both coins.
TEST(Starter, EveryCoinHasItsOwnKeyAndAKnownMintMark) {
    const App& app = StarterApp();
    const MasterDb& m = app.master;
    std::set<std::string> marks;
    for (const MintRec& r : m.mMint) marks.insert(r.sMark);
    std::map<std::string, std::size_t> keys;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const CoinRec& c = m.mCoin[i];
        std::string what = TypeName(m, m.mType[static_cast<std::size_t>(c.iType)]) + " " + std::to_string(c.iYear) +
                           c.sMint + " " + c.sVariety;
        EXPECT_TRUE(marks.count(c.sMint)) << what;
        // A coin that shared its key with another would be taken for it
        // when the file is imported again.
        auto [at, fresh] = keys.emplace(CoinKey(m, c, false, app.locale), i);
        EXPECT_TRUE(fresh) << what << " has the key of coin " << at->second;
    }
}

struct Expected {
    const char* country;
    const char* category;
    const char* type;
    int16_t year;
    const char* mint;
    const char* variety;
    int regular;  // 1 struck for circulation, 0 proofs only; -1 not in the catalogue
    // 1 if the coin is struck as proof, 0 if not; not read when regular is -1.
    int proof;
    const char* mintage;  // nullptr: not checked
};

// Key dates, famous varieties, proof-only issues and coins that were never
// struck, from every part of the catalogue.
const Expected kExpected[] = {
    {"US", "Small Cents", "Flying Eagle", 1856, " ", "", 1, 1, nullptr},
    {"US", "Small Cents", "Indian Head", 1864, " ", "Bronze, L on Ribbon", 1, 1, nullptr},
    {"US", "Small Cents", "Indian Head", 1877, " ", "", 1, 1, "852,500"},
    {"US", "Small Cents", "Indian Head", 1908, "S", "", 1, 0, nullptr},
    {"US", "Small Cents", "Indian Head", 1900, "S", "", -1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Wheat Reverse", 1909, "S", "VDB", 1, 0, "484,000"},
    {"US", "Small Cents", "Lincoln, Wheat Reverse", 1955, " ", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Wheat Reverse", 1958, " ", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1966, "D", "", -1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1969, "S", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1970, "S", "Small Date", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1972, " ", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1983, " ", "Doubled Die Reverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1984, " ", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1992, " ", "Close AM", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1995, " ", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Memorial Reverse", 1999, " ", "Wide AM", 1, 0, nullptr},
    {"US", "Small Cents", "Lincoln, Shield Reverse", 2019, "W", "", 1, 1, nullptr},
    {"US", "Small Cents", "Lincoln, Shield Reverse", 2019, "W", "Reverse Proof", 0, 1, nullptr},
    {"US", "Small Cents", "Lincoln, Shield Reverse", 2025, "D", "", 1, 0, nullptr},
    {"US", "Two Cents", "Shield", 1873, " ", "Open 3", 0, 1, nullptr},
    {"US", "Three Cents", "Silver", 1851, "O", "", 1, 0, nullptr},
    {"US", "Three Cents", "Nickel", 1877, " ", "", 0, 1, nullptr},
    {"US", "Nickel Five Cents", "Shield", 1867, " ", "With Rays", 1, 1, nullptr},
    {"US", "Nickel Five Cents", "Liberty Head", 1883, " ", "No CENTS", 1, 1, nullptr},
    {"US", "Nickel Five Cents", "Liberty Head", 1913, " ", "", -1, 0, nullptr},
    {"US", "Nickel Five Cents", "Buffalo", 1937, "D", "3-Legged", 1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson", 1950, "S", "", -1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson", 1994, "P", "Matte Finish", 1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson", 1997, "P", "Matte Finish", 1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson", 1943, "P", "", -1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson, Wartime Silver", 1943, "P", "3 Over 2", 1, 0, nullptr},
    {"US", "Nickel Five Cents", "Jefferson, Return to Monticello", 2025, "S", "", 0, 1, nullptr},
    {"US", "Half Dimes", "Seated Liberty", 1853, "O", "No Arrows", 1, 0, nullptr},
    {"US", "Dimes", "Seated Liberty", 1873, "CC", "Arrows", 1, 0, nullptr},
    {"US", "Dimes", "Barber", 1894, "S", "", 1, 0, "24"},
    {"US", "Dimes", "Barber", 1904, "O", "", -1, 0, nullptr},
    {"US", "Dimes", "Winged Liberty Head (Mercury)", 1916, "D", "", 1, 0, "264,000"},
    {"US", "Dimes", "Roosevelt, Clad", 1982, " ", "No P", 1, 0, nullptr},
    {"US", "Dimes", "Roosevelt, Clad", 1996, "W", "", 1, 0, nullptr},
    {"US", "Dimes", "Roosevelt, Clad", 2025, "P", "", 1, 0, nullptr},
    {"US", "Quarter Dollars", "America the Beautiful", 2019, "W", "Lowell", 1, 0, nullptr},
    {"US", "Quarter Dollars", "America the Beautiful", 2020, "W", "Weir Farm", 1, 0, nullptr},
    {"US", "Quarter Dollars", "Seated Liberty", 1842, " ", "Small Date", 0, 1, nullptr},
    {"US", "Quarter Dollars", "Barber", 1901, "S", "", 1, 0, "72,664"},
    {"US", "Quarter Dollars", "Barber", 1913, "S", "", 1, 0, "40,000"},
    {"US", "Half Dollars", "Seated Liberty", 1878, "S", "", 1, 0, nullptr},
    {"US", "Half Dollars", "Barber", 1892, "O", "", 1, 0, nullptr},
    {"US", "Half Dollars", "Kennedy, Clad", 1974, "D", "Doubled Die Obverse", 1, 0, nullptr},
    {"US", "Half Dollars", "Kennedy, Clad", 2025, "D", "", 1, 0, nullptr},
    {"US", "Dollars", "Eisenhower, 40% Silver", 1976, "S", "Bicentennial, 40% Silver", 1, 1, nullptr},
    {"US", "Dollars", "Native American", 2025, "P", "", 1, 0, nullptr},
    {"US", "Dollars", "Seated Liberty", 1858, " ", "", 0, 1, nullptr},
    {"US", "Dollars", "Trade", 1885, " ", "", 0, 1, "5"},
    {"US", "Dollars", "Morgan", 1878, " ", "8 Tail Feathers", 1, 1, nullptr},
    {"US", "Dollars", "Morgan", 1878, " ", "7 Tail Feathers", 1, 1, nullptr},
    {"US", "Dollars", "Morgan", 1878, " ", "", -1, 0, nullptr},
    {"US", "Dollars", "Morgan", 1889, "CC", "", 1, 0, "350,000"},
    {"US", "Dollars", "Morgan", 1893, "S", "", 1, 0, "100,000"},
    {"US", "Dollars", "Morgan", 1895, " ", "", 0, 1, "880"},
    {"US", "Dollars", "Morgan", 1910, " ", "", -1, 0, nullptr},
    {"US", "Quarter Eagles", "Liberty Head", 1848, " ", "CAL.", 1, 0, nullptr},
    {"US", "Quarter Eagles", "Indian Head", 1911, "D", "", 1, 0, "55,680"},
    {"US", "Half Eagles", "Liberty Head", 1838, "C", "", -1, 0, nullptr},
    {"US", "Half Eagles", "Liberty Head", 1861, "D", "", 1, 0, nullptr},
    {"US", "Eagles", "Liberty Head", 1883, "O", "", 1, 0, nullptr},
    {"US", "Double Eagles", "Liberty Head", 1870, "CC", "", 1, 0, "3,789"},
    {"US", "Double Eagles", "Saint-Gaudens", 1907, " ", "High Relief, Wire Rim", 1, 0, nullptr},
    {"US", "Double Eagles", "Saint-Gaudens", 1927, "D", "", 1, 0, "180,000"},
    {"US", "Silver Eagles", "One Ounce", 1995, "W", "", 0, 1, "30,125"},
    {"US", "Silver Eagles", "One Ounce", 2006, "W", "Burnished", 1, 0, nullptr},
    {"US", "Silver Eagles", "One Ounce", 2006, "P", "Reverse Proof", 0, 1, nullptr},
    {"US", "Silver Eagles", "One Ounce", 2011, "S", "Burnished", 1, 0, nullptr},
    {"US", "Silver Eagles", "One Ounce", 2025, "W", "", 0, 1, nullptr},
    {"US", "Gold Eagles", "One Ounce", 2006, "W", "Reverse Proof", 0, 1, nullptr},
    {"US", "Gold Eagles", "Tenth Ounce", 2021, " ", "Type 2", 1, 0, nullptr},
    {"US", "Platinum Eagles", "One Ounce", 2010, " ", "", -1, 0, nullptr},
    {"CAN", "Cents", "Victoria", 1858, " ", "", 1, 0, "421,000"},
    {"CAN", "Cents", "Victoria", 1876, "H", "", 1, 0, nullptr},
    {"CAN", "Cents", "George V, Small", 1936, " ", "Dot", 1, 0, nullptr},
    {"CAN", "Cents", "George VI", 1947, " ", "Maple Leaf", 1, 0, nullptr},
    {"CAN", "Five Cents", "George V, Silver", 1921, " ", "", 1, 0, nullptr},
    {"CAN", "Ten Cents", "George V", 1936, " ", "Dot", 1, 0, nullptr},
    {"CAN", "Ten Cents", "Elizabeth II, 50% Silver", 1967, " ", "Centennial, Mackerel", 1, 0, nullptr},
    {"CAN", "Dollars", "Elizabeth II, Silver Voyageur", 1967, " ", "Centennial, Goose", 1, 0, nullptr},
    {"CAN", "Twenty Cents", "Victoria", 1858, " ", "", 1, 0, nullptr},
    {"CAN", "Twenty-Five Cents", "Victoria", 1875, "H", "", 1, 0, nullptr},
    {"CAN", "Fifty Cents", "George VI", 1947, " ", "Maple Leaf, Curved 7", 1, 0, nullptr},
    {"CAN", "Dollars", "George VI, Voyageur", 1948, " ", "", 1, 0, "18,780"},
    {"CAN", "Dollars", "George VI, Voyageur", 1942, " ", "", -1, 0, nullptr},
    {"US", "Half Cents", "Liberty Cap, Head Left", 1793, " ", "", 1, 0, "35,334"},
    {"US", "Half Cents", "Braided Hair", 1852, " ", "", 0, 1, nullptr},
    {"US", "Large Cents", "Flowing Hair", 1793, " ", "Chain Reverse", 1, 0, "36,103"},
    {"US", "Large Cents", "Classic Head", 1815, " ", "", -1, 0, nullptr},
    {"US", "Large Cents", "Braided Hair", 1857, " ", "", 1, 0, nullptr},
    {"US", "Half Dimes", "Capped Bust", 1837, " ", "", 1, 0, nullptr},
    {"US", "Dimes", "Draped Bust, Heraldic Eagle", 1806, " ", "", -1, 0, nullptr},
    {"US", "Quarter Dollars", "Capped Bust", 1827, " ", "", 0, 1, nullptr},
    {"US", "Half Dollars", "Capped Bust, Reeded Edge", 1838, "O", "", 0, 1, nullptr},
    {"US", "Dollars", "Flowing Hair", 1794, " ", "", 1, 0, "1,758"},
    {"US", "Dollars", "Draped Bust, Heraldic Eagle", 1804, " ", "", 0, 1, nullptr},
    {"US", "Gold Dollars", "Indian Princess, Large Head", 1875, " ", "", 1, 0, "400"},
    {"US", "Gold Dollars", "Liberty Head", 1849, "C", "", 1, 0, nullptr},
    {"US", "Quarter Eagles", "Classic Head", 1839, "O", "", 1, 0, nullptr},
    {"US", "Half Eagles", "Capped Bust Right, Heraldic", 1795, " ", "Heraldic Eagle", 1, 0, nullptr},
    {"US", "Half Eagles", "Capped Head Left", 1816, " ", "", -1, 0, nullptr},
    {"US", "Eagles", "Capped Bust Right, Heraldic", 1804, " ", "", 1, 0, nullptr},
    {"GBR", "Ten Pence", "Machin, NEW", 1968, " ", "", 1, 0, nullptr},
    {"GBR", "Half Penny", "Machin, NEW", 1972, " ", "", 0, 1, nullptr},
    {"GBR", "Fifty Pence", "Machin, NEW", 1973, " ", "", -1, 0, nullptr},
    {"GBR", "Fifty Pence", "Maklouf", 1997, " ", "", 1, 1, nullptr},
    {"GBR", "One Pound", "Round, Rank-Broadley", 2010, " ", "Belfast", 1, 1, nullptr},
    {"GBR", "One Pound", "Twelve-Sided, Clark", 2016, " ", "", 1, 1, nullptr},
    {"GBR", "Fifty Pence Commemoratives", "Rank-Broadley", 2009, " ", "Kew Gardens", 1, 0, "210,000"},
    {"DEU", "2 Euro", "Eagle", 2002, "J", "", 1, 0, nullptr},
    {"DEU", "2 Euro Commemoratives", "National and Common Issues", 2006, "A", "Schleswig-Holstein", 1, 0, nullptr},
    {"DEU", "2 Euro Commemoratives", "National and Common Issues", 2007, "G", "Treaty of Rome", 1, 0, nullptr},
    {"GRC", "2 Euro", "Europa and the Bull", 2002, "S", "", 1, 0, nullptr},
    {"FIN", "1 Euro Cent", "Heraldic Lion", 1999, " ", "", 1, 0, nullptr},
    {"VAT", "1 Euro", "Sede Vacante", 2005, " ", "", 1, 0, nullptr},
    {"NLD", "2 Euro", "Beatrix", 2014, " ", "", -1, 0, nullptr},
    {"CAN", "Gold Maple Leafs", "One Ounce", 1979, " ", "", 1, 0, nullptr},
    {"CAN", "Silver Maple Leafs", "One Ounce", 1988, " ", "", 1, 0, nullptr},
};

// Index of the country with that abbreviation, or -1 if there is none.
int16_t FindCountry(const MasterDb& m, const char* abbrev) {
    for (std::size_t i = 0; i < m.mCountry.size(); ++i)
        if (m.mCountry[i].sAbbrev == abbrev) return static_cast<int16_t>(i);
    return -1;
}

// Scans every type and keeps the last match, so with repeated names the highest index wins; -1 if
// there is none.
int16_t FindType(const MasterDb& m, const char* country, const char* category, const char* name) {
    int16_t type = -1;
    for (int16_t i = 0; i < m.iTypes(); ++i) {
        const TypeRec& t = m.mType[static_cast<std::size_t>(i)];
        const CategoryRec& c = CategoryOfType(m, t);
        if (t.sName == name && c.sName == category &&
            m.mCountry[static_cast<std::size_t>(c.iCountry)].sAbbrev == country)
            type = i;
    }
    return type;
}

// For each entry, finds the type and then the coin with the same year, mint and variety. regular
// -1 requires no such coin; otherwise both flags must match and, where given, the mintage text
// exactly as written, commas included.
TEST(Starter, KeyDatesVarietiesAndProofOnlyIssues) {
    const MasterDb& m = StarterApp().master;
    for (const Expected& e : kExpected) {
        std::string what = std::string(e.country) + " " + e.category + " / " + e.type + " " +
                           std::to_string(e.year) + e.mint + " " + e.variety;
        int16_t type = FindType(m, e.country, e.category, e.type);
        ASSERT_GE(type, 0) << "no type " << what;
        const CoinRec* coin = nullptr;
        // With repeated coins the last match is kept; the uniqueness test rules repeats out.
        for (const CoinRec& c : m.mCoin)
            if (c.iType == type && c.iYear == e.year && c.sMint == e.mint && c.sVariety == e.variety) coin = &c;
        if (e.regular < 0) {
            EXPECT_EQ(coin, nullptr) << "never struck: " << what;
            continue;
        }
        // A coin expected to exist must be found before its flags are read.
        ASSERT_NE(coin, nullptr) << "missing: " << what;
        EXPECT_EQ(IsSet(coin->bRegular), e.regular == 1) << what;
        EXPECT_EQ(IsSet(coin->bProof), e.proof == 1) << what;
        // Mintages are compared as text.
        if (e.mintage) EXPECT_EQ(coin->sMintage, e.mintage) << what;
    }
}

// Standard fine weights in troy ounces: weight times fineness.
struct FineWeight {
    const char* country;
    const char* category;
    const char* type;
    // The metal code TypeRec::iMetal must hold; the table pairs silver types with 2, gold with 3
    // and platinum with 4.
    int16_t metal;
    // Expected fWeight, compared with ==, so the stored float must be the same float as the
    // literal.
    float ounces;
};

// Rows with 0.0f check that base-metal types carry no weight at all.
const FineWeight kFineWeights[] = {
    {"US", "Three Cents", "Silver", 2, 0.0217f},
    {"US", "Nickel Five Cents", "Jefferson, Wartime Silver", 2, 0.0563f},
    {"US", "Nickel Five Cents", "Jefferson", 1, 0.0f},
    {"US", "Half Dimes", "Seated Liberty", 2, 0.0360f},
    {"US", "Dimes", "Barber", 2, 0.0723f},
    {"US", "Dimes", "Winged Liberty Head (Mercury)", 2, 0.0723f},
    {"US", "Dimes", "Roosevelt, Silver", 2, 0.0723f},
    {"US", "Dimes", "Roosevelt, Clad", 7, 0.0f},
    {"US", "Quarter Dollars", "Standing Liberty", 2, 0.1808f},
    {"US", "Quarter Dollars", "Washington, Silver", 2, 0.1808f},
    {"US", "Quarter Dollars", "Washington, Clad", 7, 0.0f},
    {"US", "Half Dollars", "Walking Liberty", 2, 0.3617f},
    {"US", "Half Dollars", "Franklin", 2, 0.3617f},
    {"US", "Half Dollars", "Kennedy, 90% Silver", 2, 0.3617f},
    {"US", "Half Dollars", "Kennedy, 40% Silver", 2, 0.1479f},
    {"US", "Half Dollars", "Kennedy, Clad", 7, 0.0f},
    {"US", "Dollars", "Trade", 2, 0.7874f},
    {"US", "Dollars", "Morgan", 2, 0.7734f},
    {"US", "Dollars", "Peace", 2, 0.7734f},
    {"US", "Dollars", "Eisenhower, 40% Silver", 2, 0.3161f},
    {"US", "Dollars", "Eisenhower", 7, 0.0f},
    {"US", "Quarter Eagles", "Indian Head", 3, 0.1209f},
    {"US", "Half Eagles", "Liberty Head", 3, 0.2419f},
    {"US", "Eagles", "Indian Head", 3, 0.4838f},
    {"US", "Double Eagles", "Saint-Gaudens", 3, 0.9675f},
    {"US", "Silver Eagles", "One Ounce", 2, 1.0f},
    {"US", "Gold Eagles", "One Ounce", 3, 1.0f},
    {"US", "Gold Eagles", "Tenth Ounce", 3, 0.1f},
    {"US", "Platinum Eagles", "Quarter Ounce", 4, 0.25f},
    {"US", "Dollars", "Draped Bust, Heraldic Eagle", 2, 0.7735f},
    {"US", "Half Dollars", "Capped Bust, Reeded Edge", 2, 0.3866f},
    {"US", "Gold Dollars", "Liberty Head", 3, 0.0484f},
    {"US", "Eagles", "Capped Bust Right", 3, 0.5158f},
    {"US", "Large Cents", "Coronet", 0, 0.0f},
    {"GBR", "Fifty Pence", "Clark", 1, 0.0f},
    {"DEU", "2 Euro", "Eagle", 8, 0.0f},
    {"CAN", "Five Cents", "George V, Sterling", 2, 0.0347f},
    {"CAN", "Five Cents", "George V, Silver", 2, 0.0300f},
    {"CAN", "Ten Cents", "Victoria", 2, 0.0691f},
    {"CAN", "Ten Cents", "George VI", 2, 0.0600f},
    {"CAN", "Ten Cents", "Elizabeth II, Silver", 2, 0.0600f},
    {"CAN", "Ten Cents", "Elizabeth II, 50% Silver", 2, 0.0375f},
    {"CAN", "Ten Cents", "Elizabeth II", 1, 0.0f},
    {"CAN", "Twenty Cents", "Victoria", 2, 0.1382f},
    {"CAN", "Twenty-Five Cents", "George V, Sterling", 2, 0.1734f},
    {"CAN", "Twenty-Five Cents", "George V", 2, 0.1500f},
    {"CAN", "Twenty-Five Cents", "Elizabeth II, 50% Silver", 2, 0.0937f},
    {"CAN", "Fifty Cents", "Edward VII", 2, 0.3456f},
    {"CAN", "Fifty Cents", "Elizabeth II, Silver", 2, 0.3000f},
    {"CAN", "Fifty Cents", "Elizabeth II", 1, 0.0f},
    {"CAN", "Dollars", "George V, Voyageur", 2, 0.6000f},
    {"CAN", "Dollars", "Elizabeth II, Silver Voyageur", 2, 0.6000f},
    {"CAN", "Dollars", "Elizabeth II, Voyageur", 1, 0.0f},
    {"CAN", "Gold Maple Leafs", "Twentieth Ounce", 3, 0.05f},
    {"CAN", "Platinum Maple Leafs", "One Ounce", 4, 1.0f},
};

// Each named type must exist, carry the metal code and have exactly the listed fine weight, e.g.
// 0.7734f for the Morgan dollar.
TEST(Starter, FineWeightsOfThePreciousMetalTypes) {
    const MasterDb& m = StarterApp().master;
    for (const FineWeight& w : kFineWeights) {
        std::string what = std::string(w.country) + " " + w.category + " / " + w.type;
        int16_t type = FindType(m, w.country, w.category, w.type);
        ASSERT_GE(type, 0) << "no type " << what;
        const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
        EXPECT_EQ(t.iMetal, w.metal) << what;
        // An exact float comparison, so the catalogue must store the listed figure with no
        // rounding difference.
        EXPECT_EQ(t.fWeight, w.ounces) << what;
    }
}

// Each row names a coin by year, mint and variety and the one type it must lie in.
TEST(Starter, EachAlloyOfASeriesIsATypeOfItsOwn) {
    // The coins of a year struck in two alloys lie in two types, so that
    // each coin takes its type's metal and fine weight.
    struct Split {
        const char* category;
        const char* type;
        int16_t year;
        const char* mint;
        const char* variety;
    };
    // The 1942 P and 1945 S nickels are silver, the 1942 D and 1946 S not; the Kennedy halves move
    // from 90% to 40% silver to clad by year.
    const Split kSplits[] = {
        {"Nickel Five Cents", "Jefferson, Wartime Silver", 1942, "P", ""},
        {"Nickel Five Cents", "Jefferson", 1942, "D", ""},
        {"Nickel Five Cents", "Jefferson, Wartime Silver", 1945, "S", ""},
        {"Nickel Five Cents", "Jefferson", 1946, "S", ""},
        {"Half Dollars", "Kennedy, 90% Silver", 1964, "D", ""},
        {"Half Dollars", "Kennedy, 40% Silver", 1965, " ", ""},
        {"Half Dollars", "Kennedy, 40% Silver", 1970, "D", ""},
        {"Half Dollars", "Kennedy, Clad", 1971, "D", ""},
        {"Dollars", "Eisenhower, 40% Silver", 1971, "S", "40% Silver"},
        {"Dollars", "Eisenhower", 1971, "D", ""},
    };
    const MasterDb& m = StarterApp().master;
    for (const Split& s : kSplits) {
        int16_t type = FindType(m, "US", s.category, s.type);
        ASSERT_GE(type, 0) << s.type;
        int found = 0;
        // Counts the coins with the row's year, mint and variety in the row's category; exactly
        // one must exist, in the named type.
        for (const CoinRec& c : m.mCoin)
            if (c.iYear == s.year && c.sMint == s.mint && c.sVariety == s.variety) {
                const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
                // Skips coins of other categories that share year, mint and variety.
                if (CategoryOfType(m, t).sName != s.category) continue;
                EXPECT_EQ(c.iType, type) << s.type << " " << s.year << s.mint;
                ++found;
            }
        EXPECT_EQ(found, 1) << s.type << " " << s.year << s.mint;
    }
    // Canada: sterling to 1919, 80% from 1920; 50% silver in 1967 and 1968
    // beside the 80% coins of 1967 and the nickel of 1968.
    for (const char* category : {"Ten Cents", "Twenty-Five Cents"}) {
        int16_t silver = FindType(m, "CAN", category, "Elizabeth II, Silver");
        int16_t half = FindType(m, "CAN", category, "Elizabeth II, 50% Silver");
        int16_t nickel = FindType(m, "CAN", category, "Elizabeth II");
        ASSERT_TRUE(silver >= 0 && half >= 0 && nickel >= 0) << category;
        // Multisets keep counts, so a second coin of one type in the same year fails the
        // comparison as well.
        std::multiset<int16_t> of1967, of1968;
        for (const CoinRec& c : m.mCoin) {
            if (c.iYear == 1967 && (c.iType == silver || c.iType == half || c.iType == nickel)) of1967.insert(c.iType);
            if (c.iYear == 1968 && (c.iType == silver || c.iType == half || c.iType == nickel)) of1968.insert(c.iType);
        }
        // In 1967 one 80% silver coin and one 50% coin; in 1968 one 50% coin and one nickel coin.
        EXPECT_EQ(of1967, (std::multiset<int16_t>{silver, half})) << category;
        EXPECT_EQ(of1968, (std::multiset<int16_t>{half, nickel})) << category;
        int16_t sterling = FindType(m, "CAN", category, "George V, Sterling");
        int16_t eighty = FindType(m, "CAN", category, "George V");
        ASSERT_TRUE(sterling >= 0 && eighty >= 0) << category;
        // The sterling type ends in 1919 and the 80% one starts in 1920.
        EXPECT_EQ(m.mType[static_cast<std::size_t>(sterling)].iEndYear, 1919) << category;
        EXPECT_EQ(m.mType[static_cast<std::size_t>(eighty)].iStartYear, 1920) << category;
    }
}

// With the named file missing, InstallStarter returns false and the catalogue holds no coins.
TEST(Starter, MissingStarterFileLeavesTheEmptyCatalogue) {
    TestApp t;
    ::setenv("VELMORA_STARTER", (t.dir / "none.csf").c_str(), 1);
    EXPECT_FALSE(InstallStarter(t.app));
    ::unsetenv("VELMORA_STARTER");
    EXPECT_FALSE(NoMasterFiles(t.app)) << "the empty files are there";
    EXPECT_EQ(t.app.master.lCoins(), 0);
}


// Names are split on commas, blanks around them and case are ignored, and repeats and empty items
// between names are accepted; an unknown name, or a text with no name at all, refuses the whole
// list.
TEST(StarterRegions, ParsedFromTheToolsList) {
    struct Case {
        const char* text;
        std::optional<std::string> regions;  // bits from "us" on, nullopt: refused
    } const kCases[] = {
        {"us,canada,euro,uk,bullion", "11111"}, {"euro", "00100"}, {" US , Bullion", "10001"},
        {"uk,,uk", "00010"}, {"mars", std::nullopt}, {"us,mars", std::nullopt}, {"", std::nullopt},
        {",", std::nullopt},
    };
    for (const Case& c : kCases) {
        std::optional<StarterRegions> r = ParseStarterRegions(c.text);
        ASSERT_EQ(r.has_value(), c.regions.has_value()) << c.text;
        if (!r) continue;
        std::string bits;
        // One character per entry of kStarterRegionInfo, in its order, which the cases show as us,
        // canada, euro, uk, bullion.
        for (const StarterRegionInfo& info : kStarterRegionInfo) bits += Has(*r, info.region) ? '1' : '0';
        EXPECT_EQ(bits, *c.regions) << c.text;
    }
}

// Returns the sorted, comma-joined set of region keys of all categories, with "none" for a
// category RegionOf places in no region.
std::string Regions(const MasterDb& m) {
    std::set<std::string> keys;
    for (const CategoryRec& c : m.mCategory) {
        std::optional<StarterRegion> r = RegionOf(m.mCountry[static_cast<std::size_t>(c.iCountry)], c);
        keys.insert(r ? std::string(kStarterRegionInfo[static_cast<std::size_t>(*r)].key) : "none");
    }
    std::string out;
    // The empty check puts a comma only between keys.
    for (const std::string& k : keys) out += (out.empty() ? "" : ",") + k;
    return out;
}

// Sets VELMORA_STARTER to the repository's data file for the object's lifetime; the destructor
// unsets it even when an assertion ends the test early.
struct StarterFile {
    StarterFile() { ::setenv("VELMORA_STARTER", VELMORA_SOURCE_DIR "/data/starter.csf", 1); }
    ~StarterFile() { ::unsetenv("VELMORA_STARTER"); }
    static std::filesystem::path Path() { return VELMORA_SOURCE_DIR "/data/starter.csf"; }
};

TEST(StarterRegions, EveryCategoryOfTheStarterCatalogueHasARegion) {
    // Every category of the full catalogue falls in one of the five regions; none yields "none".
    EXPECT_EQ(Regions(StarterApp().master), "bullion,canada,euro,uk,us");
}

TEST(StarterRegions, AFirstRunInstallsOnlyTheChosenRegions) {
    StarterFile file;
    TestApp t;
    // Installs the euro categories only, 24 countries.
    ASSERT_TRUE(InstallStarter(t.app, *ParseStarterRegions("euro")));
    EXPECT_TRUE(t.ui.messages.empty());
    const MasterDb& m = t.app.master;
    EXPECT_EQ(Regions(m), "euro");
    EXPECT_EQ(m.iCountries(), 24);
    // Every coin of the euro and nothing else, with the reference tables.
    std::size_t euroCoins = 0;
    // Counts the full catalogue's coins whose country's currency is "Euro"; the euro install must
    // hold exactly that many.
    const MasterDb& all = StarterApp().master;
    for (const CoinRec& c : all.mCoin) {
        const CategoryRec& cat = CategoryOfType(all, all.mType[static_cast<std::size_t>(c.iType)]);
        if (all.mCountry[static_cast<std::size_t>(cat.iCountry)].sCurrency == "Euro") ++euroCoins;
    }
    EXPECT_EQ(static_cast<std::size_t>(m.lCoins()), euroCoins);
    // Grades, mints and services are installed whole whatever regions are chosen.
    EXPECT_EQ(m.mGrade.size(), all.mGrade.size());
    EXPECT_EQ(m.mMint.size(), all.mMint.size());
    EXPECT_EQ(m.mService.size(), all.mService.size());
    // Saved, it loads again and passes the check.
    TestApp again;
    std::filesystem::copy(t.dir, again.dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(LoadMaster(again.app), 0);
    EXPECT_TRUE(again.ui.messages.empty());
    EXPECT_EQ(again.app.master.lCoins(), m.lCoins());
}

// Adding every region to an initialized empty catalogue must equal a full install, checked through
// the exported CSF bytes; the coin and type counts reported must match the full catalogue's.
TEST(StarterRegions, AddingEveryRegionToAnEmptyCatalogueGivesTheWholeStarterCatalogue) {
    TestApp t;
    InitMasterDatabase(t.app);
    StarterAdded added = AddStarterRegions(t.app, StarterFile::Path(), AllStarterRegions());
    ASSERT_TRUE(added.done);
    EXPECT_EQ(added.coins, StarterApp().master.lCoins());
    EXPECT_EQ(added.types, StarterApp().master.iTypes());
    TestApp whole;
    // whole starts with t's settings, so no difference in settings can make the two exports
    // differ.
    whole.settings.values = t.settings.values;
    // Needed only for InstallStarter; AddStarterRegions is given the path directly.
    StarterFile file;
    ASSERT_TRUE(InstallStarter(whole.app));
    exportCSF(t.app, t.Path("added.csf"), caller::kQuiet);
    exportCSF(whole.app, whole.Path("whole.csf"), caller::kQuiet);
    EXPECT_EQ(ReadBytes(t.Path("added.csf")), ReadBytes(whole.Path("whole.csf")));
}

// User edits are made and saved first; adding regions must keep every edit and must not bring back
// the deleted coin.
TEST(StarterRegions, ARegionAddedLaterLeavesWhatTheUserAddedAndChanged) {
    StarterFile file;
    TestApp t;
    ASSERT_TRUE(InstallStarter(t.app, *ParseStarterRegions("us,bullion")));
    MasterDb& m = t.app.master;
    // The user renames a country, writes a note, changes a mintage and a
    // value, deletes a coin of a type and adds a country of their own.
    m.mCountry[static_cast<std::size_t>(FindCountry(m, "US"))].sName = "USA";
    int16_t morgan = FindType(m, "US", "Dollars", "Morgan");
    ASSERT_GE(morgan, 0);
    m.mType[static_cast<std::size_t>(morgan)].sTypeNotes = "My notes";
    // Finds the first coin of the Morgan type; the coin right after it is the one erased.
    std::size_t first = 0;
    while (m.mCoin[first].iType != morgan) ++first;
    m.mCoin[first].sMintage = "12";
    m.mValue[first][3] = 42.0f;
    const std::string firstKey = CoinKey(m, m.mCoin[first], false, t.app.locale);
    std::size_t second = first + 1;
    const std::string deletedKey = CoinKey(m, m.mCoin[second], false, t.app.locale);
    // The coin and its value row are erased at the same index so the two tables stay aligned.
    m.mCoin.erase(second);
    m.mValue.erase(second);
    InsertCountry(m, {"XX", "Freedonia", "Ducat"}, t.app.locale);
    m.bMasterChanged.fill(true);
    // Saved, so the reload at the end compares memory with what the additions saved.
    ASSERT_EQ(SaveMaster(t.app), 0);
    const int32_t before = m.lCoins();

    StarterAdded added = AddStarterRegions(t.app, StarterFile::Path(), *ParseStarterRegions("euro,uk"));
    ASSERT_TRUE(added.done);
    // 25 countries are added: the 24 of the euro plus one more for uk.
    EXPECT_EQ(added.countries, 25);
    EXPECT_EQ(m.lCoins(), before + added.coins);
    EXPECT_EQ(Regions(m), "bullion,euro,uk,us");
    EXPECT_EQ(m.mCountry[static_cast<std::size_t>(FindCountry(m, "US"))].sName, "USA");
    EXPECT_GE(FindCountry(m, "XX"), 0);
    morgan = FindType(m, "US", "Dollars", "Morgan");
    EXPECT_EQ(m.mType[static_cast<std::size_t>(morgan)].sTypeNotes, "My notes");
    int found = 0;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const std::string key = CoinKey(m, m.mCoin[i], false, t.app.locale);
        // The key of the erased coin must not appear among the coins after the euro and uk
        // additions.
        EXPECT_NE(key, deletedKey) << "a region of its own does not bring back a coin the user deleted";
        if (key == firstKey) {
            EXPECT_EQ(m.mCoin[i].sMintage, "12");
            EXPECT_EQ(m.mValue[i][3], 42.0f);
            ++found;
        }
    }
    EXPECT_EQ(found, 1);

    // Adding the United States again brings back only the deleted coin,
    // numbered after the type's own.
    added = AddStarterRegions(t.app, StarterFile::Path(), *ParseStarterRegions("us"));
    // Adding "us" again restores just the erased coin; the existing countries, categories and
    // types add nothing.
    ASSERT_TRUE(added.done);
    EXPECT_EQ(added.coins, 1);
    EXPECT_EQ(added.countries + added.categories + added.types, 0);
    // The restored coin's iSeqNo must equal the highest in the Morgan type, so it is numbered
    // after all the type's others.
    int16_t maxSeq = 0, restoredSeq = 0;
    for (const CoinRec& c : m.mCoin) {
        if (c.iType != morgan) continue;
        if (CoinKey(m, c, false, t.app.locale) == deletedKey) restoredSeq = c.iSeqNo;
        maxSeq = std::max(maxSeq, c.iSeqNo);
    }
    EXPECT_EQ(restoredSeq, maxSeq);

    // What was saved is what is in memory.
    TestApp again;
    // A fresh app loading a copy of the files holds as many coins as memory does.
    std::filesystem::copy(t.dir, again.dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(LoadMaster(again.app), 0);
    EXPECT_EQ(again.app.master.lCoins(), m.lCoins());
}

// One country is inserted so the test can show it is still alone after both failed additions.
TEST(StarterRegions, AStarterFileThatCannotBeReadChangesNothing) {
    TestApp t;
    InitMasterDatabase(t.app);
    InsertCountry(t.app.master, {"XX", "Freedonia", "Ducat"}, t.app.locale);
    // A missing file fails.
    EXPECT_FALSE(AddStarterRegions(t.app, t.dir / "none.csf", AllStarterRegions()).done);
    // A file whose coin stands under a type of no category is corrupt.
    WriteBytes(t.Path("bad.csf"), "{BEGIN CSF}\r\n[COUNTRY]\r\n[END COUNTRY]\r\n[TYPE]\r\nT~Nowhere~1909~ ~0~0~0~~~~\r\n"
                                  "[COINS]\r\n1909~ ~ ~?~1~0~0~\r\n[END COINS]\r\n[END TYPE]\r\n");
    // The TYPE line names category "Nowhere", which no section of the file defines; the addition
    // fails, and the catalogue keeps its one country and no coins.
    EXPECT_FALSE(AddStarterRegions(t.app, t.Path("bad.csf"), AllStarterRegions()).done);
    EXPECT_EQ(t.app.master.iCountries(), 1);
    EXPECT_EQ(t.app.master.lCoins(), 0);
}

}  // namespace
}  // namespace velmora::test
