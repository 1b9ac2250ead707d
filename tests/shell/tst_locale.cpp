// The regional settings taken from Qt's locales.

#include <QtTest>

#include "platform/qt/core/QtCorePlatform.h"
#include "store/Dates.h"

using namespace velmora;

class TestLocale : public QObject {
    Q_OBJECT
private slots:
    void SeparatorsAndShortDate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("date");  // 2026-12-13
        QTest::newRow("United States") << "en_US" << "." << "12/13/2026";
        QTest::newRow("Germany") << "de_DE" << "," << "13.12.2026";
        // With the C locale, the short date falls back to the numeric month/day/year form.
        QTest::newRow("C: month names give the numeric default") << "C" << "." << "12/13/2026";
    }
    void SeparatorsAndShortDate() {
        QFETCH(QString, name);
        QFETCH(QString, decimal);
        QFETCH(QString, date);
        // Only the Locale converted from the QLocale is passed on.
        Locale l = LocaleOf(QLocale(name));
        QCOMPARE(QString::fromStdString(l.decimal), decimal);
        // The same day number is used in every row, so only the locale changes the text.
        QCOMPARE(QString::fromStdString(ShortDate(46369.0, l)), date);
    }
};

QTEST_MAIN(TestLocale)
#include "tst_locale.moc"
