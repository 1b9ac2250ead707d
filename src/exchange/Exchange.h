#pragma once
// The exchange files of the catalogue (CSF), its market values (CVF) and
// the user database (UCSF): writers and merging readers.
//
// Every operation takes the caller code of the window that started it
// (see ExchangeView.h) and, optionally, that window. A negative code makes
// the operation quiet: no question, no completion message.

#include <cstdint>
#include <string>

#include "exchange/ExchangeView.h"
#include "store/App.h"

namespace velmora {

// What an operation did: whether the file was written or read to its end
// of reading, and the count its completion message gives.
struct ExchangeResult {
    bool done = false;
    int32_t count = 0;
    int16_t error = 0;  // the file error when the file could not be used
};

ExchangeResult exportCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);
ExchangeResult importCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);
// Reads a catalogue exchange file into app.master as importCSF merges it,
// quietly and without saving or announcing anything: for a catalogue that
// is only looked at. False when the file cannot be read or holds a corrupt
// record.
bool ReadCSF(App& app, const std::string& path);
ExchangeResult exportCVF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);
ExchangeResult importCVF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);
ExchangeResult exportUCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);
// Replaces the user database by the file's records. The window asks first
// (AskInitializeInventory); nothing is asked here.
ExchangeResult importUCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view = nullptr);

// The question before importUCSF replaces the user database: true for Yes.
bool AskInitializeInventory(Ui& ui);

// The completion messages, by the count an operation returned.
std::string CsfExportedText(int32_t count);
std::string CsfImportedText(int32_t count);
std::string CvfExportedText(int32_t count);
std::string CvfImportedText(int32_t count);
std::string UcsfExportedText(int32_t count);
std::string UcsfImportedText(int32_t count);

}  // namespace velmora
