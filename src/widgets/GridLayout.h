#pragma once
// The layout rules of the two coin grids: their columns, how the columns
// keep their proportions when the window is resized, how many whole rows
// fit, and which row comes to the top when a row is brought into view.
// All measures are twips (15 twips make one pixel at 96 dots per inch).

#include <array>
#include <cstdint>
#include <vector>

namespace velmora {

constexpr int kTwipsPerPixel = 15;

enum class Align { Left, Center, Right };

struct GridColumn {
    const char* header;
    int twips;
    Align align;
};

// The master coin list: Date, Mint, Variety, Mintage and the three strike
// check pictures, after a fixed column too narrow to see.
inline constexpr std::array<GridColumn, 8> kMasterColumns = {{
    {"", 1, Align::Left},
    {"Date", 500, Align::Center},
    {"Mint", 400, Align::Left},
    {"Variety", 3450, Align::Left},
    {"Mintage", 1400, Align::Right},
    {"Reg", 400, Align::Center},
    {"Prf", 400, Align::Center},
    {"Set", 400, Align::Center},
}};

// The inventory list; the melt value of the record's coins last.
inline constexpr std::array<GridColumn, 8> kInventoryColumns = {{
    {"", 1, Align::Left},
    {"Date", 500, Align::Center},
    {"Mint", 400, Align::Left},
    {"Variety", 3450, Align::Left},
    {"Qty", 500, Align::Right},
    {"Grade", 600, Align::Right},
    {"Value", 1100, Align::Right},
    {"Melt", 1100, Align::Right},
}};

// Column widths scaled from the window width at the last resize to the new
// one: each width becomes Int(new width x width / old width).
std::vector<int> ScaleColumns(const std::vector<int>& widths, int oldWidth, int newWidth);

// The grid height that shows a whole number of data rows in the room a
// window of height windowHeight leaves after reserved: n rows, n x row +
// header + 45. Returns the header and border alone when no row fits.
int WholeRowGridHeight(int windowHeight, int reserved, int headerHeight, int rowHeight);

// The first row shown (rows from 1) when row r of count rows is brought into
// view with d rows visible: r itself, or the row that shows the last page
// when fewer than d rows follow it, or 1 when all rows fit.
int32_t TopRowFor(int32_t r, int32_t count, int32_t visible);

}  // namespace velmora
