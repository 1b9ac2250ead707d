// velmora-generate DIR [COINS [INVENTORY]]: writes full-size databases into
// DIR (created when missing).

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Generate.h"

int main(int argc, char** argv) {
    // One to three arguments after the program name; usage errors return 2, a failed write returns
    // 1.
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: velmora-generate DIR [COINS [INVENTORY]]\n");
        return 2;
    }
    velmora::bench::GenerateOptions o;
    // atoi returns 0 for text that is not a number, which the check below rejects for coins but
    // accepts as an empty inventory.
    if (argc > 2) o.coins = std::atoi(argv[2]);
    if (argc > 3) o.inventory = std::atoi(argv[3]);
    if (o.coins < 1 || o.coins > velmora::kMaxRecords || o.inventory < 0 || o.inventory > velmora::kMaxRecords) {
        std::fprintf(stderr, "velmora-generate: counts run from 1 to 32767\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // An error here is ignored; a folder that could not be made shows up as the failure message
    // WriteDatabases returns.
    std::filesystem::create_directories(dir, ec);
    std::string failure = velmora::bench::WriteDatabases(dir, o);
    if (!failure.empty()) {
        std::fprintf(stderr, "velmora-generate: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
