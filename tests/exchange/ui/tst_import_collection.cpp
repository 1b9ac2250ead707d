// File > Import Collection: a Numista export read, previewed, an ambiguous
// row settled by hand, imported while the collection manager shows the
// inventory, and the rejected rows saved; a spreadsheet through a saved
// mapping; a bad file told and nothing changed.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

#include "exchange/Exchange.h"
#include "exchange/ui/frmImportCollection.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInventory.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Five Numista rows for the first and third tests. The first test's counts and its rejected file
// show how they fall: rows 1 to 3 match, the bare 1916 dime with no mintmark is ambiguous, and the
// German row is skipped because it is not in the catalogue.
const char* const kNumista =
    "\"Country\",\"Title\",\"Face value\",\"Year\",\"Mintmark\",\"Grade\",\"Storage location\"\n"
    "\"United States\",\"1 Cent - Lincoln VDB\",\"0.01\",\"1909\",\"S\",\"XF\",\"Cents\"\n"
    "\"USA\",\"1 Dime - Mercury\",\"0.1\",\"1916\",\"D\",\"VF\",\"\"\n"
    "\"United States\",\"1 Dollar - Morgan\",\"1\",\"1921\",\"\",\"UNC\",\"\"\n"
    "\"United States\",\"1 Dime\",\"0.1\",\"1916\",\"\",\"F\",\"\"\n"
    "\"Germany\",\"5 Mark\",\"5\",\"1913\",\"A\",\"VF\",\"\"\n";

// Loads the starter catalogue quietly, points the user at a new inventory file in the test
// directory and creates it. It then clears the messages, so a test counts only what the import
// itself reports; the bad-file test expects exactly one message.
void Prepare(WindowFixture& fx) {
    QVERIFY(importCSF(fx.app(), VELMORA_SOURCE_DIR "/data/starter.csf", caller::kQuiet).done);
    fx.app().user.sCurrentDB = fx.t.Path("main.inv");
    InitUserDatabase(fx.app());
    fx.t.ui.messages.clear();
}

// Counts the rows the preview grid shows now, so the result depends on the filter chosen in
// cmbFilter.
int Rows(QWidget* w) { return Child<QTableWidget>(w, "grdPreview")->rowCount(); }

void SelectRow(QWidget* w, int row) { Child<QTableWidget>(w, "grdPreview")->selectRow(row); }

}  // namespace

// Each slot builds its own WindowFixture and prepared database, so the tests share no windows,
// files or records.
class TestImportCollection : public QObject {
    Q_OBJECT
private slots:
    void NumistaPreviewChooseImportWhileTheInventoryIsShown() {
        WindowFixture fx;
        Prepare(fx);
        WriteBytes(fx.t.Path("numista.csv"), kNumista);
        auto* colls = fx.wm.open<frmCollections>();
        auto* lst = Child<QListWidget>(colls, "lstCoins");
        // The collection manager is opened before the import and starts empty. The count of 3
        // later shows that it updates from the import without being reopened.
        QCOMPARE(lst->count(), 0);

        auto* w = fx.wm.open<frmImportCollection>();
        QCOMPARE(w->windowTitle(), QString("Import Collection"));
        // The fake file dialog hands out queued answers in order; btnBrowse takes this one and
        // puts it into txtFile.
        fx.files.answers.push_back(QString::fromStdString(fx.t.Path("numista.csv")));
        Click(w, "btnBrowse");
        QCOMPARE(Child<QLineEdit>(w, "txtFile")->text(), QString::fromStdString(fx.t.Path("numista.csv")));
        Click(w, "btnNext");
        QCOMPARE(w->page(), int(frmImportCollection::kPreview));
        // One preview row for each of the five data rows, whatever the outcome of its match.
        QCOMPARE(Rows(w), 5);
        QCOMPARE(Text(w, "lblCounts"), QString("matched 3, added to catalogue 0, ambiguous 1, skipped 1"));
        QCOMPARE(Text(w, "lblFormat"), QString("Read as Numista (told from the file): 5 rows."));
        // Fifteen rows of the preview show at once.
        auto* preview = Child<QTableWidget>(w, "grdPreview");
        // The viewport must be at least 15 default row heights tall. On failure the message shows
        // the height it actually had.
        QVERIFY2(preview->viewport()->height() >= 15 * preview->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(preview->viewport()->height())));

