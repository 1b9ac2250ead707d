// The collections kept in containers: OpenNumismat's SQLite file and
// Tellico's zip or XML file, written here from their descriptions, read
// through the Qt container reader and imported.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <filesystem>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "exchange/CollectionImport.h"
#include "exchange/Exchange.h"
#include "platform/qt/core/QtContainers.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Reporting.h"
#include "support/Fakes.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// A tiny PNG and WebP header, enough to be told apart.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "obverse";
// The length is given explicitly because the literal holds zero bytes, and building the string
// from a plain C string would stop at the first of them.
const std::string kWebp = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + "reverse";

// An OpenNumismat collection: settings, coins, photos and, optionally, the
// prices table of newer versions.
void WriteOpenNumismat(const std::string& path, const std::string& version, bool prices) {
    // Each call adds its own uniquely named connection. The inner block destroys the database and
    // query objects before removeDatabase runs, so the connection is no longer in use when it is
    // removed.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        auto exec = [&](const QString& sql) { ASSERT_TRUE(q.exec(sql)) << sql.toStdString(); };
        exec("CREATE TABLE settings (title TEXT, value TEXT)");
        exec("INSERT INTO settings VALUES ('Type', 'OpenNumismat')");
        // The version goes into the SQL as text. The tests pass "10", which is read, and "4",
        // which is refused as too old.
        exec("INSERT INTO settings VALUES ('Version', '" + QString::fromStdString(version) + "')");
        exec("CREATE TABLE photos (id INTEGER PRIMARY KEY, title TEXT, image BLOB)");
        q.prepare("INSERT INTO photos VALUES (?, 'p', ?)");
        // Photo ids 1 and 2 are the ids that the first coin's obverse and reverse columns name.
        for (auto [id, bytes] : {std::pair{1, kPng}, std::pair{2, kWebp}}) {
            q.addBindValue(id);
            q.addBindValue(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            ASSERT_TRUE(q.exec());
        }
        exec("CREATE TABLE coins (id INTEGER PRIMARY KEY, title TEXT, value NUMERIC, unit TEXT, country TEXT, "
             "period TEXT, year TEXT, mintmark TEXT, mint TEXT, type TEXT, series TEXT, subjectshort TEXT, "
             "variety TEXT, material TEXT, fineness TEXT, weight NUMERIC, mintage TEXT, status TEXT, grade TEXT, "
             "grader TEXT, barcode TEXT, quantity INTEGER, paydate TEXT, payprice NUMERIC, totalpayprice NUMERIC, "
             "saller TEXT, payplace TEXT, saledate TEXT, saleprice NUMERIC, buyer TEXT, storage TEXT, note TEXT, "
             "features TEXT, catalognum1 TEXT, catalognum2 TEXT, catalognum3 TEXT, catalognum4 TEXT, "
             "obverseimg INTEGER, reverseimg INTEGER, image INTEGER, quality TEXT)");
        // id, title, value, unit, country, year, mintmark, series, variety, status, grade, grader, barcode,
        // paydate, payprice, saller, saledate, saleprice, buyer, storage, note, obverse, reverse
        struct Coin {
            // The fields are in the same order as the placeholders of the insert below, because
            // they are bound one after another.
            const char *title, *value, *unit, *country, *year, *mint, *series, *variety, *status, *grade, *grader,
                *barcode, *paydate, *payprice, *saller, *saledate, *saleprice, *buyer, *storage, *note;
            int obverse, reverse;
        };
        const Coin coins[] = {
            {"Lincoln cent", "1", "Cent", "USA", "1909", "S", "Lincoln", "VDB", "owned", "VF", "", "", "2019-05-01",
             "800", "Dealer A", "", "", "", "Safe", "nice", 1, 2},
            {"Mercury dime", "10", "Cents", "United States", "1916", "D", "Mercury", "", "sold", "F-12", "", "",
             "2018-01-02T10:00:00", "1000", "", "2021-06-30", "1500.5", "Buyer B", "", "", 0, 0},
            {"Morgan dollar", "1", "Dollar", "US", "1921", "", "Morgan", "", "wish", "", "", "", "", "", "", "",
             "", "", "", "", 0, 0},
            {"Morgan dollar slab", "1", "Dollar", "US", "1921", "", "Morgan", "", "duplicate", "MS-64", "NGC",
             "555", "", "", "", "", "", "", "", "", 0, 0},
            {"Lincoln proof", "1", "Cent", "US", "1909", "", "Lincoln", "Proof", "bidding", "PF-65", "", "", "",
             "", "", "", "", "", "", "", 0, 0},
            {"Demo coin", "1", "Dollar", "US", "1921", "", "Morgan", "", "demo", "", "", "", "", "", "", "", "", "",
             "", "", 0, 0},
        };
        // Every row gets the period 'Republic', which the import turns into the "Period: Republic"
        // note. Ids are assigned from 1 in array order, so the "wish" Morgan dollar is coin 3.
        q.prepare("INSERT INTO coins (title, value, unit, country, year, mintmark, series, variety, status, grade, "
                  "grader, barcode, paydate, payprice, saller, saledate, saleprice, buyer, storage, note, "
                  "obverseimg, reverseimg, period) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, 'Republic')");
        for (const Coin& c : coins) {
            for (const char* v : {c.title, c.value, c.unit, c.country, c.year, c.mint, c.series, c.variety, c.status,
                                  c.grade, c.grader, c.barcode, c.paydate, c.payprice, c.saller, c.saledate,
                                  c.saleprice, c.buyer, c.storage, c.note})
                q.addBindValue(*v ? QVariant(QString::fromUtf8(v)) : QVariant());
            // A picture id of 0 means no picture and is stored as NULL.
            q.addBindValue(c.obverse ? QVariant(c.obverse) : QVariant());
            q.addBindValue(c.reverse ? QVariant(c.reverse) : QVariant());
            ASSERT_TRUE(q.exec());
        }
        // A proof told by its quality alone.
        exec("INSERT INTO coins (title, value, unit, country, year, mintmark, series, status, material, quality) "
             "VALUES ('Lincoln memorial', 1, 'Cent', 'US', '1990', 'S', 'Lincoln', 'owned', 'Copper plated zinc', "
             "'Proof')");
        if (prices) {
            exec("CREATE TABLE prices (id INTEGER PRIMARY KEY, coin_id INTEGER, paydate TEXT, payprice NUMERIC, "
                 "saller TEXT)");
            // coin_id 3 is the "wish" Morgan dollar, which has no price of its own, so the import
            // takes its cost of 55 and its seller "Show" from this row.
            exec("INSERT INTO prices (coin_id, paydate, payprice, saller) VALUES (3, '2022-03-04', 55, 'Show')");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    QuaZip zip(QString::fromStdString(path));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, bytes] : entries) {
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name))));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
    }
    zip.close();
}

