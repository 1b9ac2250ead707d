#pragma once
// For window tests (QtTest, offscreen): an App over the scripted fakes, a
// work area and the window manager, so a test opens a window as the program
// does:
//
//   WindowFixture fx;
//   auto* w = fx.wm.open<frmOptions>();
//   QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
//   QCOMPARE(fx.t.ui.messages.size(), 1u);
//
// fx.files answers the shared file dialog (nothing = cancelled).
// FrameUi forwards the status bar calls to a MainFrame (frmMain) while it
// records them, for tests of the main window itself.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <deque>
#include <optional>

#include "platform/qt/QtUi.h"
#include "shell/Windows.h"
#include "support/Fakes.h"
#include "widgets/WindowManager.h"

namespace velmora::test {

// Closed windows go at the next turn of the event loop: let them go now.
inline void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A window's control by its objectName; a test stops when it is missing.
template <class T = QWidget>
T* Child(QObject* w, const char* name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
inline QString Text(QWidget* w, const char* name) { return Child<QLabel>(w, name)->text(); }
inline void Click(QObject* w, const char* name) { QTest::mouseClick(Child<QAbstractButton>(w, name), Qt::LeftButton); }
// Types into a text box as the user does: the box gets the focus, its text
// is selected and replaced key by key (texts beyond ASCII are inserted).
inline void Type(QObject* w, const char* name, const QString& text) {
    auto* e = Child<QLineEdit>(w, name);
    QApplication::setActiveWindow(e->window());
    e->setFocus();
    e->selectAll();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (text.isEmpty())
        e->del();
    else if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}

// The captions of a menu, "-" for a separator.
inline QStringList Captions(QMenu* m) {
    QStringList t;
    for (QAction* a : m->actions()) t << (a->isSeparator() ? QString("-") : a->text());
    return t;
}

// A menu item of a child window (its menus live outside the window).
inline QAction* Item(ChildWindow* w, const char* name) {
    for (QMenu* m : w->menus())
        if (auto* a = m->findChild<QAction*>(name)) return a;
    qFatal("no menu item %s", name);
}

class FrameUi : public FakeUi {
public:
    MainFrame* frame = nullptr;
    void SetStatus(std::string_view t) override {
        FakeUi::SetStatus(t);
        if (frame) frame->SetStatusText(UiText(t));
    }
    void SetValuesLabel(std::string_view t) override {
        FakeUi::SetValuesLabel(t);
        if (frame) frame->SetValuesText(UiText(t));
    }
    void SetDatabaseLabel(std::string_view t) override {
        FakeUi::SetDatabaseLabel(t);
        if (frame) frame->SetDatabaseText(UiText(t));
    }
    void HideDatabaseMenus() override {
        FakeUi::HideDatabaseMenus();
        if (frame) frame->HideDatabaseMenus();
    }
    void ShowDatabaseMenus() override {
        FakeUi::ShowDatabaseMenus();
        if (frame) frame->ShowDatabaseMenus();
    }
    void ShowMainMenu() override {
        FakeUi::ShowMainMenu();
        if (frame) frame->ShowMainMenu();
    }
};

// Answers file dialogs from a queue and keeps the requests.
struct ScriptedFiles {
    std::deque<std::optional<QString>> answers;
    std::vector<FileRequest> requests;
    std::optional<QString> operator()(const FileRequest& r) {
        requests.push_back(r);
        std::optional<QString> a;
        if (!answers.empty()) {
            a.swap(answers.front());
            answers.pop_front();
        }
        return a;
    }
};

struct WindowFixture {
    TestApp t;
    QMdiArea area;
    WindowManager wm{t.app, area};
    ScriptedFiles files;

    WindowFixture() {
        area.resize(1280, 800);
        area.show();
        wm.files().chooser = [this](const FileRequest& r) { return files(r); };
        RegisterWindows(wm);
    }
    ~WindowFixture() { area.closeAllSubWindows(); }
    App& app() { return t.app; }
    FakeUi& ui() { return t.ui; }
};

}  // namespace velmora::test
