// Every window open at once while the tables change under them: a seeded
// run of random operations, the windows' own commands and the core's, with
// each window's hold on the tables checked after every step.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

#include "catalogue/Delete.h"
#include "catalogue/Editing.h"
#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmDatabase.h"
#include "exchange/Exchange.h"
#include "inventory/Collections.h"
#include "inventory/FastAdd.h"
#include "inventory/GroupModify.h"
#include "inventory/InventoryList.h"
#include "inventory/SampleData.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "platform/qt/QtUi.h"
#include "reports/ui/frmStockReport.h"
#include "statistics/Statistics.h"
#include "statistics/ui/frmStatistics.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"
#include "values/Currency.h"
#include "values/Values.h"
#include "widgets/CoinGrid.h"

using namespace velmora;

namespace {

// What a window claims to show must be in its table and be that record.
#define HOLD(cond, what)                                                                       \
    do {                                                                                       \
        if (!(cond)) return QString("step %1 (%2): %3").arg(step).arg(last).arg(what);         \
    } while (0)

}  // namespace

// Opens all seven windows over one catalogue and inventory and runs a seeded series of random
// operations on the tables. After every step checkWindows confirms that each open window still
// points at records that exist and match it. At the end everything is saved, loaded into a fresh
// App and compared.
class TestFollow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowFixture> fx;
    // Seeded from FOLLOW_SEED, or 1234 by default. Each failure message prints the seed, so a
    // failing run can be repeated exactly.
    std::mt19937 rng;
    // step and last are read by the HOLD macro, so a failed check names the step number and the
    // operation that ran in it.
    int step = 0;
    QString last;

    // Returns a uniform value in 0..n-1, or -1 when n is zero or negative. For example, pick(5)
    // gives 0 to 4 and pick(0) gives -1, so callers check a table is not empty before using the
    // result as an index.
    int pick(int n) { return n <= 0 ? -1 : std::uniform_int_distribution<int>(0, n - 1)(rng); }
    App& app() { return fx->app(); }

    // Returns an empty string when every open window holds, or else the text of the first failed
    // HOLD. Each window is checked only if find() shows it open.
    QString checkWindows() {
        const MasterDb& m = app().master;
        const UserDb& u = app().user;
        if (auto* w = fx->wm.find<frmMaster>()) {
            const int32_t type = w->typeShown();
            // -1 stands for no type shown; any other value must index the type table.
            HOLD(type >= -1 && type < m.iTypes(), "master list type in range");
            auto* grid = qobject_cast<CoinGrid*>(w->findChild<QTableView*>("dgCoins")->parentWidget());
            // Each coin in the grid's model must still exist and still belong to the type the
            // window shows, so deletions and type changes must reach the grid.
            for (int32_t coin : grid->model()->indexes()) {
                HOLD(coin >= 0 && coin < m.lCoins(), "master list coin in range");
                HOLD(m.mCoin[static_cast<std::size_t>(coin)].iType == type, "master list coin of its type");
            }
            auto* types = w->findChild<QComboBox*>("cmbCoinType");
            // The type chooser is checked only when a type is shown; its item data holds the type
            // index.
            if (type >= 0) HOLD(types->currentData().toInt() == type, "master list chooser on its type");
            HOLD(w->targetCollection() >= -1 && w->targetCollection() < u.iCollections(), "master list collection");
        }
        if (auto* w = fx->wm.find<frmMarket>()) {
            const int16_t type = w->type();
            HOLD(type >= -1 && type < m.iTypes(), "value editor type in range");
            HOLD(w->findChild<QTableWidget*>("dgCoin")->rowCount() == w->rowCount(), "value editor rows");
            // Rows are counted from 1 here, up to rowCount(), and each must map to an existing
            // coin of the shown type.
            for (int r = 1; r <= w->rowCount(); ++r) {
                const int32_t coin = w->coinOfRow(r);
                HOLD(coin >= 0 && coin < m.lCoins(), "value editor coin in range");
                HOLD(m.mCoin[static_cast<std::size_t>(coin)].iType == type, "value editor coin of its type");
            }
            // loadedRow may be anywhere from 0 to rowCount() inclusive.
            HOLD(w->loadedRow() >= 0 && w->loadedRow() <= w->rowCount(), "value editor loaded row");
        }
        if (auto* w = fx->wm.find<frmDatabase>()) {
            const int16_t type = w->chosenType();
            HOLD(type >= -1 && type < m.iTypes(), "maintenance type in range");
            // Indexed by MaintenanceButton(table) to give the record count of the table on show.
            // Each entry's UserRole holds a record index, which must be below that count and, in
            // the coin table, belong to the chosen type.
            const int sizes[] = {m.iCategories(), m.iTypes(), m.iMints(), m.iCountries(),
                                 m.iGrades(),     m.iServices(), static_cast<int>(m.lCoins())};
            auto* list = w->findChild<QListWidget*>("lstChoices");
            for (int i = 0; i < list->count(); ++i) {
                const int record = list->item(i)->data(Qt::UserRole).toInt();
                HOLD(record >= 0 && record < sizes[MaintenanceButton(w->table())], "maintenance entry in range");
                if (w->table() == TableId::Coin)
                    HOLD(m.mCoin[static_cast<std::size_t>(record)].iType == type, "maintenance coin of its type");
            }
        }
        if (auto* w = fx->wm.find<frmStatistics>()) {
            // Its refresh waits for the turn of the event loop after a change.
            QCoreApplication::processEvents();
            // The totals are recounted from scratch with a default StatisticsChoice and formatted
            // as the labels are, so the labels must agree with a full recount after every change.
            const Figures t = ComputeStatistics(app(), StatisticsChoice{}).totals;
            HOLD(test::Child<QLabel>(w, "lblRecords")->text() == UiText(FormatNumber(t.records, "###,###,##0", app().locale)),
                 "statistics records follow");
            HOLD(test::Child<QLabel>(w, "lblCoins")->text() == UiText(FormatNumber(t.coins, "###,###,##0", app().locale)),
                 "statistics coins follow");
        }
        if (auto* w = fx->wm.find<frmCollections>()) {
            // The record lines, followed one change at a time, are the lines
            // the whole list would have.
            std::array<bool, 5> shown{};
            // The five chkMode boxes are read so that CollectionLines rebuilds the whole list with
            // the same status choice the window uses.
            for (int i = 0; i < 5; ++i)
                shown[static_cast<std::size_t>(i)] = w->findChild<QCheckBox*>(QString("chkMode%1").arg(i))->isChecked();
            const RecordLines expected = CollectionLines(m, u, w->chosenCollection(), shown, app().locale);
            auto* list = w->findChild<QListWidget*>("lstCoins");
            HOLD(list->count() == static_cast<int>(expected.lines.size()), "collection manager line count");
            for (int i = 0; i < list->count(); ++i) {
                HOLD(list->item(i)->data(Qt::UserRole).toInt() == expected.lines[static_cast<std::size_t>(i)].second,
                     "collection manager line record");
                HOLD(list->item(i)->text() == UiText(expected.lines[static_cast<std::size_t>(i)].first),
                     "collection manager line text");
            }
        }
        if (auto* w = fx->wm.find<frmInventory>()) {
            // The collection, type and record may each be -1 or an index inside its table.
            HOLD(w->collection() >= -1 && w->collection() < u.iCollections(), "inventory list collection");
            HOLD(w->typeShown() >= -1 && w->typeShown() < m.iTypes(), "inventory list type");
            HOLD(w->selectedRecord() >= -1 && w->selectedRecord() < u.lInventory(), "inventory list record");
        }
        return {};
    }

    // One random operation; its name goes into last.
    void operate(const std::string& csf, const std::string& cvf, const std::string& ucsf) {
        App& a = app();
        MasterDb& m = a.master;
        UserDb& u = a.user;
        // pick(27) gives 0 to 26. Op 25 has no case of its own and falls to default, and several
        // ops share one body, which weights them: coin inserts take 3 of the 27 values, and type
        // inserts and inventory additions 2 each.
        const int op = pick(27);
        // Stores the operation's name and number in last before it runs, so a check that fails
        // afterwards names it.
        auto name = [&](const char* n) { last = QString("%1 #%2").arg(n).arg(op); };
        switch (op) {
            // Codes come from C0 to C98, so the same code can be drawn more than once.
            case 0: name("insert country"); InsertCountry(m, {"C" + std::to_string(pick(99)), "Country", ""}, a.locale); break;
            case 1:
                name("insert category");
                if (m.iCountries() > 0) {
                    CategoryRec c;
                    c.sName = "Categ " + std::to_string(pick(99));
                    c.iCountry = static_cast<int16_t>(pick(m.iCountries()));
                    c.iStartYear = 1900;
                    InsertCategory(m, c, a.locale);
                }
                break;
            case 2:
            case 3:
                name("insert type");
                if (m.iCategories() > 0) {
                    TypeRec t;
                    t.sName = "Type " + std::to_string(pick(999));
                    t.iCateg = static_cast<int16_t>(pick(m.iCategories()));
                    t.iStartYear = 1900;
                    InsertType(m, t, a.locale);
                }
                break;
            case 4:
            case 5:
            case 6:
                name("insert coin");
                // Coin inserts stop at 400 coins and inventory additions at 600 records, which
                // keeps the tables bounded over thousands of steps.
                if (m.iTypes() > 0 && m.lCoins() < 400)
                    InsertCoin(m, test::Coin(static_cast<int16_t>(pick(m.iTypes())), static_cast<int16_t>(1900 + pick(100)),
                                             pick(2) ? "D" : " ", "", "?"),
                               a.locale);
                break;
            case 7:
            case 8: name("delete coin"); if (m.lCoins() > 0) DeleteCoin(a, pick(m.lCoins())); break;
            // Deletes keep the catalogue from emptying: types are deleted only while more than 3
            // remain, categories more than 3 and countries more than 2.
            case 9: name("delete type"); if (m.iTypes() > 3) DeleteType(a, static_cast<int16_t>(pick(m.iTypes()))); break;
            case 10:
                name("delete category or country");
                // pick(2) chooses between a category and a country; when categories are too few, a
                // country is deleted instead.
                if (pick(2) && m.iCategories() > 3) DeleteCategory(a, static_cast<int16_t>(pick(m.iCategories())));
                else if (m.iCountries() > 2) DeleteCountry(a, static_cast<int16_t>(pick(m.iCountries())));
                break;
            case 11:
                name("rename type");
                if (m.iTypes() > 0) {
                    int16_t i = static_cast<int16_t>(pick(m.iTypes()));
                    TypeRec t = m.mType[static_cast<std::size_t>(i)];
                    // Putting the step number in the notes makes each save change the record.
                    t.sTypeNotes = "notes " + std::to_string(step);
                    SaveType(a, i, t, "");
                }
                break;
            case 12:
                name("new master file, then the catalogue imported again");
                // Only one time in eight does op 12 wipe the master file and import again the
                // catalogue exported at the start.
                if (pick(8) == 0) {
                    InitMasterDatabase(a);
                    importCSF(a, csf, caller::kQuiet);
                }
                break;
            case 13: name("value file imported"); importCVF(a, cvf, caller::kQuiet); break;
            case 14:
                name("inventory file imported");
                // The inventory import runs one time in four.
                if (pick(4) == 0) importUCSF(a, ucsf, caller::kMenus);
                break;
            case 15: name("collection added"); SaveCollection(u, -1, "Coll " + std::to_string(pick(50)), "Album", ""); break;
            case 16: name("collection deleted"); if (u.iCollections() > 0) DeleteCollection(u, pick(u.iCollections())); break;
            case 17:
                name("collection renamed");
                if (u.iCollections() > 0) {
                    const int32_t c = pick(u.iCollections());
                    SaveCollection(u, c, u.iCollection[static_cast<std::size_t>(c)].sName, "Slabs", "Safe");
                }
                break;
            case 18:
            case 19:
                name("inventory record added");
                if (m.lCoins() > 0 && u.lInventory() < 600) {
                    InventoryRec r = test::Owned(m, pick(m.lCoins()), 1, 1.0, 1.0);
                    // The new record is placed in a random existing collection, if there is one.
                    if (u.iCollections() > 0) r.sCollection = u.iCollection[static_cast<std::size_t>(pick(u.iCollections()))].sName;
                    InsertInventory(u, r, a.locale);
                }
                break;
            case 20: name("inventory record deleted"); if (u.lInventory() > 0) DeleteInventoryRecord(u, pick(u.lInventory())); break;
            case 21:
                name("fast add");
                if (m.iTypes() > 0) {
                    FastAddRequest req{pick(m.iTypes()), u.iCollections() > 0 ? pick(u.iCollections()) : -1, kOwned, false};
                    std::vector<int32_t> coins;
                    // Every coin of the chosen type is offered to the fast add.
                    for (int32_t c = 0; c < m.lCoins(); ++c)
                        if (m.mCoin[static_cast<std::size_t>(c)].iType == req.type) coins.push_back(c);
                    FastAddCoins(a, coins, req, FastAddChoices{"G-4", "1"}, nullptr);
                }
                break;
            case 22: {
                name("group modify");
                std::vector<std::pair<std::string, int32_t>> lines;
                // Up to three lines, drawn independently, so the same record can appear more than
                // once; with no inventory the list stays empty.
                for (int i = 0; i < 3 && u.lInventory() > 0; ++i) lines.emplace_back("line", pick(u.lInventory()));
                GroupModify g(u, lines);
                if (pick(2)) g.Delete(u);
                else g.Move(u, static_cast<int16_t>(pick(5)), u.iCollections() > 0 ? pick(u.iCollections()) : -1);
                break;
            }
            case 23: name("re-pricing"); RepriceInventory(m, a.config, u); break;
            case 24: {
                name("windows choose a type or a status");
                if (auto* w = fx->wm.find<frmCollections>()) {
                    auto* box = w->findChild<QCheckBox*>(QString("chkMode%1").arg(pick(5)));
                    box->setChecked(!box->isChecked());
                }
                if (auto* w = fx->wm.find<frmMarket>()) {
                    auto* types = w->findChild<QComboBox*>("cmbType");
                    // The value editor's chooser is changed through setCurrentIndex alone.
                    if (types->count() > 0) types->setCurrentIndex(pick(types->count()));
                }
                if (auto* w = fx->wm.find<frmMaster>()) {
                    auto* types = w->findChild<QComboBox*>("cmbCoinType");
                    if (types->count() > 0) {
                        const int entry = pick(types->count());
                        types->setCurrentIndex(entry);
                        // In Qt, setCurrentIndex does not emit activated, so the signal is emitted
                        // by hand to make the master list act as on a user's choice.
                        emit types->activated(entry);
                    }
                }
                break;
            }
            case 26:
                name("exchange rate or home currency");
                // One time in three the home currency changes; otherwise today's rate for EUR or
                // CAD is set to 0.5 + pick(100) / 100.0, a value from 0.50 to 1.49.
                if (pick(3) == 0)
                    SetHomeCurrency(a, pick(2) == 0 ? "EUR" : "USD");
                else
                    SetExchangeRate(a, {a.clock.Today(), pick(2) == 0 ? "EUR" : "CAD", "", 0.5 + pick(100) / 100.0});
                break;
            default: {
                name("maintenance shows a table");
                if (auto* w = fx->wm.find<frmDatabase>()) {
                    const int table = pick(7);
                    // Values 0 to 5 show a table from kMaintenanceTables, and 6 picks an entry in
                    // the coin-type chooser instead.
                    if (table == 6)
                        w->chooseType(pick(w->findChild<QComboBox*>("cmbCoinType")->count()));
                    else
                        w->showTable(kMaintenanceTables[static_cast<std::size_t>(table)]);
                }
                break;
            }
        }
    }

