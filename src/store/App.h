#pragma once
// Everything the operations of the program share: the two databases, the
// options, the report choice, the program folder and the platform. The
// application owns one; a test builds as many as it likes.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "store/Currencies.h"
#include "store/Records.h"

namespace velmora {

class DatabaseConverter;

// What the value history hears: the values of the inventory changed (a
// re-pricing, a detail edit), or a user database was opened.
enum class ValueEvent { Opened, Changed };

struct App {
    App(Ui& u, SettingsStore& s, Clock& c, Locale l, std::filesystem::path dir)
        : ui(u), settings(s), clock(c), locale(std::move(l)), dataDir(std::move(dir)) {}

    Ui& ui;
    SettingsStore& settings;
    Clock& clock;
    Locale locale;
    std::filesystem::path dataDir;  // the program folder

    MasterDb master;
    UserDb user;
    ConfigRec config;
    CurrentSel currentSel;
    // The current metal prices (values/Metal.h keeps their history).
    MetalPrices metalPrices;
    // The home currency, the currencies of the countries and the exchange
    // rates (values/Currency.h keeps their files). locale.currencySymbol
    // is the home currency's.
    Currencies currencies;
    // Rebuilds databases of older versions when they are loaded; without
    // one they are loaded as they are.
    const DatabaseConverter* converter = nullptr;

    // Told of every value event; empty, nothing is recorded (the program
    // and velmora-tool install the value history here).
    std::function<void(App&, ValueEvent)> valueEvent;
    void AnnounceValues(ValueEvent e) {
        if (valueEvent) valueEvent(*this, e);
    }

    // One writer at a time (store/Locks.h): the locks this program holds,
    // the name it writes into them, and whether it runs read-only because
    // another program had one of them.
    std::string programName = "velmora";
    FileLock catalogueLock;
    FileLock userLock;
    bool readOnly = false;
    // Read-only because the folder of a database cannot be written (a
    // read-only disk, a backup medium): no lock is held.
    bool readOnlyFolder = false;
    bool readOnlyNoticeShown = false;

    // A file in the program folder.
    std::string DataFile(std::string_view name) const { return (dataDir / name).string(); }
};

// A native path as a Windows-1252 text for messages and labels.
std::string PathText(const std::string& path);

}  // namespace velmora
