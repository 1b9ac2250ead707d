#include "values/Values.h"

#include <algorithm>

#include <cmath>
#include <optional>
#include <cstring>
#include <string>
#include <unordered_map>

#include "store/Database.h"
#include "store/Keys.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/Text.h"
#include "values/Metal.h"

namespace velmora {

namespace {

// The mean of two raw cells, in single precision: a rare cell enters as -1.
float Mean(float a, float b) { return (a + b) / 2.0f; }

// Entries computed by the interpolation are kept as computed below 100 and
// taken to whole numbers (halves away from zero) from 100 up.
float Stored(float v) { return v < 100.0f ? v : std::round(v); }

void AppendPart(std::string& k, std::string_view s) {
    auto len = static_cast<uint32_t>(s.size());
    char b[4];
    std::memcpy(b, &len, 4);
    k.append(b, 4);
    k.append(s);
}

// What a coin and an inventory record are matched by: year, mint mark,
// variety, type name and category name, exactly. Each text carries its
// length, so no byte inside a text can make two different sets of names
// look alike.
std::string MatchKey(int16_t year, std::string_view mint, std::string_view variety, std::string_view type,
                     std::string_view categ) {
    std::string k;
    k.reserve(2 + 20 + mint.size() + variety.size() + type.size() + categ.size());
    char y[2];
    std::memcpy(y, &year, 2);
    k.append(y, 2);
    AppendPart(k, mint);
    AppendPart(k, variety);
    AppendPart(k, type);
    AppendPart(k, categ);
    return k;
}

}  // namespace

int16_t GradeNumber(const MasterDb& m, std::string_view sGrade) {
    for (const GradeRec& g : m.mGrade)
        if (g.sName == sGrade) return g.iValue;
    return 0;
}

bool IsMintStateName(std::string_view sGrade) { return sGrade.substr(0, 2) == "MS"; }

float DirectValue(const ValueRow& row, float face, int g, bool mintState) {
    switch (g) {
        case 0: return face;
        case 4: return row[0];
        case 8: return row[1];
        case 12: return row[2];
        case 20: return row[3];
        case 30: return Mean(row[3], row[4]);
        case 40: return row[4];
        case 45: return Mean(row[4], row[5]);
        case 50: return row[5];
        case 55: return Mean(row[5], row[6]);
        case 60: return mintState ? row[6] : row[9];
        case 63: return mintState ? row[7] : Mean(row[9], row[10]);
        case 65:
        case 67:
        case 70: return mintState ? row[8] : row[10];
        default: return 0.0f;
    }
}

float InterpolatedValue(const ValueRow& row, float face, int g, bool mintState) {
    // A grade number without an entry in the table is worth the face value,
    // as in the direct lookup.
    if (g < 0 || g > kTopGrade) return face;

    std::array<float, kTopGrade + 1> w{};
    w[0] = face;
    // Cells are seeded as they are. A rare cell (-1) is an empty point that
    // the gaps are filled over; it is the result only where nothing is known
    // above it to interpolate or extrapolate from, so a coin marked rare in
    // every grade stays "Rare" in its standard grades.
    auto seed = [&](int at, float v) { w[static_cast<std::size_t>(at)] = v; };
    seed(4, row[0]);
    seed(8, row[1]);
    seed(12, row[2]);
    seed(20, row[3]);
    seed(40, row[4]);
    seed(50, row[5]);
    seed(60, mintState ? row[6] : row[9]);
    if (mintState) seed(63, row[7]);
    seed(65, mintState ? row[8] : row[10]);

    // Fill the gaps between known points (greater than 0) linearly.
    int last = 0, gap = 0;
    for (int j = 0; j <= kTopGrade; ++j) {
        if (!(w[static_cast<std::size_t>(j)] > 0.0f)) {
            ++gap;
            continue;
        }
        if (gap > 0) {
            const float base = w[static_cast<std::size_t>(last)];
            const float rise = w[static_cast<std::size_t>(j)] - base;
            for (int k = last + 1; k < j; ++k)
                w[static_cast<std::size_t>(k)] =
                    Stored(base + static_cast<float>(k - last) * rise / static_cast<float>(j - last));
        }
        last = j;
        gap = 0;
    }
    // Above the highest known point, grow at the rate of its last step.
    if (gap > 0 && last > 0 && w[static_cast<std::size_t>(last - 1)] != 0.0f) {
        const float below = w[static_cast<std::size_t>(last - 1)];
        const float rate = (w[static_cast<std::size_t>(last)] - below) / below;
        for (int j = last + 1; j <= kTopGrade; ++j)
            w[static_cast<std::size_t>(j)] = Stored(w[static_cast<std::size_t>(j - 1)] * (1.0f + rate));
    }
    return w[static_cast<std::size_t>(g)];
}

float RoundMarketValue(float v) {
    if (v > 10000.0f) return std::nearbyint(v / 100.0f) * 100.0f;
    if (v > 1000.0f) {
        const float h = std::floor(v / 100.0f) * 100.0f;
        const float r = v - h;
        if (r < 13.0f) return h;
        if (r < 38.0f) return h + 25.0f;
        if (r < 63.0f) return h + 50.0f;
        if (r < 88.0f) return h + 75.0f;
        return h + 100.0f;
    }
    if (v > 100.0f) return std::nearbyint(v / 5.0f) * 5.0f;
    return std::nearbyint(v * 20.0f) / 20.0f;
}

float HomeFaceValue(const MasterDb& m, const Currencies* currencies, int32_t iCoin) {
    const TypeRec* type = TypeOf(m, m.mCoin[static_cast<std::size_t>(iCoin)]);
    if (!type) return 0.0f;
    if (!currencies) return type->fDenomination;
    const CategoryRec* categ = CategoryOf(m, *type);
    const CountryRec* country = categ ? CountryOf(m, *categ) : nullptr;
    const int16_t year = m.mCoin[static_cast<std::size_t>(iCoin)].iYear;
    const std::optional<double> factor = country ? currencies->FaceFactor(*country, year) : std::nullopt;
    if (!factor) return 0.0f;
    // The home currency's own face value stays exactly as the catalogue has it.
    return *factor == 1.0 ? type->fDenomination : static_cast<float>(type->fDenomination * *factor);
}

float GetCoinValue(const MasterDb& m, const ConfigRec& cfg, std::string_view sGrade, int16_t iCoin,
                   const Currencies* currencies) {
    const auto at = static_cast<std::size_t>(iCoin);
    const float face = HomeFaceValue(m, currencies, iCoin);
    static const ValueRow kNoValues{};
    const ValueRow& row = at < m.mValue.size() ? m.mValue[at] : kNoValues;

    const int g = GradeNumber(m, sGrade);
    const bool ms = IsMintStateName(sGrade);
    float v = cfg.bInterpolate ? InterpolatedValue(row, face, g, ms) : DirectValue(row, face, g, ms);
    if (v >= 0.0f && v < face) v = face;
    if (cfg.bRoundValues) v = RoundMarketValue(v);
    return v;
}

float MeltFloored(const MasterDb& m, const ConfigRec& cfg, const MetalPrices* prices, int32_t iCoin, float v) {
    if (!cfg.bMeltFloor || !prices || v < 0 || iCoin < 0 || iCoin >= m.lCoins()) return v;
    const CoinRec& coin = m.mCoin[static_cast<std::size_t>(iCoin)];
    return std::max(v, static_cast<float>(MeltPerCoin(*prices, MeltIndex::OfType(m, coin.iType))));
}

int32_t RepriceInventory(const MasterDb& m, const ConfigRec& cfg, UserDb& u, const MetalPrices* prices,
                         const Currencies* currencies) {
    // The first coin in table order for each set of names.
    std::unordered_map<std::string, int32_t> first;
    first.reserve(m.mCoin.size());
    for (int32_t i = 0; i < m.lCoins(); ++i) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
        const TypeRec* type = TypeOf(m, c);
        const CategoryRec* categ = type ? CategoryOf(m, *type) : nullptr;
        if (!categ) continue;  // an orphan coin has no names to match
        first.try_emplace(MatchKey(c.iYear, c.sMint, c.sVariety, type->sName, categ->sName), i);
    }

