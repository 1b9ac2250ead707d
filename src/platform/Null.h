#pragma once
// The platform of a program without a screen or a settings file: a Ui that
// shows nothing and answers every question with its first button, and
// settings held in memory. The benchmarks, the fuzz targets, the tests and
// velmora-tool (which writes its boxes to the console) stand on these.

#include <map>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"
#include "platform/Ui.h"

namespace velmora {

class NullUi : public Ui {
public:
    Answer Message(std::string_view, std::string_view, Icon, Buttons b, int) override {
        return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void SetStatus(std::string_view) override {}
    Pointer GetPointer() const override { return pointer_; }
    void SetPointer(Pointer p) override { pointer_ = p; }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

private:
    Pointer pointer_ = Pointer::Default;
};

// Settings that start empty (every setting reads its default) and live as
// long as the object.
class MemorySettings : public SettingsStore {
public:
    std::map<std::string, std::string> values;  // "Section/Key" -> value

    std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const override {
        auto it = values.find(Key(section, key));
        return it == values.end() ? std::string(fallback) : it->second;
    }
    void Set(std::string_view section, std::string_view key, std::string_view value) override {
        values[Key(section, key)] = value;
    }
    bool Has(std::string_view section, std::string_view key) const { return values.count(Key(section, key)) != 0; }
    static std::string Key(std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }
};

}  // namespace velmora
