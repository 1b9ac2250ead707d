#pragma once
// The rules of the market value editor: what its grid and boxes show, what a
// typed value stores, which boxes a coin enables, where typing moves on, and
// how the grid follows the window's size.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Locale.h"
#include "store/Records.h"

namespace velmora {

// The coin as the editor's grid names it: "1909 S VDB" (year left out when 0).
std::string MarketCoinText(const CoinRec& c);
// The label over the boxes: the coin and its mintage.
std::string MarketCoinLabel(const CoinRec& c);

// A value in a grid cell: "Rare", "1,250", "" for 0, else "12.50".
std::string ValueCellText(float v, const Locale& loc);
// A value in an edit box: "Rare", else "12.50" (0 shows 0.00).
std::string ValueBoxText(float v, const Locale& loc);
// What a box's text stores: -1 for exactly "Rare", else its leading number.
float ReadValueBox(std::string_view text, const Locale& loc = {});

// The coins of a type in table order: the grid's row map.
std::vector<int32_t> CoinsOfType(const MasterDb& m, int16_t type);

// Boxes 0..8 (G-4 to MS-65) and 9..10 (PR-60, PR-65).
constexpr int kFirstProofBox = 9;
bool RegularBoxesEnabled(const CoinRec& c, bool enableAll);
bool ProofBoxesEnabled(const CoinRec& c, bool enableAll);
inline bool BoxEnabled(const CoinRec& c, bool enableAll, int box) {
    return box < kFirstProofBox ? RegularBoxesEnabled(c, enableAll) : ProofBoxesEnabled(c, enableAll);
}
// The box the focus starts in, or -1 when every box is disabled.
int FirstBox(const CoinRec& c, bool enableAll);
// The box whose leaving moves on to the next coin.
int LastBox(const CoinRec& c, bool enableAll);

// The top row that keeps row visible when visibleRows rows fit (data rows
// counted from 1): when row lies visibleRows - 1 or more rows below the top,
// it comes up to show one row after it; otherwise topRow stays.
int MarketTopRow(int row, int topRow, int visibleRows);

// Sizes of the editor in twips (the grid's whole-row height and the column
// shares come from widgets/GridLayout.h).
struct MarketLayout {
    static constexpr int kMinWidth = 9225;    // the window is never smaller
    static constexpr int kMinHeight = 5235;
    static constexpr int kOpenWidth = 12150;  // the size it opens at
    static constexpr int kOpenHeight = 6300;
    static constexpr int kGridMargin = 225;   // window width less the grid width
    static constexpr int kBelowGrid = 2640;   // height kept for the type list and the boxes
    static constexpr int kPanelGap = 60;      // between the grid and the boxes
    static constexpr int kValueColumn = 690;  // at the smallest width; the coin column takes the rest
};

}  // namespace velmora
