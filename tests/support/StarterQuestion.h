#pragma once
// Answers the first run's question of which coins to install as a user of
// a screen reader would: through the accessibility interface, by the
// captions read out, ticking exactly the regions named and pressing OK.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/frmStarterRegions.h"

namespace velmora::test {

class StarterQuestion {
public:
    // keep: the captions of the regions to leave ticked; nullopt answers
    // with the boxes as they are shown.
    explicit StarterQuestion(std::optional<QStringList> keep = std::nullopt) : keep_(std::move(keep)) {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    int asked() const { return asked_; }
    // The captions of the check boxes, and whether each was ticked, as shown.
    QStringList shown() const { return shown_; }

private:
    static void Walk(QAccessibleInterface* a, const std::function<void(QAccessibleInterface*)>& f) {
        if (!a) return;
        f(a);
        for (int i = 0; i < a->childCount(); ++i) Walk(a->child(i), f);
    }

    void Answer() {
        auto* dialog = qobject_cast<frmStarterRegions*>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered_ || !dialog->isVisible()) return;
        answered_ = dialog;
        ++asked_;
        QAccessibleInterface* ok = nullptr;
        Walk(QAccessible::queryAccessibleInterface(dialog), [&](QAccessibleInterface* a) {
            const QString name = a->text(QAccessible::Name);
            if (a->role() == QAccessible::CheckBox) {
                const bool checked = a->state().checked;
                shown_ << name + (checked ? " [x]" : " [ ]");
                if (keep_ && keep_->contains(name) != checked && a->actionInterface())
                    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } else if (a->role() == QAccessible::Button && name == "OK") {
                ok = a;
            }
        });
        if (ok && ok->actionInterface()) ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    std::optional<QStringList> keep_;
    QTimer poll_;
    QWidget* answered_ = nullptr;
    int asked_ = 0;
    QStringList shown_;
};

}  // namespace velmora::test
