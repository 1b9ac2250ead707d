/*
 * Tests the report writers on the fixture. Each ReportFixtureTest builds the fixture into a fresh
 * TestApp, and Choose fills the CurrentSel fields that RunReport and the Print functions read.
 * Output goes to a file compared byte for byte with a golden text, to a FakeClipboard, or to a
 * RecordingSink whose lines, pieces and pages the printing tests inspect. LongReport adds 300
 * records to force page breaks, and ReportFixtureFiles keeps the stored database files in step
 * with BuildReportFixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "reports/ReportFixture.h"
#include "reports/ReportFrame.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Numbers.h"
#include "store/Settings.h"

namespace velmora::test {
namespace {

// Keeps the last text it was given and counts the calls, so a test can check that a report wrote
// to it exactly once.
class FakeClipboard : public ClipboardSink {
public:
    std::string text;
    int calls = 0;
    void SetText(std::string_view t) override {
        text = t;
        ++calls;
    }
};

std::string GoldenPath(const std::string& name) {
    // Golden files live in the source tree, so every run compares against the same stored texts.
    return std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/reports/" + name;
}

// Compares with the golden file; VELMORA_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual) {
    std::string path = GoldenPath(name);
    // With the variable set, the file is first rewritten with `actual`, so the comparison that
    // follows always passes; only runs without it check anything.
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) WriteBytes(path, actual);
    std::string expected = ReadBytes(path);
    EXPECT_EQ(expected, actual) << "golden file " << name;
}

struct ReportFixtureTest : ::testing::Test {
    TestApp t;
    void SetUp() override { BuildReportFixture(t.app); }
    // Returns the first type with that name, or -1 when none has it.
    int16_t TypeNamed(const std::string& name) const {
        for (int16_t i = 0; i < t.app.master.iTypes(); ++i)
            if (t.app.master.mType[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }
    int16_t CollectionNamed(const std::string& name) const {
        for (int16_t i = 0; i < t.app.user.iCollections(); ++i)
            if (t.app.user.iCollection[static_cast<std::size_t>(i)].sName == name) return i;
        return -1;
    }
    // An empty collection or type name means all of them (-1). A name that is not found also gives
    // -1, through the lookups.
    void Choose(int16_t status, const std::string& coll, const std::string& type) {
        CurrentSel& s = t.app.currentSel;
        s.iReportStatus = status;
        s.iReportColl = coll.empty() ? -1 : CollectionNamed(coll);
        s.iReportType = type.empty() ? -1 : TypeNamed(type);
    }
};

// Every report kind written to a file, byte for byte.
TEST_F(ReportFixtureTest, FilesMatchGoldenTexts) {
    struct Case {
        const char* golden;
        ReportKind kind;
        int16_t status;
        const char* collection;
        const char* type;
        // Interpolation is on unless a case turns it off; only the first type-analysis case does.
        bool interpolate = true;
    };
    const Case cases[] = {
        {"inventory.txt", kInventoryReport, 0, "", ""},
        {"inventory_main_album_lincoln.txt", kInventoryReport, 0, "Main Album", "Lincoln Wheat"},
        {"inventory_none_owned.txt", kInventoryReport, 0, "Main Album", "George V"},
        {"want_list.txt", kListReport, 1, "", ""},
        {"on_order_list_george.txt", kListReport, 2, "", "George V"},
        {"to_sell_list.txt", kListReport, 3, "", ""},
        {"sold_list.txt", kListReport, 4, "", ""},
        // Without interpolation the coin marked rare has no value.
        {"type_analysis_lincoln.txt", kTypeAnalysisReport, 0, "", "Lincoln Wheat", false},
        {"type_analysis_george.txt", kTypeAnalysisReport, 0, "", "George V"},
        {"type_analysis_george_main_album.txt", kTypeAnalysisReport, 0, "Main Album", "George V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Choose(c.status, c.collection, c.type);
        t.app.config.bInterpolate = c.interpolate;
        t.app.currentSel.iReportDest = kDestFile;
        t.app.currentSel.sReportFile = t.Path("report.txt");
        // Each report runs to a file. The status text, pointer and message list must then be as a
        // fresh TestApp has them.
        ASSERT_TRUE(RunReport(t.app, c.kind, {}).Ok());
        ExpectGolden(c.golden, ReadBytes(t.Path("report.txt")));
        EXPECT_EQ(t.ui.status, "");
        EXPECT_EQ(t.ui.pointer, Pointer::Default);
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

// A needed coin rare only in G-4 (or MS-65) adds nothing to that cost and
// marks only that line; the other costs stay unmarked.
TEST_F(ReportFixtureTest, TypeAnalysisRareInOneCostGradeOnly) {
    Choose(0, "", "Lincoln Wheat");
    t.app.config.bInterpolate = false;  // the lookup answers "Rare" as the cell holds it
    MasterDb& m = t.app.master;
    // Finds the coin of the chosen type in a given year. If none is found, ADD_FAILURE records a
    // failure and index 0 is returned, so the loop goes on.
    auto coinOf = [&](int16_t year) {
        for (std::size_t i = 0; i < m.mCoin.size(); ++i)
            if (m.mCoin[i].iYear == year && m.mCoin[i].iType == t.app.currentSel.iReportType) return i;
        ADD_FAILURE() << year;
        return std::size_t{0};
    };
    ValueRow plain{};
    plain.fill(5.0f);
    // Giving the 1922 coin 5.00 in every cell leaves the 1912 S as the only coin that can be rare.
    m.mValue[coinOf(1922)] = plain;  // no longer rare in the average grade
    struct Case {
        int column;  // made rare in the 1912 S
        const char* markedLine;
    };
    // Columns 0 and 8 are the G-4 and MS-65 cells of the value row. The VF-20 line, whose cell is
    // never made rare, must stay unmarked and total 10.00 in both cases.
    for (Case c : {Case{0, " Cost to finish series in G-4:"}, Case{8, " Cost to finish series in MS-65:"}}) {
        ValueRow row = plain;
        row[static_cast<std::size_t>(c.column)] = kRare;
        m.mValue[coinOf(1912)] = row;
        const std::string text = TypeAnalysisText(t.app);
        for (const char* line : {" Cost to finish series in G-4:", " Cost to finish series in VF-20:",
                                 " Cost to finish series in MS-65:"}) {
            auto at = text.find(line);
            ASSERT_NE(at, std::string::npos) << text;
            // `whole` is the line from the label up to its CRLF.
            std::string whole = text.substr(at, text.find("\r\n", at) - at);
            const bool marked = std::string(line) == c.markedLine;
            EXPECT_EQ(whole.ends_with(" + rare"), marked) << whole;
            // Only the 1922's 5.00 where the 1912 S is rare, both otherwise.
            EXPECT_NE(whole.find(marked ? "$5.00" : "$10.00"), std::string::npos) << whole;
        }
    }
}

TEST_F(ReportFixtureTest, TypeAnalysisWithoutTypesSaysSo) {
    // With no types at all and no type chosen, the report text is exactly the golden no-types
    // text.
    t.app.master.mType.clear();
    t.app.currentSel.iReportType = -1;
    ExpectGolden("type_analysis_no_types.txt", TypeAnalysisText(t.app));
}

// velmora-tool's test reads the fixture from database files; they must hold
// what BuildReportFixture builds (VELMORA_UPDATE_GOLDEN=1 writes them).
TEST(ReportFixtureFiles, HoldTheFixture) {
    // The database files are kept beside the golden texts.
    const std::string dir = GoldenPath("db");
    const char* files[] = {"category.cdb", "country.cdb", "type.cdb", "coin.cdb", "value.cdb",
                           "mintmark.cdb", "grade.cdb",   "service.cdb", "fixture.inv", "fixture.col"};
    TestApp built;
    BuildReportFixture(built.app);
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        // Marking every table as changed makes SaveMaster and SaveUserDatabase write all files,
        // which are then copied into the source tree.
        built.app.master.SetAllChanged(true);
        ASSERT_EQ(SaveMaster(built.app), 0);
        built.app.user.sCurrentDB = built.Path("fixture.inv");
        built.app.user.bUserChanged.fill(true);
        ASSERT_EQ(SaveUserDatabase(built.app), 0);
        std::filesystem::create_directories(dir);
        for (const char* f : files) WriteBytes(dir + "/" + f, ReadBytes(built.Path(f)));
    }
    TestApp loaded;
    // The stored files are copied into a fresh TestApp, and both version settings are set to
    // kVersion before LoadMaster and OpenUserDatabase read them.
    for (const char* f : files) WriteBytes(loaded.Path(f), ReadBytes(dir + "/" + f));
    loaded.settings.Set(setting::kDatabase, setting::kVersion, kVersion);
    loaded.settings.Set(setting::kDatabase, setting::kInventoryVersion, kVersion);
    ASSERT_EQ(LoadMaster(loaded.app), 0);
    loaded.app.user.sCurrentDB = loaded.Path("fixture.inv");
    ASSERT_EQ(OpenUserDatabase(loaded.app), 0);
    const MasterDb& a = built.app.master;
    const MasterDb& b = loaded.app.master;
    EXPECT_EQ(SerializeTable(a.mCountry, false), SerializeTable(b.mCountry, false));
    EXPECT_EQ(SerializeTable(a.mCategory, false), SerializeTable(b.mCategory, false));
    EXPECT_EQ(SerializeTable(a.mType, false), SerializeTable(b.mType, false));
    EXPECT_EQ(SerializeTable(a.mCoin, true), SerializeTable(b.mCoin, true));
    EXPECT_EQ(SerializeTable(a.mGrade, false), SerializeTable(b.mGrade, false));
    // Value rows are compared coin by coin with ==.
    for (int32_t i = 0; i < a.lCoins(); ++i) EXPECT_EQ(a.mValue[i], b.mValue[i]);
    EXPECT_EQ(SerializeTable(built.app.user.iInventory, true), SerializeTable(loaded.app.user.iInventory, true));
    EXPECT_EQ(SerializeTable(built.app.user.iCollection, false), SerializeTable(loaded.app.user.iCollection, false));
}

TEST_F(ReportFixtureTest, ClipboardTakesTheTextWithoutTheFinalLineEnd) {
    Choose(1, "", "");
    t.app.currentSel.iReportDest = kDestClipboard;
    FakeClipboard clip;
    // The sink pair is {printer, clipboard}; with the clipboard destination, only the clipboard is
    // given.
    ASSERT_TRUE(PrintListReport(t.app, {nullptr, &clip}).Ok());
    EXPECT_EQ(clip.calls, 1);
    EXPECT_EQ(clip.text, ListReportText(t.app));
    // The golden want list file is the clipboard text plus one final CRLF.
    EXPECT_EQ(clip.text + "\r\n", ReadBytes(GoldenPath("want_list.txt")));
}

TEST_F(ReportFixtureTest, UnwritableFileIsReported) {
    t.app.currentSel.iReportDest = kDestFile;
    t.app.currentSel.sReportFile = t.Path("no-such-folder/report.txt");
    // The report file is in a folder that does not exist, so the result is FileError with a
    // nonzero error number, and no file is made.
    ReportOutcome o = PrintInventoryReport(t.app, {});
    EXPECT_EQ(o.result, ReportResult::FileError);
    EXPECT_NE(o.error.number, 0);
    EXPECT_FALSE(FileExists(t.app.currentSel.sReportFile));
}

// Metal Holdings printed: the page header, then the lines of the text form
// below its opening lines.
TEST_F(ReportFixtureTest, MetalHoldingsPrintsItsTextForm) {
    for (TypeRec& type : t.app.master.mType) {
        // The US type becomes silver at 0.1 and the other type gold at 0.25, so the report has
        // holdings in two metals.
        type.iMetal = type.sName == "Lincoln Wheat" ? kSilver : kGold;
        type.fWeight = type.sName == "Lincoln Wheat" ? 0.1f : 0.25f;
    }
    // Prices after the date are silver 20, gold 2000 and platinum 900, as the prices line checked
    // below shows.
    t.app.metalPrices = {kTestToday, 20, 2000, 900};
    const std::string text = MetalReportText(t.app);
    EXPECT_NE(text.find("   Lincoln Wheat Cents (US)"), std::string::npos) << text;
    EXPECT_NE(text.find("Silver $20.00, Gold $2,000.00, Platinum $900.00 per troy oz. on 12/13/2026"),
              std::string::npos)
        << text;
    RecordingSink sink;
    t.app.currentSel.iReportDest = kDestPrinter;
    ASSERT_TRUE(RunReport(t.app, kMetalReport, {&sink, nullptr}).Ok());
    std::vector<std::string> printed;
    for (const auto& l : sink.lines) printed.push_back(l.Text());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Metal Holdings"), printed.end());
    std::string body;
    // `body` joins the printed lines from the first "Silver" line to the end, each with CRLF.
    // textBody starts at the same "Silver" line of the text form, skipping the CRLF before it.
    for (auto it = std::find(printed.begin(), printed.end(), "Silver"); it != printed.end(); ++it) body += *it + "\r\n";
    const std::string textBody = text.substr(text.find("\r\nSilver\r\n") + 2);
    // Printed, the closing rule is dashes where the text form has "=".
    std::string expected = textBody;
    const std::string rule(110, '=');
    // Every 110-character "=" rule in the text form is turned into dashes before the two bodies
    // are compared.
    for (auto at = expected.find(rule); at != std::string::npos; at = expected.find(rule)) expected.replace(at, 110, std::string(110, '-'));
    EXPECT_EQ(body, expected);
}

TEST_F(ReportFixtureTest, NoPrinterPrintsNothing) {
    RecordingSink sink;
    sink.printerAvailable = false;
    t.app.currentSel.iReportDest = kDestPrinter;
    t.ui.SetStatus("Printing report...");
    // Without a printer, the result is NoPrinter and nothing is drawn. The status text set
    // beforehand is still cleared and the pointer reset.
    EXPECT_EQ(PrintInventoryReport(t.app, {&sink, nullptr}).result, ReportResult::NoPrinter);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(t.ui.status, "");
    EXPECT_EQ(t.ui.pointer, Pointer::Default);
}

// CoinLine lays out fixed columns across 110 characters. The year is right-aligned in the first 7,
// the mint follows at 7, the variety at 10, the trimmed grade at 42 and the quantity at 50. Cost,
// value and profit (value minus cost) are each 11 wide at 56, 70 and 84, and the profit percent is
// 12 wide at 98. With cost 10 and value 15, the profit is 5.00 and 5 / 10 gives 50.00%.
TEST(ReportLines, CoinLineColumns) {
    Locale loc;
    InventoryRec r;
    r.iYear = 1909;
    r.sMint = "S";
    r.sVariety = "VDB";
    r.sGrade = " MS-63 ";
    r.iQty = 3;
    r.dCost = 10;
    r.dValue = 15;
    std::string line = CoinLine(r, loc);
    ASSERT_EQ(line.size(), 110u);
    EXPECT_EQ(line.substr(0, 10), "   1909S  ");
    EXPECT_EQ(line.substr(10, 3), "VDB");
    EXPECT_EQ(line.substr(42, 5), "MS-63");
    EXPECT_EQ(line.substr(50, 3), "  3");
    EXPECT_EQ(line.substr(56, 11), "      10.00");
    EXPECT_EQ(line.substr(70, 11), "      15.00");
    EXPECT_EQ(line.substr(84, 11), "       5.00");
    EXPECT_EQ(line.substr(98, 12), "      50.00%");

    // Nothing but a quantity: 50 blanks, the quantity at 51 to 53, a 0% profit
    // on no cost, and a loss with its sign.
    InventoryRec bare;
    bare.iQty = 12;
    bare.dValue = -12.5;
    line = CoinLine(bare, loc);
    // Without year, mint, variety or grade, the first 50 characters are blanks. With no cost, the
    // profit percent is 0.00%, and a negative value shows with its minus sign.
    EXPECT_EQ(line.substr(0, 50), std::string(50, ' '));
    EXPECT_EQ(line.substr(50, 3), " 12");
    EXPECT_EQ(line.substr(84, 11), "     -12.50");
    EXPECT_EQ(line.substr(98, 12), "       0.00%");

    EXPECT_EQ(ColumnHeading().size(), 110u);
    EXPECT_EQ(ColumnHeading().substr(42, 5), "Grade");
    EXPECT_EQ(ColumnHeading().substr(50, 3), "Qty");
    EXPECT_EQ(ColumnHeading().substr(98), "    Profit %");
}

TEST_F(ReportFixtureTest, TypeStatsLineCountsEveryStatusInTheCollection) {
    std::string type = "Lincoln Wheat", cat = "Cents";
    // The US type in all collections has owned quantities 1 + 3 + 1 + 2 = 7 in four records, three
    // wanted, one to sell and one sold.
    EXPECT_EQ(TypeStatsLine(t.app, type, cat, "US"), "7 owned (4 different); 3 wanted; 0 on order; 1 to sell; 1 sold");
    t.app.currentSel.iReportColl = CollectionNamed("Canada Box");
    // Limited to the Canadian collection, the US type counts nothing. The Canadian type counts one
    // owned record of quantity 2, one wanted and one sold.
    EXPECT_EQ(TypeStatsLine(t.app, type, cat, "US"), "0 owned (0 different); 0 wanted; 0 on order; 0 to sell; 0 sold");
    EXPECT_EQ(TypeStatsLine(t.app, "George V", "Small Cents", "CA"),
              "2 owned (1 different); 1 wanted; 0 on order; 0 to sell; 1 sold");
}

// Many owned records of two types, for reports of several pages.
struct LongReport : ReportFixtureTest {
    RecordingSink sink;
    void SetUp() override {
        ReportFixtureTest::SetUp();
        // Three hundred records of the US type's 1910 coin, each with its own variety, alternate
        // between owned and wanted, 150 of each.
        for (int i = 0; i < 300; ++i) {
            InventoryRec r = RecordOf(t.app.master, CoinAt(t.app.master, TypeNamed("Lincoln Wheat"), 1910, ""));
            r.sVariety = "Copy " + IntText(i);
            r.iQty = 1;
            r.sGrade = "F-12";
            r.iStatus = i % 2 == 0 ? kOwned : kWanted;
            InsertInventory(t.app.user, r, t.app.locale);
        }
        t.app.currentSel.iReportDest = kDestPrinter;
    }
    // The page number of the last recorded line is the number of pages.
    int PageCount() const { return sink.lines.empty() ? 0 : sink.lines.back().page; }
};

// Checks the continuation header that opens every page after the first.
void ExpectContinuationHeader(const RecordingSink& sink, int page) {
    SCOPED_TRACE("page " + IntText(page));
    auto lines = sink.PageLines(page);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(lines[0]->pieces.empty());
    ASSERT_EQ(lines[1]->pieces.size(), 2u);
    EXPECT_EQ(lines[1]->pieces[0].text, "Velmora v1.81");
    EXPECT_EQ(lines[1]->pieces[0].font, "Arial");
    EXPECT_EQ(lines[1]->pieces[0].size, 8);
    EXPECT_FALSE(lines[1]->pieces[0].bold);
    EXPECT_EQ(lines[1]->pieces[0].x, 0);
    const auto& pageNo = lines[1]->pieces[1];
    EXPECT_EQ(pageNo.text, "Page " + IntText(page));
    EXPECT_DOUBLE_EQ(pageNo.x + sink.TextWidth(pageNo.text) * 8 / 8, sink.printableWidth);
    EXPECT_TRUE(lines[2]->pieces.empty());
    EXPECT_EQ(lines[2]->size, 12);
    EXPECT_TRUE(lines[3]->pieces.empty());
    ASSERT_EQ(lines[4]->pieces.size(), 1u);
    EXPECT_EQ(lines[4]->pieces[0].text, "Inventory Report");
    EXPECT_EQ(lines[4]->pieces[0].size, 12);
    EXPECT_DOUBLE_EQ(lines[4]->pieces[0].x, (sink.printableWidth - 16 * 12 * 0.6) / 2);
    EXPECT_EQ(lines[5]->Text(), "Printed 12/13/2026");
    EXPECT_EQ(lines[5]->pieces[0].size, 8);
    EXPECT_TRUE(lines[6]->pieces.empty());
    EXPECT_TRUE(lines[7]->pieces.empty());
    EXPECT_EQ(lines[8]->pieces.at(0).font, "Courier New");
}

TEST_F(LongReport, InventoryReportBreaksPagesAndRepeatsTheHeadings) {
    ASSERT_TRUE(PrintInventoryReport(t.app, {&sink, nullptr}).Ok());
    EXPECT_TRUE(sink.ended);
    ASSERT_GE(PageCount(), 2);
    for (int p = 1; p <= PageCount(); ++p) {
        auto lines = sink.PageLines(p);
        if (p < PageCount()) {
            // Every page but the last holds 83 lines.
            EXPECT_EQ(lines.size(), 83u) << "page " << p;
        }
        if (p > 1) {
            ExpectContinuationHeader(sink, p);
            // The group in progress: its heading in bold, the columns in italics.
            EXPECT_EQ(lines[8]->Text(), "Lincoln Wheat Cents (US)");
            EXPECT_TRUE(lines[8]->pieces[0].bold);
            EXPECT_EQ(lines[9]->Text(), ColumnHeading());
            EXPECT_TRUE(lines[9]->pieces[0].italic);
            EXPECT_FALSE(lines[9]->pieces[0].bold);
            EXPECT_EQ(lines[10]->Text().substr(0, 7), "   1910");
        }
    }
    // First page: empty line, program line, 12-point title, date, collection.
    auto first = sink.PageLines(1);
    EXPECT_EQ(first[1]->pieces[1].text, "Page 1");
    EXPECT_EQ(first[4]->Text(), "Inventory Report");
    EXPECT_EQ(first[5]->Text(), "Printed 12/13/2026");
    EXPECT_EQ(first[8]->Text(), "All Collections");
    EXPECT_TRUE(first[8]->pieces[0].bold);
    EXPECT_EQ(first[8]->pieces[0].size, 10);
    EXPECT_EQ(first[9]->Text(), "George V Small Cents (CA)");
    EXPECT_EQ(first[9]->pieces[0].font, "Courier New");
    EXPECT_EQ(first[9]->pieces[0].size, 8);
    EXPECT_EQ(sink.Font(), "Arial");
    // The printed body is the text form's body.
    std::string text = InventoryReportText(t.app);
    // Every printed body line, apart from the dash rules, must appear in the text form followed by
    // CRLF.
    for (int p = 1; p <= PageCount(); ++p)
        for (const auto* l : sink.PageLines(p))
            if (!l->pieces.empty() && l->pieces[0].font == "Courier New" && l->Text() != DashRule()) {
                EXPECT_NE(text.find(l->Text() + "\r\n"), std::string::npos) << l->Text();
            }
}

TEST_F(LongReport, ListReportRepeatsTheTypeWithoutCountry) {
    t.app.currentSel.iReportStatus = kWanted;
    ASSERT_TRUE(PrintListReport(t.app, {&sink, nullptr}).Ok());
    ASSERT_GE(PageCount(), 2);
    for (int p = 2; p <= PageCount(); ++p) {
        ExpectContinuationHeader(sink, p);
        auto lines = sink.PageLines(p);
        EXPECT_EQ(lines[4]->Text(), "Inventory Report");
        // On list report pages the repeated heading is the type and its category only, with no
        // country.
        EXPECT_EQ(lines[8]->Text(), "Lincoln Wheat Cents");
        EXPECT_TRUE(lines[8]->pieces[0].bold);
    }
    auto first = sink.PageLines(1);
    EXPECT_EQ(first[4]->Text(), "Want List");
}

TEST_F(ReportFixtureTest, PrintedListEndsWithoutRuleAndInventoryWithTotals) {
    RecordingSink sink;
    t.app.currentSel.iReportDest = kDestPrinter;
    t.app.currentSel.iReportStatus = kSold;
    ASSERT_TRUE(PrintListReport(t.app, {&sink, nullptr}).Ok());
    // The sold list ends with the bold type statistics line after an empty line, with no closing
    // rule.
    EXPECT_EQ(sink.lines.back().Text(), "   7 owned (4 different); 3 wanted; 0 on order; 1 to sell; 1 sold");
    EXPECT_TRUE(sink.lines.back().pieces[0].bold);
    EXPECT_EQ(sink.lines[sink.lines.size() - 2].Text(), "");

    sink = RecordingSink{};
    ASSERT_TRUE(PrintInventoryReport(t.app, {&sink, nullptr}).Ok());
    const auto& l = sink.lines;
    // The inventory report ends with totals: a dash rule five lines from the end, and the total
    // profit percent line last.
    EXPECT_EQ(l[l.size() - 5].Text(), DashRule());
    EXPECT_EQ(l.back().Text().substr(0, 19), "Total Profit %:    ");
}

}  // namespace
}  // namespace velmora::test
