#pragma once
// The child windows of the main frame: opens each kind at most once, keeps
// them in the order opened and closes them. Beside it, each a class of its
// own that the manager holds for the windows:
//   commands()   CommandRegistry: the typed commands that open windows
//                (widgets/CommandRegistry.h, names in widgets/Commands.h);
//   files()      FileService: the shared file dialog (widgets/FileChooser.h);
//   printing()   PrintService: the chosen printer (widgets/Printing.h);
//   windowMenu() WindowMenu: Cascade, Tile and the Window menu;
//   frame        FrameActions: what the standard child menus run.
// ChangeRelay (widgets/ChangeRelay.h) hands the databases' changes to the
// open windows.
//
// Adding a window:
//   1. Derive it from ChildWindow with the constructor (App&, WindowManager&);
//      build the controls and the window's own menus (addMenu) there, in
//      builders by area, set the help context, call setFixedBorder() for a
//      fixed dialog border.
//   2. Put the load work (filling lists, CenterOnScreen / MoveToTopLeft) in
//      onLoad() and the saving in onClose(); the save itself is a core
//      operation (store/Session.h), as every write of a database is.
//   3. Give the window public methods for what an opener hands it, e.g.
//        void frmInvDetail::request(int32_t record);
//      and open it with a setup call that runs before onLoad on a new window
//      and on the open one alike:
//        wm.open<frmInvDetail>([&](frmInvDetail& w) { w.request(idx); });
//      A window that is already open is brought to the front; its request
//      method decides whether to refill (isLoaded() tells it).
//   4. A window never tells another about a change it made: the core
//      operation announces it, the relay hands it to every open window's
//      onDataChanged (see ChildWindow.h).
//   5. Declare the command that opens it in widgets/Commands.h, with the
//      type of what the opener hands it:
//        inline constexpr Command<ReportPresets> kReportPresets{"ReportPresets"};
//      register it in its folder's Register.cpp:
//        wm.addWindow(command::kReportPresets, &frmReports::request);
//      and run it from the main window's menus and panel, or from windows
//      of other folders:
//        wm().commands().run(command::kReportPresets, presets);

#include <QObject>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "widgets/ChangeRelay.h"
#include "widgets/ChildWindow.h"
#include "widgets/CommandRegistry.h"
#include "widgets/FileChooser.h"
#include "widgets/Printing.h"
#include "widgets/WindowMenu.h"

class QMdiArea;
class QMdiSubWindow;

namespace velmora {

struct App;

class WindowManager : public QObject {
    Q_OBJECT
public:
    WindowManager(App& app, QMdiArea& area);
    ~WindowManager() override;

    App& app() const { return app_; }
    QMdiArea& area() const { return area_; }

    // The open window of a kind; one that is closing counts as gone, so
    // that opening the kind again makes a new window.
    template <class W>
    W* find() const {
        auto it = open_.find(std::type_index(typeid(W)));
        return it == open_.end() || it->second->isClosing() ? nullptr : static_cast<W*>(it->second);
    }

    template <class W, class F = std::nullptr_t>
    W* open(F&& setup = nullptr) {
        static_assert(std::is_base_of_v<ChildWindow, W>);
        constexpr bool hasSetup = !std::is_same_v<std::decay_t<F>, std::nullptr_t>;
        if (W* w = find<W>()) {
            if constexpr (hasSetup) setup(*w);
            bringToFront(w);
            return w;
        }
        auto* w = new W(app_, *this);
        open_[std::type_index(typeid(W))] = w;
        order_.append(w);
        connect(w, &QObject::destroyed, this, [this, w] { forget(w); });
        if constexpr (hasSetup) setup(*w);
        show(w);
        return w;
    }

    // The commands that open windows. addWindow registers a command that
    // opens W, handing the command's argument to a request method of W.
    CommandRegistry& commands() { return commands_; }
    template <class W>
    void addWindow(Command<> command) {
        commands_.add(command, [this] { open<W>(); });
    }
    template <class W, class Arg, class Param>
    void addWindow(Command<Arg> command, void (W::*request)(Param)) {
        static_assert(std::is_same_v<Arg, std::remove_cvref_t<Param>>, "the command hands the request its argument");
        commands_.add(command, [this, request](const Arg& arg) { open<W>([&](W& w) { (w.*request)(arg); }); });
    }

    // The open child windows, oldest first.
    QList<ChildWindow*> windows() const;
    ChildWindow* active() const;
    void bringToFront(ChildWindow* w);
    // Closes every child window but those in keep, each running its close
    // hook; false when one stayed open.
    bool closeAll(const QList<ChildWindow*>& keep = {});
    // Before a command that replaces tables (an import, a restore, another
    // user database): the windows but those in keep that hold unsaved
    // entries close, saving or asking as they do, and what changed in both
    // databases is written (SaveChangedDatabases). False when a window
    // stayed open or a write failed; the command then stops.
    bool settleAll(const QList<ChildWindow*>& keep = {});

    // Whether w is one of the open child windows.
    bool isOpen(const ChildWindow* w) const { return order_.contains(const_cast<ChildWindow*>(w)); }

    // What the standard child menus do; the main window fills these in.
    struct FrameActions {
        std::function<void()> exit;
        std::function<void()> about;
        std::function<void()> helpContents;
        std::function<void()> howToUseHelp;
        std::function<void(int)> helpTopic;
        std::function<void()> newDatabase;
        std::function<void()> openDatabase;
        QString exitCaption = "E&xit Velmora";
        QString aboutCaption = "&About Velmora...";
    };
    FrameActions frame;

    FileService& files() { return files_; }
    PrintService& printing() { return printing_; }
    WindowMenu& windowMenu() { return windowMenu_; }

signals:
    // The active child window changed (nullptr when none is active).
    void activeChanged(velmora::ChildWindow* w);

private:
    void show(ChildWindow* w);
    void forget(ChildWindow* w);

    App& app_;
    QMdiArea& area_;
    std::map<std::type_index, ChildWindow*> open_;
    QList<ChildWindow*> order_;
    CommandRegistry commands_;
    FileService files_;
    PrintService printing_;
    WindowMenu windowMenu_{*this};
    ChangeRelay relay_;
};

}  // namespace velmora
