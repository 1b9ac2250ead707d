// The exchange rates window, driven through its controls, and the windows
// that show values and amounts following a new rate or home currency.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "inventory/ui/frmCollections.h"
#include "statistics/ui/frmStatistics.h"
#include "store/Dates.h"
#include "store/Settings.h"
#include "store/TextLines.h"
#include "support/WindowFixture.h"
#include "values/Currency.h"
#include "values/ui/PriceFileWatcher.h"
#include "values/ui/frmExchangeRates.h"

using namespace velmora;

namespace {

// A 2-euro type of Germany with three coins, one of them owned (worth 5);
// a country of the United States and one whose currency nobody knows.
void Fill(App& app) {
    MasterDb& m = app.master;
    m.mGrade.push_back(GradeRec{"VF-20", "", 20, 0});
    m.mCountry.push_back({"ATL", "Atlantis", "Crown"});
    m.mCountry.push_back({"DE", "Germany", "Euro"});
    m.mCountry.push_back({"US", "United States", "Dollar"});
    m.mCategory.push_back(CategoryRec{"Two Euro", 2002, 0, 1, 2.0f, 0, 0, 0});
    TypeRec t;
    t.sName = "Eagle";
    t.iStartYear = 2002;
    t.fDenomination = 2;
    m.mType.push_back(t);
    for (auto [year, mint] : {std::pair<int16_t, const char*>{2002, "A"}, {2002, "D"}, {2003, "A"}}) {
        m.mCoin.push_back(CoinRec{0, 0, year, mint, "", "?", kYes, kNo, kNo});
        m.mValue.push_back(ValueRow{});
    }
    app.user.iCollection.push_back(CollectionRec{"Album", "", ""});
    InventoryRec r;
    r.sCountry = "DE";
    r.sCategory = "Two Euro";
    r.sType = "Eagle";
    r.iTypeStart = 2002;
    r.fDenomination = 2;
    r.fFaceValue = 2;
    r.iYear = 2002;
    r.sMint = "A";
    r.sGrade = "VF-20";
    r.iQty = 1;
    r.dValue = 5;
    r.iStatus = kOwned;
    r.sCollection = "Album";
    app.user.iInventory.push_back(r);
}

QString CostToFinish(frmStatistics* stats) {
    QTableWidgetItem* item = stats->tableOf(frmStatistics::kCompletionPage)->item(0, 5);
    return item ? item->text() : QString();
}

}  // namespace

class TestExchangeRates : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowFixture> fx;

    frmExchangeRates* openRates() { return fx->wm.open<frmExchangeRates>(); }
    void typeRate(frmExchangeRates* w, const char* code, const char* rate, const char* date) {
        test::Type(w, "txtCurrency", code);
        test::Type(w, "txtRate", rate);
        test::Type(w, "txtDate", date);
    }
    QTableWidget* rates(frmExchangeRates* w) { return test::Child<QTableWidget>(w, "dgRates"); }

