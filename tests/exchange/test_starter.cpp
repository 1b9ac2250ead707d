#include <gtest/gtest.h>

#include <set>

#include "exchange/Exchange.h"
#include "exchange/Starter.h"
#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Database.h"
#include "store/Session.h"
#include "support/Fakes.h"

namespace velmora::test {
namespace {

TEST(Starter, FirstRunInstallsAConsistentCatalogue) {
    TestApp t;
    ::setenv("VELMORA_STARTER", VELMORA_SOURCE_DIR "/data/starter.csf", 1);
    ASSERT_TRUE(NoMasterFiles(t.app));
    ASSERT_TRUE(InstallStarter(t.app));
    ::unsetenv("VELMORA_STARTER");
    EXPECT_FALSE(NoMasterFiles(t.app));
    EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0].text;

    // What was saved loads and passes the check.
    TestApp again;
    std::filesystem::copy(t.dir, again.dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    again.settings.values = t.settings.values;
    ASSERT_EQ(LoadMaster(again.app), 0);
    EXPECT_TRUE(again.ui.messages.empty());
    const MasterDb& m = again.app.master;
    EXPECT_EQ(m.iCountries(), 2);
    EXPECT_GT(m.iTypes(), 50);
    EXPECT_GT(m.lCoins(), 2000);
    for (const TypeRec& type : m.mType) EXPECT_GE(type.iCateg, 0) << type.sName;
    for (const CoinRec& c : m.mCoin) EXPECT_GE(c.iType, 0);

    // Every grade of the value matrix is in the grade table.
    std::set<std::string> grades;
    for (const GradeRec& g : m.mGrade) grades.insert(g.sName);
    for (const char* g : kValueGrades) EXPECT_TRUE(grades.count(g)) << g;
    EXPECT_TRUE(grades.count("P-1") && grades.count("MS-70") && grades.count("PR-70"));

    // No market values: prices are the user's.
    for (const ValueRow& row : m.mValue)
        for (float v : row) ASSERT_EQ(v, 0.0f);

    // Exported and read back into an empty catalogue, it gives the same file.
    exportCSF(again.app, again.Path("a.csf"), caller::kQuiet);
    TestApp third;
    importCSF(third.app, again.Path("a.csf"), caller::kQuiet);
    exportCSF(third.app, third.Path("b.csf"), caller::kQuiet);
    EXPECT_EQ(ReadBytes(again.Path("a.csf")), ReadBytes(third.Path("b.csf")));
}

TEST(Starter, MissingStarterFileLeavesTheEmptyCatalogue) {
    TestApp t;
    ::setenv("VELMORA_STARTER", (t.dir / "none.csf").c_str(), 1);
    EXPECT_FALSE(InstallStarter(t.app));
    ::unsetenv("VELMORA_STARTER");
    EXPECT_FALSE(NoMasterFiles(t.app)) << "the empty files are there";
    EXPECT_EQ(t.app.master.lCoins(), 0);
}

}  // namespace
}  // namespace velmora::test
