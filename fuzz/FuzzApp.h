#pragma once
// An App over silent platform stand-ins in a folder of /dev/shm, for the
// fuzz targets of the exchange readers.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "store/App.h"

namespace velmora::fuzz {

class SilentUi : public Ui {
public:
    Answer Message(std::string_view, std::string_view, Icon, Buttons b, int) override {
        return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void SetStatus(std::string_view) override {}
    Pointer GetPointer() const override { return Pointer::Default; }
    void SetPointer(Pointer) override {}
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }
};

class NoSettings : public SettingsStore {
public:
    std::string Get(std::string_view, std::string_view, std::string_view f) const override { return std::string(f); }
    void Set(std::string_view, std::string_view, std::string_view) override {}
};

struct FuzzApp {
    SilentUi ui;
    NoSettings settings;
    FixedClock clock{46369.0};
    std::filesystem::path dir;
    std::unique_ptr<App> app;

    FuzzApp() {
        dir = std::filesystem::path("/dev/shm") / ("velmora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        app = std::make_unique<App>(ui, settings, clock, Locale{}, dir);
    }
    std::string Write(const uint8_t* data, size_t size) {
        std::string path = (dir / "input").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
        return path;
    }
};

}  // namespace velmora::fuzz
