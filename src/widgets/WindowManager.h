#pragma once
// Opens the child windows of the main frame, each at most once.
//
// Adding a window:
//   1. Derive it from ChildWindow with the constructor (App&, WindowManager&);
//      build the controls and the window's own menus (addMenu) there, set
//      the help context, call setFixedBorder() for a fixed dialog border.
//   2. Put the load work (filling lists, CenterOnScreen / MoveToTopLeft) in
//      onLoad() and the saving in onClose().
//   3. Give the window public methods for what an opener hands it, e.g.
//        void frmInvDetail::request(int32_t record);
//      and open it with a setup call that runs before onLoad on a new window
//      and on the open one alike:
//        wm.open<frmInvDetail>([&](frmInvDetail& w) { w.request(idx); });
//      A window that is already open is brought to the front; its request
//      method decides whether to refill (isLoaded() tells it).
//   4. A window never tells another about a change it made: the core
//      operation announces it, the manager relays it to every open window's
//      onDataChanged (see ChildWindow.h).
//   5. Register the command that opens it in its folder's Register.cpp
//      (command names in widgets/Commands.h); the main window's menus and
//      panel, and windows of other folders, run that command by name.

#include <QObject>
#include <any>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "widgets/ChildWindow.h"
#include "widgets/FileChooser.h"

class QMdiArea;
class QMdiSubWindow;
class QPrinter;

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

    // Commands that open windows, by name (widgets/Commands.h). Each folder
    // of windows registers the commands that open its windows; whoever runs
    // one needs none of their headers. The argument is what the opener
    // hands the window's request method (a caller code, report presets).
    using Command = std::function<void(const std::any& arg)>;
    void addCommand(const std::string& name, Command command);
    template <class W>
    void addWindow(const std::string& name) {
        addCommand(name, [this](const std::any&) { open<W>(); });
    }
    template <class W, class Arg>
    void addWindow(const std::string& name, void (W::*request)(Arg)) {
        addCommand(name, [this, request](const std::any& arg) {
            open<W>([&](W& w) { (w.*request)(std::any_cast<const std::decay_t<Arg>&>(arg)); });
        });
    }
    // Runs a registered command; false (and nothing happens) when no
    // window registered it.
    bool run(const std::string& name, const std::any& arg = {});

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
    // databases is written. False when a window stayed open or a write
    // failed; the command then stops.
    bool settleAll(const QList<ChildWindow*>& keep = {});

    // Window menu commands.
    void cascade();
    void tile();
    void arrangeIcons();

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

    // The shared file dialog; tests replace it with a scripted answer.
    FileChooser fileChooser;
    std::optional<QString> chooseFile(const FileRequest& request);

    // The printer the user chose in Printer Setup; reports and charts print
    // on it.
    QPrinter& printer();
    // True when the system has a printer to print on.
    static bool printerAvailable();
    // The printer setup dialog, titled "Printer".
    void printerSetup();

    // Fills a Window menu: the three commands, then the open windows.
    void fillWindowMenu(class QMenu* menu);

signals:
    // The active child window changed (nullptr when none is active).
    void activeChanged(velmora::ChildWindow* w);

private:
    void show(ChildWindow* w);
    void forget(ChildWindow* w);
    void relay(const Change& c);

    App& app_;
    QMdiArea& area_;
    std::map<std::type_index, ChildWindow*> open_;
    std::map<std::string, Command> commands_;
    QList<ChildWindow*> order_;
    std::unique_ptr<QPrinter> printer_;
    int masterToken_ = 0;
    int userToken_ = 0;
};

}  // namespace velmora
