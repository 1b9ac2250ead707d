#pragma once
// What the collection import tests start from: the starter catalogue saved
// in the test's folder, an empty user database in a folder of its own, and
// a container reader that reads none (every call fails).

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Containers.h"
#include "store/Database.h"
#include "support/Fakes.h"
#include "support/StarterCatalogue.h"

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

inline void StarterAndEmptyInventory(TestApp& t) {
    t.app.master = StarterApp().master;
    t.app.master.SetAllChanged(true);
    ASSERT_EQ(SaveMaster(t.app), 0);
    std::filesystem::create_directories(t.dir / "user");
    t.app.user.sCurrentDB = t.Path("user/main.inv");
    InitUserDatabase(t.app);
}

}  // namespace velmora::test
