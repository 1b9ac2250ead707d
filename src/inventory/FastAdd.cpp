/*
 * Lists the coins of one catalogue type that fast add offers, and turns the chosen coins into
 * inventory records that share one grade, quantity, status, collection, value and cost.
 * FastAddEntries walks mCoin in table order. When only unowned coins are wanted, it first builds
 * an OwnedCoins set in one pass over the inventory, then skips each coin whose year, mint and
 * variety key is in that set. FastAddRecord fills each record from the coin's catalogue data and
 * the window's choices, with value and cost priced through Price. FastAddCoins inserts the records
 * while a ChangeBatch on the user changes is alive, and reports progress and the insert positions.
 */
#include "inventory/FastAdd.h"

#include <array>
#include <cmath>

#include "inventory/InventoryList.h"
#include "inventory/MasterList.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/Values.h"

namespace velmora {

namespace {
// Indexed by status 0 to 4; FastAddCaption uses the first caption for any other status.
constexpr std::array<const char*, 5> kCaptions = {"Fast Add to Inventory", "Fast Add to Want List",
                                                  "Fast Add to Order List", "Fast Add to Sell List",
                                                  "Fast Add to Sold List"};

// Null for an index outside mType, so the result serves both as the range check and as the lookup.
const TypeRec* TypeAt(const MasterDb& m, int32_t type) {
    return type >= 0 && type < m.iTypes() ? &m.mType[static_cast<std::size_t>(type)] : nullptr;
}

// Market asks GetCoinValue for this coin in the record's grade, and a negative answer becomes 0.
// Face takes the record's face value. Fixed reads the typed text in the app's locale. None, or any
// value outside the enum's cases, gives 0.
double Price(const App& app, PriceRule rule, std::string_view fixed, const InventoryRec& r, int32_t coin) {
    switch (rule) {
        case PriceRule::Market: {
            float v = GetCoinValue(app, r.sGrade, static_cast<int16_t>(coin));
            return v < 0 ? 0.0 : static_cast<double>(v);  // rare: no value
        }
        case PriceRule::Face: return static_cast<double>(r.fFaceValue);
        case PriceRule::Fixed: return TypedNumber(fixed, app.locale);
        case PriceRule::None: break;
    }
    return 0;
}
}  // namespace

std::string FastAddCaption(int16_t status) {
    return status >= 0 && status < 5 ? kCaptions[static_cast<std::size_t>(status)] : kCaptions[0];
}

std::string FastAddTypeTitle(const MasterDb& m, int32_t type) {
    const TypeRec* t = TypeAt(m, type);
    if (!t) return {};
    const CategoryRec* categ = CategoryOf(m, *t);
    // For example, type "Indian Head" and category "Cents" give "Indian Head Cents". A missing
    // category leaves a trailing space after the type name.
    std::string title = std::string(Trim(t->sName)) + " " + std::string(Trim(categ ? categ->sName : ""));
    // With two or more countries the abbreviation goes in front. A category without a country
    // still gets the " - " with nothing before it.
    if (m.iCountries() >= 2) {
        const CountryRec* country = categ ? CountryOf(m, *categ) : nullptr;
        title = (country ? country->sAbbrev : std::string()) + " - " + title;
    }
    return title;
}

std::string FastAddEntryText(const CoinRec& c, const Locale& loc) {
    std::string_view mint = Trim(c.sMint);
    std::string year = YearText(c.iYear, loc);
    std::string s;
    // With no mint mark the text is the year alone. With a year and a mint it is "1909-D". With
    // year 0 it is the mint alone.
    if (mint.empty())
        s = year;
    else if (c.iYear != 0)
        s = year + "-" + std::string(mint);
    else
        s = mint;
    // The variety is joined with ", " only when there is a year; with year 0 it is appended
    // directly. The emptiness test uses the trimmed variety, but the untrimmed variety is
    // appended.
    if (!Trim(c.sVariety).empty()) s += (c.iYear != 0 ? ", " : "") + c.sVariety;
    return s;
}

// The parts are joined with newlines into one string key. The mint is trimmed and the variety is
// not, so varieties must match exactly, spaces included.
std::string OwnedCoins::Key(int16_t year, std::string_view mint, std::string_view variety) {
    std::string k = IntText(year);
    k += '\n';
    k += Trim(mint);
    k += '\n';
    k += variety;
    return k;
}

// An out-of-range type leaves the set empty, so Contains then finds nothing owned. Only records
// with status kOwned that BelongsToType matches are added, whatever their collection.
OwnedCoins::OwnedCoins(const MasterDb& m, const UserDb& u, int32_t type) {
    if (!TypeAt(m, type)) return;
    const TypeIdentity t = TypeIdentityOf(m, type);
    for (const InventoryRec& r : u.iInventory)
        if (r.iStatus == kOwned && BelongsToType(r, t)) owned_.insert(Key(r.iYear, r.sMint, r.sVariety));
}

bool OwnedCoins::Contains(const CoinRec& c) const {
    return !owned_.empty() && owned_.count(Key(c.iYear, c.sMint, c.sVariety)) != 0;
}

std::vector<FastAddEntry> FastAddEntries(const MasterDb& m, const UserDb& u, int32_t type, bool notOwned,
                                         const Locale& loc) {
    std::vector<FastAddEntry> out;
    if (!TypeAt(m, type)) return out;
    // The owned set is built once per call, and only when notOwned is asked, instead of once per
    // coin.
    std::optional<OwnedCoins> owned;
    if (notOwned) owned.emplace(m, u, type);
    for (int32_t i = 0; i < m.lCoins(); ++i) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
        if (c.iType != type || (owned && owned->Contains(c))) continue;
        // Each entry keeps its mCoin index, so the caller can pass the chosen ones back to
        // FastAddCoins.
        out.push_back({FastAddEntryText(c, loc), i});
    }
    return out;
}

