#pragma once
// What the core asks of the window system. Every text is Windows-1252, as
// the system's texts and the database texts are; the adapter converts.

#include <string>
#include <string_view>

namespace velmora {

enum class Icon { None, Critical, Exclamation, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };
enum class Pointer { Default, Hourglass };

// Thrown by test and batch adapters of Ui::EndProgram so that the caller
// unwinds; the window adapter ends the process instead.
struct ProgramEnded {
    int status = 0;
};

class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box. defaultButton is 0 for the first button, 1 for
    // the second.
    virtual Answer Message(std::string_view text, std::string_view title, Icon icon,
                           Buttons buttons, int defaultButton = 0) = 0;

    // The main window's status line, repainted at once.
    virtual void SetStatus(std::string_view text) = 0;

    virtual Pointer GetPointer() const = 0;
    virtual void SetPointer(Pointer p) = 0;

    // Lets the window system repaint during a long operation.
    virtual void Yield() {}

    // The main window's status bar labels and database menus.
    virtual void SetValuesLabel(std::string_view) {}
    virtual void SetDatabaseLabel(std::string_view) {}
    virtual void HideDatabaseMenus() {}
    virtual void ShowDatabaseMenus() {}
    // Shows the main menu panel (before a conversion starts).
    virtual void ShowMainMenu() {}

    // Ends the program at once, without the exit sequence.
    [[noreturn]] virtual void EndProgram(int status) = 0;
};

// Sets the hourglass for its lifetime and puts back the pointer it found.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui), saved_(ui.GetPointer()) { ui_.SetPointer(Pointer::Hourglass); }
    ~BusyCursor() { ui_.SetPointer(saved_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
    Pointer saved_;
};

}  // namespace velmora
