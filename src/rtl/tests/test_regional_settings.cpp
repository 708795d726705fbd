#include "rtl/regional_settings.h"

#include "rtl/format_float.h"
#include "rtl/internal/thousand_separator.h"

#include <QLocale>
#include <QTest>

using rtl::RegionalSettings;

class TestRegionalSettings : public QObject {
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
        QTest::newRow("wae_CH") << "wae_CH" << ',' << '.' << "" << ':' << "AM";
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
        const RegionalSettings s = rtl::SettingsFromLocale(QLocale(locale));
        QCOMPARE(s.decimalSeparator, decimal);
        QCOMPARE(s.thousandSeparator, thousands);
        QCOMPARE(QString::fromStdString(s.currencyString), currency);
        QCOMPARE(s.timeSeparator, time);
        QCOMPARE(QString::fromStdString(s.timeAmString), am);
    }

    // The number that a French reader could not read before: grouped with the decimal comma.
    void frenchGroupingIsASpace() {
        const RegionalSettings french = rtl::SettingsFromLocale(QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(rtl::FormatFloat("#,##0.00", 1234567.891L, french), std::string("1 234 567,89"));
    }

    void thousandSeparatorOf_data() {
        QTest::addColumn<QByteArray>("grouping");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<char>("thousands");
        QTest::newRow("full stop") << QByteArray(".") << ',' << '.';
        QTest::newRow("space") << QByteArray(" ") << ',' << ' ';
        QTest::newRow("apostrophe") << QByteArray("'") << '.' << '\'';
        // One byte, even the decimal separator itself, is the locale's own choice.
        QTest::newRow("comma under a comma") << QByteArray(",") << ',' << ',';
        QTest::newRow("no-break space U+00A0") << QByteArray("\u00A0") << ',' << ' ';
        QTest::newRow("ogham space mark U+1680") << QByteArray("\u1680") << ',' << ' ';
        QTest::newRow("en quad U+2000") << QByteArray("\u2000") << ',' << ' ';
        QTest::newRow("figure space U+2007") << QByteArray("\u2007") << ',' << ' ';
        QTest::newRow("thin space U+2009") << QByteArray("\u2009") << '.' << ' ';
        QTest::newRow("hair space U+200A") << QByteArray("\u200A") << ',' << ' ';
        QTest::newRow("narrow no-break space U+202F") << QByteArray("\u202F") << ',' << ' ';
        QTest::newRow("medium mathematical space U+205F") << QByteArray("\u205F") << ',' << ' ';
        QTest::newRow("ideographic space U+3000") << QByteArray("\u3000") << ',' << ' ';
        // No space separators: the zero-width space, the word joiner, a space followed by more.
        QTest::newRow("zero-width space U+200B") << QByteArray("\u200B") << '.' << ',';
        QTest::newRow("word joiner U+2060") << QByteArray("\u2060") << ',' << '.';
        QTest::newRow("two spaces") << QByteArray("  ") << '.' << ',';
        QTest::newRow("U+00A0 and a letter") << QByteArray("\u00A0x") << '.' << ',';
        QTest::newRow("U+2019 under a full stop") << QByteArray("\u2019") << '.' << ',';
        QTest::newRow("U+2019 under a comma") << QByteArray("\u2019") << ',' << '.';
        QTest::newRow("Arabic U+066C") << QByteArray("\u066C") << '.' << ',';
        QTest::newRow("empty under a full stop") << QByteArray() << '.' << ',';
        QTest::newRow("empty under a comma") << QByteArray() << ',' << '.';
    }
    void thousandSeparatorOf() {
        QFETCH(QByteArray, grouping);
        QFETCH(char, decimal);
        QFETCH(char, thousands);
        QCOMPARE(rtl::detail::ThousandSeparatorOf(grouping.toStdString(), decimal), thousands);
    }

    void scopedSettingsRestoreThePreviousSet() {
        const RegionalSettings before = rtl::CurrentRegionalSettings();
        RegionalSettings odd;
        odd.decimalSeparator = '?';
        odd.thousandSeparator = '~';
        odd.timeAmString.clear();
        {
            rtl::ScopedRegionalSettings scope(odd);
            QCOMPARE(rtl::CurrentRegionalSettings(), odd);
            {
                rtl::ScopedRegionalSettings inner(RegionalSettings{});
                QCOMPARE(rtl::CurrentRegionalSettings(), RegionalSettings{});
            }
            QCOMPARE(rtl::CurrentRegionalSettings(), odd);
        }
        QCOMPARE(rtl::CurrentRegionalSettings(), before);
    }
};

QTEST_APPLESS_MAIN(TestRegionalSettings)
#include "test_regional_settings.moc"
