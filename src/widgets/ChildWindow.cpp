/*
 * Gives each child window an F1 help shortcut, owns the menus the window and the standard set
 * create, and sends every way of closing through onClose once. The manager calls load after the
 * sub-window exists: load sets the frame, appends the standard menus, runs onLoad, names the
 * controls and only then sets loaded_, so ChangeRelay skips the window until its filling is done.
 * closeEvent remembers an accepted close, which also makes isClosing true and stops further
 * changes reaching the window.
 */
#include "widgets/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <algorithm>

#include "widgets/AccessibleNames.h"
#include "widgets/WindowManager.h"

namespace velmora {

ChildWindow::ChildWindow(App& app, WindowManager& wm) : app_(app), wm_(wm) {
    // WidgetWithChildrenShortcut fires F1 only while the focus is in this window or one of its
    // controls, so with several windows open each answers with its own help context.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (wm_.frame.helpTopic) wm_.frame.helpTopic(helpContext_);
    });
}

ChildWindow::~ChildWindow() {
    // The menus belong to the window; the main window may still list them.
    for (QMenu* m : menus_) delete m;
}

QMenu* ChildWindow::addMenu(const QString& title) {
    // The menu has no Qt parent; menus_ holds it and the destructor deletes it.
    auto* m = new QMenu(title);
    menus_.append(m);
    return m;
}

void ChildWindow::closeWindow() {
    if (sub_)
        sub_->close();
    else
        close();
}

void ChildWindow::CenterOnScreen() {
    if (!sub_) return;
    QSize area = wm_.area().viewport()->size();
    QSize own = sub_->size();
    // Example: a 800 by 600 viewport and a 300 by 200 window give (250, 200); a window wider or
    // taller than the area is held at 0 so its top left corner stays visible.
    sub_->move(std::max(0, (area.width() - own.width()) / 2), std::max(0, (area.height() - own.height()) / 2));
}

void ChildWindow::MoveToTopLeft() {
    if (sub_) sub_->move(0, 0);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    // A close event after one that was already accepted passes without asking onClose a second
    // time.
    if (closed_) {
        event->accept();
        return;
    }
    if (!onClose()) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
}

void ChildWindow::load(QMdiSubWindow* sub) {
    // Set before onLoad runs, so CenterOnScreen and MoveToTopLeft called from onLoad find the
    // frame.
    sub_ = sub;
    if (hasStandardMenus()) addStandardMenus();
    onLoad();
    NameControls(this);
    loaded_ = true;
}

void ChildWindow::addStandardMenus() {
    QMenu* file = nullptr;
    // Only a menu titled exactly "&File" counts; a differently spelled title gets a second File
    // menu prepended.
    for (QMenu* m : menus_)
        if (m->title() == "&File") {
            file = m;
            break;
        }
    if (!file) {
        file = new QMenu("&File");
        menus_.prepend(file);
    } else if (!file->actions().isEmpty()) {
        file->addSeparator();
    }
    QAction* exit = file->addAction(wm_.frame.exitCaption);
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, [this] {
        if (wm_.frame.exit) wm_.frame.exit();
    });

    QMenu* window = new QMenu("&Window");
    window->setObjectName("mnuWindow");
    // Refilled before each showing so the list of open windows is current; the fill below gives
    // the menu its items before the first opening.
    connect(window, &QMenu::aboutToShow, this, [this, window] { wm_.windowMenu().fill(window); });
    wm_.windowMenu().fill(window);
    menus_.append(window);

    QMenu* help = new QMenu("&Help");
    help->setObjectName("mnuHelp");
    connect(help->addAction("&Contents"), &QAction::triggered, this, [this] {
        if (wm_.frame.helpContents) wm_.frame.helpContents();
    });
    connect(help->addAction("&How to Use Help"), &QAction::triggered, this, [this] {
        if (wm_.frame.howToUseHelp) wm_.frame.howToUseHelp();
    });
    help->addSeparator();
    QAction* about = help->addAction(wm_.frame.aboutCaption);
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, [this] {
        if (wm_.frame.about) wm_.frame.about();
    });
    menus_.append(help);
}

}  // namespace velmora
