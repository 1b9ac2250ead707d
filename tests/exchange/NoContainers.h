#pragma once
// A container reader for tests that read no container: every call fails.

#include "platform/Containers.h"

namespace velmora::test {

class NoContainers : public ContainerReader {
public:
    ErrorInfo SqlTables(const std::string&, std::vector<std::string>&) override { return MakeError(err::kBadFileMode); }
    ErrorInfo SqlTable(const std::string&, const std::string&, SqlRows&) override { return MakeError(err::kBadFileMode); }
    ErrorInfo ZipEntries(const std::string&, const ZipLimit&, const ZipTake&) override {
        return MakeError(err::kBadFileMode);
    }
    ErrorInfo ParseXml(std::string_view, XmlElement&) override { return MakeError(err::kBadFileMode); }
};

}  // namespace velmora::test
