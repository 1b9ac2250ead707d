#pragma once
// Fast add: many coins of one type added to the inventory in one step, all
// with the same grade, quantity, status, collection, value and cost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/App.h"

namespace velmora {

// What the opener hands over.
struct FastAddRequest {
    int32_t type = 0;         // into mType
    int32_t collection = -1;  // into iCollection, -1 for none
    int16_t status = kOwned;  // the status the new records get
    bool notOwned = false;    // list only the coins not owned
};

// How the value (and the cost) of the new records is set.
enum class PriceRule : int { Market = 0, Face = 1, Fixed = 2, None = 3 };

// The choices of the window's lower half.
struct FastAddChoices {
    std::string grade;  // the grade name
    std::string qty;    // the quantity box
    PriceRule valueRule = PriceRule::Market;
    std::string fixedValue;
    PriceRule costRule = PriceRule::Market;
    std::string fixedCost;
};

// "Fast Add to Inventory" ... "Fast Add to Sold List" for status 0 to 4.
std::string FastAddCaption(int16_t status);
// The type's name and its category's name, with the country first when the
// catalogue has more than one.
std::string FastAddTypeTitle(const MasterDb& m, int32_t type);
// "1909-D, VDB", "1909-D", "1909", "DX" (year 0) ...
std::string FastAddEntryText(const CoinRec& c, const Locale& loc);

// The coins of one type that the inventory holds as owned (status 0, in
// any collection), found with one pass over the inventory.
class OwnedCoins {
public:
    OwnedCoins(const MasterDb& m, const UserDb& u, int32_t type);
    // Same year, same trimmed mint mark, same variety.
    bool Contains(const CoinRec& c) const;

private:
    static std::string Key(int16_t year, std::string_view mint, std::string_view variety);
    std::unordered_set<std::string> owned_;
};

struct FastAddEntry {
    std::string text;
    int32_t coin = -1;  // into mCoin
};
// The coins of the type in table order, less the owned ones when notOwned.
std::vector<FastAddEntry> FastAddEntries(const MasterDb& m, const UserDb& u, int32_t type, bool notOwned,
                                         const Locale& loc);

// The quantity typed (in loc's regional settings): the leading number
// rounded half to even, 0 when there is none or it does not fit 16 bits.
int16_t QuantityOf(std::string_view text, const Locale& loc = {});
// The record fast add stores for a coin.
InventoryRec FastAddRecord(const App& app, int32_t coin, const FastAddRequest& req, const FastAddChoices& ch);

// Inserts one record per coin, in the order given, and marks the inventory
// changed. progress(n) is called with 0 before the first and after every
// fifth record added. A record that cannot be inserted (full table) is
// skipped. Returns the position each record was inserted at, in order (so
// that windows holding positions can follow).
std::vector<int32_t> FastAddCoins(App& app, const std::vector<int32_t>& coins, const FastAddRequest& req,
                     const FastAddChoices& ch, const std::function<void(int32_t)>& progress = {});
// What the user is told when fewer coins were added than chosen (the table
// was full); empty when all were added.
std::string NotAddedMessage(std::size_t chosen, std::size_t added);

}  // namespace velmora
