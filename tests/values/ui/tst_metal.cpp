// The metal prices window and the melt values the other windows show,
// driven through their controls: the figures are the core's, and every
// open window follows a change of prices.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "catalogue/ui/frmType.h"
#include "inventory/Collections.h"
#include "inventory/ui/frmCollections.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmMaster.h"
#include "shell/frmOptions.h"
#include "statistics/MetalStatistics.h"
#include "statistics/ui/frmStatistics.h"
#include "store/Dates.h"
#include "support/WindowFixture.h"
#include "values/Metal.h"
#include "values/ui/frmMetalPrices.h"
#include "values/ui/PriceFileWatcher.h"
#include "widgets/CoinGrid.h"

using namespace velmora;

namespace {

// Dollars of one country: a silver type of two coins and a clad type; an
// inventory of two Morgan records (one wanted) and an Eisenhower.
void Fill(App& app) {
    // The grade, country and category here are the ones every inventory record below names by
    // string, so those records can be matched to master rows.
    MasterDb& m = app.master;
    m.mGrade.push_back(GradeRec{"VF-20", "", 20, 0});
    m.mCountry.push_back({"US", "United States", "Dollar"});
    m.mCategory.push_back(CategoryRec{"Dollars", 1794, 0, 0, 1.0f, 0, 0, 0});
    // Adds one type with a face of one dollar; the ounces go into fWeight, the fine weight that
    // every melt figure below multiplies by.
    auto type = [&](const char* name, int16_t start, int16_t metal, float ounces) {
        TypeRec t;
        t.sName = name;
        t.iStartYear = start;
        t.iMetal = metal;
        t.fWeight = ounces;
        t.fDenomination = 1;
        m.mType.push_back(t);
    };
    // Type 0 is the silver Morgan at 0.7734 ounces and type 1 the clad Eisenhower with no fine
    // weight; the coin helper's first argument is this position.
    type("Morgan", 1878, kSilver, 0.7734f);
    type("Eisenhower", 1971, kClad, 0);
    // Each coin row is pushed with an empty ValueRow beside it, so mCoin and mValue grow together,
    // one row each.
    auto coin = [&](int16_t t, int16_t year, const char* mint) {
        m.mCoin.push_back(CoinRec{t, 0, year, mint, "", "?", kYes, kNo, kNo});
        m.mValue.push_back(ValueRow{});
    };
    coin(0, 1881, "S");
    coin(0, 1921, "");
    coin(1, 1971, "D");
    app.user.iCollection.push_back(CollectionRec{"Album", "", ""});
    // Builds one record in the Album collection at VF-20; dValue is the value of one coin, as the
    // later statistics check of $80 for two at 40 shows.
    auto record = [&](const char* type, int16_t year, const char* mint, int16_t qty, double value, int16_t status) {
        InventoryRec r;
        r.sCountry = "US";
        r.sCategory = "Dollars";
        r.sType = type;
        // The start year is chosen from the name's first letter: "Morgan" gets 1878 and
        // "Eisenhower" 1971, the start years given to the two types above.
        r.iTypeStart = type[0] == 'M' ? 1878 : 1971;
        r.fDenomination = 1;
        r.fFaceValue = 1;
        r.iYear = year;
        r.sMint = mint;
        r.sGrade = "VF-20";
        r.iQty = qty;
        r.dValue = value;
        r.iStatus = status;
        r.sCollection = "Album";
        app.user.iInventory.push_back(r);
    };
    // Only record 0 counts for silver melt: two owned Morgans, 2 x 0.7734 oz x $25 = $38.67.
    // Record 1 is wanted, and the three Eisenhowers are clad.
    record("Morgan", 1881, "S", 2, 40, kOwned);
    record("Morgan", 1921, "", 1, 30, kWanted);
    record("Eisenhower", 1971, "D", 3, 2, kOwned);
}

// Stops the whole run with qFatal when the view's model is not a CoinGridModel, so no test goes on
// with a null grid.
CoinGridModel* Grid(QWidget* inv) {
    auto* model = dynamic_cast<CoinGridModel*>(test::Child<QTableView>(inv, "dgInv")->model());
    if (!model) qFatal("dgInv has no coin grid model");
    return model;
}

QString Cell(CoinGridModel* g, int row, int column) { return g->index(row, column).data().toString(); }

}  // namespace

