/*
 * Builds the text sort keys of the catalogue and user tables, keeps each table in key order as
 * records are inserted, and finds records by key with a binary search. Category, type and coin
 * keys read the parent records their indexes point at, so a key follows the current parent tables
 * and is rebuilt at every comparison. Each Insert function computes the new record's key, lets
 * InsertPosition pick the slot, stores the record there and then raises the parent indexes a child
 * table holds so they keep naming the same parents. The finders rely on each table already being
 * in key order.
 */
#include "store/Keys.h"

#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

std::string Pad11(std::string_view s) { return PadRight(s, 11); }
std::string Pad2(std::string_view s) { return PadRight(s, 2); }

// The pattern names seven integer and seven decimal digit places.
std::string Fixed15(float f, const Locale& loc) { return FormatSingle(f, "0000000.0000000", loc); }

namespace {
// Writes the magnitude with leading zeros up to width and puts the sign in front of the padding,
// so Digits(-5, 4) gives "-0005", which sorts before "0000". Wider numbers are not cut:
// Digits(12345, 4) gives "12345". Widening to int lets -32768 be negated without overflowing
// int16_t.
std::string Digits(int16_t n, int width) {
    std::string d = IntText(n < 0 ? -static_cast<int>(n) : n);
    if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<std::size_t>(width) - d.size(), '0');
    return n < 0 ? "-" + d : d;
}

// Appends parts each followed by the separator.
struct KeyBuilder {
    std::string out;
    const char* s;
    // With sep false the separator is an empty string and the parts run together; with sep true
    // even the last part is followed by "^", so parts "US" and "1" give "US^1^".
    explicit KeyBuilder(bool sep) : s(sep ? "^" : "") { out.reserve(96); }
    KeyBuilder& operator()(std::string_view part) {
        out += part;
        out += s;
        return *this;
    }
};

// Default-built parent records, used when an index points outside its table, so key building never
// follows a null parent and such records key under empty parent fields.
const CountryRec kNoCountry{};
const CategoryRec kNoCategory{};
const TypeRec kNoType{};
}  // namespace

std::string Digits4(int16_t n) { return Digits(n, 4); }
std::string Digits2(int16_t n) { return Digits(n, 2); }
std::string Digits1(int16_t n) { return Digits(n, 1); }

