#pragma once
// The container reader over Qt SQL (SQLite driver), QuaZip and
// QXmlStreamReader.

#include "platform/Containers.h"

namespace velmora {

class QtContainerReader : public ContainerReader {
public:
    ErrorInfo SqlTables(const std::string& path, std::vector<std::string>& tables) override;
    ErrorInfo SqlTable(const std::string& path, const std::string& table, SqlRows& out) override;
    ErrorInfo ZipEntries(const std::string& path, const std::function<bool(std::string_view)>& want,
                         std::uintmax_t limit, std::map<std::string, std::string>& out) override;
    ErrorInfo ParseXml(std::string_view bytes, XmlElement& root) override;
};

}  // namespace velmora
