/*
 * Computes what the collections screens show from the user database: the sorted choice list, count
 * and money totals with their texts, the melt value, and the display lines of inventory records
 * filtered by status and collection. It also saves and deletes collection records. A collection
 * argument is an index into u.iCollection, and a negative index means the whole inventory. In the
 * totals, melt, save and delete functions, an index past the end yields empty totals, zero melt or
 * error 9. Record lines come grouped by status from 0 to 4, and a record with an empty category
 * stops the listing as corrupt.
 */
#include "inventory/Collections.h"

#include <algorithm>
#include <cctype>

#include "inventory/InventoryList.h"
#include "inventory/MasterList.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/Metal.h"

namespace velmora {

namespace {
// Compares letters without regard to case first, then puts the shorter string first, and falls
// back to Compare only for strings that differ just in case. For example, "abc" against "ABD"
// gives -1 at c<d, and "Ab" against "abc" gives -1 by length.
int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Compare(a, b);
}
}  // namespace

std::vector<std::pair<std::string, int32_t>> CollectionChoices(const UserDb& u) {
    std::vector<std::pair<std::string, int32_t>> out;
    out.reserve(u.iCollection.size() + 1);
    // The whole-inventory entry carries -1, which the other functions read as no collection
    // filter. Each collection keeps its u.iCollection index through the sort, and stable_sort
    // leaves the first entry ahead of any name that compares equal to it.
    out.emplace_back(kAllInventory, -1);
    for (int32_t i = 0; i < u.iCollections(); ++i) out.emplace_back(u.iCollection[static_cast<std::size_t>(i)].sName, i);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
    return out;
}

CollectionTotals ComputeTotals(const UserDb& u, int32_t collection) {
    CollectionTotals t;
    const std::string* name =
        collection >= 0 && collection < u.iCollections() ? &u.iCollection[static_cast<std::size_t>(collection)].sName
                                                         : nullptr;
    // A non-negative index beyond the list returns a default total instead of falling through to
    // count every record.
    if (collection >= 0 && !name) return t;
    for (const InventoryRec& r : u.iInventory) {
        if (name && r.sCollection != *name) continue;
        ++t.records;
        switch (r.iStatus) {
            case kOwned:
                // Only owned records add coins and money, with value and cost each weighted by
                // quantity. For example, 3 coins at value 10 and cost 4 add 30 and 12. The other
                // statuses count records, not coins.
                t.coins += r.iQty;
                t.value += r.dValue * r.iQty;
                t.cost += r.dCost * r.iQty;
                break;
            case kWanted: ++t.wanted; break;
            case kOnOrder: ++t.onOrder; break;
            case kToBeSold: ++t.toSell; break;
            case kSold: ++t.sold; break;
            default: break;
        }
    }
    return t;
}

double CollectionMelt(const MasterDb& m, const UserDb& u, int32_t collection, const MetalPrices& p) {
    const std::string* name =
        collection >= 0 && collection < u.iCollections() ? &u.iCollection[static_cast<std::size_t>(collection)].sName
                                                         : nullptr;
    if (collection >= 0 && !name) return 0;
    // Only owned records count toward melt, limited to the named collection when name is set. Only
    // the total of the per-metal result is returned.
    return MeltByMetal(MeltIndex(m), p, u, [name](const InventoryRec& r) {
               return r.iStatus == kOwned && (!name || r.sCollection == *name);
           }).total.melt;
}

// The format has no decimal places, so cents are not shown, and the currency symbol goes before
// the number.
std::string DollarTotal(double v, const Locale& loc) { return loc.currencySymbol + FormatNumber(v, "###,###,###,##0", loc); }

TotalsTexts TotalsTextsOf(const CollectionTotals& t, const Locale& loc) {
    TotalsTexts s;
    s.numRecs = FormatNumber(t.records, "###,###,##0", loc);
    s.numCoins = FormatNumber(t.coins, "###,###,##0", loc);
    s.value = DollarTotal(t.value, loc);
    s.cost = DollarTotal(t.cost, loc);
    const double profit = t.value - t.cost;
    s.profitDol = DollarTotal(profit, loc);
    // A zero cost shows 0.00% instead of dividing by zero. Otherwise, value 150 and cost 100 give
    // a profit of 50 and 50.00%.
    s.profitPct = t.cost == 0 ? "0.00%" : FormatNumber(profit / t.cost * 100.0, "###,###,##0.00", loc) + "%";
    s.lists = IntText(t.wanted) + " coins wanted; " + IntText(t.onOrder) + " coins on order; " + IntText(t.toSell) +
              " coins to sell; " + IntText(t.sold) + " coins sold.";
    return s;
}

namespace {
// Indexed by status 0 to 4, and status 0 gets no tag. CollectionLine bounds the status to this
// range before indexing.
constexpr std::array<const char*, 5> kStatusTags = {"", " [wanted]", " [on order]", " [to be sold]", " [sold]"};
}  // namespace