// string_view::compare orders by character codes and puts a prefix before any longer text; the
// result is reduced to -1, 0 or +1 so callers test only its sign.
int Compare(std::string_view a, std::string_view b) {
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A negative index, or one at or past the table's count, yields nullptr; key builders then
// substitute the empty records above.
const CountryRec* CountryOf(const MasterDb& m, const CategoryRec& c) {
    return c.iCountry >= 0 && c.iCountry < m.iCountries() ? &m.mCountry[static_cast<std::size_t>(c.iCountry)] : nullptr;
}
const CategoryRec* CategoryOf(const MasterDb& m, const TypeRec& t) {
    return t.iCateg >= 0 && t.iCateg < m.iCategories() ? &m.mCategory[static_cast<std::size_t>(t.iCateg)] : nullptr;
}
const TypeRec* TypeOf(const MasterDb& m, const CoinRec& c) {
    return c.iType >= 0 && c.iType < m.iTypes() ? &m.mType[static_cast<std::size_t>(c.iType)] : nullptr;
}

std::string CountryKey(const CountryRec& r, bool sep) { return KeyBuilder(sep)(r.sAbbrev).out; }
std::string ServiceKey(const ServiceRec& r, bool sep) { return KeyBuilder(sep)(r.sAbbrev).out; }
// Mints order by their Pad2 mark, then by name. Grades order by Digits2 of their number, then by
// name, which lets FindGradeByValue search on the number part alone.
std::string MintKey(const MintRec& r, bool sep) { return KeyBuilder(sep)(Pad2(r.sMark))(r.sName).out; }
std::string GradeKey(const GradeRec& r, bool sep) { return KeyBuilder(sep)(Digits2(r.iValue))(r.sName).out; }

// Categories order by country abbreviation, then the commemorative, bullion and set flags as "0"
// or "1", then denomination, start year and name. A category whose country index is out of range
// keys under the empty country's abbreviation.
std::string CategoryKey(const MasterDb& m, const CategoryRec& r, bool sep, const Locale& loc) {
    const CountryRec* country = CountryOf(m, r);
    if (!country) country = &kNoCountry;
    return KeyBuilder(sep)(Pad11(country->sAbbrev))(Bit(r.bCommem))(Bit(r.bBullion))(Bit(r.bSet))(
               Fixed15(r.fDenomination, loc))(Digits4(r.iStartYear))(r.sName)
        .out;
}

// Types take the country and flags of their category but their own denomination and years. No name
// enters the key, so two types that differ only in name get equal keys.
std::string TypeKey(const MasterDb& m, const TypeRec& r, bool sep, const Locale& loc) {
    const CategoryRec* categ = CategoryOf(m, r);
    if (!categ) categ = &kNoCategory;
    const CountryRec* country = CountryOf(m, *categ);
    if (!country) country = &kNoCountry;
    std::string s = sep ? "^" : "";
    // For a commemorative category this part is "1" followed by the type's denomination, otherwise
    // "0" followed by the fixed all-zero denomination text. With sep the "^" lands inside the
    // part, so the dump shows two fields here.
    std::string commem = IsSet(categ->bCommem) ? "1" + s + Fixed15(r.fDenomination, loc) : "0" + s + "0000000.0000000";
    std::string bullion = "00";
    // Only bullion categories split by metal: silver "10", gold "11", platinum "12", any other
    // metal "13". Every non-bullion type gets "00", which sorts before all of them.
    if (IsSet(categ->bBullion)) {
        switch (r.iMetal) {
            case kSilver: bullion = "10"; break;
            case kGold: bullion = "11"; break;
            case kPlatinum: bullion = "12"; break;
            default: bullion = "13"; break;
        }
    }
    // An end year of 0 is written "9999", so an open-ended type starting in 1965 sorts after every
    // 1965 type that has an end year.
    return KeyBuilder(sep)(Pad11(country->sAbbrev))(commem)(bullion)(Bit(categ->bSet))(Fixed15(r.fDenomination, loc))(
               Digits4(r.iStartYear))(r.iEndYear != 0 ? Digits4(r.iEndYear) : "9999")
        .out;
}

namespace {
// The three flags come in as arguments rather than from categ, so FindCoinForInventory can put an
// inventory record's own flags into the layout CoinKey uses. Both the category and the type
// denomination enter, then the type's start year, its metal as one digit, the coin's year, mint
// and variety.
std::string CoinKeyOf(const CountryRec& country, const CategoryRec& categ, const TypeRec& type, int16_t year,
                      std::string_view mint, std::string_view variety, int16_t commem, int16_t bullion, int16_t set,
                      bool sep, const Locale& loc) {
    return KeyBuilder(sep)(Pad11(country.sAbbrev))(Bit(commem))(Bit(bullion))(Bit(set))(
               Fixed15(categ.fDenomination, loc))(Fixed15(type.fDenomination, loc))(Digits4(type.iStartYear))(
               Digits1(type.iMetal))(Digits4(year))(Pad2(mint))(variety)
        .out;
}
}  // namespace

// Resolves type, category and country in that order, replacing each missing parent with an empty
// record, and takes the flags from the resolved category.
std::string CoinKey(const MasterDb& m, const CoinRec& r, bool sep, const Locale& loc) {
    const TypeRec* type = TypeOf(m, r);
    if (!type) type = &kNoType;
    const CategoryRec* categ = CategoryOf(m, *type);
    if (!categ) categ = &kNoCategory;
    const CountryRec* country = CountryOf(m, *categ);
    if (!country) country = &kNoCountry;
    return CoinKeyOf(*country, *categ, *type, r.iYear, r.sMint, r.sVariety, categ->bCommem, categ->bBullion,
                     categ->bSet, sep, loc);
}

// Reads only the copies the inventory record holds, so no catalogue is needed. Its part order
// differs from CoinKey's: the year follows the type start, and the face value comes after the
// mint.
std::string InventoryKey(const InventoryRec& r, bool sep, const Locale& loc) {
    return KeyBuilder(sep)(Pad11(r.sCountry))(Bit(r.bCommem))(Bit(r.bBullion))(Bit(r.bSet))(
               Fixed15(r.fDenomination, loc))(Digits4(r.iTypeStart))(Digits4(r.iYear))(Pad2(r.sMint))(
               Fixed15(r.fFaceValue, loc))(r.sVariety)
        .out;
}

namespace {
// Finds the position for the record, stores it there and returns the
// position; -1 when the table is full.
template <class T, class KeyOf>
int32_t Insert(Table<T>& table, T r, KeyOf&& keyOf) {
    auto n = static_cast<int32_t>(table.size());
    // The limit check comes first, so at the limit no key is built and the table is unchanged.
    if (n >= kMaxRecords) return -1;
    std::string k = keyOf(r);
    // Existing keys are rebuilt for each probe, so the table must already be in key order. The
    // slot returned may equal n, which appends.
    int32_t pos = InsertPosition(k, n, [&](int32_t i) { return keyOf(table[static_cast<std::size_t>(i)]); });
    // The record takes slot pos, ahead of the record that was there, so every later record's
    // position grows by one.
    table.insert(static_cast<std::size_t>(pos), std::move(r));
    return pos;
}
}  // namespace

// Categories whose index is pos or above are raised by one so they keep naming the same country. A
// negative index, meaning no country, is never at or above pos and stays as it is. Category is
// announced as edited only when at least one index moved.
int16_t InsertCountry(MasterDb& m, CountryRec r, const Locale&) {
    int32_t pos = Insert(m.mCountry, std::move(r), [](const CountryRec& x) { return CountryKey(x, false); });
    if (pos < 0) return -1;
    bool shifted = false;
    for (auto& c : m.mCategory)
        if (c.iCountry >= pos) {
            ++c.iCountry;
            shifted = true;
        }
    m.Changed(Change::Insert(TableId::Country, pos));
    if (shifted) m.Changed(Change::Edit(TableId::Category));
    return static_cast<int16_t>(pos);
}

int16_t InsertCategory(MasterDb& m, CategoryRec r, const Locale& loc) {
    // Category keys read only the country table, which this insert leaves alone, so the keys of
    // stored categories stay consistent during the search.
    int32_t pos = Insert(m.mCategory, std::move(r), [&](const CategoryRec& x) { return CategoryKey(m, x, false, loc); });
    if (pos < 0) return -1;
    bool shifted = false;
    for (auto& t : m.mType)
        if (t.iCateg >= pos) {
            ++t.iCateg;
            shifted = true;
        }
    m.Changed(Change::Insert(TableId::Category, pos));
    if (shifted) m.Changed(Change::Edit(TableId::Type));
    return static_cast<int16_t>(pos);
}

// Same pattern one level down: type keys read categories, and coins whose type index is at or past
// pos are raised.
int16_t InsertType(MasterDb& m, TypeRec r, const Locale& loc) {
    int32_t pos = Insert(m.mType, std::move(r), [&](const TypeRec& x) { return TypeKey(m, x, false, loc); });
    if (pos < 0) return -1;
    bool shifted = false;
    for (auto& c : m.mCoin)
        if (c.iType >= pos) {
            ++c.iType;
            shifted = true;
        }
    m.Changed(Change::Insert(TableId::Type, pos));
    if (shifted) m.Changed(Change::Edit(TableId::Coin));
    return static_cast<int16_t>(pos);
}

int16_t InsertCoin(MasterDb& m, CoinRec r, const Locale& loc) {
    // The value matrix has one row per coin; a caller that grew mCoin by
    // hand must not make the row insert below run past its end.
    if (m.mValue.size() != m.mCoin.size()) m.mValue.resize(m.mCoin.size());
    int32_t pos = Insert(m.mCoin, std::move(r), [&](const CoinRec& x) { return CoinKey(m, x, false, loc); });
    if (pos < 0) return -1;
    // A zeroed row goes in at the coin's position, so row i of mValue stays the value row of coin
    // i.
    m.mValue.insert(static_cast<std::size_t>(pos), ValueRow{});
    m.Changed(Change::Insert(TableId::Coin, pos));
    return static_cast<int16_t>(pos);
}

namespace {
// Stores the record, sets the table's flag and announces the insert.
template <class Db, class T, class KeyOf>
int16_t InsertAnnounced(Db& db, Table<T>& table, TableId id, T r, KeyOf&& keyOf) {
    int32_t pos = Insert(table, std::move(r), std::forward<KeyOf>(keyOf));
    // A full table's -1 passes through the int16_t cast unchanged, and nothing is announced.
    if (pos >= 0) db.Changed(Change::Insert(id, pos));
    return static_cast<int16_t>(pos);
}
}  // namespace

int16_t InsertGrade(MasterDb& m, GradeRec r, const Locale&) {
    return InsertAnnounced(m, m.mGrade, TableId::Grade, std::move(r), [](const GradeRec& x) { return GradeKey(x, false); });
}

int16_t InsertMint(MasterDb& m, MintRec r, const Locale&) {
    return InsertAnnounced(m, m.mMint, TableId::Mint, std::move(r), [](const MintRec& x) { return MintKey(x, false); });
}

int16_t InsertService(MasterDb& m, ServiceRec r, const Locale&) {
    return InsertAnnounced(m, m.mService, TableId::Service, std::move(r),
                           [](const ServiceRec& x) { return ServiceKey(x, false); });
}

int16_t InsertInventory(UserDb& u, InventoryRec r, const Locale& loc) {
    return InsertAnnounced(u, u.iInventory, TableId::Inventory, std::move(r),
                           [&](const InventoryRec& x) { return InventoryKey(x, false, loc); });
}

int16_t InsertCollection(UserDb& u, CollectionRec r) {
    // Collections order by name alone. A name equal to one already stored is placed on the equal
    // record InsertPosition stopped at, so it goes ahead of that record.
    return InsertAnnounced(u, u.iCollection, TableId::Collection, std::move(r),
                           [](const CollectionRec& x) { return x.sName; });
}

// A linear scan, because the type table is ordered by key, not by name. A type whose category
// index, or whose category's country index, is out of range never matches.
int16_t FindTypeForInventory(const MasterDb& m, const InventoryRec& r) {
    for (int16_t i = 0; i < m.iTypes(); ++i) {
        const TypeRec& t = m.mType[static_cast<std::size_t>(i)];
        if (t.sName != r.sType) continue;
        const CategoryRec* c = CategoryOf(m, t);
        if (!c || c->sName != r.sCategory) continue;
        const CountryRec* k = CountryOf(m, *c);
        if (k && k->sAbbrev == r.sCountry) return i;
    }
    return -1;
}

// The coin key uses the matched type and category, a country record holding only the inventory's
// abbreviation, and the inventory's own year, mint, variety and flags. A record whose flags differ
// from its category's therefore finds no coin.
int32_t FindCoinForInventory(const MasterDb& m, const InventoryRec& r, const Locale& loc) {
    int16_t ti = FindTypeForInventory(m, r);
    if (ti < 0) return -1;
    const TypeRec& type = m.mType[static_cast<std::size_t>(ti)];
    const CategoryRec& categ = *CategoryOf(m, type);
    CountryRec country;
    country.sAbbrev = r.sCountry;
    std::string k = CoinKeyOf(country, categ, type, r.iYear, r.sMint, r.sVariety, r.bCommem, r.bBullion, r.bSet,
                              false, loc);
    int32_t lo = 0, hi = m.lCoins() - 1;
    while (lo <= hi) {
        int32_t sum = lo + hi;
        int32_t mid = sum / 2;
        // Same halving rule as Probe: for lo 0 and hi 3 the sum is 3, mid 1 is odd and becomes 2.
        // For lo 0 and hi 1, mid 0 is even and stays.
        if (sum % 2 != 0 && mid % 2 != 0) ++mid;
        int c = Compare(k, CoinKey(m, m.mCoin[static_cast<std::size_t>(mid)], false, loc));
        if (c < 0)
            hi = mid - 1;
        else if (c > 0)
            lo = mid + 1;
        else
            return mid;
    }
    return -1;
}

namespace {

// The binary search of the finders. cmp(mid) compares the search key with
// the key of record mid (-1, 0, +1). Returns the position found or -1;
// lastMid receives the last record probed (0 when none was).
template <class Cmp>
int32_t Probe(int32_t n, Cmp&& cmp, int32_t* lastMid = nullptr) {
    // When n is 0 the loop never runs and lastMid gets 0. On a miss it gets the mid of the last
    // step, which lies next to where the key would stand.
    int32_t lo = 0, hi = n - 1, mid = 0;
    while (lo <= hi) {
        int32_t sum = lo + hi;
        mid = sum / 2;
        // For lo 2 and hi 5 the sum is 7, and mid 3 becomes 4.
        if (sum % 2 != 0 && mid % 2 != 0) ++mid;  // a half goes to the even neighbour
        int c = cmp(mid);
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            if (lastMid) *lastMid = mid;
            return mid;
        }
    }
    if (lastMid) *lastMid = mid;
    return -1;
}

}  // namespace

