/*
 * Reads the three container kinds the program imports from: SQLite databases, zip archives and XML
 * documents. Each reader works under fixed size limits, so an oversized file or value ends in a
 * described refusal rather than being read whole. SQLite access goes through two small wrappers,
 * SqlConnection and Statement, that close and finalize on every return path. Readable chooses
 * which file to open, and keeps a copy of a database with a pending write-ahead log for later
 * calls on the same path. Failures come back as an ErrorInfo with a description, mostly made by
 * Damaged, and a default ErrorInfo means success.
 */
#include "platform/qt/core/QtContainers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <sqlite3.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace velmora {

namespace {

// Every refusal of a file's content shares the bad-file-mode error for that path; only the
// description tells the cases apart.
ErrorInfo Damaged(const std::string& path, const std::string& what) {
    ErrorInfo e = MakeError(err::kBadFileMode, path);
    e.description = what;
    return e;
}

// One read-only connection of its own to a database file. The file is
// opened immutable: nothing is written beside it (no -shm or -journal file,
// also for a database in WAL mode), and no value longer than
// kMaxSqlValueBytes is ever made. A database whose write-ahead log still
// holds changes is read from a copy of both (see QtContainerReader::Readable).
class SqlConnection {
public:
    // A copy made by Readable is opened with mode=ro instead, so that SQLite applies its
    // write-ahead log; the source itself is opened immutable.
    explicit SqlConnection(const std::string& path, bool immutable = true) {
        QString uri = QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
        const std::string name = uri.toStdString() + (immutable ? "?immutable=1" : "?mode=ro");
        if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return;
        }
        // The length limit makes SQLite refuse to build any string or blob above
        // kMaxSqlValueBytes, which Error then reports as SQLITE_TOOBIG.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxSqlValueBytes));
        sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 1 << 20);
        open_ = true;
    }
    // db_ is set by sqlite3_open_v2 even when the open fails, so a failed connection is closed
    // here too.
    ~SqlConnection() { sqlite3_close_v2(db_); }
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    bool open() const { return open_; }
    sqlite3* db() const { return db_; }
    // The last error, with the limit named when a value was too long.
    std::string Error() const {
        // With no handle at all, only the message stored by the constructor is known.
        if (!db_) return error_;
        if (sqlite3_errcode(db_) == SQLITE_TOOBIG)
            return "a value is larger than " + SizeText(kMaxSqlValueBytes) + ", more than is read";
        return error_.empty() ? sqlite3_errmsg(db_) : error_;
    }

private:
    sqlite3* db_ = nullptr;
    bool open_ = false;
    std::string error_;
};

// Owns one prepared statement; ok() is false when the SQL did not compile, and the statement is
// finalized whatever happened.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) { ok_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
    bool ok_ = false;
};

