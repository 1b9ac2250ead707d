// Files made to hurt the reader: nested too deep, holding too many
// elements, bombs of zip entries or SQLite values. Each is refused with the
// limit named, or read with the oversized part left out, and nothing is
// written beside the source.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <filesystem>
#include <fstream>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "exchange/CollectionSource.h"
#include "platform/qt/core/QtContainers.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own uniquely named temporary folder. TearDown removes it through an
// error_code, so a failed removal does not throw.
struct Hostile : ::testing::Test {
    fs::path dir;
    QtContainerReader containers;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmora-hostile-" + QUuid::createUuid().toString(QUuid::Id128).toStdString());
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The temporary stream writes the bytes in binary mode and is closed at the end of the
    // statement.
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads the collection with the format detected automatically and with default options.
    ErrorInfo Read(const std::string& path, CollectionSource& out) {
        return ReadCollectionSource(path, SourceFormat::Auto, containers, {}, out);
    }
    // An SQLite file made by statements, in WAL mode when asked (its log
    // then keeps the last statement's rows).
    void Sql(const std::string& path, const std::vector<QString>& statements) {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(QString::fromStdString(path));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// A minimal schema that the import accepts. Element 3, the coins table, is replaced in the
// generated-column case.
const std::vector<QString> kOpenNumismat = {
    "CREATE TABLE settings (title TEXT, value TEXT)",
    "INSERT INTO settings VALUES ('Type', 'OpenNumismat'), ('Version', '10')",
    "CREATE TABLE photos (id INTEGER PRIMARY KEY, image BLOB)",
    "CREATE TABLE coins (id INTEGER PRIMARY KEY, title TEXT, country TEXT, year TEXT, value TEXT, unit TEXT, "
    "obverseimg INTEGER)",
};

TEST_F(Hostile, XmlDeeperThanTheLimitOrWithTooManyElementsIsRefused) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<a>";
        for (int i = 0; i < depth; ++i) s += "</a>";
        return s;
    };
    XmlElement root;
    // Nesting exactly as deep as the limit is accepted. One level more is refused.
    EXPECT_FALSE(containers.ParseXml(nested(kMaxXmlDepth), root)) << "the limit itself is read";
    const std::pair<std::string, std::string> cases[] = {
        {nested(kMaxXmlDepth + 1), "The XML nests deeper than 256 levels at line 1"},
        {nested(1'000'000), "The XML nests deeper than 256 levels at line 1"},
        {"<a>\n" + [] {
             std::string s;
             for (std::size_t i = 0; i < kMaxXmlElements; ++i) s += "<b/>";
             return s;
         }() + "</a>",
         "The XML holds more than 1000000 elements (line 2)"},
    };
    for (const auto& [xml, problem] : cases) {
        XmlElement r;
        ErrorInfo e = containers.ParseXml(xml, r);
        ASSERT_TRUE(e);
        EXPECT_EQ(e.description, problem);
    }
    // As a Tellico file: the problem names the file.
    Write(Path("deep.xml"), "<?xml version=\"1.0\"?>\n<tellico>" + nested(500'000) + "</tellico>");
    CollectionSource out;
    ErrorInfo e = ReadCollectionSource(Path("deep.xml"), SourceFormat::Tellico, containers, {}, out);
    ASSERT_TRUE(e);
    EXPECT_EQ(e.path, Path("deep.xml"));
    EXPECT_EQ(e.description, "The XML nests deeper than 256 levels at line 2");
}

TEST_F(Hostile, ADeepTreeIsTakenApartWithoutRecursion) {
    XmlElement root;
    XmlElement* e = &root;
    // Builds a chain of 2,000,000 elements, each with a single child.
    for (int i = 0; i < 2'000'000; ++i) e = &e->children.emplace_back();
    XmlElement copy = std::move(root);
    EXPECT_EQ(copy.children.size(), 1u);
}  // destroyed here: a recursive destructor would overflow the stack

TEST_F(Hostile, ZipEntriesAreReadWithinTheirLimitsAndTheBudget) {
    auto zip = [](const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
        QuaZip z(QString::fromStdString(path));
        ASSERT_TRUE(z.open(QuaZip::mdCreate));
        for (const auto& [name, bytes] : entries) {
            QuaZipFile f(&z);
            // Deflate at level 1 shrinks runs of zero bytes to a small archive, while each entry
            // still unpacks to its full size.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name)), nullptr, 0,
                               Z_DEFLATED, 1));
            f.write(bytes.data(), static_cast<qint64>(bytes.size()));
            f.close();
        }
        z.close();
    };
    const std::string xml =
        "<tellico><collection type=\"8\"><entry id=\"1\"><title>Big</title><country>USA</country><years><year>1921"
        "</year></years><obverse>big.png</obverse><reverse>ok.png</reverse></entry></collection></tellico>";
    const std::string png = "\x89PNG" + std::string(100, 'p');
    // A picture over its limit is not read: its row says so.
    zip(Path("big.tc"), {{"tellico.xml", xml},
                         {"images/big.png", "\x89PNG" + std::string(kMaxPictureBytes, '\0')},
                         {"images/ok.png", png}});
    CollectionSource out;
    ASSERT_FALSE(Read(Path("big.tc"), out));
    ASSERT_EQ(out.rows.size(), 1u);
    EXPECT_TRUE(out.rows[0].obverse.bytes.empty());
    EXPECT_EQ(out.rows[0].reverse.bytes, png);
    EXPECT_EQ(out.rows[0].notes, std::vector<std::string>{"Obverse: picture big.png not imported (missing, or larger "
                                                          "than 16 MB)"});
    // Entries each within their limit but together past the budget.
    std::vector<std::pair<std::string, std::string>> many = {{"tellico.xml", xml}};
    // The loop adds the number of whole pictures that fit in the budget, plus one more. With the
    // 16 MB and 256 MB that the messages name, that is 17 entries, or 272 MB, each of them within
    // its own limit.
    for (std::uintmax_t n = 0; n * kMaxPictureBytes <= kMaxZipTotalBytes; ++n)
        many.emplace_back("images/" + std::to_string(n) + ".png", std::string(kMaxPictureBytes, '\0'));
    zip(Path("bomb.tc"), many);
    // Frees the picture strings before the read.
    many.clear();
    ErrorInfo e = Read(Path("bomb.tc"), out);
    ASSERT_TRUE(e);
    EXPECT_EQ(e.description, "The archive's entries hold more than 256 MB together, more than is read");
    // out still holds the row from the earlier read, so this shows that a refused read leaves it
    // empty.
    EXPECT_TRUE(out.rows.empty());
}

