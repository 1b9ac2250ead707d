#include "exchange/Starter.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "exchange/Exchange.h"
#include "store/Database.h"

namespace velmora {

std::filesystem::path StarterCataloguePath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("VELMORA_STARTER"); env && *env) return fs::path(env);
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::vector<fs::path> dirs;
#ifdef VELMORA_INSTALL_DATA_DIR
        // Installed: <prefix>/bin/velmora finds <prefix>/share/velmora.
        dirs.push_back(exe.parent_path() / ".." / VELMORA_INSTALL_DATA_DIR);
#endif
        for (const char* d : {"../data", "data", "../../data"}) dirs.push_back(exe.parent_path() / d);
        for (const fs::path& dir : dirs) {
            fs::path p = dir / "starter.csf";
            if (fs::exists(p, ec)) return p.lexically_normal();
        }
    }
#ifdef VELMORA_DATA_DIR
    fs::path built = fs::path(VELMORA_DATA_DIR) / "starter.csf";
    if (fs::exists(built, ec)) return built;
#endif
    return {};
}

bool InstallStarter(App& app) {
    InitMasterDatabase(app);
    std::filesystem::path starter = StarterCataloguePath();
    if (starter.empty()) return false;
    ExchangeResult r = importCSF(app, starter.string(), caller::kQuiet);
    return r.done;
}

}  // namespace velmora
