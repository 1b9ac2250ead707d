#pragma once
// Group modify: a new status and/or collection, deletion, or new market
// values for a group of inventory records picked in the collection manager.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inventory/HeldRecords.h"
#include "store/App.h"

namespace velmora {

inline constexpr const char* kDeleteCoinsTitle = "Delete Coins";
inline constexpr const char* kDeleteCoinsPrompt =
    "These coins will be permanently removed from your inventory!  Are you sure?";

// The collection chooser: "Inventory" carrying -1, then every collection in
// table order carrying its index.
std::vector<std::pair<std::string, int32_t>> ModifyCollectionChoices(const UserDb& u);

// The records group modify works on. They are held, not their positions, so
// that the group still means the same records after the inventory changed
// elsewhere; a record removed meanwhile drops out of every command.
class GroupModify {
public:
    GroupModify() = default;
    // The collection manager's selected lines, each with its record's position.
    GroupModify(const UserDb& u, std::vector<std::pair<std::string, int32_t>> lines);

    const std::vector<std::pair<std::string, int32_t>>& Lines() const { return lines_; }
    // The lines of the records still in the table, in list order.
    std::vector<std::string> LiveLines(const UserDb& u) const;
    // The current positions of the records still in the table, in list order.
    std::vector<int32_t> Records(const UserDb& u) const;

    // Gives every record the status (0 to 4; any other value leaves it) and
    // the collection (nullopt leaves it; -1 empties it; an index names that
    // collection, and an index outside the table leaves it). Marks the
    // inventory changed when either is given and there are records; returns
    // whether a record was changed.
    bool Move(UserDb& u, int16_t status, std::optional<int32_t> collection) const;
    // The market value of each record's coin in its grade, where the coin is
    // in the catalogue and the value is above 0. Returns the number changed.
    int32_t UpdateValues(App& app) const;
    // Removes the records in one pass, keeping the others in their order.
    // Returns what DeleteInventoryRecords returns.
    std::vector<int32_t> Delete(UserDb& u) const;

private:
    std::vector<std::pair<std::string, int32_t>> lines_;
    HeldRecords held_;
};

// Removes the records at the given positions of iInventory in one pass; the
// positions may come in any order, repeated or outside the table (ignored).
// Marks the inventory changed when a record was removed. Returns the removals
// as positions taken one after the other (each after the earlier ones closed
// their gaps), for windows that hold positions and follow single removals.
std::vector<int32_t> DeleteInventoryRecords(UserDb& u, const std::vector<int32_t>& positions);

}  // namespace velmora
