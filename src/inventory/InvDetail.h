#pragma once
// The rules of the inventory detail window: loading a record or a new one
// into its fields, the titles, the profit of one coin, the record built on
// saving, and moving to the next or previous record.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Locale.h"
#include "store/App.h"

namespace velmora {

// What the opener of the detail window asks for. record -1 is a new record
// of coin (an mCoin index); type is the catalogue type; collection is an
// iCollection index or -1; status is 0 to 4; the picture paths are the
// ones a save writes into the record.
struct DetailRequest {
    int32_t record = -1;
    int32_t type = -1;
    int32_t coin = -1;
    int32_t collection = -1;
    int16_t status = 0;
    std::string obverse;
    std::string reverse;
};

// The texts of the window's boxes and choices.
struct DetailFields {
    std::string grade;  // empty: no grade selected
    std::string qty;
    std::string value;
    std::string catalog;
    std::string service = "None";
    std::string certNo;
    std::string collection;
    std::string notes;
    std::string cost;
    std::string bought;
    std::string dealer;
    std::string sellPrice;
    std::string sold;
    std::string soldTo;
    int16_t status = 0;
};

// Everything a load puts on the window.
struct DetailLoad {
    std::string caption;
    std::string typeTitle;
    std::string coinTitle;
    std::string recNo;
    std::vector<std::string> grades;
    std::vector<std::string> services;
    std::vector<std::string> collections;
    DetailFields fields;
    bool navigation = false;
    int32_t matchedCoin = -1;
};

// The type title: type and category, a plural category made singular, and
// the country in parentheses when the catalogue has several countries.
std::string DetailTypeTitle(const MasterDb& m, std::string_view type, std::string_view category,
                            std::string_view country);
// The coin title: year, "-" and the trimmed mint mark when there is one, a
// space and the variety as stored.
std::string DetailCoinTitle(int16_t year, std::string_view mint, std::string_view variety, const Locale& loc);

// The grade names for a strike kind (0 regular, 1 proof, 2 both), in grade
// table order.
std::vector<std::string> GradesForStrike(const MasterDb& m, int kind);
// The last coin whose year, mint mark, variety, type name and category name
// equal the record's, or -1.
int32_t FindMatchedCoin(const MasterDb& m, const InventoryRec& r);

// Loads the request: the record it names, or a new record of its coin.
// For an existing record the request's type becomes the matched coin's type
// and its picture paths the record's (the type's where the record has none).
DetailLoad LoadInvDetail(const App& app, DetailRequest& req);

// The profit of one coin from the texts of the value and cost boxes:
// the currency symbol ("$") and the profit, and the percentage with "%".
struct ProfitTexts {
    std::string dollars;
    std::string percent;
};
ProfitTexts DetailProfit(std::string_view valueText, std::string_view costText, const Locale& loc);

// What a money box shows when it loses the focus: a number rewritten with
// two decimals, any other text as typed.
std::string MoneyBoxText(std::string_view text, const Locale& loc);
// The value box after Update Value: the looked-up value with two decimals,
// or nothing (box unchanged) for a rare coin.
std::optional<std::string> LookedUpValueText(float value, const Locale& loc);

// The inventory record of a new coin before the user's entries: catalogue
// names and numbers copied from the coin, its type, category and country,
// and today's date as creation date.
InventoryRec NewInventoryRecord(const MasterDb& m, int32_t coin, double today);

// Builds the record from the request and the fields. Entries that do not
// convert (a date that is not a date, a quantity beyond 16 bits) fail the
// whole build with error 13 or 6 and nothing is written.
ErrorInfo BuildDetailRecord(const App& app, const DetailRequest& req, const DetailFields& f, InventoryRec& out);

// Saves: a new record is inserted (the request then names it, so a second
// save changes it), an existing one is overwritten. Sets the inventory
// change flag. On failure the table is as it was.
struct DetailSave {
    ErrorInfo error;
    int32_t index = -1;
    bool inserted = false;
};
DetailSave SaveInvDetail(App& app, DetailRequest& req, const DetailFields& f);

// Next and Previous through the whole table, wrapping at both ends.
int32_t NextRecord(int32_t index, int32_t count);
int32_t PreviousRecord(int32_t index, int32_t count);
// The request for another record of the table: its collection (found by
// name), status and picture paths.
void MoveRequestTo(const UserDb& u, DetailRequest& req, int32_t index);

// The collections the collection box offers, in table order, each with its
// identity so that the box can follow them when they change elsewhere.
std::vector<std::pair<RecordId, std::string>> CollectionNames(const UserDb& u);
// The text of the collection box after the collections changed. A text that
// named one of the collections offered before (before) names the same
// collection still: its name now, or nothing once the collection is gone.
// Any other text stays as typed.
std::string FollowCollectionName(std::string_view text, const std::vector<std::pair<RecordId, std::string>>& before,
                                 const UserDb& u);

// What the detail window tells the user when the record it shows was
// removed (it then closes).
inline constexpr const char* kRecordGoneTitle = "Inventory Detail";
inline constexpr const char* kRecordGoneText = "This coin has been removed from your inventory.";

}  // namespace velmora
