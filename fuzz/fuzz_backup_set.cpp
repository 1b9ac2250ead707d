// A restore from a backup folder whose backup.set is arbitrary bytes,
// beside copies of an empty catalogue: it ends, and it replaces the
// program's files only with copies the set lists with their very bytes.
#include <cstdlib>

#include "FuzzApp.h"
#include "store/Backup.h"
#include "store/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    static fuzz::FuzzApp f;
    static const bool ready = [] {
        InitMasterDatabase(*f.app);
        f.app->user.sCurrentDB = f.app->DataFile("main.inv");
        InitUserDatabase(*f.app);
        FileSet set;
        const auto folder = f.dir / "backup";
        return BackupMaster(*f.app, folder, set) == 0 && BackupUserDatabase(*f.app, folder, set) == 0 &&
               CommitBackup(*f.app, folder, set) == 0;
    }();
    if (!ready) std::abort();
    const auto folder = f.dir / "backup";
    std::ofstream((folder / "backup.set").string(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    RestoreDatabases(*f.app, folder);
    return 0;
}
