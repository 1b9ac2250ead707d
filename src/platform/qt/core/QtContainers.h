#pragma once
// The container reader over Qt SQL (SQLite driver), QuaZip and
// QXmlStreamReader.

#include <memory>

#include "platform/Containers.h"

class QTemporaryDir;

namespace velmora {

class QtContainerReader : public ContainerReader {
public:
    QtContainerReader();
    ~QtContainerReader() override;
    ErrorInfo SqlTables(const std::string& path, std::vector<std::string>& tables) override;
    ErrorInfo SqlTable(const std::string& path, const std::string& table, SqlRows& out) override;
    ErrorInfo ZipEntries(const std::string& path, const ZipLimit& limit, const ZipTake& take) override;
    ErrorInfo ParseXml(std::string_view bytes, XmlElement& root) override;

private:
    // The database file to open for path: path itself, or, when a
    // write-ahead log beside it holds changes, a copy of both in a folder
    // of its own (kept for the next table), so that nothing is written
    // beside the source.
    std::string Readable(const std::string& path);
    std::unique_ptr<QTemporaryDir> copy_;
    std::string copyOf_;
};

}  // namespace velmora
