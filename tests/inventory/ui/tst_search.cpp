// The inventory search window: its criteria, results and messages.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "inventory/ToolsFixture.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmSearch.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The control pointers are filled by Open and stay null until then.
struct Fx : WindowFixture {
    ToolsCatalogue data{t.app};
    frmSearch* w = nullptr;
    QComboBox* type = nullptr;
    QLineEdit *date = nullptr, *mint = nullptr, *variety = nullptr;
    QListWidget* results = nullptr;

    // Finds the controls by object name. A failing QVERIFY returns only from Open. The
    // double-click test calls it when a search window is already open from the inventory list.
    void Open() {
        w = wm.open<frmSearch>();
        type = w->findChild<QComboBox*>("cmbType");
        date = w->findChild<QLineEdit*>("txtDate");
        mint = w->findChild<QLineEdit*>("txtMint");
        variety = w->findChild<QLineEdit*>("txtVariety");
        results = w->findChild<QListWidget*>("lstResults");
        QVERIFY(type && date && mint && variety && results);
    }
    // cmdOK runs the search with the current criteria.
    void Search() { QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); }
    // Result lines in list order.
    QStringList Lines() const {
        QStringList out;
        for (int i = 0; i < results->count(); ++i) out << results->item(i)->text();
        return out;
    }
};

}  // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void OpensEmpty() {
        Fx fx;
        // A category of -1 keeps Mercury out of the type box, so Lincoln is the only entry.
        fx.app().master.mType[static_cast<std::size_t>(fx.data.mercury)].iCateg = -1;  // not listed
        fx.Open();
        QCOMPARE(fx.w->windowTitle(), QString("Inventory Search"));
        QCOMPARE(fx.w->helpContext(), 102);
        QCOMPARE(fx.type->count(), 1);
        QCOMPARE(fx.type->itemText(0), QString("Cents - Lincoln (1909 - Present)"));
        QCOMPARE(fx.type->currentIndex(), -1);
        // Date, mint and variety accept at most 4, 2 and 40 characters.
        QCOMPARE(fx.date->maxLength(), 4);
        QCOMPARE(fx.mint->maxLength(), 2);
        QCOMPARE(fx.variety->maxLength(), 40);
        QCOMPARE(fx.results->count(), 0);
        QVERIFY(fx.w->findChild<QPushButton*>("cmdOK")->isDefault());
        QCOMPARE(fx.w->menus().first()->actions().first()->text(), QString("&Close Search"));
    }

    void SearchesByTypeAndYear() {
        Fx fx;
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1909, "S"), kWanted, "", 1);
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1910, " "));
        fx.data.Own(fx.data.CoinAt(fx.data.mercury, 1916, "D"), kOwned, "", 3);
        fx.Open();
        fx.Search();
        // With no criteria, every record is listed as date, mint, name and status in brackets.
        QCOMPARE(fx.Lines(), (QStringList{"1909S Lincoln Cent (VDB)  [wanted]", "1910  Lincoln Cent [owned]",
                                          "1916D Mercury Dimes [owned]"}));

        fx.type->setCurrentIndex(fx.type->findData(fx.data.lincoln));
        fx.date->setText("1909");
        // With type Lincoln, date 1909 and mint "*", only the 1909 S coin matches.
        fx.mint->setText("*");
        fx.Search();
        QCOMPARE(fx.Lines(), (QStringList{"1909S Lincoln Cent (VDB)  [wanted]"}));
        // The USA's blank mint mark when the box is empty.
        fx.date->setText("19");
        fx.mint->clear();
        fx.Search();
        QCOMPARE(fx.Lines(), (QStringList{"1910  Lincoln Cent [owned]"}));

        // Clear empties the criteria and keeps the results.
        QTest::mouseClick(fx.w->findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QCOMPARE(fx.type->currentIndex(), -1);
        QVERIFY(fx.date->text().isEmpty() && fx.mint->text().isEmpty() && fx.variety->text().isEmpty());
        QCOMPARE(fx.results->count(), 1);

        fx.variety->setText("none");
        fx.Search();
        // With nothing found, the list holds one placeholder line.
        QCOMPARE(fx.Lines(), (QStringList{"No matches found."}));
        // Double-clicking it opens nothing.
        QTest::mouseDClick(fx.results->viewport(), Qt::LeftButton, {},
                           fx.results->visualItemRect(fx.results->item(0)).center());
        // The only window is still the search window, so no detail window opened.
        QCOMPARE(fx.wm.windows().size(), 1);
    }

    void DoubleClickOpensTheRecordInTheDetailWindow() {
        Fx fx;
        fx.app().user.iCollection.push_back({"Album", "", ""});
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1910, " "), kSold, "Album");
        fx.data.Own(fx.data.CoinAt(fx.data.mercury, 1917, " "), kWanted);
        // Opened from the inventory list's search button.
        auto* inv = fx.wm.open<frmInventory>([&](frmInventory& i) { i.request(fx.data.lincoln, -1, kOwned, 0); });
        QTest::mouseClick(inv->findChild<QAbstractButton*>("btnSearch"), Qt::LeftButton);
        fx.w = fx.wm.find<frmSearch>();
        QVERIFY(fx.w);
        fx.Open();
        fx.Search();
        QCOMPARE(fx.results->count(), 2);
        // A record inserted in front meanwhile: the line still opens its own record.
        InventoryRec first = fx.app().user.iInventory[0];
        // Year 1000 sorts this copy in front, so InsertInventory puts it at 0 and shifts the sold
        // 1910 record from 0 to 1.
        first.iYear = 1000;
        first.sDealer = "inserted";
        QCOMPARE(InsertInventory(fx.app().user, first, fx.app().locale), int16_t{0});
        // The list lies under the inventory list here, so the double-click is
        // given to the list itself.
        emit fx.results->itemDoubleClicked(fx.results->item(0));
        auto* detail = fx.wm.find<frmInvDetail>();
        QVERIFY(detail);
        const DetailRequest& req = detail->currentRequest();
        // The line found its record at its new index, 1. Its collection is Album at 0.
        QCOMPARE(req.record, 1);
        QCOMPARE(req.type, int32_t{fx.data.lincoln});
        QCOMPARE(req.coin, -1);
        QCOMPARE(req.collection, 0);
        QCOMPARE(req.status, int16_t{kSold});
        QCOMPARE(req.obverse, std::string("lincoln-o.bmp"));
    }

    void TheMintMarkBoxTurnsToCapitals() {
        Fx fx;
        fx.Open();
        fx.mint->setText("d");
        QFocusEvent out(QEvent::FocusOut);
        // The focus-out event is sent straight to the box, so no focus change is needed.
        QApplication::sendEvent(fx.mint, &out);
        QCOMPARE(fx.mint->text(), QString("D"));
    }

    void ACorruptRecordIsReportedAndEndsTheList() {
        Fx fx;
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1910, " "));
        // Clearing the category makes this second record corrupt.
        fx.data.Own(fx.data.CoinAt(fx.data.lincoln, 1911, "S")).sCategory.clear();
        fx.data.Own(fx.data.CoinAt(fx.data.mercury, 1917, " "));
        fx.Open();
        fx.Search();
        // The search stops at the corrupt record, so the Mercury record after it is never listed.
        QCOMPARE(fx.Lines(), (QStringList{"1910  Lincoln Cent [owned]"}));
        QCOMPARE(fx.ui().messages.size(), std::size_t{1});
        QCOMPARE(fx.ui().messages[0].title, std::string("Corrupt Database"));
        QCOMPARE(fx.ui().messages[0].icon, Icon::Critical);
        // The record at index 1 is reported as #2.
        QVERIFY(fx.ui().messages[0].text.find("Inventory database record #2 is corrupt.") != std::string::npos);
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
