#pragma once
// Platform adapters that need only QtCore: the settings store, the data
// folder and the regional settings.

#include <QLocale>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <memory>

#include "platform/Locale.h"
#include "platform/SettingsStore.h"

namespace velmora {

// QSettings under organisation and application Velmora, or an INI file.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                // the user's settings
    explicit QtSettingsStore(const QString& iniFile);  // an INI file
    std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const override;
    void Set(std::string_view section, std::string_view key, std::string_view value) override;
    void sync();

private:
    std::unique_ptr<QSettings> s_;
};

// The program folder: $VELMORA_HOME when set, else the user's application
// data folder. The folder is created when missing.
std::filesystem::path DataFolder();

// The separators and short date form of a Qt locale, and of the system's
// regional settings.
Locale LocaleOf(const QLocale& q);
Locale SystemLocale();

}  // namespace velmora
