/*
 * Loads and saves the inventory detail window: titles, choice lists and field texts for an
 * existing record or for a new record of a catalogue coin, and the way back from the fields into a
 * record. LoadInvDetail fills a DetailLoad and adjusts the DetailRequest (record, type and picture
 * files) that SaveInvDetail later reads. SaveInvDetail builds the record through
 * BuildDetailRecord, which checks the quantity and the dates before anything is written, then
 * replaces or inserts the record and announces value changes. The remaining helpers step between
 * records with wrap-around and follow collection names across renames by record id.
 */
#include "inventory/InvDetail.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "inventory/MasterList.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

namespace {
// Error numbers passed to MakeError: kOverflow for a quantity outside 16 bits, kSubscript for a
// record or coin index outside its table or a failed insert, and kTypeMismatch for a date that
// does not parse.
constexpr int16_t kOverflow = 6;
constexpr int16_t kSubscript = 9;
constexpr int16_t kTypeMismatch = 13;

const TypeRec* TypeAt(const MasterDb& m, int32_t t) {
    return t >= 0 && t < m.iTypes() ? &m.mType[static_cast<std::size_t>(t)] : nullptr;
}
const CoinRec* CoinAt(const MasterDb& m, int32_t c) {
    return c >= 0 && c < m.lCoins() ? &m.mCoin[static_cast<std::size_t>(c)] : nullptr;
}


// 2 when both strikes are set, 1 for proof only, and 0 otherwise, including when neither is set.
int StrikeKind(int16_t regular, int16_t proof) {
    if (IsSet(regular) && IsSet(proof)) return 2;
    return IsSet(proof) ? 1 : 0;
}

std::vector<std::string> ServiceChoices(const MasterDb& m) {
    std::vector<std::string> out;
    for (const ServiceRec& s : m.mService) out.push_back(s.sAbbrev);
    out.emplace_back("None");
    // The list is sorted as the user reads it: case ignored, then ordinal.
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return out;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A date of 0 or less is shown as an empty box.
std::string DateBoxText(double dt, const Locale& loc) { return dt > 0 ? ShortDate(dt, loc) : std::string(); }
}  // namespace

std::string DetailTypeTitle(const MasterDb& m, std::string_view type, std::string_view category,
                            std::string_view country) {
    std::string title = std::string(type) + " " + std::string(category);
    std::string_view trimmed = Trim(title);
    // The trailing 's' of a plural category is dropped, so "Indian Head" and "Cents" give "Indian
    // Head Cent".
    if (!trimmed.empty() && trimmed.back() == 's') title.pop_back();
    if (m.iCountries() > 1) title += " (" + std::string(country) + ")";
    return title;
}

// Year 1909, mint "D" and variety "VDB" give the year text followed by "-D VDB". An empty variety
// leaves a trailing space, which the caption trims.
std::string DetailCoinTitle(int16_t year, std::string_view mint, std::string_view variety, const Locale& loc) {
    std::string title = YearText(year, loc);
    std::string_view mark = Trim(mint);
    if (!mark.empty()) title += "-" + std::string(mark);
    return title + " " + std::string(variety);
}

// Kind 2 takes every grade. Kind 0 takes grades with iAppliesTo 0 or 2, and kind 1 those with 1 or
// 2. Any other kind gives an empty list.
std::vector<std::string> GradesForStrike(const MasterDb& m, int kind) {
    std::vector<std::string> out;
    for (const GradeRec& g : m.mGrade) {
        bool fits = kind == 2 || (kind == 0 && (g.iAppliesTo == 0 || g.iAppliesTo == 2)) ||
                    (kind == 1 && (g.iAppliesTo == 1 || g.iAppliesTo == 2));
        if (fits) out.push_back(g.sName);
    }
    return out;
}

// Matches the type and category names exactly, untrimmed, then the year, mint and variety; the
// country is not compared. The coins are scanned from the end, so the last match in table order
// wins.
int32_t FindMatchedCoin(const MasterDb& m, const InventoryRec& r) {
    // The types that carry the record's names, so that each coin is tested
    // against a flag instead of two name comparisons.
    std::vector<bool> typeMatches(m.mType.size(), false);
    bool any = false;
    for (std::size_t t = 0; t < m.mType.size(); ++t) {
        const TypeRec& type = m.mType[t];
        const CategoryRec* c = CategoryOf(m, type);
        if (type.sName == r.sType && c && c->sName == r.sCategory) typeMatches[t] = any = true;
    }
    // When no type carries the names, the coin scan is skipped.
    if (!any) return -1;
    for (int32_t i = m.lCoins() - 1; i >= 0; --i) {
        const CoinRec& c = m.mCoin[static_cast<std::size_t>(i)];
        // Coins whose type index falls outside mType are skipped.
        if (c.iType < 0 || static_cast<std::size_t>(c.iType) >= typeMatches.size() ||
            !typeMatches[static_cast<std::size_t>(c.iType)])
            continue;
        if (c.iYear == r.iYear && c.sMint == r.sMint && c.sVariety == r.sVariety) return i;
    }
    return -1;
}

DetailLoad LoadInvDetail(const App& app, DetailRequest& req) {
    const MasterDb& m = app.master;
    const UserDb& u = app.user;
    DetailLoad out;
    const bool existing = req.record >= 0 && req.record < u.lInventory();
    // An out-of-range record index is rewritten to -1 in req, which turns the request into a new
    // record for req.coin.
    if (!existing) req.record = -1;

    int kind = 0;
    std::string typeTitle, coinTitle;
    if (existing) {
        const InventoryRec& r = u.iInventory[static_cast<std::size_t>(req.record)];
        typeTitle = DetailTypeTitle(m, r.sType, r.sCategory, r.sCountry);
        coinTitle = DetailCoinTitle(r.iYear, r.sMint, r.sVariety, app.locale);
        kind = StrikeKind(r.bRegular, r.bProof);
        out.matchedCoin = FindMatchedCoin(m, r);
        // req.type follows the matched coin so that the picture fallback below uses it; without a
        // match req.type stays as given.
        if (out.matchedCoin >= 0) req.type = m.mCoin[static_cast<std::size_t>(out.matchedCoin)].iType;
    } else {
        InventoryRec n = NewInventoryRecord(m, req.coin, 0);
        typeTitle = DetailTypeTitle(m, n.sType, n.sCategory, n.sCountry);
        coinTitle = DetailCoinTitle(n.iYear, n.sMint, n.sVariety, app.locale);
        // A missing coin gives an empty record, and kind stays 0.
        if (const CoinRec* c = CoinAt(m, req.coin)) kind = StrikeKind(c->bRegular, c->bProof);
    }
    out.caption = std::string(Trim(coinTitle)) + " " + typeTitle;
    out.typeTitle = typeTitle;
    out.coinTitle = coinTitle;
    out.grades = GradesForStrike(m, kind);
    out.services = ServiceChoices(m);
    for (const CollectionRec& c : u.iCollection) out.collections.push_back(c.sName);

    DetailFields& f = out.fields;
    // A new record gets only its status and collection; the other fields keep their defaults, and
    // navigation is off.
    if (!existing) {
        f.status = req.status;
        if (req.collection >= 0 && req.collection < u.iCollections())
            f.collection = u.iCollection[static_cast<std::size_t>(req.collection)].sName;
        out.navigation = false;
        return out;
    }
    const InventoryRec& r = u.iInventory[static_cast<std::size_t>(req.record)];
    f.status = r.iStatus;
    // The record number is shown 1-based.
    out.recNo = IntText(static_cast<long long>(req.record) + 1);
    f.qty = FormatNumber(r.iQty, "#", app.locale);
    f.catalog = r.sCatalogNo;
    f.collection = r.sCollection;
    // The service and grade are copied only when they appear in the lists, so a grade that does
    // not fit the strike leaves the box at its default.
    if (Contains(out.services, r.sService)) f.service = r.sService;
    if (Contains(out.grades, r.sGrade)) f.grade = r.sGrade;
    f.certNo = r.sCertNo;
    f.soldTo = r.sSoldTo;
    f.notes = r.sNotes;
    f.dealer = r.sDealer;
    f.value = FormatNumber(r.dValue, "#0.00", app.locale);
    f.cost = FormatNumber(r.dCost, "#0.00", app.locale);
    f.sellPrice = FormatNumber(r.dSellPrice, "#0.00", app.locale);
    f.bought = DateBoxText(r.dtBought, app.locale);
    f.sold = DateBoxText(r.dtSold, app.locale);
    const TypeRec* t = TypeAt(m, req.type);
    // A record without picture files falls back to its type's. The result is written into req, and
    // BuildDetailRecord later copies it back trimmed.
    req.obverse = r.sObverseFile.empty() && t ? t->sObverseFile : r.sObverseFile;
    req.reverse = r.sReverseFile.empty() && t ? t->sReverseFile : r.sReverseFile;
    out.navigation = true;
    return out;
}

ProfitTexts DetailProfit(std::string_view valueText, std::string_view costText, const Locale& loc) {
    const double v = TypedNumber(valueText, loc);
    const double c = TypedNumber(costText, loc);
    const double p = v - c;
    // The percentage is profit over cost, and a cost of 0 gives 0%. Value 150 and cost 100 give
    // the currency symbol with 50.00 and "50.00%".
    const double pct = c == 0 ? 0.0 : p / c * 100.0;
    return {loc.currencySymbol + FormatNumber(p, "###,###,##0.00", loc), FormatNumber(pct, "###,###,##0.00", loc) + "%"};
}

std::string MoneyBoxText(std::string_view text, const Locale& loc) {
    double v = 0;
    // Text that does not read as a number is returned unchanged for the user to correct.
    if (!ReadTypedNumber(text, loc, v)) return std::string(text);
    return FormatNumber(v, "0.00", loc);
}

std::optional<std::string> LookedUpValueText(float value, const Locale& loc) {
    // A negative lookup means there is no value; nullopt leaves the box untouched.
    if (value < 0) return std::nullopt;
    return FormatSingle(value, "#0.00", loc);
}

InventoryRec NewInventoryRecord(const MasterDb& m, int32_t coin, double today) {
    const CoinRec* c = CoinAt(m, coin);
    if (!c) return {};
    InventoryRec r = InventoryRecForCoin(m, *c);
    // floor drops the time of day from today.
    r.dtCreated = std::floor(today);
    r.sService = "None";
    if (const TypeRec* t = TypeOf(m, *c)) {
        r.sObverseFile = t->sObverseFile;
        r.sReverseFile = t->sReverseFile;
    }
    return r;
}

ErrorInfo BuildDetailRecord(const App& app, const DetailRequest& req, const DetailFields& f, InventoryRec& out) {
    const UserDb& u = app.user;
    if (req.record >= 0) {
        if (req.record >= u.lInventory()) return MakeError(kSubscript);
        // An edit starts from the stored record, so the fields the window does not show are kept.
        out = u.iInventory[static_cast<std::size_t>(req.record)];
    } else {
        if (!CoinAt(app.master, req.coin)) return MakeError(kSubscript);
        out = NewInventoryRecord(app.master, req.coin, app.clock.Today());
    }
    const double qty = TypedNumber(f.qty, app.locale);
    // The bounds are half a unit beyond the int16 range, so that RoundToInt16 always fits; 32767.4
    // is accepted and 32767.5 is rejected.
    if (qty >= 32767.5 || qty < -32768.5) return MakeError(kOverflow);
    double bought = 0, sold = 0;
    std::string_view boughtText = Trim(f.bought), soldText = Trim(f.sold);
    // An empty box gives date 0. An unreadable date returns before any field is copied, so on
    // error out holds only the base record.
    if (!boughtText.empty() && !ParseDate(boughtText, app.locale, bought)) return MakeError(kTypeMismatch);
    if (!soldText.empty() && !ParseDate(soldText, app.locale, sold)) return MakeError(kTypeMismatch);

    out.sCollection = f.collection;
    out.sGrade = f.grade;
    out.iQty = RoundToInt16(qty);
    out.dValue = TypedNumber(f.value, app.locale);
    out.dCost = TypedNumber(f.cost, app.locale);
    out.dSellPrice = TypedNumber(f.sellPrice, app.locale);
    // The text boxes are trimmed; collection, grade and service are taken as chosen.
    out.sCatalogNo = Trim(f.catalog);
    out.sDealer = Trim(f.dealer);
    out.sCertNo = Trim(f.certNo);
    out.sSoldTo = Trim(f.soldTo);
    out.sNotes = Trim(f.notes);
    out.sObverseFile = Trim(req.obverse);
    out.sReverseFile = Trim(req.reverse);
    out.sService = f.service;
    out.iStatus = f.status;
    out.dtBought = bought;
    out.dtSold = sold;
    return {};
}

DetailSave SaveInvDetail(App& app, DetailRequest& req, const DetailFields& f) {
    DetailSave out;
    InventoryRec rec;
    out.error = BuildDetailRecord(app, req, f, rec);
    if (out.error) return out;
    UserDb& u = app.user;
    // What the record adds to the totals of the value history.
    auto worth = [](const InventoryRec& r) { return std::pair(r.dValue * r.iQty, r.iStatus == kOwned); };
    const bool valueChanged = req.record >= 0 ? worth(u.iInventory[static_cast<std::size_t>(req.record)]) != worth(rec)
                                              : rec.dValue != 0;
    if (req.record >= 0) {
        u.iInventory[static_cast<std::size_t>(req.record)] = std::move(rec);
        out.index = req.record;
        u.Changed(Change::Edit(TableId::Inventory, req.record));
    } else {
        int16_t pos = InsertInventory(u, std::move(rec), app.locale);
        if (pos < 0) {
            out.error = MakeError(kSubscript);
            return out;
        }
        // The insert position becomes req.record, so a later save edits this record instead of
        // inserting it again.
        out.index = req.record = pos;
        out.inserted = true;
    }
    if (valueChanged) app.AnnounceValues(ValueEvent::Changed);
    return out;
}

int32_t NextRecord(int32_t index, int32_t count) {
    if (count <= 0) return -1;
    // Steps forward with wrap-around: 4 of 5 gives 0, and a negative index also gives 0. An empty
    // table gives -1.
    return index + 1 >= count || index < 0 ? 0 : index + 1;
}

int32_t PreviousRecord(int32_t index, int32_t count) {
    if (count <= 0) return -1;
    // Steps back with wrap-around: 0 of 5 gives 4, as does any negative index or one past the end.
    return index <= 0 || index > count ? count - 1 : index - 1;
}

void MoveRequestTo(const UserDb& u, DetailRequest& req, int32_t index) {
    req.record = index;
    // The coin is cleared so that the request refers to the record. An out-of-range index changes
    // nothing further.
    req.coin = -1;
    if (index < 0 || index >= u.lInventory()) return;
    const InventoryRec& r = u.iInventory[static_cast<std::size_t>(index)];
    req.collection = -1;
    // The record's collection name is mapped to the first collection with that name, or -1 when
    // none has it.
    for (int32_t i = 0; i < u.iCollections(); ++i) {
        if (u.iCollection[static_cast<std::size_t>(i)].sName == r.sCollection) {
            req.collection = i;
            break;
        }
    }
    req.status = r.iStatus;
    req.obverse = r.sObverseFile;
    req.reverse = r.sReverseFile;
}

// A snapshot of ids and names, taken before the collections can be edited, so names can be
// followed afterwards.
std::vector<std::pair<RecordId, std::string>> CollectionNames(const UserDb& u) {
    std::vector<std::pair<RecordId, std::string>> out;
    out.reserve(u.iCollection.size());
    for (int32_t i = 0; i < u.iCollections(); ++i)
        out.emplace_back(u.iCollection.id(i), u.iCollection[static_cast<std::size_t>(i)].sName);
    return out;
}

std::string FollowCollectionName(std::string_view text, const std::vector<std::pair<RecordId, std::string>>& before,
                                 const UserDb& u) {
    // The first snapshot entry with the old name gives the current name of that collection by id,
    // or empty if it was deleted. A name that is not in the snapshot is returned as typed.
    for (const auto& [id, name] : before) {
        if (name != text) continue;
        const std::ptrdiff_t pos = u.iCollection.find(id);
        return pos < 0 ? std::string() : u.iCollection[static_cast<std::size_t>(pos)].sName;
    }
    return std::string(text);
}

}  // namespace velmora
