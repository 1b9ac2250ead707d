/*
 * The Qt adapter of Ui. Texts cross into Qt through UiText and back through UiBytes. Message
 * builds a QMessageBox parented by MessageOwner and turns the button clicked into an Answer.
 * pointer_ keeps each Hourglass push of the override cursor paired with one restore. The label and
 * menu state is stored so that setFrame can hand it to a main window that appears later.
 */
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "platform/Cp1252.h"

namespace velmora {

// Goes through UTF-8 and folds "\r\n" into one "\n", so each line break shows once.
QString UiText(std::string_view cp1252) {
    std::string utf8 = Cp1252ToUtf8(cp1252);
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    s.replace("\r\n", "\n");
    return s;
}

// toStdString gives UTF-8, which Utf8ToCp1252 then narrows.
std::string UiBytes(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QWidget* MessageOwner(MainFrame* frame) {
    // A modal window comes first, so a box raised from a dialog sits over that dialog.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    // During start-up nothing may be active yet: the main window once it is
    // shown, else the splash (a window that is visible).
    if (auto* main = dynamic_cast<QWidget*>(frame); main && main->isVisible()) return main;
    // Takes the first visible top-level window of these kinds, in Qt's list order.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog ||
                               w->windowType() == Qt::SplashScreen))
            return w;
    // With nullptr the box has no parent.
    return nullptr;
}

Answer QtUi::Message(std::string_view text, std::string_view title, Icon icon, Buttons buttons, int defaultButton) {
    QMessageBox box(MessageOwner(frame_));
    box.setWindowTitle(UiText(title));
    box.setText(UiText(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // second stays null for Ok, so a defaultButton of 1 falls back to the first button.
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (buttons) {
        case Buttons::Ok:
            first = box.addButton(QMessageBox::Ok);
            box.setEscapeButton(first);
            break;
        case Buttons::OkCancel:
            first = box.addButton(QMessageBox::Ok);
            second = box.addButton(QMessageBox::Cancel);
            box.setEscapeButton(second);
            break;
        // No escape button is set here, so closing the box without Yes counts as No below.
        case Buttons::YesNo:
            first = box.addButton(QMessageBox::Yes);
            second = box.addButton(QMessageBox::No);
            break;
    }
    box.setDefaultButton(defaultButton == 1 && second ? second : first);
    // A message must be readable under a busy cursor.
    bool busy = QApplication::overrideCursor() != nullptr;
    // The arrow is pushed over the wait cursor and popped after exec, which leaves the caller's
    // cursor stack as it was.
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Painted before anything else runs, also while the start-up has not yet
    // reached the event loop. Modal from the start, as exec() would make it.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    auto* clicked = box.clickedButton();
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return clicked == first ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo: return clicked == first ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

void QtUi::SetStatus(std::string_view text) {
    if (frame_) frame_->SetStatusText(UiText(text));
}

Pointer QtUi::GetPointer() const { return pointer_; }

void QtUi::SetPointer(Pointer p) {
    // Skipping a repeated value keeps the pushes and restores of the override cursor balanced.
    if (p == pointer_) return;
    if (p == Pointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    pointer_ = p;
}

void QtUi::Yield() {
    // Repaints and timers only: a click during a long operation must not
    // start another one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::SetValuesLabel(std::string_view text) {
    // Stored even without a frame, so setFrame can show it later.
    values_ = UiText(text);
    if (frame_) frame_->SetValuesText(values_);
}

void QtUi::SetDatabaseLabel(std::string_view text) {
    database_ = UiText(text);
    if (frame_) frame_->SetDatabaseText(database_);
}

void QtUi::HideDatabaseMenus() {
    menusShown_ = false;
    if (frame_) frame_->HideDatabaseMenus();
}

void QtUi::ShowDatabaseMenus() {
    menusShown_ = true;
    if (frame_) frame_->ShowDatabaseMenus();
}

void QtUi::ShowMainMenu() {
    if (frame_) frame_->ShowMainMenu();
}

void QtUi::EndProgram(int status) {
    // _Exit runs no destructors, no atexit handlers and no stdio flush, so the settings and all C
    // streams are flushed first.
    if (flush_) flush_();
    std::fflush(nullptr);
    std::_Exit(status);
}

// A null frame only detaches; the stored labels remain for the next frame.
void QtUi::setFrame(MainFrame* frame) {
    frame_ = frame;
    if (!frame_) return;
    frame_->SetValuesText(values_);
    frame_->SetDatabaseText(database_);
    // menusShown_ starts true, so a first frame shows its menus unless HideDatabaseMenus came
    // before it.
    if (menusShown_)
        frame_->ShowDatabaseMenus();
    else
        frame_->HideDatabaseMenus();
}

}  // namespace velmora
