// Metal prices, their history file, melt values and the melt floor of
// re-pricing.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "support/Fakes.h"
#include "support/StarterCatalogue.h"
#include "values/Metal.h"
#include "values/Values.h"

namespace velmora::test {
namespace {

// Turns a year, month and day into the double date that MetalPrices holds and that the price lines
// print back as yyyy-mm-dd.
double Day(int y, int m, int d) { return ToOleDate({y, m, d}); }

// Sets only the names, year, mint mark, quantity and status that the melt index and the owned
// filter below look at. A status of 0 is what the owned filter in the melt test counts.
InventoryRec Coin(const char* country, const char* category, const char* type, int16_t year, const char* mint,
                  int16_t qty, int16_t status = 0) {
    InventoryRec r;
    r.sCountry = country;
    r.sCategory = category;
    r.sType = type;
    r.iYear = year;
    r.sMint = mint;
    r.iQty = qty;
    r.iStatus = status;
    return r;
}

// Each expected melt is ounces per coin times quantity times that metal's price. For example,
// record 0 is two Morgans at 0.7734 oz with silver at 25, which gives 2 * 0.7734 * 25 = 38.67.
// Clad, base-metal, unknown-type and other-country records get metal -1 and a melt of 0.
TEST(Melt, SmallInventoryAtSetPrices) {
    const MasterDb& m = StarterApp().master;
    UserDb u;
    u.iInventory.push_back(Coin("US", "Dollars", "Morgan", 1881, "S", 2));
    u.iInventory.push_back(Coin("US", "Quarter Dollars", "Washington, Silver", 1964, "D", 1));
    u.iInventory.push_back(Coin("US", "Quarter Dollars", "Washington, Clad", 1965, " ", 4));
    u.iInventory.push_back(Coin("US", "Nickel Five Cents", "Jefferson, Wartime Silver", 1943, "P", 3));
    u.iInventory.push_back(Coin("US", "Nickel Five Cents", "Jefferson", 1946, " ", 5));
    u.iInventory.push_back(Coin("US", "Silver Eagles", "One Ounce", 2020, " ", 1));
    u.iInventory.push_back(Coin("CAN", "Gold Maple Leafs", "One Ounce", 2020, " ", 1));
    u.iInventory.push_back(Coin("US", "Dollars", "Morgan", 1921, " ", 1, 1));           // wanted
    u.iInventory.push_back(Coin("US", "Dollars", "No Such Type", 1921, " ", 1));        // not in the catalogue
    u.iInventory.push_back(Coin("CAN", "Dollars", "Morgan", 1921, " ", 1));             // another country

    // The fields are date, silver, gold and platinum, in the same order as the columns of the
    // history file.
    const MetalPrices prices{Day(2026, 12, 1), 25.00, 2000.00, 950.00};
    // Built once from the catalogue; Of then looks up the metal and ounces for each inventory
    // record.
    const MeltIndex index(m);
    struct Each {
        std::size_t record;
        int16_t metal;
        double melt;
    };
    for (const Each& e : std::vector<Each>{{0, kSilver, 2 * 0.7734 * 25},
                                           {1, kSilver, 0.1808 * 25},
                                           {2, -1, 0},
                                           {3, kSilver, 3 * 0.0563 * 25},
                                           {4, -1, 0},
                                           {5, kSilver, 25},
                                           {6, kGold, 2000},
                                           {8, -1, 0},
                                           {9, -1, 0}}) {
        const InventoryRec& r = u.iInventory[e.record];
        EXPECT_EQ(index.Of(r).metal, e.metal) << r.sType;
        EXPECT_NEAR(MeltValue(prices, index.Of(r), r.iQty), e.melt, 1e-4) << r.sType;
    }

    // Only status-0 records count here. Silver is records 0, 1, 3 and 5: 4 records and 2+1+3+1 = 7
    // coins. That is 1.5468 + 0.1808 + 0.1689 + 1 = 2.8965 oz, and at 25 it comes to 72.4125. The
    // total of 5 records is 4 silver plus 1 gold; records without a precious metal add nothing.
    const MeltTotals owned = MeltByMetal(index, prices, u, [](const InventoryRec& r) { return r.iStatus == 0; });
    // Holdings are reported per metal, and silver comes first.
    const MetalHolding& silver = owned.metals[0];
    EXPECT_EQ(silver.metal, kSilver);
    EXPECT_EQ(silver.records, 4);
    EXPECT_EQ(silver.coins, 7);
    EXPECT_NEAR(silver.ounces, 2 * 0.7734 + 0.1808 + 3 * 0.0563 + 1, 1e-5);
    EXPECT_NEAR(silver.melt, 72.4125, 1e-3);
    EXPECT_EQ(owned.metals[1].coins, 1);
    EXPECT_NEAR(owned.metals[1].melt, 2000, 1e-9);
    // The third holding is empty because no owned record carries that metal.
    EXPECT_EQ(owned.metals[2].records, 0);
    EXPECT_EQ(owned.total.records, 5);
    EXPECT_EQ(owned.total.coins, 8);
    EXPECT_NEAR(owned.total.melt, 2072.4125, 1e-3);

    // The wanted Morgan counts when its status is picked.
    const MeltTotals all = MeltByMetal(index, prices, u, [](const InventoryRec&) { return true; });
    // This is 7 owned silver coins plus the wanted 1921 Morgan, which has a quantity of 1.
    EXPECT_EQ(all.metals[0].coins, 8);

    // Premium: value over the melt of one coin.
    EXPECT_DOUBLE_EQ(Premium(50, 25), 2.0);
    // The value is divided by the melt of one coin, so 50 over 25 gives 2. A zero melt yields 0
    // rather than a division by zero.
    EXPECT_DOUBLE_EQ(Premium(50, 0), 0.0);
}

TEST(MetalPrices, HistoryRoundTripAndCurrentPrices) {
    TestApp t;
    std::vector<Change> heard;
    t.app.master.changes.Subscribe([&](const Change& c) { heard.push_back(c); });

    // An ErrorInfo that tests false means success, so a missing history file is not an error and
    // leaves the prices at their defaults without publishing a change.
    ASSERT_FALSE(LoadMetalPrices(t.app));  // no file: no prices
    EXPECT_EQ(t.app.metalPrices, MetalPrices{});
    EXPECT_TRUE(heard.empty());

    // Prices are written with two decimals: 2010.126 becomes 2010.13, and 955 becomes 955.00.
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 1), 24.5, 2010.126, 955}));
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 2), 25, 2020, 960.5}));
    EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)),
              "date,silver,gold,platinum\n"
              "2026-12-01,24.50,2010.13,955.00\n"
              "2026-12-02,25.00,2020.00,960.50\n");
    EXPECT_EQ(t.app.metalPrices, (MetalPrices{Day(2026, 12, 2), 25, 2020, 960.5}));
    // Each successful SetMetalPrices publishes exactly one Revalue change for the MetalPrice
    // table.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], Change::Revalue(TableId::MetalPrice));
    EXPECT_FALSE(t.app.master.bMasterChanged[kFlagValue]) << "prices are no catalogue file";

    // What was written reads back; the latest date is current even when an
    // older line comes later in the file.
    WriteBytes(t.Path(kMetalPricesFile), ReadBytes(t.Path(kMetalPricesFile)) + "2026-11-30,20.00,1900.00,900.00\n");
    TestApp again;
    std::filesystem::copy_file(t.Path(kMetalPricesFile), again.Path(kMetalPricesFile));
    // Receives every parsed line in file order, together with the line numbers of damaged lines.
    PriceHistory h;
    ASSERT_FALSE(LoadMetalPrices(again.app, &h));
    EXPECT_EQ(h.lines.size(), 3u);
    EXPECT_TRUE(h.damaged.empty());
    EXPECT_EQ(again.app.metalPrices, (MetalPrices{Day(2026, 12, 2), 25, 2020, 960.5}));
    std::string lines;
    // Formatting the parsed lines with PriceLine under the header reproduces the file byte for
    // byte, so nothing is lost on a load and rewrite.
    for (const MetalPrices& p : h.lines) lines += PriceLine(p) + "\n";
    EXPECT_EQ("date,silver,gold,platinum\n" + lines, ReadBytes(t.Path(kMetalPricesFile)));
}

