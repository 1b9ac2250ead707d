#pragma once
// The window system's side of Ui: Qt message boxes, the busy cursor, and the
// main window's status bar reached through a MainFrame.

#include <QString>
#include <functional>
#include <string_view>

#include "platform/Ui.h"

class QWidget;

namespace velmora {

// What the main window offers the core: its status bar labels, its database
// menus and the main menu panel. frmMain implements it; tests may too.
class MainFrame {
public:
    virtual ~MainFrame() = default;
    virtual void SetStatusText(const QString& text) = 0;  // repainted at once
    virtual void SetValuesText(const QString& text) = 0;
    virtual void SetDatabaseText(const QString& text) = 0;
    virtual void HideDatabaseMenus() = 0;
    virtual void ShowDatabaseMenus() = 0;
    virtual void ShowMainMenu() = 0;
};

// Windows-1252 bytes as a QString, with "\r\n" as a plain line break.
QString UiText(std::string_view cp1252);
// A QString as Windows-1252 bytes ("?" for characters it cannot hold).
std::string UiBytes(const QString& text);

// The window a message box belongs to: the active (or modal) window, else
// the main window when it is shown, else the visible splash; nullptr when
// there is none.
QWidget* MessageOwner(MainFrame* frame);

class QtUi : public Ui {
public:
    Answer Message(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
                   int defaultButton = 0) override;
    void SetStatus(std::string_view text) override;
    Pointer GetPointer() const override;
    void SetPointer(Pointer p) override;
    void Yield() override;
    void SetValuesLabel(std::string_view text) override;
    void SetDatabaseLabel(std::string_view text) override;
    void HideDatabaseMenus() override;
    void ShowDatabaseMenus() override;
    void ShowMainMenu() override;
    // Runs the flush callback (settings), then ends the process at once.
    [[noreturn]] void EndProgram(int status) override;

    // The main window, once it exists; until then the status bar calls are
    // kept and handed over when it is set.
    void setFrame(MainFrame* frame);
    MainFrame* frame() const { return frame_; }
    void setFlush(std::function<void()> flush) { flush_ = std::move(flush); }

private:
    MainFrame* frame_ = nullptr;
    std::function<void()> flush_;
    Pointer pointer_ = Pointer::Default;
    // Kept while no frame exists.
    QString values_, database_;
    bool menusShown_ = true;
};

}  // namespace velmora
