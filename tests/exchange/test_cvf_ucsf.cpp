/*
 * Tests the two exchange formats and the text exports. The CVF market-value file and the UCSF
 * inventory file are exported and imported into a second TestApp, exported again and compared byte
 * for byte. Hand-written files probe the reader's rules for line ends, comment lines, notes
 * blocks, bad dates and corrupt or wrong files. Each test builds its apps through TestApp, filled
 * by FillCatalogue or by the Ucsf fixture's SetUp. The boxes shown are checked through the fake
 * UI's messages list. The TextExport test checks the semicolon-separated master and inventory text
 * and the error box for a path that cannot be written.
 */
#include <gtest/gtest.h>

#include "exchange/Exchange.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/TextExport.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Dates.h"

namespace velmora::test {
namespace {

// Both apps get the same catalogue, but dst's values are wiped, so any price dst holds afterwards
// came from the file; a second export from dst must then match the first file exactly.
TEST(Cvf, RoundTripKeepsValuesToTwoDecimalsAndTheSameFile) {
    TestApp src, dst;
    FillCatalogue(src.app);
    FillCatalogue(dst.app);
    // Zeroes every value row of dst; each value found after the import must therefore have been
    // read from a.cvf.
    for (auto& row : dst.app.master.mValue) row.fill(0);
    std::string a = src.Path("a.cvf"), b = dst.Path("b.cvf");
    // kQuiet shows no box, while the kMainMenu import below shows exactly one, which the
    // message-count assertion relies on.
    ASSERT_TRUE(exportCVF(src.app, a, caller::kQuiet).done);
    std::string text = ReadBytes(a);
    // The header is 13 bytes: the 11 characters of "{BEGIN CVF}" plus CR LF.
    EXPECT_EQ(text.substr(0, 13), "{BEGIN CVF}\r\n");
    // Fields are joined by "~": category, type, year, a one-blank mint, variety, then eleven
    // values each written with two decimals and each followed by "~"; 12.35 and 123.46 show the
    // two-decimal text.
    EXPECT_NE(text.find("Small Cents~Lincoln, Wheat Reverse~1909~ ~VDB~12.35~0.00~0.00~0.00~0.00~0.00~0.00~0.00~"
                        "123.46~0.00~0.00~\r\n"),
              std::string::npos)
        << text;
    // A value of -1 is written like any other, as -1.00, here after the 1914 D coin's blank
    // variety.
    EXPECT_NE(text.find("~1914~D~ ~-1.00~"), std::string::npos) << "rare";
    // The count of 6 is the same number the success message below reports.
    ExchangeResult r = importCVF(dst.app, a, caller::kMainMenu);
    EXPECT_EQ(r.count, 6);
    ASSERT_EQ(dst.ui.messages.size(), 1u);
    EXPECT_EQ(dst.ui.messages[0].text,
              "Market value update has completed successfully.  Updated prices for 6 records.");
    // The second export equals the first only if every value survives its two-decimal text
    // unchanged.
    exportCVF(dst.app, b, caller::kQuiet);
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));
    // Finds the VDB coin with the one-blank mint to check that its first value came back as
    // exactly 12.35f.
    for (std::size_t i = 0; i < dst.app.master.mCoin.size(); ++i) {
        if (dst.app.master.mCoin[i].sVariety == "VDB" && dst.app.master.mCoin[i].sMint == " ") {
            EXPECT_FLOAT_EQ(dst.app.master.mValue[i][0], 12.35f);
        }
    }
    // A kMainMenu import leaves the value-changed flag clear; the failure text reads this as the
    // values having been saved.
    EXPECT_FALSE(dst.app.master.bMasterChanged[kFlagValue]) << "saved";
}