TEST(MetalPrices, DamagedLinesAreReportedAndKept) {
    TestApp t;
    const std::string damaged =
        "date,silver,gold,platinum\r\n"
        "2026-12-01,24.50,2010.00,955.00\r\n"
        "2026-13-01,24.50,2010.00,955.00\r\n"  // no such month
        "2026-12-02,-1,2010.00,955.00\r\n"     // a negative price
        "2026-12-03,24.50,2010.00\r\n"         // a price missing
        "\r\n"
        "yesterday,1,2,3\r\n"
        "2026-12-04,24.5x,2010.00,955.00\r\n"
        "2026-12-05,26,2030,970";               // no line end
    WriteBytes(t.Path(kMetalPricesFile), damaged);
    PriceHistory h;
    ASSERT_FALSE(LoadMetalPrices(t.app, &h));
    EXPECT_EQ(h.damaged, (std::vector<int32_t>{3, 4, 5, 7, 8}));
    // Only 2026-12-01 and 2026-12-05 parse; the last line counts even without a line end.
    ASSERT_EQ(h.lines.size(), 2u);
    EXPECT_EQ(t.app.metalPrices, (MetalPrices{Day(2026, 12, 5), 26, 2030, 970}));

    // A new line goes after them; the damaged lines stay as they were.
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 6), 27, 2040, 980}));
    // The file ends without a newline, so a "\n" goes in first. The original CRLF lines are left
    // untouched and the new line ends in LF.
    EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)), damaged + "\n2026-12-06,27.00,2040.00,980.00\n");
}

