/*
 * Checks the grid layout arithmetic: column widths scaled by new over old width and rounded down,
 * grid heights that hold only whole rows, and the top row that keeps a given row in view.
 */
#include <gtest/gtest.h>

#include "widgets/GridLayout.h"

namespace velmora {
namespace {

TEST(GridLayout, ColumnsKeepTheirProportions) {
    std::vector<int> w;
    for (auto& c : kMasterColumns) w.push_back(c.twips);
    auto doubled = ScaleColumns(w, 7560, 15120);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_EQ(doubled[i], w[i] * 2);
    // 500 x 10000 / 7560 = 661.37 and 3450 x 10000 / 7560 = 4563.49 both drop their fraction, and
    // 1 stays 1.
    auto odd = ScaleColumns({1, 500, 3450}, 7560, 10000);
    EXPECT_EQ(odd, (std::vector<int>{1, 661, 4563}));  // rounded down
}

TEST(GridLayout, WholeRowsAndTopRow) {
    // 4000 - 3645 - 240 leaves 115: no full row of 240.
    EXPECT_EQ(WholeRowGridHeight(4000, 3645, 240, 240), 285);
    EXPECT_EQ(WholeRowGridHeight(6000, 3645, 240, 240), 8 * 240 + 240 + 45);
    struct Case {
        int32_t r, count, visible, top;
    } cases[] = {
        {1, 100, 10, 1}, {50, 100, 10, 50}, {95, 100, 10, 91}, {100, 100, 10, 91}, {5, 6, 10, 1}, {89, 100, 10, 89},
    };
    for (const Case& c : cases) EXPECT_EQ(TopRowFor(c.r, c.count, c.visible), c.top) << c.r << "/" << c.count;
}

}  // namespace
}  // namespace velmora
