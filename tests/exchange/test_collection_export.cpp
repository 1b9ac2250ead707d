// A collection export the size and mess of a real one, brought in: every
// row lands on the coin its preview names, or is an honest question; coins
// the import adds are apart from each other and from the catalogue's; a
// second import adds nothing. Plus the match rules that real exports need.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "exchange/CollectionImport.h"
#include "exchange/CollectionWorld.h"
#include "exchange/Exchange.h"
#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Text.h"
#include "support/Fakes.h"
#include "support/StarterCatalogue.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Numista's collection export, every column it writes.
const char* const kHeader =
    "\"Country\",\"Issuer\",\"Ruling authority\",\"Currency\",\"Face value\",\"Reference\",\"N# number (with link)\","
    "\"Title\",\"Type\",\"Year range\",\"Shape\",\"Composition\",\"Weight\",\"Diameter\",\"Length\",\"Width\","
    "\"Thickness\",\"Orientation\",\"Year\",\"Gregorian year\",\"Mintmark\",\"Marks\",\"References\",\"Comment\","
    "\"Quantity\",\"For exchange\",\"Grade\",\"Collection\",\"From set\",\"Buying price (USD)\",\"Estimate (USD)\","
    "\"Private comment\",\"Public comment\",\"Storage location\",\"Acquisition place\",\"Acquisition date\","
    "\"Serial number\",\"Internal ID\",\"Weight\",\"Size\",\"Axis\",\"Third-party grading\",\"Grade\",\"Details\","
    "\"Slab number\",\"CAC sticker\"\n";

// One row of the export. RealExport fills it by position, so a brace list sets country, currency,
// face, title, kind, composition, weight, year, mint, comment, quantity, grade, fromSet, price and
// privateComment in that order. Fields left out keep quantity "1" and grade "VF"; the rest stay
// empty.
struct Piece {
    std::string country{}, currency{}, face{}, title{}, kind{}, composition{}, weight{}, year{}, mint{}, comment{},
        quantity = "1", grade = "VF", fromSet{}, price{}, privateComment{};
};

// Wraps a cell in double quotes and doubles each quote inside it. So 1 Cent "Lincoln Memorial
// Cent" is written as "1 Cent ""Lincoln Memorial Cent""", and no comma or quote in a title splits
// the cell.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The rows of the export, with the ids Numista gives them (from 9001).
std::string ExportText(const std::vector<Piece>& pieces) {
    // The header ends in a bare line feed while every row below ends in CR LF, so the reader meets
    // both line endings in one file.
    std::string out = kHeader;
    // Ids run 9001, 9002, ... in row order. RecordsByRow subtracts 9000, so the record of the n-th
    // data row is found under n, the line number the plan gives that source row.
    int id = 9001;
    for (const Piece& p : pieces) {
        // Forty-six cells, one per header column and in its order. The country fills both Country
        // and Issuer, and the year fills both Year and Gregorian year. Shape and orientation are
        // constant, and the id goes under Internal ID. The second Weight and Grade columns and the
        // slab columns stay empty.
        const std::vector<std::string> cells = {
            p.country, p.country, "", p.currency, p.face, "", "", p.title, p.kind, "", "Round", p.composition,
            p.weight, "", "", "", "", "Medal alignment", p.year, p.year, p.mint, "", "", p.comment, p.quantity,
            "false", p.grade, "", p.fromSet, p.price, "", p.privateComment, "", "", "", "", "",
            std::to_string(id++), "", "", "", "", "", "", "", ""};
        // A comma goes before every cell but the first.
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + Quoted(cells[i]);
        out += "\r\n";
    }
    return out;
}

// Each of these five states gives two rows: one marked as a proof by its comment, and one marked
// only by the set it came from.
const char* const kStates1999[] = {"Delaware", "Pennsylvania", "New Jersey", "Georgia", "Connecticut"};
// The second test expects exactly this many distinct added coins, one per design.
const char* const kCookDesigns[] = {"Collie", "Rooster", "Monkey", "Pig", "Rabbit", "Horse", "Dragon", "Snake"};

