#include "widgets/CommandRegistry.h"

namespace velmora {

void CommandRegistry::put(const char* name, std::type_index type, Handler handler) {
    handlers_.insert_or_assign(name, Entry{type, std::move(handler)});
}

bool CommandRegistry::call(const char* name, std::type_index type, const void* arg) const {
    auto it = handlers_.find(name);
    // Two keys of one name but other argument types never meet: each name is
    // declared once, in widgets/Commands.h.
    if (it == handlers_.end() || it->second.type != type) return false;
    Handler handler = it->second.handler;  // the command may register others
    handler(arg);
    return true;
}

}  // namespace velmora
