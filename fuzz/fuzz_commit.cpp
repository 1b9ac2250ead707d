// The recovery of an interrupted save on an arbitrary commit record, beside
// two database files and leftovers of a save: whatever the record says, it
// never moves or deletes a file outside the two it guards and their
// leftovers, and never crashes.
#include <cstdlib>

#include "FuzzApp.h"
#include "store/BinaryIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    namespace fs = std::filesystem;
    const std::string a = f.app->DataFile("a.cdb"), b = f.app->DataFile("b.cdb");
    const std::string outside = (f.dir / "keep").string();
    for (const auto& [path, bytes] : {std::pair{a, "old a"}, {b, "old b"}, {outside, "keep"},
                                      {a + ".1-0.tmp~", "new a"}, {b + ".1-1.tmp~", "new b"},
                                      {a + ".1-2.old~", "old a"}})
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::string record = f.app->DataFile("x.commit");
    std::ofstream(record, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    velmora::RecoverCommit(record, {a, b});
    if (!fs::exists(outside)) std::abort();
    for (const auto& e : fs::directory_iterator(f.dir)) {
        const std::string n = e.path().filename().string();
        if (n != "keep" && !n.starts_with("a.cdb") && !n.starts_with("b.cdb") && n != "x.commit" && n != "input")
            std::abort();  // a file the recovery made up
    }
    return 0;
}