// Checks the 16-byte header that starts every SQLite database file, so a file of another kind is
// refused before SQLite opens it.
bool IsSqlite(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Wraps a table name in double quotes and doubles any quote inside, so the name can go into SQL as
// it stands: my"tab becomes "my""tab".
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

QtContainerReader::QtContainerReader() = default;
QtContainerReader::~QtContainerReader() = default;

std::string QtContainerReader::Readable(const std::string& path) {
    const QString wal = QString::fromStdString(path + "-wal");
    // A missing log also has size 0, so a database without pending changes is read in place.
    if (QFileInfo(wal).size() == 0) return path;
    // The copy for the same path is reused, so a second table of one database is not copied again.
    if (copyOf_ == path && copy_) return copy_->filePath("source.db").toStdString();
    copy_ = std::make_unique<QTemporaryDir>();
    copyOf_ = path;
    const QString db = copy_->filePath("source.db");
    // When the folder or either copy fails, the source path is returned and opened immutable,
    // which leaves out the log's changes.
    if (!copy_->isValid() || !QFile::copy(QString::fromStdString(path), db) || !QFile::copy(wal, db + "-wal")) {
        copy_.reset();
        copyOf_.clear();
        return path;
    }
    return db.toStdString();
}

// Appends the name of each table to tables, after checking that the file exists and is a database.
// A step that fails partway returns an error, but names already appended stay in tables.
ErrorInfo QtContainerReader::SqlTables(const std::string& path, std::vector<std::string>& tables) {
    if (!QFile::exists(QString::fromStdString(path))) return MakeError(err::kFileNotFound, path);
    if (!IsSqlite(path)) return Damaged(path, "Not an SQLite database");
    const std::string file = Readable(path);
    // A copy is opened in read-only mode, the source itself as immutable.
    SqlConnection c(file, file == path);
    if (!c.open()) return Damaged(path, "The database cannot be opened: " + c.Error());
    Statement q(c.db(), "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!q.ok()) return Damaged(path, "Damaged database: " + c.Error());
    int step;
    while ((step = sqlite3_step(q.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        // A null name is kept as an empty string, so the list still has one entry per table.
        tables.emplace_back(text ? text : "");
    }
    if (step != SQLITE_DONE) return Damaged(path, "Damaged database: " + c.Error());
    return {};
}

// Fills out with the column names and every row of one table. A value over kMaxSqlCellBytes is
// left empty and counted in longValues, and all rows together may hold no more than
// kMaxSqlTableBytes. out is cleared first, so a failure leaves only what was read up to that
// point.
ErrorInfo QtContainerReader::SqlTable(const std::string& path, const std::string& table, SqlRows& out) {
    out.columns.clear();
    out.rows.clear();
    out.longValues = 0;
    const std::string file = Readable(path);
    SqlConnection c(file, file == path);
    if (!c.open()) return Damaged(path, "The database cannot be opened: " + c.Error());
    auto damaged = [&] { return Damaged(path, "Damaged table " + table + ": " + c.Error()); };
    const std::string name = Quoted(table);
    {
        // LIMIT 0 returns no rows; the prepared statement is used only for its column names.
        Statement q(c.db(), "SELECT * FROM " + name + " LIMIT 0");
        if (!q.ok()) return damaged();
        for (int i = 0; i < sqlite3_column_count(q.get()); ++i) {
            const char* col = sqlite3_column_name(q.get(), i);
            out.columns.emplace_back(col ? col : "");
        }
    }
    // The count first, for the progress of a long table (its pictures).
    std::size_t total = 0;
    {
        Statement q(c.db(), "SELECT COUNT(*) FROM " + name);
        // When the count fails, total stays 0 and progress falls back to the number of rows read
        // so far.
        if (q.ok() && sqlite3_step(q.get()) == SQLITE_ROW) total = static_cast<std::size_t>(sqlite3_column_int64(q.get(), 0));
    }
    // Each value's length is asked before the value: a long one is never
    // read (SQLite knows a blob's length without reading it). The query
    // names the columns by position, so that any column name will do.
    const std::string cell = std::to_string(kMaxSqlCellBytes);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < out.columns.size(); ++i) {
        const std::string col = "t.c" + std::to_string(i);
        // Each column i gives two result columns: the value, or NULL when it is too long, and a
        // flag telling whether it was too long. For two columns the results are value 0, flag 0,
        // value 1, flag 1. Text is cast to a blob so that length counts bytes, not characters.
        sql += (i ? ", " : "") + std::string("CASE WHEN length(CASE WHEN typeof(" + col + ") = 'text' THEN CAST(" +
                                             col + " AS BLOB) ELSE " + col + " END) > " + cell + " THEN NULL ELSE " +
                                             col + " END");
        sql += ", length(CASE WHEN typeof(" + col + ") = 'text' THEN CAST(" + col + " AS BLOB) ELSE " + col +
               " END) > " + cell;
    }
    std::string names;
    for (std::size_t i = 0; i < out.columns.size(); ++i) names += (i ? ", c" : "c") + std::to_string(i);
    // A table without columns gives no rows and no error.
    if (out.columns.empty()) return {};
    // The CTE renames the columns c0, c1 and so on, so a column named like a keyword or with
    // quotes in it needs no quoting.
    sql = "WITH t(" + names + ") AS (SELECT * FROM " + name + ") " + sql + " FROM t";
    Statement q(c.db(), sql);
    if (!q.ok()) return damaged();
    std::uintmax_t held = 0;
    int step;
    while ((step = sqlite3_step(q.get())) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row(out.columns.size());
        for (std::size_t i = 0; i < out.columns.size(); ++i) {
            // Column v holds the value and v + 1 its too-long flag. A NULL value gives a NULL
            // flag, which reads as 0.
            const int v = static_cast<int>(2 * i);
            if (sqlite3_column_int(q.get(), v + 1) != 0) ++out.longValues;
            // A NULL value and a value too long to read both stay an empty optional; only a
            // too-long one is counted.
            if (sqlite3_column_type(q.get(), v) == SQLITE_NULL) continue;
            const void* bytes = sqlite3_column_type(q.get(), v) == SQLITE_BLOB ? sqlite3_column_blob(q.get(), v)
                                                                               : sqlite3_column_text(q.get(), v);
            const auto n = static_cast<std::size_t>(sqlite3_column_bytes(q.get(), v));
            // held counts the bytes of every value of every row, so the table limit covers the
            // whole table, not one row.
            held += n;
            if (held > kMaxSqlTableBytes)
                return Damaged(path, "The table " + table + " holds more than " + SizeText(kMaxSqlTableBytes) +
                                         ", more than is read");
            // An empty text or blob becomes an empty string, never a missing one, since bytes may
            // be null when n is 0.
            row[i] = n ? std::string(static_cast<const char*>(bytes), n) : std::string();
        }
        out.rows.push_back(std::move(row));
        Tell(out.rows.size(), std::max(total, out.rows.size()));
    }
    if (step != SQLITE_DONE) return damaged();
    return {};
}

// Walks every entry of a zip archive and asks limit how many bytes it may take for that name. An
// entry allowed 0 is skipped, one over its allowance is passed to take with null, and any other is
// read and passed to take with its bytes. The entries read may together hold no more than
// kMaxZipTotalBytes.
ErrorInfo QtContainerReader::ZipEntries(const std::string& path, const ZipLimit& limit, const ZipTake& take) {
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdUnzip)) return Damaged(path, "Not a zip archive, or a damaged one");
    // A count below zero is clamped to 0, so progress then uses the number of entries seen.
    const auto entries = static_cast<std::size_t>(std::max(0, zip.getEntriesCount()));
    std::size_t seen = 0;
    std::uintmax_t taken = 0;
    auto overBudget = [&] {
        return Damaged(path, "The archive's entries hold more than " + SizeText(kMaxZipTotalBytes) +
                                 " together, more than is read");
    };
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        Tell(++seen, std::max(entries, seen));
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) return Damaged(path, "Damaged zip archive");
        const std::string name = info.name.toStdString();
        const std::uintmax_t most = limit(name);
        if (most == 0) continue;
        // The header's size is checked first, so an entry that declares too much is never opened.
        if (info.uncompressedSize > most) {
            take(name, nullptr);
            continue;
        }
        // The declared size is checked against what is left of the total before any reading.
        if (taken + info.uncompressedSize > kMaxZipTotalBytes) return overBudget();
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly)) return Damaged(path, "The archive entry " + name + " cannot be read");
        // Read no more than the limit, whatever the header said.
        const QByteArray b = f.read(static_cast<qint64>(std::min(most, kMaxZipTotalBytes - taken)) + 1);
        f.close();
        if (static_cast<std::uintmax_t>(b.size()) > most) {
            take(name, nullptr);
            continue;
        }
        taken += static_cast<std::uintmax_t>(b.size());
        // When the remaining total was the smaller bound, the read can stay within the allowance
        // but still pass the total. With 40 bytes left, a 41-byte read ends here.
        if (taken > kMaxZipTotalBytes) return overBudget();
        if (f.getZipError() != UNZ_OK) return Damaged(path, "The archive entry " + name + " is damaged");
        std::string bytes(b.constData(), static_cast<std::size_t>(b.size()));
        take(name, &bytes);
    }
    // This tells a walk stopped by a reading error from one that reached the last entry.
    if (zip.getZipError() != UNZ_OK) return Damaged(path, "Damaged zip archive");
    return {};
}

