// The value lookup and the re-pricing of a full-size inventory.
//
// The catalogue is generated in memory: 32,767 coins spread over types of a
// few countries, a grade table like the starter catalogue's, and an
// inventory of 32,767 records of those coins in all kinds of grades (one in
// ten names a coin no longer in the catalogue).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "Generate.h"
#include "platform/Clock.h"
#include "store/App.h"
#include "store/Records.h"
#include "values/Metal.h"
#include "values/Values.h"

namespace velmora {
namespace {

// Grade names with their numeric grade; proof and mint-state grades share numbers (MS-63 and PR-63
// are both 63). The table fills the catalogue's grade table, gives the inventory its grades and
// supplies the grades looked up.
const std::vector<std::pair<const char*, int16_t>> kGradeTable = {
    {"AG-3", 3},   {"G-4", 4},    {"G-6", 6},    {"VG-8", 8},   {"VG-10", 10}, {"F-12", 12},  {"F-15", 15},
    {"VF-20", 20}, {"VF-25", 25}, {"VF-30", 30}, {"VF-35", 35}, {"EF-40", 40}, {"EF-45", 45}, {"AU-50", 50},
    {"AU-53", 53}, {"AU-55", 55}, {"AU-58", 58}, {"MS-60", 60}, {"MS-61", 61}, {"MS-62", 62}, {"MS-63", 63},
    {"MS-64", 64}, {"MS-65", 65}, {"MS-66", 66}, {"MS-67", 67}, {"MS-68", 68}, {"MS-69", 69}, {"MS-70", 70},
    {"PR-60", 60}, {"PR-63", 63}, {"PR-65", 65}, {"PR-67", 67}, {"PR-69", 69}, {"PR-70", 70},
};

// Deterministic from seed 7: 4 countries times 7 categories make 28 categories, 12 types each make
// 336 types, and the requested number of coins is spread over them, each coin with one row of
// values.
MasterDb Catalogue(int32_t coins) {
    std::mt19937 rng(7);
    // rng() modulo n, so a result from 0 to n-1.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    MasterDb m;
    for (auto [name, n] : kGradeTable) m.mGrade.push_back(GradeRec{name, "", n, 0});
    for (const char* c : {"CA", "GB", "MX", "US"}) m.mCountry.push_back({c, c, ""});
    const char* categs[] = {"Cents", "Nickels", "Dimes", "Quarters", "Half Dollars", "Dollars", "Gold"};
    for (int16_t country = 0; country < 4; ++country)
        for (const char* name : categs) m.mCategory.push_back(CategoryRec{name, 1793, 0, country, 0.01f, 0, 0, 0});
    for (int16_t categ = 0; categ < m.iCategories(); ++categ)
        for (int t = 0; t < 12; ++t) {
            TypeRec type;
            type.sName = "Type " + std::to_string(t);
            type.iCateg = categ;
            // Denominations run from 0.01 to 1.00 in steps of 0.01.
            type.fDenomination = 0.01f * static_cast<float>(1 + pick(100));
            m.mType.push_back(type);
        }
    const char* mints[] = {"", "D", "S", "O", "CC", "P", "W"};
    // Three of the seven entries are empty, so about three coins in seven have no variety.
    const char* varieties[] = {"", "", "", "Doubled Die", "Large Date", "Small Date", "Proof"};
    for (int32_t i = 0; i < coins; ++i) {
        CoinRec c;
        // Types are dealt round-robin: coin 0 and coin 336 are both of type 0.
        c.iType = static_cast<int16_t>(i % m.iTypes());
        // Years from 1793 to 2022.
        c.iYear = static_cast<int16_t>(1793 + pick(230));
        c.sMint = mints[pick(7)];
        c.sVariety = varieties[pick(7)];
        c.bRegular = kYes;
        m.mCoin.push_back(c);
        ValueRow row{};
        float v = static_cast<float>(1 + pick(50));
        for (int k = 0; k < kValueColumns; ++k) {
            // Each column is filled with chance 5 in 6, leaving gaps in the row.
            if (pick(6) != 0) row[static_cast<std::size_t>(k)] = v;
            // The value grows whether or not the column was written, by a factor of 1.2 to 2.19:
            // starting at 10, the next column holds 12 to 21.9.
            v *= 1.2f + static_cast<float>(pick(100)) / 100.0f;
        }
        m.mValue.push_back(row);
    }
    return m;
}

UserDb Inventory(const MasterDb& m, int32_t records) {
    std::mt19937 rng(11);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    UserDb u;
    for (int32_t i = 0; i < records; ++i) {
        // Records name coins picked at random, with seed 11, so the same coin can appear in many
        // records.
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(pick(static_cast<int>(m.lCoins())))];
        const TypeRec& t = m.mType[static_cast<std::size_t>(c.iType)];
        InventoryRec r;
        const CategoryRec& categ = m.mCategory[static_cast<std::size_t>(t.iCateg)];
        r.sCountry = m.mCountry[static_cast<std::size_t>(categ.iCountry)].sAbbrev;
        r.sCategory = categ.sName;
        r.sType = t.sName;
        // One record in ten moves its year 300 on, so it matches no coin in the catalogue.
        r.iYear = static_cast<int16_t>(pick(10) == 0 ? c.iYear + 300 : c.iYear);
        r.sMint = c.sMint;
        r.sVariety = c.sVariety;
        r.sGrade = kGradeTable[static_cast<std::size_t>(pick(static_cast<int>(kGradeTable.size())))].first;
        r.iQty = static_cast<int16_t>(1 + pick(5));
        u.iInventory.push_back(r);
    }
    return u;
}

void BM_GetCoinValue(benchmark::State& state) {
    // Only 1,000 coins, and the coin index below wraps at 1,000 so it stays in range.
    const MasterDb m = Catalogue(1000);
    // The argument, named interpolate, sets the first field of the config; the other two are
    // always true here.
    const ConfigRec cfg{state.range(0) != 0, true, true};
    std::size_t g = 0;
    int16_t coin = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetCoinValue(m, cfg, kGradeTable[g].first, coin));
        // Grade and coin advance separately, 34 grades against 1,000 coins, so successive lookups
        // pair them differently.
        if (++g == kGradeTable.size()) g = 0;
        if (++coin == 1000) coin = 0;
    }
}
BENCHMARK(BM_GetCoinValue)->ArgName("interpolate")->Arg(1)->Arg(0);

