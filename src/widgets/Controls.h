#pragma once
// Small pieces the inventory windows share.

#include <QLineEdit>
#include <QString>
#include <string>

class QLabel;

namespace velmora {

struct App;
class Ui;

// A sunken, right-aligned label that shows a figure (a count, a sum, a
// percentage).
QLabel* FigureLabel(QWidget* parent, const char* name, int minWidth);

// A text box that selects its whole text when it gets the focus.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A typed text as the database stores it (Windows-1252). Characters that
// have no Windows-1252 form become "?"; the first time that happens in a
// window the user is told, through warned.
std::string StoredText(Ui& ui, const QString& text, bool& warned);

}  // namespace velmora
