#pragma once
// Inventory records that an open window keeps hold of while the inventory
// changes elsewhere. Positions in iInventory move when records are inserted
// or removed around them; a record's identity does not, and is never given
// to another record, so a window holds the identities and asks for the
// current positions when it acts.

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

    std::size_t Size() const { return held_.size(); }
    bool Empty() const { return held_.empty(); }

    // The current position of every held record, in the order held; -1 for
    // a record that is no longer in the table.
    std::vector<int32_t> Positions(const UserDb& u) const;
    // The current position of one held record, or -1.
    int32_t Position(const UserDb& u, std::size_t i) const;

private:
    std::vector<RecordRef> held_;
};

}  // namespace velmora
