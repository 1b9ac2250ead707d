#pragma once
// The sort keys of every table, the ordered insertions that keep the tables
// in key order, and the lookup of the catalogue coin an inventory record
// describes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Locale.h"
#include "store/Records.h"

namespace velmora {

// Key parts.
std::string Pad11(std::string_view s);
std::string Pad2(std::string_view s);
std::string Fixed15(float f, const Locale& loc);
std::string Digits4(int16_t n);
std::string Digits2(int16_t n);
std::string Digits1(int16_t n);
inline const char* Bit(int16_t flag) { return IsSet(flag) ? "1" : "0"; }

// Ordinal comparison: -1, 0 or +1.
int Compare(std::string_view a, std::string_view b);

// Key builders; sep adds the "^" separators (used only by the dump).
// Records that point outside their parent table take an empty parent.
std::string CountryKey(const CountryRec& r, bool sep);
std::string ServiceKey(const ServiceRec& r, bool sep);
std::string MintKey(const MintRec& r, bool sep);
std::string GradeKey(const GradeRec& r, bool sep);
std::string CategoryKey(const MasterDb& m, const CategoryRec& r, bool sep, const Locale& loc);
std::string TypeKey(const MasterDb& m, const TypeRec& r, bool sep, const Locale& loc);
std::string CoinKey(const MasterDb& m, const CoinRec& r, bool sep, const Locale& loc);
std::string InventoryKey(const InventoryRec& r, bool sep, const Locale& loc);

// Ordered insertions: each returns the position the record was stored at,
// or -1 when the table already holds 32,767 records (nothing is stored).
// They shift the indexes other tables hold, set the flags of the tables they
// touched and announce the insert (and the shifted tables as changed).
int16_t InsertCountry(MasterDb& m, CountryRec r, const Locale& loc);
int16_t InsertCategory(MasterDb& m, CategoryRec r, const Locale& loc);
int16_t InsertType(MasterDb& m, TypeRec r, const Locale& loc);
int16_t InsertCoin(MasterDb& m, CoinRec r, const Locale& loc);  // value row zeroed
int16_t InsertGrade(MasterDb& m, GradeRec r, const Locale& loc);
int16_t InsertMint(MasterDb& m, MintRec r, const Locale& loc);
int16_t InsertService(MasterDb& m, ServiceRec r, const Locale& loc);
int16_t InsertInventory(UserDb& u, InventoryRec r, const Locale& loc);
// Returns the position too (-1 at the limit), although callers of the
// original never needed it.
int16_t InsertCollection(UserDb& u, CollectionRec r);

// The position the ordered insertion picks for key k among n records whose
// keys keyAt(i) gives; the slot n (the new one) counts as greater than k.
template <class KeyAt>
int32_t InsertPosition(std::string_view k, int32_t n, KeyAt&& keyAt) {
    const int32_t last = n;  // the new empty slot
    int32_t lo = 0, hi = last, pos = 0;
    auto cmp = [&](int32_t i) { return i == last ? 1 : Compare(k, keyAt(i)); };
    while (lo <= hi) {
        int32_t sum = lo + hi;
        int32_t mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0) ++mid;  // a half goes to the even neighbour
        pos = mid;
        int c = cmp(mid);
        if (c < 0) {
            if (mid == 0) break;
            if (cmp(mid - 1) >= 0) break;
            hi = mid - 1;
        } else if (c == 0) {
            break;
        } else {
            if (mid == last) break;
            if (cmp(mid + 1) <= 0) {
                pos = mid + 1;
                break;
            }
            lo = mid + 1;
        }
    }
    return pos;
}

// The coin of the catalogue that an inventory record describes, or -1.
int32_t FindCoinForInventory(const MasterDb& m, const InventoryRec& r, const Locale& loc);
// The first type whose name, category name and country abbreviation match
// the record's copies, or -1.
int16_t FindTypeForInventory(const MasterDb& m, const InventoryRec& r);

// Parents of a record, or nullptr when its index is outside the table.
const CountryRec* CountryOf(const MasterDb& m, const CategoryRec& c);
const CategoryRec* CategoryOf(const MasterDb& m, const TypeRec& t);
const TypeRec* TypeOf(const MasterDb& m, const CoinRec& c);

// The position of the coin whose CoinKey equals that of coin, or -1.
int16_t FindCoinByKey(const MasterDb& m, const CoinRec& coin, const Locale& loc);
// The inventory record filled from a catalogue coin the way fast add fills
// one (names, flags, years and face value; nothing of the collector's own).
InventoryRec InventoryRecForCoin(const MasterDb& m, const CoinRec& coin);
// The position of an inventory record of the coin (status and collection
// play no part), or -1.
int16_t FindInventoryCoin(const MasterDb& m, const UserDb& u, const CoinRec& coin, const Locale& loc);
// The position of a grade with grade number n; when none has it, the last
// grade probed (a neighbour of where n would stand); 0 for an empty table.
int16_t FindGradeByValue(const MasterDb& m, int16_t n);


}  // namespace velmora
