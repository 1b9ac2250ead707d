// The statistics window: its charts add up to the collection manager's
// totals, it follows changes, opens the inventory list from the type chart,
// and exports its charts and tables.

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPieSeries>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "inventory/Collections.h"
#include "inventory/ui/frmInventory.h"
#include "statistics/History.h"
#include "statistics/MetalStatistics.h"
#include "statistics/ui/frmStatistics.h"
#include "store/BinaryIO.h"
#include "store/Numbers.h"
#include "store/Keys.h"
#include "support/EveryWindow.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The sum of what the page's chart draws, bars or pie; the bars leave
// "Other" to the title.
double ChartSum(frmStatistics* w, int page, int measure = 0) {
    double sum = 0;
    if (page < kBreakdownKinds) {
        const auto& rows = w->statistics().breakdowns[static_cast<std::size_t>(page)];
        // With bars, a folded "Other" row is not drawn as a bar, so its value (measure 0) or cost
        // (any other measure) is added from the statistics to let the sum still reach the totals;
        // with the pie it is a slice and is counted below instead.
        if (!rows.empty() && rows.back().label == kOtherRow &&
            !w->findChild<QRadioButton*>("optPie")->isChecked())
            sum += measure == 0 ? rows.back().figures.value : rows.back().figures.cost;
    }
    // Each series is either bars, summed bar by bar over every set, or a pie, taken whole through
    // sum(); a series of any other kind adds nothing.
    for (QAbstractSeries* s : w->chartOf(page)->chart()->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i) sum += set->at(i);
        if (auto* pie = qobject_cast<QPieSeries*>(s)) sum += pie->sum();
    }
    return sum;
}

}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;

