/*
 * Produces the texts of the master coin list from the catalogue. Coins are picked by their type
 * index in table order; each coin's year, mint mark, variety, mintage and strike flags become grid
 * cells; and its row of the value matrix becomes the eleven texts of the value panel.
 */
#include "inventory/MasterList.h"

#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

std::vector<int32_t> CoinsOfType(const MasterDb& m, int32_t type) {
    std::vector<int32_t> out;
    const int32_t n = m.lCoins();
    for (int32_t i = 0; i < n; ++i)
        if (m.mCoin[static_cast<std::size_t>(i)].iType == type) out.push_back(i);
    return out;
}

std::string YearText(int16_t year, const Locale& loc) { return FormatNumber(year, "#", loc); }

MasterRow MasterRowOf(const CoinRec& c, const Locale& loc) {
    MasterRow r;
    r.date = YearText(c.iYear, loc);
    r.mint = " " + std::string(Trim(c.sMint));
    r.variety = " " + std::string(Trim(c.sVariety));
    r.mintage = std::string(Trim(c.sMintage));
    r.regular = IsSet(c.bRegular);
    r.proof = IsSet(c.bProof);
    r.set = IsSet(c.bSet);
    return r;
}

std::string CoinAddText(const CoinRec& c, const Locale& loc) {
    return "  " + YearText(c.iYear, loc) + c.sMint + " " + c.sVariety;
}

std::string ValuePanelText(float v, const Locale& loc) {
    // Zero is checked first, so only negative values read Rare; 1234.5 shows as 1,234.50.
    if (v == 0) return "-";
    if (v < 0) return "Rare";
    return FormatSingle(v, "##,###,##0.00", loc);
}

std::array<std::string, 11> ValuePanel(const MasterDb& m, int32_t coin, const Locale& loc) {
    std::array<std::string, 11> out;
    out.fill("-");
    // The bound is the value matrix's size, so a coin beyond it also gets all dashes.
    if (coin < 0 || static_cast<std::size_t>(coin) >= m.mValue.size()) return out;
    const ValueRow& row = m.mValue[static_cast<std::size_t>(coin)];
    // Only kValueColumns entries are written; any later ones keep the dash from fill.
    for (int g = 0; g < kValueColumns; ++g) out[static_cast<std::size_t>(g)] = ValuePanelText(row[static_cast<std::size_t>(g)], loc);
    return out;
}

}  // namespace velmora