// Builds an element tree under root from the XML bytes, keeping each element's name, attributes
// and concatenated text. The bytes are refused above kMaxXmlBytes, deeper than kMaxXmlDepth or
// with more than kMaxXmlElements elements. A document without any element is an error.
ErrorInfo QtContainerReader::ParseXml(std::string_view bytes, XmlElement& root) {
    auto refused = [](std::string what) {
        ErrorInfo e = MakeError(err::kBadFileMode);
        e.description = std::move(what);
        return e;
    };
    if (bytes.size() > kMaxXmlBytes)
        return refused("The XML document is larger than " + SizeText(kMaxXmlBytes) + ", more than is read");
    // fromRawData does not copy, so bytes must stay valid while r reads them.
    QXmlStreamReader r(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::vector<XmlElement*> open;
    bool seenRoot = false;
    std::size_t elements = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                // The depth is checked before the element is pushed; with a depth limit of 3, a
                // fourth nested element is refused.
                if (open.size() >= static_cast<std::size_t>(kMaxXmlDepth))
                    return refused("The XML nests deeper than " + std::to_string(kMaxXmlDepth) + " levels at line " +
                                   std::to_string(r.lineNumber()));
                if (++elements > kMaxXmlElements)
                    return refused("The XML holds more than " + std::to_string(kMaxXmlElements) +
                                   " elements (line " + std::to_string(r.lineNumber()) + ")");
                XmlElement* e = nullptr;
                if (open.empty()) {
                    // A further top-level element gets no node and is not pushed. Its children
                    // then also find open empty and are skipped the same way.
                    if (seenRoot) break;
                    seenRoot = true;
                    e = &root;
                } else {
                    // Children are stored in a container inside their parent, and open keeps
                    // pointers to these stored elements.
                    open.back()->children.emplace_back();
                    e = &open.back()->children.back();
                }
                e->name = r.name().toString().toStdString();
                for (const QXmlStreamAttribute& a : r.attributes())
                    e->attributes.emplace_back(a.name().toString().toStdString(), a.value().toString().toStdString());
                open.push_back(e);
                break;
            }
            case QXmlStreamReader::EndElement:
                if (!open.empty()) open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Text of one element that arrives in several pieces, around child elements or
                // entities, is appended in order.
                if (!open.empty()) open.back()->text += r.text().toString().toStdString();
                break;
            default: break;
        }
    }
    // An error ends the loop through atEnd, so a partial tree may already be in root.
    if (r.hasError()) {
        ErrorInfo e = MakeError(err::kBadFileMode);
        e.description = "Damaged XML at line " + std::to_string(r.lineNumber()) + ": " + r.errorString().toStdString();
        return e;
    }
    if (!seenRoot) {
        ErrorInfo e = MakeError(err::kBadFileMode);
        e.description = "No XML document";
        return e;
    }
    return {};
}

}  // namespace velmora
