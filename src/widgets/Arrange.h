#pragma once
// Where Window > Cascade and Window > Tile put the child windows: every
// window inside the work area, at a size its minimum and maximum allow
// (a fixed window keeps its size).

#include <QList>
#include <QRect>
#include <QSize>

namespace velmora {

struct ArrangeItem {
    QSize size;  // its size now
    QSize min;   // the smallest it may be
    QSize max;   // the largest it may be (min == max: a fixed window)
};

// Tile: the area in a grid of about as many columns as rows, each window
// filling its cell as far as its limits allow; a window larger than its
// cell moves left and up until it fits in the area.
QList<QRect> TileRects(const QList<ArrangeItem>& items, const QRect& area);

// Cascade: each window a step right of and below the one before, keeping
// its size (shrunk to the area if it may be); a window that would reach
// past the area's right or bottom edge starts again at the top left.
QList<QRect> CascadeRects(const QList<ArrangeItem>& items, const QRect& area, int step);

}  // namespace velmora
