// The label under floating-point settings that a host program may leave in force (another
// rounding mode, 53- or 24-bit x87 precision): every shown digit and every conversion exactly
// what it is under the program's own settings, and the host's settings given back.

#include "core/testing/settings.h"
#include "floating_state.h"
#include "numtools/custom_num_label.h"
#include "numtools/rtl/regional_settings.h"

#include <QtTest>

#include <cstring>
#include <vector>

using numtools::TCustomNumLabel;
using numtools::rtl::testing::FloatingState;

Q_DECLARE_METATYPE(long double)
Q_DECLARE_METATYPE(TCustomNumLabel::TNumericType)

namespace {

constexpr const char* kEighteen = "0.000000000000000000";

struct Shown {
    QString text;
    double real = 0;
    double rounded = 0;
    std::int16_t small = 0;
    std::int32_t whole = 0;
};

// The setters in the order a form applies them, then what the label shows and converts to.
Shown Read(TCustomNumLabel& label, const QString& mask, TCustomNumLabel::TNumericType type,
           long double value) {
    label.SetMask(numtools::TMaskString(mask.toStdString()));
    label.SetNumericType(type);
    label.SetUseRounding(true);
    label.SetValue(value);
    return {label.text(), label.AsReal(), label.AsRounded(), label.AsSmallInt(), label.AsLongInt()};
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the label read under state otherwise than under the program's own settings; empty if none.
QByteArray Differences(const Shown& own, const Shown& under, const FloatingState& state) {
    QByteArray found;
    if (under.text != own.text)
        found += " shows " + under.text.toUtf8() + " for " + own.text.toUtf8() + ";";
    if (!SameBits(under.real, own.real))
        found += " AsReal " + QByteArray::number(under.real, 'g', 17) + " for " +
                 QByteArray::number(own.real, 'g', 17) + ";";
    if (!SameBits(under.rounded, own.rounded))
        found += " AsRounded " + QByteArray::number(under.rounded, 'g', 17) + " for " +
                 QByteArray::number(own.rounded, 'g', 17) + ";";
    if (under.small != own.small || under.whole != own.whole)
        found += " AsSmallInt or AsLongInt differ;";
    return found.isEmpty() ? found : QByteArray(state.name) + ":" + found;
}

} // namespace

class TestNumLabelFloatingState : public QObject {
    Q_OBJECT

private slots:
    // Each percentage and conversion row shows other digits, or converts to another double, under
    // at least one host state when the label computes in the host's settings; the last rows round
    // halves and show an overflowing percentage.
    void readsAsUnderItsOwnSettings_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<TCustomNumLabel::TNumericType>("type");
        QTest::addColumn<QString>("mask");

        const auto percent = TCustomNumLabel::ntPercentage;
        const auto general = TCustomNumLabel::ntGeneral;
        QTest::newRow("0.00015 as 0.02%") << 15 / 100000.0L << percent << "0.00";
        QTest::newRow("58/7000 upward") << 58 / 7000.0L << percent << kEighteen;
        QTest::newRow("-694/7000 upward, toward zero") << -694 / 7000.0L << percent << kEighteen;
        QTest::newRow("-699/7000 downward") << -699 / 7000.0L << percent << kEighteen;
        QTest::newRow("0.123456789 at 24 bits") << 0.123456789L << percent << "0.000000000";
        QTest::newRow("1/3 to a double") << 1 / 3.0L << general << kEighteen;
        QTest::newRow("2^60 + 1 rounded") << 0x1p60L + 1 << general << "0";
        QTest::newRow("32767.5 to even") << 32767.5L << general << "0.0";
        QTest::newRow("-2.5 in currency") << -2.5L << TCustomNumLabel::ntCurrency << "0";
        QTest::newRow("1e4931 shown unscaled") << 1e4931L << percent << "0.00E+0000";
    }

    void readsAsUnderItsOwnSettings() {
        QFETCH(long double, value);
        QFETCH(TCustomNumLabel::TNumericType, type);
        QFETCH(QString, mask);
        const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::FullStop());
        TCustomNumLabel ownLabel;
        const Shown own = Read(ownLabel, mask, type, value);
        for (const FloatingState& state : numtools::rtl::testing::HostStates()) {
            // A widget lives on the GUI thread: the host's settings are set there.
            TCustomNumLabel label;
            Shown under;
            const numtools::rtl::testing::HostOutcome outcome = numtools::rtl::testing::RunUnder(
                state, false, [&] { under = Read(label, mask, type, value); });
            QVERIFY2(Differences(own, under, state).isEmpty(),
                     Differences(own, under, state).constData());
            QVERIFY2(outcome.after == outcome.set, state.name);
        }
    }

    // A host's worker thread that reads a label's value (Windows x64 starts every new thread at
    // 53-bit precision; the states set the precision there themselves, as Wine starts at 64).
    void convertsOnANewThread() {
        TCustomNumLabel label;
        label.SetUseRounding(true);
        label.SetValue(0x1p60L + 1 + 1 / 3.0L);
        const double real = label.AsReal();
        const double rounded = label.AsRounded();
        for (const FloatingState& state : numtools::rtl::testing::HostStates()) {
            double realThere = 0;
            double roundedThere = 0;
            const numtools::rtl::testing::HostOutcome outcome =
                numtools::rtl::testing::RunUnder(state, true, [&] {
                    realThere = label.AsReal();
                    roundedThere = label.AsRounded();
                });
            QVERIFY2(SameBits(realThere, real) && SameBits(roundedThere, rounded), state.name);
            QVERIFY2(outcome.after == outcome.set, state.name);
        }
    }
};

QTEST_MAIN(TestNumLabelFloatingState)
#include "test_num_label_floating_state.moc"