// The tests read collection type "8" as a coin collection and type "2" as something else. Entry 1
// names abc.png, which the zip holds, and gone.png, which no file holds. The album_page field is
// declared in the fields list, so its value is expected in the notes. Entry 6 has no country, so
// of the six entries five are matched and one is skipped.
std::string TellicoXml(const char* type = "8") {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tellico>\n"
                       "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                       " <collection title=\"My Coins\" type=\"") +
           type +
           "\">\n"
           "  <fields><field name=\"_default\"/><field name=\"album_page\" title=\"Album page\"/></fields>\n"
           "  <entry id=\"1\"><title>Morgan Dollar</title><type>Morgan</type><denomination>Dollar</denomination>"
           "<years><year>1921</year></years><country>United States</country><grade>Mint State-65</grade>"
           "<service>PCGS</service><pur_date>2015-07-04</pur_date><pur_price>$120.00</pur_price>"
           "<location>Drawer</location><gift>true</gift><comments>from grandpa \xC3\xA9</comments>"
           "<obverse>abc.png</obverse><reverse>gone.png</reverse><album_page>12</album_page></entry>\n"
           "  <entry id=\"2\"><title>Lincoln Cent</title><type>Lincoln</type><denomination>1 cent</denomination>"
           "<years><year>1909</year></years><country>USA</country><grade>Proof-65</grade></entry>\n"
           "  <entry id=\"3\"><title>Maple</title><denomination>1 cent</denomination><years><year>1937</year>"
           "</years><country>Canada</country><grade>Very Fine-30</grade></entry>\n"
           // The number decides the face value, not the words of the design.
           "  <entry id=\"4\"><title>American Silver Eagle</title><denomination>1.00</denomination>"
           "<years><year>2020</year></years><country>United States</country>"
           "<grade>Almost Uncirculated-55</grade></entry>\n"
           "  <entry id=\"5\"><title>Elizabeth II Caribou</title><denomination>Twenty-Five Cents</denomination>"
           "<years><year>1970</year></years><country>Canada</country></entry>\n"
           // No country: not imported, and never added.
           "  <entry id=\"6\"><title>Lost Coin</title><denomination>1.00</denomination>"
           "<years><year>1970</year></years></entry>\n"
           " </collection>\n</tellico>\n";
}

