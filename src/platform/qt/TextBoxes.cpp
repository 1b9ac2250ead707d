/*
 * Attaches a focus watcher to a text box; the watcher is parented to the box, so it is deleted
 * with it. It selects the whole text on focus-in and calls a callback on focus-out, and the two
 * helpers can both be used on one box.
 */
#include "platform/qt/TextBoxes.h"

#include <QEvent>
#include <QTimer>

namespace velmora {

namespace {
class FocusFilter : public QObject {
public:
    FocusFilter(QLineEdit* box, std::function<void()> in, std::function<void()> out)
        : QObject(box), box_(box), in_(std::move(in)), out_(std::move(out)) {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_) {
            if (event->type() == QEvent::FocusIn && in_) {
                // After the click that gave the focus has placed the cursor.
                QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
            } else if (event->type() == QEvent::FocusOut && out_) {
                out_();
            }
        }
        // Returning false lets the box still handle every focus event itself.
        return false;
    }

private:
    QLineEdit* box_;
    std::function<void()> in_, out_;
};
}  // namespace

void SelectAllOnFocus(QLineEdit* box) {
    new FocusFilter(box, [] {}, {});
}

void OnFocusLost(QLineEdit* box, std::function<void()> done) { new FocusFilter(box, {}, std::move(done)); }

}  // namespace velmora
