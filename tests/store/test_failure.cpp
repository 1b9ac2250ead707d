// Every write of several files under failure: whichever step of whichever
// file fails (a full disk, a read-only folder, a folder that vanished, an
// I/O error), the files are afterwards byte for byte what they were before
// or wholly what the operation writes, the failure is reported, and what a
// failed save did not write is still marked to be saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "exchange/Conversion.h"
#include "exchange/Exchange.h"
#include "exchange/ExchangeFixture.h"
#include "store/Backup.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Settings.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Makes step number `at` (counted from 0 over every step of every write)
// fail with an errno that suits the step, for as long as it lives; counts
// the steps seen. Without links, every hard link fails as on a file system
// that has none.
struct FailStep {
    std::size_t at;
    bool noLinks;
    std::size_t seen = 0;
    bool fired = false;
    explicit FailStep(std::size_t n, bool withoutLinks = false) : at(n), noLinks(withoutLinks) {
        SetFileFault([this](FileStep step, const std::string&) {
            if (noLinks && step == FileStep::Link) return EPERM;
            if (seen++ != at) return 0;
            fired = true;
            switch (step) {
                case FileStep::Create: return EROFS;
                case FileStep::Write: return ENOSPC;
                case FileStep::Rename: return ENOENT;
                case FileStep::Sync:
                case FileStep::Link:
                case FileStep::SyncFolder: return EIO;
            }
            return EIO;
        });
    }
    ~FailStep() { SetFileFault({}); }
};

using Files = std::map<std::string, std::string>;

// Every file under dir by its path relative to dir.
Files Snapshot(const fs::path& dir) {
    Files out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = ReadBytes(e.path().string());
    return out;
}

// A program folder with the fixture's catalogue, a user database of two
// records and a backup of both in "backup"; then both databases changed
// and saved, so that a restore, an import or a backup has something to
// change. Exchange files of the first state lie in "x".
struct World {
    TestApp t;
    fs::path backup, x;
    World() {
        backup = t.dir / "backup";
        x = t.dir / "x";
        fs::create_directory(x);
        FillCatalogue(t.app);
        EXPECT_EQ(SaveMaster(t.app), 0);
        UserDb& u = t.app.user;
        u.sCurrentDB = t.Path("main.inv");
        u.iCollection.push_back({"Album", "", ""});
        InsertInventory(u, Record("Kennedy", 1964, "D", "Album"), t.app.locale);
        InsertInventory(u, Record("Lincoln, Wheat Reverse", 1909, "S", ""), t.app.locale);
        u.bUserChanged.fill(true);
        EXPECT_EQ(SaveUserDatabase(t.app), 0);
        // The text files a backup carries with the databases.
        WriteBytes(t.Path("metal-prices.csv"), "date,silver,gold,platinum\n2026-12-01,24.50,2010.00,955.00\n");
        WriteBytes(t.Path("main.inv.hist"), "date,collection,records,coins,value,cost,melt\n");
        EXPECT_TRUE(BackupDatabases(t.app, backup));
        EXPECT_TRUE(exportCSF(t.app, (x / "a.csf").string(), caller::kQuiet).done);
        EXPECT_TRUE(exportCVF(t.app, (x / "a.cvf").string(), caller::kQuiet).done);
        EXPECT_TRUE(exportUCSF(t.app, (x / "a.ucsf").string(), caller::kQuiet).done);
        // The second state: a coin fewer, other values, one record fewer.
        MasterDb& m = t.app.master;
        m.mCoin.resize(m.mCoin.size() - 1);
        m.mValue.resize(m.mValue.size() - 1);
        for (auto& row : m.mValue) row[0] += 1;
        m.mGrade[0].sDescrip = "changed";
        m.SetAllChanged(true);
        EXPECT_EQ(SaveMaster(t.app), 0);
        u.iInventory.resize(u.iInventory.size() - 1);
        u.iCollection[0].sLocation = "Safe";
        u.bUserChanged.fill(true);
        EXPECT_EQ(SaveUserDatabase(t.app), 0);
        WriteBytes(t.Path("metal-prices.csv"), "date,silver,gold,platinum\n2026-12-02,30.00,2100.00,990.00\n");
        WriteBytes(t.Path("main.inv.hist"), "date,collection,records,coins,value,cost,melt\n2026-12-02,Inventory,1,1,2,1,0\n");
        t.ui.messages.clear();
    }
};

struct Operation {
    const char* name;
    // Sets up what the operation changes in memory, if anything.
    std::function<void(World&)> prepare;
    // Runs it; true when it reported success.
    std::function<bool(World&)> run;
    // A failed save keeps these flags set.
    bool keepsMasterFlags = false;
    bool keepsUserFlags = false;
};

void ChangeCatalogue(World& w) {
    MasterDb& m = w.t.app.master;
    m.mType[0].sTypeNotes = "new notes";
    m.mValue[0][3] = 12.5f;
    m.mMint.push_back({"W", "West Point"});
    m.SetAllChanged(false);
    for (MasterFile f : {kFlagType, kFlagValue, kFlagMint}) m.bMasterChanged[f] = true;
}

