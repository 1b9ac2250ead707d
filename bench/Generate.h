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
#include "platform/Null.h"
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

}  // namespace velmora::bench