// SetUp loads the starter catalogue, creates the user folder and starts an empty user database at
// user/main.inv. Pictures that an import copies go into a folder beside that database.
struct Containers : ::testing::Test {
    TestApp t;
    QtContainerReader containers;
    ImportCounts counts;
    void SetUp() override {
        ASSERT_TRUE(importCSF(t.app, VELMORA_SOURCE_DIR "/data/starter.csf", caller::kQuiet).done);
        fs::create_directories(t.dir / "user");
        t.app.user.sCurrentDB = t.Path("user/main.inv");
        InitUserDatabase(t.app);
    }
    // Runs a full import with the format detected automatically and keeps the counts, which a
    // later Import call replaces.
    ExchangeResult Import(const std::string& file, CollectionImportOptions options = {}) {
        CollectionImport import(containers, SourceFormat::Auto, {}, std::move(options));
        ExchangeResult r = RunImport(t.app, t.Path(file), caller::kQuiet, nullptr, import);
        counts = import.counts();
        return r;
    }
    // Returns the first inventory record that matches year, type and status, or nullptr when none
    // does.
    const InventoryRec* Record(int16_t year, std::string_view type, int16_t status) const {
        for (const auto& r : t.app.user.iInventory)
            if (r.iYear == year && r.sType == type && r.iStatus == status) return &r;
        return nullptr;
    }
};