// The file starts with a line that is no header; the catalogue's values are zeroed first so only
// parsed prices show up.
TEST(Cvf, ReaderRules) {
    TestApp t;
    FillCatalogue(t.app);
    MasterDb& m = t.app.master;
    for (auto& row : m.mValue) row.fill(0);
    // Line ends of both kinds, a comment, an unknown coin (counted), an
    // empty line (repeats the line before it and is counted), no end line.
    WriteBytes(t.Path("v.cvf"),
               "anything at all\r\n"
               "# prices of spring\n"
               "Small Cents~Maple Twig~1937~~~1.5~2~x~\r\n"
               "Small Cents~Nothing~1937~~~9~\r\n"
               "Half Dollars~Kennedy~1964~D~~3~\n"
               "\r\n");
    ExchangeResult r = importCVF(t.app, t.Path("v.cvf"), caller::kQuiet);
    EXPECT_TRUE(r.done);
    // 4 counts the Maple Twig, Nothing and Kennedy lines plus the empty last line; the unknown
    // "Nothing" coin is counted though it changes no value.
    EXPECT_EQ(r.count, 4);
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const TypeRec& type = m.mType[m.mCoin[i].iType];
        if (type.sName == "Maple Twig") {
            EXPECT_FLOAT_EQ(m.mValue[i][0], 1.5f);
            EXPECT_FLOAT_EQ(m.mValue[i][1], 2.0f);
            EXPECT_FLOAT_EQ(m.mValue[i][2], 0.0f) << "no number reads 0";
        } else if (type.sName == "Kennedy" && m.mCoin[i].sMint == "D") {
            EXPECT_FLOAT_EQ(m.mValue[i][0], 3.0f);
        } else {
            // Every other coin, including any matching the unknown "Nothing", keeps the 0 it was
            // given before the import.
            EXPECT_FLOAT_EQ(m.mValue[i][0], 0.0f);
        }
    }
}

// Two rules in one test: an empty catalogue exports only the begin and end lines, and a data line
// whose category is one blank makes the import fail as corrupt.
TEST(Cvf, EmptyCategoryIsACorruptFileAndEmptyCatalogueExportsTwoLines) {
    TestApp t;
    ExchangeResult e = exportCVF(t.app, t.Path("e.cvf"), caller::kMainMenu);
    EXPECT_EQ(ReadBytes(t.Path("e.cvf")), "{BEGIN CVF}\r\n{END CVF}\r\n");
    EXPECT_EQ(e.count, 0);
    EXPECT_EQ(t.ui.messages.at(0).text,
              "Market value export has completed successfully.  Exported prices for 0 records.");
    // Clears the export's box so that the import's error is the only message checked below.
    t.ui.messages.clear();
    WriteBytes(t.Path("c.cvf"), "{BEGIN CVF}\r\n ~Type~1909~~~1~\r\n{END CVF}\r\n");
    ExchangeResult r = importCVF(t.app, t.Path("c.cvf"), caller::kMainMenu);
    // A corrupt line makes the whole import fail; done is false.
    EXPECT_FALSE(r.done);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].text.find(
                  "CVF file corrupt.  modIO::importCVF::Len(invRec.sCategory) < 1 / Len(dataStrings(0)) < 0."),
              std::string::npos);
}

// Both apps get a user database file main.inv in their own directory and an initialized user
// database. Only src is filled, with two collections and two records chosen to show each loss a
// round trip takes: padded names, an over-long cost, a time of day, padded and "#" note lines, a
// non-ASCII dealer byte and a one-blank mint.
class Ucsf : public ::testing::Test {
protected:
    TestApp src, dst;
    void SetUp() override {
        for (TestApp* t : {&src, &dst}) {
            t->app.user.sCurrentDB = t->Path("main.inv");
            InitUserDatabase(t->app);
        }
        UserDb& u = src.app.user;
        InsertCollection(u, {"Type Set", "Album", "Safe"});
        // A collection name padded with blanks and no location; it comes back trimmed to "Cents".
        InsertCollection(u, {" Cents ", "Folder", ""});
        InventoryRec a = Record("Lincoln, Wheat Reverse", 1909, "S", "Type Set");
        a.sVariety = "VDB";
        // 700.125 is 700 + 1/8, exact in binary, and is expected back exactly.
        a.dValue = 700.125;
        // Ten decimals here; the round trip keeps six, giving 1234.567890.
        a.dCost = 1234.5678901;
        a.dtBought = 45000.75;  // the time of day is lost
        a.dtCreated = 46000;
        // Lines padded with blanks, an empty line and a "#" line; only the empty line survives
        // among the extra ones.
        a.sNotes = "  bought at the show \r\n\r\n# kept?\r\n second line  ";
        a.sDealer = "Caf\xE9 Coins";
        // An empty collection name and a one-blank mint; the mint comes back as "".
        InventoryRec b = Record("Lincoln, Wheat Reverse", 1914, " ", "");
        b.iStatus = kWanted;
        InsertInventory(u, a, src.app.locale);
        InsertInventory(u, b, src.app.locale);
        // Marks every part of the user database changed, as the other tests do before saving.
        u.bUserChanged.fill(true);
    }
};