// A few hundred rows of what a US collector with a world box exports.
std::vector<Piece> RealExport() {
    // The loops below give 351 rows: 142 cents, 136 dimes and quarters, 10 state quarters, 8 Cook
    // Islands cents and 2 commemoratives. Then come 4 pieces without a face value, 6 of other
    // currencies, 2 with letters outside Windows-1252, 14 with unreadable values, 4 alike dimes
    // and 23 Canadian quarters.
    std::vector<Piece> v;
    const std::string us = "United States";
    // Memorial cents, regular and proof (Numista says proof in the comment).
    for (int year = 1959; year <= 2008; ++year) {
        // From 1982 on the cent is written as zinc, before that as bronze, so one type meets two
        // compositions.
        const std::string metal = year >= 1982 ? "Copper plated zinc" : "Bronze";
        // The cent without a mint: quantity 1, grade XF.
        v.push_back({us, "Dollar", "0.01", "1 Cent \"Lincoln Memorial Cent\"", "Standard circulation coin", metal,
                     "2.5", std::to_string(year), "", "", "1", "XF"});
        // The D-mint cent: quantity 2, grade UNC.
        v.push_back({us, "Dollar", "0.01", "1 Cent \"Lincoln Memorial Cent\"", "Standard circulation coin", metal,
                     "2.5", std::to_string(year), "D", "", "2", "UNC"});
        // From 1968 on, an S-mint cent whose comment says Proof; the second test expects the
        // comment to be what marks it.
        if (year >= 1968)
            v.push_back({us, "Dollar", "0.01", "1 Cent \"Lincoln Memorial Cent\"", "Standard circulation coin", metal,
                         "2.5", std::to_string(year), "S", "Proof", "1", "PF65"});
    }
    // A proof-only coin the row does not call a proof.
    v.push_back({us, "Dollar", "0.01", "1 Cent \"Lincoln Memorial Cent\"", "Standard circulation coin",
                 "Copper plated zinc", "2.5", "1984", "S", "", "1", "MS63"});
    // Roosevelt dimes and Washington quarters, with both mints.
    for (int year = 1965; year <= 1998; ++year)
        for (const char* mint : {"", "D"}) {
            // The inner loop gives mint "" or "D"; quantity and grade keep their defaults.
            v.push_back({us, "Dollar", "0.10", "1 Dime \"Roosevelt Dime\"", "Standard circulation coin",
                         "Copper-nickel clad copper", "2.27", std::to_string(year), mint});
            v.push_back({us, "Dollar", "0.25", "25 Cents \"Washington Quarter\"", "Standard circulation coin",
                         "Copper-nickel clad copper", "5.67", std::to_string(year), mint});
        }
    // The 1999 state quarters struck as proofs, told by the comment or the set.
    for (const char* state : kStates1999) {
        // Only the comment marks this one as a proof.
        v.push_back({us, "Dollar", "0.25", std::string("25 Cents \"Washington Quarter\" (") + state + ")",
                     "Circulating commemorative coin", "Copper-nickel clad copper", "5.67", "1999", "S", "Proof"});
        // This row has no comment; only the From set cell names a proof set, yet the second test
        // still expects the catalogue's proof coin.
        v.push_back({us, "Dollar", "0.25", std::string("25 Cents \"Washington Quarter\" (") + state + ")",
                     "Circulating commemorative coin", "Copper-nickel clad copper", "5.67", "1999", "S", "", "1",
                     "VF", "1999 United States Mint Proof Set"});
    }
    // Designs the catalogue does not have, some of them sharing every part of
    // the key but the design.
    for (const char* design : kCookDesigns)
        v.push_back({"Cook Islands", "New Zealand dollar", "0.01", std::string("1 Cent - Elizabeth II (") + design + ")",
                     "Non-circulating coin", "Aluminium", "0.9", "2003", ""});
    // Face 0.5, with the title's first character written as two UTF-8 bytes. The second test
    // expects it added as a coin of its own, not matched to a catalogue half dollar.
    v.push_back({us, "Dollar", "0.5", "\xC2\xBD Dollar - Apollo 11 50th Anniversary", "Non-circulating coin",
                 "Copper-nickel clad copper", "11.34", "2019", "D"});
    // Shares the word Delaware with a 1999 state quarter; it is expected to be added, not matched.
    v.push_back({us, "Dollar", "1", "1 Dollar - American Innovation (Delaware)", "Circulating commemorative coin",
                 "Manganese brass clad copper", "8.1", "2019", "P"});
    // Pieces without a face value, and pieces that say they are no coin.
    v.push_back({us, "", "", "1 oz Silver Round - Walking Liberty", "Exonumia", "Silver (.999)", "31.1", "2020", ""});
    // No currency and no face value, though the title names 5 Cents; the second test checks it is
    // not filed as a half dime.
    v.push_back({us, "", "", "Token - Good for 5 Cents in Trade", "Token", "Brass", "3", "1890", ""});
    v.push_back({us, "", "", "Souvenir Medal - Lincoln", "Medal", "Bronze", "12", "1957", ""});
    v.push_back({us, "", "", "Elongated Cent - Golden Gate", "Exonumia", "Copper", "3", "1995", ""});
    // Other currencies, other metals.
    v.push_back({"Germany", "Mark", "50000000", "50 Million Mark", "Banknote", "Paper", "", "1923", ""});
    // Banknotes carry no weight, so the type added for them must have no fine weight.
    v.push_back({"Japan", "Yen", "10000", "10000 Yen - Fukuzawa Yukichi", "Banknote", "Paper", "", "2004", ""});
    // 33.625 g of .925 silver is 31.103 g fine, about 1.0 troy ounce, the fine weight the second
    // test expects on the added type.
    v.push_back({"Mexico", "Peso", "1", "1 Onza - Libertad", "Non-circulating coin", "Silver (.925)", "33.625", "1982",
                 "Mo"});
    // 31.107 g at .9999 is 31.104 g, also about 1.0 troy ounce of gold.
    v.push_back({"Australia", "Australian dollar", "100", "100 Dollars - Elizabeth II (Kangaroo)", "Bullion",
                 "Gold (.9999)", "31.107", "2000", ""});
    // The composition names gold, yet it must be read as another metal with no fineness.
    v.push_back({"Sweden", "Krona", "10", "10 Kronor - Carl XVI Gustaf", "Standard circulation coin", "Nordic gold",
                 "6.6", "1991", ""});
    // A polymer note whose composition starts with Gold; it too must count as another metal.
    v.push_back({"Canada", "Canadian dollar", "20", "20 Dollars - Elizabeth II", "Banknote",
                 "Gold-deposited polymer", "", "2012", ""});
    // Letters the files cannot hold.
    v.push_back({"Czechoslovakia", "Koruna", "0.1", "10 Hal\xC3\xA9\xC5\x99\xC5\xAF", "Standard circulation coin",
                 "Aluminium", "0.7", "1953", ""});
    // The private comment is split into two literals because a hex escape keeps reading hex
    // digits, so in one literal the d would join the escape before it. The second test expects the
    // place name transliterated and the last character kept as its [U+...] code.
    v.push_back({"Poland", "Zloty", "1", "1 Z\xC5\x82oty", "Standard circulation coin", "Aluminium", "2", "1949", "",
                 "", "1", "VF", "", "", "Bought in \xC5\x81\xC3\xB3" "d\xC5\xBA (\xE2\x86\x91)"});
    // Values that cannot be read.
    for (const char* year : {"0", "99999", "abc", "", "1e3"})
        v.push_back({us, "Dollar", "0.5", "\xC2\xBD Dollar \"Kennedy Half Dollar\"", "Standard circulation coin",
                     "Silver (.900)", "12.5", year, ""});
    // Five quantities, none a whole number from 1 to 32,767, on otherwise readable rows. With the
    // five bad years above, they give the second test its five year reasons and five quantity
    // reasons.
    for (const char* qty : {"-5", "1e9", "NaN", "2.5", "40000"})
        v.push_back({us, "Dollar", "0.5", "\xC2\xBD Dollar \"Kennedy Half Dollar\"", "Standard circulation coin",
                     "Silver (.900)", "12.5", "1964", "D", "", qty});
    // Four prices that cannot be a cost; the second test expects cost 0 and the text kept in the
    // notes under the price column's name.
    for (const char* price : {"abc", "-3", "1e308", "NaN"}) {
        // The price comes after fromSet in the field order, so it is set on its own below rather
        // than in this brace list.
        Piece p{us, "Dollar", "1", "1 Dollar \"Morgan Dollar\"", "Standard circulation coin", "Silver (.900)",
                "26.73", "1921", "", "", "1", "AU"};
        p.price = price;
        v.push_back(p);
    }
    // A dime of a year two types share, four times alike.
    for (int i = 0; i < 4; ++i)
        v.push_back({us, "Dollar", "0.10", "1 Dime", "Standard circulation coin", "", "", "1916", ""});
    // Canada in words and numbers.
    for (int year = 1968; year <= 1990; ++year)
        v.push_back({"Canada", "Canadian dollar", "0.25", "25 Cents - Elizabeth II", "Standard circulation coin",
                     "Nickel", "5.07", std::to_string(year), ""});
    return v;
}

