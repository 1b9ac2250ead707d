#include <gtest/gtest.h>

#include <filesystem>

#include "reports/ReportFixture.h"
#include "statistics/History.h"
#include "values/Values.h"

namespace velmora::test {
namespace {

struct HistoryTest : ::testing::Test {
    TestApp t;
    std::string hist;
    void SetUp() override {
        BuildReportFixture(t.app);
        t.app.user.sCurrentDB = t.Path("main.inv");
        hist = HistoryPath(t.app.user.sCurrentDB);
    }
};

TEST_F(HistoryTest, AppendsAndReadsBack) {
    EXPECT_EQ(hist, t.Path("main.inv.hist"));
    const std::vector<HistoryPoint> first = {{kTestToday, "Inventory", 12, 15, 1234.5, 99.25},
                                             {kTestToday, "Caf\xE9, \"best\" box", 1, 2, 3, 4}};
    ASSERT_FALSE(AppendHistory(hist, first));
    const std::string bytes = ReadBytes(hist);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n')), kHistoryHeader);
    // UTF-8 and quoted in the file, Windows-1252 in memory.
    EXPECT_NE(bytes.find("2026-12-13,\"Caf\xC3\xA9, \"\"best\"\" box\",1,2,3.00,4.00,0.00\n"), std::string::npos) << bytes;
    const std::vector<HistoryPoint> second = {{kTestToday + 1, "Inventory", 13, 16, 1300, 100}};
    ASSERT_FALSE(AppendHistory(hist, second));
    const History h = ReadHistory(hist);
    EXPECT_EQ(h.skipped, 0);
    ASSERT_EQ(h.points.size(), 3u);
    EXPECT_EQ(h.points[1], first[1]);
    EXPECT_EQ(h.points[2], second[0]);
    EXPECT_FALSE(std::filesystem::exists(hist + ".tmp~"));
}

TEST_F(HistoryTest, DamagedLinesAreSkippedAndCountedAndKept) {
    const char* bad[] = {
        "2026-12-13,Inventory,1,2,3.00",            // a field short
        "2026-12-13,Inventory,1,2,3.00,4.00,5,6",   // one too many
        "2026-12-13,Inventory,1,2,3.00,4.00,x",     // a melt value that is no number
        "2026-02-30,Inventory,1,2,3.00,4.00",       // no such day
        "13/12/2026,Inventory,1,2,3.00,4.00",       // not ISO
        "2026-12-13,,1,2,3.00,4.00",                // no collection
        "2026-12-13,Inventory,-1,2,3.00,4.00",      // negative count
        "2026-12-13,Inventory,1,2,three,4.00",      // not a number
        "2026-12-13,Inventory,1,2,nan,4.00",        // not a finite number
        "2026-12-13,\"Inventory,1,2,3.00,4.00",     // open quote
        "\x01\xFF garbage",
    };
    std::string text = std::string(kHistoryHeader) + "\r\n2026-12-12,Inventory,1,1,1.00,1.00\r\n\r\n";
    for (const char* line : bad) text += std::string(line) + "\n";
    text += "2026-12-13,Inventory,2,2,2.00,2.00";  // no line end at the end
    WriteBytes(hist, text);
    History h = ReadHistory(hist);
    EXPECT_EQ(h.skipped, static_cast<int32_t>(std::size(bad)));
    ASSERT_EQ(h.points.size(), 2u);
    EXPECT_EQ(h.points[1].records, 2);

    // Appending keeps every line, damaged or not, and starts a line of its own.
    ASSERT_FALSE(AppendHistory(hist, {{kTestToday, "Inventory", 3, 3, 3, 3}}));
    EXPECT_EQ(ReadBytes(hist).substr(0, text.size()), text);
    h = ReadHistory(hist);
    EXPECT_EQ(h.skipped, static_cast<int32_t>(std::size(bad)));
    EXPECT_EQ(h.points.size(), 3u);

    // A history that cannot be read is left alone.
    std::filesystem::remove(hist);
    std::filesystem::create_directory(hist);
    EXPECT_TRUE(AppendHistory(hist, {{kTestToday, "Inventory", 3, 3, 3, 3}}));
    EXPECT_TRUE(ReadHistory(hist).points.empty());
}

// Files written before the melt value was recorded read as they are, with
// no melt value; new lines carry it: that of the owned coins of the
// collection at the current metal prices.
TEST_F(HistoryTest, MeltColumnAddedCompatibly) {
    const std::string old = "date,collection,records,coins,value,cost\n2026-12-01,Inventory,12,9,20.00,15.50\n";
    WriteBytes(hist, old);
    History h = ReadHistory(hist);
    EXPECT_EQ(h.skipped, 0);
    ASSERT_EQ(h.points.size(), 1u);
    EXPECT_EQ(h.points[0].melt, 0);

    for (TypeRec& type : t.app.master.mType)
        if (type.sName == "Lincoln Wheat") {
            type.iMetal = kSilver;
            type.fWeight = 0.1f;
        }
    t.app.metalPrices = {kTestToday, 20, 2000, 900};
    ASSERT_FALSE(RecordValueHistory(t.app));
    EXPECT_EQ(ReadBytes(hist).substr(0, old.size()), old);
    h = ReadHistory(hist);
    ASSERT_EQ(h.points.size(), 4u);
    EXPECT_NEAR(h.points[1].melt, 7 * 0.1 * 20, 1e-4);  // the seven owned Lincoln cents
    EXPECT_EQ(h.points[1].value, 23.75);
    EXPECT_NE(ReadBytes(hist).find("2026-12-13,Inventory,12,9,23.75,15.50,14.00\n"), std::string::npos);
}

// One line for the inventory and one per collection, with the collection
// manager's totals; once a day when the database is opened, each time the
// values change.
TEST_F(HistoryTest, RecordsOnValueEvents) {
    InstallValueHistory(t.app);
    t.app.AnnounceValues(ValueEvent::Opened);
    t.app.AnnounceValues(ValueEvent::Opened);
    History h = ReadHistory(hist);
    ASSERT_EQ(h.points.size(), 3u);
    EXPECT_EQ(h.points[0], (HistoryPoint{kTestToday, "Inventory", 12, 9, 23.75, 15.5}));
    EXPECT_EQ(h.points[1].collection, "Canada Box");
    EXPECT_EQ(h.points[2].collection, "Main Album");

    t.clock.Set(kTestToday + 1.5);
    t.app.AnnounceValues(ValueEvent::Opened);
    EXPECT_EQ(ReadHistory(hist).points.size(), 6u);

    // Update All Prices records even on a day that has its line.
    ASSERT_EQ(UpdateAllValues(t.app), 0);
    h = ReadHistory(hist);
    ASSERT_EQ(h.points.size(), 9u);
    EXPECT_EQ(h.points[6].date, kTestToday + 1);
    EXPECT_NE(h.points[6].value, 23.75);  // re-priced from the catalogue

    // No database open: nothing is written.
    t.app.user.bClosed = true;
    t.app.AnnounceValues(ValueEvent::Changed);
    EXPECT_EQ(ReadHistory(hist).points.size(), 9u);

    // Read-only (another program has the database), neither.
    t.app.user.bClosed = false;
    t.app.readOnly = true;
    t.clock.Set(kTestToday + 2.5);
    t.app.AnnounceValues(ValueEvent::Opened);
    t.app.AnnounceValues(ValueEvent::Changed);
    EXPECT_EQ(ReadHistory(hist).points.size(), 9u);
}

}  // namespace
}  // namespace velmora::test