TEST_F(Ucsf, RoundTripGivesBackEveryRecordWithinTheNamedLosses) {
    std::string f = src.Path("u.csf");
    ASSERT_TRUE(exportUCSF(src.app, f, caller::kQuiet).done);
    ExchangeResult r = importUCSF(dst.app, f, caller::kQuiet);
    EXPECT_EQ(r.count, 2);
    const UserDb& u = dst.app.user;
    // Both collections come back, and the padded name is trimmed.
    ASSERT_EQ(u.iCollections(), 2);
    EXPECT_EQ(u.iCollection[0].sName, "Cents");
    ASSERT_EQ(u.lInventory(), 2);
    const InventoryRec* a = nullptr;
    const InventoryRec* b = nullptr;
    // The 1909 record goes to a, any other to b; with two records the assertion below confirms
    // both were found.
    for (auto& r : u.iInventory) (r.iYear == 1909 ? a : b) = &r;
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sNotes, "bought at the show\r\n\r\nsecond line") << "blanks of each line and # lines are lost";
    // 1234.5678901 rounded to six decimals is 1234.567890.
    EXPECT_DOUBLE_EQ(a->dCost, 1234.567890);
    EXPECT_DOUBLE_EQ(a->dValue, 700.125);
    // The stored 45000.75 comes back as 45000: only the whole day survives the file.
    EXPECT_DOUBLE_EQ(a->dtBought, 45000);
    EXPECT_DOUBLE_EQ(a->dtCreated, 46000);
    EXPECT_DOUBLE_EQ(a->dtSold, 0);
    EXPECT_EQ(a->sDealer, "Caf\xE9 Coins");
    EXPECT_EQ(a->bRegular, kYes);
    EXPECT_EQ(b->sMint, "") << "a single-space mint mark comes back empty";
    EXPECT_EQ(b->sNotes, "");
    EXPECT_EQ(b->iStatus, kWanted);
    // On disk too; once the losses are taken the file no longer changes.
    EXPECT_TRUE(FileExists(dst.Path("main.inv")));
    std::string second = dst.Path("v.csf"), third = dst.Path("w.csf");
    exportUCSF(dst.app, second, caller::kQuiet);
    // Re-initializing between export and import makes the second import start empty, so the third
    // file reflects only what the second file held.
    InitUserDatabase(dst.app);
    importUCSF(dst.app, second, caller::kQuiet);
    exportUCSF(dst.app, third, caller::kQuiet);
    EXPECT_EQ(ReadBytes(second), ReadBytes(third));
}

// AskInitializeInventory shows a Yes/No question titled "Initialize Database" and returns the
// fake's answer; the window imports only after a Yes.
TEST_F(Ucsf, WindowImportAsksFirstAndCountsRecordsOnly) {
    std::string f = src.Path("u.csf");
    exportUCSF(src.app, f, caller::kInventory);
    EXPECT_EQ(src.ui.messages.at(0).text,
              "Inventory database export has completed successfully.  Exported 2 records.");
    // Declined: nothing changes.
    InsertInventory(dst.app.user, Record("Kennedy", 1964, "D", ""), dst.app.locale);
    // Queues No for the first question, so importUCSF is not called and the one Kennedy record
    // stays.
    dst.ui.answers.push_back(Answer::No);
    if (AskInitializeInventory(dst.app.ui)) importUCSF(dst.app, f, caller::kInventory);
    EXPECT_EQ(dst.app.user.lInventory(), 1);
    ASSERT_EQ(dst.ui.messages.size(), 1u);
    EXPECT_EQ(dst.ui.messages[0].title, "Initialize Database");
    EXPECT_EQ(dst.ui.messages[0].buttons, Buttons::YesNo);
    // Yes: the database is replaced.
    ASSERT_TRUE(AskInitializeInventory(dst.app.ui));
    ExchangeResult r = importUCSF(dst.app, f, caller::kInventory);
    // 2 is the number of records; the two collections in the same file are not added to the count.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(dst.app.user.lInventory(), 2);
    EXPECT_EQ(dst.ui.messages.back().text,
              "Inventory database import has completed successfully.  Added 2 records to the database.");
}

