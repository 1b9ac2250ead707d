#include "widgets/WindowMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>

#include "widgets/Arrange.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {

// The windows Cascade and Tile place: the visible ones that are not
// minimised, oldest first, maximised ones shown normal.
QList<QMdiSubWindow*> Placeable(QMdiArea& area) {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || sub->isMinimized()) continue;
        if (sub->isMaximized()) sub->showNormal();
        subs.append(sub);
    }
    return subs;
}

void Place(const QList<QMdiSubWindow*>& subs, const QList<QRect>& rects) {
    for (int i = 0; i < subs.size() && i < rects.size(); ++i) subs[i]->setGeometry(rects[i]);
}

QList<ArrangeItem> Items(const QList<QMdiSubWindow*>& subs) {
    QList<ArrangeItem> items;
    for (QMdiSubWindow* sub : subs)
        items.append({sub->size(), sub->minimumSize().expandedTo(sub->minimumSizeHint()), sub->maximumSize()});
    return items;
}

}  // namespace

void WindowMenu::cascade() {
    QMdiArea& area = windows_.area();
    QList<QMdiSubWindow*> subs = Placeable(area);
    if (subs.isEmpty()) return;
    // The active window last, on top of the others.
    if (QMdiSubWindow* active = area.activeSubWindow(); active && subs.removeOne(active)) subs.append(active);
    // One title bar's height down and to the right each time.
    const int step = subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first()) + 4;
    Place(subs, CascadeRects(Items(subs), area.viewport()->rect(), step));
    for (QMdiSubWindow* sub : subs) sub->raise();
}

void WindowMenu::tile() {
    QMdiArea& area = windows_.area();
    const QList<QMdiSubWindow*> subs = Placeable(area);
    Place(subs, TileRects(Items(subs), area.viewport()->rect()));
}

void WindowMenu::arrangeIcons() {
    // Minimised windows in a row along the bottom edge.
    QMdiArea& area = windows_.area();
    int x = 0;
    const int bottom = area.viewport()->height();
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void WindowMenu::fill(QMenu* menu) {
    menu->clear();
    // The items act through the manager, which outlives every menu.
    QAction* a = menu->addAction("&Cascade", &windows_, [this] { cascade(); });
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    a = menu->addAction("&Tile", &windows_, [this] { tile(); });
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
    menu->addAction("&Arrange Icons", &windows_, [this] { arrangeIcons(); });
    const QList<ChildWindow*> open = windows_.windows();
    if (open.isEmpty()) return;
    menu->addSeparator();
    ChildWindow* current = windows_.active();
    int n = 1;
    for (ChildWindow* w : open) {
        QString title = w->windowTitle();
        QString caption = n < 10 ? QString("&%1 %2").arg(n).arg(title) : QString("%1 %2").arg(n).arg(title);
        // The item outlives the list it was made from: a menu is filled again
        // only when it opens, and a screen reader may press the items of one
        // that is closed. A window gone since is left alone.
        QAction* item = menu->addAction(caption, &windows_, [this, w = QPointer<ChildWindow>(w)] {
            if (w && !w->isClosing()) windows_.bringToFront(w);
        });
        item->setCheckable(true);
        item->setChecked(w == current);
        ++n;
    }
}

}  // namespace velmora