TEST(MetalPrices, AFailedWriteChangesNothing) {
    TestApp t;
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 1), 24.5, 2010, 955}));
    const std::string before = ReadBytes(t.Path(kMetalPricesFile));
    int heard = 0;
    t.app.master.changes.Subscribe([&](const Change&) { ++heard; });
    // Each file step is failed in turn with ENOSPC. The hook is cleared before the checks, so
    // ReadBytes itself is not made to fail.
    for (FileStep failing : {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Rename}) {
        SetFileFault([&](FileStep step, const std::string&) { return step == failing ? ENOSPC : 0; });
        ErrorInfo e = SetMetalPrices(t.app, {Day(2026, 12, 2), 30, 2100, 990});
        SetFileFault({});
        EXPECT_TRUE(e) << static_cast<int>(failing);
        // A failure at any step leaves both the file and the in-memory prices exactly as they
        // were.
        EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)), before) << static_cast<int>(failing);
        EXPECT_EQ(t.app.metalPrices, (MetalPrices{Day(2026, 12, 1), 24.5, 2010, 955}));
    }
    // No change notice goes out for a write that failed.
    EXPECT_EQ(heard, 0);
    // No temporary file is left; the lock file stays, as lock files do.
    for (const auto& f : std::filesystem::directory_iterator(t.dir))
        EXPECT_TRUE(!f.path().filename().string().starts_with(std::string(kMetalPricesFile) + ".") ||
                    f.path().extension() == ".lock")
            << f.path();
}

// Another program (velmora-tool, a second Velmora) added a later line
// since this one read the file: it stays, and the latest date is current,
// as it will be at the next start.
TEST(MetalPrices, AnotherProgramsLinesStayAndTheLatestIsCurrent) {
    TestApp t;
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 1), 24.5, 2010, 955}));
    // This stands in for a line that another writer appended after this app last wrote the file.
    WriteBytes(t.Path(kMetalPricesFile), ReadBytes(t.Path(kMetalPricesFile)) + "2026-12-05,27.00,2040.00,980.00\n");
    // The new line is appended to what is on disk now, not rewritten from memory, so the 12-05
    // line survives. 12-05 stays current because it is later than 12-03.
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 3), 26, 2030, 970}));
    EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)),
              "date,silver,gold,platinum\n"
              "2026-12-01,24.50,2010.00,955.00\n"
              "2026-12-05,27.00,2040.00,980.00\n"
              "2026-12-03,26.00,2030.00,970.00\n");
    EXPECT_EQ(t.app.metalPrices, (MetalPrices{Day(2026, 12, 5), 27, 2040, 980}));
}

TEST(MetalPrices, ImportAddsTheNewLines) {
    TestApp t;
    ASSERT_FALSE(SetMetalPrices(t.app, {Day(2026, 12, 1), 24.5, 2010, 955}));
    // Pasted from a spreadsheet: semicolons and tabs, a line the history
    // holds, an older line, a damaged one.
    WriteBytes(t.Path("dealer.csv"),
               "date;silver;gold;platinum\n"
               "2026-12-01;24.50;2010.00;955.00\n"
               "2026-12-03\t26.10\t2050\t990\n"
               "2026-11-20,22,1950,930\n"
               "Dec 4,27,2060,995\n");
    const PriceImport r = ImportMetalPrices(t.app, t.Path("dealer.csv"));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.same, 1);
    EXPECT_EQ(r.damaged, (std::vector<int32_t>{5}));
    EXPECT_EQ(t.app.metalPrices, (MetalPrices{Day(2026, 12, 3), 26.1, 2050, 990}));
    EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)),
              "date,silver,gold,platinum\n"
              "2026-12-01,24.50,2010.00,955.00\n"
              "2026-12-03,26.10,2050.00,990.00\n"
              "2026-11-20,22.00,1950.00,930.00\n");

    // A missing file is an error and writes nothing.
    const std::string before = ReadBytes(t.Path(kMetalPricesFile));
    // The history file is compared before and after, so a failed import must not touch it.
    EXPECT_TRUE(ImportMetalPrices(t.app, t.Path("none.csv")).error);
    EXPECT_EQ(ReadBytes(t.Path(kMetalPricesFile)), before);
}

