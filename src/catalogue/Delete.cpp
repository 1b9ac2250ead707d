#include "catalogue/Delete.h"

#include <unordered_map>
#include <vector>

#include "platform/FileErrors.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

std::string CatalogueErrorText(int16_t number) {
    switch (number) {
        case err::kOverflow: return "Overflow";
        case err::kSubscriptRange: return "Subscript out of range";
        default: return ErrorDescription(number);
    }
}

namespace {

// The records of one table marked for removal, and where every index into
// that table lands once they are gone. Removing all of them at once gives
// the same tables as removing them one after the other, each time lowering
// the larger indexes by one, but costs one pass instead of one per record.
class Removal {
public:
    explicit Removal(std::size_t n) : gone_(n, 0) {}
    void Mark(std::size_t i) { gone_[i] = 1; }
    bool Gone(long v) const { return v >= 0 && static_cast<std::size_t>(v) < gone_.size() && gone_[v]; }
    // Call once every record is marked, before Any() and Remap().
    void Seal() {
        below_.assign(gone_.size() + 1, 0);
        for (std::size_t i = 0; i < gone_.size(); ++i) below_[i + 1] = below_[i] + gone_[i];
        count_ = below_.back();
    }
    bool Any() const { return count_ > 0; }
    // The index a surviving reference v holds afterwards. References outside
    // the table (left by damaged files) are lowered like any other larger
    // index; negative ones stay.
    long Remap(long v) const {
        if (v < 0) return v;
        if (static_cast<std::size_t>(v) >= gone_.size()) return v - count_;
        return v - below_[static_cast<std::size_t>(v)];
    }
    const std::vector<char>& Marks() const { return gone_; }

private:
    std::vector<char> gone_;
    std::vector<long> below_;
    long count_ = 0;
};

// Removes the marked records, sets the table's flag and announces each
// removal, the last first so that every position holds when it is told.
template <class T>
void EraseMarked(MasterDb& m, Table<T>& t, TableId id, const Removal& r) {
    const auto& marks = r.Marks();
    t.erase_if([&](const T&, std::size_t i) { return i < marks.size() && marks[i]; });
    for (std::size_t i = marks.size(); i-- > 0;)
        if (marks[i]) m.Changed(Change::Remove(id, static_cast<int32_t>(i)));
}

// Coins with their value rows. A surviving coin moves up one sequence number
// for every removed coin of its own type that stood before it.
void RemoveCoins(MasterDb& m, Removal& coins) {
    coins.Seal();
    if (!coins.Any()) return;
    std::unordered_map<int16_t, int16_t> removedOfType;
    bool renumbered = false;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        CoinRec& c = m.mCoin[i];
        if (coins.Gone(static_cast<long>(i))) {
            ++removedOfType[c.iType];
        } else if (!removedOfType.empty()) {
            auto it = removedOfType.find(c.iType);
            if (it != removedOfType.end()) {
                c.iSeqNo = static_cast<int16_t>(c.iSeqNo - it->second);
                renumbered = true;
            }
        }
    }
    m.mValue.erase_if([&](const ValueRow&, std::size_t i) { return coins.Gone(static_cast<long>(i)); });
    EraseMarked(m, m.mCoin, TableId::Coin, coins);
    if (renumbered) m.Changed(Change::Edit(TableId::Coin));
}

// Types with their coins; coins of later types get their type index lowered
// (after the removal, which renumbers by the types the coins had).
void RemoveTypes(MasterDb& m, Removal& types) {
    types.Seal();
    if (!types.Any()) return;
    Removal coins(m.mCoin.size());
    for (std::size_t i = 0; i < m.mCoin.size(); ++i)
        if (types.Gone(m.mCoin[i].iType)) coins.Mark(i);
    RemoveCoins(m, coins);
    bool renumbered = false;
    for (CoinRec& c : m.mCoin) {
        auto v = static_cast<int16_t>(types.Remap(c.iType));
        if (v != c.iType) renumbered = true;
        c.iType = v;
    }
    EraseMarked(m, m.mType, TableId::Type, types);
    if (renumbered) m.Changed(Change::Edit(TableId::Coin));
}