// Each test gets its own app, holding the starter catalogue and an empty inventory. pieces[i] is
// written as the i-th data row, so plan rows line up with it.
struct ExportImport : ::testing::Test {
    TestApp t;
    NoContainers containers;
    std::vector<Piece> pieces = RealExport();
    void SetUp() override {
        StarterAndEmptyInventory(t);
        // The file is written from the same pieces the tests count, which is why plan.rows.size()
        // must equal pieces.size().
        WriteBytes(t.Path("collection.csv"), ExportText(pieces));
    }
    // The preview: read and settled, nothing changed.
    CollectionPlan Preview(const CollectionImportOptions& options) {
        // Read only parses the file and settles the plan without writing anything, so an Import
        // after a Preview starts from the same catalogue.
        CollectionImport import(containers, SourceFormat::Numista, {}, options);
        Progress progress(t.app.ui, nullptr, caller::kQuiet);
        // Read returns an error value that tests false when the file was read.
        EXPECT_FALSE(import.Read(t.app, t.Path("collection.csv"), progress));
        return import.plan();
    }
    CollectionPlan Import(const CollectionImportOptions& options) {
        CollectionImport import(containers, SourceFormat::Numista, {}, options);
        EXPECT_TRUE(RunImport(t.app, t.Path("collection.csv"), caller::kQuiet, nullptr, import).done);
        // The counts are copied before the import object goes out of scope; the tests compare them
        // afterwards.
        last = import.counts();
        return import.plan();
    }
    // Every record by the source row it came from (its id in the notes).
    std::map<int, const InventoryRec*> RecordsByRow() const {
        std::map<int, const InventoryRec*> out;
        for (const InventoryRec& r : t.app.user.iInventory) {
            // A record without this marker is left out of the map.
            const auto at = r.sNotes.find("Imported from Numista, id ");
            if (at == std::string::npos) continue;
            // The marker is 26 characters long, so the digits start right after it, and stoi stops
            // at the first non-digit. For example, "... id 9003" gives 3.
            out[std::stoi(r.sNotes.substr(at + 26)) - 9000] = &r;
        }
        return out;
    }
    std::string CoinOfRecord(const InventoryRec& r) const {
        // The result is negative when no catalogue coin fits the record.
        const int32_t coin = FindCoinForInventory(t.app.master, r, t.app.locale);
        if (coin < 0) return "(none)";
        const CoinRec& c = t.app.master.mCoin[static_cast<std::size_t>(coin)];
        const TypeRec* type = TypeOf(t.app.master, c);
        // The country is reached from the type through its category.
        const CountryRec* country = CountryOf(t.app.master, *CategoryOf(t.app.master, *type));
        std::string out;
        // Parts are joined with ", " and empty ones are dropped. A 1921 Morgan without a mint or
        // variety reads "United States, Morgan, 1921", the form the plan uses to name a coin.
        for (const std::string& p : {country->sName, type->sName, std::to_string(c.iYear), std::string(Trim(c.sMint)),
                                     std::string(Trim(c.sVariety))})
            if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
        return out;
    }
    ImportCounts last;
};

