/*
 * Tests for the CSF exchange format, a text file of tilde-separated fields grouped in bracketed
 * sections. exportCSF writes a TestApp's master catalogue to a file, and importCSF reads one and
 * merges it into another catalogue. The Csf fixture fills a source catalogue and pairs it with an
 * empty destination. Tests check the bytes of written files, the records and counts after import,
 * and the error codes and UI messages. A RecordingView captures the progress gauge and status
 * label, and the caller code decides whether a gauge, a completion message, both or neither
 * appear.
 */
#include <gtest/gtest.h>

#include "exchange/Exchange.h"
#include "exchange/ExchangeFixture.h"
#include "store/BinaryIO.h"
#include "store/Database.h"

namespace velmora::test {
namespace {

// Records what the operations show in their window.
struct RecordingView : ExchangeView {
    // Style changes and gauge init and hide calls, in call order, so tests can count them.
    std::vector<std::string> events;
    // Every fraction passed to UpdateGauge, kept to check it never decreases and ends at 1.
    std::vector<float> fractions;
    // Only the latest status text is kept, so a test sees whether it was cleared at the end.
    std::string label;
    void SetStatusStyle(LabelStyle s) override {
        events.push_back(s == LabelStyle::Importing ? "style import" : "style export");
    }
    void SetStatusText(std::string_view t) override { label = t; }
    void InitGauge() override { events.push_back("init"); }
    void UpdateGauge(float f) override { fractions.push_back(f); }
    void HideGauge() override { events.push_back("hide"); }
};

// Inserts a CR before every LF, including one already preceded by CR, so the input must be
// LF-only: "a\nb\n" becomes "a\r\nb\r\n".
std::string Crlf(std::string_view lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class Csf : public ::testing::Test {
protected:
    // src is filled by SetUp; dst starts with an empty catalogue to import into.
    TestApp src;
    TestApp dst;
    void SetUp() override { FillCatalogue(src.app); }
};

// Export, import into the empty catalogue and export again must give identical bytes; all six
// coins count as added since the destination had none.
TEST_F(Csf, RoundTripThroughAnEmptyCatalogueGivesTheSameFile) {
    std::string a = src.Path("a.csf"), b = dst.Path("b.csf");
    ASSERT_TRUE(exportCSF(src.app, a, caller::kQuiet).done);
    ExchangeResult in = importCSF(dst.app, a, caller::kQuiet);
    EXPECT_TRUE(in.done);
    EXPECT_EQ(in.count, 6);
    ASSERT_TRUE(exportCSF(dst.app, b, caller::kQuiet).done);
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));

