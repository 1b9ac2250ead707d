/*
 * Checks the master tables' parent indexes and the inventory's quantity and status for
 * out-of-range values, and repairs them in place. Before the first repair the user is asked yes or
 * no. A yes repairs that record and every later bad one without asking again. A no leaves that
 * record as it is and marks the check as having left a problem. Both checks return true when any
 * problem was left unrepaired.
 */
#include "store/Check.h"

#include "store/Numbers.h"

namespace velmora {

namespace {

std::string MasterPrompt(const char* table) {
    return std::string("A corrupt record was found in your ") + table +
           " table.  Press yes to fix this and any future corrupt records the software finds.  If the record is "
           "not fixed properly, you can delete it and re-add it later.";
}

// Checks one table's parent index; returns true when a problem was left.
template <class T, class Bad, class Fix>
bool CheckTable(Ui& ui, Table<T>& table, const char* name, Bad bad, Fix fix, bool& repaired) {
    bool left = false;
    // Reset for each table, so a yes given for categories does not carry over to types or coins.
    bool repairAll = false;
    for (auto& rec : table) {
        if (!bad(rec)) continue;
        if (!repairAll) {
            Answer a = ui.Message(MasterPrompt(name), "Corrupt Master Database", Icon::Exclamation, Buttons::YesNo);
            // A no only skips this record: the next bad record in the table asks again.
            if (a != Answer::Yes) {
                left = true;
                continue;
            }
            repairAll = true;
        }
        fix(rec);
        repaired = true;
    }
    return left;
}

}  // namespace

bool CheckMaster(App& app, CheckReport* report) {
    MasterDb& m = app.master;
    CheckReport local;
    // Without a report, the repaired flags go to a local copy and are dropped.
    CheckReport& r = report ? *report : local;
    bool left = false;
    // Each bad parent index is set to 0, pointing at the first record of the parent table.
    left |= CheckTable(
        app.ui, m.mCategory, "category",
        [&](const CategoryRec& c) { return c.iCountry < 0 || c.iCountry >= m.iCountries(); },
        [](CategoryRec& c) { c.iCountry = 0; }, r.masterRepaired[kFlagCategory]);
    left |= CheckTable(
        app.ui, m.mType, "type", [&](const TypeRec& t) { return t.iCateg < 0 || t.iCateg >= m.iCategories(); },
        [](TypeRec& t) { t.iCateg = 0; }, r.masterRepaired[kFlagType]);
    left |= CheckTable(
        app.ui, m.mCoin, "coin", [&](const CoinRec& c) { return c.iType < 0 || c.iType >= m.iTypes(); },
        [](CoinRec& c) { c.iType = 0; }, r.masterRepaired[kFlagCoin]);
    return left;
}

bool CheckInventory(App& app, CheckReport* report) {
    static constexpr std::string_view kTail =
        ".  Press yes to fix this and any future corrupt records the software finds.  The software will fix any "
        "corrupt records by setting the value of that field to a null string.  If the record is not fixed "
        "properly, you can delete it and re-add it later.";
    bool left = false;
    // Shared by both tests: one yes repairs quantities and status flags in every later record.
    bool repairAll = false;
    std::size_t index = 0;
    auto test = [&](bool problem, const char* text, const char* title, auto fix) {
        if (!problem) return;
        if (!repairAll) {
            // index counts from 0, so the third record is reported as record 2.
            std::string prompt = text + IntText(static_cast<long long>(index)) + std::string(kTail);
            if (app.ui.Message(prompt, title, Icon::Exclamation, Buttons::YesNo) != Answer::Yes) {
                left = true;
                return;
            }
            repairAll = true;
        }
        fix();
        if (report) report->inventoryRepaired = true;
    };
    for (auto& rec : app.user.iInventory) {
        test(rec.iQty < 0, "An illegal quantity was found in your inventory table at record ", "Illegal Quantity",
             [&] { rec.iQty = 1; });
        // Only status values 0 through 4 are accepted.
        test(rec.iStatus < 0 || rec.iStatus > 4, "An illegal status flag was found in your inventory table at record ",
             "Illegal Status Flag", [&] { rec.iStatus = 0; });
        ++index;
    }
    return left;
}

}  // namespace velmora
