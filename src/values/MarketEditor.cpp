/*
 * Builds the text the market value editor shows for coins and values, and reads typed box text
 * back into a stored value. It also decides which value boxes a coin enables and where focus
 * starts and stops, and where the grid's top row goes. Every function is stateless and changes
 * nothing in the catalogue.
 */
#include "values/MarketEditor.h"

#include <algorithm>

#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

std::string MarketCoinText(const CoinRec& c) {
    std::string s = c.iYear == 0 ? std::string() : IntText(c.iYear) + " ";
    s += Trim(c.sMint);
    s += ' ';
    s += Trim(c.sVariety);
    return s;
}

std::string MarketCoinLabel(const CoinRec& c) { return MarketCoinText(c) + "  (Mintage:  " + c.sMintage + ")"; }

std::string ValueCellText(float v, const Locale& loc) {
    if (v < 0) return "Rare";
    // From 100 up a cell shows whole units with grouping, so 1250 reads 1,250. A zero value shows
    // an empty cell rather than 0.00.
    if (v >= 100) return FormatSingle(v, "###,###,##0", loc);
    if (v == 0) return {};
    return FormatSingle(v, "0.00", loc);
}

std::string ValueBoxText(float v, const Locale& loc) { return v < 0 ? "Rare" : FormatSingle(v, "0.00", loc); }

float ReadValueBox(std::string_view text, const Locale& loc) {
    return text == "Rare" ? kRare : static_cast<float>(TypedNumber(text, loc));
}

std::vector<int32_t> CoinsOfType(const MasterDb& m, int16_t type) {
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < m.lCoins(); ++i)
        if (m.mCoin[static_cast<std::size_t>(i)].iType == type) rows.push_back(i);
    return rows;
}

bool RegularBoxesEnabled(const CoinRec& c, bool enableAll) { return enableAll || IsSet(c.bRegular); }
bool ProofBoxesEnabled(const CoinRec& c, bool enableAll) { return enableAll || IsSet(c.bProof); }

int FirstBox(const CoinRec& c, bool enableAll) {
    if (RegularBoxesEnabled(c, enableAll)) return 0;
    if (ProofBoxesEnabled(c, enableAll)) return kFirstProofBox;
    return -1;
}

int LastBox(const CoinRec& c, bool enableAll) {
    if (IsSet(c.bProof) || enableAll) return kValueColumns - 1;
    // A regular-only coin ends at box 8, the last regular box. With neither flag set and enableAll
    // false, 0 is returned.
    if (IsSet(c.bRegular)) return 8;
    return 0;
}

int MarketTopRow(int row, int topRow, int visibleRows) {
    // For example, with topRow 1 and 5 visible rows, row 10 lies 9 rows down, so the top becomes
    // max(1, 10 - 5 + 2) = 7 and rows 7 to 11 show.
    if (row - topRow >= visibleRows - 1) return std::max(1, row - visibleRows + 2);
    return topRow;
}

}  // namespace velmora
