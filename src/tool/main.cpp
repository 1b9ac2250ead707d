// velmora-tool [--data DIR] [--settings FILE] [--db FILE] [--today YYYY-MM-DD] [--no] [--wait SECONDS] COMMAND [ARGS]

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "exchange/Conversion.h"
#include "platform/Cp1252.h"
#include "platform/Memory.h"
#include "platform/Null.h"
#include "platform/qt/core/QtCorePlatform.h"
#include "statistics/History.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "store/Locks.h"
#include "store/Settings.h"
#include "tool/Tool.h"
#include "values/Currency.h"
#include "values/Metal.h"

namespace velmora::tool {

// A function-local static, so the registrars that other files run during static initialization can
// add commands whatever order those files start in.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

namespace {

// Message boxes go to standard error as "Title: text"; questions are
// answered Yes (or No with --no).
class ConsoleUi : public NullUi {
public:
    explicit ConsoleUi(bool answerNo) : no_(answerNo) {}
    Answer Message(std::string_view text, std::string_view title, Icon, Buttons buttons, int) override {
        std::string t = Cp1252ToUtf8(text);
        // CRLF line ends in message text become plain LF for the console.
        for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
        std::cerr << Cp1252ToUtf8(title) << ": " << t << std::endl;
        // Ok-only boxes are always answered Ok; --no turns OkCancel into Cancel and YesNo into No.
        switch (buttons) {
            case Buttons::Ok: return Answer::Ok;
            case Buttons::OkCancel: return no_ ? Answer::Cancel : Answer::Ok;
            case Buttons::YesNo: return no_ ? Answer::No : Answer::Yes;
        }
        // Reached only for a Buttons value outside the three cases above.
        return Answer::Ok;
    }

private:
    bool no_;
};

int Usage() {
    std::cerr << "usage: velmora-tool [--data DIR] [--settings FILE] [--db FILE] [--today YYYY-MM-DD] [--no] "
                 "[--wait SECONDS] COMMAND [ARGS]\n\n"
                 "Before a command the tool takes the locks of the catalogue and of the user database (--db or\n"
                 "CurrentDB), waiting up to --wait seconds (default 10) for another program to let them go;\n"
                 "when it cannot, it says who has them and ends with status 3. metal-prices, exchange-rates\n"
                 "and currencies need neither lock: a running Velmora shows the prices and rates they set at\n"
                 "once. On a folder that cannot be written the commands that only read (stats, value, report,\n"
                 "statistics, history, melt, the exports, backup) run without the locks. No --out, --report\n"
                 "or export file may be a file of the data or the file being read.\n\ncommands:\n";
    // The map keeps the commands sorted by name, so the help lists them alphabetically; Usage
    // returns 2, and --help turns that into 0.
    for (auto& [name, c] : Commands()) std::cerr << "  " << c.usage << "\n      " << c.help << "\n";
    return 2;
}

}  // namespace

int Fail(const std::string& message) {
    std::cerr << "velmora-tool: " << message << std::endl;
    return 2;
}

namespace {

// The locks of the catalogue and of the user database the command will
// use, both within waitSeconds; false when one is not to be had (said on
// standard error).
bool TakeLocks(Context& ctx, double waitSeconds, bool readsOnly) {
    App& app = ctx.app;
    // A folder that cannot be written is read without its lock, by a
    // command that only reads.
    auto readOnlyFolder = [&](const std::string& folder) {
        // True only for a command that only reads, in a folder that cannot be written; the notice
        // is printed once, and both read-only flags are set so the command writes nothing.
        if (!readsOnly || FolderWritable(folder)) return false;
        if (!app.readOnlyFolder)
            std::cerr << "velmora-tool: " << folder << " cannot be written: read without a lock\n";
        app.readOnly = app.readOnlyFolder = true;
        return true;
    };
    // Capped at 1e8 seconds so the conversion to a steady_clock duration cannot overflow; "--wait
    // inf" passes the option check and is cut to 1e8 here.
    waitSeconds = std::min(waitSeconds, 1e8);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(waitSeconds));
    // Seconds left until the deadline, never negative, so the database lock waits only for what
    // the catalogue lock left of the one budget.
    auto left = [&] {
        return std::max(0.0, std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    };
    // The catalogue lock gets the whole wait.
    LockResult r = LockCatalogue(app, waitSeconds);
    if (!r.taken && readOnlyFolder(app.dataDir.string())) r.taken = true;
    // A database in a folder that is not there cannot be written: the
    // command finds no database.
    const std::string db = ctx.dbGiven ? app.user.sCurrentDB : CurrentDbSetting(app);
    const std::string dbFolder = std::filesystem::path(db).parent_path().string();
    // The database is locked only when the catalogue lock was had, a database is named and its
    // folder exists; otherwise r stays the catalogue's result, so a missing folder still lets the
    // command run.
    if (r.taken && !db.empty() && std::filesystem::is_directory(dbFolder)) {
        r = LockUserDatabase(app, db, app.userLock, left());
        if (!r.taken && readOnlyFolder(dbFolder)) r.taken = true;
    }
    // The message is that of whichever lock was not had, converted from Windows-1252.
    if (!r.taken) std::cerr << "velmora-tool: " << Cp1252ToUtf8(r.message) << std::endl;
    return r.taken;
}

}  // namespace

bool LoadCatalogue(Context& ctx) {
    // Only the catalogue can fail the load; errors from the metal prices and the currencies are
    // not passed on.
    if (LoadMaster(ctx.app) != 0) return false;
    // Prices that cannot be read leave them unset; the metal commands say why.
    LoadMetalPrices(ctx.app);
    // Currencies and rates that cannot be read leave the built-in ones and
    // no rates; exchange-rates says why.
    LoadCurrencies(ctx.app);
    return true;
}

bool OpenDatabase(Context& ctx) {
    // Without --db the path is read from the settings on each call, replacing whatever sCurrentDB
    // held.
    if (!ctx.dbGiven) ctx.app.user.sCurrentDB = CurrentDbSetting(ctx.app);
    if (!FileExists(ctx.app.user.sCurrentDB)) {
        Fail("no user database at " + ctx.app.user.sCurrentDB);
        return false;
    }
    return OpenUserDatabase(ctx.app) == 0;
}

}  // namespace velmora::tool