TEST_F(Hostile, SqliteValuesAreMeasuredBeforeTheyAreRead) {
    std::vector<QString> sql = kOpenNumismat;
    // A 17,000,000-byte blob, which this test expects to be over the cell limit.
    sql.push_back("INSERT INTO photos VALUES (1, zeroblob(17000000))");
    sql.push_back("INSERT INTO coins VALUES (1, 'Cent', 'USA', '1909', '1', 'Cent', 1)");
    Sql(Path("big.db"), sql);
    SqlRows rows;
    ASSERT_FALSE(containers.SqlTable(Path("big.db"), "photos", rows));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_FALSE(rows.rows[0][1].has_value()) << "a blob over the cell limit comes as NULL";
    // longValues counts the cells that were replaced by NULL for their size.
    EXPECT_EQ(rows.longValues, 1u);
    CollectionSource out;
    ASSERT_FALSE(Read(Path("big.db"), out));
    ASSERT_EQ(out.rows.size(), 1u);
    // The coin's obverse points at the oversized photo, so it comes with no picture bytes.
    EXPECT_TRUE(out.rows[0].obverse.bytes.empty());

    // A column that makes a value past what SQLite may make for us.
    sql = kOpenNumismat;
    // A virtual generated column takes no space in the file, but every read computes a
    // 200,000,000-byte value. The table is refused and the 64 MB limit is named.
    sql[3] = "CREATE TABLE coins (id INTEGER PRIMARY KEY, title TEXT, country TEXT, year TEXT, value TEXT, "
             "unit TEXT, obverseimg INTEGER, bomb BLOB GENERATED ALWAYS AS (zeroblob(200000000)) VIRTUAL)";
    sql.push_back("INSERT INTO coins (id, title) VALUES (1, 'Cent')");
    Sql(Path("bomb.db"), sql);
    ErrorInfo e = Read(Path("bomb.db"), out);
    ASSERT_TRUE(e);
    EXPECT_EQ(e.description, "Damaged table coins: a value is larger than 64 MB, more than is read");
}

