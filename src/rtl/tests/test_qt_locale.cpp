#include "rtl/qt_locale.h"

#include <QLocale>
#include <QTest>

using rtl::RegionalSettings;

class TestQtLocale : public QObject {
    Q_OBJECT

private slots:
    void fromLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<char>("thousands");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<char>("time");
        QTest::addColumn<QString>("am");
        // French groups digits with a narrow no-break space, three bytes of UTF-8: the
        // one-byte item falls back to the comma.
        QTest::newRow("fr_FR") << "fr_FR" << ',' << ',' << "€" << ':' << "AM";
        QTest::newRow("en_US") << "en_US" << '.' << ',' << "$" << ':' << "AM";
        QTest::newRow("de_DE") << "de_DE" << ',' << '.' << "€" << ':' << "AM";
        // Canadian French writes "HH 'h' mm": the separator is the quoted h.
        QTest::newRow("fr_CA") << "fr_CA" << ',' << ',' << "$" << 'h' << "a.m.";
        QTest::newRow("C") << "C" << '.' << ',' << "" << ':' << "AM";
    }
    void fromLocale() {
        QFETCH(QString, locale);
        QFETCH(char, decimal);
        QFETCH(char, thousands);
        QFETCH(QString, currency);
        QFETCH(char, time);
        QFETCH(QString, am);
        const RegionalSettings s = rtl::SettingsFromLocale(QLocale(locale));
        QCOMPARE(s.decimalSeparator, decimal);
        QCOMPARE(s.thousandSeparator, thousands);
        QCOMPARE(QString::fromStdString(s.currencyString), currency);
        QCOMPARE(s.timeSeparator, time);
        QCOMPARE(QString::fromStdString(s.timeAmString), am);
    }
};

QTEST_APPLESS_MAIN(TestQtLocale)
#include "test_qt_locale.moc"