TEST_F(ExportImport, EveryRowLandsOnTheCoinItsPreviewNamesAndASecondImportAddsNothing) {
    // addMissing adds to the catalogue what it lacks; pickFirst lets an ambiguous row be matched
    // rather than left as a question.
    const CollectionImportOptions add{.addMissing = true, .pickFirst = true};
    // The preview comes first; the import that follows must reach the same outcome and coin for
    // every row.
    const CollectionPlan preview = Preview(add);
    const CollectionPlan plan = Import(add);
    ASSERT_EQ(plan.rows.size(), pieces.size());
    const auto records = RecordsByRow();
    int imported = 0;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        const SourceRow& row = plan.source.rows[i];
        SCOPED_TRACE(std::to_string(row.line) + " " + row.title + " " + row.yearText + " " + row.mint);
        EXPECT_EQ(preview.rows[i].outcome, p.outcome);
        EXPECT_EQ(preview.rows[i].coin, p.coin) << "the preview names the coin the import used";
        // Only matched or added rows may leave a record; any other outcome must leave none.
        const bool in = p.outcome == RowOutcome::Matched || p.outcome == RowOutcome::Added;
        auto it = records.find(row.line);
        ASSERT_EQ(it != records.end(), in);
        if (!in) continue;
        ++imported;
        EXPECT_EQ(CoinOfRecord(*it->second), p.coin) << "the record finds the coin the report names";
        // Converted from Windows-1252 back to UTF-8, the notes must hold no '?', so no character
        // of the source was replaced.
        EXPECT_EQ(Cp1252ToUtf8(it->second->sNotes).find('?'), std::string::npos) << it->second->sNotes;
    }
    EXPECT_EQ(imported, last.matched + last.added);
    EXPECT_EQ(t.app.user.lInventory(), imported);

    // Again: every row is known by its id, and nothing is added.
    const MasterDb before = t.app.master;
    const CollectionPlan second = Import(add);
    // This time every row is recognised by its Internal ID, so nothing is matched or added.
    EXPECT_EQ(last.matched + last.added, 0);
    for (std::size_t i = 0; i < second.rows.size(); ++i) {
        if (plan.rows[i].outcome == RowOutcome::Matched || plan.rows[i].outcome == RowOutcome::Added) {
            EXPECT_EQ(second.rows[i].reason, "already imported") << second.source.rows[i].title;
        }
    }
    EXPECT_EQ(t.app.master.iTypes(), before.iTypes());
    EXPECT_EQ(t.app.master.lCoins(), before.lCoins());
    // Asked to import them again, every row lands where it landed, and the
    // catalogue does not grow.
    const CollectionPlan third = Import({.addMissing = true, .pickFirst = true, .again = true});
    EXPECT_EQ(t.app.master.iCountries(), before.iCountries());
    EXPECT_EQ(t.app.master.iCategories(), before.iCategories());
    EXPECT_EQ(t.app.master.iTypes(), before.iTypes());
    EXPECT_EQ(t.app.master.lCoins(), before.lCoins());
    for (std::size_t i = 0; i < third.rows.size(); ++i) {
        if (plan.rows[i].outcome != RowOutcome::Matched && plan.rows[i].outcome != RowOutcome::Added) continue;
        SCOPED_TRACE(third.source.rows[i].title + " " + third.source.rows[i].yearText);
        EXPECT_EQ(third.rows[i].outcome, RowOutcome::Matched) << third.rows[i].reason;
        EXPECT_EQ(third.rows[i].coin, plan.rows[i].coin);
    }
}