    // The tables come back record for record; notes end in CR LF, and an
    // empty mint mark is a single space as the file carries it.
    const MasterDb &s = src.app.master, &d = dst.app.master;
    ASSERT_EQ(d.lCoins(), s.lCoins());
    EXPECT_EQ(d.mCountry[0], s.mCountry[0]);
    EXPECT_EQ(d.mCategory[1], s.mCategory[1]);
    // Coins are compared by position, so the import must keep the order in which the file lists
    // them.
    for (std::size_t i = 0; i < s.mCoin.size(); ++i) {
        CoinRec want = s.mCoin[i];
        EXPECT_EQ(d.mCoin[i], want) << i;
    }
    int16_t wheat = 0;
    while (d.mType[wheat].sName != "Lincoln, Wheat Reverse") ++wheat;
    EXPECT_EQ(d.mType[wheat].sHistNotes, "Designed by Victor D. Brenner.\r\nInitials VDB on the 1909 reverse.\r\n");
    // An empty note comes back as a lone CR LF.
    EXPECT_EQ(d.mType[wheat].sTypeNotes, "\r\n");
    EXPECT_EQ(d.mGrade.size(), 3u);
    EXPECT_EQ(d.mService[1], s.mService[1]);
    // Saved: the catalogue files hold the import.
    for (bool f : d.bMasterChanged) EXPECT_FALSE(f);
    EXPECT_TRUE(FileExists(MasterFilePath(dst.app, kFlagCoin)));
}

TEST_F(Csf, WriterFormsOfTheExamples) {
    std::string a = src.Path("a.csf");
    exportCSF(src.app, a, caller::kQuiet);
    std::string text = ReadBytes(a);
    // A type whose end year is 0 carries a single space, a category an empty field.
    EXPECT_NE(text.find("Kennedy~Half Dollars~1964~ ~0.5000~2~12.500~pictures\\kennedy-o.bmp~~US~\r\n"
                        "[GRADENOTES]\r\n\r\n[HISTNOTES]\r\n\r\n[TYPENOTES]\r\n\r\n[MATRIX]\r\n[COINS]\r\n"
                        "1964~ ~ ~273304004~1~0~0~\r\n1964~D~ ~?~1~0~0~\r\n[END COINS]\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Half Dollars~1794~~0.5000~0~0~0~\r\n"), std::string::npos);
    // 24 characters are exactly the begin marker and the country header with their CR LFs; the
    // last 26 are the closing service marker and the end marker.
    EXPECT_EQ(text.substr(0, 24), "{BEGIN CSF}\r\n[COUNTRY]\r\n");
    EXPECT_NE(text.find("[SERVICE]\r\nNGC~Numismatic Guaranty Corporation~\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 26), "[END SERVICE]\r\n{END CSF}\r\n");
}

// A fine weight in troy ounces keeps its fourth decimal through a file; a
// weight of three decimals is written as before.
TEST_F(Csf, FineWeightsKeepTheirFourthDecimal) {
    int16_t kennedy = 0;
    while (src.app.master.mType[kennedy].sName != "Kennedy") ++kennedy;
    // Each case sets Kennedy's weight, exports, checks the written field and imports into a fresh
    // app: 0.3617 and 0.7734 are written with four decimals, 12.5 as 12.500, and the float read
    // back must equal the one set exactly.
    for (auto [weight, text] : {std::pair{0.3617f, "~0.3617~"}, {0.7734f, "~0.7734~"}, {12.5f, "~12.500~"}}) {
        src.app.master.mType[kennedy].fWeight = weight;
        const std::string a = src.Path("a.csf");
        ASSERT_TRUE(exportCSF(src.app, a, caller::kQuiet).done);
        EXPECT_NE(ReadBytes(a).find(std::string("Kennedy~Half Dollars~1964~ ~0.5000~2") + text), std::string::npos);
        TestApp back;
        ASSERT_TRUE(importCSF(back.app, a, caller::kQuiet).done);
        const TypeRec* t = nullptr;
        for (const TypeRec& r : back.app.master.mType)
            if (r.sName == "Kennedy") t = &r;
        ASSERT_TRUE(t);
        EXPECT_EQ(t->fWeight, weight) << text;
    }
}

// Every record in the file matches one already present, so nothing is added: the count is 0, each
// table keeps its size and the values stay.
TEST_F(Csf, ImportIntoTheCatalogueThatWroteItReplacesEverythingInPlace) {
    std::string a = src.Path("a.csf");
    exportCSF(src.app, a, caller::kQuiet);
    MasterDb before = src.app.master;
    ExchangeResult in = importCSF(src.app, a, caller::kMainMenu);
    EXPECT_EQ(in.count, 0);
    const MasterDb& m = src.app.master;
    EXPECT_EQ(m.iCountries(), before.iCountries());
    EXPECT_EQ(m.iCategories(), before.iCategories());
    EXPECT_EQ(m.iTypes(), before.iTypes());
    EXPECT_EQ(m.lCoins(), before.lCoins());
    EXPECT_EQ(m.iMints(), before.iMints());
    EXPECT_EQ(m.iGrades(), before.iGrades());
    EXPECT_EQ(m.iServices(), before.iServices());
    for (std::size_t i = 0; i < m.mValue.size(); ++i) EXPECT_EQ(m.mValue[i], before.mValue[i]) << "values stay";
    // The main-menu caller gets exactly one completion message with the Information icon.
    ASSERT_EQ(src.ui.messages.size(), 1u);
    EXPECT_EQ(src.ui.messages[0].text,
              "Master database import has completed successfully.  Added 0 records to the database.");
    EXPECT_EQ(src.ui.messages[0].title, "Import Complete");
    EXPECT_EQ(src.ui.messages[0].icon, Icon::Information);
}

TEST(CsfRead, HandWrittenFileWithCommentsLineEndsAndWindowsBytes) {
    TestApp t;
    // LF-only and CR LF lines mixed, comments everywhere, a blank position 9
    // (the first category of the name in any country), Windows-1252 bytes.
    std::string file =
        "{BEGIN CSF}\r\n"
        "# a catalogue typed by hand\n"
        "[COUNTRY]\n"
        "FR~France~Franc~\r\n"
        "[CATEGORY]\r\n"
        "  Centimes  ~1898~1920~0.05~0~0~0~trailing text\r\n"
        "[END CATEGORY]\r\n"
        "CI~C\xF4te d'Ivoire~Franc CFA~\r\n"
        "[CATEGORY]\r\n"
        "[END CATEGORY]\r\n"
        "[END COUNTRY]\r\n"
        "[TYPE]\r\n"
        "Semeuse~Centimes~1898~1920~0.05~1~2.5~~~~\r\n"
        "[GRADENOTES]\r\n"
        "# lost\r\n"
        "Fine: \x80 visible\r\n"
        "\r\n"
        "[HISTNOTES]\r\n"
        "[TYPENOTES]\r\n"
        "[MATRIX]\r\n"
        "[COINS]\r\n"
        "1,920~~ ~1234567~1~0~1~\r\n"
        "1898~A~~?~2~-1~0~\r\n"
        "[END COINS]\r\n"
        "[END TYPE]\r\n"
        "[MINT]\r\n"
        "A~ Paris ~\r\n"
        "[END MINT]\r\n"
        "[GRADE]\r\n"
        "F-12~12~Fine~~\r\n"
        "[END GRADE]\r\n"
        "[SERVICE]\r\n"
        "[END SERVICE]\r\n"
        "{END CSF}\r\n";
    WriteBytes(t.Path("f.csf"), file);
    ExchangeResult r = importCSF(t.app, t.Path("f.csf"), caller::kQuiet);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.count, 2);
    const MasterDb& m = t.app.master;
    ASSERT_EQ(m.iCountries(), 2);
    // The second country in the file is listed first after import, and its Windows-1252 byte is
    // kept unchanged.
    EXPECT_EQ(m.mCountry[0].sName, "C\xF4te d'Ivoire");
    ASSERT_EQ(m.iCategories(), 1);
    // The spaces around the category name are trimmed.
    EXPECT_EQ(m.mCategory[0].sName, "Centimes");
    EXPECT_EQ(m.mCountry[m.mCategory[0].iCountry].sAbbrev, "FR");
    EXPECT_FLOAT_EQ(m.mCategory[0].fDenomination, 0.05f);
    ASSERT_EQ(m.iTypes(), 1);
    EXPECT_EQ(m.mType[0].iCateg, 0);
    // The comment line inside the notes is dropped, the byte 0x80 is kept, and the blank line
    // survives as a second CR LF.
    EXPECT_EQ(m.mType[0].sGradeNotes, "Fine: \x80 visible\r\n\r\n");
    EXPECT_EQ(m.mType[0].sHistNotes, "");
    ASSERT_EQ(m.lCoins(), 2);
    const CoinRec& a = m.mCoin[0];  // 1 (",920" ends the number)
    const CoinRec& b = m.mCoin[1];
    EXPECT_EQ(a.iYear, 1);
    // Here the file's empty mint field reads as a single space and its single-space variety field
    // as empty.
    EXPECT_EQ(a.sMint, " ");
    EXPECT_EQ(a.sVariety, "");
    // The mintage digits come back grouped with commas.
    EXPECT_EQ(a.sMintage, "1,234,567");
    EXPECT_EQ(a.bRegular, kYes);
    EXPECT_EQ(a.bSet, kYes);
    // Sequence numbers follow the coins' order in the file, starting at 1.
    EXPECT_EQ(a.iSeqNo, 1);
    EXPECT_EQ(b.iYear, 1898);
    EXPECT_EQ(b.sMintage, "?");
    EXPECT_EQ(b.bRegular, kNo) << "a flag is set only by 1";
    // Neither 2 in the regular field nor -1 in the proof field sets the flag.
    EXPECT_EQ(b.bProof, kNo);
    EXPECT_EQ(b.iSeqNo, 2);
    ASSERT_EQ(m.iMints(), 1);
    EXPECT_EQ(m.mMint[0].sName, "Paris");
    ASSERT_EQ(m.iGrades(), 1);
    EXPECT_EQ(m.mGrade[0].iValue, 12);
    // An empty applies-to field reads as 0.
    EXPECT_EQ(m.mGrade[0].iAppliesTo, 0);
}

// Without a begin line the country and category sections are not kept, while the type, mint and
// service sections are; the type's category cannot be found and is left at -1.
TEST(CsfRead, FileWithoutBeginLineKeepsOnlyTheLaterSections) {
    TestApp t;
    WriteBytes(t.Path("f.csf"),
               Crlf("[COUNTRY]\nUS~United States~Dollar~\n[CATEGORY]\nCents~1909~~0.01~0~0~0~\n[END CATEGORY]\n"
                    "[END COUNTRY]\n[TYPE]\nT~Cents~1909~~0.01~0~0~~~~\n[END TYPE]\n[MINT]\nD~Denver~\n[END MINT]\n"
                    "[GRADE]\n[END GRADE]\n[SERVICE]\nNGC~Numismatic~\n[END SERVICE]\n"));
    importCSF(t.app, t.Path("f.csf"), caller::kQuiet);
    EXPECT_EQ(t.app.master.iCountries(), 0);
    EXPECT_EQ(t.app.master.iCategories(), 0);
    ASSERT_EQ(t.app.master.iTypes(), 1);
    EXPECT_EQ(t.app.master.mType[0].iCateg, -1);
    EXPECT_EQ(t.app.master.iMints(), 1);
    EXPECT_EQ(t.app.master.iServices(), 1);
}

TEST(CsfRead, StopsAtTheEndOfAFileThatLacksItsEndMarkers) {
    // The files end before their markers: an open country section, plain text, an empty file, and
    // a coin header at the very end. Each import still finishes and reports completion exactly
    // once.
    for (std::string file : {std::string("{BEGIN CSF}\r\n[COUNTRY]\r\nUS~United States~Dollar~\r\n"),
                             std::string("just some text\r\nwithout markers"), std::string(""),
                             std::string("{BEGIN CSF}\r\n[COUNTRY]\r\n[END COUNTRY]\r\n[TYPE]\r\n[COINS]")}) {
        TestApp t;
        WriteBytes(t.Path("f.csf"), file);
        ExchangeResult r = importCSF(t.app, t.Path("f.csf"), caller::kMainMenu);
        EXPECT_TRUE(r.done);
        ASSERT_EQ(t.ui.messages.size(), 1u) << file;
        EXPECT_EQ(t.ui.messages[0].title, "Import Complete");
    }
}

// The type names a category that no country declares, so its coin makes the file corrupt and the
// import reports failure.
TEST(CsfRead, CoinOfATypeWithoutCategoryIsACorruptFile) {
    TestApp t;
    WriteBytes(t.Path("f.csf"),
               Crlf("{BEGIN CSF}\n[COUNTRY]\nUS~United States~Dollar~\n[END COUNTRY]\n[TYPE]\nT~Nowhere~1909~~0~0~0~~~~\n"
                    "[COINS]\n1909~~~1~1~0~0~\n[END COINS]\n[END TYPE]\n"));
    RecordingView view;
    ExchangeResult r = importCSF(t.app, t.Path("f.csf"), caller::kMainMenu, &view);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].title, "Corrupt Database");
    // The message names the type record number and the check that failed.
    EXPECT_NE(t.ui.messages[0].text.find("Master database type record #1 is corrupt.  "
                                         "modIO::importCSF::Len(mCategory(mType(currentID).iCateg).sName) < 1."),
              std::string::npos);
    // No save: what was merged stays in memory, flagged for the next save.
    EXPECT_TRUE(t.app.master.bMasterChanged[kFlagCountry]);
    EXPECT_FALSE(FileExists(MasterFilePath(t.app, kFlagCountry)));
    // On this path the gauge is never hidden.
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "hide"), 0);
}

