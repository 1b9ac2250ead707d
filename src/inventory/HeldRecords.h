#pragma once
// Inventory records that an open window keeps hold of while the inventory
// changes elsewhere. Positions in iInventory move when records are inserted
// or removed around them; the records themselves stay where they are in
// memory (Table keeps them behind pointers), so a window holds on to the
// records and asks for their current positions when it acts.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/Records.h"

namespace velmora {

class HeldRecords {
public:
    HeldRecords() = default;
    // Holds the records at the given positions of iInventory, in that order;
    // a position outside the table is held as a record that is gone.
    HeldRecords(const UserDb& u, const std::vector<int32_t>& positions);

    std::size_t size() const { return held_.size(); }
    bool empty() const { return held_.empty(); }

    // The current position of every held record, in the order held; -1 for
    // a record that is no longer in the table.
    std::vector<int32_t> Positions(const UserDb& u) const;
    // The current position of one held record, or -1.
    int32_t Position(const UserDb& u, std::size_t i) const;

private:
    struct Held {
        std::uintptr_t address = 0;  // 0: gone when held
        std::size_t identity = 0;
    };
    // The parts of a record that no window edits in place: a record found at
    // a held address must still carry them, or the address has been reused
    // by another record after the held one was removed.
    static std::size_t Identity(const InventoryRec& r);
    bool Matches(const Held& h, const InventoryRec& r) const;

    std::vector<Held> held_;
};

}  // namespace velmora