// The file is read and checked before the database is touched: a file
// that cannot be read or is no inventory exchange file (a catalogue file
// chosen by mistake) leaves the database as it was, in memory and on disk,
// and the box names the file.
TEST_F(Ucsf, FileThatIsNoInventoryFileLeavesTheDatabaseUntouched) {
    // A catalogue exchange header with a COUNTRY section: a readable file, but not an inventory
    // one.
    WriteBytes(dst.Path("m.csf"), "{BEGIN CSF}\r\n[COUNTRY]\r\n");
    InsertCollection(dst.app.user, {"Kept", "", ""});
    InsertInventory(dst.app.user, Record("Kennedy", 1964, "D", "Kept"), dst.app.locale);
    dst.app.user.bUserChanged.fill(true);
    // Saved so the bytes of main.inv and main.col can be compared after each failed import.
    ASSERT_EQ(SaveUserDatabase(dst.app), 0);
    const std::string inv = ReadBytes(dst.Path("main.inv")), col = ReadBytes(dst.Path("main.col"));
    struct Case {
        const char* file;
        std::string text;
    };
    // Error 54 for the wrong kind of file, error 53 for a missing one; each text ends with the
    // full path, lines joined by CR LF.
    const Case cases[] = {
        {"m.csf", "File Error 54:\r\nNot an inventory exchange file\r\n" + dst.Path("m.csf")},
        {"none.csf", "File Error 53:\r\nFile not found\r\n" + dst.Path("none.csf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dst.ui.messages.clear();
        // Yes is given, so whatever keeps the database unchanged must be the import itself.
        ASSERT_TRUE(AskInitializeInventory(dst.app.ui));
        ExchangeResult r = importUCSF(dst.app, dst.Path(c.file), caller::kInventory);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(dst.app.user.lInventory(), 1);
        EXPECT_EQ(dst.app.user.iCollections(), 1);
        EXPECT_EQ(ReadBytes(dst.Path("main.inv")), inv);
        EXPECT_EQ(ReadBytes(dst.Path("main.col")), col);
        ASSERT_EQ(dst.ui.messages.size(), 2u);  // the question, then the error
        EXPECT_EQ(dst.ui.messages[1].text, c.text);
        EXPECT_EQ(dst.ui.messages[1].title, "File I/O Error");
    }
}

// Both files are written whatever the file held, so the database on disk
// is the file's: a file without collections leaves no old collections
// behind, one without records no old records.
TEST_F(Ucsf, ImportWritesBothFilesOfThePair) {
    // One file with records but no collections section, and one with a collection but no inventory
    // section and no end marker.
    const std::pair<const char*, const char*> files[] = {
        {"records only",
         "{BEGIN UCSF}\r\n[INVENTORY]\r\nSmall Cents~Lincoln~US~1909~S~~1~0~0~0~0~0~0.01~0.01~1909~~VF-20~None~1~0~"
         "1~1~0~~~~~~~01/02/2020~~~\r\n[NOTES]\r\n\r\n[END NOTES]\r\n[END INVENTORY]\r\n{END UCSF}\r\n"},
        {"collections only", "{BEGIN UCSF}\r\n[COLLECTIONS]\r\nBox~~~\r\n[END COLLECTIONS]\r\n"},
    };
    // Each case starts from a saved database of one "Old" collection and two records.
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        TestApp t;
        t.app.user.sCurrentDB = t.Path("main.inv");
        InsertCollection(t.app.user, {"Old", "", ""});
        InsertInventory(t.app.user, Record("Kennedy", 1964, "D", "Old"), t.app.locale);
        InsertInventory(t.app.user, Record("Kennedy", 1965, "D", "Old"), t.app.locale);
        t.app.user.bUserChanged.fill(true);
        ASSERT_EQ(SaveUserDatabase(t.app), 0);
        WriteBytes(t.Path("u.csf"), text);
        // The import succeeds whatever sections the file lacks.
        ASSERT_TRUE(importUCSF(t.app, t.Path("u.csf"), caller::kQuiet).done);
        TestApp again;
        again.app.user.sCurrentDB = t.Path("main.inv");
        ASSERT_EQ(OpenUserDatabase(again.app), 0);
        // A fresh app opening the saved pair sees exactly one item in all, the file's record or
        // its collection, so neither old records nor the "Old" collection remained on disk.
        EXPECT_EQ(again.app.user.lInventory() + again.app.user.iCollections(), 1);
        for (const auto& c : again.app.user.iCollection) EXPECT_NE(c.sName, "Old");
    }
}

// Inside the collections and inventory sections a line that begins with
// "#" is data: such a collection and record survive a round trip. Before
// the first section and in notes it is still a comment.
TEST_F(Ucsf, HashLinesInsideTheSectionsAreData) {
    // Adds a collection, a record and a category whose names start with "#", plus a notes line
    // starting with "#".
    UserDb& u = src.app.user;
    InsertCollection(u, {"#1 Album", "Album", "#2 shelf"});
    InventoryRec r = Record("Lincoln, Wheat Reverse", 1910, "", "#1 Album");
    r.sCategory = "#Cents";
    r.sNotes = "first\r\n#dropped\r\nlast";
    InsertInventory(u, r, src.app.locale);
    std::string f = src.Path("u.csf");
    ASSERT_TRUE(exportUCSF(src.app, f, caller::kQuiet).done);
    std::string text = ReadBytes(f);
    // Inserts a "#" line right after the header line, before the first section, where it must
    // still be skipped.
    text.insert(text.find("\r\n") + 2, "# written by hand\r\n");
    WriteBytes(f, text);
    ExchangeResult result = importUCSF(dst.app, f, caller::kQuiet);
    // 3 records: the fixture's two plus this one; 3 collections likewise.
    EXPECT_EQ(result.count, 3);
    ASSERT_EQ(dst.app.user.iCollections(), 3);
    const CollectionRec* album = nullptr;
    for (auto& c : dst.app.user.iCollection)
        if (c.sName == "#1 Album") album = &c;
    ASSERT_TRUE(album);
    EXPECT_EQ(album->sLocation, "#2 shelf");
    const InventoryRec* back = nullptr;
    for (auto& x : dst.app.user.iInventory)
        if (x.sCategory == "#Cents") back = &x;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sCollection, "#1 Album");
    // The "#dropped" note line is gone, since in notes a "#" line is still a comment.
    EXPECT_EQ(back->sNotes, "first\r\nlast");
}

