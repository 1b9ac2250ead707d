/*
 * Moves the options record to and from the Config settings, tests stored version texts against the
 * conversion thresholds, and keeps the status bar's price line in step with LastUpdate. ReadConfig
 * and SaveConfig handle the same four options in opposite directions. ShowPriceDate only reads
 * LastUpdate; StampPriceDate writes it first. Both price-line functions show kMsgNoMarketValues
 * while every value cell of the catalogue is zero.
 */
#include "store/Settings.h"

#include "platform/Cp1252.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

namespace {
// Any stored text other than exactly "False" reads as on, so the three options read through this
// default to on.
bool ReadFlag(const App& app, const char* key) { return app.settings.Get(setting::kConfig, key) != "False"; }
void WriteFlag(App& app, const char* key, bool v) { app.settings.Set(setting::kConfig, key, v ? "True" : "False"); }
}  // namespace

void ReadConfig(App& app) {
    app.config.bInterpolate = ReadFlag(app, setting::kInterpolate);
    app.config.bRoundValues = ReadFlag(app, setting::kRound);
    app.config.bPromptBackup = ReadFlag(app, setting::kPromptBackup);
    // Off unless set.
    app.config.bMeltFloor = app.settings.Get(setting::kConfig, setting::kMeltFloor) == "True";
}

void SaveConfig(App& app) {
    WriteFlag(app, setting::kInterpolate, app.config.bInterpolate);
    WriteFlag(app, setting::kRound, app.config.bRoundValues);
    WriteFlag(app, setting::kPromptBackup, app.config.bPromptBackup);
    WriteFlag(app, setting::kMeltFloor, app.config.bMeltFloor);
}

bool MasterNeedsConversion(std::string_view version) {
    // A blank version asks for no conversion; otherwise "1.65" reads as 1.65, which is below 1.7,
    // so it converts.
    return !Trim(version).empty() && LeadingNumber(version) < 1.7;
}

bool InventoryNeedsConversion(std::string_view version) { return LeadingNumber(version) < 1.6; }

std::string CurrentDbSetting(const App& app) {
    return app.settings.Get(setting::kDatabase, setting::kCurrentDB, app.DataFile("main.inv"));
}

bool AnyMarketValue(const MasterDb& m) {
    for (const ValueRow& row : m.mValue)
        for (int k = 0; k < kValueColumns; ++k)
            if (row[static_cast<std::size_t>(k)] != 0) return true;
    return false;
}

void ShowPriceDate(App& app) {
    if (!AnyMarketValue(app.master)) {
        app.ui.SetValuesLabel(kMsgNoMarketValues);
        return;
    }
    std::string text = app.settings.Get(setting::kValues, setting::kLastUpdate);
    double date = app.clock.Today();
    double parsed = 0;
    // An empty or unreadable LastUpdate leaves today's date in place.
    if (!text.empty() && ParseDate(text, app.locale, parsed)) date = parsed;
    app.ui.SetValuesLabel("Coin prices current through " + ShortDate(date, app.locale));
}

void StampPriceDate(App& app) {
    std::string today = ShortDate(app.clock.Today(), app.locale);
    // The stored text goes through Cp1252ToUtf8, while the label below uses ShortDate's text as it
    // came.
    app.settings.Set(setting::kValues, setting::kLastUpdate, Cp1252ToUtf8(today));
    app.ui.SetValuesLabel(AnyMarketValue(app.master) ? "Coin prices current through " + today
                                                     : std::string(kMsgNoMarketValues));
}

}  // namespace velmora
