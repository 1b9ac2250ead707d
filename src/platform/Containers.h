#pragma once
// The containers other programs keep their data in: SQLite databases, zip
// archives and XML documents. The core reads them through this interface;
// platform/qt/core implements it. Texts come as UTF-8, blobs as their bytes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"

namespace velmora {

// The rows of one table: every column by name, a value or NULL.
struct SqlRows {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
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
    // Every row of one table.
    virtual ErrorInfo SqlTable(const std::string& path, const std::string& table, SqlRows& out) = 0;
    // The entries of a zip archive whose names want accepts, by name; an
    // entry larger than limit is an error naming it.
    virtual ErrorInfo ZipEntries(const std::string& path, const std::function<bool(std::string_view)>& want,
                                 std::uintmax_t limit, std::map<std::string, std::string>& out) = 0;
    // An XML document as a tree; an error names the line of the fault.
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
