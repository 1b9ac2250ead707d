#pragma once
// The catalogue a new installation starts with.

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/App.h"

namespace velmora {

// The starter catalogue's exchange file: $VELMORA_STARTER when set, else
// ../share/velmora/starter.csf beside an installed program, else
// data/starter.csf beside the program (../data or data), else the one in
// the source tree. Empty when none is found.
std::filesystem::path StarterCataloguePath();

// The parts of the starter catalogue a collector chooses among: the coins
// of the United States, Canada, the euro countries and the United Kingdom,
// and the bullion coins of every country.
enum class StarterRegion : uint8_t { Us, Canada, Euro, Uk, Bullion };
inline constexpr std::size_t kStarterRegionCount = 5;
using StarterRegions = std::bitset<kStarterRegionCount>;

struct StarterRegionInfo {
    StarterRegion region;
    std::string_view key;      // as velmora-tool takes it: "us"
    std::string_view caption;  // as the first run shows it: "United States"
};
inline constexpr std::array<StarterRegionInfo, kStarterRegionCount> kStarterRegionInfo{{
    {StarterRegion::Us, "us", "United States"},
    {StarterRegion::Canada, "canada", "Canada"},
    {StarterRegion::Euro, "euro", "Euro"},
    {StarterRegion::Uk, "uk", "United Kingdom"},
    {StarterRegion::Bullion, "bullion", "Bullion"},
}};

inline StarterRegions AllStarterRegions() { return StarterRegions().set(); }
inline bool Has(const StarterRegions& regions, StarterRegion r) { return regions.test(static_cast<std::size_t>(r)); }
inline void Add(StarterRegions& regions, StarterRegion r) { regions.set(static_cast<std::size_t>(r)); }

// "us,euro" (keys separated by commas, blanks and case ignored); nullopt
// when a key is unknown or none is given.
std::optional<StarterRegions> ParseStarterRegions(std::string_view list);

// The region of a category of the starter catalogue: Bullion for a bullion
// category, else by its country (US, CAN, GBR, a country whose currency is
// the Euro); nullopt for a country of none of them.
std::optional<StarterRegion> RegionOf(const CountryRec& country, const CategoryRec& category);

// Creates the empty catalogue files and imports the chosen regions of the
// starter catalogue quietly, as an installer would, on a first run (the
// shell's InstallStarterCatalogue). False when the starter file was not
// found or could not be read: the empty catalogue is left.
bool InstallStarter(App& app, const StarterRegions& regions = AllStarterRegions());

// What adding regions did.
struct StarterAdded {
    bool done = false;     // the starter file was read and the catalogue saved
    int32_t countries = 0, categories = 0, types = 0, coins = 0;
};

// Adds the chosen regions of the starter file to the catalogue in memory
// and saves it. Only what is missing is added: a country (by abbreviation),
// category (by name in its country), type (by name in its category), coin
// (by its key), mint mark, grade or grading service already there is left
// as it is, with every change the user made to it. Categories of a country
// of no region are added whatever the choice.
StarterAdded AddStarterRegions(App& app, const std::filesystem::path& starter, const StarterRegions& regions);

}  // namespace velmora