using namespace velmora;

int main(int argc, char** argv) {
    velmora::PrepareHeapForLargeTables();
    QCoreApplication qapp(argc, argv);
    std::string dataDir, settingsFile, dbFile, today;
    bool answerNo = false;
    double waitSeconds = 10;
    int i = 1;
    // Options are read only up to the first word that is not one; that word is the command and
    // every later word goes to it, so "stats --db x" gives stats two arguments and it fails.
    for (; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word as the option's value; an option at the end of the line prints the
        // usage and ends with status 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--data") {
            if (!value(dataDir)) return tool::Usage();
        } else if (a == "--settings") {
            if (!value(settingsFile)) return tool::Usage();
        } else if (a == "--db") {
            if (!value(dbFile)) return tool::Usage();
        } else if (a == "--today") {
            if (!value(today)) return tool::Usage();
        } else if (a == "--no") {
            answerNo = true;
        } else if (a == "--wait") {
            std::string text;
            if (!value(text)) return tool::Usage();
            char* end = nullptr;
            waitSeconds = std::strtod(text.c_str(), &end);
            // Rejects an empty value, trailing text such as "5s", negatives and NaN, since NaN
            // compares false with 0.
            if (text.empty() || *end != '\0' || !(waitSeconds >= 0)) return tool::Fail("--wait wants seconds, not " + text);
        } else if (a == "--help" || a == "-h") {
            // The comma operator prints the usage and then gives status 0 instead of its 2.
            return tool::Usage(), 0;
        } else {
            break;
        }
    }
    if (i >= argc) return tool::Usage();
    auto cmd = tool::Commands().find(argv[i]);
    if (cmd == tool::Commands().end()) return tool::Fail(std::string("unknown command ") + argv[i]);

    Locale locale;  // "." decimal point, "," thousands, "/" dates, M/d/yyyy
    SystemClock systemClock;
    std::unique_ptr<FixedClock> fixedClock;
    if (!today.empty()) {
        double ole = 0;
        Locale iso;
        // Reads --today with the date parser by swapping in a year-first pattern and "-" as
        // separator; the day becomes the FixedClock's today.
        iso.shortDate = "yyyy/MM/dd";
        iso.dateSep = "-";
        if (!ParseDate(today, iso, ole)) return tool::Fail("--today wants YYYY-MM-DD, not " + today);
        fixedClock = std::make_unique<FixedClock>(ole);
    }
    // With --today every date the program takes as today comes from the fixed day; otherwise from
    // the system clock.
    Clock& clock = fixedClock ? static_cast<Clock&>(*fixedClock) : systemClock;

    std::unique_ptr<QtSettingsStore> settings =
        settingsFile.empty() ? std::make_unique<QtSettingsStore>()
                             : std::make_unique<QtSettingsStore>(QString::fromStdString(settingsFile));
    // A relative --data is made absolute against the current directory before anything is read
    // from it.
    std::filesystem::path dir = dataDir.empty() ? DataFolder() : std::filesystem::absolute(dataDir);
    if (!std::filesystem::is_directory(dir)) return tool::Fail("no program folder " + dir.string());

    tool::ConsoleUi ui(answerNo);
    App app(ui, *settings, clock, locale, dir);
    app.programName = "velmora-tool";
    app.converter = &ExchangeConverter();
    ReadConfig(app);
    InstallValueHistory(app);
    // The command's arguments are the words after the command name.
    tool::Context ctx{app, {argv + i + 1, argv + argc}, !dbFile.empty()};
    // Made absolute and stored before the locks, so TakeLocks, RecoverPending and OpenDatabase all
    // use the same path.
    if (ctx.dbGiven) app.user.sCurrentDB = std::filesystem::absolute(dbFile).string();
    // Commands registered without databases skip both the locks and the recovery of interrupted
    // saves.
    if (cmd->second.databases) {
        // Status 3 tells a busy lock apart from the status 2 of a bad command line.
        if (!tool::TakeLocks(ctx, waitSeconds, cmd->second.readsOnly)) return 3;
        // A commit that a crash or a failure left in either database is
        // finished or undone before anything is read.
        const std::string inventory = ctx.dbGiven ? app.user.sCurrentDB : CurrentDbSetting(app);
        // Runs only once both locks are held, so no other program is in the middle of a save of
        // either database.
        if (ErrorInfo e = RecoverPending(app, inventory))
            return tool::Fail("cannot finish an interrupted save of " + e.path + ": " + e.description);
    }

    int status = 0;
    try {
        status = cmd->second.run(ctx);
    } catch (const ProgramEnded& e) {
        // A ProgramEnded that carries 0 becomes 1, so an early end is never reported as success.
        status = e.status == 0 ? 1 : e.status;
    } catch (const std::bad_alloc&) {
        // The failing command line is rebuilt from argv for the message.
        std::string command = argv[i];
        for (int a = i + 1; a < argc; ++a) command += std::string(" ") + argv[a];
        status = tool::Fail("not enough memory to finish " + command + "; the databases keep what was last saved");
    }
    // Settings are synced after the command whatever its status, also after a caught exception,
    // but not on the early returns above.
    settings->sync();
    return status;
}