int16_t QuantityOf(std::string_view text, const Locale& loc) {
    // "2.5" gives 2 and "3.5" gives 4. A number outside the int16 range, such as "40000", gives 0.
    double v = std::nearbyint(TypedNumber(text, loc));  // the default rounding mode: halves to even
    return v < -32768.0 || v > 32767.0 ? 0 : static_cast<int16_t>(v);
}

InventoryRec FastAddRecord(const App& app, int32_t coin, const FastAddRequest& req, const FastAddChoices& ch) {
    // coin is not range-checked here; FastAddCoins drops out-of-range indexes before calling.
    const CoinRec& c = app.master.mCoin[static_cast<std::size_t>(coin)];
    InventoryRec r = InventoryRecForCoin(app.master, c);
    // A collection index outside iCollection leaves the collection that InventoryRecForCoin set.
    if (req.collection >= 0 && req.collection < app.user.iCollections())
        r.sCollection = app.user.iCollection[static_cast<std::size_t>(req.collection)].sName;
    r.sGrade = ch.grade;
    r.sService = "None";
    r.iQty = QuantityOf(ch.qty, app.locale);
    r.iStatus = req.status;
    r.dtCreated = app.clock.Today();
    r.dtBought = app.clock.Today();
    // Value and cost are priced after the grade is stored, because Market reads r.sGrade and Face
    // reads the face value that InventoryRecForCoin set.
    r.dValue = Price(app, ch.valueRule, ch.fixedValue, r, coin);
    r.dCost = Price(app, ch.costRule, ch.fixedCost, r, coin);
    return r;
}

std::vector<int32_t> FastAddCoins(App& app, const std::vector<int32_t>& coins, const FastAddRequest& req,
                                  const FastAddChoices& ch, const std::function<void(int32_t)>& progress) {
    if (progress) progress(0);
    std::vector<int32_t> added;
    ChangeBatch batch{&app.user.changes};
    for (int32_t coin : coins) {
        // Bad coin indexes are skipped without being counted, so NotAddedMessage counts them among
        // the coins not added.
        if (coin < 0 || coin >= app.master.lCoins()) continue;
        int16_t pos = InsertInventory(app.user, FastAddRecord(app, coin, req, ch), app.locale);
        // A negative position means the insert failed. The coin is skipped and the loop goes on
        // with the rest.
        if (pos < 0) continue;
        added.push_back(pos);
        // With 12 coins added, progress is called with 0, 5 and 10; there is no final call for the
        // remainder.
        if (added.size() % 5 == 0 && progress) progress(static_cast<int32_t>(added.size()));
    }
    return added;
}

std::string NotAddedMessage(std::size_t chosen, std::size_t added) {
    if (added >= chosen) return {};
    // For example, 10 chosen and 7 added give "3 coins were not added."
    const std::size_t n = chosen - added;
    return "The inventory table is full.  " + std::to_string(n) + (n == 1 ? " coin was" : " coins were") +
           " not added.";
}

}  // namespace velmora
