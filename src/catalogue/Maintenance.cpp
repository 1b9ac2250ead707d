#include "catalogue/Maintenance.h"

#include "catalogue/Delete.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Titles.h"

namespace velmora {

TableId CatalogueTableId(int table) {
    switch (table) {
        case kTableCategories: return TableId::Category;
        case kTableTypes: return TableId::Type;
        case kTableMints: return TableId::Mint;
        case kTableCountries: return TableId::Country;
        case kTableGrades: return TableId::Grade;
        case kTableServices: return TableId::Service;
        default: return TableId::Coin;
    }
}

namespace {
// Calls f with the table a window table shows.
template <class F>
auto WithTable(const MasterDb& m, int table, F&& f) {
    switch (table) {
        case kTableCategories: return f(m.mCategory);
        case kTableTypes: return f(m.mType);
        case kTableMints: return f(m.mMint);
        case kTableCountries: return f(m.mCountry);
        case kTableGrades: return f(m.mGrade);
        case kTableServices: return f(m.mService);
        default: return f(m.mCoin);
    }
}
}  // namespace

RecordId CatalogueRecordId(const MasterDb& m, int table, int32_t pos) {
    return WithTable(m, table, [pos](const auto& t) { return t.id(pos); });
}

int32_t FindCatalogueRecord(const MasterDb& m, int table, RecordId id, int32_t hint) {
    return WithTable(m, table, [&](const auto& t) { return static_cast<int32_t>(t.find(id, hint)); });
}

std::vector<Choice> ChoiceEntries(const MasterDb& m, int table, int16_t chosenType) {
    std::vector<Choice> out;
    auto add = [&](std::string text, std::size_t i) { out.emplace_back(std::move(text), static_cast<int32_t>(i)); };
    switch (table) {
        case kTableCategories:
            for (std::size_t i = 0; i < m.mCategory.size(); ++i) add(CategoryListEntry(m, static_cast<int16_t>(i)), i);
            break;
        case kTableTypes:
            for (std::size_t i = 0; i < m.mType.size(); ++i) add(TypeListEntry(m, static_cast<int16_t>(i)), i);
            break;
        case kTableMints:
            for (std::size_t i = 0; i < m.mMint.size(); ++i) add(m.mMint[i].sMark + " - " + m.mMint[i].sName, i);
            break;
        case kTableCountries:
            for (std::size_t i = 0; i < m.mCountry.size(); ++i)
                add(m.mCountry[i].sAbbrev + " (" + m.mCountry[i].sName + ")", i);
            break;
        case kTableGrades:
            for (std::size_t i = 0; i < m.mGrade.size(); ++i)
                add(m.mGrade[i].sName + " (" + m.mGrade[i].sDescrip + ")", i);
            break;
        case kTableServices:
            for (std::size_t i = 0; i < m.mService.size(); ++i) add(m.mService[i].sAbbrev, i);
            break;
        case kTableCoins:
            for (std::size_t i = 0; i < m.mCoin.size(); ++i)
                if (m.mCoin[i].iType == chosenType) add(CoinTitle(m.mCoin[i]), i);
            break;
        default: break;
    }
    return out;
}

std::string CoinHeading(const MasterDb& m, int16_t type) {
    if (type < 0 || type >= m.iTypes()) return {};
    const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
    const CategoryRec* c = CategoryOf(m, t);
    std::string categ = c ? c->sName : std::string();
    if (!categ.empty()) categ.pop_back();
    return t.sName + " " + categ;
}

Prompt DeletePrompt(int table, const std::string& entry) {
    struct Text {
        const char* what;
        const char* also;  // the cascade warning, or nullptr
        const char* label;
        const char* title;
    };
    static const Text texts[7] = {
        {"category", "All types and coins belonging to this category will also be deleted!", "Category: ",
         "Delete Category"},
        {"type", "All coins belonging to this type will also be deleted!", "Type: ", "Delete Type"},
        {"mintmark", nullptr, "Mintmark: ", "Delete Mintmark"},
        {"country", "All categories, types and coins belonging to this country will also be deleted!", "Country: ",
         "Delete Country"},
        {"grade", nullptr, "Grade: ", "Delete Grade"},
        {"service", nullptr, "Service: ", "Delete Service"},
        {"coin", nullptr, "Coin: ", "Delete Coin"},
    };
    const Text& t = texts[table < 0 || table > 6 ? 0 : table];
    std::string s = std::string("This ") + t.what + " will be permanently removed from the master database!\r\n";
    if (t.also) s += std::string(t.also) + "\r\n\r\n";
    s += t.label + entry;
    return {s, t.title};
}

int16_t DeleteRecord(App& app, int table, int32_t record) {
    auto i16 = static_cast<int16_t>(record);
    switch (table) {
        case kTableCategories: return DeleteCategory(app, i16);
        case kTableTypes: return DeleteType(app, i16);
        case kTableMints: return DeleteMint(app, i16);
        case kTableCountries: return DeleteCountry(app, i16);
        case kTableGrades: return DeleteGrade(app, i16);
        case kTableServices: return DeleteService(app, i16);
        case kTableCoins: return DeleteCoin(app, record);
        default: return err::kSubscriptRange;
    }
}

std::string CorruptTypeText(const MasterDb& m, int16_t type) {
    if (type < 0 || type >= m.iTypes()) return {};
    const CategoryRec* c = CategoryOf(m, m.mType[static_cast<std::size_t>(type)]);
    if (c && !c->sName.empty()) return {};
    return "Master database type record #" + IntText(type + 1) +
           " is corrupt - Len(mCategory(mType(typeID).iCateg).sName) < 1.";
}

}  // namespace velmora
