// The integrity checks, the settings and the shared message boxes.

#include <gtest/gtest.h>

#include "store/Check.h"
#include "store/Reporting.h"
#include "store/Settings.h"
#include "support/Fakes.h"

namespace velmora {
namespace {

// These builders set only the one field a case needs; every other field keeps its default.
TypeRec TypeIn(int16_t categ) {
    TypeRec t;
    t.iCateg = categ;
    return t;
}
CoinRec CoinOf(int16_t type) {
    CoinRec c;
    c.iType = type;
    return c;
}
InventoryRec Held(int16_t qty, int16_t status) {
    InventoryRec r;
    r.iQty = qty;
    r.iStatus = status;
    return r;
}

// The master prompt is the table's name followed by this fixed tail.
const std::string kMasterTail =
    " table.  Press yes to fix this and any future corrupt records the software finds.  If the record is not fixed "
    "properly, you can delete it and re-add it later.";
// The inventory prompt ends with the record number followed by this tail.
const std::string kInventoryTail =
    ".  Press yes to fix this and any future corrupt records the software finds.  The software will fix any corrupt "
    "records by setting the value of that field to a null string.  If the record is not fixed properly, you can "
    "delete it and re-add it later.";

TEST(CheckMaster, CleanCatalogueAsksNothing) {
    test::TestApp t;
    MasterDb& m = t.app.master;
    m.mCountry.push_back({"US", "", ""});
    m.mCategory.push_back({"Cents", 0, 0, 0, 1, 0, 0, 0});
    m.mType.push_back(TypeIn(0));
    m.mCoin.push_back(CoinOf(0));
    // False here means nothing was found or asked: every reference points at index 0, which
    // exists.
    EXPECT_FALSE(CheckMaster(t.app));
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(CheckMaster, NoThenYesRepairsTheRestOfThatTableOnly) {
    test::TestApp t;
    MasterDb& m = t.app.master;
    m.mCountry.push_back({"US", "", ""});
    // Only country 0 exists and the categories run 0 to 2, so all three category references, both
    // type references and the coin reference are out of range.
    for (int16_t bad : {-1, 1, 7}) m.mCategory.push_back({"C", 0, 0, bad, 1, 0, 0, 0});
    for (int16_t bad : {3, 9}) m.mType.push_back(TypeIn(bad));
    m.mCoin.push_back(CoinOf(-4));
    // Answers are used in prompt order. Within a table, a No leaves that record alone and the next
    // bad record is asked about again. After a Yes, the rest of that table is repaired without
    // asking, which is why there are four prompts for six bad records.
    t.ui.answers = {Answer::No, Answer::Yes, /* types */ Answer::Yes, /* coins */ Answer::No};
    CheckReport report;
    EXPECT_TRUE(CheckMaster(t.app, &report));
    EXPECT_EQ(m.mCategory[0].iCountry, -1);
    EXPECT_EQ(m.mCategory[1].iCountry, 0);
    EXPECT_EQ(m.mCategory[2].iCountry, 0);
    EXPECT_EQ(m.mType[1].iCateg, 0);
    // The coin prompt was answered No, so its bad reference stays.
    EXPECT_EQ(m.mCoin[0].iType, -4);
    ASSERT_EQ(t.ui.messages.size(), 4u);
    for (auto& msg : t.ui.messages) {
        EXPECT_EQ(msg.title, "Corrupt Master Database");
        EXPECT_EQ(msg.icon, Icon::Exclamation);
        EXPECT_EQ(msg.buttons, Buttons::YesNo);
    }
    EXPECT_EQ(t.ui.messages[0].text, "A corrupt record was found in your category" + kMasterTail);
    EXPECT_EQ(t.ui.messages[2].text, "A corrupt record was found in your type" + kMasterTail);
    EXPECT_EQ(t.ui.messages[3].text, "A corrupt record was found in your coin" + kMasterTail);
    EXPECT_TRUE(report.masterRepaired[kFlagCategory]);
    EXPECT_TRUE(report.masterRepaired[kFlagType]);
    EXPECT_FALSE(report.masterRepaired[kFlagCoin]);
    // Repairs reach the tables only: nothing is flagged for saving.
    for (bool f : m.bMasterChanged) EXPECT_FALSE(f);
}

TEST(CheckMaster, RepairWithoutParentsEnds) {
    test::TestApp t;
    t.app.master.mCategory.push_back({"C", 0, 0, 3, 1, 0, 0, 0});  // no country at all
    // A category points at country 3 while there are no countries at all. The call still returns,
    // reports false, and sets the reference to 0.
    EXPECT_FALSE(CheckMaster(t.app));
    EXPECT_EQ(t.app.master.mCategory[0].iCountry, 0);
}

TEST(CheckInventory, SharedFlagAndRecordNumbers) {
    test::TestApp t;
    auto& inv = t.app.user.iInventory;
    inv.push_back(Held(-2, 0));
    inv.push_back(Held(1, 5));
    inv.push_back(Held(-1, -1));
    // Quantity and status share one yes/no flag: the No on record 0 still lets record 1 be asked,
    // and the Yes on record 1 covers both kinds on every later record.
    t.ui.answers = {Answer::No, Answer::Yes};
    CheckReport report;
    EXPECT_TRUE(CheckInventory(t.app, &report));
    ASSERT_EQ(t.ui.messages.size(), 2u);
    // Record numbers in the prompt count from 0.
    EXPECT_EQ(t.ui.messages[0].text, "An illegal quantity was found in your inventory table at record 0" + kInventoryTail);
    EXPECT_EQ(t.ui.messages[0].title, "Illegal Quantity");
    EXPECT_EQ(t.ui.messages[1].text,
              "An illegal status flag was found in your inventory table at record 1" + kInventoryTail);
    EXPECT_EQ(t.ui.messages[1].title, "Illegal Status Flag");
    EXPECT_EQ(t.ui.messages[1].icon, Icon::Exclamation);
    EXPECT_EQ(inv[0].iQty, -2);
    EXPECT_EQ(inv[1].iStatus, 0);
    // Record 2's quantity and status were repaired without asking.
    EXPECT_EQ(inv[2].iQty, 1);
    EXPECT_EQ(inv[2].iStatus, 0);
    EXPECT_TRUE(report.inventoryRepaired);
    // As with the master check, repairs are not flagged for saving.
    EXPECT_FALSE(t.app.user.bUserChanged[kFlagInventory]);
}

TEST(CheckInventory, StatusBoundsAndCleanTable) {
    test::TestApp t;
    // Statuses 0 to 4 and a quantity of 0 are all accepted.
    for (int16_t s = 0; s <= 4; ++s) t.app.user.iInventory.push_back(Held(0, s));
    EXPECT_FALSE(CheckInventory(t.app));
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(Settings, ReadConfigOnlyExactFalseIsOff) {
    struct Case {
        const char* text;  // nullptr: absent
        bool on;
    };
    // The comparison is exact and case-sensitive: only "False" turns the setting off. Absent,
    // empty, "0" and other spellings leave it on.
    const Case cases[] = {{nullptr, true}, {"True", true}, {"False", false},
                          {"false", true}, {"FALSE", true}, {"", true}, {"0", true}};
    for (const auto& c : cases) {
        test::TestApp t;
        if (c.text) t.settings.Set("Config", "RoundValues", c.text);
        t.settings.Set("Config", "PromptForBackup", "False");
        ReadConfig(t.app);
        EXPECT_EQ(t.app.config.bRoundValues, c.on) << (c.text ? c.text : "(absent)");
        EXPECT_TRUE(t.app.config.bInterpolate);
        EXPECT_FALSE(t.app.config.bPromptBackup);
        // The melt floor is off unless set to "True".
        EXPECT_FALSE(t.app.config.bMeltFloor);
    }
    test::TestApp t;
    t.settings.Set("Config", "MeltFloor", "True");
    ReadConfig(t.app);
    EXPECT_TRUE(t.app.config.bMeltFloor);
}

TEST(Settings, SaveConfigWritesTrueOrFalse) {
    test::TestApp t;
    // The initializer order is interpolate, round, prompt for backup, melt floor, as the expected
    // keys show.
    t.app.config = {true, false, true, true};
    SaveConfig(t.app);
    // Every setting is written as exactly "True" or "False" under the Config section, keyed
    // "Config/Name".
    EXPECT_EQ(t.settings.values, (std::map<std::string, std::string>{{"Config/InterpolateValues", "True"},
                                                                      {"Config/RoundValues", "False"},
                                                                      {"Config/PromptForBackup", "True"},
                                                                      {"Config/MeltFloor", "True"}}));
}

TEST(Settings, CurrentDbDefaultsToMainInv) {
    test::TestApp t;
    // Without a stored CurrentDB, the default is main.inv at the test app's path; a stored value
    // is returned as it is.
    EXPECT_EQ(CurrentDbSetting(t.app), t.Path("main.inv"));
    t.settings.Set("Database", "CurrentDB", "/x/y.inv");
    EXPECT_EQ(CurrentDbSetting(t.app), "/x/y.inv");
}

TEST(Reporting, BoxTexts) {
    struct Case {
        void (*show)(Ui&);
        const char* text;
        const char* title;
    };
    // Every box is critical with an OK button. ShowDatabaseError shows its number only when it is
    // positive; 0 and -5 leave it out.
    const Case cases[] = {
        {[](Ui& ui) { ShowFatal(ui, "It broke."); }, "Fatal Error:\r\nIt broke.", "Fatal Error"},
        {[](Ui& ui) { ShowCorrupt(ui, "Record 3 is corrupt."); },
         "Database Error:  Corrupt Record - \r\nRecord 3 is corrupt.", "Corrupt Database"},
        {[](Ui& ui) { ShowDatabaseError(ui, 53, "File not found"); }, "Database Error 53:\r\nFile not found",
         "Database Error"},
        {[](Ui& ui) { ShowDatabaseError(ui, 0, "No number"); }, "Database Error:\r\nNo number", "Database Error"},
        {[](Ui& ui) { ShowDatabaseError(ui, -5, "Negative"); }, "Database Error:\r\nNegative", "Database Error"},
        {[](Ui& ui) { ShowFileError(ui, 71, "Disk not ready"); }, "File Error 71:\r\nDisk not ready",
         "File I/O Error"},
        {[](Ui& ui) { ShowFixedFatal(ui, MsgUserMissing("C:\\x.inv")); },
         "Velmora was unable to locate the user database file C:\\x.inv.  Please make sure that everything is "
         "installed properly.",
         "Fatal Error"},
    };
    for (const auto& c : cases) {
        test::FakeUi ui;
        c.show(ui);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].title, c.title);
        EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    }
}

TEST(Reporting, EmptyStatusClears) {
    test::FakeUi ui;
    ShowStatus(ui, "Working...");
    // An empty text clears the status rather than being ignored.
    ShowStatus(ui, "");
    EXPECT_EQ(ui.status, "");
}

}  // namespace
}  // namespace velmora