    int32_t matched = 0;
    bool changed = false;
    for (InventoryRec& r : u.iInventory) {
        auto it = first.find(MatchKey(r.iYear, r.sMint, r.sVariety, r.sType, r.sCategory));
        if (it == first.end()) continue;
        ++matched;
        const float v = GetCoinValue(m, cfg, Trim(r.sGrade), static_cast<int16_t>(it->second), currencies);
        if (v < 0.0f) continue;  // rare: the record keeps its value
        const double value = static_cast<double>(MeltFloored(m, cfg, prices, it->second, v));
        if (r.dValue != value) {
            r.dValue = value;
            changed = true;
        }
    }
    if (changed) u.Changed(Change::Revalue(TableId::Inventory));
    return matched;
}

int16_t UpdateAllValues(App& app) {
    if (!RequireDatabase(app)) return 0;
    {
        BusyCursor busy(app.ui);
        ShowStatus(app.ui, "Updating all inventory coin values...");
        RepriceInventory(app.master, app.config, app.user, &app.metalPrices, &app.currencies);
        app.AnnounceValues(ValueEvent::Changed);
        ShowStatus(app.ui, "");
    }
    app.ui.Message("All coins in your inventory have been updated to reflect the latest market values.",
                   "Market Value Update Complete", Icon::None, Buttons::Ok);
    return SaveUserDatabase(app);
}

}  // namespace velmora