        // The ambiguous row: its candidates, one chosen by hand.
        auto* filter = Child<QComboBox>(w, "cmbFilter");
        // Filter index 2 shows only ambiguous rows, one here. Index 1, used below, shows the
        // matched rows.
        filter->setCurrentIndex(2);
        QCOMPARE(Rows(w), 1);
        SelectRow(w, 0);
        auto* candidate = Child<QComboBox>(w, "cmbCandidate");
        QCOMPARE(candidate->count(), 2);
        const int mercury = candidate->findText("Winged Liberty Head (Mercury) 1916");
        QVERIFY(mercury >= 0);
        candidate->setCurrentIndex(mercury);
        // In Qt, setCurrentIndex does not emit activated, which is sent only for user choices, so
        // the test emits it to run the form's handler.
        emit candidate->activated(mercury);
        // The chosen candidate turns the ambiguous row into a matched one: matched goes from 3 to
        // 4, ambiguous from 1 to 0.
        QCOMPARE(Text(w, "lblCounts"), QString("matched 4, added to catalogue 0, ambiguous 0, skipped 1"));
        // The Morgan dollar skipped by hand.
        filter->setCurrentIndex(1);
        QCOMPARE(Rows(w), 4);
        auto* grid = Child<QTableWidget>(w, "grdPreview");
        int morgan = -1;
        // Searches the title column for the Morgan row, since the test does not rely on the order
        // of the filtered grid.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 2)->text().contains("Morgan")) morgan = r;
        QVERIFY(morgan >= 0);
        SelectRow(w, morgan);
        // Skipping a matched row by hand moves it to skipped: matched goes from 4 to 3, skipped
        // from 1 to 2.
        Click(w, "btnSkipRow");
        QCOMPARE(Text(w, "lblCounts"), QString("matched 3, added to catalogue 0, ambiguous 0, skipped 2"));

        Click(w, "btnImport");
        QCOMPARE(w->page(), int(frmImportCollection::kSummary));
        // Only the three matched rows become records; neither skipped row is imported.
        QCOMPARE(fx.app().user.lInventory(), 3);
        // The rows not imported, one line each.
        auto* notImported = Child<QTableWidget>(w, "grdRejected");
        // Two rejected lines, the Morgan dollar first. Column 2 holds the title, column 3 the year
        // and column 4 the reason.
        QCOMPARE(notImported->rowCount(), 2);
        QCOMPARE(notImported->item(0, 2)->text(), QString("1 Dollar - Morgan"));
        QCOMPARE(notImported->item(0, 3)->text(), QString("1921"));
        QCOMPARE(notImported->item(0, 4)->text(), QString("skipped by hand"));
        // The collection manager follows at once, and the records are saved.
        QCOMPARE(lst->count(), 3);
        // A second app opens the same file from disk and finds the three records, so the import
        // wrote them to the file and not only to memory. A return of 0 means the open succeeded.
        TestApp again;
        again.app.user.sCurrentDB = fx.app().user.sCurrentDB;
        QCOMPARE(OpenUserDatabase(again.app), int16_t(0));
        QCOMPARE(again.app.user.lInventory(), 3);

