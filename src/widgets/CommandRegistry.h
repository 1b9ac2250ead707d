#pragma once
// Commands that open windows. The folder that owns a window registers the
// command that opens it (its Register.cpp); the menus, the panel and the
// windows of other folders run the command and need none of its headers.
//
// A command is a typed key, declared once in widgets/Commands.h:
//   inline constexpr Command<InventoryListRequest> kInventoryList{"InventoryList"};
// The key carries the type of the command's argument (none: Command<>), so
// registering a handler for another type, or running the command with
// another argument, does not compile:
//   wm.commands().add(command::kInventoryList, [&](const InventoryListRequest& r) { ... });
//   wm().commands().run(command::kInventoryList, InventoryListRequest{type, coll, status});

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace velmora {

template <class Arg = void>
struct Command {
    const char* name;
};

class CommandRegistry {
public:
    template <class Arg>
        requires(!std::is_void_v<Arg>)
    void add(Command<Arg> command, std::type_identity_t<std::function<void(const Arg&)>> handler) {
        put(command.name, typeid(Arg), [h = std::move(handler)](const void* arg) { h(*static_cast<const Arg*>(arg)); });
    }
    void add(Command<> command, std::function<void()> handler) {
        put(command.name, typeid(void), [h = std::move(handler)](const void*) { h(); });
    }

    // Runs a registered command; false (and nothing happens) when nothing
    // registered it.
    template <class Arg>
        requires(!std::is_void_v<Arg>)
    bool run(Command<Arg> command, const std::type_identity_t<Arg>& arg) const {
        return call(command.name, typeid(Arg), &arg);
    }
    bool run(Command<> command) const { return call(command.name, typeid(void), nullptr); }

private:
    using Handler = std::function<void(const void*)>;
    struct Entry {
        std::type_index type;
        Handler handler;
    };
    void put(const char* name, std::type_index type, Handler handler);
    bool call(const char* name, std::type_index type, const void* arg) const;

    std::map<std::string, Entry> handlers_;
};

}  // namespace velmora
