// The files a user names for the program to write: never one of the open
// data's files nor the source being read, whatever the path's spelling;
// every other file is written whole or not at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Outputs.h"
#include "support/Fakes.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

struct Outputs : ::testing::Test {
    TestApp t;
    void SetUp() override {
        // The user database sits in a subfolder, so the program's data lies in two folders:
        // catalogue files in the program folder, user files under user/.
        fs::create_directories(t.dir / "user");
        t.app.user.sCurrentDB = t.Path("user/main.inv");
        InitMasterDatabase(t.app);
        InitUserDatabase(t.app);
    }
};

TEST_F(Outputs, EveryFileOfTheDataIsRefusedWithWhatItIs) {
    // Each name is paired with the role the refusal must name; the first group lies in the program
    // folder and the rest under user/.
    const std::pair<std::string, std::string> cases[] = {
        {"country.cdb", "a catalogue file"},
        {"value.cdb", "a catalogue file"},
        {"velmora.lock", "the catalogue's lock file"},
        {"master.commit", "the catalogue's commit record"},
        {"metal-prices.csv", "the metal prices"},
        {"metal-prices.csv.lock", "the metal prices' lock file"},
        {"user/main.inv", "the user database"},
        {"user/../user/./main.inv", "the user database"},
        {"user/main.col", "the user database's collections file"},
        {"user/main.inv.lock", "the user database's lock file"},
        {"user/main.inv.commit", "the user database's commit record"},
        {"user/main.inv.hist", "the value history"},
        {"user/main.inv.123-4.tmp~", "the user database"},
        {"coin.cdb.9-9.old~", "a catalogue file"},
        {"link-to-coin", "a catalogue file"},
        {"source.csv", "the file being read"},
    };
    fs::create_symlink(t.dir / "coin.cdb", t.dir / "link-to-coin");
    WriteBytes(t.Path("source.csv"), "a,b\n");
    for (const auto& [name, role] : cases) {
        SCOPED_TRACE(name);
        // Content before the attempt; compared afterwards only when there was any, since several
        // of these files do not exist.
        const std::string before = FileExists(t.Path(name)) ? ReadBytes(t.Path(name)) : std::string();
        // The fourth argument lists the files being read, so source.csv is refused as the file
        // being read.
        ErrorInfo e = WriteOutputFile(t.app, t.Path(name), "report", {t.Path("source.csv")});
        // An ErrorInfo tests true when it carries an error.
        ASSERT_TRUE(e);
        EXPECT_EQ(e.number, err::kKeptFile);
        EXPECT_EQ(e.path, t.Path(name));
        EXPECT_EQ(e.description, "Not written: the file is " + role + ", which the program keeps; choose another file");
        if (!before.empty()) EXPECT_EQ(ReadBytes(t.Path(name)), before);
    }
}

TEST_F(Outputs, OtherFilesAreWrittenOrTheReasonIsTold) {
    // Names that resemble data files but are none of them (an extra extension, another database's
    // name, another stem) are written in full.
    for (const char* name : {"report.csv", "user/main.inv.csv", "other.inv", "user/other.hist"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(WriteOutputFile(t.app, t.Path(name), "report")) << "not a file of the data";
        EXPECT_EQ(ReadBytes(t.Path(name)), "report");
    }
    fs::create_directory(t.dir / "folder");
    // CheckOutputPath reports a missing folder as path not found and a folder given as the target
    // as a file access error.
    const std::pair<std::string, int16_t> cases[] = {
        {"nodir/r.csv", err::kPathNotFound},
        {"folder", err::kPathFileAccess},
    };
    for (const auto& [name, number] : cases) {
        SCOPED_TRACE(name);
        ErrorInfo e = CheckOutputPath(t.app, t.Path(name));
        ASSERT_TRUE(e);
        EXPECT_EQ(e.number, number);
    }
}

}  // namespace
}  // namespace velmora::test
