/*
 * Checks how a numeric label converts its value to narrower number types, and how it strips its
 * shown text down to the bare number. The numeric tests build a label from a value and a rounding
 * flag and compare one conversion; a result beyond the target's limits is expected as 0. They
 * install no regional settings, because they compare no text. The plain-text test installs the
 * comma settings first, then takes one label from its formatted text through GetPlainText to
 * Unformat.
 */
#include "core/testing/extended_values.h"
#include "core/testing/settings.h"
#include "numtools/custom_num_label.h"
#include "numtools/rtl/regional_settings.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using numtools::TCustomNumLabel;

Q_DECLARE_METATYPE(long double)
Q_DECLARE_METATYPE(TCustomNumLabel::TNumericType)

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Returns the label through a pointer because a QObject can be neither copied nor moved; the
// caller owns it.
std::unique_ptr<TCustomNumLabel> Label(long double value, bool rounding) {
    auto label = std::make_unique<TCustomNumLabel>();
    label->SetValue(value);
    label->SetUseRounding(rounding);
    return label;
}

// QCOMPARE on doubles allows a few units in the last place; conversions must be exact.
bool Exactly(double actual, double expected) {
    // Equality treats 0.0 and -0.0 as the same, so the sign of a zero needs a test of its own. The
    // 17 digits in the warning are enough to tell two different doubles apart.
    if (actual == expected)
        return true;
    qWarning("%.17g is not %.17g", actual, expected);
    return false;
}

} // namespace

class TestNumLabelConversions : public QObject {
    Q_OBJECT

private slots:
    void asSmallInt_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<int>("expected");