void RemoveCategories(MasterDb& m, Removal& categs) {
    categs.Seal();
    if (!categs.Any()) return;
    Removal types(m.mType.size());
    bool renumbered = false;
    for (std::size_t i = 0; i < m.mType.size(); ++i) {
        TypeRec& t = m.mType[i];
        if (categs.Gone(t.iCateg)) {
            types.Mark(i);
        } else {
            auto v = static_cast<int16_t>(categs.Remap(t.iCateg));
            if (v != t.iCateg) renumbered = true;
            t.iCateg = v;
        }
    }
    EraseMarked(m, m.mCategory, TableId::Category, categs);
    if (renumbered) m.Changed(Change::Edit(TableId::Type));
    RemoveTypes(m, types);
}

bool InRange(long i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// Deletes record i of table and what hangs from it: status(record) is the
// status text shown, remove the removal of the marked records.
template <class T, class Status>
int16_t DeleteWithDependents(App& app, Table<T>& table, long i, Status&& status, void (*remove)(MasterDb&, Removal&)) {
    MasterDb& m = app.master;
    ChangeBatch batch{&m.changes};
    if (!InRange(i, table.size())) return err::kSubscriptRange;
    ShowStatus(app.ui, status(table[static_cast<std::size_t>(i)]));
    Removal marked(table.size());
    marked.Mark(static_cast<std::size_t>(i));
    remove(m, marked);
    return 0;
}

}  // namespace

int16_t DeleteCoin(App& app, int32_t coin) {
    return DeleteWithDependents(
        app, app.master.mCoin, coin,
        [](const CoinRec& c) {
            return "Deleting " + (c.iYear == 0 ? std::string() : IntText(c.iYear)) + std::string(Trim(c.sMint)) + " " +
                   std::string(Trim(c.sVariety)) + " ...";
        },
        RemoveCoins);
}

int16_t DeleteType(App& app, int16_t type) {
    return DeleteWithDependents(
        app, app.master.mType, type, [](const TypeRec& t) { return "Deleting " + t.sName + " type..."; }, RemoveTypes);
}

int16_t DeleteCategory(App& app, int16_t categ) {
    return DeleteWithDependents(
        app, app.master.mCategory, categ, [](const CategoryRec& c) { return "Deleting " + c.sName + " category..."; },
        RemoveCategories);
}

int16_t DeleteCountry(App& app, int16_t country) {
    MasterDb& m = app.master;
    ChangeBatch batch{&m.changes};
    if (!InRange(country, m.mCountry.size())) return err::kSubscriptRange;
    ShowStatus(app.ui, "Deleting " + m.mCountry[static_cast<std::size_t>(country)].sAbbrev + " country...");
    m.mCountry.erase(static_cast<std::size_t>(country));
    m.Changed(Change::Remove(TableId::Country, country));
    Removal categs(m.mCategory.size());
    bool renumbered = false;
    for (std::size_t i = 0; i < m.mCategory.size(); ++i) {
        CategoryRec& c = m.mCategory[i];
        if (c.iCountry == country) {
            categs.Mark(i);
        } else if (c.iCountry > country) {
            --c.iCountry;
            renumbered = true;
        }
    }
    if (renumbered) m.Changed(Change::Edit(TableId::Category));
    RemoveCategories(m, categs);
    return 0;
}

namespace {
template <class T>
int16_t DeleteReference(App& app, Table<T>& table, int16_t i, TableId id, std::string (*label)(const T&)) {
    if (!InRange(i, table.size())) return err::kSubscriptRange;
    ShowStatus(app.ui, "Deleting " + label(table[static_cast<std::size_t>(i)]));
    table.erase(static_cast<std::size_t>(i));
    app.master.Changed(Change::Remove(id, i));
    return 0;
}
}  // namespace

int16_t DeleteMint(App& app, int16_t mint) {
    return DeleteReference<MintRec>(app, app.master.mMint, mint, TableId::Mint,
                                    [](const MintRec& r) { return r.sMark + " - " + r.sName + " mintmark..."; });
}

int16_t DeleteGrade(App& app, int16_t grade) {
    return DeleteReference<GradeRec>(app, app.master.mGrade, grade, TableId::Grade,
                                     [](const GradeRec& r) { return r.sName + " grade..."; });
}

int16_t DeleteService(App& app, int16_t service) {
    return DeleteReference<ServiceRec>(app, app.master.mService, service, TableId::Service,
                                       [](const ServiceRec& r) { return r.sAbbrev + " service..."; });
}

}  // namespace velmora
