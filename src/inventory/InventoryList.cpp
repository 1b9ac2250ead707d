/*
 * Computes what the inventory list window shows from the master catalogue and the user's inventory
 * table. A view's rows are picked by exact status, by the type's names (TypeIdentityOf,
 * BelongsToType) and by a collection name, and can then be reordered by premium over melt. Records
 * tie to a type and a collection only through stored name strings, not indexes, so a renamed type
 * or collection changes what matches. Row texts, the selected record's statistics, the series line
 * and the captions are derived from one record or one view at a time.
 */
#include "inventory/InventoryList.h"

#include <algorithm>

#include "inventory/MasterList.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

namespace {
// Shorthand for IntText, used for every count and record number below.
std::string Plain(long long v) { return IntText(v); }
}  // namespace

TypeIdentity TypeIdentityOf(const MasterDb& m, int32_t type) {
    TypeIdentity id;
    // An out-of-range type leaves all three names empty, so BelongsToType then matches only
    // records whose type, category and country are all empty.
    if (type < 0 || type >= m.iTypes()) return id;
    const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
    id.type = t.sName;
    // A missing category or country leaves the later names empty instead of failing.
    if (const CategoryRec* c = CategoryOf(m, t)) {
        id.category = c->sName;
        if (const CountryRec* k = CountryOf(m, *c)) id.country = k->sAbbrev;
    }
    return id;
}

bool BelongsToType(const InventoryRec& r, const TypeIdentity& t) {
    return r.sType == t.type && r.sCategory == t.category && r.sCountry == t.country;
}

bool BelongsToCollection(const InventoryRec& r, const UserDb& u, int32_t collection) {
    // Any negative collection means all of them; an index past the table matches nothing. Matching
    // is by name, so a record matches every collection that shares its name.
    if (collection < 0) return true;
    if (collection >= u.iCollections()) return false;
    return r.sCollection == u.iCollection[static_cast<std::size_t>(collection)].sName;
}

std::vector<int32_t> ListInventory(const MasterDb& m, const UserDb& u, int32_t type, int32_t collection,
                                   int16_t status) {
    std::vector<int32_t> out;
    // The type's names are looked up once; each record is then compared by its stored strings and
    // its exact status.
    const TypeIdentity id = TypeIdentityOf(m, type);
    const int32_t n = u.lInventory();
    for (int32_t i = 0; i < n; ++i) {
        const InventoryRec& r = u.iInventory[static_cast<std::size_t>(i)];
        if (r.iStatus == status && BelongsToType(r, id) && BelongsToCollection(r, u, collection)) out.push_back(i);
    }
    return out;
}

void SortByPremium(std::vector<int32_t>& rows, const MeltIndex& index, const MetalPrices& p, const UserDb& u) {
    // Each row is paired with its premium once, so the comparator never recomputes melt values.
    std::vector<std::pair<double, int32_t>> keyed;
    keyed.reserve(rows.size());
    for (int32_t i : rows) {
        const InventoryRec& r = u.iInventory[static_cast<std::size_t>(i)];
        keyed.emplace_back(Premium(r.dValue, MeltPerCoin(p, index.Of(r))), i);
    }
    // Positive premiums sort before zero or negative ones, and within each group the greater
    // premium comes first; stable_sort keeps table order for equal premiums. Premiums 3, 0, 8, -2
    // come out as 8, 3, 0, -2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const bool am = a.first > 0, bm = b.first > 0;
        return am != bm ? am : a.first > b.first;
    });
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = keyed[k].second;
}

InventoryRow InventoryRowOf(const InventoryRec& r, const Locale& loc) {
    InventoryRow row;
    row.date = YearText(r.iYear, loc);
    row.mint = " " + std::string(Trim(r.sMint));
    row.variety = " " + std::string(Trim(r.sVariety));
    row.qty = Plain(r.iQty);
    row.grade = r.sGrade;
    // The value is the total for the quantity: dValue 12.5 with iQty 4 shows 50.00 with the
    // locale's separators.
    row.value = FormatNumber(r.dValue * r.iQty, "###,###,##0.00", loc);
    return row;
}

