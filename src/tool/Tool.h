#pragma once
// velmora-tool: the batch command line. Each command lives in a file of its
// own and registers itself with VELMORA_TOOL_COMMAND.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "store/App.h"

namespace velmora::tool {

// What a command gets: the program state and its own arguments.
struct Context {
    App& app;
    std::vector<std::string> args;
    bool dbGiven = false;  // --db was given
};

// Loads the catalogue; false when it could not be read (already reported).
bool LoadCatalogue(Context& ctx);
// Opens the user database of --db or CurrentDB; false when none could be opened.
bool OpenDatabase(Context& ctx);
// Prints a failure to standard error and returns the exit status 2.
int Fail(const std::string& message);
// "0,3" or "owned,sold": the statuses to count, by status code.
bool ReadStatuses(const std::string& text, std::array<bool, 5>& out);
// "-1" (every collection) or a collection position below count.
bool ReadCollection(const std::string& text, int16_t count, int32_t& out);
// The options of the commands that pick records: --out FILE, --status LIST
// and --collection N, as given (empty when not). False, with the failure
// printed, on anything else.
struct PickOptions {
    std::string out, status, collection;
};
bool ReadPickOptions(const std::string& command, const std::vector<std::string>& args, PickOptions& out);
// Writes text to the file out (made absolute), never over a file of the
// open data (store/Outputs.h); a failure is reported and gives the exit
// status 2.
int WriteOut(const App& app, const std::string& out, const std::string& text);

using CommandFn = std::function<int(Context&)>;
struct Command {
    std::string usage;  // "value GRADE COIN [--interpolate on|off]"
    std::string help;
    CommandFn run;
    // A command that reads and writes neither database runs without their
    // locks (and without finishing a save another program left).
    bool databases = true;
    // A command that writes neither database runs on a folder that cannot
    // be written (a read-only disk, a backup medium) without its lock.
    bool readsOnly = false;
};
std::map<std::string, Command>& Commands();

struct Registrar {
    Registrar(const std::string& name, Command c) { Commands()[name] = std::move(c); }
};

}  // namespace velmora::tool

#define VELMORA_TOOL_CONCAT2(a, b) a##b
#define VELMORA_TOOL_CONCAT(a, b) VELMORA_TOOL_CONCAT2(a, b)
#define VELMORA_TOOL_COMMAND(name, usage, help, fn)                                                  \
    static ::velmora::tool::Registrar VELMORA_TOOL_CONCAT(velmora_tool_cmd_, __LINE__)(name, \
                                                                                         {usage, help, fn})
#define VELMORA_TOOL_READING_COMMAND(name, usage, help, fn)                                    \
    static ::velmora::tool::Registrar VELMORA_TOOL_CONCAT(velmora_tool_cmd_, __LINE__)(name, \
                                                                                         {usage, help, fn, true, true})
#define VELMORA_TOOL_COMMAND_WITHOUT_DATABASES(name, usage, help, fn)                          \
    static ::velmora::tool::Registrar VELMORA_TOOL_CONCAT(velmora_tool_cmd_, __LINE__)(name, \
                                                                                         {usage, help, fn, false})
