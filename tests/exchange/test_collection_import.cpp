// Bringing another program's collection in: the delimited reader, the
// match table against the starter catalogue, the field mapping of Numista
// exports and spreadsheets, adding what the catalogue lacks, and the
// import as all or nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/CollectionImport.h"
#include "exchange/CollectionWorld.h"
#include "exchange/Delimited.h"
#include "exchange/Exchange.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Reporting.h"
#include "store/Text.h"
#include "support/Fakes.h"
#include "support/StarterCatalogue.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The starter catalogue, for the tests that match rows without writing any files.
const MasterDb& StarterCatalogue() { return StarterApp().master; }

// The starter catalogue on disk and an empty user database in a folder of
// its own.
struct Collection : ::testing::Test {
    TestApp t;
    NoContainers containers;
    void SetUp() override {
        StarterAndEmptyInventory(t);
        // Setup messages are dropped, so a test sees only what its import reports.
        t.ui.messages.clear();
    }
    // Runs one whole import and keeps its counts and plan in last and plan for the checks that
    // follow. Options and mapping default to empty.
    ExchangeResult Import(const std::string& file, SourceFormat format, CollectionImportOptions options = {},
                          ColumnMapping mapping = {}) {
        CollectionImport import(containers, format, std::move(mapping), std::move(options));
        ExchangeResult r = RunImport(t.app, t.Path(file), caller::kQuiet, nullptr, import);
        last = import.counts();
        plan = import.plan();
        return r;
    }
    // Returns the first record of that year whose type is the catalogue's type name, not the
    // source title, or nullptr when there is none.
    const InventoryRec* Record(int16_t year, std::string_view type) const {
        for (const auto& r : t.app.user.iInventory)
            if (r.iYear == year && r.sType == type) return &r;
        return nullptr;
    }
    ImportCounts last;
    CollectionPlan plan;
};

