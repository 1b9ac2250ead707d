#pragma once
// An App over the null platform in a folder of /dev/shm, for the
// fuzz targets of the exchange readers.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Null.h"
#include "store/App.h"

namespace velmora::fuzz {

struct FuzzApp {
    NullUi ui;
    MemorySettings settings;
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
