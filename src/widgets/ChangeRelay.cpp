#include "widgets/ChangeRelay.h"

#include <QPointer>

#include "store/App.h"
#include "widgets/WindowManager.h"

namespace velmora {

ChangeRelay::ChangeRelay(App& app, const WindowManager& windows) : app_(app), windows_(windows) {
    masterToken_ = app_.master.changes.Subscribe([this](const Change& c) { relay(c); });
    userToken_ = app_.user.changes.Subscribe([this](const Change& c) { relay(c); });
}

ChangeRelay::~ChangeRelay() {
    app_.master.changes.Unsubscribe(masterToken_);
    app_.user.changes.Unsubscribe(userToken_);
}

void ChangeRelay::relay(const Change& c) {
    // A window may close on the change (its record is gone), or open
    // another: walk a copy and skip what has gone or is going.
    const QList<ChildWindow*> windows = windows_.windows();
    const QList<QPointer<ChildWindow>> open(windows.begin(), windows.end());
    for (const QPointer<ChildWindow>& w : open)
        if (w && windows_.isOpen(w.data()) && w->isLoaded() && !w->isClosing()) w->onDataChanged(c);
}

}  // namespace velmora
