/*
 * Layout arithmetic for the coin grids: scaling columns on resize, sizing a grid to whole rows,
 * and choosing the top row that brings a row into view.
 */
#include "widgets/GridLayout.h"

namespace velmora {

std::vector<int> ScaleColumns(const std::vector<int>& widths, int oldWidth, int newWidth) {
    if (oldWidth <= 0) return widths;
    std::vector<int> out;
    out.reserve(widths.size());
    // Whole-number arithmetic, so that doubling the width doubles every
    // column exactly.
    for (int w : widths) out.push_back(static_cast<int>(static_cast<long long>(w) * newWidth / oldWidth));
    return out;
}

int WholeRowGridHeight(int windowHeight, int reserved, int headerHeight, int rowHeight) {
    // E.g. 3000 high, 600 reserved, 300 header, 240 per row: 2100 / 240 = 8 rows, so the height is
    // 8 x 240 + 300 + 45 = 2265.
    int n = rowHeight > 0 ? (windowHeight - reserved - headerHeight) / rowHeight : 0;
    if (n < 0) n = 0;
    return n * rowHeight + headerHeight + 45;
}

int32_t TopRowFor(int32_t r, int32_t count, int32_t visible) {
    if (count < visible) return 1;
    if (count - r - 1 < visible) return count - visible + 1;
    return r;
}

}  // namespace velmora