        // Integer conversion sends ties to the even neighbour, unlike the shown text, which rounds
        // them away from zero: 2.5 becomes 2 here but reads 3 under the mask 0.
        QTest::newRow("2.5 ties to even") << 2.5L << true << 2;
        QTest::newRow("3.5 ties to even") << 3.5L << true << 4;
        QTest::newRow("-2.5 ties to even") << -2.5L << true << -2;
        QTest::newRow("32766.5") << 32766.5L << true << 32766;
        QTest::newRow("32766.6") << 32766.6L << true << 32767;
        QTest::newRow("32767 fits") << 32767.0L << true << 32767;
        QTest::newRow("32767.4") << 32767.4L << true << 32767;
        // The range is judged on the rounded result, not on the raw value: 32767.4 becomes 32767
        // and fits, while this tie goes to the even 32768 and yields 0.
        QTest::newRow("32767.5 rounds to 32768") << 32767.5L << true << 0;
        QTest::newRow("-32767.5") << -32767.5L << true << -32768;
        QTest::newRow("-32768 fits") << -32768.0L << true << -32768;
        // Below the lowest value itself, yet the tie goes to the even -32768, which fits; -32768.6
        // would become -32769 and yields 0.
        QTest::newRow("-32768.5 ties to -32768") << -32768.5L << true << -32768;
        QTest::newRow("-32768.6") << -32768.6L << true << 0;
        QTest::newRow("infinity") << kInfinity << true << 0;
        QTest::newRow("truncated 32766.9") << 32766.9L << false << 32766;
        QTest::newRow("truncated -32767.9") << -32767.9L << false << -32767;
        QTest::newRow("truncated -0.9") << -0.9L << false << 0;
        // The same value yields 0 with rounding on; cutting the fraction off first brings it back
        // into range.
        QTest::newRow("truncated 32767.5") << 32767.5L << false << 32767;
        QTest::newRow("truncated -32768.9") << -32768.9L << false << -32768;
        QTest::newRow("truncated 32768") << 32768.0L << false << 0;
        QTest::newRow("truncated -infinity") << -kInfinity << false << 0;
    }

    void asSmallInt() {
        QFETCH(long double, value);
        QFETCH(bool, rounding);
        QFETCH(int, expected);
        const auto label = Label(value, rounding);
        QCOMPARE(label->AsSmallInt(), static_cast<std::int16_t>(expected));
    }

    void asLongInt_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<qint64>("expected");

        // The expected column is wider than the 32-bit result, so both limits can be written as
        // plain numbers.
        QTest::newRow("2147483647 fits") << 2147483647.0L << true << qint64(2147483647);
        QTest::newRow("-2147483647 fits") << -2147483647.0L << true << qint64(-2147483647);
        QTest::newRow("-2147483648 fits") << -2147483648.0L << true << qint64(-2147483648);
        QTest::newRow("-2147483646.6") << -2147483646.6L << true << qint64(-2147483647);
        QTest::newRow("2147483646.5 ties to even") << 2147483646.5L << true << qint64(2147483646);
        QTest::newRow("2147483647.6 rounds beyond") << 2147483647.6L << true << qint64(0);
        QTest::newRow("-2147483648.6 rounds beyond") << -2147483648.6L << true << qint64(0);
        QTest::newRow("2.5 ties to even") << 2.5L << true << qint64(2);
        QTest::newRow("truncated -2147483646.6") << -2147483646.6L << false << qint64(-2147483646);
        QTest::newRow("truncated 2147483647.6") << 2147483647.6L << false << qint64(2147483647);
        QTest::newRow("truncated -2147483648.9") << -2147483648.9L << false << qint64(-2147483648);
        QTest::newRow("truncated 2147483648") << 2147483648.0L << false << qint64(0);
        QTest::newRow("truncated -2147483649") << -2147483649.0L << false << qint64(0);
    }

    void asLongInt() {
        QFETCH(long double, value);
        QFETCH(bool, rounding);
        QFETCH(qint64, expected);
        const auto label = Label(value, rounding);
        QCOMPARE(label->AsLongInt(), static_cast<std::int32_t>(expected));
    }

    void asReal_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<double>("expected");

        // The limit is itself excluded and is the double nearest to 1.7e38. Casting from double
        // gives exactly that number, where a long double literal could differ in its last bits.
        QTest::newRow("1.7e38") << static_cast<long double>(1.7e38) << 0.0;
        QTest::newRow("-1.7e38") << static_cast<long double>(-1.7e38) << 0.0;
        // The next smaller long double passes the range check, and narrowing it to double rounds
        // it back up to 1.7e38.
        QTest::newRow("just below 1.7e38")
            << numtools::rtl::testing::NextAfter(static_cast<long double>(1.7e38), 0.0L) << 1.7e38;
        QTest::newRow("1e38") << 1e38L << 1e38;
        QTest::newRow("0.1") << 0.1L << 0.1;
        QTest::newRow("2.5 not rounded") << 2.5L << 2.5;
        QTest::newRow("infinity") << kInfinity << 0.0;
    }

    void asReal() {
        QFETCH(long double, value);
        QFETCH(double, expected);
        // Rounding is switched on and must have no effect: 2.5 comes back as 2.5.
        const auto label = Label(value, true);
        QVERIFY(Exactly(label->AsReal(), expected));
    }

    void asRounded_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<double>("expected");

        QTest::newRow("2.5 ties to even") << 2.5L << 2.0;
        QTest::newRow("-3.5 ties to even") << -3.5L << -4.0;
        QTest::newRow("1.7e308") << static_cast<long double>(1.7e308) << 0.0;
        QTest::newRow("-1.7e308") << static_cast<long double>(-1.7e308) << 0.0;
        // Needs a 64-bit significand to be held exactly. It lies midway between the odd 2^63 - 1
        // and the even 2^63, and the result is already too large for a signed 64-bit integer.
        QTest::newRow("2^63 - 0.5 ties to 2^63") << 0x1p63L - 0.5L << 0x1p63;
        QTest::newRow("-2^64") << -0x1p64L << -0x1p64;
        QTest::newRow("1e300") << 1e300L << 1e300;
        QTest::newRow("infinity") << kInfinity << 0.0;
    }

    // Always rounds: UseRounding false does not truncate.
    void asRounded() {
        QFETCH(long double, value);
        QFETCH(double, expected);
        const auto label = Label(value, false);
        QVERIFY(Exactly(label->AsRounded(), expected));
    }

    void asRoundedOfASmallNegativeIsPositiveZero() {
        const auto label = Label(-0.4L, true);
        // Rounding -0.4 can leave a minus zero, which an equality check would accept, so the sign
        // bit is tested directly.
        QVERIFY(!std::signbit(label->AsRounded()));
    }

    // Under a comma decimal separator, a space thousands separator and a euro currency string.
    void plainText_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<TCustomNumLabel::TNumericType>("type");
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("unformatted");
        const auto general = TCustomNumLabel::ntGeneral;

        // The trailing comma in the mask turns on grouping. The plain text loses both the space
        // and the euro sign; Unformat removes the euro sign but keeps the space, since it is the
        // thousands separator in force.
        QTest::newRow("grouped amount")
            << "0.00," << TCustomNumLabel::ntCurrency << 1234.5L << "1 234,50€"
            << "1234,50"
            << "1 234,50";
        QTest::newRow("negative with minus") << "0.00" << general << -1.5L << "-1,50"
                                             << "-1,50"
                                             << "-1,50";
        // Parentheses stand for a negative number, so removing them has to bring in a leading
        // minus.
        QTest::newRow("negative in parentheses") << "0.00;(0.00)" << general << -1.5L << "(1,50)"
                                                 << "-1,50"
                                                 << "-1,50";
        // The sign is taken from the text, not from the value: a minus at the end moves to the
        // front even though the label holds a positive 1.5.
        QTest::newRow("positive with trailing minus") << "0.00-" << general << 1.5L << "1,50-"
                                                      << "-1,50"
                                                      << "-1,50";
        QTest::newRow("negative percentage")
            << "0.00" << TCustomNumLabel::ntPercentage << -0.5L << "-50,00%"
            << "-50,00"
            << "-50,00";
        // The minus of the exponent stays where it is and is not mistaken for the sign of the
        // number.
        QTest::newRow("negative exponent") << "0.00E-00" << general << -0.00012L << "-1,20E-04"
                                           << "-1,20E-04"
                                           << "-1,20E-04";
        QTest::newRow("zero") << "0.00" << general << 0.0L << "0,00"
                              << "0,00"
                              << "0,00";
        QTest::newRow("minus zero") << "0.00" << general << -0.0L << "0,00"
                                    << "0,00"
                                    << "0,00";
        // A quoted full stop is text of the mask; the fixed set keeps it, the regional one
        // (comma and space here) does not.
        QTest::newRow("quoted full stop") << "0.00'.'" << general << 2.5L << "2,50."
                                          << "2,50."
                                          << "2,50";
        QTest::newRow("already plain") << "0.00" << general << 2.5L << "2,50"
                                       << "2,50"
                                       << "2,50";
    }

    void plainText() {
        QFETCH(QString, mask);
        QFETCH(TCustomNumLabel::TNumericType, type);
        QFETCH(long double, value);
        QFETCH(QString, shown);
        QFETCH(QString, plain);
        QFETCH(QString, unformatted);
        const numtools::rtl::ScopedRegionalSettings scope(numtools::rtl::testing::Comma());
        const auto label = std::make_unique<TCustomNumLabel>();
        label->SetMask(mask.toStdString());
        label->SetNumericType(type);
        // A new label holds 0, and minus zero equals it: through another value, so that the
        // label really holds the row's value, its sign included.
        label->SetValue(1);
        label->SetValue(value);
        QCOMPARE(numtools::rtl::SignBit(label->Value()), std::signbit(value));
        QCOMPARE(label->text(), shown);
        // Connected only after the setters have run, so it counts nothing but what follows.
        QSignalSpy changes(label.get(), &TCustomNumLabel::OnChange);

        QCOMPARE(QString::fromStdString(label->GetPlainText()), plain);
        QCOMPARE(label->text(), shown);

        label->Unformat();
        QCOMPARE(label->text(), unformatted);
        // Unformat fires only if it really alters the text, as with the dropped euro sign; an
        // already plain 2,50 stays silent.
        QCOMPARE(changes.count(), unformatted == shown ? 0 : 1);
        // Only the text is stripped; the number behind it must survive, even where the text now
        // shows another sign.
        QCOMPARE(label->Value(), value);
    }
};

QTEST_MAIN(TestNumLabelConversions)
#include "test_num_label_conversions.moc"
