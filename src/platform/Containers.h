#pragma once
// The containers other programs keep their data in: SQLite databases, zip
// archives and XML documents. The core reads them through this interface;
// platform/qt/core implements it. Texts come as UTF-8, blobs as their bytes.
//
// The files are other people's: whatever they hold, a reader keeps within
// the limits below (each named in the message of the file that passes it),
// so that no file can end the program or take all its memory.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"

namespace velmora {

// An XML document nests at most this deep and holds at most this many
// elements; a deeper or larger one is refused with the line it passed the
// limit at. A document is read whole: at most kMaxXmlBytes.
constexpr int kMaxXmlDepth = 256;
constexpr std::size_t kMaxXmlElements = 1'000'000;
constexpr std::uintmax_t kMaxXmlBytes = std::uintmax_t{128} << 20;
// The entries taken from one zip archive together hold at most this much
// (uncompressed): an archive past it is refused.
constexpr std::uintmax_t kMaxZipTotalBytes = std::uintmax_t{256} << 20;
// One value of an SQLite table: a longer text or blob comes back as NULL
// (its length asked of SQLite first, the value never read); the values of
// one table together hold at most kMaxSqlTableBytes; the database itself
// makes no value longer than kMaxSqlValueBytes (a query that would is an
// error).
constexpr std::uintmax_t kMaxSqlCellBytes = std::uintmax_t{16} << 20;
constexpr std::uintmax_t kMaxSqlTableBytes = std::uintmax_t{256} << 20;
constexpr std::uintmax_t kMaxSqlValueBytes = std::uintmax_t{64} << 20;

// The rows of one table: every column by name, a value or NULL.
struct SqlRows {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
    // Values longer than kMaxSqlCellBytes, read as NULL.
    std::size_t longValues = 0;
    // The position of a column, or -1.
    int Column(std::string_view name) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name) return static_cast<int>(i);
        return -1;
    }
};

struct XmlElement {
    std::string name;  // without its namespace prefix
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the character data directly inside it
    std::vector<XmlElement> children;

    XmlElement() = default;
    XmlElement(const XmlElement&) = default;
    XmlElement(XmlElement&&) noexcept = default;
    XmlElement& operator=(const XmlElement&) = default;
    XmlElement& operator=(XmlElement&&) noexcept = default;
    // A tree of any depth is taken apart without recursion: the children
    // of the children are moved up into one list, each left childless.
    ~XmlElement() {
        if (children.empty()) return;
        std::vector<XmlElement> pending = std::move(children);
        while (!pending.empty()) {
            XmlElement last = std::move(pending.back());
            pending.pop_back();
            for (XmlElement& c : last.children) pending.push_back(std::move(c));
            last.children.clear();
        }
    }

    // The first child of that name, or nullptr.
    const XmlElement* Child(std::string_view childName) const {
        for (const XmlElement& c : children)
            if (c.name == childName) return &c;
        return nullptr;
    }
    std::string Attribute(std::string_view attr) const {
        for (const auto& [k, v] : attributes)
            if (k == attr) return v;
        return {};
    }
};

class ContainerReader {
public:
    virtual ~ContainerReader() = default;
    // The tables of an SQLite database file, opened read-only; an error
    // when the file is not one or is damaged.
    virtual ErrorInfo SqlTables(const std::string& path, std::vector<std::string>& tables) = 0;
    // Every row of one table (see kMaxSqlCellBytes for the limits).
    virtual ErrorInfo SqlTable(const std::string& path, const std::string& table, SqlRows& out) = 0;
    // The entries of a zip archive that limit wants (a limit above 0 for its
    // name), each handed to take with its bytes, or with nullptr when it
    // is larger than its limit (it is then not read). Only the entries
    // handed are read, each at most to its limit whatever its header says;
    // together they hold at most kMaxZipTotalBytes, an archive past that is
    // an error.
    using ZipLimit = std::function<std::uintmax_t(std::string_view name)>;
    using ZipTake = std::function<void(const std::string& name, std::string* bytes)>;
    virtual ErrorInfo ZipEntries(const std::string& path, const ZipLimit& limit, const ZipTake& take) = 0;
    // An XML document as a tree; an error names the line of the fault. A
    // document deeper than kMaxXmlDepth, with more than kMaxXmlElements
    // elements or longer than kMaxXmlBytes is refused.
    virtual ErrorInfo ParseXml(std::string_view bytes, XmlElement& root) = 0;

    // Told, while a table or an archive is read, how many of its rows or
    // entries are read so far and how many it has; nobody by default.
    using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;
    void SetProgress(ReadProgress progress) { progress_ = std::move(progress); }

protected:
    void Tell(std::size_t done, std::size_t total) const {
        if (progress_) progress_(done, total);
    }

private:
    ReadProgress progress_;
};

}  // namespace velmora