private slots:
    // Every slot starts from this state: the sample fixture, a second collection "Spares", and
    // records spread across both so that each choice of collection gives different totals.
    void init() {
        fx = SampleWindowFixture();
        // A second collection, so that the choice matters.
        InsertCollection(fx->app().user, {"Spares", "Box", ""});
        for (int32_t i = 0; i < fx->app().user.lInventory(); ++i) {
            InventoryRec& r = fx->app().user.iInventory[static_cast<std::size_t>(i)];
            // Every third record (i = 0, 3, 6, …) goes to "Spares", the rest to "Album"; the value
            // 1.5 + i is positive even for i = 0, which the t.value > 0 check relies on.
            r.sCollection = i % 3 == 0 ? "Spares" : "Album";
            r.dValue = 1.5 + i;
            r.dCost = 0.5 * i;
            r.iQty = static_cast<int16_t>(1 + i % 4);
        }
    }
    // Dropping the fixture after each slot means no window or file change carries into the next
    // slot.
    void cleanup() { fx.reset(); }

    void chartsAddUpToTheCollectionManagersTotals() {
        // More types than the chart shows, so that some fold into "Other".
        UserDb& u = fx->app().user;
        // Twelve copies of the first record under new type names give more types than the chart
        // shows, so the type breakdown ends in "Other", as checked below.
        for (int i = 0; i < 12; ++i) {
            InventoryRec r = u.iInventory[0];
            r.sType = "Gone " + std::to_string(i);
            InsertInventory(u, r, fx->app().locale);
        }
        auto* w = fx->wm.open<frmStatistics>();
        QCOMPARE(w->statistics().breakdowns[kByType].back().label, std::string(kOtherRow));
        auto* measure = w->findChild<QComboBox*>("cmbMeasure");
        auto* collection = w->findChild<QComboBox*>("cmbCollection");
        QVERIFY(measure && collection);
        // One entry per collection plus one more for all of them.
        QCOMPARE(collection->count(), fx->app().user.iCollections() + 1);
        for (int entry = 0; entry < collection->count(); ++entry) {
            collection->setCurrentIndex(entry);
            // setCurrentIndex does not emit activated, so the test emits it itself, as a user's
            // choice would.
            emit collection->activated(entry);
            const CollectionTotals t = ComputeTotals(fx->app().user, w->chosenCollection());
            QVERIFY(t.value > 0);
            QCOMPARE(w->findChild<QLabel*>("lblValue")->text(),
                     QString::fromStdString("$" + FormatNumber(t.value, "###,###,###,##0.00", fx->app().locale)));
            // Every combination of bars or pie, value or cost, and breakdown page must draw within
            // a cent of the collection manager's value or cost.
            for (bool pie : {false, true}) {
                w->findChild<QRadioButton*>(pie ? "optPie" : "optBars")->setChecked(true);
                for (int m = 0; m < 2; ++m) {
                    measure->setCurrentIndex(m);
                    emit measure->activated(m);
                    for (int page = 0; page < kBreakdownKinds; ++page) {
                        w->showPage(page);
                        QVERIFY2(qAbs(ChartSum(w, page, m) - (m == 0 ? t.value : t.cost)) < 0.01,
                                 qPrintable(QString("page %1 measure %2 pie %3 collection %4").arg(page).arg(m).arg(pie).arg(entry)));
                        // The table has one row per breakdown row, "Other" included.
                        QCOMPARE(w->tableOf(page)->rowCount(),
                                 static_cast<int>(w->statistics().breakdowns[static_cast<std::size_t>(page)].size()));
                    }
                }
            }
        }
        w->showPage(frmStatistics::kCompletionPage);
        QVERIFY(w->tableOf(frmStatistics::kCompletionPage)->rowCount() > 0);
        QCOMPARE(w->tableOf(frmStatistics::kCompletionPage)->rowCount(),
                 static_cast<int>(w->statistics().completion.size()));
    }

    // A change of a value reaches the totals and the chart shown; a new
    // collection reaches the chooser, the chosen one stays chosen.
    void followsChanges() {
        auto* w = fx->wm.open<frmStatistics>();
        auto* collection = w->findChild<QComboBox*>("cmbCollection");
        const int spares = collection->findText("Spares");
        collection->setCurrentIndex(spares);
        emit collection->activated(spares);
        const int32_t chosen = w->chosenCollection();
        UserDb& u = fx->app().user;
        // Record 0 lies in "Spares" (0 % 3 == 0), so the extra 1000 lands in the chosen
        // collection's totals.
        u.iInventory[0].dValue += 1000;
        u.Changed(Change::Revalue(TableId::Inventory));
        InsertCollection(u, {"Archive", "Box", ""});  // sorts before "Spares"
        // Lets the change notifications reach the window before it is checked.
        QCoreApplication::processEvents();
        // "Archive" sorts before "Spares", so the chosen collection's index moves up by one while
        // the chooser still shows "Spares".
        QCOMPARE(w->chosenCollection(), chosen + 1);
        QCOMPARE(collection->currentText(), QString("Spares"));
        const CollectionTotals t = ComputeTotals(u, w->chosenCollection());
        QVERIFY(qAbs(ChartSum(w, kByCountry) - t.value) < 0.01);
        QVERIFY(qAbs(w->statistics().totals.value - t.value) < 0.01);
    }

    void typeChartOpensTheInventoryList() {
        auto* w = fx->wm.open<frmStatistics>();
        w->showPage(kByType);
        // QList::value gives a null pointer when there is no series, so QVERIFY fails cleanly
        // instead of crashing.
        auto* bars = qobject_cast<QHorizontalBarSeries*>(w->chartOf(kByType)->chart()->series().value(0));
        QVERIFY(bars);
        QBarSet* set = bars->barSets().value(0);
        QVERIFY(!fx->wm.find<frmInventory>());
        // A horizontal bar set draws its last index at the top; that bar is the first breakdown
        // row, and clicking it must open the inventory list.
        emit set->clicked(set->count() - 1);  // the top bar: the first row
        QVERIFY(fx->wm.find<frmInventory>());
        // The clicked row carries a catalogue type index.
        QVERIFY(w->statistics().breakdowns[kByType].front().type >= 0);
    }

    void exportsChartsAndTables() {
        auto* w = fx->wm.open<frmStatistics>();
        // A real size keeps the saved picture wider than 100 pixels.
        w->resize(900, 600);
        const QString png = QString::fromStdString(fx->t.Path("chart.png"));
        const QString svg = QString::fromStdString(fx->t.Path("chart.svg"));
        const QString csv = QString::fromStdString(fx->t.Path("table.csv"));
        // The fake file dialog hands these answers out in order: the PNG to the first chart
        // export, the SVG to the second, the CSV to the table export.
        fx->files.answers = {png, svg, csv};
        w->exportChart();
        w->exportChart();
        w->exportTable();
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 100);
        QVERIFY(ReadBytes(svg.toStdString()).find("<svg") != std::string::npos);
        // No page has been shown, so the exported table is the country breakdown's.
        QCOMPARE(QString::fromStdString(ReadBytes(csv.toStdString())),
                 QString::fromStdString(BreakdownCsv(w->statistics().breakdowns[kByCountry], "Country")));
        // No message box means none of the three exports failed.
        QVERIFY(fx->ui().messages.empty());
    }

    // The metal page and the melt total are the core's for every choice of
    // records; the chart draws each metal's melt and market value, and the
    // table exports as the core writes it.
    void metalPageIsTheCores() {
        App& a = fx->app();
        // Types are assigned by index modulo 3: silver at 0.2 oz, gold and copper at 0.05 oz each,
        // so both silver and gold have owned coins.
        for (std::size_t i = 0; i < a.master.mType.size(); ++i) {
            a.master.mType[i].iMetal = i % 3 == 0 ? kSilver : i % 3 == 1 ? kGold : kCopper;
            a.master.mType[i].fWeight = i % 3 == 0 ? 0.2f : 0.05f;
        }
        // Prices are given in the order date, silver, gold, platinum.
        a.metalPrices = {kTestToday, 25, 2000, 950};
        const MetalStatistics all = ComputeMetalStatistics(a, {});
        QVERIFY(all.melt.metals[0].coins > 0 && all.melt.metals[1].coins > 0);
        auto* w = fx->wm.open<frmStatistics>();
        w->showPage(frmStatistics::kMetalPage);
        // The metal chart measures melt value: the measure is not asked.
        QVERIFY(!w->findChild<QComboBox*>("cmbMeasure")->isEnabled());
        QVERIFY(w->findChild<QRadioButton*>("optPie")->isEnabled());
        auto* collection = w->findChild<QComboBox*>("cmbCollection");
        // chkStatus4 corresponds to the fifth status flag of the choice below, so toggling it is
        // compared against withSold.
        auto* sold = w->findChild<QCheckBox*>("chkStatus4");
        for (int entry = 0; entry < collection->count(); ++entry)
            for (bool withSold : {false, true}) {
                sold->setChecked(withSold);
                collection->setCurrentIndex(entry);
                emit collection->activated(entry);
                // The window's choice for this entry is rebuilt for the core: the first status
                // always, the fifth only with withSold.
                StatisticsChoice choice{w->chosenCollection(), {true, false, false, false, withSold}};
                const MetalStatistics core = ComputeMetalStatistics(a, choice);
                QCOMPARE(w->metal().melt.total.melt, core.melt.total.melt);
                QCOMPARE(w->findChild<QLabel*>("lblMelt")->text(),
                         QString::fromStdString("$" + FormatNumber(core.melt.total.melt, "###,###,###,##0.00", a.locale)));
                QTableWidget* t = w->tableOf(frmStatistics::kMetalPage);
                // Four rows: the three metals in order, then the total; column 3 holds coins
                // (thousands commas removed before parsing) and column 5 holds melt.
                QCOMPARE(t->rowCount(), 4);
                for (int row = 0; row < 4; ++row) {
                    const MetalHolding& h = row < 3 ? core.melt.metals[static_cast<std::size_t>(row)] : core.melt.total;
                    QCOMPARE(t->item(row, 3)->text().remove(',').toInt(), h.coins);
                    QCOMPARE(t->item(row, 5)->text(),
                             QString::fromStdString("$" + FormatNumber(h.melt, "###,###,###,##0.00", a.locale)));
                }
                // A choice with no records is skipped for the chart check.
                if (core.melt.total.records == 0) continue;
                auto* bars = qobject_cast<QAbstractBarSeries*>(w->chartOf(frmStatistics::kMetalPage)->chart()->series().value(0));
                QVERIFY(bars);
                // Two bar sets: one for melt, one for market value, each summing to the core's
                // total.
                QCOMPARE(bars->barSets().size(), 2);
                QVERIFY(qAbs(bars->barSets()[0]->sum() - core.melt.total.melt) < 0.01);
                QVERIFY(qAbs(bars->barSets()[1]->sum() - core.valueTotal) < 0.01);
            }
        // As a pie, the slices still add up to the total melt.
        w->findChild<QRadioButton*>("optPie")->setChecked(true);
        auto* pie = qobject_cast<QPieSeries*>(w->chartOf(frmStatistics::kMetalPage)->chart()->series().value(0));
        QVERIFY(pie);
        QVERIFY(qAbs(pie->sum() - w->metal().melt.total.melt) < 0.01);

        const QString csv = QString::fromStdString(fx->t.Path("metal.csv"));
        fx->files.answers = {csv};
        w->exportTable();
        // The metal table exports exactly the text the core writes.
        QCOMPARE(ReadBytes(csv.toStdString()), MetalStatisticsCsv(w->metal()));
    }

    void historyPageShowsTheChosenCollection() {
        App& a = fx->app();
        // Only the newer Inventory point carries a melt value (7); the other two leave it unset.
        AppendHistory(HistoryPath(a.user.sCurrentDB), {{kTestToday - 2, "Inventory", 1, 1, 10, 5},
                                                        {kTestToday - 2, "Spares", 1, 1, 3, 1},
                                                        {kTestToday, "Inventory", 2, 2, 20, 6, 7}});
        auto* w = fx->wm.open<frmStatistics>();
        w->showPage(frmStatistics::kHistoryPage);
        // The default choice shows the two Inventory lines; $7.00 appears only in the newer point,
        // so row 0 holds the most recent date.
        QCOMPARE(w->tableOf(frmStatistics::kHistoryPage)->rowCount(), 2);
        QCOMPARE(w->tableOf(frmStatistics::kHistoryPage)->item(0, 5)->text(), QString("$7.00"));
        // At least one shown point has a melt value, so a melt line is drawn.
        QCOMPARE(w->chartOf(frmStatistics::kHistoryPage)->chart()->series().size(), 3);  // value, cost, melt
        // Points without a melt value draw no melt line.
        auto* collection = w->findChild<QComboBox*>("cmbCollection");
        const int spares = collection->findText("Spares");
        collection->setCurrentIndex(spares);
        emit collection->activated(spares);
        QCOMPARE(w->tableOf(frmStatistics::kHistoryPage)->rowCount(), 1);
        // The single "Spares" point has no melt value, leaving only the value and cost lines.
        QCOMPARE(w->chartOf(frmStatistics::kHistoryPage)->chart()->series().size(), 2);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before it and cleanup
// after.
QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