TEST(Delimited, QuotedFieldsDoubledQuotesAndLineBreaks) {
    struct Case {
        const char* text;
        char delimiter;
        std::vector<exchange::DelimitedRow> rows;
    };
    // The cases cover CRLF endings, and quoted commas, doubled quotes and a line break inside
    // quotes, with a trailing empty field. They also cover a bare CR as a line break, a blank line
    // that yields no row, and a last line with no ending.
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",\n", ',', {{"x, y", "say \"hi\""}, {"two\nlines", ""}}},
        {"a\tb\rc\t\n\n", '\t', {{"a", "b"}, {"c", ""}}},
        {"last;line", ';', {{"last", "line"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<exchange::DelimitedRow> rows;
        ASSERT_TRUE(exchange::ParseDelimited(c.text, c.delimiter, rows));
        EXPECT_EQ(rows, c.rows);
        // DetectDelimiter must find the same delimiter from the text alone.
        EXPECT_EQ(exchange::DetectDelimiter(c.text), c.delimiter);
    }
    std::vector<exchange::DelimitedRow> rows;
    // A quote that is never closed makes the parse fail.
    EXPECT_FALSE(exchange::ParseDelimited("a,\"never closed\n", ',', rows));
    // A UTF-8 byte order mark is dropped, and a two-byte UTF-8 letter becomes its single
    // Windows-1252 byte.
    EXPECT_EQ(exchange::DelimitedTextAsCp1252("\xEF\xBB\xBF" "Caf\xC3\xA9"), "Caf\xE9");
    EXPECT_EQ(exchange::DelimitedTextAsCp1252("Caf\xE9"), "Caf\xE9") << "not UTF-8: Windows-1252 already";
}

// The match rules, row by row, against the starter catalogue.
TEST(CollectionMatch, RowsAgainstTheStarterCatalogue) {
    const MasterDb& m = StarterCatalogue();
    CatalogueMatcher matcher(m);
    struct Case {
        const char* what;
        SourceRow row;
        MatchOutcome outcome;
        const char* type;  // of the first candidate
        const char* mint;
        const char* variety;
        bool proof = false;
    };
    // Builds a row with a numeric face value, where -1 means none, as FaceValueOfWords returns -1
    // for a text without a denomination. The year text is the year itself.
    auto row = [](const char* country, const char* title, double face, int16_t year, const char* mint,
                  const char* variety = "", bool proof = false) {
        SourceRow r;
        r.country = country;
        r.title = title;
        r.faceValue = face;
        r.year = year;
        r.yearText = std::to_string(year);
        r.mint = mint;
        r.variety = variety;
        r.proof = proof;
        return r;
    };
    // Builds a row with its denomination in words; the year text may carry a mint, as in "1916-D".
    auto words = [](const char* country, const char* denomination, int16_t year, const char* yearText) {
        SourceRow r;
        r.country = country;
        r.denomination = denomination;
        r.year = year;
        r.yearText = yearText;
        return r;
    };
    // The dime has two types in 1916, and naming the metal still leaves both of them.
    SourceRow metal = row("US", "Dime", -1, 1916, "S");
    metal.metal = "Silver .900";
    // Even with a face value, a token is no coin of the catalogue.
    SourceRow token = row("US", "Good for 5 Cents", 0.05, 1890, "");
    token.kind = "Token";
    // For a matched or ambiguous case, type, mint and variety describe one coin that must be among
    // the candidates; proof also requires that coin to be a proof.
    const Case cases[] = {
        {"numbers, variety named", row("United States", "Lincoln Cent", 0.01, 1909, "S", "VDB"), MatchOutcome::Matched,
         "Lincoln, Wheat Reverse", "S", "VDB"},
        {"variety in the title", row("USA", "1 Cent 1909-S VDB Lincoln", 0.01, 1909, "S"), MatchOutcome::Matched,
         "Lincoln, Wheat Reverse", "S", "VDB"},
        {"no variety: the plain coin", row("US", "Lincoln cent", 0.01, 1909, "S"), MatchOutcome::Matched,
         "Lincoln, Wheat Reverse", "S", ""},
        {"face value word, mint in the year", words("United States of America", "Dime", 1916, "1916-D"),
         MatchOutcome::Matched, "Winged Liberty Head (Mercury)", "D", ""},
        {"type word", row("U.S.A.", "Morgan Dollar", -1, 1921, ""), MatchOutcome::Matched, "Morgan", "", ""},
        {"proof by its mark", row("US", "Lincoln Cent", 0.01, 1909, "", "", true), MatchOutcome::Matched,
         "Lincoln, Wheat Reverse", "", "", true},
        {"two types of that year", row("US", "Dime", -1, 1916, ""), MatchOutcome::Ambiguous, "Barber", "", ""},
        {"the metal does not part them", metal, MatchOutcome::Ambiguous, "Barber", "S", ""},
        {"unknown country", row("Atlantis", "Cent", 0.01, 1909, ""), MatchOutcome::NotInCatalogue, "", "", ""},
        {"no type of that year", row("US", "Cent", 0.01, 1790, ""), MatchOutcome::NotInCatalogue, "", "", ""},
        {"no coin of that mint", row("US", "Morgan", 1, 1921, "CC"), MatchOutcome::NotInCatalogue, "", "", ""},
        {"a variety the catalogue lacks", row("US", "Lincoln", 0.01, 1909, "S", "Double Die"),
         MatchOutcome::NotInCatalogue, "", "", ""},
        {"the number decides, not the design's name", row("USA", "American Silver Eagle", 1, 2020, ""),
         MatchOutcome::Matched, "One Ounce", "", ""},
        {"number words", words("Canada", "Twenty-Five Cents", 1970, "1970"), MatchOutcome::Matched, "Elizabeth II",
         "", ""},
        {"a proof-only coin not called a proof", row("US", "Lincoln Memorial Cent", 0.01, 1984, "S"),
         MatchOutcome::Matched, "Lincoln, Memorial Reverse", "S", "", true},
        {"no face value", row("US", "1 oz Silver Round - Buffalo", -1, 2020, ""), MatchOutcome::NotInCatalogue, "",
         "", ""},
        {"a token with a value", token, MatchOutcome::NotInCatalogue, "", "", ""},
        {"a commemorative the catalogue lacks", row("US", "Apollo 11 50th Anniversary", 0.5, 2019, "D"),
         MatchOutcome::NotInCatalogue, "", "", ""},
        {"a series sharing one word", row("US", "American Innovation (Delaware)", 1, 2019, "P"),
         MatchOutcome::NotInCatalogue, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowMatch r = matcher.Match(c.row);
        EXPECT_EQ(r.outcome, c.outcome) << r.reason;
        // A row that is not in the catalogue must say why; its candidates are not checked.
        if (c.outcome == MatchOutcome::NotInCatalogue) {
            EXPECT_FALSE(r.reason.empty());
            continue;
        }
        ASSERT_FALSE(r.candidates.empty());
        if (c.outcome == MatchOutcome::Ambiguous) {
            EXPECT_GT(r.candidates.size(), 1u);
        }
        bool found = false;
        for (int32_t i : r.candidates) {
            const CoinRec& coin = m.mCoin[static_cast<std::size_t>(i)];
            // Mint and variety are trimmed before they are compared, and the proof flag is checked
            // only when the case asks for it.
            found = found || (TypeOf(m, coin)->sName == c.type && Trim(coin.sMint) == c.mint &&
                              Trim(coin.sVariety) == c.variety && (!c.proof || IsSet(coin.bProof)));
        }
        EXPECT_TRUE(found);
    }
    // Worked values: "1/2 Penny" is half of 0.01, "Three Cent Nickel" is 0.03, and a name with no
    // denomination gives -1.
    const std::pair<const char*, double> faces[] = {
        {"25 Cents", 0.25},        {"Half Dollar", 0.5},  {"Twenty-Five Cents", 0.25}, {"Half Dime", 0.05},
        {"2.5 Dollars", 2.5},      {"\xBD Dollar", 0.5}, {"1/2 Penny", 0.005},         {"Three Cent Nickel", 0.03},
        {"One Hundred Yen", 100},  {"Walking Liberty", -1}};
    for (const auto& [text, face] : faces) EXPECT_DOUBLE_EQ(FaceValueOfWords(text), face) << text;
    // Fineness comes from a number such as (.900) or 925 and is 0 without one. The two texts that
    // name gold without a fineness give kOther.
    const std::tuple<const char*, Metal, double> metals[] = {
        {"Silver (.900)", kSilver, 0.9},      {"Gold (.9999)", kGold, 0.9999},  {"Nordic gold", kOther, 0},
        {"Gold-deposited polymer", kOther, 0}, {"Copper plated zinc", kZinc, 0}, {"Silver clad (.400)", kSilver, 0.4},
        {"Copper-nickel clad copper", kClad, 0}, {"Sterling silver 925", kSilver, 0.925}};
    for (const auto& [text, metal, fineness] : metals) {
        EXPECT_EQ(MetalOf(text), metal) << text;
        EXPECT_DOUBLE_EQ(FinenessOf(text), fineness) << text;
    }
    // 31.1034768 g is one troy ounce, so that weight at .999 fine is 0.999 oz.
    EXPECT_NEAR(FineOunces(31.1034768, 0.999), 0.999, 1e-9);
}

TEST(CollectionMapping, GradesAndStatuses) {
    const MasterDb& m = StarterCatalogue();
    // A bare grade takes a set number: VF gives VF-20, XF gives EF-40 and UNC gives MS-60. A
    // number not on the scale falls to the one below, so VF-32 gives VF-30. An unknown text gives
    // an empty grade, and foreign abbreviations map the same way.
    const std::pair<const char*, const char*> grades[] = {
        {"XF", "EF-40"},        {"UNC", "MS-60"},   {"Mint State-65", "MS-65"}, {"Very Fine-30", "VF-30"},
        {"Proof-65", "PR-65"},  {"PF63", "PR-63"},  {"VF", "VF-20"},           {"au 58", "AU-58"},
        {"G", "G-4"},           {"Shiny", ""},      {"VF-32", "VF-30"},         {"Almost Uncirculated-55", "AU-55"},
        {"ss", "VF-20"},        {"vz", "EF-40"},    {"st", "MS-60"},           {"f.st", "AU-50"},
        {"PP", "PR-60"},        {"TTB", "VF-20"},   {"SUP", "EF-40"},          {"FDC", "MS-60"},
        {"sehr sch\xF6n", "VF-20"}, {"BE", "PR-60"},
    };
    for (const auto& [source, grade] : grades) EXPECT_EQ(GradeOf(m, source, false), grade) << source;
    // With the proof flag set, UNC becomes the proof grade PR-60.
    EXPECT_EQ(GradeOf(m, "UNC", true), "PR-60") << "a proof row takes the proof grades";
    const std::pair<const char*, int> statuses[] = {
        {"owned", kOwned}, {"duplicate", kOwned}, {"replacement", kOwned}, {"wish", kWanted}, {"missing", kWanted},
        {"ordered", kOnOrder}, {"bidding", kOnOrder}, {"sale", kToBeSold}, {"sold", kSold}, {"", kOwned}};
    for (const auto& [key, status] : statuses) {
        int16_t s = -1;
        EXPECT_TRUE(StatusOf(key, s)) << key;
        EXPECT_EQ(s, status) << key;
    }
    int16_t s = 0;
    // A key with no status returns false.
    EXPECT_FALSE(StatusOf("pass", s));
    EXPECT_FALSE(StatusOf("demo", s));
}

// A Numista export: a US collection, a slab, a row of another country,
// an ambiguous row, odd dates and prices; header order is the member's.
const char* const kNumista =
    "\"Title\",\"Country\",\"Face value\",\"Year\",\"Gregorian year\",\"Mintmark\",\"Quantity\",\"For exchange\","
    "\"Grade\",\"Buying price (EUR)\",\"Acquisition date\",\"Acquisition place\",\"Storage location\",\"Collection\","
    "\"Private comment\",\"N# number (with link)\",\"Year range\",\"Composition\",\"Weight\",\"Grade\","
    "\"Third-party grading\",\"Slab number\",\"Serial number\"\n"
    "\"1 Cent - Lincoln VDB\",\"United States\",\"0.01\",\"1909\",\"1909\",\"S\",\"1\",\"FALSE\",\"XF\",\"€ 1,250.50\","
    "\"2020-02-29\",\"Coin Show\",\"Box 1\",\"Cents\",\"key date\",\"N# 1\",\"1909-1958\",\"Bronze\",\"3.11\",\"\",\"\",\"\","
    "\"SN-1\"\n"
    "\"1 Dime - Mercury\",\"USA\",\"0.1\",\"1916\",\"1916\",\"D\",\"2\",\"TRUE\",\"VF\",\"abc\",\"29/02/2021\",\"\",\"\",\"\","
    "\"\",\"N# 2\",\"1916-1945\",\"Silver\",\"2.5\",\"\",\"\",\"\",\"\"\n"
    "\"1 Dollar - Morgan\",\"United States of America\",\"1\",\"1921\",\"1921\",\"\",\"1\",\"FALSE\",\"AU\",\"30\","
    "\"\",\"\",\"\",\"Slabs\",\"\",\"N# 3\",\"1878-1921\",\"Silver\",\"26.73\",\"MS65\",\"PCGS\",\"12345678\",\"\"\n"
    "\"1 Dime\",\"United States\",\"0.1\",\"1916\",\"1916\",\"\",\"1\",\"FALSE\",\"F\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n"
    "\"5 Mark - Wilhelm II\",\"German Empire\",\"5\",\"1913\",\"1913\",\"A\",\"1\",\"FALSE\",\"VF\",\"40\",\"\",\"\",\"\",\"\","
    "\"\",\"N# 99\",\"1913-1913\",\"Silver\",\"27.78\",\"\",\"\",\"\",\"\"\n";

TEST_F(Collection, NumistaRowsEndMatchedAmbiguousOrSkippedAndMapTheirFields) {
    WriteBytes(t.Path("numista.csv"), kNumista);
    // Column 4 of every value row is set to 7.5, the market value the check further down expects
    // for the VDB cent graded EF-40.
    for (ValueRow& v : t.app.master.mValue) v[4] = 7.5f;  // EF-40
    ASSERT_EQ(DetectSourceFormat(t.Path("numista.csv")), SourceFormat::Numista);
    // Auto makes the import tell the format from the file itself.
    ExchangeResult r = Import("numista.csv", SourceFormat::Auto);
    ASSERT_TRUE(r.done);
    // The VDB cent, the Mercury dime and the Morgan match. The 1916 dime whose title names no type
    // is ambiguous, the German Empire row is skipped, and only matched rows become records.
    EXPECT_EQ(last.matched, 3);
    EXPECT_EQ(last.ambiguous, 1);
    EXPECT_EQ(last.skipped, 1);
    EXPECT_EQ(last.added, 0);
    ASSERT_EQ(t.app.user.lInventory(), 3);

    const InventoryRec* vdb = Record(1909, "Lincoln, Wheat Reverse");
    ASSERT_TRUE(vdb);
    // The variety comes from the title, "1 Cent - Lincoln VDB".
    EXPECT_EQ(vdb->sVariety, "VDB");
    EXPECT_EQ(vdb->sGrade, "EF-40");
    EXPECT_EQ(vdb->iStatus, kOwned);
    // The currency sign and the thousands separator are dropped, so 1,250.50 becomes 1250.5.
    EXPECT_DOUBLE_EQ(vdb->dCost, 1250.5);
    // 2020 is a leap year, so 29 February is a real date.
    EXPECT_DOUBLE_EQ(vdb->dtBought, ToOleDate({2020, 2, 29}));
    // The created date is the day of the import, not the acquisition date.
    EXPECT_DOUBLE_EQ(vdb->dtCreated, kTestToday);
    EXPECT_EQ(vdb->sDealer, "Coin Show");
    EXPECT_EQ(vdb->sCollection, "Cents");
    EXPECT_DOUBLE_EQ(vdb->dValue, 7.5) << "the catalogue's market value in the grade";
    for (const char* note : {"Cost in EUR", "Storage: Box 1", "Private comment: key date", "Serial number: SN-1"})
        EXPECT_NE(vdb->sNotes.find(note), std::string::npos) << note << " in " << vdb->sNotes;

    const InventoryRec* dime = Record(1916, "Winged Liberty Head (Mercury)");
    ASSERT_TRUE(dime);
    // For exchange TRUE makes the status to-be-sold.
    EXPECT_EQ(dime->iStatus, kToBeSold);
    EXPECT_EQ(dime->iQty, 2);
    EXPECT_DOUBLE_EQ(dime->dCost, 0) << "a price that is no number";
    // 2021 is not a leap year, so 29/02/2021 is no date; the bought date stays 0.
    EXPECT_DOUBLE_EQ(dime->dtBought, 0);
    EXPECT_NE(dime->sNotes.find("Acquisition date: 29/02/2021"), std::string::npos) << "an odd date is kept";

    const InventoryRec* morgan = Record(1921, "Morgan");
    ASSERT_TRUE(morgan);
    // With a slab, the second Grade column wins over the raw grade, which is kept in the notes;
    // MS65 is written as MS-65.
    EXPECT_EQ(morgan->sGrade, "MS-65") << "the slab's grade";
    EXPECT_EQ(morgan->sService, "PCGS");
    EXPECT_EQ(morgan->sCertNo, "12345678");
    EXPECT_NE(morgan->sNotes.find("Raw grade: AU"), std::string::npos);

    // Collections named by the source are created once.
    ASSERT_EQ(t.app.user.iCollections(), 2);
    // The report: one line a source row.
    std::string report = ReportCsv(plan);
    // Each report line holds the source row, an empty column, the title, the year text, the
    // outcome, the coin and the reason. A coin name with commas is quoted.
    EXPECT_NE(report.find("4,,1 Dime,1916,ambiguous,,"), std::string::npos) << report;
    EXPECT_NE(report.find("5,,5 Mark - Wilhelm II,1913,skipped,,not in the catalogue: no country German Empire in the "
                          "catalogue"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("1,,1 Cent - Lincoln VDB,1909,matched,\"United States, Lincoln, Wheat Reverse, 1909, S, VDB\","),
              std::string::npos)
        << report;
    // The rejected file lists only rows that were not imported.
    EXPECT_EQ(RejectedCsv(plan).find("matched"), std::string::npos);
    // On disk: the database holds the records.
    TestApp again;
    // A fresh app opening the same user database must find the three records on disk.
    again.app.user.sCurrentDB = t.app.user.sCurrentDB;
    ASSERT_EQ(OpenUserDatabase(again.app), 0);
    EXPECT_EQ(again.app.user.lInventory(), 3);
}

TEST_F(Collection, PickFirstAndAddMissingImportEveryRow) {
    WriteBytes(t.Path("numista.csv"), kNumista);
    // The counts before the import, to check that exactly one country and one type are added.
    const int16_t types = t.app.master.iTypes(), countries = t.app.master.iCountries();
    ASSERT_TRUE(Import("numista.csv", SourceFormat::Numista, {.addMissing = true, .pickFirst = true, .collection = {}}).done);
    EXPECT_EQ(last.matched, 4);
    EXPECT_EQ(last.added, 1);
    EXPECT_EQ(t.app.user.lInventory(), 5);
    // German Empire was not in the catalogue, so both a country and a type are added.
    EXPECT_EQ(t.app.master.iCountries(), countries + 1);
    EXPECT_EQ(t.app.master.iTypes(), types + 1);
    const InventoryRec* mark = Record(1913, "5 Mark - Wilhelm II");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->sMint, "A");
    EXPECT_FLOAT_EQ(mark->fFaceValue, 5.0f);
    int16_t type = FindTypeForInventory(t.app.master, *mark);
    ASSERT_GE(type, 0);
    // The metal comes from the Composition column, Silver; 1913 agrees with both the year and the
    // year range.
    EXPECT_EQ(t.app.master.mType[type].iMetal, kSilver);
    EXPECT_EQ(t.app.master.mType[type].iStartYear, 1913);
    EXPECT_GE(FindCoinForInventory(t.app.master, *mark, t.app.locale), 0);
    // The catalogue on disk has the new coin: both databases were saved.
    TestApp again;
    // A fresh app loading the catalogue from the test folder must see the added type.
    again.app.dataDir = t.dir;
    ASSERT_EQ(LoadMaster(again.app), 0);
    EXPECT_EQ(again.app.master.iTypes(), types + 1);
    // The same file again matches the added coin instead of adding it twice.
    ASSERT_TRUE(Import("numista.csv", SourceFormat::Numista, {.addMissing = true, .pickFirst = true, .collection = {}}).done);
    EXPECT_EQ(last.added, 0);
    EXPECT_EQ(last.matched, 5);
    EXPECT_EQ(t.app.master.iTypes(), types + 1);
}

TEST_F(Collection, SpreadsheetWithAMappingInWindows1252) {
    // A semicolon-delimited file with CRLF lines, a cost with a decimal comma and a trailing
    // currency sign, a month-first date, and one Windows-1252 byte in an unmapped column.
    WriteBytes(t.Path("mine.csv"),
               "Land;Coin;Jahr;MM;Zustand;Preis;Gekauft;Status;Bemerkung\r\n"
               "US;Morgan Dollar;1921;;MS-63;45,00 $;03/15/2019;sold;Caf\xE9 find\r\n"
               "US;Lincoln Cent;1909;;Proof-65;;;wish;\r\n"
               "US;Lincoln Cent;1910;;VF;;;pass;\r\n");
    // Each line ties a field to a column of the file; Bemerkung is tied to no field.
    WriteBytes(t.Path("mine.map"), "# my columns\nCountry=Land\nTitle=Coin\nYear=Jahr\nMint mark=MM\nGrade=Zustand\n"
                                   "Cost=Preis\nDate bought=Gekauft\nStatus=Status\n");
    ColumnMapping mapping;
    // ReadMapping returns no error when the mapping file is read.
    ASSERT_FALSE(ReadMapping(t.Path("mine.map"), mapping));
    ASSERT_EQ(DetectSourceFormat(t.Path("mine.csv")), SourceFormat::Spreadsheet);
    ASSERT_TRUE(Import("mine.csv", SourceFormat::Auto, {}, mapping).done);
    // The Morgan and the proof cent match; the 1910 row is skipped for its status.
    EXPECT_EQ(last.matched, 2);
    EXPECT_EQ(last.skipped, 1);
    EXPECT_EQ(plan.rows[2].reason, "status pass is not imported");
    const InventoryRec* morgan = Record(1921, "Morgan");
    ASSERT_TRUE(morgan);
    EXPECT_EQ(morgan->iStatus, kSold);
    EXPECT_EQ(morgan->sGrade, "MS-63");
    // "45,00 $" gives a cost of 45.
    EXPECT_DOUBLE_EQ(morgan->dCost, 45);
    // 03/15/2019 is read month first.
    EXPECT_DOUBLE_EQ(morgan->dtBought, ToOleDate({2019, 3, 15}));
    // An unmapped column goes to the notes under its header, with its bytes unchanged.
    EXPECT_NE(morgan->sNotes.find("Bemerkung: Caf\xE9 find"), std::string::npos) << "an unmapped column";
    const InventoryRec* proof = Record(1909, "Lincoln, Wheat Reverse");
    ASSERT_TRUE(proof);
    // "Proof-65" gives the proof grade PR-65 and sets the proof flag.
    EXPECT_EQ(proof->sGrade, "PR-65");
    EXPECT_EQ(proof->iStatus, kWanted);
    EXPECT_TRUE(IsSet(proof->bProof));
    // The mapping written and read back.
    WriteBytes(t.Path("back.map"), MappingText(mapping));
    ColumnMapping back;
    ASSERT_FALSE(ReadMapping(t.Path("back.map"), back));
    EXPECT_EQ(back, mapping);
}

// A file that cannot be read as the format changes nothing and names the
// file and the problem.
TEST_F(Collection, BadSourcesNameTheFileAndTheProblem) {
    struct Case {
        const char* file;
        std::string bytes;
        SourceFormat format;
        std::string problem;
    };
    // Each case gives a file name, its bytes, the format it is read as, and words the error text
    // must contain.
    const Case cases[] = {
        {"none.csv", "", SourceFormat::Numista, "File not found"},
        {"noyear.csv", "\"Title\",\"Country\"\n\"x\",\"US\"\n", SourceFormat::Numista,
         "Missing required column Year (or Gregorian year)"},
        {"open.csv", "\"Country\",\"Year\"\n\"US,1909\n", SourceFormat::Numista, "A quoted field is never closed"},
        {"sheet.csv", "Name;When\nx;1909\n", SourceFormat::Spreadsheet, "Missing required column Year"},
        {"empty.csv", "", SourceFormat::Spreadsheet, "No header row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // none.csv is never written, for the file-not-found case.
        if (std::string(c.file) != "none.csv") WriteBytes(t.Path(c.file), c.bytes);
        CollectionImport import(containers, c.format, {}, {});
        Progress progress(t.app.ui, nullptr, caller::kQuiet);
        // Read alone must already report the problem.
        ErrorInfo e = import.Read(t.app, t.Path(c.file), progress);
        ASSERT_TRUE(e);
        EXPECT_EQ(e.path, t.Path(c.file));
        EXPECT_NE(ErrorText(e).find(c.problem), std::string::npos) << ErrorText(e);
        // The window's run of the same tells the user.
        t.ui.messages.clear();
        // A full run of the same file fails too; caller::kQuiet keeps it from posting any message.
        EXPECT_FALSE(Import(c.file, c.format).done);
        ASSERT_EQ(t.ui.messages.size(), 0u) << "quiet";
    }
    // No case leaves a record behind.
    EXPECT_EQ(t.app.user.lInventory(), 0);
    // The format is told from the header row alone: a damaged row further
    // on is the reader's to tell.
    WriteBytes(t.Path("late.csv"), "\"Issuer\",\"Year\"\n\"US\",\"1909\"\n\"US,1910\n");
    EXPECT_EQ(DetectSourceFormat(t.Path("late.csv")), SourceFormat::Numista);
}

// A save that fails part-way leaves both databases as they were, on disk
// byte for byte and in memory, and no picture behind.
TEST_F(Collection, FailedSaveLeavesBothDatabasesUnchanged) {
    WriteBytes(t.Path("numista.csv"), kNumista);
    // One record is saved first, so the user database holds data the failed import must leave
    // alone.
    InsertInventory(t.app.user, InventoryRecForCoin(t.app.master, t.app.master.mCoin[0]), t.app.locale);
    // Every change flag is set so that the save below writes the whole user database.
    t.app.user.bUserChanged.fill(true);
    ASSERT_EQ(SaveUserDatabase(t.app), 0);
    // Maps each file under the test folder, except the source file, to its bytes.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (auto& e : fs::recursive_directory_iterator(t.dir))
            if (e.is_regular_file() && e.path().filename() != "numista.csv")
                files[e.path().string()] = ReadBytes(e.path().string());
        return files;
    };
    const auto before = snapshot();
    // Copies in memory to compare against after each failed import.
    const MasterDb master = t.app.master;
    const auto inventory = t.app.user.iInventory;
    // The fault is placed at the first, fourth and tenth file step.
    for (std::size_t failAt : {0u, 3u, 9u}) {
        SCOPED_TRACE(failAt);
        std::size_t seen = 0;
        // Each file step of the import calls this hook, and every call counts. It returns EIO when
        // the count reaches failAt and that step is not a folder sync; otherwise it returns 0.
        SetFileFault([&](FileStep step, const std::string&) { return seen++ == failAt && step != FileStep::SyncFolder ? EIO : 0; });
        ExchangeResult r = Import("numista.csv", SourceFormat::Numista, {.addMissing = true, .pickFirst = true, .collection = {}});
        // The hook is cleared before the checks, so the snapshot reads run without the fault.
        SetFileFault({});
        EXPECT_FALSE(r.done);
        // Each of the three failures must leave every file as it was.
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(std::equal(t.app.master.mType.begin(), t.app.master.mType.end(), master.mType.begin(),
                               master.mType.end()));
        EXPECT_TRUE(std::equal(t.app.master.mCoin.begin(), t.app.master.mCoin.end(), master.mCoin.begin(),
                               master.mCoin.end()));
        EXPECT_TRUE(std::equal(t.app.user.iInventory.begin(), t.app.user.iInventory.end(), inventory.begin(),
                               inventory.end()));
    }
}

}  // namespace
}  // namespace velmora::test
