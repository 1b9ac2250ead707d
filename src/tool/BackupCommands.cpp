// The commands of backup and restore: backup, restore.

#include "store/Backup.h"
#include "store/Settings.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

// The backup folder of --backup-folder DIR, else the setting; false on
// other arguments.
bool FolderArg(Context& ctx, std::string& folder) {
    // The setting is only the default: each --backup-folder DIR replaces it, so when the option is
    // given twice the last one wins.
    folder = BackupFolder(ctx.app);
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        if (ctx.args[i] == "--backup-folder" && i + 1 < ctx.args.size()) {
            // The pre-increment consumes DIR so the loop steps past it; a relative DIR is made
            // absolute against the current directory.
            folder = std::filesystem::absolute(ctx.args[++i]).string();
        } else {
            // Any other word, including a trailing --backup-folder with no DIR after it, rejects
            // the whole command line.
            return false;
        }
    }
    // Without --db, the database that is copied or restored is the one named by the CurrentDB
    // setting.
    if (!ctx.dbGiven) ctx.app.user.sCurrentDB = CurrentDbSetting(ctx.app);
    return true;
}

int Backup(Context& ctx) {
    std::string folder;
    if (!FolderArg(ctx, folder)) return Fail("backup takes only --backup-folder DIR");
    return BackupDatabases(ctx.app, folder) ? 0 : 1;
}

int Restore(Context& ctx) {
    std::string folder;
    if (!FolderArg(ctx, folder)) return Fail("restore takes only --backup-folder DIR");
    // Every restore outcome other than Restored gives exit status 1.
    return RestoreDatabases(ctx.app, folder) == RestoreOutcome::Restored ? 0 : 1;
}

VELMORA_TOOL_READING_COMMAND("backup", "backup [--backup-folder DIR]",
                     "copy the catalogue and the user database into the backup folder (setting Config/BackupFolder)",
                     Backup);
VELMORA_TOOL_COMMAND("restore", "restore [--backup-folder DIR]",
                     "copy the catalogue and the user database back from the backup folder and reload them", Restore);

}  // namespace
}  // namespace velmora::tool
