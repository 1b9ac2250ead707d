#include "widgets/WindowManager.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>

#include <algorithm>

#include "store/App.h"
#include "store/Database.h"
#include "widgets/Arrange.h"

namespace velmora {

WindowManager::WindowManager(App& app, QMdiArea& area) : app_(app), area_(area) {
    // Closing a window activates the one the user was in before it.
    area_.setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        emit activeChanged(sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr);
    });
    masterToken_ = app_.master.changes.Subscribe([this](const Change& c) { relay(c); });
    userToken_ = app_.user.changes.Subscribe([this](const Change& c) { relay(c); });
}

WindowManager::~WindowManager() {
    app_.master.changes.Unsubscribe(masterToken_);
    app_.user.changes.Unsubscribe(userToken_);
    for (ChildWindow* w : order_) disconnect(w, nullptr, this, nullptr);
}

void WindowManager::relay(const Change& c) {
    // A window may close on the change (its record is gone), or open
    // another: walk a copy and skip what has gone or is going.
    const QList<QPointer<ChildWindow>> open(order_.begin(), order_.end());
    for (const QPointer<ChildWindow>& w : open)
        if (w && order_.contains(w.data()) && w->isLoaded() && !w->isClosing()) w->onDataChanged(c);
}

void WindowManager::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

bool WindowManager::run(const std::string& name, const std::any& arg) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    it->second(arg);
    return true;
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
    const auto any = [](const auto& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); };
    if (any(app_.master.bMasterChanged) && SaveMaster(app_) != 0) return false;
    if (any(app_.user.bUserChanged) && SaveUserDatabase(app_) != 0) return false;
    return true;
}

std::optional<QString> WindowManager::chooseFile(const FileRequest& request) {
    if (fileChooser) return fileChooser(request);
    return ShowFileDialog(area_.window(), request);
}

QPrinter& WindowManager::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool WindowManager::printerAvailable() { return !QPrinterInfo::availablePrinters().isEmpty(); }

void WindowManager::printerSetup() {
    QPrintDialog dlg(&printer(), area_.window());
    dlg.setWindowTitle("Printer");
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.exec();
}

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

void WindowManager::cascade() {
    QList<QMdiSubWindow*> subs = Placeable(area_);
    if (subs.isEmpty()) return;
    // The active window last, on top of the others.
    if (QMdiSubWindow* active = area_.activeSubWindow(); active && subs.removeOne(active)) subs.append(active);
    // One title bar's height down and to the right each time.
    const int step = subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first()) + 4;
    Place(subs, CascadeRects(Items(subs), area_.viewport()->rect(), step));
    for (QMdiSubWindow* sub : subs) sub->raise();
}

void WindowManager::tile() {
    const QList<QMdiSubWindow*> subs = Placeable(area_);
    Place(subs, TileRects(Items(subs), area_.viewport()->rect()));
}

void WindowManager::arrangeIcons() {
    // Minimised windows in a row along the bottom edge.
    int x = 0;
    const int bottom = area_.viewport()->height();
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void WindowManager::fillWindowMenu(QMenu* menu) {
    menu->clear();
    QAction* a = menu->addAction("&Cascade", this, &WindowManager::cascade);
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    a = menu->addAction("&Tile", this, &WindowManager::tile);
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
    menu->addAction("&Arrange Icons", this, &WindowManager::arrangeIcons);
    if (order_.isEmpty()) return;
    menu->addSeparator();
    ChildWindow* current = active();
    int n = 1;
    for (ChildWindow* w : order_) {
        QString title = w->windowTitle();
        QString caption = n < 10 ? QString("&%1 %2").arg(n).arg(title) : QString("%1 %2").arg(n).arg(title);
        // The item outlives the list it was made from: a menu is filled again
        // only when it opens, and a screen reader may press the items of one
        // that is closed. A window gone since is left alone.
        QAction* item = menu->addAction(caption, this, [this, w = QPointer<ChildWindow>(w)] {
            if (w && !w->isClosing()) bringToFront(w);
        });
        item->setCheckable(true);
        item->setChecked(w == current);
        ++n;
    }
}

}  // namespace velmora
