#pragma once
// Full-size databases for benchmarks: a catalogue of 32,767 coins with
// their value rows over a spread of countries, categories and types, using
// every grade, mint mark and grading service, and an inventory of 32,767
// records with notes. The tables are in key order with consistent indexes,
// as the program itself would have built them.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "store/Records.h"

namespace velmora::bench {

struct GenerateOptions {
    int32_t coins = kMaxRecords;
    int32_t inventory = kMaxRecords;
    int16_t collections = 24;
    uint32_t seed = 20261213;
};

// Fills an empty catalogue.
void GenerateCatalogue(MasterDb& m, const Locale& loc, const GenerateOptions& o = {});
// Fills an empty user database from the catalogue's coins.
void GenerateInventory(const MasterDb& m, UserDb& u, const Locale& loc, const GenerateOptions& o = {});

// Writes both databases into dir: the eight catalogue files, main.inv,
// main.col, and velmora.ini (the settings file with both version marks, for
// velmora-tool --settings). Returns an empty text or what failed.
std::string WriteDatabases(const std::filesystem::path& dir, const GenerateOptions& o = {});

// A Ui that shows nothing and answers every question with its first button.
class NullUi : public Ui {
public:
    Answer Message(std::string_view, std::string_view, Icon, Buttons b, int) override {
        return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void SetStatus(std::string_view) override {}
    Pointer GetPointer() const override { return p_; }
    void SetPointer(Pointer p) override { p_ = p; }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

private:
    Pointer p_ = Pointer::Default;
};

// A settings store that holds nothing: every setting reads its default.
class NoSettings : public SettingsStore {
public:
    std::string Get(std::string_view, std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    void Set(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace velmora::bench
