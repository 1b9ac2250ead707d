// The value history file on arbitrary bytes: read, then appended to.
#include "FuzzApp.h"
#include "statistics/History.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    const std::string path = f.Write(data, size);
    velmora::History h = velmora::ReadHistory(path);
    (void)h;
    velmora::AppendHistory(path, {{46369.0, "Inventory", 1, 2, 3, 4}});
    return 0;
}
