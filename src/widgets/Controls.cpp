/*
 * Holds small pieces the inventory windows share: a sunken right-aligned figure label, a line edit
 * that selects its text on focus and signals when it loses focus, and StoredText, which converts
 * typed text to Windows-1252 and warns at most once per flag.
 */
#include "widgets/Controls.h"

#include <QLabel>
#include <QTimer>

#include "platform/Cp1252.h"
#include "platform/Ui.h"

namespace velmora {

QLabel* FigureLabel(QWidget* parent, const char* name, int minWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(minWidth);
    return l;
}

void SelectAllLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void SelectAllLineEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit focusLost();
}

std::string StoredText(Ui& ui, const QString& text, bool& warned) {
    bool lossy = false;
    // The converter sets lossy when any character had to be replaced by "?".
    std::string out = Utf8ToCp1252(text.toStdString(), &lossy);
    // The flag belongs to the caller, so a window is warned once until it resets the flag; the
    // replaced text is returned either way.
    if (lossy && !warned) {
        warned = true;
        ui.Message("Some of the characters you typed cannot be stored in the database and have been replaced "
                   "by \"?\".",
                   "Velmora", Icon::Information, Buttons::Ok);
    }
    return out;
}

}  // namespace velmora
