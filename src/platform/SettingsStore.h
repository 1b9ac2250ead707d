#pragma once
// The per-user settings store: text values addressed by section and key
// under the application name Velmora. Values are UTF-8.

#include <string>
#include <string_view>

namespace velmora {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Get(std::string_view section, std::string_view key,
                            std::string_view fallback = {}) const = 0;
    virtual void Set(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace velmora