private slots:
    void init() {
        fx = std::make_unique<test::WindowFixture>();
        Fill(fx->app());
        fx->app().user.sCurrentDB = fx->t.Path("main.inv");
    }
    void cleanup() {
        fx.reset();
        test::Settle();
    }

    // The list: the euro without a rate, with its country; Atlantis of no
    // known currency; the home currency's own countries not at all.
    void listsTheCurrenciesOfTheCatalogue() {
        auto* w = openRates();
        QCOMPARE(test::Child<QLineEdit>(w, "txtHome")->text(), QString("USD"));
        QCOMPARE(test::Child<QLineEdit>(w, "txtDate")->text(), QString("12/13/2026"));
        QCOMPARE(rates(w)->rowCount(), 1);
        QCOMPARE(rates(w)->item(0, 0)->text(), QString("EUR"));
        QCOMPARE(rates(w)->item(0, 1)->text(), QString("no rate"));
        QCOMPARE(rates(w)->item(0, 3)->text(), QString("Germany"));
        QVERIFY(test::Text(w, "lblUnknown").contains("Atlantis (Crown)"));
        QVERIFY(test::Text(w, "lblDamaged").isEmpty());
    }

    // A rate saved in the window is written and followed by the statistics
    // window (its cost to finish values the missing euro coins at their
    // face value) and by the window's own list; a new home currency changes
    // the symbol the collection manager and the statistics show.
    void windowsFollowANewRateAndHomeCurrency() {
        App& app = fx->app();
        auto* coll = fx->wm.open<frmCollections>();
        auto* stats = fx->wm.open<frmStatistics>();
        stats->showPage(frmStatistics::kCompletionPage);
        QTRY_COMPARE(CostToFinish(stats), QString("$0.00"));  // no rate: no floor, no value
        QCOMPARE(test::Text(coll, "lblValue"), QString("$5"));

        auto* w = openRates();
        typeRate(w, "eur", "1.08", "12/13/2026");
        test::Click(w, "btnSave");
        QVERIFY(fx->ui().messages.empty());
        QCOMPARE(QString::fromStdString(test::ReadBytes(fx->t.Path(kExchangeRatesFile))),
                 QString("date,currency,home,rate\n2026-12-13,EUR,USD,1.08\n"));
        QCOMPARE(app.currencies.CurrentRate("EUR")->rate, 1.08);
        QCOMPARE(rates(w)->item(0, 1)->text(), QString("1.08"));
        QCOMPARE(rates(w)->item(0, 2)->text(), QString("12/13/2026"));
        // Two coins missing, each 2 euros at 1.08 (2.16, rounded 2.15).
        QTRY_COMPARE(CostToFinish(stats), QString("$4.30"));

        // A new home currency: asked first; No keeps the old one.
        test::Type(w, "txtHome", "EUR");
        fx->ui().answers.push_back(Answer::No);
        test::Click(w, "btnHome");
        QCOMPARE(app.currencies.Home(), std::string("USD"));
        QCOMPARE(test::Child<QLineEdit>(w, "txtHome")->text(), QString("USD"));
        test::Type(w, "txtHome", "EUR");
        fx->ui().answers.push_back(Answer::Yes);
        test::Click(w, "btnHome");
        QCOMPARE(app.currencies.Home(), std::string("EUR"));
        QCOMPARE(fx->t.settings.Get(setting::kValues, setting::kHomeCurrency, ""), std::string("EUR"));
        QCOMPARE(test::Text(coll, "lblValue"), QString::fromUtf8("\u20ac5"));
        // Euro coins in a euro home: their own face value.
        QTRY_COMPARE(CostToFinish(stats), QString::fromUtf8("\u20ac4.00"));
        // The dollar now has a rate, the inverse of the euro's.
        QCOMPARE(rates(w)->rowCount(), 1);
        QCOMPARE(rates(w)->item(0, 0)->text(), QString("USD"));
        QCOMPARE(rates(w)->item(0, 3)->text(), QString("United States"));
    }

    // Another program sets a rate (velmora-tool exchange-rates): the open
    // windows follow without a restart.
    void anotherProgramsRatesReachTheOpenWindows() {
        App& app = fx->app();
        PriceFileWatcher watcher(app, nullptr);
        auto* stats = fx->wm.open<frmStatistics>();
        stats->showPage(frmStatistics::kCompletionPage);
        auto* w = openRates();
        QVERIFY(!AppendTextLinesInTurn(ExchangeRatesPath(app), kExchangeRatesHeader, "2026-12-13,EUR,USD,1.5\n"));
        QTRY_COMPARE_WITH_TIMEOUT(rates(w)->item(0, 1)->text(), QString("1.5"), 5000);
        QTRY_COMPARE(CostToFinish(stats), QString("$6.00"));
        // A damaged line is counted below the list.
        QVERIFY(!AppendTextLinesInTurn(ExchangeRatesPath(app), kExchangeRatesHeader,
                                       "2026-12-13,EUR,USD,0\n2026-12-13,EUR,USD,2\n"));
        QTRY_COMPARE_WITH_TIMEOUT(rates(w)->item(0, 1)->text(), QString("2"), 5000);
        QCOMPARE(test::Text(w, "lblDamaged"), QString("1 damaged lines of exchange-rates.csv passed over."));
    }

    // A rate of an earlier day goes into the history; the latest stays
    // current and the window says so.
    void anEarlierDayGoesToTheHistoryOnly() {
        auto* w = openRates();
        typeRate(w, "EUR", "1.08", "12/12/2026");
        test::Click(w, "btnSave");
        typeRate(w, "EUR", "1.20", "12/1/2026");
        test::Click(w, "btnSave");
        QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(fx->ui().messages[0].text),
                 QString("The rate of 12/1/2026 was added to the history.  That of 12/12/2026 stays current."));
        QCOMPARE(fx->app().currencies.CurrentRate("EUR")->rate, 1.08);
        QTest::mouseClick(rates(w)->viewport(), Qt::LeftButton, {},
                          rates(w)->visualItemRect(rates(w)->item(0, 0)).center());
        QCOMPARE(test::Child<QLineEdit>(w, "txtRate")->text(), QString("1.08"));
    }

    // What is not a rate is refused with a message: nothing is written.
    void badEntriesAreRefused() {
        auto* w = openRates();
        for (auto [code, rate, date] : std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"E1", "1.08", "12/13/2026"},
                 {"", "1.08", "12/13/2026"},
                 {"USD", "1", "12/13/2026"},
                 {"EUR", "0", "12/13/2026"},
                 {"EUR", "-1", "12/13/2026"},
                 {"EUR", "x", "12/13/2026"},
                 {"EUR", "1000000", "12/13/2026"},
                 {"EUR", "1.08", "12/14/2026"},
                 {"EUR", "1.08", "13/45/2026"}}) {
            fx->ui().messages.clear();
            typeRate(w, code, rate, date);
            test::Click(w, "btnSave");
            QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        }
        test::Type(w, "txtHome", "E1");
        fx->ui().messages.clear();
        test::Click(w, "btnHome");
        QCOMPARE(fx->ui().messages.size(), std::size_t{1});
        QCOMPARE(fx->app().currencies.Home(), std::string("USD"));
        QVERIFY(!std::filesystem::exists(fx->t.Path(kExchangeRatesFile)));
    }
};

QTEST_MAIN(TestExchangeRates)
#include "tst_exchangerates.moc"