// A notes block goes to the record read just before it and to no other: a
// second block after the first, or one before any record, is dropped.
TEST_F(Ucsf, NotesGoOnlyToTheRecordJustRead) {
    // One complete record line with empty notes-related fields, reused below.
    const std::string line =
        "Small Cents~Lincoln~US~1909~S~~1~0~0~0~0~0~0.01~0.01~1909~~VF-20~None~1~0~1~1~0~~~~~~~~~~\r\n";
    WriteBytes(dst.Path("n.csf"), "{BEGIN UCSF}\r\n[COLLECTIONS]\r\n[END COLLECTIONS]\r\n[INVENTORY]\r\n"
                                  "[NOTES]\r\nbefore any record\r\n[END NOTES]\r\n" +
                                      line + "[NOTES]\r\nits note\r\n[END NOTES]\r\n[NOTES]\r\nstray\r\n[END NOTES]\r\n" +
                                      "[END INVENTORY]\r\n");
    // Only one record is read; "before any record" and "stray" attach to nothing.
    ASSERT_EQ(importUCSF(dst.app, dst.Path("n.csf"), caller::kQuiet).count, 1);
    EXPECT_EQ(dst.app.user.iInventory[0].sNotes, "its note");
}

// LF line ends throughout, a line between the sections, an unconvertible date and no end marker.
TEST_F(Ucsf, HandWrittenFileWithLfEndsAndNoEndMarker) {
    WriteBytes(dst.Path("h.csf"),
               "{BEGIN UCSF}\n[COLLECTIONS]\nCoins~Album~Desk~\n[END COLLECTIONS]\nignored~line~\n[INVENTORY]\n"
               "Small Cents~Lincoln~US~1909~S~VDB~1~0~0~0~0~0~0.01~0.01~1909~Coins~VF-20~PCGS~2~0~25.5~10~0~~~~~~~"
               "02/28/2020~13/45/2020~~\n[NOTES]\n  first  \n\nthird\n[END NOTES]\n");
    ExchangeResult r = importUCSF(dst.app, dst.Path("h.csf"), caller::kQuiet);
    EXPECT_EQ(r.count, 1);
    ASSERT_EQ(dst.app.user.lInventory(), 1);
    const InventoryRec& a = dst.app.user.iInventory[0];
    EXPECT_EQ(a.sCollection, "Coins");
    EXPECT_EQ(a.iQty, 2);
    EXPECT_DOUBLE_EQ(a.dValue, 25.5);
    // "02/28/2020" is read month first.
    EXPECT_DOUBLE_EQ(a.dtCreated, ToOleDate({2020, 2, 28}));
    // "13/45/2020" has no month 13, so dtBought stays at the 0 a new record starts with.
    EXPECT_DOUBLE_EQ(a.dtBought, 0) << "a date that does not convert keeps the previous one";
    // Each notes line is trimmed and the empty middle line kept; lines are joined with CR LF
    // though the file used LF.
    EXPECT_EQ(a.sNotes, "first\r\n\r\nthird");
    // Only "Coins": the "ignored~line~" line outside any section adds no collection.
    EXPECT_EQ(dst.app.user.iCollections(), 1);
}