// Each test starts from a new fixture filled by Fill in init and dropped in cleanup, so prices and
// windows set in one test start over in the next.
class TestMetal : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowFixture> fx;

    frmMetalPrices* openPrices() { return fx->wm.open<frmMetalPrices>(); }
    // Types the four fields in this order; the date is typed as month/day/year, so 12/12/2026 is
    // what the saved file holds as 2026-12-12.
    void typePrices(frmMetalPrices* w, const char* silver, const char* gold, const char* platinum, const char* date) {
        test::Type(w, "txtSilver", silver);
        test::Type(w, "txtGold", gold);
        test::Type(w, "txtPlatinum", platinum);
        test::Type(w, "txtDate", date);
    }

private slots:
    void init() {
        fx = std::make_unique<test::WindowFixture>();
        Fill(fx->app());
        // sCurrentDB points into the fixture's temporary directory; the saved prices file is
        // checked at fx->t.Path(kMetalPricesFile) in that same directory.
        fx->app().user.sCurrentDB = fx->t.Path("main.inv");
    }
    void cleanup() {
        // The fixture goes first and Settle after it, so whatever the teardown leaves pending is
        // handled before the next init.
        fx.reset();
        test::Settle();
    }

    // Saving prices writes the history line, and the collection manager,
    // the inventory list, the master coin list and the detail window, all
    // open, show the core's melt values at once.
    void windowsFollowNewPrices() {
        App& app = fx->app();
        // Every window is opened before any price is set, so the checks below show that open
        // windows follow a change rather than read prices when they open.
        auto* coll = fx->wm.open<frmCollections>();
        auto* inv = fx->wm.open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
        auto* master = fx->wm.open<frmMaster>();
        auto* detail = fx->wm.open<frmInvDetail>([](frmInvDetail& w) { w.request(DetailRequest{0}); });
        auto* stats = fx->wm.open<frmStatistics>();
        stats->showPage(frmStatistics::kMetalPage);
        // With no prices yet every melt is zero; the collection manager shows whole dollars while
        // the statistics page shows cents.
        QCOMPARE(test::Text(coll, "lblMelt"), QString("$0"));
        QCOMPARE(test::Text(stats, "lblMelt"), QString("$0.00"));

        auto* w = openPrices();
        typePrices(w, "25", "2000", "950.50", "12/12/2026");
        test::Click(w, "btnSave");
        // No message means the entry was accepted; a refused entry gives exactly one, as
        // badEntriesAreRefused checks.
        QVERIFY(fx->ui().messages.empty());
        // The file gets a header and one line holding the ISO date and each price to two decimals.
        QCOMPARE(QString::fromStdString(test::ReadBytes(fx->t.Path(kMetalPricesFile))),
                 QString("date,silver,gold,platinum\n2026-12-12,25.00,2000.00,950.50\n"));
        // The prices in memory hold the date as an OLE date, and 950.50 as 950.5.
        QCOMPARE(app.metalPrices, (MetalPrices{ToOleDate({2026, 12, 12}), 25, 2000, 950.5}));

        // -1 takes the owned records of every collection; the expected value uses the float weight
        // widened to double, the same weight fWeight stores, so the product matches.
        const double owned = CollectionMelt(app.master, app.user, -1, app.metalPrices);
        QCOMPARE(owned, 2 * static_cast<double>(0.7734f) * 25);
        QCOMPARE(test::Text(coll, "lblMelt"), UiText(DollarTotal(owned, app.locale)));

        const MeltIndex index(app.master);
        // indexAt maps a grid row to its position in iInventory, so each row's column 7 is
        // compared with the text the core builds for that same record.
        CoinGridModel* grid = Grid(inv);  // the owned coins of the first type
        QCOMPARE(grid->rowCount(), 1);
        for (int row = 0; row < grid->rowCount(); ++row) {
            const InventoryRec& r = app.user.iInventory[static_cast<std::size_t>(grid->indexAt(row))];
            const FineMetal metal = index.Of(r);
            // The second argument to MeltText is whether the index found a metal for the record,
            // that is metal.metal >= 0.
            QCOMPARE(Cell(grid, row, 7), UiText(MeltText(MeltValue(app.metalPrices, metal, r.iQty), metal.metal >= 0,
                                                          app.locale)));
        }
        // 0.7734 x 25 = 19.335 shows as 19.34; the detail window's record holds two coins, so
        // 38.67.
        QCOMPARE(test::Text(master, "lblMelt"), QString("19.34"));  // one Morgan: 0.7734 x 25
        QCOMPARE(test::Text(detail, "lblMelt"), QString("38.67"));  // the record's two
        // The statistics window redraws once the changes have settled.
        QTRY_COMPARE(test::Text(stats, "lblMelt"), QString("$38.67"));
        // The window's total equals the core's statistics computed with an empty filter.
        QCOMPARE(stats->metal().melt.total.melt, ComputeMetalStatistics(app, {}).melt.total.melt);
        // In the silver row, column 4 holds 2 x 0.7734 = 1.5468 ounces, column 6 two coins at 40,
        // and column 7 their value over melt, 80 / 38.67 = 2.07.
        QTableWidget* metals = stats->tableOf(frmStatistics::kMetalPage);
        QCOMPARE(metals->item(0, 1)->text(), QString("$25.00"));   // silver an ounce
        QCOMPARE(metals->item(0, 4)->text(), QString("1.5468"));   // two Morgans' ounces
        QCOMPARE(metals->item(0, 5)->text(), QString("$38.67"));
        QCOMPARE(metals->item(0, 6)->text(), QString("$80.00"));   // their market value
        QCOMPARE(metals->item(0, 7)->text(), QString("2.07"));

        // A second change reaches them again.
        typePrices(w, "30", "2000", "950.50", "12/13/2026");
        // At $30 one Morgan melts at 0.7734 x 30 = 23.20 and the two owned at 46.40.
        test::Click(w, "btnSave");
        QCOMPARE(test::Text(coll, "lblMelt"), UiText(DollarTotal(2 * static_cast<double>(0.7734f) * 30, app.locale)));
        QCOMPARE(test::Text(master, "lblMelt"), QString("23.20"));
        QTRY_COMPARE(test::Text(stats, "lblMelt"), QString("$46.40"));
        QCOMPARE(stats->tableOf(frmStatistics::kMetalPage)->item(0, 5)->text(), QString("$46.40"));
        // Two saves leave two history rows, newest first: row 0 holds the 30.00 just saved.
        QCOMPARE(test::Child<QTableWidget>(w, "dgHistory")->rowCount(), 2);
        QCOMPARE(test::Child<QTableWidget>(w, "dgHistory")->item(0, 1)->text(), QString("30.00"));
    }

    // Another program sets prices (velmora-tool metal-prices): the open
    // windows follow without a restart, when the file is first created and
    // when it is replaced again.
    void anotherProgramsPricesReachTheOpenWindows() {
        App& app = fx->app();
        // The watcher is made on the stack before any prices file exists and lives until the test
        // ends.
        PriceFileWatcher watcher(app, nullptr);
        auto* coll = fx->wm.open<frmCollections>();
        auto* master = fx->wm.open<frmMaster>();
        // The first append creates the file and the second changes it again; each time the master
        // list's one Morgan must show 0.7734 times the new silver price.
        QVERIFY(!std::filesystem::exists(MetalPricesPath(app)));
        for (auto [line, melt] : {std::pair{"2026-12-12,25.00,2000.00,950.50\n", "19.34"},
                                  std::pair{"2026-12-13,30.00,2000.00,950.50\n", "23.20"}}) {
            // A false result means the lines were written.
            QVERIFY(!AppendTextLinesInTurn(MetalPricesPath(app), kMetalPricesHeader, line));
            // The watcher sees the change only after it reaches the file, so this polls for up to
            // five seconds.
            QTRY_COMPARE_WITH_TIMEOUT(test::Text(master, "lblMelt"), QString(melt), 5000);
            QCOMPARE(test::Text(coll, "lblMelt"),
                     UiText(DollarTotal(CollectionMelt(app.master, app.user, -1, app.metalPrices), app.locale)));
        }
        // The later line wins: silver stands at 30.
        QCOMPARE(app.metalPrices.silver, 30.0);
    }

    // Prices of an earlier day go into the history; the latest stay current
    // and the window says so.
    void anEarlierDayGoesToTheHistoryOnly() {
        // 12/13/2026 is saved first; 12/10/2026 is earlier, so it only joins the history, one
        // message says so, and silver and its field stay at 30.
        auto* w = openPrices();
        typePrices(w, "30", "2000", "950", "12/13/2026");
        test::Click(w, "btnSave");
        typePrices(w, "20", "1900", "900", "12/10/2026");
        test::Click(w, "btnSave");
        QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(fx->ui().messages[0].text),
                 QString("The prices of 12/10/2026 were added to the history.  Those of 12/13/2026 stay current."));
        QCOMPARE(fx->app().metalPrices.silver, 30.0);
        QCOMPARE(test::Child<QLineEdit>(w, "txtSilver")->text(), QString("30.00"));
        QCOMPARE(test::Child<QTableWidget>(w, "dgHistory")->rowCount(), 2);
    }

    // A price that is not a number from 0 to 1,000,000, a date that is no
    // date or one after today is refused: nothing is written.
    void badEntriesAreRefused() {
        auto* w = openPrices();
        // Each entry breaks one rule: -1 is below zero, 1e308 and 1000001 are above a million,
        // 12/14/2026 is after today, x is no number and 13/45/2026 no date.
        for (auto [silver, date] : std::vector<std::pair<const char*, const char*>>{{"-1", "12/13/2026"},
                                                                                   {"1e308", "12/13/2026"},
                                                                                   {"1000001", "12/13/2026"},
                                                                                   {"25", "12/14/2026"},
                                                                                   {"x", "12/13/2026"},
                                                                                   {"25", "13/45/2026"}}) {
            // Messages are cleared each time so every entry must give exactly one refusal of its
            // own.
            fx->ui().messages.clear();
            typePrices(w, silver, "2000", "950", date);
            test::Click(w, "btnSave");
            QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        }
        // After all six entries no file exists and the prices are still the default.
        QVERIFY(!std::filesystem::exists(fx->t.Path(kMetalPricesFile)));
        QCOMPARE(fx->app().metalPrices, MetalPrices{});
    }

    void importAddsLines() {
        auto* w = openPrices();
        // A semicolon-separated file with a header, one good line and one line that cannot be
        // read; its path is queued in fx->files as the answer to give when a file is asked for.
        test::WriteBytes(fx->t.Path("dealer.csv"), "date;silver;gold;platinum\n2026-12-10;24;1990;940\nbad line\n");
        fx->files.answers.push_back(QString::fromStdString(fx->t.Path("dealer.csv")));
        test::Click(w, "btnImport");
        // One message reports both the added line and the damaged one; the added line becomes
        // current, so silver shows 24.00 and the history holds that one row.
        QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        QVERIFY(fx->ui().messages[0].text.find("Added 1 price lines") != std::string::npos);
        QVERIFY(fx->ui().messages[0].text.find("1 damaged lines") != std::string::npos);
        QCOMPARE(test::Child<QLineEdit>(w, "txtSilver")->text(), QString("24.00"));
        QCOMPARE(test::Child<QTableWidget>(w, "dgHistory")->rowCount(), 1);
    }

    // The inventory list orders the coins of its type by value over melt.
    void inventorySortsByPremium() {
        App& app = fx->app();
        // Making the 1921 Morgan owned puts two Morgan records in the list, at 40 and 30 a coin
        // against a melt of 0.7734 x 25 = 19.34 a coin.
        app.user.iInventory[1].iStatus = kOwned;  // Morgan 1921: 30 over 19.34
        app.metalPrices = {ToOleDate({2026, 12, 13}), 25, 2000, 950};
        auto* inv = fx->wm.open<frmInventory>([](frmInventory& w) { w.request(-1, -1, kOwned, -1); });
        CoinGridModel* grid = Grid(inv);
        // Premium order is highest first: 40 / 19.34 = 2.07 comes before 30 / 19.34 = 1.55.
        test::Item(inv, "mnuSortPremium")->trigger();
        QCOMPARE(grid->indexAt(0), 0);  // 40 / 19.34 for each of two
        QCOMPARE(grid->indexAt(1), 1);  // 30 / 19.34
        app.user.iInventory[0].dValue = 10;
        // After the change notification the grid sorts again: record 0 falls to 10 / 19.34 = 0.52,
        // below record 1.
        app.user.Changed(Change::Revalue(TableId::Inventory));
        QCOMPARE(grid->indexAt(0), 1);  // 30 / 19.34
        QCOMPARE(grid->indexAt(1), 0);  // 10 / 19.34
        // A second trigger turns the premium sort off.
        test::Item(inv, "mnuSortPremium")->trigger();
        QCOMPARE(grid->indexAt(0), 0);  // the list's own order again
    }

    // The type editor shows the fine weight of silver, gold and platinum in
    // every category, to four decimals, and hides it for the other metals.
    void typeEditorFineWeight() {
        // Type 0, the silver Morgan, shows its 0.7734 ounces to four decimals.
        auto* w = fx->wm.open<frmType>([](frmType& t) { t.request(0); });
        auto* label = test::Child<QLabel>(w, "lblWeight");
        auto* box = test::Child<QLineEdit>(w, "txtWeight");
        QCOMPARE(label->text(), QString("Fine weight:"));
        QVERIFY(box->isVisibleTo(w));
        QCOMPARE(box->text(), QString("0.7734"));
        auto* metal = test::Child<QComboBox>(w, "cmbMetal");
        // The combo's item data holds metal codes, so findData picks clad and then gold.
        metal->setCurrentIndex(metal->findData(int(kClad)));
        QVERIFY(!box->isVisibleTo(w));
        metal->setCurrentIndex(metal->findData(int(kGold)));
        QVERIFY(box->isVisibleTo(w));
        test::Type(w, "txtWeight", "0.9675");
        // Apply writes both the new weight and the new metal back to the master type.
        test::Click(w, "btnApply");
        QCOMPARE(fx->app().master.mType[0].fWeight, 0.9675f);
        QCOMPARE(fx->app().master.mType[0].iMetal, int16_t{kGold});
    }

    void optionsMeltFloor() {
        // The melt floor starts off; ticking the box and closing the window is enough to store it,
        // in the config and as "True" under Config/MeltFloor.
        QVERIFY(!fx->app().config.bMeltFloor);
        auto* w = fx->wm.open<frmOptions>();
        auto* box = test::Child<QCheckBox>(w, "chkMeltFloor");
        QCOMPARE(box->text(), QString("Value coins at no less than their melt value"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        w->closeWindow();
        QVERIFY(fx->app().config.bMeltFloor);
        QCOMPARE(fx->t.settings.Get("Config", "MeltFloor", ""), std::string("True"));
    }
};

QTEST_MAIN(TestMetal)
#include "tst_metal.moc"