TEST_F(ExportImport, RowsEndWhereTheSourceSaysTheyBelong) {
    // Without pickFirst an ambiguous row stays a question, which the dime check at the end relies
    // on.
    const CollectionPlan plan = Import({.addMissing = true, .pickFirst = false});
    const auto records = RecordsByRow();
    const MasterDb& m = t.app.master;
    // Returns the indexes of plan rows whose title starts with the prefix. A prefix also catches
    // longer titles, which the dime check below has to undo.
    auto rowsTitled = [&](std::string_view prefix) {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < plan.rows.size(); ++i)
            if (std::string_view(plan.source.rows[i].title).substr(0, prefix.size()) == prefix) out.push_back(i);
        return out;
    };
    // Proofs told by the comment or the set are the catalogue's proofs.
    for (std::size_t i : rowsTitled("25 Cents \"Washington Quarter\" (")) {
        const SourceRow& row = plan.source.rows[i];
        SCOPED_TRACE(row.title);
        EXPECT_EQ(plan.rows[i].outcome, RowOutcome::Matched) << plan.rows[i].reason;
        // Takes the text between the parentheses. For "... (New Jersey)", find('(') gives p, and
        // size - p - 2 leaves out both the '(' and the closing ')'.
        const std::string state = row.title.substr(row.title.find('(') + 1, row.title.size() - row.title.find('(') - 2);
        EXPECT_EQ(plan.rows[i].coin, "United States, 50 States, 1999, S, " + state);
    }
    // Every proof cent is the catalogue's (one coin, or a question between
    // its varieties); the 1984-S without a proof mark too, noted.
    int unmarked = 0;
    for (std::size_t i : rowsTitled("1 Cent \"Lincoln Memorial Cent\"")) {
        const SourceRow& row = plan.source.rows[i];
        // Only the S-mint cents: the 41 marked proofs and the 1984 row.
        if (row.mint != "S") continue;
        const RowOutcome o = plan.rows[i].outcome;
        EXPECT_TRUE(o == RowOutcome::Matched || o == RowOutcome::Ambiguous) << row.yearText << ": " << plan.rows[i].reason;
        // The proof flag comes from the comment; of the S-mint rows, only the 1984 row lacks it.
        if (!row.proof) {
            ++unmarked;
            EXPECT_EQ(o, RowOutcome::Matched);
            EXPECT_EQ(plan.rows[i].reason, "the catalogue has this coin only as a proof");
            // The same reason is written into the record's notes, after an Import: prefix.
            EXPECT_NE(records.at(row.line)->sNotes.find("Import: the catalogue has this coin only as a proof"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(unmarked, 1);
    // Designs sharing every other part of the key are coins of their own.
    std::set<std::string> cook;
    // Each design must be added, keep its title as the record's type, and end on a coin no other
    // design shares.
    for (std::size_t i : rowsTitled("1 Cent - Elizabeth II (")) {
        EXPECT_EQ(plan.rows[i].outcome, RowOutcome::Added);
        const InventoryRec* r = records.at(plan.source.rows[i].line);
        EXPECT_EQ(r->sType, plan.source.rows[i].title);
        cook.insert(CoinOfRecord(*r));
    }
    EXPECT_EQ(cook.size(), std::size(kCookDesigns));
    // Commemoratives and pieces that are no coin are never a coin of the
    // catalogue: added under their own kind, without a face value.
    for (const char* title : {"\xBD Dollar - Apollo 11 50th Anniversary", "1 Dollar - American Innovation (Delaware)",
                              "1 oz Silver Round - Walking Liberty", "Token - Good for 5 Cents in Trade",
                              "Souvenir Medal - Lincoln", "Elongated Cent - Golden Gate"}) {
        SCOPED_TRACE(title);
        auto rows = rowsTitled(title);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(plan.rows[rows[0]].outcome, RowOutcome::Added) << plan.rows[rows[0]].reason;
        const InventoryRec* r = records.at(plan.source.rows[rows[0]].line);
        EXPECT_EQ(r->sType, title);
    }
    // Neither piece has a face value; the token's title names 5 Cents, but that must not file it
    // under the catalogue's half dimes.
    for (const char* title : {"1 oz Silver Round - Walking Liberty", "Token - Good for 5 Cents in Trade"}) {
        const InventoryRec* r = records.at(plan.source.rows[rowsTitled(title)[0]].line);
        EXPECT_EQ(r->fFaceValue, 0.0f) << title;
        EXPECT_NE(r->sCategory, "Half Dimes");
    }
    // Added coins carry no market value, and their own metal and fine weight.
    struct Metal {
        const char* title;
        int16_t metal;
        float ounces;
    };
    // Only the two bullion pieces get a precious metal and a fine weight. The banknotes, the
    // polymer note and the Nordic gold coin get kOther and 0.
    for (const Metal& c : {Metal{"50 Million Mark", kOther, 0}, Metal{"10000 Yen - Fukuzawa Yukichi", kOther, 0},
                           Metal{"1 Onza - Libertad", kSilver, 1.0f},
                           Metal{"100 Dollars - Elizabeth II (Kangaroo)", kGold, 1.0f},
                           Metal{"10 Kronor - Carl XVI Gustaf", kOther, 0}, Metal{"20 Dollars - Elizabeth II", kOther, 0}}) {
        SCOPED_TRACE(c.title);
        auto rows = rowsTitled(c.title);
        ASSERT_EQ(rows.size(), 1u);
        const InventoryRec* r = records.at(plan.source.rows[rows[0]].line);
        // An added coin has no market value, so the record's value stays 0.
        EXPECT_EQ(r->dValue, 0.0);
        const int16_t type = FindTypeForInventory(m, *r);
        ASSERT_GE(type, 0);
        EXPECT_EQ(m.mType[type].iMetal, c.metal);
        EXPECT_NEAR(m.mType[type].fWeight, c.ounces, 0.001);
        const CategoryRec* categ = CategoryOf(m, m.mType[type]);
        EXPECT_EQ(CountryOf(m, *categ)->sName, plan.source.rows[rows[0]].country) << "a category of its own country";
    }
    // Letters outside Windows-1252 are transliterated, never "?".
    EXPECT_EQ(rowsTitled("10 Haleru").size(), 1u);
    const InventoryRec* zloty = records.at(plan.source.rows[rowsTitled("1 Zloty")[0]].line);
    // A character with no transliteration is kept as its [U+...] code.
    EXPECT_NE(zloty->sNotes.find("Bought in Lodz ([U+2191])"), std::string::npos) << zloty->sNotes;
    // Values that cannot be read: skipped with the reason, or kept in the notes.
    std::map<std::string, std::string> reasons;
    // The key is year text plus line. The five quantity rows all have year 1964, and the line
    // keeps them from overwriting each other.
    for (std::size_t i : rowsTitled("\xBD Dollar \"Kennedy Half Dollar\""))
        reasons[plan.source.rows[i].yearText + "/" + std::to_string(plan.source.rows[i].line)] = plan.rows[i].reason;
    int years = 0, quantities = 0;
    for (const auto& [key, reason] : reasons) {
        // Each bool adds 0 or 1, so each count tallies the rows that gave that reason.
        years += reason.find("is not a year from 1 to 2027") != std::string::npos;
        quantities += reason.find("is not a whole number from 1 to 32,767") != std::string::npos;
    }
    EXPECT_EQ(years, 5);
    EXPECT_EQ(quantities, 5);
    for (std::size_t i : rowsTitled("1 Dollar \"Morgan Dollar\"")) {
        const InventoryRec* r = records.at(plan.source.rows[i].line);
        // The cost stays 0, and the unreadable price is kept in the notes under its column's name.
        EXPECT_EQ(r->dCost, 0.0);
        EXPECT_NE(r->sNotes.find("Buying price (USD): "), std::string::npos) << r->sNotes;
    }
    // Four alike rows of an ambiguous dime are one question.
    auto dimes = rowsTitled("1 Dime");
    // rowsTitled also returns the Roosevelt dimes, whose titles start with 1 Dime; only rows with
    // exactly this title are kept.
    std::erase_if(dimes, [&](std::size_t i) { return plan.source.rows[i].title != "1 Dime"; });
    ASSERT_EQ(dimes.size(), 4u);
    EXPECT_EQ(plan.rows[dimes[0]].outcome, RowOutcome::Ambiguous);
    // For the first dime, IdenticalRows returns the indexes of all four alike rows, itself
    // included.
    EXPECT_EQ(IdenticalRows(plan, dimes[0]), dimes);
}

}  // namespace
}  // namespace velmora::test