RecordStats RecordStatsOf(const InventoryRec& r, int32_t index, const Locale& loc) {
    RecordStats s;
    s.heading = YearText(r.iYear, loc) + std::string(Trim(r.sMint)) + " " + std::string(Trim(r.sVariety));
    // Record numbers are 1-based: index 0 shows 1.
    s.recNo = Plain(static_cast<long long>(index) + 1);
    // Held in single precision, as the panel always has.
    const float v = static_cast<float>(r.dValue * r.iQty);
    const float c = static_cast<float>(r.dCost * r.iQty);
    const float p = v - c;
    // A zero cost gives 0% instead of a division by zero. Value 12.50 and cost 10.00 at quantity 2
    // give v 25, c 20, profit 5 and 25.00%.
    const float pct = c == 0 ? 0.0f : p / c * 100.0f;
    s.value = loc.currencySymbol + FormatSingle(v, "###,###,##0.00", loc);
    s.cost = loc.currencySymbol + FormatSingle(c, "###,###,##0.00", loc);
    s.profitDol = loc.currencySymbol + FormatSingle(p, "###,###,##0.00", loc);
    s.profitPct = FormatSingle(pct, "###,###,##0.00", loc) + "%";
    return s;
}

RecordStats NoRecordStats() {
    RecordStats s;
    s.heading = "No coin selected";
    return s;
}

SeriesCounts CountSeries(const MasterDb& m, const UserDb& u, int32_t type, int32_t collection) {
    SeriesCounts c;
    const int32_t nc = m.lCoins();
    // Master coins are counted by type index, while the inventory below is matched by names, so
    // the two counts can disagree when the names differ.
    for (int32_t i = 0; i < nc; ++i)
        if (m.mCoin[static_cast<std::size_t>(i)].iType == type) ++c.masterCoins;
    const TypeIdentity id = TypeIdentityOf(m, type);
    for (const InventoryRec& r : u.iInventory) {
        if (!BelongsToType(r, id) || !BelongsToCollection(r, u, collection)) continue;
        // Only owned records add their quantity; the other statuses count records, and any status
        // outside the five named ones is ignored.
        switch (r.iStatus) {
            case kOwned: ++c.owned; c.ownedQty += r.iQty; break;
            case kWanted: ++c.wanted; break;
            case kOnOrder: ++c.onOrder; break;
            case kToBeSold: ++c.toSell; break;
            case kSold: ++c.sold; break;
            default: break;
        }
    }
    return c;
}

std::string SeriesLine(const SeriesCounts& c) {
    // Only a count of exactly 1 takes the singular: 12 coins with 5 owned units in 3 records give
    // '12 coins in series; 5 owned (3 different); ...'.
    return Plain(c.masterCoins) + (c.masterCoins == 1 ? " coin in series; " : " coins in series; ") +
           Plain(c.ownedQty) + " owned (" + Plain(c.owned) + " different); " + Plain(c.wanted) + " wanted; " +
           Plain(c.onOrder) + " on order; " + Plain(c.toSell) + " to sell; " + Plain(c.sold) + " sold.";
}

namespace {
// Null for a negative or out-of-range collection, which the caption and the title treat as all
// collections.
const std::string* CollectionName(const UserDb& u, int32_t collection) {
    if (collection < 0 || collection >= u.iCollections()) return nullptr;
    return &u.iCollection[static_cast<std::size_t>(collection)].sName;
}
const char* StatusWord(int16_t status) {
    // Statuses outside 0 to 4 get an empty word instead of indexing past kStatusNames.
    return status >= 0 && status < 5 ? kStatusNames[static_cast<std::size_t>(status)] : "";
}
}  // namespace

std::string InventoryCaption(const UserDb& u, int32_t collection) {
    const std::string* name = CollectionName(u, collection);
    return name ? "Inventory Detail  (" + *name + ")" : "Inventory Detail";
}

std::string InventoryTitle(const UserDb& u, int32_t collection, int16_t status) {
    const std::string* name = CollectionName(u, collection);
    return name ? *name + " - Coins " + StatusWord(status) : std::string("All Coins ") + StatusWord(status);
}

std::string DeleteRecordPrompt(const InventoryRec& r, const Locale& loc) {
    // Unlike the row texts, the mint mark and variety are used untrimmed here.
    return "This coin will be permanently removed from your inventory!\r\n\r\nCoin: " + YearText(r.iYear, loc) +
           r.sMint + " " + r.sVariety;
}

ErrorInfo DeleteInventoryRecord(UserDb& u, int32_t index) {
    // An out-of-range index returns error 9 and leaves the table and its change state untouched.
    if (index < 0 || index >= u.lInventory()) return MakeError(9);
    u.iInventory.erase(static_cast<std::size_t>(index));
    // The removal is reported after the erase, with the removed position, so the table is already
    // shorter when it is reported.
    u.Changed(Change::Remove(TableId::Inventory, index));
    return {};
}

}  // namespace velmora
