// importUCSF on arbitrary bytes, the database emptied first as the window
// does after its question.
#include "FuzzApp.h"
#include "exchange/Exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    f.app->user.sCurrentDB = (f.dir / "main.inv").string();
    velmora::importUCSF(*f.app, f.Write(data, size), velmora::caller::kInventory);
    velmora::exportUCSF(*f.app, (f.dir / "out.csf").string(), velmora::caller::kQuiet);
    return 0;
}