        fx.files.answers.push_back(QString::fromStdString(fx.t.Path("rejected.csv")));
        Click(w, "btnSaveRejected");
        const std::string rejected = ReadBytes(fx.t.Path("rejected.csv"));
        // Each saved line begins with the row's place among the data rows (Morgan is the third, 5
        // Mark the fifth) and ends with the reason. Rows skipped by hand and rows not in the
        // catalogue give different reasons.
        QVERIFY(rejected.find("3,,1 Dollar - Morgan,1921,skipped,,skipped by hand") != std::string::npos);
        QVERIFY(rejected.find("5,,5 Mark,1913,skipped,,not in the catalogue") != std::string::npos);
        // The way on to the records brought in.
        Click(w, "btnOpenInventory");
        // btnOpenInventory leads on to an inventory window; the test only checks that one now
        // exists.
        QVERIFY(fx.wm.find<frmInventory>());
    }

    // One choice for rows alike, any coin of the catalogue found by words,
    // and a country for rows that name none.
    void IdenticalRowsFoundCoinsAndAFixedCountry() {
        WindowFixture fx;
        Prepare(fx);
        // Three dime rows that differ only by Internal ID, a dollar that no type fits, and a
        // Morgan row with an empty country.
        WriteBytes(fx.t.Path("numista.csv"),
                   "\"Country\",\"Title\",\"Face value\",\"Year\",\"Mintmark\",\"Internal ID\"\n"
                   "\"United States\",\"1 Dime\",\"0.1\",\"1916\",\"\",\"1\"\n"
                   "\"United States\",\"1 Dime\",\"0.1\",\"1916\",\"\",\"2\"\n"
                   "\"United States\",\"1 Dime\",\"0.1\",\"1916\",\"\",\"3\"\n"
                   "\"United States\",\"1 Dollar - Moon Landing\",\"1\",\"1971\",\"D\",\"4\"\n"
                   "\"\",\"1 Dollar - Morgan\",\"1\",\"1921\",\"\",\"5\"\n");
        auto* w = fx.wm.open<frmImportCollection>();
        Type(w, "txtFile", QString::fromStdString(fx.t.Path("numista.csv")));
        // Supplies the country for rows that name none. The count of one matched row after Next
        // can only be the Morgan row, because the three dimes are ambiguous and the Moon row is
        // skipped.
        Type(w, "txtCountry", "United States");
        Click(w, "btnNext");
        QCOMPARE(Text(w, "lblCounts"), QString("matched 1, added to catalogue 0, ambiguous 3, skipped 1"));
        auto* candidate = Child<QComboBox>(w, "cmbCandidate");
        // A single choice on the first dime settles all three identical rows: matched goes from 1
        // to 4, ambiguous from 3 to 0.
        SelectRow(w, 0);
        const int mercury = candidate->findText("Winged Liberty Head (Mercury) 1916");
        QVERIFY(mercury >= 0);
        candidate->setCurrentIndex(mercury);
        emit candidate->activated(mercury);
        QCOMPARE(Text(w, "lblCounts"), QString("matched 4, added to catalogue 0, ambiguous 0, skipped 1"));
        // The row no type fits, pointed at a coin found by its words.
        auto* grid = Child<QTableWidget>(w, "grdPreview");
        int moon = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 3)->text().contains("Moon")) moon = r;
        QVERIFY(moon >= 0);
        SelectRow(w, moon);
        // No type fits the Moon row, so it has no candidates until words are typed into txtFind.
        QCOMPARE(candidate->count(), 0);
        // The typed words search the whole catalogue and fill cmbCandidate with the coins found.
        // On failure the first text found is shown.
        Type(w, "txtFind", "eisenhower 1971-D");
        const int ike = candidate->findText("US Eisenhower 1971-D");
        QVERIFY2(ike >= 0, qPrintable(candidate->itemText(0)));
        candidate->setCurrentIndex(ike);
        emit candidate->activated(ike);
        // The Moon row leaves skipped for matched, so all five rows match and none is skipped.
        QCOMPARE(Text(w, "lblCounts"), QString("matched 5, added to catalogue 0, ambiguous 0, skipped 0"));
        Click(w, "btnImport");
        QCOMPARE(fx.app().user.lInventory(), 5);
        // Counts the imported records by kind: the three dimes must all become Mercury records,
        // and the Moon row one 1971-D Eisenhower.
        int mercuries = 0, ikes = 0;
        for (const auto& r : fx.app().user.iInventory) {
            mercuries += r.sType == "Winged Liberty Head (Mercury)";
            ikes += r.sType == "Eisenhower" && r.iYear == 1971 && r.sMint == "D";
        }
        QCOMPARE(mercuries, 3);
        QCOMPARE(ikes, 1);
    }

    // The preview holds rows matched to positions of the catalogue: a coin
    // inserted by another window moves them, and the preview matches again.
    void PreviewFollowsACatalogueChange() {
        WindowFixture fx;
        Prepare(fx);
        WriteBytes(fx.t.Path("numista.csv"), kNumista);
        auto* w = fx.wm.open<frmImportCollection>();
        Type(w, "txtFile", QString::fromStdString(fx.t.Path("numista.csv")));
        Click(w, "btnNext");
        QCOMPARE(Rows(w), 5);
        // A coin added straight to the master catalogue while the preview is open, with blank mint
        // and variety.
        CoinRec early;
        early.iType = 0;
        early.iYear = 1000;
        early.sMint = " ";
        early.sVariety = " ";
        QCOMPARE(InsertCoin(fx.app().master, early, fx.app().locale), int16_t(0));
        // The counts are unchanged after the insert, and the ambiguous row still offers exactly
        // the Barber and Mercury 1916 coins.
        QCOMPARE(Text(w, "lblCounts"), QString("matched 3, added to catalogue 0, ambiguous 1, skipped 1"));
        Child<QComboBox>(w, "cmbFilter")->setCurrentIndex(2);
        SelectRow(w, 0);
        auto* candidate = Child<QComboBox>(w, "cmbCandidate");
        QStringList texts;
        for (int i = 0; i < candidate->count(); ++i) texts << candidate->itemText(i);
        // Sorted so the comparison does not depend on the order of the candidates.
        texts.sort();
        QCOMPARE(texts, (QStringList{"Barber 1916", "Winged Liberty Head (Mercury) 1916"}));
        const int mercury = candidate->findText("Winged Liberty Head (Mercury) 1916");
        candidate->setCurrentIndex(mercury);
        emit candidate->activated(mercury);
        Click(w, "btnImport");
        bool found = false;
        for (const auto& r : fx.app().user.iInventory)
            found = found || (r.iYear == 1916 && r.sType == "Winged Liberty Head (Mercury)" && r.sMint == " ");
        QVERIFY(found);
    }

    void SpreadsheetThroughASavedMapping() {
        WindowFixture fx;
        Prepare(fx);
        // Semicolon separators, CRLF line ends and non-Numista headers, so Next leads to the
        // mapping page instead of the preview.
        WriteBytes(fx.t.Path("mine.csv"), "Land;Muenze;Jahr\r\nUS;Morgan Dollar;1921\r\n");
        auto* w = fx.wm.open<frmImportCollection>();
        Type(w, "txtFile", QString::fromStdString(fx.t.Path("mine.csv")));
        Click(w, "btnNext");
        QCOMPARE(w->page(), int(frmImportCollection::kMapping));
        auto* grid = Child<QTableWidget>(w, "grdMapping");
        // Finds the combo box in column 1 of the mapping row whose column 0 names the field, or
        // returns nullptr if no row does.
        auto column = [&](const char* field) {
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0)->text() == field) return static_cast<QComboBox*>(grid->cellWidget(r, 1));
            return static_cast<QComboBox*>(nullptr);
        };
        column("Country")->setCurrentText("Land");
        column("Title")->setCurrentText("Muenze");
        column("Year")->setCurrentText("Jahr");
        Type(w, "txtMappingName", "German sheet");
        // Saving writes the mapping as "<name>.map" under the data directory's mappings folder.
        Click(w, "btnSaveMapping");
        QVERIFY(FileExists((fx.app().dataDir / "mappings" / "German sheet.map").string()));
        // Forgotten, then loaded again.
        column("Year")->setCurrentText("");
        Child<QComboBox>(w, "cmbMapping")->setCurrentText("German sheet");
        Click(w, "btnLoadMapping");
        QCOMPARE(column("Year")->currentText(), QString("Jahr"));
        Click(w, "btnNext");
        QCOMPARE(w->page(), int(frmImportCollection::kPreview));
        // With the mapping, the one Morgan row matches.
        QCOMPARE(Text(w, "lblCounts"), QString("matched 1, added to catalogue 0, ambiguous 0, skipped 0"));
        Click(w, "btnImport");
        QCOMPARE(fx.app().user.lInventory(), 1);
    }

    void BadFileIsToldAndChangesNothing() {
        WindowFixture fx;
        Prepare(fx);
        // The last field opens a quote that never closes, so the file cannot be parsed.
        WriteBytes(fx.t.Path("bad.csv"), "\"Title\",\"Year\",\"N# number\"\n\"x\",\"1909\",\"1\n");
        // The inventory file's bytes before the attempt, compared at the end.
        const std::string before = ReadBytes(fx.app().user.sCurrentDB);
        auto* w = fx.wm.open<frmImportCollection>();
        Type(w, "txtFile", QString::fromStdString(fx.t.Path("bad.csv")));
        Click(w, "btnNext");
        // The wizard stays on the source page.
        QCOMPARE(w->page(), int(frmImportCollection::kSource));
        QCOMPARE(fx.t.ui.messages.size(), size_t(1));
        QVERIFY(fx.t.ui.messages[0].text.find("A quoted field is never closed") != std::string::npos);
        // The one message names both the problem and the path of the file.
        QVERIFY(fx.t.ui.messages[0].text.find(fx.t.Path("bad.csv")) != std::string::npos);
        // The inventory file is byte for byte as it was.
        QCOMPARE(ReadBytes(fx.app().user.sCurrentDB), before);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this file defines a Q_OBJECT class.
QTEST_MAIN(TestImportCollection)
#include "tst_import_collection.moc"
