#include "inventory/HeldRecords.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace velmora {

namespace {
std::uintptr_t AddressOf(const InventoryRec& r) { return reinterpret_cast<std::uintptr_t>(&r); }

void Mix(std::size_t& seed, std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }
}  // namespace

std::size_t HeldRecords::Identity(const InventoryRec& r) {
    std::hash<std::string> hs;
    std::size_t seed = 0;
    for (const std::string* s : {&r.sCountry, &r.sCategory, &r.sType, &r.sMint, &r.sVariety}) Mix(seed, hs(*s));
    Mix(seed, std::hash<int>{}(r.iYear));
    return seed;
}

bool HeldRecords::Matches(const Held& h, const InventoryRec& r) const {
    return h.address != 0 && h.address == AddressOf(r) && h.identity == Identity(r);
}

HeldRecords::HeldRecords(const UserDb& u, const std::vector<int32_t>& positions) {
    held_.reserve(positions.size());
    for (int32_t p : positions) {
        if (p < 0 || p >= u.lInventory()) {
            held_.push_back({});
            continue;
        }
        const InventoryRec& r = u.iInventory[static_cast<std::size_t>(p)];
        held_.push_back({AddressOf(r), Identity(r)});
    }
}

std::vector<int32_t> HeldRecords::Positions(const UserDb& u) const {
    std::unordered_map<std::uintptr_t, int32_t> where;
    where.reserve(u.iInventory.size());
    for (int32_t i = 0; i < u.lInventory(); ++i) where.emplace(AddressOf(u.iInventory[static_cast<std::size_t>(i)]), i);
    std::vector<int32_t> out;
    out.reserve(held_.size());
    for (const Held& h : held_) {
        auto it = h.address ? where.find(h.address) : where.end();
        bool found = it != where.end() && Matches(h, u.iInventory[static_cast<std::size_t>(it->second)]);
        out.push_back(found ? it->second : -1);
    }
    return out;
}

int32_t HeldRecords::Position(const UserDb& u, std::size_t i) const {
    if (i >= held_.size() || held_[i].address == 0) return -1;
    for (int32_t p = 0; p < u.lInventory(); ++p)
        if (Matches(held_[i], u.iInventory[static_cast<std::size_t>(p)])) return p;
    return -1;
}

}  // namespace velmora