TEST_F(Containers, OpenNumismatStatusesPricesAndPictures) {
    WriteOpenNumismat(t.Path("coins.db"), "10", true);
    ASSERT_EQ(DetectSourceFormat(t.Path("coins.db")), SourceFormat::OpenNumismat);
    ASSERT_TRUE(Import("coins.db").done);
    // The table has seven coins, the six in the array plus the memorial cent. The demo row is
    // skipped, which leaves 6 matched.
    EXPECT_EQ(counts.matched, 6);
    EXPECT_EQ(counts.skipped, 1) << "the demo row";
    const InventoryRec* vdb = Record(1909, "Lincoln, Wheat Reverse", kOwned);
    ASSERT_TRUE(vdb);
    EXPECT_EQ(vdb->sMint, "S");
    EXPECT_EQ(vdb->sVariety, "VDB");
    EXPECT_EQ(vdb->sGrade, "VF-20");
    EXPECT_DOUBLE_EQ(vdb->dCost, 800);
    EXPECT_DOUBLE_EQ(vdb->dtBought, ToOleDate({2019, 5, 1}));
    EXPECT_EQ(vdb->sDealer, "Dealer A");
    for (const char* note : {"Storage: Safe", "Note: nice", "Period: Republic"})
        EXPECT_NE(vdb->sNotes.find(note), std::string::npos) << note;
    // Pictures: files in the pictures folder beside the database, named in the record.
    ASSERT_FALSE(vdb->sObverseFile.empty());
    // Inside the program folder the names are relative to it, with backslashes.
    auto file = [&](std::string name) {
        std::replace(name.begin(), name.end(), '\\', '/');
        return t.dir / name;
    };
    const fs::path obverse = file(vdb->sObverseFile), reverse = file(vdb->sReverseFile);
    EXPECT_EQ(obverse.parent_path(), t.dir / "user" / "pictures");
    EXPECT_EQ(obverse.extension(), ".png");
    EXPECT_EQ(reverse.extension(), ".webp");
    EXPECT_EQ(ReadBytes(obverse.string()), kPng);
    EXPECT_EQ(ReadBytes(reverse.string()), kWebp);

    // The series "Mercury" is matched to this type name from the starter catalogue.
    const InventoryRec* dime = Record(1916, "Winged Liberty Head (Mercury)", kSold);
    ASSERT_TRUE(dime);
    // The stored time of day is dropped, so only the date remains.
    EXPECT_DOUBLE_EQ(dime->dtBought, ToOleDate({2018, 1, 2}));
    EXPECT_DOUBLE_EQ(dime->dtSold, ToOleDate({2021, 6, 30}));
    EXPECT_DOUBLE_EQ(dime->dSellPrice, 1500.5);
    EXPECT_EQ(dime->sSoldTo, "Buyer B");
    EXPECT_EQ(dime->sGrade, "F-12");

    const InventoryRec* wish = Record(1921, "Morgan", kWanted);
    ASSERT_TRUE(wish);
    EXPECT_DOUBLE_EQ(wish->dCost, 55) << "from the prices table";
    EXPECT_EQ(wish->sDealer, "Show");
    // A "duplicate" row is imported as owned, and its grader and barcode become the service and
    // the certificate number.
    const InventoryRec* slab = Record(1921, "Morgan", kOwned);
    ASSERT_TRUE(slab);
    EXPECT_EQ(slab->sGrade, "MS-64");
    EXPECT_EQ(slab->sService, "NGC");
    EXPECT_EQ(slab->sCertNo, "555");
    // A "bidding" row becomes on order, and grade PF-65 is stored as PR-65.
    const InventoryRec* proof = Record(1909, "Lincoln, Wheat Reverse", kOnOrder);
    ASSERT_TRUE(proof);
    EXPECT_EQ(proof->sGrade, "PR-65");
    // Only the quality column marks this coin as a proof.
    const InventoryRec* quality = Record(1990, "Lincoln, Memorial Reverse", kOwned);
    ASSERT_TRUE(quality);
    EXPECT_TRUE(IsSet(quality->bProof));
    EXPECT_EQ(quality->sMint, "S");
}