// The same with the face value taken into the home currency: the countries'
// currencies found by name, two of them at a rate, one the home currency,
// one unknown.
void BM_GetCoinValueInHomeCurrency(benchmark::State& state) {
    MasterDb m = Catalogue(1000);
    const char* names[][2] = {{"Canada", "Dollar"}, {"United Kingdom", "Pound"}, {"Mexico", "Peso"},
                              {"United States", "Dollar"}};
    // Four names for the four generated countries, in the same order as their abbreviations.
    for (std::size_t k = 0; k < m.mCountry.size(); ++k) {
        m.mCountry[k].sName = names[k][0];
        m.mCountry[k].sCurrency = names[k][1];
    }
    Currencies currencies;
    // Rates are given for two currencies only; the other two countries' currencies have none.
    currencies.SetRates({{1, "CAD", "USD", 0.72}, {1, "GBP", "USD", 1.27}});
    const ConfigRec cfg{state.range(0) != 0, true, true};
    std::size_t g = 0;
    int16_t coin = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetCoinValue(m, cfg, kGradeTable[g].first, coin, &currencies));
        if (++g == kGradeTable.size()) g = 0;
        if (++coin == 1000) coin = 0;
    }
}
BENCHMARK(BM_GetCoinValueInHomeCurrency)->ArgName("interpolate")->Arg(1)->Arg(0);

void BM_RepriceInventory(benchmark::State& state) {
    const MasterDb m = Catalogue(kMaxRecords);
    const UserDb fresh = Inventory(m, kMaxRecords);
    const ConfigRec cfg{true, true, true};
    for (auto _ : state) {
        // Every iteration prices a copy of the same inventory, made outside the timing.
        state.PauseTiming();
        UserDb u = fresh;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RepriceInventory(m, cfg, u));
    }
}
BENCHMARK(BM_RepriceInventory)->Unit(benchmark::kMillisecond);

// The melt value of the whole inventory by metal: half the types are of
// silver, gold or platinum.
void BM_MeltByMetal(benchmark::State& state) {
    MasterDb m = Catalogue(kMaxRecords);
    for (std::size_t i = 0; i < m.mType.size(); ++i)
        if (i % 2 == 0) {
            // Even-numbered types get one of three metals in turn: type 0 gets kSilver, type 2 the
            // next, type 4 the one after, and type 6 kSilver again. Their weight is 0.1 times 1
            // plus the index modulo 10, so type 8 weighs 0.9.
            m.mType[i].iMetal = static_cast<int16_t>(kSilver + i / 2 % 3);
            m.mType[i].fWeight = 0.1f * static_cast<float>(1 + i % 10);
        }
    const UserDb u = Inventory(m, kMaxRecords);
    const MetalPrices prices{46369.0, 25, 2000, 950};
    for (auto _ : state) {
        // The metal index is rebuilt inside the timing, and only records with status 0 are
        // counted.
        const MeltTotals t = MeltByMetal(MeltIndex(m), prices, u, [](const InventoryRec& r) { return r.iStatus == 0; });
        benchmark::DoNotOptimize(t.total.melt);
    }
}
BENCHMARK(BM_MeltByMetal)->Unit(benchmark::kMillisecond);

// The whole menu command, with the inventory file written at the end.
void BM_UpdateAllValues(benchmark::State& state) {
    NullUi ui;
    MemorySettings settings;
    FixedClock clock(46369.0);
    // A folder per process id, removed after the loop.
    auto dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    App app(ui, settings, clock, Locale{}, dir);
    app.master = Catalogue(kMaxRecords);
    const UserDb fresh = Inventory(app.master, kMaxRecords);
    for (auto _ : state) {
        state.PauseTiming();
        app.user = fresh;
        // Set again after each copy so the inventory file is written into the scratch folder.
        app.user.sCurrentDB = (dir / "main.inv").string();
        state.ResumeTiming();
        UpdateAllValues(app);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UpdateAllValues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
