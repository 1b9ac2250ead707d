#pragma once
// The main frame: the multiple-document work area, the menu bar, the status
// bar and the shared file dialog. It shows the active child window's menus
// while one is active and its own otherwise.

#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/qt/QtUi.h"
#include "widgets/WindowManager.h"

class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace velmora {

class frmHelp;
struct App;

class frmMain : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    explicit frmMain(App& app);
    ~frmMain() override;

    WindowManager& wm() { return *wm_; }
    QMdiArea& area() { return *area_; }

    // MainFrame
    void SetStatusText(const QString& text) override;
    void SetValuesText(const QString& text) override;
    void SetDatabaseText(const QString& text) override;
    void HideDatabaseMenus() override;
    void ShowDatabaseMenus() override;
    void ShowMainMenu() override;

    // A menu item by its name (mnuNewDatabase ...).
    QAction* item(const QString& name) const;
    // The menu bar entries of the main window's own menus, in order.
    QList<QAction*> mainMenus() const { return mainBar_; }

    // Run after the child windows have closed; the default saves, offers the
    // backup and writes the options. Tests and main() may replace the end.
    std::function<void()> onShutDown;

    // The commands, also reached from the main menu panel.
    void newDatabaseCommand();
    void openDatabaseCommand();
    void closeDatabaseCommand();
    void exitCommand();
    void aboutCommand();
    void helpContents();
    void howToUseHelp();
    void helpTopic(int context);
    // The help window (created on first use).
    frmHelp& help();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void wireMenus();
    void wire(const char* name, std::function<void()> action);
    // The shared file dialog for an inventory file; nothing when cancelled.
    std::optional<std::string> chooseDatabaseFile(bool save, const QString& title);
    // Before the user database is switched: windows with unsaved entries
    // close (saving or asking), and the open database is saved; the other
    // windows follow the new database. False when the switch must stop.
    bool releaseWindows();
    void showMenusOf(ChildWindow* w);
    QAction* add(QMenu* menu, const char* name, const QString& caption);

    App& app_;
    QMdiArea* area_ = nullptr;
    WindowManager* wm_ = nullptr;
    QList<QAction*> mainBar_;
    QList<QAction*> databaseMenus_;  // hidden without a user database
    std::map<QString, QAction*> items_;
    QToolButton* btnMenu_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QLabel* lblValues_ = nullptr;
    QLabel* lblDatabase_ = nullptr;
    frmHelp* help_ = nullptr;
    bool shuttingDown_ = false;
};

}  // namespace velmora