// The master text has a header line of column names then one line per coin; the inventory text
// follows the locale's date separator.
TEST(TextExport, MasterAndInventoryLines) {
    TestApp t;
    FillCatalogue(t.app);
    // The first CR LF ends the header line.
    std::string master = MasterText(t.app);
    EXPECT_EQ(master.substr(0, master.find("\r\n")),
              "SeqNo;CountryAbbrev;CountryName;CurrencyUnit;Category;CategoryStartDate;CategoryEndDate;"
              "CategoryDenomination;CategorySetFlag;CategoryBullionFlag;CategoryCommemFlag;Type;TypeStartDate;"
              "TypeEndDate;TypeMetal;TypeWeight;TypeDenomination;Year;Mint;Variety;Mintage;RegularIssue;ProofIssue;"
              "SetFlag;");
    // Kennedy 1964 D: flags as yes/no, weight and denominations with three decimals, the mintage
    // "?" as stored, and no trailing separator.
    EXPECT_NE(master.find(";US;United States;Dollar;Half Dollars;1794;0;0.500;no;no;no;Kennedy;1964;0;2;12.500;"
                          "0.500;1964;D;;?;yes;no;no\r\n"),
              std::string::npos)
        << master;
    // The VDB line ends with its mintage and the three flags.
    EXPECT_NE(master.find(";1909;;VDB;27995000;yes;no;no\r\n"), std::string::npos);

    InventoryRec r = Record("Lincoln", 0, "D", "Box");
    r.sNotes = "line one\r\nline two";
    r.dtBought = ToOleDate({2021, 3, 4});
    t.app.user.iInventory.push_back(r);
    // A locale with "." between date parts and "," as decimal mark.
    t.app.locale.dateSep = ".";
    t.app.locale.decimal = ",";
    std::string inv = InventoryText(t.app);
    // Skips the header; with one record, what remains is that record's line alone.
    std::string line = inv.substr(inv.find("\r\n") + 2);
    // Numbers keep "." in a decimal-comma locale; dates take its separator.
    EXPECT_EQ(line,
              "1;Box;US;Small Cents;Lincoln;;D;;yes;no;no;no;no;0.0100;0.0100;1909;VF-20;None;;;1;0;0.000;12.30.1899;"
              "03.04.2021;0.000;;12.30.1899;;0.000;;;line one  line two\r\n");
    // The decimal comma does not reach the master text either.
    EXPECT_NE(MasterText(t.app).find(";1794;0;0.500;no;no;no;Kennedy;1964;0;2;12.500;0.500;"), std::string::npos);
    t.app.user.iInventory.clear();
    ASSERT_TRUE(ExportInventoryText(t.app, t.Path("i.txt")));
    // With no records, the only CR LF is the one ending the header, at the very end of the file.
    EXPECT_EQ(ReadBytes(t.Path("i.txt")).find("\r\n"), ReadBytes(t.Path("i.txt")).size() - 2) << "header only";
    // A successful text export shows no box.
    EXPECT_TRUE(t.ui.messages.empty());
    // A file that cannot be written is reported, naming it.
    EXPECT_FALSE(ExportMasterText(t.app, t.Path("no/such/dir/m.txt")));
    // Titles() lists the title of each box shown; exactly one, the I/O error.
    ASSERT_EQ(t.ui.Titles(), std::vector<std::string>{"File I/O Error"});
    EXPECT_NE(t.ui.messages[0].text.find(t.Path("no/such/dir/m.txt")), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
