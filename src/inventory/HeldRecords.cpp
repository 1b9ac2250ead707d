/*
 * Maps inventory records held as RecordRefs back to their current positions in iInventory.
 * Positions builds a fresh id-to-position map on each call, so it costs one pass over the table
 * plus one lookup per held record. Position finds a single record through RecordRef::Find.
 */
#include "inventory/HeldRecords.h"

#include <unordered_map>

namespace velmora {

HeldRecords::HeldRecords(const UserDb& u, const std::vector<int32_t>& positions) {
    held_.reserve(positions.size());
    for (int32_t p : positions) held_.push_back(RecordRef::At(u.iInventory, p));
}

std::vector<int32_t> HeldRecords::Positions(const UserDb& u) const {
    // One pass over the table, whatever the number held.
    std::unordered_map<RecordId, int32_t> where;
    where.reserve(u.iInventory.size());
    for (int32_t i = 0; i < u.lInventory(); ++i) where.emplace(u.iInventory.id(i), i);
    std::vector<int32_t> out;
    out.reserve(held_.size());
    for (const RecordRef& h : held_) {
        auto it = where.find(h.id);
        out.push_back(it == where.end() ? -1 : it->second);
    }
    return out;
}

int32_t HeldRecords::Position(const UserDb& u, std::size_t i) const {
    if (i >= held_.size()) return -1;
    RecordRef r = held_[i];
    return r.Find(u.iInventory);
}

}  // namespace velmora