TEST_F(Hostile, AnOpenNumismatFileInWalModeIsReadWithNothingWrittenBesideIt) {
    // With automatic checkpoints turned off, the inserted rows stay in the -wal file until the
    // connection is closed.
    std::vector<QString> sql = {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0"};
    sql.insert(sql.end(), kOpenNumismat.begin(), kOpenNumismat.end());
    sql.push_back("INSERT INTO coins VALUES (1, 'Cent', 'USA', '1909', '1', 'Cent', NULL)");
    // The connection is closed with its log checkpointed; a copy of both
    // files taken while it was open keeps the rows in the log.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(Path("live.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : sql) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        fs::create_directories(dir / "copy");
        // Both files are copied while the connection is still open, before closing checkpoints the
        // log, so the copy's rows exist only in its log.
        fs::copy_file(Path("live.db"), dir / "copy" / "wal.db");
        fs::copy_file(Path("live.db") + "-wal", dir / "copy" / "wal.db-wal");
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    const std::string path = (dir / "copy" / "wal.db").string();
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const auto wal = fs::file_size(path + "-wal");
    CollectionSource out;
    ASSERT_FALSE(Read(path, out));
    ASSERT_EQ(out.rows.size(), 1u) << "the rows in the log are read";
    EXPECT_EQ(out.rows[0].title, "Cent");
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(dir / "copy")) files.push_back(f.path().filename().string());
    std::sort(files.begin(), files.end());
    // Reading leaves no shared-memory file beside the copy.
    EXPECT_EQ(files, (std::vector<std::string>{"wal.db", "wal.db-wal"})) << "no -shm beside the source";
    // The log's size is unchanged, so reading did not checkpoint it.
    EXPECT_EQ(fs::file_size(path + "-wal"), wal);
}

TEST_F(Hostile, TellicoXmlIsKnownBehindALongProlog) {
    const std::string entry = "<collection type=\"8\"><entry><title>Cent</title><country>USA</country><years><year>"
                              "1909</year></years></entry></collection></tellico>";
    // A byte-order mark, a 5,000-character comment, a processing instruction and a DOCTYPE all
    // come before the root. Detection must look past all of them.
    Write(Path("long.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- " + std::string(5000, 'c') +
                                " -->\n<?pi x?>\n<!DOCTYPE tellico PUBLIC \"x\" \"y\">\n<tellico>" + entry);
    // "<tellico>" appears only inside a comment, and the root element is a different name, so the
    // file is not taken for this format.
    Write(Path("other.xml"), "<?xml version=\"1.0\"?>\n<!-- <tellico> -->\n<tellicoish/>\n");
    EXPECT_EQ(DetectSourceFormat(Path("long.xml")), SourceFormat::Tellico);
    EXPECT_EQ(DetectSourceFormat(Path("other.xml")), SourceFormat::Spreadsheet);
    CollectionSource out;
    ASSERT_FALSE(Read(Path("long.xml"), out));
    ASSERT_EQ(out.rows.size(), 1u);
}

}  // namespace
}  // namespace velmora::test

// main() is test_containers.cpp's: a QCoreApplication for Qt SQL.
