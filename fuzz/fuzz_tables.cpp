// The catalogue and user database files on arbitrary bytes: the first two
// bytes choose the file, the rest is its content; then the whole catalogue
// and the user database are loaded and saved again.
#include "FuzzApp.h"
#include "store/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmora::fuzz::FuzzApp f;
    static const char* const kNames[] = {"category.cdb", "country.cdb", "type.cdb",  "coin.cdb",  "value.cdb",
                                         "mintmark.cdb", "grade.cdb",   "service.cdb", "main.inv", "main.col"};
    if (size < 1) return 0;
    // Every file starts empty, so that one input does not depend on the last.
    for (const char* name : kNames) std::ofstream(f.app->DataFile(name), std::ios::binary | std::ios::trunc);
    const char* name = kNames[data[0] % std::size(kNames)];
    std::ofstream(f.app->DataFile(name), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    velmora::App& app = *f.app;
    app.master = {};
    app.user = {};
    app.user.sCurrentDB = app.DataFile("main.inv");
    try {
        velmora::LoadMaster(app);
    } catch (const velmora::ProgramEnded&) {
        return 0;  // corrupt records left unrepaired end the program
    }
    velmora::OpenUserDatabase(app);
    app.master.SetAllChanged(true);
    velmora::SaveMaster(app);
    app.user.bUserChanged.fill(true);
    velmora::SaveUserDatabase(app);
    return 0;
}
