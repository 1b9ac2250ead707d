#pragma once
// The base of every child window of the main frame.
//
// A child window is a QWidget that the WindowManager puts into a
// QMdiSubWindow. It builds its controls and its own menus in its
// constructor (addMenu), takes its request through public methods of its own
// (see WindowManager.h), fills itself in onLoad() and saves in onClose().
// The manager appends the standard child menus when the window loads:
//   "&File"   ... the window's own items, a separator, "E&xit Velmora"
//   "&Window" "&Cascade" (Shift+F5), "&Tile" (Shift+F4), "&Arrange Icons",
//             then the open child windows
//   "&Help"   "&Contents", "&How to Use Help", a separator, "&About Velmora..."
// (a window without a "&File" menu gets one holding only the exit item).
// The main window shows these menus while the window is the active one.
// F1 opens the help topic of helpContext().
//
// Every change of the tables reaches every open window through
// onDataChanged (the ChangeRelay hands on what the databases announce; see
// store/Changes.h). A window that holds records keeps them by identity and
// finds them again there; one whose record is gone says so and closes or
// clears. No window calls another to tell it about a change.

#include <QList>
#include <QWidget>

#include "store/Changes.h"
#include "store/Table.h"

class QMdiSubWindow;
class QMenu;

namespace velmora {

struct App;
class WindowManager;

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(App& app, WindowManager& wm);
    ~ChildWindow() override;

    App& app() const { return app_; }
    WindowManager& wm() const { return wm_; }

    // The menus the main window shows while this window is active: the
    // window's own, then the standard ones (once loaded).
    QList<QMenu*> menus() const { return menus_; }

    int helpContext() const { return helpContext_; }
    void setHelpContext(int id) { helpContext_ = id; }

    // The sub-window frame (nullptr before the manager shows the window).
    QMdiSubWindow* subWindow() const { return sub_; }
    bool isLoaded() const { return loaded_; }

    // Closes the window the way its close box does (onClose runs).
    void closeWindow();

    // Places the window in the middle of the main window's work area (the
    // status bar lies outside that area, so both forms of the placement come
    // to the same position). Call from onLoad.
    void CenterOnScreen();
    // Places the window at the top left corner of the work area.
    void MoveToTopLeft();

    // A fixed border without minimise and maximise buttons, sized to the
    // window's contents; closeBox false also drops the close button and the
    // system menu. Call in the constructor.
    void setFixedBorder(bool closeBox = true) {
        fixedBorder_ = true;
        closeBox_ = closeBox;
    }
    bool fixedBorder() const { return fixedBorder_; }
    bool closeBox() const { return closeBox_; }

protected:
    // Adds one of the window's own menus, in order; the first "&File" menu
    // receives the exit item.
    QMenu* addMenu(const QString& title);

    // After the opener has handed over its request, before the first show.
    virtual void onLoad() {}
    // Every way of closing passes here: save what changed. Return false to
    // keep the window open.
    virtual bool onClose() { return true; }
    // The main menu panel carries no standard menus.
    virtual bool hasStandardMenus() const { return true; }
    // A table changed after the operation that changed it had finished. Only
    // loaded windows that are not closing hear it.
    virtual void onDataChanged(const Change&) {}
    // Whether the window is closing or closed (it hears no more changes).
    bool isClosing() const { return closed_; }

public:
    // Whether the window holds entries the user typed and has not saved.
    // A command that replaces tables closes such windows first (their close
    // saves or asks); the other windows stay open and follow the change.
    virtual bool hasUnsavedEntries() const { return false; }

protected:

    void closeEvent(QCloseEvent* event) override;

private:
    friend class WindowManager;
    friend class ChangeRelay;
    friend class WindowMenu;
    void load(QMdiSubWindow* sub);
    void addStandardMenus();

    App& app_;
    WindowManager& wm_;
    QList<QMenu*> menus_;
    QMdiSubWindow* sub_ = nullptr;
    int helpContext_ = 0;
    bool loaded_ = false;
    bool fixedBorder_ = false;
    bool closeBox_ = true;
    bool closed_ = false;
};

}  // namespace velmora
