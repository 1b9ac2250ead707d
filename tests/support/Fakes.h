#pragma once
// Scripted stand-ins for the platform, for tests without a display.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Null.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "store/App.h"

namespace velmora::test {

struct ShownMessage {
    std::string text;
    std::string title;
    Icon icon;
    Buttons buttons;
    int defaultButton;
};

// Records every box and status text; answers questions from a queue (Yes,
// or OK, when the queue is empty).
class FakeUi : public Ui {
public:
    std::vector<ShownMessage> messages;
    std::deque<Answer> answers;
    std::vector<std::string> statuses;
    std::string status;
    std::string valuesLabel;
    std::string databaseLabel;
    bool databaseMenusShown = true;
    int mainMenuShown = 0;
    int yields = 0;
    Pointer pointer = Pointer::Default;
    std::vector<Pointer> pointerHistory;

    Answer Message(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
                   int defaultButton) override {
        messages.push_back({std::string(text), std::string(title), icon, buttons, defaultButton});
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void SetStatus(std::string_view text) override {
        status = text;
        statuses.emplace_back(text);
    }
    Pointer GetPointer() const override { return pointer; }
    void SetPointer(Pointer p) override {
        pointer = p;
        pointerHistory.push_back(p);
    }
    void Yield() override { ++yields; }
    void SetValuesLabel(std::string_view t) override { valuesLabel = t; }
    void SetDatabaseLabel(std::string_view t) override { databaseLabel = t; }
    void HideDatabaseMenus() override { databaseMenusShown = false; }
    void ShowDatabaseMenus() override { databaseMenusShown = true; }
    void ShowMainMenu() override { ++mainMenuShown; }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (auto& m : messages) t.push_back(m.title);
        return t;
    }
};

// 2026-12-13, the date the tests take as today.
constexpr double kTestToday = 46369.0;

// An App over fakes and a fresh temporary program folder, removed again
// when the fixture ends.
struct TestApp {
    FakeUi ui;
    MemorySettings settings;
    FixedClock clock{kTestToday};
    std::filesystem::path dir;
    App app;

    TestApp();
    ~TestApp();
    std::string Path(std::string_view name) const { return (dir / name).string(); }
};

// Whole file as bytes, and writing bytes to a file.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
// Bytes from hex text such as "01 00 4D".
std::string Hex(std::string_view hex);

}  // namespace velmora::test
