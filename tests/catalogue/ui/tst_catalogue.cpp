// The database maintenance window and the record editors.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "catalogue/Delete.h"
#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmCategory.h"
#include "catalogue/ui/frmCoin.h"
#include "catalogue/ui/frmCountry.h"
#include "catalogue/ui/frmDatabase.h"
#include "catalogue/ui/frmGrade.h"
#include "catalogue/ui/frmMint.h"
#include "catalogue/ui/frmService.h"
#include "catalogue/ui/frmType.h"
#include "store/Keys.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Two countries, a category with a type and two coins, and a few reference
// records.
void Fill(MasterDb& m) {
    // CA is pushed first and US second, so the category's iCountry of 1 names the United States
    // and the list shows it as "US - Cents (1793 - Present)".
    m.mCountry.push_back({"CA", "Canada", "Dollar"});
    m.mCountry.push_back({"US", "United States", "Dollar"});
    CategoryRec c;
    c.sName = "Cents";
    c.iStartYear = 1793;
    c.iCountry = 1;
    c.fDenomination = 0.01f;
    m.mCategory.push_back(c);
    TypeRec t;
    t.sName = "Lincoln Wheat";
    t.iCateg = 0;
    t.iStartYear = 1909;
    t.iEndYear = 1958;
    t.fDenomination = 0.01f;
    t.iMetal = kBronze;
    m.mType.push_back(t);
    // Seq 1 and 2 give the coins 1909 S "VDB" and 1910 D with no variety, listed as "1909S VDB"
    // and "1910D " with the trailing space left by the empty variety.
    for (int16_t seq : {1, 2}) {
        CoinRec k;
        k.iType = 0;
        k.iSeqNo = seq;
        k.iYear = static_cast<int16_t>(1908 + seq);
        k.sMint = seq == 1 ? "S" : "D";
        k.sVariety = seq == 1 ? "VDB" : "";
        k.sMintage = "484,000";
        k.bRegular = kYes;
        m.mCoin.push_back(k);
        // A ValueRow is pushed for each coin so mValue keeps one row per coin, as the new-record
        // test expects when it counts three of each.
        m.mValue.push_back(ValueRow{});
    }
    m.mGrade.push_back({"MS-65", "Gem Uncirculated", 65, 0});
    m.mMint.push_back({"D", "Denver"});
    m.mMint.push_back({"S", "San Francisco"});
    m.mService.push_back({"PCGS", "Professional Coin Grading Service"});
}

// Selecting all first makes the typed text replace the field's contents, and editingFinished is
// emitted by hand so the field's rule runs without a real focus change; typing "" still emits it
// and runs the rule on the field as it stands.
void type(QObject* w, const char* name, const QString& text) {
    auto* e = Child<QLineEdit>(w, name);
    e->selectAll();
    QTest::keyClicks(e, text);
    emit e->editingFinished();
}