TEST_F(Containers, TellicoZipAndPlainXml) {
    const std::string xml = TellicoXml();
    WriteZip(t.Path("coins.tc"), {{"tellico.xml", xml}, {"images/abc.png", kPng}});
    WriteBytes(t.Path("tellico.xml"), xml);
    for (const char* file : {"coins.tc", "tellico.xml"}) {
        SCOPED_TRACE(file);
        // Each pass starts from an empty user database, so the records the first pass imported
        // cannot satisfy the checks of the second pass.
        InitUserDatabase(t.app);
        ASSERT_EQ(DetectSourceFormat(t.Path(file)), SourceFormat::Tellico);
        const int16_t countries = t.app.master.iCountries();
        ASSERT_TRUE(Import(file, {.addMissing = true}).done);
        EXPECT_EQ(counts.matched, 5);
        EXPECT_EQ(counts.skipped, 1);
        // Even with addMissing set, no country is added, because the one entry without a country
        // is skipped instead.
        EXPECT_EQ(t.app.master.iCountries(), countries);
        const InventoryRec* eagle = Record(2020, "One Ounce", kOwned);
        ASSERT_TRUE(eagle) << "a silver eagle, not a ten-dollar gold eagle";
        EXPECT_EQ(eagle->sCategory, "Silver Eagles");
        EXPECT_EQ(eagle->sGrade, "AU-55");
        const InventoryRec* caribou = Record(1970, "Elizabeth II", kOwned);
        ASSERT_TRUE(caribou);
        EXPECT_EQ(caribou->sCategory, "Twenty-Five Cents");
        const InventoryRec* morgan = Record(1921, "Morgan", kOwned);
        ASSERT_TRUE(morgan);
        EXPECT_EQ(morgan->sGrade, "MS-65");
        EXPECT_EQ(morgan->sService, "PCGS");
        EXPECT_DOUBLE_EQ(morgan->dCost, 120);
        EXPECT_DOUBLE_EQ(morgan->dtBought, ToOleDate({2015, 7, 4}));
        for (const char* note : {"Gift", "Comments: from grandpa \xE9", "Album page: 12", "Storage: Drawer"})
            EXPECT_NE(morgan->sNotes.find(note), std::string::npos) << note << " in " << morgan->sNotes;
        // Only the zip carries image files. The plain XML gives a record with no obverse file.
        EXPECT_EQ(morgan->sObverseFile.empty(), std::string(file) == "tellico.xml") << "pictures come with the zip";
        EXPECT_NE(morgan->sNotes.find("Reverse: picture gone.png not imported"), std::string::npos)
            << "a picture named but missing is told";
        const InventoryRec* proof = Record(1909, "Lincoln, Wheat Reverse", kOwned);
        ASSERT_TRUE(proof);
        EXPECT_EQ(proof->sGrade, "PR-65");
        EXPECT_TRUE(IsSet(proof->bProof));
        // The maple entry has no type, so it is matched by its country name and its denomination
        // words.
        EXPECT_TRUE(Record(1937, "George VI", kOwned)) << "Canada by its name, the cent by its words";
    }
}

// A picture several entries name is one file, and an import of the same
// file again takes the file already there rather than a copy beside it.
TEST_F(Containers, APictureSharedIsStoredOnce) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tellico><collection type=\"8\">\n";
    for (int year : {1921, 1922, 1923})
        xml += "<entry id=\"" + std::to_string(year) + "\"><title>Peace Dollar</title><type>Peace</type>"
               "<denomination>1.00</denomination><years><year>" + std::to_string(year) +
               "</year></years><country>United States</country><obverse>abc.png</obverse></entry>\n";
    xml += "</collection></tellico>\n";
    WriteZip(t.Path("coins.tc"), {{"tellico.xml", xml}, {"images/abc.png", kPng}});
    // Lists the files now in the pictures folder beside the user database.
    auto files = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(t.dir / "user" / "pictures")) out.push_back(e.path());
        return out;
    };
    ASSERT_TRUE(Import("coins.tc").done);
    EXPECT_EQ(counts.matched, 3);
    ASSERT_EQ(files().size(), 1u);
    // The second import, with again set, must reuse the stored picture rather than write a second
    // copy.
    ASSERT_TRUE(Import("coins.tc", {.again = true}).done);
    EXPECT_EQ(counts.matched, 3);
    ASSERT_EQ(files().size(), 1u) << "no copy beside it";
    EXPECT_EQ(ReadBytes(files()[0].string()), kPng);
    // The records from both imports all point at the one stored file.
    for (const InventoryRec& r : t.app.user.iInventory) EXPECT_EQ(r.sObverseFile, t.app.user.iInventory[0].sObverseFile);
}

