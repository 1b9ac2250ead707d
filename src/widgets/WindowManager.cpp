#include "widgets/WindowManager.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "store/App.h"
#include "store/Session.h"

namespace velmora {

WindowManager::WindowManager(App& app, QMdiArea& area)
    : app_(app), area_(area), files_(area), printing_(area), relay_(app, *this) {
    // Closing a window activates the one the user was in before it.
    area_.setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        emit activeChanged(sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr);
    });
}

WindowManager::~WindowManager() {
    for (ChildWindow* w : order_) disconnect(w, nullptr, this, nullptr);
}

QList<ChildWindow*> WindowManager::windows() const { return order_; }

ChildWindow* WindowManager::active() const {
    QMdiSubWindow* sub = area_.activeSubWindow();
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

void WindowManager::show(ChildWindow* w) {
    QMdiSubWindow* sub = area_.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (w->fixedBorder()) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (w->closeBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        sub->setWindowFlags(flags);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    } else {
        sub->adjustSize();
    }
    w->load(sub);
    // Loading fills in texts (a version, a caption) that may need more room
    // than the empty controls had: grow, never shrink, and stay inside.
    // (The nested layouts keep their old measures until told.)
    for (QLayout* l : w->findChildren<QLayout*>()) l->invalidate();
    if (QLayout* l = w->layout()) l->activate();
    if (w->fixedBorder()) {
        const QSize fitted = sub->sizeHint().expandedTo(sub->minimumSizeHint()).expandedTo(sub->size());
        if (fitted != sub->size()) sub->setFixedSize(fitted);
    } else {
        sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
    }
    if (!area_.viewport()->rect().contains(sub->geometry())) {
        QRect r = sub->geometry();
        const QRect a = area_.viewport()->rect();
        r.moveLeft(std::max(a.left(), std::min(r.left(), a.right() - r.width() + 1)));
        r.moveTop(std::max(a.top(), std::min(r.top(), a.bottom() - r.height() + 1)));
        sub->move(r.topLeft());
    }
    sub->show();
    area_.setActiveSubWindow(sub);
    w->setFocus();
    // An inactive frame (tests, start-up) reports no activation itself.
    emit activeChanged(active());
}

void WindowManager::bringToFront(ChildWindow* w) {
    QMdiSubWindow* sub = w->subWindow();
    if (!sub) return;
    if (sub->isMinimized()) sub->showNormal();
    sub->raise();
    area_.setActiveSubWindow(sub);
    w->setFocus();
}

void WindowManager::forget(ChildWindow* w) {
    order_.removeAll(w);
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->second == w) {
            open_.erase(it);
            break;
        }
    // The frame is still taking the window down: look again afterwards.
    QMetaObject::invokeMethod(this, [this] { emit activeChanged(active()); }, Qt::QueuedConnection);
}

bool WindowManager::closeAll(const QList<ChildWindow*>& keep) {
    // Newest first, as the frame closes its children.
    for (ChildWindow* w : QList<ChildWindow*>(order_)) {
        if (keep.contains(w) || !order_.contains(w)) continue;
        QMdiSubWindow* sub = w->subWindow();
        if (sub ? !sub->close() : !w->close()) return false;
    }
    return true;
}

bool WindowManager::settleAll(const QList<ChildWindow*>& keep) {
    for (ChildWindow* w : QList<ChildWindow*>(order_)) {
        if (keep.contains(w) || !order_.contains(w) || !w->hasUnsavedEntries()) continue;
        QMdiSubWindow* sub = w->subWindow();
        if (sub ? !sub->close() : !w->close()) return false;
    }
    return SaveChangedDatabases(app_);
}

}  // namespace velmora
