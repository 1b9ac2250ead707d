/*
 * Implements the helpers that Fakes.h declares. Each TestApp gets its own new temporary folder,
 * which is deleted with everything in it when the TestApp ends, and its App uses the exchange
 * converter. ReadBytes, WriteBytes and Hex move raw bytes between files, strings and hex text for
 * tests of file formats.
 */
#include "support/Fakes.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "exchange/Conversion.h"

namespace velmora::test {

namespace {
std::filesystem::path MakeTempDir() {
    // Seeded once per process; the process id in the name keeps parallel test processes apart.
    static std::mt19937_64 rng{std::random_device{}()};
    // In memory where the system has it: the saves flush every file and
    // folder to the disk, which on a busy disk costs the tests minutes.
    std::error_code ec;
    // The error_code overload keeps a missing /dev/shm from throwing.
    auto base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                    ? std::filesystem::path("/dev/shm")
                    : std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000000));
        // create_directory returns false when the name already exists, so the loop tries new
        // random names until it makes a folder of its own.
        if (std::filesystem::create_directory(p)) return p;
    }
}
}  // namespace

// TestApp declares dir and the fakes before app, so they are already built when App receives them;
// reordering those members would break this.
TestApp::TestApp() : dir(MakeTempDir()), app(ui, settings, clock, Locale{}, dir) {
    app.converter = &ExchangeConverter();
}

TestApp::~TestApp() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing, and a folder that cannot be
    // removed is left in place.
    std::filesystem::remove_all(dir, ec);
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened yields an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Characters that are not hex digits are skipped, so spaces only separate. Each pair of digits
// makes one byte, high digit first: "4D" gives 4 × 16 + 13 = 77. An odd last digit is dropped.
std::string Hex(std::string_view hex) {
    std::string out;
    int nibble = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        if (v < 0) continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out += static_cast<char>(nibble * 16 + v);
            nibble = -1;
        }
    }
    return out;
}

}  // namespace velmora::test