void ChangeUser(World& w) {
    UserDb& u = w.t.app.user;
    u.iCollection.push_back({"Box", "Slabs", "Bank"});
    u.iInventory[0].sNotes = "new note";
    u.bUserChanged.fill(true);
}

const Operation kOperations[] = {
    {"catalogue save", ChangeCatalogue, [](World& w) { return SaveMaster(w.t.app) == 0; }, true, false},
    {"user save", ChangeUser, [](World& w) { return SaveUserDatabase(w.t.app) == 0; }, false, true},
    {"empty catalogue", {}, [](World& w) {
         InitMasterDatabase(w.t.app);
         return w.t.ui.messages.empty();
     }, true, false},
    {"catalogue import", {}, [](World& w) {
         return importCSF(w.t.app, (w.x / "a.csf").string(), caller::kQuiet).done;
     }, true, false},
    {"value import", {}, [](World& w) {
         return importCVF(w.t.app, (w.x / "a.cvf").string(), caller::kQuiet).done;
     }, true, false},
    {"inventory import", {}, [](World& w) {
         return importUCSF(w.t.app, (w.x / "a.ucsf").string(), caller::kInventory).done;
     }, false, true},
    {"catalogue rebuild", {}, [](World& w) {
         ConvertMaster(w.t.app);
         return w.t.ui.messages.size() == 1 && w.t.ui.messages[0].title == "Master Database Rebuild Complete";
     }},
    {"inventory rebuild", [](World& w) {
         // Two records out of order, so that the rebuild changes the file.
         UserDb& u = w.t.app.user;
         u.iInventory.push_back(Record("Lincoln, Wheat Reverse", 1914, "D", ""));
         u.iInventory.push_back(Record("Lincoln, Wheat Reverse", 1909, "S", ""));
         u.bUserChanged.fill(true);
         ASSERT_EQ(SaveUserDatabase(w.t.app), 0);
     }, [](World& w) {
         ConvertInventory(w.t.app);
         return w.t.ui.messages.size() == 1 && w.t.ui.messages[0].title == "Inventory Database Rebuild Complete";
     }},
    {"restore", {}, [](World& w) { return RestoreDatabases(w.t.app, w.backup) == RestoreOutcome::Restored; }},
    {"backup", {}, [](World& w) { return BackupDatabases(w.t.app, w.backup); }},
};

// The names whose bytes differ between two snapshots, for the failure
// message.
std::string Differences(const Files& a, const Files& b) {
    std::string out;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || b.at(name) != bytes) out += " " + name;
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) out += " +" + name;
    return out;
}

bool Leftovers(const Files& files) {
    for (const auto& [name, bytes] : files)
        if (name.ends_with("~") || name.ends_with(".commit")) return true;
    return false;
}

TEST(Failure, EveryStepOfEveryMultiFileWriteLeavesAllOldOrAllNew) {
    for (bool noLinks : {false, true})
    for (const Operation& op : kOperations) {
        // Without hard links the old files move aside instead; the saves
        // show that path.
        if (noLinks && !op.keepsMasterFlags && !op.keepsUserFlags) continue;
        SCOPED_TRACE(std::string(op.name) + (noLinks ? ", no hard links" : ""));
        // Without a failure: what the operation writes, and how many steps.
        Files after;
        std::size_t steps = 0;
        {
            World w;
            if (op.prepare) op.prepare(w);
            FailStep none(SIZE_MAX, noLinks);
            ASSERT_TRUE(op.run(w)) << (w.t.ui.messages.empty() ? "" : w.t.ui.messages.back().text);
            after = Snapshot(w.t.dir);
            steps = none.seen;
        }
        ASSERT_GT(steps, 0u);
        for (std::size_t at = 0; at < steps; ++at) {
            SCOPED_TRACE(at);
            World w;
            if (op.prepare) op.prepare(w);
            const Files before = Snapshot(w.t.dir);
            ASSERT_NE(Differences(before, after), "");
            bool ok = false;
            {
                FailStep fail(at, noLinks);
                ok = op.run(w);
                ASSERT_TRUE(fail.fired);
            }
            const Files now = Snapshot(w.t.dir);
            EXPECT_FALSE(Leftovers(now)) << Differences(before, now);
            if (ok) {
                // Only a step after the files were in place may fail
                // unreported (the record's deletion is tidied later).
                EXPECT_EQ(Differences(now, after), "");
                continue;
            }
            EXPECT_EQ(Differences(now, before), "");
            EXPECT_FALSE(w.t.ui.messages.empty());
            const auto& flags = w.t.app.master.bMasterChanged;
            if (op.keepsMasterFlags) EXPECT_TRUE(std::find(flags.begin(), flags.end(), true) != flags.end());
            if (op.keepsUserFlags) EXPECT_TRUE(w.t.app.user.bUserChanged[kFlagInventory]);
            // The next attempt, without the failure, writes it all.
            if (op.keepsMasterFlags) EXPECT_EQ(SaveMaster(w.t.app), 0);
            if (op.keepsUserFlags) EXPECT_EQ(SaveUserDatabase(w.t.app), 0);
            if (op.keepsMasterFlags || op.keepsUserFlags) EXPECT_EQ(Differences(Snapshot(w.t.dir), after), "");
        }
    }
}

}  // namespace
}  // namespace velmora::test