TEST(CsfRead, MissingFileSavesTheUnchangedCatalogueAndTellsTheUser) {
    TestApp t;
    ExchangeResult r = importCSF(t.app, t.Path("none.csf"), caller::kMainMenu);
    EXPECT_FALSE(r.done);
    // The missing file is reported both as kFileNotFound in the result and as a File I/O Error
    // message for the main-menu caller.
    EXPECT_EQ(r.error, err::kFileNotFound);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].title, "File I/O Error");
    // Quiet callers are told nothing.
    TestApp q;
    importCSF(q.app, q.Path("none.csf"), caller::kQuiet);
    EXPECT_TRUE(q.ui.messages.empty());
}

TEST_F(Csf, MergeAddsNewCoinsAndReplacesMatchingRecords) {
    // The file repeats the US country, the wheat cent type, the 1909-S coin, the Denver mint and
    // the G-4 grade, which replace their matches; the 1910 cent and the West Point mint are new.
    std::string file = Crlf(
        "{BEGIN CSF}\n[COUNTRY]\nUS~United States of America~Dollar~\n[CATEGORY]\nSmall Cents~1856~~0.0100~0~0~0~\n"
        "[END CATEGORY]\n[END COUNTRY]\n[TYPE]\nLincoln, Wheat Reverse~Small Cents~1909~1958~0.0100~6~3.110~~~US~\n"
        "[GRADENOTES]\nnew note\n[HISTNOTES]\n[TYPENOTES]\n[MATRIX]\n[COINS]\n1909~S~VDB~484000~1~0~0~\n"
        "1910~ ~ ~146801218~1~0~0~\n[END COINS]\n[END TYPE]\n[MINT]\nD~Denver~\nW~West Point~\n[END MINT]\n"
        "[GRADE]\nG-4~4~Good (replaced)~~\n[END GRADE]\n[SERVICE]\n[END SERVICE]\n{END CSF}\n");
    WriteBytes(src.Path("m.csf"), file);
    MasterDb before = src.app.master;
    ExchangeResult r = importCSF(src.app, src.Path("m.csf"), caller::kQuiet);
    EXPECT_EQ(r.count, 1) << "only the 1910 cent is new";
    const MasterDb& m = src.app.master;
    EXPECT_EQ(m.iCountries(), before.iCountries());
    EXPECT_EQ(m.iTypes(), before.iTypes());
    EXPECT_EQ(m.lCoins(), before.lCoins() + 1);
    EXPECT_EQ(m.iMints(), before.iMints() + 1);
    EXPECT_EQ(m.iGrades(), before.iGrades());
    int16_t us = 0;
    while (m.mCountry[us].sAbbrev != "US") ++us;
    EXPECT_EQ(m.mCountry[us].sName, "United States of America");
    int16_t wheat = 0;
    while (m.mType[wheat].sName != "Lincoln, Wheat Reverse") ++wheat;
    EXPECT_EQ(m.mType[wheat].sGradeNotes, "new note\r\n");
    EXPECT_EQ(m.mType[wheat].sHistNotes, "") << "a replaced type loses its old notes";
    // The replaced 1909-S keeps its values.
    bool found = false;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i)
        if (m.mCoin[i].iYear == 1909 && m.mCoin[i].sMint == "S") {
            // 700 is the value the 1909-S had before the import; replacing the coin record does
            // not touch its value row.
            EXPECT_EQ(m.mValue[i][0], 700.0f);
            found = true;
        }
    EXPECT_TRUE(found);
    int16_t g4 = 0;
    while (m.mGrade[g4].sName != "G-4") ++g4;
    EXPECT_EQ(m.mGrade[g4].sDescrip, "Good (replaced)");
}

