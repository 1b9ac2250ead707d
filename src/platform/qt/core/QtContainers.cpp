#include "platform/qt/core/QtContainers.h"

#include <QSqlDatabase>
#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace velmora {

namespace {

ErrorInfo Damaged(const std::string& path, const std::string& what) {
    ErrorInfo e = MakeError(err::kBadFileMode, path);
    e.description = what;
    return e;
}

// One read-only connection of its own, closed and removed with it.
class SqlConnection {
public:
    explicit SqlConnection(const std::string& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(QString::fromStdString(path));
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        open_ = db.open();
    }
    ~SqlConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool open() const { return open_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool open_ = false;
};

bool IsSqlite(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

ErrorInfo QtContainerReader::SqlTables(const std::string& path, std::vector<std::string>& tables) {
    if (!QFile::exists(QString::fromStdString(path))) return MakeError(err::kFileNotFound, path);
    if (!IsSqlite(path)) return Damaged(path, "Not an SQLite database");
    SqlConnection c(path);
    if (!c.open()) return Damaged(path, "The database cannot be opened: " + c.db().lastError().text().toStdString());
    QSqlQuery q(c.db());
    if (!q.exec("SELECT name FROM sqlite_master WHERE type = 'table'"))
        return Damaged(path, "Damaged database: " + q.lastError().text().toStdString());
    while (q.next()) tables.push_back(q.value(0).toString().toStdString());
    return {};
}

ErrorInfo QtContainerReader::SqlTable(const std::string& path, const std::string& table, SqlRows& out) {
    SqlConnection c(path);
    if (!c.open()) return Damaged(path, "The database cannot be opened: " + c.db().lastError().text().toStdString());
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    const QString name = QString::fromStdString(table).replace('"', "\"\"");
    // The count first, for the progress of a long table (its pictures).
    std::size_t total = 0;
    if (q.exec("SELECT COUNT(*) FROM \"" + name + "\"") && q.next()) total = q.value(0).toULongLong();
    if (!q.exec("SELECT * FROM \"" + name + "\""))
        return Damaged(path, "Damaged table " + table + ": " + q.lastError().text().toStdString());
    const QSqlRecord rec = q.record();
    out.columns.clear();
    out.rows.clear();
    for (int i = 0; i < rec.count(); ++i) out.columns.push_back(rec.fieldName(i).toStdString());
    while (q.next()) {
        std::vector<std::optional<std::string>> row(out.columns.size());
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull()) continue;
            if (v.typeId() == QMetaType::QByteArray) {
                const QByteArray b = v.toByteArray();
                row[static_cast<std::size_t>(i)] = std::string(b.constData(), static_cast<std::size_t>(b.size()));
            } else {
                row[static_cast<std::size_t>(i)] = v.toString().toStdString();
            }
        }
        out.rows.push_back(std::move(row));
        Tell(out.rows.size(), std::max(total, out.rows.size()));
    }
    if (q.lastError().isValid())
        return Damaged(path, "Damaged table " + table + ": " + q.lastError().text().toStdString());
    return {};
}

ErrorInfo QtContainerReader::ZipEntries(const std::string& path, const std::function<bool(std::string_view)>& want,
                                        std::uintmax_t limit, std::map<std::string, std::string>& out) {
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdUnzip)) return Damaged(path, "Not a zip archive, or a damaged one");
    const auto entries = static_cast<std::size_t>(std::max(0, zip.getEntriesCount()));
    std::size_t seen = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        Tell(++seen, std::max(entries, seen));
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) return Damaged(path, "Damaged zip archive");
        const std::string name = info.name.toStdString();
        if (!want(name)) continue;
        if (info.uncompressedSize > limit)
            return Damaged(path, "The archive entry " + name + " is larger than " + std::to_string(limit >> 20) +
                                     " MB");
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly)) return Damaged(path, "The archive entry " + name + " cannot be read");
        // Read no more than the limit, whatever the header said.
        const QByteArray b = f.read(static_cast<qint64>(limit) + 1);
        f.close();
        if (static_cast<std::uintmax_t>(b.size()) > limit)
            return Damaged(path, "The archive entry " + name + " is larger than " + std::to_string(limit >> 20) +
                                     " MB");
        if (f.getZipError() != UNZ_OK) return Damaged(path, "The archive entry " + name + " is damaged");
        out[name] = std::string(b.constData(), static_cast<std::size_t>(b.size()));
    }
    if (zip.getZipError() != UNZ_OK) return Damaged(path, "Damaged zip archive");
    return {};
}

ErrorInfo QtContainerReader::ParseXml(std::string_view bytes, XmlElement& root) {
    QXmlStreamReader r(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::vector<XmlElement*> open;
    bool seenRoot = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                XmlElement* e = nullptr;
                if (open.empty()) {
                    if (seenRoot) break;
                    seenRoot = true;
                    e = &root;
                } else {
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
                if (!open.empty()) open.back()->text += r.text().toString().toStdString();
                break;
            default: break;
        }
    }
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
