/*
 * Carries out the collection manager's group commands on inventory records that are held by
 * identity rather than by position. The constructor keeps the selected lines and holds their
 * records through HeldRecords. Each command first calls Records to turn the held records into
 * current positions, dropping the ones that are gone, then edits or removes those records and
 * reports the change to the user database. DeleteInventoryRecords also serves callers that have
 * plain positions.
 */
#include "inventory/GroupModify.h"

#include "store/Keys.h"
#include "values/Values.h"

namespace velmora {

std::vector<std::pair<std::string, int32_t>> ModifyCollectionChoices(const UserDb& u) {
    std::vector<std::pair<std::string, int32_t>> out;
    out.reserve(u.iCollection.size() + 1);
    out.emplace_back("Inventory", -1);
    for (int32_t i = 0; i < u.iCollections(); ++i) out.emplace_back(u.iCollection[static_cast<std::size_t>(i)].sName, i);
    return out;
}

namespace {
// Drops the line texts and keeps the record positions in line order, which is what HeldRecords
// takes.
std::vector<int32_t> Positions(const std::vector<std::pair<std::string, int32_t>>& lines) {
    std::vector<int32_t> p;
    p.reserve(lines.size());
    for (const auto& l : lines) p.push_back(l.second);
    return p;
}
}  // namespace

GroupModify::GroupModify(const UserDb& u, std::vector<std::pair<std::string, int32_t>> lines)
    : lines_(std::move(lines)), held_(u, Positions(lines_)) {}

std::vector<int32_t> GroupModify::Records(const UserDb& u) const {
    std::vector<int32_t> out;
    // Records that are gone come back as -1 and are dropped here, so the result can be shorter
    // than the group.
    for (int32_t p : held_.Positions(u))
        if (p >= 0) out.push_back(p);
    return out;
}

std::vector<std::string> GroupModify::LiveLines(const UserDb& u) const {
    std::vector<std::string> out;
    const std::vector<int32_t> at = held_.Positions(u);
    // Lines and positions are paired by index, because HeldRecords keeps the order it was given.
    for (std::size_t i = 0; i < at.size() && i < lines_.size(); ++i)
        if (at[i] >= 0) out.push_back(lines_[i].first);
    return out;
}

bool GroupModify::Move(UserDb& u, int16_t status, std::optional<int32_t> collection) const {
    bool newStatus = status >= kOwned && status <= kSold;
    // An index past the table is treated as not given. A status outside kOwned..kSold is ignored.
    // With neither given, nothing changes.
    if (collection && *collection >= u.iCollections()) collection.reset();
    if (!newStatus && !collection) return false;
    // -1 becomes the empty name, which puts the records back in "Inventory".
    std::string name = collection && *collection >= 0 ? u.iCollection[static_cast<std::size_t>(*collection)].sName : "";
    std::vector<int32_t> records = Records(u);
    if (records.empty()) return false;
    for (int32_t p : records) {
        InventoryRec& r = u.iInventory[static_cast<std::size_t>(p)];
        if (newStatus) r.iStatus = status;
        if (collection) r.sCollection = name;
    }
    u.Changed(Change::Edit(TableId::Inventory));
    return true;
}

int32_t GroupModify::UpdateValues(App& app) const {
    int32_t changed = 0;
    for (int32_t p : Records(app.user)) {
        InventoryRec& r = app.user.iInventory[static_cast<std::size_t>(p)];
        // A record whose coin is not found in the catalogue keeps its value.
        int32_t coin = FindCoinForInventory(app.master, r, app.locale);
        if (coin < 0) continue;
        const float v = MeltFloored(app.master, app.config, &app.metalPrices, coin,
                                    GetCoinValue(app, r.sGrade, static_cast<int16_t>(coin)));
        // The comparison is made at float precision, so a stored value that rounds to the same
        // float is not counted. A result of 0 or below leaves the record as it is.
        if (v > 0 && v != static_cast<float>(r.dValue)) {
            r.dValue = v;
            ++changed;
        }
    }
    // One Revalue change is reported for the whole pass, and only when a record changed.
    if (changed > 0) app.user.Changed(Change::Revalue(TableId::Inventory));
    return changed;
}

std::vector<int32_t> GroupModify::Delete(UserDb& u) const { return DeleteInventoryRecords(u, Records(u)); }

std::vector<int32_t> DeleteInventoryRecords(UserDb& u, const std::vector<int32_t>& positions) {
    // Positions are flagged in a mask, so repeats and order do not matter and out-of-range
    // positions are ignored.
    std::vector<bool> doomed(u.iInventory.size(), false);
    for (int32_t p : positions)
        if (p >= 0 && p < u.lInventory()) doomed[static_cast<std::size_t>(p)] = true;
    std::vector<int32_t> removals;
    for (std::size_t p = 0; p < doomed.size(); ++p)
        if (doomed[p]) removals.push_back(static_cast<int32_t>(p) - static_cast<int32_t>(removals.size()));
    u.iInventory.erase_if([&](const InventoryRec&, std::size_t pos) { return doomed[pos]; });
    ChangeBatch batch{&u.changes};
    // One Remove change per removal, in order, is reported after the erase and while the batch is
    // alive.
    for (int32_t p : removals) u.Changed(Change::Remove(TableId::Inventory, p));
    return removals;
}

}  // namespace velmora
