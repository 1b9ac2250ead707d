/*
 * Backs the database maintenance window. It maps the window's tables to button positions, resolves
 * record identities and positions through WithCatalogueTable, and builds list entries that each
 * keep their record's index in the full table. It also builds coin headings and delete prompts,
 * and forwards each delete to the matching Delete.cpp routine. CorruptTypeText reports a type
 * whose category is missing or unnamed.
 */
#include "catalogue/Maintenance.h"

#include "catalogue/Delete.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Titles.h"

namespace velmora {

int MaintenanceButton(TableId table) {
    for (std::size_t i = 0; i < kMaintenanceTables.size(); ++i)
        if (kMaintenanceTables[i] == table) return static_cast<int>(i);
    // Tables without a button give -1.
    return -1;
}

RecordId CatalogueRecordId(const MasterDb& m, TableId table, int32_t pos) {
    return WithCatalogueTable(m, table, [pos](const auto& t) { return t.id(pos); });
}

int32_t FindCatalogueRecord(const MasterDb& m, TableId table, RecordId id, int32_t hint) {
    return WithCatalogueTable(m, table, [&](const auto& t) { return static_cast<int32_t>(t.find(id, hint)); });
}

std::vector<Choice> ChoiceEntries(const MasterDb& m, TableId table, int16_t chosenType) {
    std::vector<Choice> out;
    // Each entry keeps its record's index in the whole table, not its place in the list.
    auto add = [&](std::string text, std::size_t i) { out.emplace_back(std::move(text), static_cast<int32_t>(i)); };
    switch (table) {
        case TableId::Category:
            for (std::size_t i = 0; i < m.mCategory.size(); ++i) add(CategoryListEntry(m, static_cast<int16_t>(i)), i);
            break;
        case TableId::Type:
            for (std::size_t i = 0; i < m.mType.size(); ++i) add(TypeListEntry(m, static_cast<int16_t>(i)), i);
            break;
        case TableId::Mint:
            for (std::size_t i = 0; i < m.mMint.size(); ++i) add(m.mMint[i].sMark + " - " + m.mMint[i].sName, i);
            break;
        case TableId::Country:
            for (std::size_t i = 0; i < m.mCountry.size(); ++i)
                add(m.mCountry[i].sAbbrev + " (" + m.mCountry[i].sName + ")", i);
            break;
        case TableId::Grade:
            for (std::size_t i = 0; i < m.mGrade.size(); ++i)
                add(m.mGrade[i].sName + " (" + m.mGrade[i].sDescrip + ")", i);
            break;
        case TableId::Service:
            for (std::size_t i = 0; i < m.mService.size(); ++i) add(m.mService[i].sAbbrev, i);
            break;
        case TableId::Coin:
            for (std::size_t i = 0; i < m.mCoin.size(); ++i)
                if (m.mCoin[i].iType == chosenType) add(CoinTitle(m.mCoin[i]), i);
            break;
        // Any other table gives an empty list.
        default: break;
    }
    return out;
}

std::string CoinHeading(const MasterDb& m, int16_t type) {
    if (type < 0 || type >= m.iTypes()) return {};
    const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
    const CategoryRec* c = CategoryOf(m, t);
    std::string categ = c ? c->sName : std::string();
    // Drops the last character of the category name, so "Half Cents" becomes "Half Cent"; the
    // empty check guards pop_back.
    if (!categ.empty()) categ.pop_back();
    return t.sName + " " + categ;
}

Prompt DeletePrompt(TableId table, const std::string& entry) {
    const TableFacts& t = Facts(table);
    // A table without a delete label gets an empty prompt.
    if (!t.deleteLabel) return {};  // not a table of the window
    std::string s = std::string("This ") + t.name + " will be permanently removed from the master database!\r\n";
    // The optional extra warning is followed by a blank line.
    if (t.deleteAlso) s += std::string(t.deleteAlso) + "\r\n\r\n";
    s += t.deleteLabel + entry;
    return {s, t.deleteTitle};
}

int16_t DeleteRecord(App& app, TableId table, int32_t record) {
    // Every table but the coins takes a 16-bit index; coins keep the 32-bit one.
    auto i16 = static_cast<int16_t>(record);
    switch (table) {
        case TableId::Category: return DeleteCategory(app, i16);
        case TableId::Type: return DeleteType(app, i16);
        case TableId::Mint: return DeleteMint(app, i16);
        case TableId::Country: return DeleteCountry(app, i16);
        case TableId::Grade: return DeleteGrade(app, i16);
        case TableId::Service: return DeleteService(app, i16);
        case TableId::Coin: return DeleteCoin(app, record);
        // A table outside the window deletes nothing and returns kSubscriptRange.
        default: return err::kSubscriptRange;
    }
}

std::string CorruptTypeText(const MasterDb& m, int16_t type) {
    // An index out of range is not reported as corrupt.
    if (type < 0 || type >= m.iTypes()) return {};
    const CategoryRec* c = CategoryOf(m, m.mType[static_cast<std::size_t>(type)]);
    // A missing category or one with an empty name both count as corrupt.
    if (c && !c->sName.empty()) return {};
    // Shown 1-based: type 0 is reported as "#1".
    return "Master database type record #" + IntText(type + 1) +
           " is corrupt - Len(mCategory(mType(typeID).iCateg).sName) < 1.";
}

}  // namespace velmora