// Reading a container moves the gauge through each table and archive
// before the rows are matched.
TEST_F(Containers, ReadingMovesTheGauge) {
    // Records the status text that was current each time the gauge moved, so that the order of the
    // phases can be checked.
    struct Recording : ExchangeView {
        std::vector<std::pair<std::string, float>> steps;  // the status text when the gauge moved
        std::string text;
        void SetStatusText(std::string_view t) override { text = t; }
        void UpdateGauge(float f) override { steps.emplace_back(text, f); }
    };
    WriteOpenNumismat(t.Path("coins.db"), "10", true);
    WriteZip(t.Path("coins.tc"), {{"tellico.xml", TellicoXml()}, {"images/abc.png", kPng}});
    for (const char* file : {"coins.db", "coins.tc"}) {
        SCOPED_TRACE(file);
        Recording view;
        Progress progress(t.app.ui, &view, caller::kInventory);
        CollectionImport import(containers, SourceFormat::Auto, {}, {});
        // An empty ErrorInfo means the read succeeded.
        ASSERT_FALSE(import.Read(t.app, t.Path(file), progress));
        auto firstMatching = std::find_if(view.steps.begin(), view.steps.end(),
                                          [](const auto& s) { return s.first.starts_with("Matching"); });
        ASSERT_NE(firstMatching, view.steps.end());
        ASSERT_NE(firstMatching, view.steps.begin()) << "the gauge moved while reading";
        // Every gauge step before matching starts belongs to a reading phase.
        for (auto s = view.steps.begin(); s != firstMatching; ++s) EXPECT_TRUE(s->first.starts_with("Reading ")) << s->first;
        // The step just before matching starts must show the gauge full.
        EXPECT_EQ(std::prev(firstMatching)->second, 1.0f) << "the last part read to its end";
    }
    // The import's progress is gone: the reader no longer tells it (the
    // sanitizer build would catch a call).
    SqlRows rows;
    ASSERT_FALSE(containers.SqlTable(t.Path("coins.db"), "coins", rows));
}

// Damaged and foreign files: the message names the file and the problem,
// and nothing changes.
TEST_F(Containers, BadContainersNameTheProblem) {
    WriteOpenNumismat(t.Path("old.db"), "4", false);
    // The file starts with the SQLite header text, but the rest of it is filler.
    WriteBytes(t.Path("broken.db"), std::string("SQLite format 3\0", 16) + std::string(2000, 'x'));
    WriteZip(t.Path("nodoc.tc"), {{"other.xml", "<a/>"}});
    WriteBytes(t.Path("cut.tc"), "PK\x03\x04 not really a zip");
    WriteBytes(t.Path("books.xml"), TellicoXml("2"));
    // The entry element is never closed, so the XML is malformed.
    WriteBytes(t.Path("bad.xml"), "<tellico><collection type=\"8\"><entry></collection>");
    const std::pair<const char*, const char*> cases[] = {
        {"old.db", "version 4 is too old"},
        {"broken.db", "ot"},  // "not an SQLite database" or a damaged one, as the driver says
        {"nodoc.tc", "holds no tellico.xml"},
        {"cut.tc", "Not a zip archive"},
        {"books.xml", "Not a Tellico coin collection"},
        {"bad.xml", "Damaged XML at line 1"},
    };
    // The user database's bytes are taken before the cases and compared after them, to show that
    // no failed read wrote anything.
    const auto before = ReadBytes(t.app.user.sCurrentDB);
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file);
        CollectionImport import(containers, SourceFormat::Auto, {}, {});
        // With no view, the progress reports to nothing.
        Progress progress(t.app.ui, nullptr, caller::kQuiet);
        ErrorInfo e = import.Read(t.app, t.Path(file), progress);
        ASSERT_TRUE(e);
        EXPECT_EQ(e.path, t.Path(file));
        EXPECT_NE(e.description.find(problem), std::string::npos) << e.description;
    }
    EXPECT_EQ(ReadBytes(t.app.user.sCurrentDB), before);
}

}  // namespace
}  // namespace velmora::test

// Qt SQL needs a QCoreApplication to exist before any database is opened, so it is created before
// the tests run. The hostile tests are linked against this main too.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