// The key is built from coin's own parent indexes, so a coin already in the table finds itself or
// another coin with an equal key.
int16_t FindCoinByKey(const MasterDb& m, const CoinRec& coin, const Locale& loc) {
    const std::string k = CoinKey(m, coin, false, loc);
    return static_cast<int16_t>(Probe(m.lCoins(), [&](int32_t mid) {
        return Compare(k, CoinKey(m, m.mCoin[static_cast<std::size_t>(mid)], false, loc));
    }));
}

// The category denomination goes into fDenomination and the type's denomination into fFaceValue,
// matching the parts InventoryKey reads. The names go into sCategory and sType for
// FindTypeForInventory. A missing country leaves the abbreviation empty.
InventoryRec InventoryRecForCoin(const MasterDb& m, const CoinRec& coin) {
    static const TypeRec kNoType{};
    static const CategoryRec kNoCategory{};
    const TypeRec* type = TypeOf(m, coin);
    if (!type) type = &kNoType;
    const CategoryRec* categ = CategoryOf(m, *type);
    if (!categ) categ = &kNoCategory;
    const CountryRec* country = CountryOf(m, *categ);

    InventoryRec r;
    r.sCountry = country ? country->sAbbrev : std::string();
    r.bCommem = categ->bCommem;
    r.bBullion = categ->bBullion;
    r.bSet = categ->bSet;
    r.fDenomination = categ->fDenomination;
    r.sCategory = categ->sName;
    r.sType = type->sName;
    r.iTypeStart = type->iStartYear;
    r.fFaceValue = type->fDenomination;
    r.iYear = coin.iYear;
    r.sMint = coin.sMint;
    r.sVariety = coin.sVariety;
    r.bRegular = coin.bRegular;
    r.bProof = coin.bProof;
    r.bCoinSet = coin.bSet;
    return r;
}

int16_t FindInventoryCoin(const MasterDb& m, const UserDb& u, const CoinRec& coin, const Locale& loc) {
    // Only the fields InventoryKey reads decide the match. Among several records with equal keys,
    // whichever one the search meets is returned.
    const std::string k = InventoryKey(InventoryRecForCoin(m, coin), false, loc);
    return static_cast<int16_t>(Probe(u.lInventory(), [&](int32_t mid) {
        return Compare(k, InventoryKey(u.iInventory[static_cast<std::size_t>(mid)], false, loc));
    }));
}

// Compares only the two-digit number that leads every GradeKey, so the name part cannot upset the
// order. With grades 1, 3, 5 and n 4: mid 1 ("03") is less, so lo becomes 2; mid 2 ("05") is
// greater, so hi becomes 1; the search ends and position 2 is returned.
int16_t FindGradeByValue(const MasterDb& m, int16_t n) {
    const std::string k = Digits2(n);
    int32_t lastMid = 0;
    Probe(
        m.iGrades(),
        [&](int32_t mid) { return Compare(k, Digits2(m.mGrade[static_cast<std::size_t>(mid)].iValue)); }, &lastMid);
    return static_cast<int16_t>(lastMid);
}

}  // namespace velmora