private slots:
    // Fills the catalogue and inventory and marks every table changed, so both saves write all of
    // it. The files then exist on disk for the imports and the final reload; sCurrentDB points the
    // inventory at the test folder.
    void init() {
        fx = std::make_unique<test::WindowFixture>();
        App& a = app();
        a.user.sCurrentDB = fx->t.Path("main.inv");
        test::FillCatalogue(a.master, true);
        test::FillInventory(a.master, a.user);
        a.master.SetAllChanged(true);
        a.user.bUserChanged.fill(true);
        QCOMPARE(SaveMaster(a), int16_t{0});
        QCOMPARE(SaveUserDatabase(a), int16_t{0});
    }
    void cleanup() { fx.reset(); }

    void windowsHoldTrueRecordsThroughRandomChanges() {
        App& a = app();
        const std::string csf = fx->t.Path("catalogue.csf"), cvf = fx->t.Path("values.cvf"),
                          ucsf = fx->t.Path("inventory.csf");
        // The three exports capture the starting data, which ops 12 to 14 import again later.
        exportCSF(a, csf, caller::kQuiet);
        exportCVF(a, cvf, caller::kQuiet);
        exportUCSF(a, ucsf, caller::kQuiet);

        fx->wm.open<frmDatabase>();
        fx->wm.open<frmMaster>();
        fx->wm.open<frmMarket>();
        fx->wm.open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
        fx->wm.open<frmCollections>();
        fx->wm.open<frmStockReport>();
        fx->wm.open<frmStatistics>();
        // Pending events are processed once, so all windows are open and settled before the first
        // step.
        QCoreApplication::processEvents();

        const unsigned seed = qEnvironmentVariableIsSet("FOLLOW_SEED") ? qEnvironmentVariableIntValue("FOLLOW_SEED") : 1234u;
        rng.seed(seed);
        // FOLLOW_STEPS overrides the default of 2000 steps.
        const int steps = qEnvironmentVariableIsSet("FOLLOW_STEPS") ? qEnvironmentVariableIntValue("FOLLOW_STEPS") : 2000;
        for (step = 0; step < steps; ++step) {
            operate(csf, cvf, ucsf);
            const QString broken = checkWindows();
            QVERIFY2(broken.isEmpty(), qPrintable(QString("seed %1, %2").arg(seed).arg(broken)));
        }

        // What is on disk after saving is what memory holds, and the value
        // rows stay with their coins.
        QCOMPARE(SaveMaster(a), int16_t{0});
        QCOMPARE(SaveUserDatabase(a), int16_t{0});
        // A second App shares the fixture's ui, settings, clock, locale and folder, and opens the
        // same inventory path, so it loads exactly the files just saved.
        App reloaded(fx->t.ui, fx->t.settings, fx->t.clock, a.locale, fx->t.dir);
        reloaded.user.sCurrentDB = a.user.sCurrentDB;
        QCOMPARE(LoadMaster(reloaded), int16_t{0});
        QCOMPARE(OpenUserDatabase(reloaded), int16_t{0});
        const MasterDb& m = a.master;
        const MasterDb& r = reloaded.master;
        QVERIFY(r.mCountry.size() == m.mCountry.size() && std::equal(m.mCountry.begin(), m.mCountry.end(), r.mCountry.begin()));
        QVERIFY(std::equal(m.mCategory.begin(), m.mCategory.end(), r.mCategory.begin(), r.mCategory.end()));
        QVERIFY(std::equal(m.mType.begin(), m.mType.end(), r.mType.begin(), r.mType.end()));
        QVERIFY(std::equal(m.mCoin.begin(), m.mCoin.end(), r.mCoin.begin(), r.mCoin.end()));
        // The reloaded value table must have one row per coin, and each row's columns must match
        // memory value by value.
        QCOMPARE(r.mValue.size(), r.mCoin.size());
        for (std::size_t i = 0; i < m.mValue.size(); ++i)
            for (int k = 0; k < kValueColumns; ++k) QCOMPARE(r.mValue[i][static_cast<std::size_t>(k)], m.mValue[i][static_cast<std::size_t>(k)]);
        QVERIFY(std::equal(a.user.iInventory.begin(), a.user.iInventory.end(), reloaded.user.iInventory.begin(),
                           reloaded.user.iInventory.end()));
        QVERIFY(std::equal(a.user.iCollection.begin(), a.user.iCollection.end(), reloaded.user.iCollection.begin(),
                           reloaded.user.iCollection.end()));
    }
};

QTEST_MAIN(TestFollow)
#include "tst_follow.moc"
