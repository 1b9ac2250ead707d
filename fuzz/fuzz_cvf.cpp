// importCVF on arbitrary bytes against a small catalogue.
#include "FuzzApp.h"
#include "exchange/Exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    // Runs once per process: when VELMORA_STARTER names a file, it is imported quietly as the
    // catalogue that every input is read against.
    static bool seeded = [] {
        const char* starter = std::getenv("VELMORA_STARTER");
        if (starter) velmora::importCSF(*f.app, starter, velmora::caller::kQuiet);
        return true;
    }();
    (void)seeded;
    velmora::importCVF(*f.app, f.Write(data, size), velmora::caller::kMainMenu);
    return 0;
}
