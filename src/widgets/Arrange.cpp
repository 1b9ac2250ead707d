#include "widgets/Arrange.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The size s within the item's limits, no larger than the area where the
// limits allow.
QSize Bounded(const ArrangeItem& item, QSize s, const QSize& area) {
    s = s.boundedTo(area).boundedTo(item.max).expandedTo(item.min);
    return s;
}

// Moved left and up so that r ends inside the area, never past its top
// left corner.
QRect Inside(QRect r, const QRect& area) {
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

}  // namespace

QList<QRect> TileRects(const QList<ArrangeItem>& items, const QRect& area) {
    QList<QRect> out;
    const int n = static_cast<int>(items.size());
    if (n == 0 || area.isEmpty()) return out;
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const int cellH = area.height() / rows;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols;
        // The last row's windows share its whole width.
        const int inRow = row == rows - 1 ? n - row * cols : cols;
        const int col = i % cols;
        const int cellW = area.width() / inRow;
        const QRect cell(area.left() + col * cellW, area.top() + row * cellH, cellW, cellH);
        const QSize size = Bounded(items[i], cell.size(), area.size());
        out.append(Inside(QRect(cell.topLeft(), size), area));
    }
    return out;
}

QList<QRect> CascadeRects(const QList<ArrangeItem>& items, const QRect& area, int step) {
    QList<QRect> out;
    if (area.isEmpty()) return out;
    step = std::max(step, 1);
    QPoint at = area.topLeft();
    for (const ArrangeItem& item : items) {
        const QSize size = Bounded(item, item.size, area.size());
        QRect r(at, size);
        if (r.right() > area.right() || r.bottom() > area.bottom()) {
            at = area.topLeft();
            r.moveTopLeft(at);
        }
        out.append(Inside(r, area));
        at += QPoint(step, step);
    }
    return out;
}

}  // namespace velmora
