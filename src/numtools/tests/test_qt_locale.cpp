#include "numtools/qt_locale.h"

#include "numtools/rtl/format_float.h"

#include <QLocale>
#include <QTest>

using numtools::rtl::RegionalSettings;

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
        // French groups digits with a narrow no-break space (U+202F), Finnish, Swedish and
        // Czech with a no-break space (U+00A0): each reads as a plain space.
        QTest::newRow("fr_FR") << "fr_FR" << ',' << ' ' << "€" << ':' << "AM";
        QTest::newRow("fr_CH") << "fr_CH" << ',' << ' ' << "CHF" << ':' << "AM";
        QTest::newRow("fi_FI") << "fi_FI" << ',' << ' ' << "€" << '.' << "ap.";
        QTest::newRow("sv_SE") << "sv_SE" << ',' << ' ' << "kr" << ':' << "fm";
        QTest::newRow("cs_CZ") << "cs_CZ" << ',' << ' ' << "Kč" << ':' << "dop.";
        // A full stop as decimal separator with a no-break space for grouping (Xhosa).
        QTest::newRow("xh_ZA") << "xh_ZA" << '.' << ' ' << "R" << ':' << "AM";
        QTest::newRow("en_US") << "en_US" << '.' << ',' << "$" << ':' << "AM";
        QTest::newRow("de_DE") << "de_DE" << ',' << '.' << "€" << ':' << "AM";
        // Swiss German groups with a right single quotation mark (U+2019), no space: the comma
        // falls back as it is no decimal separator there; in Walser, where it is, the full stop.
        QTest::newRow("de_CH") << "de_CH" << '.' << ',' << "CHF" << ':' << "AM";
        QTest::newRow("wae_CH") << "wae_CH" << ',' << '.' << "CHF" << ':' << "AM";
        // Where the locale has no currency symbol (every Swiss one under Qt 6.8, Italian and
        // English in Switzerland under Qt 6.4 too), its ISO code; with no currency at all, nothing.
        QTest::newRow("it_CH") << "it_CH" << '.' << ',' << "CHF" << ':' << "AM";
        QTest::newRow("en_CH") << "en_CH" << '.' << ',' << "CHF" << ':' << "am";
        // Canadian French writes "HH 'h' mm": the separator is the quoted h.
        QTest::newRow("fr_CA") << "fr_CA" << ',' << ' ' << "$" << 'h' << "a.m.";
        QTest::newRow("C") << "C" << '.' << ',' << "" << ':' << "AM";
    }
    void fromLocale() {
        QFETCH(QString, locale);
        QFETCH(char, decimal);
        QFETCH(char, thousands);
        QFETCH(QString, currency);
        QFETCH(char, time);
        QFETCH(QString, am);
        const RegionalSettings s = numtools::SettingsFromLocale(QLocale(locale));
        QCOMPARE(s.decimalSeparator, decimal);
        QCOMPARE(s.thousandSeparator, thousands);
        QCOMPARE(QString::fromStdString(s.currencyString), currency);
        QCOMPARE(s.timeSeparator, time);
        QCOMPARE(QString::fromStdString(s.timeAmString), am);
    }

    // Arabic, Persian and Urdu write the Arabic decimal separator U+066B, two bytes of UTF-8, and
    // group with U+066C: one byte of it would be no character at all, so both fall back and the
    // number stays readable.
    void multiByteDecimalPointFallsBack_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ar_EG") << "ar_EG";
        QTest::newRow("fa_IR") << "fa_IR";
        QTest::newRow("ur_IN") << "ur_IN";
    }
    void multiByteDecimalPointFallsBack() {
        QFETCH(QString, locale);
        QVERIFY(QLocale(locale).decimalPoint().toUtf8().size() > 1);
        const RegionalSettings s = numtools::SettingsFromLocale(QLocale(locale));
        QCOMPARE(s.decimalSeparator, RegionalSettings().decimalSeparator);
        QCOMPARE(numtools::rtl::FormatFloat("#,##0.00", 1234.5L, s), std::string("1,234.50"));
    }

    // The number that a French reader could not read before: grouped with the decimal comma.
    void frenchGroupingIsASpace() {
        const RegionalSettings french =
            numtools::SettingsFromLocale(QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(numtools::rtl::FormatFloat("#,##0.00", 1234567.891L, french),
                 std::string("1 234 567,89"));
    }
};

QTEST_APPLESS_MAIN(TestQtLocale)
#include "test_qt_locale.moc"