LineOf CollectionLine(const MasterDb& m, const UserDb& u, int32_t collection, const std::array<bool, 5>& statuses,
                      const Locale& loc, int32_t i) {
    LineOf out;
    if (i < 0 || i >= u.lInventory()) return out;
    const InventoryRec& r = u.iInventory[static_cast<std::size_t>(i)];
    const int16_t st = r.iStatus;
    // A status outside 0..4 or not ticked in statuses gives no line, which keeps the kStatusTags
    // index in range.
    if (st < 0 || st >= 5 || !statuses[static_cast<std::size_t>(st)]) return out;
    if (collection >= 0 && !BelongsToCollection(r, u, collection)) return out;
    std::string line = YearText(r.iYear, loc) + r.sMint;
    // The space after year and mint is added only when a year is set.
    if (r.iYear != 0) line += ' ';
    // For a quantity below 2, the category loses its last character, so Cents becomes Cent. An
    // empty category can't be cut, so it marks the record corrupt instead.
    if (r.iQty < 2) {
        if (r.sCategory.empty()) {
            out.corrupt = true;
            return out;
        }
        line += r.sType + " " + r.sCategory.substr(0, r.sCategory.size() - 1);
    } else {
        line += r.sType + " " + r.sCategory;
    }
    if (!r.sVariety.empty()) line += " (" + r.sVariety + ") ";
    line += kStatusTags[static_cast<std::size_t>(st)];
    // The country is appended only when the catalogue holds at least two countries.
    if (m.iCountries() >= 2) line += "  (" + r.sCountry + ")";
    out.line = std::move(line);
    return out;
}

// Orders by status first and then by record index, the same order CollectionLines produces. Both
// indexes must be valid, because they are not checked.
bool CollectionLineBefore(const UserDb& u, int32_t a, int32_t b) {
    const int16_t sa = u.iInventory[static_cast<std::size_t>(a)].iStatus;
    const int16_t sb = u.iInventory[static_cast<std::size_t>(b)].iStatus;
    return sa != sb ? sa < sb : a < b;
}

RecordLines CollectionLines(const MasterDb& m, const UserDb& u, int32_t collection,
                            const std::array<bool, 5>& statuses, const Locale& loc) {
    RecordLines out;
    const int32_t n = u.lInventory();
    // Walks the statuses in ascending order and the records by index within each status, so the
    // lines come out grouped by status.
    for (int16_t st = 0; st < 5; ++st) {
        if (!statuses[static_cast<std::size_t>(st)]) continue;
        for (int32_t i = 0; i < n; ++i) {
            if (u.iInventory[static_cast<std::size_t>(i)].iStatus != st) continue;
            LineOf l = CollectionLine(m, u, collection, statuses, loc, i);
            // The listing stops at the first corrupt record. Its index goes into corrupt, and the
            // lines gathered before it stay in out.
            if (l.corrupt) {
                out.corrupt = i;
                return out;
            }
            if (l.line) out.lines.emplace_back(std::move(*l.line), i);
        }
    }
    return out;
}

std::string CorruptCategoryText(int32_t index) {
    // The index is shown one-based. It is widened to long long first so that adding 1 can't
    // overflow int32_t.
    return "Inventory record #" + IntText(static_cast<long long>(index) + 1) +
           " is corrupt.  Len(iInventory(idx).sCategory) < 1.";
}

CollectionSave SaveCollection(UserDb& u, int32_t chosen, std::string_view name, std::string_view housing,
                              std::string_view location) {
    CollectionSave out;
    // Name, housing and location are stored trimmed.
    CollectionRec rec{std::string(Trim(name)), std::string(Trim(housing)), std::string(Trim(location))};
    if (chosen < 0) {
        // A negative chosen adds a new record, and a negative position from InsertCollection is
        // reported as error 9. After the insert, select is set by searching for the first record
        // carrying the trimmed name.
        int16_t pos = InsertCollection(u, rec);
        if (pos < 0) {
            out.error = MakeError(9);
            return out;
        }
        out.insertedAt = pos;
        for (int32_t i = 0; i < u.iCollections(); ++i) {
            if (u.iCollection[static_cast<std::size_t>(i)].sName == rec.sName) {
                out.select = i;
                break;
            }
        }
    } else {
        if (chosen >= u.iCollections()) {
            out.error = MakeError(9);
            return out;
        }
        // Overwriting an existing record announces an edit of that row.
        u.iCollection[static_cast<std::size_t>(chosen)] = std::move(rec);
        out.select = chosen;
        u.Changed(Change::Edit(TableId::Collection, chosen));
    }
    return out;
}

std::string DeleteCollectionPrompt(std::string_view name) {
    return "This collection will be permanently removed from your database!\r\n"
           "All coins in this collection will be moved back to inventory.\r\n\r\nCollection: " +
           std::string(name);
}

ErrorInfo DeleteCollection(UserDb& u, int32_t collection) {
    if (collection < 0 || collection >= u.iCollections()) return MakeError(9);
    const std::string name = u.iCollection[static_cast<std::size_t>(collection)].sName;
    // Members are matched by the name copied before the erase, because the erase destroys the
    // record. Later collection indexes shift down by one.
    u.iCollection.erase(static_cast<std::size_t>(collection));
    for (InventoryRec& r : u.iInventory) {
        if (r.sCollection == name) r.sCollection.clear();
    }
    ChangeBatch batch{&u.changes};
    u.Changed(Change::Remove(TableId::Collection, collection));
    u.Changed(Change::Edit(TableId::Inventory));
    return {};
}

// Falls back to keep when FindTypeForInventory returns a negative type.
int32_t TypeOfRecord(const MasterDb& m, const InventoryRec& r, int32_t keep) {
    int16_t t = FindTypeForInventory(m, r);
    return t >= 0 ? t : keep;
}

}  // namespace velmora