TEST(RepriceInventory, MeltFloorWhenTheOptionIsSet) {
    MasterDb m;
    m.mGrade.push_back(GradeRec{"VF-20", "", 20, 0});
    m.mCountry.push_back({"US", "United States", ""});
    m.mCategory.push_back(CategoryRec{"Dollars", 0, 0, 0, 1.0f, 0, 0, 0});
    // fWeight is read as ounces of the type's metal. The clad type gets 0.
    auto type = [&](const char* name, int16_t metal, float ounces) {
        TypeRec t;
        t.sName = name;
        t.iMetal = metal;
        t.fWeight = ounces;
        t.fDenomination = 1;
        m.mType.push_back(t);
    };
    type("Morgan", kSilver, 0.7734f);
    type("Eisenhower", kClad, 0);
    type("Liberty", kGold, 0.9675f);
    // Each coin gets a value row in the same table position, with only the VF-20 column filled.
    auto coin = [&](int16_t t, int16_t year, float vf20) {
        m.mCoin.push_back(CoinRec{t, 0, year, "", "", "", kYes, kNo, kNo});
        ValueRow row{};
        row[3] = vf20;  // the VF-20 column
        m.mValue.push_back(row);
    };
    coin(0, 1881, 20);    // below its melt
    coin(0, 1893, 5000);  // far above
    coin(0, 1895, kRare);
    coin(1, 1971, 1);     // no precious metal
    coin(2, 1900, 1500);  // below its melt

    // Each run needs a fresh copy because RepriceInventory overwrites dValue. Every record is 3
    // coins in VF-20 with an old value of 7.
    auto inventory = [] {
        UserDb u;
        for (auto [type, year] : std::vector<std::pair<const char*, int16_t>>{
                 {"Morgan", 1881}, {"Morgan", 1893}, {"Morgan", 1895}, {"Eisenhower", 1971}, {"Liberty", 1900}}) {
            InventoryRec r = Coin("US", "Dollars", type, year, "", 3);
            r.sGrade = "VF-20";
            r.dValue = 7;
            u.iInventory.push_back(r);
        }
        return u;
    };
    const MetalPrices prices{Day(2026, 12, 1), 30, 2000, 950};
    ConfigRec cfg;
    // With interpolation and rounding off, a priced record takes the VF-20 column exactly, so the
    // floor is the only thing that can change it.
    cfg.bInterpolate = false;
    cfg.bRoundValues = false;

    UserDb off = inventory();
    RepriceInventory(m, cfg, off, &prices);
    cfg.bMeltFloor = true;
    UserDb on = inventory();
    RepriceInventory(m, cfg, on, &prices);
    UserDb noPrices = inventory();
    // With the floor option still set but no prices passed, no floor applies, and the results
    // match the run with the option off.
    RepriceInventory(m, cfg, noPrices);

    // The melt of one coin (not of 3) is narrowed to float like the stored values. At 0.7734 * 30
    // = 23.202, this lifts the 1881 Morgan from 20. The 1893 Morgan stays at 5000. The rare coin
    // keeps its 7, and the clad coin keeps 1. Liberty rises from 1500 to 0.9675 * 2000 = 1935.
    const double morganMelt = static_cast<float>(static_cast<double>(0.7734f) * 30);
    const double libertyMelt = static_cast<float>(static_cast<double>(0.9675f) * 2000);
    const std::vector<double> expectOff{20, 5000, 7, 1, 1500}, expectOn{morganMelt, 5000, 7, 1, libertyMelt};
    for (std::size_t i = 0; i < expectOff.size(); ++i) {
        EXPECT_DOUBLE_EQ(off.iInventory[i].dValue, expectOff[i]) << i;
        EXPECT_DOUBLE_EQ(on.iInventory[i].dValue, expectOn[i]) << i;
        EXPECT_DOUBLE_EQ(noPrices.iInventory[i].dValue, expectOff[i]) << i;
    }
}

}  // namespace
}  // namespace velmora::test