TEST_F(Csf, GaugeAndStatusFollowTheCallerCode) {
    std::string a = src.Path("a.csf");
    struct Case {
        int16_t code;
        bool gauge;
        bool message;
    };
    // Main menu and maintenance show the gauge and a message, kMenus only the message, kQuiet
    // neither; the gauge is hidden only when it was shown and a message follows.
    for (Case c : {Case{caller::kMainMenu, true, true}, Case{caller::kMaintenance, true, true},
                   Case{caller::kMenus, false, true}, Case{caller::kQuiet, false, false}}) {
        src.ui.messages.clear();
        RecordingView view;
        exportCSF(src.app, a, c.code, &view);
        EXPECT_EQ(view.events.front(), "style export");
        EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "init"), c.gauge ? 1 : 0) << c.code;
        EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "hide"), c.gauge && c.message ? 1 : 0);
        EXPECT_EQ(!view.fractions.empty(), c.gauge);
        if (c.gauge) {
            EXPECT_EQ(view.fractions.back(), 1.0f);
            // Fractions may repeat but never go back, and the last one is exactly 1.
            EXPECT_TRUE(std::is_sorted(view.fractions.begin(), view.fractions.end()));
        }
        EXPECT_EQ(view.label, "") << "the label is cleared at the end";
        EXPECT_EQ(src.ui.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(src.ui.messages[0].text,
                      "Master database export has completed successfully.  Exported 6 records.");
            EXPECT_EQ(src.ui.messages[0].title, "Export Complete");
        }
    }
    // The import announces every catalogue table replaced, once, at its end.
    RecordingView view;
    std::vector<Change> heard;
    dst.app.master.changes.Subscribe([&](const Change& c) { heard.push_back(c); });
    importCSF(dst.app, a, caller::kMaintenance, &view);
    EXPECT_EQ(view.events.front(), "style import");
    // Importing into the empty destination must publish eight changes, all of kind Replaced, one
    // for each catalogue table.
    ASSERT_EQ(heard.size(), 8u);
    for (const Change& c : heard) EXPECT_EQ(c.kind, Change::Replaced);
}

}  // namespace
}  // namespace velmora::test
