// importCSF on arbitrary bytes, into an empty catalogue and into the
// catalogue the previous input left (the merging paths).
#include "FuzzApp.h"
#include "exchange/Exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    if (f.app->master.lCoins() > 500) f.app->master.Clear();
    velmora::importCSF(*f.app, f.Write(data, size), velmora::caller::kMainMenu);
    velmora::exportCSF(*f.app, (f.dir / "out.csf").string(), velmora::caller::kQuiet);
    return 0;
}