// setCurrentIndex alone does not emit activated, so the signal is sent to act like a user's choice
// and let the form react to it.
void chooseCombo(QObject* w, const char* name, const QString& text) {
    auto* c = Child<QComboBox>(w, name);
    int i = c->findText(text);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;
    // Points at the maintenance window opened in init; cleanup clears it after the fixture is
    // reset.
    frmDatabase* db = nullptr;

    QListWidget* list() { return Child<QListWidget>(db, "lstChoices"); }
    // Texts of the list items in display order, used to compare the whole list at once.
    QStringList entries() {
        QStringList s;
        for (int i = 0; i < list()->count(); ++i) s << list()->item(i)->text();
        return s;
    }
    // Empty string when no message box has been shown yet.
    QString lastMessage() { return fx->ui().messages.empty() ? QString() : QString::fromStdString(fx->ui().messages.back().text); }
    void showTable(TableId t) {
        // Clicks the table button named "btnTable" followed by the number MaintenanceButton gives
        // for that table.
        QTest::mouseClick(Child<QWidget>(db, qPrintable(QString("btnTable%1").arg(MaintenanceButton(t)))), Qt::LeftButton);
    }
    void selectEntry(const QString& text) {
        auto found = list()->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list()->setCurrentItem(found.first());
    }

private slots:
    // Runs before each test: a fresh fixture, filled before the window opens so its list shows the
    // records.
    void init() {
        fx = std::make_unique<WindowFixture>();
        Fill(fx->app().master);
        db = fx->wm.open<frmDatabase>();
    }
    void cleanup() {
        fx.reset();
        db = nullptr;
    }

    // The coin-type combo is shown only while the coin table is listed.
    void opensOnCategoriesWithTheFirstTypeChosen() {
        QCOMPARE(db->windowTitle(), QString("Database Maintenance"));
        QCOMPARE(Child<QLabel>(db, "lblTable")->text(), QString("Categories"));
        QCOMPARE(entries(), QStringList{"US - Cents (1793 - Present)"});
        QVERIFY(Child<QComboBox>(db, "cmbCoinType")->isHidden());
        QCOMPARE(Child<QLabel>(db, "lblVersion")->text(), QString("Master Database Version 1.0"));
        showTable(TableId::Coin);
        QCOMPARE(entries(), (QStringList{"1909S VDB", "1910D "}));
        QVERIFY(!Child<QComboBox>(db, "cmbCoinType")->isHidden());
        showTable(TableId::Grade);
        QCOMPARE(entries(), QStringList{"MS-65 (Gem Uncirculated)"});
    }

    void deleteAsksAndCascades() {
        showTable(TableId::Country);
        selectEntry("US (United States)");
        // The queued Cancel answers only the first confirmation, so the country count stays at 2;
        // the box's title and default button 1 are checked.
        fx->ui().answers.push_back(Answer::Cancel);
        Click(db, "btnDelete");
        QCOMPARE(fx->app().master.iCountries(), 2);
        QCOMPARE(QString::fromStdString(fx->ui().messages.back().title), QString("Delete Country"));
        QCOMPARE(fx->ui().messages.back().defaultButton, 1);

        // No answer is queued now, so this confirmation is accepted.
        Click(db, "btnDelete");  // OK
        // Deleting US also drops its category and, through that category's type, both coins:
        // categories and coins both reach 0.
        QCOMPARE(fx->app().master.iCountries(), 1);
        QCOMPARE(fx->app().master.iCategories(), 0);
        QCOMPARE(fx->app().master.lCoins(), 0);
        QCOMPARE(entries(), QStringList{"CA (Canada)"});
        showTable(TableId::Coin);
        // With no coin entries left, Detail and Delete are disabled.
        QVERIFY(!Child<QPushButton>(db, "btnDetail")->isEnabled());
        QVERIFY(!Child<QPushButton>(db, "btnDelete")->isEnabled());
    }

    // Each editor refuses a duplicate new record and a vanished existing one.
    void duplicateAndNotFoundMessages() {
        // Each row gives a table, the listed text of a record in it, the fields that copy that
        // record into a new one with the expected refusal, and optionally a change of key on the
        // existing record with the expected not-found text.
        struct Case {
            TableId table;
            const char* entry;  // the existing record
            std::function<void(QWidget*)> fillDuplicate;
            QString duplicate;
            std::function<void(QWidget*)> breakKey;  // nullptr: key locked
            QString notFound;
        };
        const Case cases[] = {
            {TableId::Country, "US (United States)", [](QWidget* w) { type(w, "txtName", "US"); },
             "'US' already exists.\nEnter a different country abbreviation.", nullptr, ""},
            {TableId::Category, "US - Cents (1793 - Present)",
             [](QWidget* w) {
                 type(w, "txtName", "Cents");
                 chooseCombo(w, "cmbCountry", "US");
             },
             "'Cents' category already exists.\nEnter a different category name.", nullptr, ""},
            {TableId::Grade, "MS-65 (Gem Uncirculated)", [](QWidget* w) { type(w, "txtName", "MS-65"); },
             "'MS-65' already exists.\nEnter a different grade abbreviation.",
             [](QWidget* w) { type(w, "txtName", "MS-66"); }, "Could not locate the grade to update."},
            {TableId::Mint, "D - Denver",
             [](QWidget* w) {
                 type(w, "txtMark", "D");
                 type(w, "txtMint", "Denver");
             },
             "'D-Denver' already exists.\nEnter different mint information.",
             [](QWidget* w) { type(w, "txtMint", "Dahlonega"); }, "Could not locate the mint to update."},
            {TableId::Service, "PCGS", [](QWidget* w) { type(w, "txtName", "PCGS"); },
             "'PCGS' already exists.\nEnter a different grading service.",
             [](QWidget* w) { type(w, "txtName", "ANACS"); }, "Could not locate the grading service to update."},
            {TableId::Type, "US - Cents - Lincoln Wheat (1909 - 1958)",
             [](QWidget* w) {
                 chooseCombo(w, "cmbCategory", "Cents (US)");
                 type(w, "txtName", "Lincoln Wheat");
             },
             "'Lincoln Wheat Cents (US)' already exists.\nEnter different type information.", nullptr, ""},
            {TableId::Coin, "1909S VDB",
             [](QWidget* w) {
                 type(w, "txtYear", "1909");
                 chooseCombo(w, "cmbMint", "S");
                 type(w, "txtVariety", "VDB");
             },
             "'1909S VDB' already exists.\nEnter different coin information.", nullptr, ""},
        };
        // Each case first tries a duplicate through New, then, if the key can be edited, changes
        // the key of the existing record so Apply has nothing to update.
        for (const Case& c : cases) {
            showTable(c.table);
            // A full copy taken before each case so the checks after it can show that nothing was
            // written.
            const MasterDb before = fx->app().master;
            Click(db, "btnNew");
            // The editor just opened is the active window.
            auto* editor = qobject_cast<QWidget*>(fx->wm.active());
            QVERIFY(editor);
            QVERIFY(editor->windowTitle().startsWith("New "));
            c.fillDuplicate(editor);
            Click(editor, "btnApply");
            // CR LF in the shown text is turned into LF so it compares with the expected strings.
            QCOMPARE(lastMessage().replace("\r\n", "\n"), c.duplicate);
            Click(editor, "btnCancel");
            // Lets the cancelled editor finish closing before the next editor is opened.
            QCoreApplication::processEvents();

            if (c.breakKey) {
                selectEntry(c.entry);
                Click(db, "btnDetail");
                editor = qobject_cast<QWidget*>(fx->wm.active());
                c.breakKey(editor);
                Click(editor, "btnApply");
                QCOMPARE(lastMessage().replace("\r\n", "\n"), c.notFound);
                Click(editor, "btnCancel");
                QCoreApplication::processEvents();
            }
            // Neither the refused duplicate nor the failed update may change counts or the grade,
            // mint and service records.
            QCOMPARE(fx->app().master.iCountries(), before.iCountries());
            QCOMPARE(fx->app().master.lCoins(), before.lCoins());
            QVERIFY(fx->app().master.mGrade[0] == before.mGrade[0]);
            QVERIFY(fx->app().master.mMint[0] == before.mMint[0]);
            QVERIFY(fx->app().master.mService[0] == before.mService[0]);
        }
    }

    // Existing records lock the fields that identify them.
    void lockedFieldsOfExistingRecords() {
        struct Case {
            TableId table;
            const char* entry;
            QStringList locked;
            QStringList open;
        };
        // Grade locks none of its fields, so all three stay open.
        const Case cases[] = {
            {TableId::Country, "US (United States)", {"txtName"}, {"txtCountry", "txtUnit"}},
            {TableId::Category, "US - Cents (1793 - Present)",
             {"txtName", "txtStartYear", "txtDenomination", "cmbCountry", "chkSet", "chkBullion", "chkCommem"},
             {"txtEndYear"}},
            {TableId::Type, "US - Cents - Lincoln Wheat (1909 - 1958)",
             {"cmbCategory", "txtName", "txtStartYear", "txtDenomination"},
             {"txtEndYear", "cmbMetal", "txtObvFile"}},
            {TableId::Coin, "1910D ", {"txtYear", "cmbMint", "txtVariety", "txtSeq"}, {"txtMintage", "chkProof"}},
            {TableId::Grade, "MS-65 (Gem Uncirculated)", {}, {"txtName", "txtValue", "txtDescrip"}},
        };
        for (const Case& c : cases) {
            showTable(c.table);
            selectEntry(c.entry);
            Click(db, "btnDetail");
            auto* editor = qobject_cast<QWidget*>(fx->wm.active());
            QVERIFY(editor->windowTitle().endsWith(" Detail"));
            // The field name is the failure message, which shows which field was wrongly enabled
            // or disabled.
            for (const QString& n : c.locked) QVERIFY2(!Child<QWidget>(editor, qPrintable(n))->isEnabled(), qPrintable(n));
            for (const QString& n : c.open) QVERIFY2(Child<QWidget>(editor, qPrintable(n))->isEnabled(), qPrintable(n));
            // Apply stays disabled until something is edited.
            QVERIFY(!Child<QPushButton>(editor, "btnApply")->isEnabled());
            Click(editor, "btnCancel");
            QCoreApplication::processEvents();
        }
        // What the editors show of the records.
        showTable(TableId::Category);
        // Detail with no entry chosen opens the first listed record, here the Cents category.
        Click(db, "btnDetail");
        auto* cat = fx->wm.find<frmCategory>();
        // The stored 0.01 is shown with four decimals, an end year of 0 as an empty field, and the
        // country's unit "Dollar" in lower case.
        QCOMPARE(Child<QLineEdit>(cat, "txtDenomination")->text(), QString("0.0100"));
        QCOMPARE(Child<QLineEdit>(cat, "txtEndYear")->text(), QString());
        QCOMPARE(Child<QLabel>(cat, "lblCurrencyUnit")->text(), QString("dollar"));
        showTable(TableId::Coin);
        Click(db, "btnDetail");
        auto* coin = fx->wm.find<frmCoin>();
        // The label reads "Lincoln Wheat Cent" from the type "Lincoln Wheat" and the category
        // "Cents".
        QCOMPARE(Child<QLabel>(coin, "lblType")->text(), QString("Lincoln Wheat Cent"));
        QCOMPARE(Child<QComboBox>(coin, "cmbMint")->currentText(), QString("S"));
        QCOMPARE(Child<QLineEdit>(coin, "txtSeq")->text(), QString("1"));
    }

    void cancelLeavesTheRecordUnchanged() {
        showTable(TableId::Country);
        selectEntry("US (United States)");
        Click(db, "btnDetail");
        auto* w = fx->wm.find<frmCountry>();
        // The edit enables Apply, which the next line checks.
        type(w, "txtCountry", "Changed");
        QVERIFY(Child<QPushButton>(w, "btnApply")->isEnabled());
        Click(w, "btnCancel");
        // Waits until the editor is gone, since the close can happen after the click returns.
        QTRY_VERIFY(!fx->wm.find<frmCountry>());
        QCOMPARE(fx->app().master.mCountry[1].sName, std::string("United States"));
        // Cancelling an edited record asks nothing and saves nothing.
        QVERIFY(fx->ui().messages.empty());
    }

    // Building a small catalogue from nothing with the editors alone.
    void newRecordsThroughTheEditors() {
        showTable(TableId::Country);
        Click(db, "btnNew");
        auto* w = fx->wm.find<frmCountry>();
        type(w, "txtName", "AU");
        type(w, "txtCountry", "Australia");
        type(w, "txtUnit", "Dollar");
        Click(w, "btnOK");
        QCoreApplication::processEvents();
        // The new country is stored at index 0, ahead of CA.
        QCOMPARE(fx->app().master.mCountry[0].sAbbrev, std::string("AU"));
        QVERIFY(entries().contains("AU (Australia)"));

        // A new category needs its country.
        showTable(TableId::Category);
        Click(db, "btnNew");
        auto* c = fx->wm.find<frmCategory>();
        type(c, "txtName", "Pennies");
        // With no country chosen the category is refused: the count stays at 1 and a message is
        // shown.
        Click(c, "btnApply");
        QCOMPARE(fx->app().master.iCategories(), 1);
        QVERIFY(!fx->ui().messages.empty());
        chooseCombo(c, "cmbCountry", "AU");
        // Choosing the country shows its unit in lower case.
        QCOMPARE(Child<QLabel>(c, "lblCurrencyUnit")->text(), QString("dollar"));
        type(c, "txtStartYear", "1911");
        type(c, "txtEndYear", "1964");
        type(c, "txtDenomination", "1");
        // Leaving the field formats "1" as "1.000".
        QCOMPARE(Child<QLineEdit>(c, "txtDenomination")->text(), QString("1.000"));
        Click(c, "btnApply");
        QCOMPARE(fx->app().master.iCategories(), 2);
        // Once filed, the editor goes on with the record it saved.
        QVERIFY(c->windowTitle().endsWith(" Detail"));
        // After Apply files the record, the identifying name is locked as in any existing record.
        QVERIFY(!Child<QLineEdit>(c, "txtName")->isEnabled());
        Click(c, "btnOK");
        QCoreApplication::processEvents();

        showTable(TableId::Type);
        Click(db, "btnNew");
        auto* t = fx->wm.find<frmType>();
        chooseCombo(t, "cmbCategory", "Pennies (AU)");
        // Choosing the category copies its denomination into the type.
        QCOMPARE(Child<QLineEdit>(t, "txtDenomination")->text(), QString("1.000"));
        // The weight field is hidden here; the notes test marks the category bullion before it
        // reads the weight.
        QVERIFY(Child<QLineEdit>(t, "txtWeight")->isHidden());
        type(t, "txtName", "George V");
        type(t, "txtStartYear", "1900");
        // A start year before the category's 1911 is raised to 1911.
        QCOMPARE(Child<QLineEdit>(t, "txtStartYear")->text(), QString("1911"));
        type(t, "txtEndYear", "");
        // An empty end year takes the category's 1964.
        QCOMPARE(Child<QLineEdit>(t, "txtEndYear")->text(), QString("1964"));
        Click(t, "btnOK");
        QCoreApplication::processEvents();
        const MasterDb& m = fx->app().master;
        QCOMPARE(m.iTypes(), 2);
        // The type list's order decides where "George V" lands, so its index is found by name.
        int16_t george = m.mType[0].sName == "George V" ? 0 : 1;
        // No metal was chosen, so the saved type holds kOther.
        QCOMPARE(m.mType[static_cast<std::size_t>(george)].iMetal, int16_t(kOther));
        QCOMPARE(m.mType[static_cast<std::size_t>(george)].iEndYear, int16_t(1964));

        // A coin of the new type.
        int entry = Child<QComboBox>(db, "cmbCoinType")->findData(int(george));
        Child<QComboBox>(db, "cmbCoinType")->setCurrentIndex(entry);
        db->chooseType(entry);
        // The new type has no coins yet.
        QCOMPARE(entries(), QStringList{});
        Click(db, "btnNew");
        auto* k = fx->wm.find<frmCoin>();
        // The first coin of a type gets sequence 1.
        QCOMPARE(Child<QLineEdit>(k, "txtSeq")->text(), QString("1"));
        type(k, "txtYear", "1970");
        // 1970 is past the type's end year, so the year becomes 1964.
        QCOMPARE(Child<QLineEdit>(k, "txtYear")->text(), QString("1964"));
        type(k, "txtMintage", "1234567");
        // The mintage is shown with thousands separators.
        QCOMPARE(Child<QLineEdit>(k, "txtMintage")->text(), QString("1,234,567"));
        Click(k, "btnOK");
        QCoreApplication::processEvents();
        // The entry is the year followed by an empty mint and an empty variety, hence two trailing
        // spaces.
        QCOMPARE(entries(), QStringList{"1964  "});
        QCOMPARE(m.lCoins(), 3);
        // Adding a coin also adds its value row.
        QCOMPARE(m.mValue.size(), std::size_t(3));
    }

    // Leaving a field runs its rule on a real move of the focus, also when
    // the text was never edited.
    void leavingAFieldRunsItsRuleOnRealFocusLoss() {
        // Gives the category an end year of 1857 for the type's empty end year to take when the
        // field is left.
        fx->app().master.mCategory[0].iEndYear = 1857;
        // Focus changes need an active window, so the fixture's area is made active first.
        QApplication::setActiveWindow(&fx->area);
        // Gives the field real focus, then moves it away with a key, checking both steps so the
        // rule runs on a true focus loss.
        auto leave = [](QLineEdit* e, Qt::Key key) {
            e->setFocus(Qt::OtherFocusReason);
            QVERIFY(e->hasFocus());
            QTest::keyClick(e, key);
            QVERIFY(!e->hasFocus());
        };
        showTable(TableId::Type);
        Click(db, "btnNew");
        auto* t = fx->wm.find<frmType>();
        chooseCombo(t, "cmbCategory", "Cents (US)");
        auto* end = Child<QLineEdit>(t, "txtEndYear");
        QCOMPARE(end->text(), QString());
        leave(end, Qt::Key_Tab);
        // The empty end year takes the category's 1857 on leaving.
        QCOMPARE(end->text(), QString("1857"));
        auto* start = Child<QLineEdit>(t, "txtStartYear");
        leave(start, Qt::Key_Backtab);
        // Backtab also leaves the field; the empty start year takes the category's 1793.
        QCOMPARE(start->text(), QString("1793"));
        // Edited, then left: the rule still runs once more.
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(start, "1700");
        QTest::keyClick(start, Qt::Key_Tab);
        // 1700 is earlier than the category start, so leaving raises it to 1793.
        QCOMPARE(start->text(), QString("1793"));
        Click(t, "btnCancel");
        QCoreApplication::processEvents();

        // Item data 0 picks the Lincoln Wheat type, whose years are 1909 to 1958.
        int entry = Child<QComboBox>(db, "cmbCoinType")->findData(0);
        Child<QComboBox>(db, "cmbCoinType")->setCurrentIndex(entry);
        db->chooseType(entry);
        Click(db, "btnNew");
        auto* k = fx->wm.find<frmCoin>();
        auto* year = Child<QLineEdit>(k, "txtYear");
        QCOMPARE(year->text(), QString());
        leave(year, Qt::Key_Tab);
        // An empty coin year takes the type's start year, 1909, on leaving.
        QCOMPARE(year->text(), QString("1909"));
        Click(k, "btnCancel");
    }

    // Flags are yes for any non-zero value; saving keeps them yes.
    void coinFlagsStoredAsOneShowChecked() {
        MasterDb& m = fx->app().master;
        // Flags are written as raw values; bRegular 0 should show unchecked.
        m.mCoin[1].bProof = 1;
        m.mCoin[1].bSet = 1;
        m.mCoin[1].bRegular = 0;
        // Opens the editor on coin 1 through request instead of the list.
        fx->wm.open<frmCoin>([](frmCoin& w) { w.request(1, "1910 D", 0, 2, 1909, 1958); });
        auto* k = fx->wm.find<frmCoin>();
        QVERIFY(Child<QCheckBox>(k, "chkProof")->isChecked());
        QVERIFY(Child<QCheckBox>(k, "chkSet")->isChecked());
        QVERIFY(!Child<QCheckBox>(k, "chkRegular")->isChecked());
        // Checking Regular is the edit that lets OK save; the other two flags must survive it.
        QTest::mouseClick(Child<QCheckBox>(k, "chkRegular"), Qt::LeftButton);
        Click(k, "btnOK");
        QCoreApplication::processEvents();
        // IsSet accepts any non-zero flag, so the test does not depend on which value is written
        // for yes.
        QVERIFY(IsSet(m.mCoin[1].bProof));
        QVERIFY(IsSet(m.mCoin[1].bSet));
        QVERIFY(IsSet(m.mCoin[1].bRegular));
    }

    // Notes keep the CR LF line ends the files hold; numbers are typed in
    // the user's regional settings.
    void typeNotesAndNumbersAsTyped() {
        MasterDb& m = fx->app().master;
        m.mType[0].sTypeNotes = "first\r\nsecond";
        m.mCategory[0].bBullion = kYes;
        // A locale with a comma as decimal separator, so numbers are shown and read as "0,50".
        fx->app().locale = Locale{",", ".", ".", "dd.MM.yyyy"};
        fx->wm.open<frmType>([](frmType& w) { w.request(0); });
        auto* t = fx->wm.find<frmType>();
        // Weight 0 is shown with two decimals and the comma.
        QCOMPARE(Child<QLineEdit>(t, "txtWeight")->text(), QString("0,00"));
        type(t, "txtWeight", "0,50");
        QCOMPARE(Child<QLineEdit>(t, "txtWeight")->text(), QString("0,50"));
        // The text edit gives LF line ends; saving must store CR LF.
        Child<QTextEdit>(t, "txtGradeNotes")->setPlainText("one\ntwo");
        Click(t, "btnOK");
        QCoreApplication::processEvents();
        // Notes that were not edited keep their CR LF.
        QCOMPARE(m.mType[0].sTypeNotes, std::string("first\r\nsecond"));
        QCOMPARE(m.mType[0].sGradeNotes, std::string("one\r\ntwo"));
        // "0,50" is read in the locale as 0.5, while the untouched denomination stays 0.01.
        QCOMPARE(m.mType[0].fWeight, 0.5f);
        QCOMPARE(m.mType[0].fDenomination, 0.01f);
    }

    // "&Detail" while that editor is open: the open editor saves its changes
    // first, and the new one shows the record it will save to.
    void detailWhileTheEditorIsOpen() {
        showTable(TableId::Country);
        selectEntry("CA (Canada)");
        Click(db, "btnDetail");
        auto* first = fx->wm.find<frmCountry>();
        // The first editor now holds an unsaved change.
        type(first, "txtCountry", "Dominion of Canada");
        selectEntry("US (United States)");
        Click(db, "btnDetail");
        QCoreApplication::processEvents();
        auto* second = fx->wm.find<frmCountry>();
        QVERIFY(second);
        // The change was saved to CA, at index 0, before the editor moved to US.
        QCOMPARE(fx->app().master.mCountry[0].sName, std::string("Dominion of Canada"));
        QCOMPARE(Child<QLineEdit>(second, "txtName")->text(), QString("US"));
        // index 1 is US, the record this editor will save to.
        QCOMPARE(second->index(), 1);
    }

    // The chosen type, its heading and its years follow the tables: a save
    // or a delete elsewhere never leaves "&New" adding a coin to another type
    // under the old heading.
    void chosenTypeFollowsChanges() {
        MasterDb& m = fx->app().master;
        showTable(TableId::Coin);
        // A copy of the Lincoln Wheat type with new name and years, inserted as a second type.
        TypeRec indian = m.mType[0];
        indian.sName = "Indian Head";
        indian.iStartYear = 1859;
        indian.iEndYear = 1909;
        // InsertType returns index 0, so Lincoln Wheat moves to 1 and the chosen type must follow
        // it.
        QCOMPARE(InsertType(m, indian, fx->app().locale), int16_t{0});  // before the chosen type
        auto* types = Child<QComboBox>(db, "cmbCoinType");
        QCOMPARE(db->chosenType(), int16_t{1});
        QCOMPARE(types->currentData().toInt(), 1);

        // Chooses the new type by its listed text, found through item data 0.
        chooseCombo(db, "cmbCoinType", types->itemText(types->findData(0)));
        QCOMPARE(db->chosenType(), int16_t{0});
        // A category saved elsewhere: the chosen type stays chosen.
        int16_t categ = 0;
        CategoryRec c = m.mCategory[0];
        // Saving the unchanged category must not disturb the choice.
        QCOMPARE(SaveCategory(fx->app(), categ, c), SaveResult::Saved);
        QCOMPARE(db->chosenType(), int16_t{0});
        // The chosen type deleted: the type now chosen gives the heading and
        // the years a new coin gets.
        QCOMPARE(DeleteType(fx->app(), 0), int16_t{0});
        QCOMPARE(db->chosenType(), int16_t{0});
        QCOMPARE(m.mType[0].sName, std::string("Lincoln Wheat"));
        QCOMPARE(types->currentData().toInt(), 0);
        // The list shows Lincoln Wheat's coins again.
        QCOMPARE(entries(), (QStringList{"1909S VDB", "1910D "}));
        Click(db, "btnNew");
        auto* coin = fx->wm.find<frmCoin>();
        QVERIFY(coin);
        QCOMPARE(Child<QLabel>(coin, "lblType")->text(), QString("Lincoln Wheat Cent"));
        type(coin, "txtYear", "1912");
        // 1912 lies within 1909 to 1958, so the year is kept.
        QCOMPARE(Child<QLineEdit>(coin, "txtYear")->text(), QString("1912"));
        Click(coin, "btnOK");
        QCOMPARE(m.lCoins(), 3);
        // The new coin is filed under the type now chosen, as the third coin.
        QCOMPARE(m.mCoin[2].iType, int16_t{0});
        QCOMPARE(m.mCoin[2].iYear, int16_t{1912});
    }

    // An editor whose record is deleted elsewhere says so and closes
    // without writing anything.
    void editorOfADeletedRecordCloses() {
        showTable(TableId::Coin);
        selectEntry("1910D ");
        Click(db, "btnDetail");
        auto* coin = fx->wm.find<frmCoin>();
        QVERIFY(coin);
        // setText sends no editingFinished, so the editor holds the change unsaved.
        Child<QLineEdit>(coin, "txtMintage")->setText("1");
        // Deleting coin 1 elsewhere returns 0 here and leaves one coin.
        QCOMPARE(DeleteCoin(fx->app(), 1), int16_t{0});
        // Lets the editor see the deletion and close.
        Settle();
        QVERIFY(!fx->wm.find<frmCoin>());
        QCOMPARE(fx->app().master.lCoins(), 1);
        // The unsaved "1" was written to neither coin; the remaining coin keeps its mintage.
        QCOMPARE(fx->app().master.mCoin[0].sMintage, std::string("484,000"));
        QCOMPARE(QString::fromStdString(fx->ui().messages.back().title), QString("Coin Detail"));
        QCOMPARE(entries(), QStringList{"1909S VDB"});
    }
};

// Builds the test's main: QApplication, then every private slot in order, with init and cleanup
// around each.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
