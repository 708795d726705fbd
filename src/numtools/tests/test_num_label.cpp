/*
 * Checks how a numeric label turns mask, number type and value into shown text, and how often it
 * rebuilds that text and fires OnChange. Table-driven slots take their rows from the slot of the
 * same name ending in _data; the others call setters in a fixed order and read counters in
 * between. The regional settings in force are shared state: a test installs them before it creates
 * its label, because the creation mask takes up the decimal separator and formatting looks it up
 * again.
 */
#include "core/testing/extended_values.h"
#include "core/testing/settings.h"
#include "numtools/custom_num_label.h"
#include "numtools/rtl/regional_settings.h"

#include <QPalette>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using numtools::TCustomNumLabel;

// QFETCH and addColumn carry row values in a QVariant, which accepts these two types only once
// they are declared.
Q_DECLARE_METATYPE(TCustomNumLabel::TNumericType)
Q_DECLARE_METATYPE(long double)

namespace {

using numtools::rtl::testing::Comma;
using numtools::rtl::testing::FullStop;

// Counts the rebuilds through the late-bound Reformat.
class CountingLabel : public TCustomNumLabel {
public:
    // Starts at 0 for a finished label: while the base constructor runs, virtual calls do not
    // reach this class, so creation is not counted.
    int rebuilds = 0;
    void Reformat() override {
        ++rebuilds;
        TCustomNumLabel::Reformat();
    }
};

// A label whose rebuilds and change events are counted from here on.
struct Watched {
    // Must stay ahead of the spy: members are initialised in this order and destroyed in reverse,
    // so the spy never outlives the label it watches.
    CountingLabel label;
    QSignalSpy changes{&label, &TCustomNumLabel::OnChange};
};

std::string Shown(const TCustomNumLabel& label) {
    return label.text().toStdString();
}

} // namespace

class TestNumLabel : public QObject {
    Q_OBJECT

private slots:
    void newLabel_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma") << ',' << "0,00";
        QTest::newRow("full stop") << '.' << "0.00";
    }

    void newLabel() {
        QFETCH(char, separator);
        QFETCH(QString, shown);
        numtools::rtl::RegionalSettings settings = FullStop();
        settings.decimalSeparator = separator;
        const numtools::rtl::ScopedRegionalSettings scope(settings);
        const TCustomNumLabel label;
        QCOMPARE(label.text(), shown);
        // Zero under the creation mask prints the same characters as the mask itself, so one
        // column serves both checks.
        QCOMPARE(QString::fromStdString(label.Mask().str()), shown);
        QCOMPARE(label.Decimals(), 2);
        QCOMPARE(label.NumericType(), TCustomNumLabel::ntGeneral);
        QVERIFY(label.UseRounding());
        QCOMPARE(label.Value(), 0.0L);
        QVERIFY(!label.isEnabled());
        QCOMPARE(label.width(), 85);
        QCOMPARE(label.Color(), label.palette().color(QPalette::Active, QPalette::Button));
        QCOMPARE(label.Alignment(), TCustomNumLabel::taRightJustify);
        QVERIFY(label.AutoSelect());
    }

    // Under a comma decimal separator and a space thousands separator.
    void formatting_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<TCustomNumLabel::TNumericType>("type");
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("shown");
        const auto general = TCustomNumLabel::ntGeneral;
        const long double inf = std::numeric_limits<long double>::infinity();

        // 0.125 is exact in binary and so a true tie at two decimals: the text goes away from zero
        // to 0,13, not to the even 0,12.
        QTest::newRow("tie rounds away") << "0.00"
                                         << "0,00" << 2 << general << 0.125L << "0,13";
        QTest::newRow("negative tie") << "0.00"
                                      << "0,00" << 2 << general << -0.125L << "-0,13";
        QTest::newRow("negative to zero, no sign") << "0.00"
                                                   << "0,00" << 2 << general << -0.001L << "0,00";
        QTest::newRow("padded decimals") << "0.00"
                                         << "0,00" << 2 << general << 1234.5L << "1234,50";
        QTest::newRow("whole tie") << "0"
                                   << "0" << 0 << general << 2.5L << "3";
        QTest::newRow("negative whole tie") << "0"
                                            << "0" << 0 << general << -2.5L << "-3";
        QTest::newRow("percentage")
            << "0.00"
            << "0,00" << 2 << TCustomNumLabel::ntPercentage << 0.5L << "50,00%";
        QTest::newRow("currency") << "0.00"
                                  << "0,00" << 2 << TCustomNumLabel::ntCurrency << 1.5L << "1,50€";
        // At 10^18 the mask stops shaping the text: it reads 1E18 instead of nineteen digits with
        // two decimals, while the stored mask stays 0,00.
        QTest::newRow("10^18 in general format") << "0.00"
                                                 << "0,00" << 2 << general << 1e18L << "1E18";
        QTest::newRow("1.5e20 in general format") << "0.00"
                                                  << "0,00" << 2 << general << 1.5e20L << "1,5E20";
        QTest::newRow("infinity") << "0.00"
                                  << "0,00" << 2 << general << inf << "INF";
        QTest::newRow("negative infinity, percentage")
            << "0.00"
            << "0,00" << 2 << TCustomNumLabel::ntPercentage << -inf << "-INF%";
        // Without a mask the number is written in general form. The rows up to 10^15 pin its
        // limits: fifteen significant digits for a third, plain notation at 0,0001 but an exponent
        // at 1E-5, and an exponent for 10^15, which has sixteen digits.
        QTest::newRow("empty mask") << ""
                                    << "" << 0 << general << 0.1L << "0,1";
        QTest::newRow("empty mask, third") << ""
                                           << "" << 0 << general << 1.0L / 3 << "0,333333333333333";
        QTest::newRow("empty mask, small") << ""
                                           << "" << 0 << general << -0.0001L << "-0,0001";
        QTest::newRow("empty mask, smaller") << ""
                                             << "" << 0 << general << 0.00001L << "1E-5";
        QTest::newRow("empty mask, 10^15") << ""
                                           << "" << 0 << general << 1e15L << "1E15";
        QTest::newRow("# of zero") << "#"
                                   << "#" << 0 << general << 0.0L << "";
        QTest::newRow("#.## of zero") << "#.##"
                                      << "#,##" << 2 << general << 0.0L << "";
        QTest::newRow("0.0# of 0.004") << "0.0#"
                                       << "0,0#" << 2 << general << 0.004L << "0,00";
        QTest::newRow("0.0# of 0.0004") << "0.0#"
                                        << "0,0#" << 2 << general << 0.0004L << "0,0";
        QTest::newRow("0.0# of 0.05") << "0.0#"
                                      << "0,0#" << 2 << general << 0.05L << "0,05";
        QTest::newRow("0.## of 1") << "0.##"
                                   << "0,##" << 2 << general << 1.0L << "1";
        // The stored mask gets a capital E, and decimals are counted only up to it. 1234.5 is
        // 1.2345 times 10^3, hence 1,23E+03.
        QTest::newRow("lower-case exponent") << "0.00e+00"
                                             << "0,00E+00" << 2 << general << 1234.5L << "1,23E+03";
        QTest::newRow("negative exponent") << "0.00E-00"
                                           << "0,00E-00" << 2 << general << 0.00012L << "1,20E-04";
        QTest::newRow("exponent of zero") << "0.00E+00"
                                          << "0,00E+00" << 2 << general << 0.0L << "0,00E+00";
        // Decimals counts characters, not digit places: 00;(0.00) behind the first separator makes
        // nine. Only the first full stop is converted, yet the negative section still prints a
        // comma.
        QTest::newRow("negative section") << "0.00;(0.00)"
                                          << "0,00;(0.00)" << 9 << general << -1.5L << "(1,50)";
        QTest::newRow("positive of two sections")
            << "0.00;(0.00)"
            << "0,00;(0.00)" << 9 << general << 1.5L << "1,50";
        // The first comma counts as the decimal point, so ##0,00 behind it makes 6. Five of these
        // are digit places, which pads 1234.5 to five decimals; the other comma turns on grouping.
        QTest::newRow("grouping comma taken as decimal point")
            << "#,##0.00"
            << "#,##0,00" << 6 << general << 1234.5L << "1 234,50000";
        // Quotes do not shield text from the conversions: the first e becomes E and also ends the
        // count, after two zeros, the quote and the space.
        QTest::newRow("quoted e") << "0.00' euros'"
                                  << "0,00' Euros'" << 4 << general << 1.0L << "1,00 Euros";
    }

    void formatting() {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(int, decimals);
        QFETCH(TCustomNumLabel::TNumericType, type);
        QFETCH(long double, value);
        QFETCH(QString, shown);
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        TCustomNumLabel label;
        label.SetMask(given.toStdString());
        label.SetNumericType(type);
        label.SetValue(value);
        QCOMPARE(QString::fromStdString(label.Mask().str()), stored);
        QCOMPARE(label.Decimals(), decimals);
        QCOMPARE(label.text(), shown);
    }

    void maskConversions_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("decimals");
        QTest::newRow("first e only") << "0.0e+0e"
                                      << "0,0E+0e" << 1;
        QTest::newRow("first full stop only") << "0.0.0"
                                              << "0,0.0" << 3;
        QTest::newRow("cut to 25") << "0.000000000000000000000000000"
                                   << "0,00000000000000000000000" << 23;
        // The limit of 25 is in bytes: the comma and 22 zeros take 23, and the euro sign needs
        // three more in UTF-8. It is dropped whole, so no broken character remains.
        QTest::newRow("cut before a split character") << "0.000000000000000000000€"
                                                      << "0,000000000000000000000" << 21;
        // An E ahead of the separator must not end the count of decimals; in the next row the E
        // behind it does.
        QTest::newRow("E in front of the separator") << "'E'0.00"
                                                     << "'E'0,00" << 2;
        QTest::newRow("E on both sides") << "'E'0.00E+00"
                                         << "'E'0,00E+00" << 2;
    }

    void maskConversions() {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(int, decimals);
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        TCustomNumLabel label;
        label.SetMask(given.toStdString());
        QCOMPARE(QString::fromStdString(label.Mask().str()), stored);
        QCOMPARE(label.Decimals(), decimals);
    }

    // The stored mask is compared before the conversions; an equal text rebuilds nothing.
    void settingTheStoredMaskChangesNothing() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        watched.label.SetMask("0,00");
        QCOMPARE(watched.label.rebuilds, 0);
        // Differs from the stored 0,00 before conversion, so it causes a rebuild. Conversion
        // yields the same mask and the same text, so no event follows.
        watched.label.SetMask("0.00");
        QCOMPARE(watched.label.rebuilds, 1);
        QCOMPARE(watched.changes.count(), 0);
        QCOMPARE(Shown(watched.label), "0,00");
    }

    void setDecimals_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        const QString zeros18(18, '0');

        QTest::newRow("creation mask, 3") << "0.00" << 3 << "0,000" << 3 << "1,500";
        QTest::newRow("above 18 builds 18")
            << "0.00" << 25 << "0," + zeros18 << 18 << "1,5" + QString(17, '0');
        // The new mask joins the part before the separator, the zeros and whatever starts at the
        // E. The literal in the next row holds no E and is lost.
        QTest::newRow("exponent part kept whole")
            << "0.00E+00" << 3 << "0,000E+00" << 3 << "1,500E+00";
        QTest::newRow("literal text dropped") << "0.00' F'" << 3 << "0,000" << 3 << "1,500";
        // Ten zeros and the comma use 11 of the 25 characters, so only 14 of the 18 requested
        // decimals fit.
        QTest::newRow("cut by the 25 characters")
            << "0000000000.0" << 18 << "0000000000," + QString(14, '0') << 14
            << "0000000001," + QString("5") + QString(13, '0');
        QTest::newRow("to none") << "0.00" << 0 << "0," << 0 << "2";
    }

    void setDecimals() {
        QFETCH(QString, given);
        QFETCH(int, count);
        QFETCH(QString, stored);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        CountingLabel& label = watched.label;
        label.SetMask(given.toStdString());
        label.SetValue(1.5L);
        watched.changes.clear();
        label.rebuilds = 0;

        label.SetDecimals(static_cast<std::uint16_t>(count));
        QCOMPARE(QString::fromStdString(label.Mask().str()), stored);
        QCOMPARE(label.Decimals(), decimals);
        QCOMPARE(label.text(), shown);
        QCOMPARE(watched.changes.count(), 1);

        // Asking again for what was refused or cut leaves everything as it is.
        label.SetDecimals(static_cast<std::uint16_t>(count));
        QCOMPARE(QString::fromStdString(label.Mask().str()), stored);
        QCOMPARE(label.Decimals(), decimals);
        QCOMPARE(watched.changes.count(), 1);
    }

    void setDecimalsOnAMaskWithoutSeparator() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        TCustomNumLabel label;
        label.SetMask("0");
        label.SetValue(1.5L);
        QSignalSpy changes(&label, &TCustomNumLabel::OnChange);
        label.SetDecimals(3);
        QCOMPARE(label.Decimals(), 3);
        // The requested number is remembered, but without a separator the mask has no place for
        // decimals: it stays 0, and 1.5 still shows as 2.
        QCOMPARE(label.Mask().str(), "0");
        QCOMPARE(Shown(label), "2");
        QCOMPARE(changes.count(), 0);
    }

    void setDecimalsRebuildsTwiceAndFiresOnce() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        // One call passes through Reformat twice, but the text changes once, from 0,00 to 0,000,
        // so one event goes out.
        watched.label.SetDecimals(3);
        QCOMPARE(watched.label.rebuilds, 2);
        QCOMPARE(watched.changes.count(), 1);
        watched.label.SetDecimals(3);
        QCOMPARE(watched.label.rebuilds, 2);
    }

    void nothingChangedRebuildsNothing() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        CountingLabel& label = watched.label;
        label.SetValue(0.0L);
        // Minus zero compares equal to zero, so it is not stored; the sign check at the end would
        // reveal it.
        label.SetValue(-0.0L);
        // NaN is unequal even to itself, so a plain comparison would take it for a change; the old
        // value must be kept.
        label.SetValue(std::numeric_limits<long double>::quiet_NaN());
        label.SetNumericType(TCustomNumLabel::ntGeneral);
        // This does change a property, but one that steers the integer conversions and not the
        // text.
        label.SetUseRounding(false);
        QCOMPARE(label.rebuilds, 0);
        QCOMPARE(watched.changes.count(), 0);
        QCOMPARE(Shown(label), "0,00");
        QVERIFY(!numtools::rtl::SignBit(label.Value()));
    }

    void realChangesRebuildAndFireOnce() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        CountingLabel& label = watched.label;
        label.SetValue(1.5L);
        QCOMPARE(watched.changes.count(), 1);
        label.SetNumericType(TCustomNumLabel::ntPercentage);
        QCOMPARE(watched.changes.count(), 2);
        QCOMPARE(label.rebuilds, 2);
        // The signal's first argument is the sender, typed as its base class; it must be this very
        // label.
        QCOMPARE(watched.changes.at(0).at(0).value<numtools::TCustomStrEdit*>(), &label);
    }

    // The value is compared in extended precision: a change below double precision shows.
    void valueComparedInExtendedPrecision() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        Watched watched;
        watched.label.SetValue(1.0L);
        // In double precision this sum would fall back to 1. Both values show as 1,00, so the
        // rebuild counter has to tell them apart.
        watched.label.SetValue(1.0L + numtools::rtl::testing::ExtendedLimits::epsilon());
        QCOMPARE(watched.label.rebuilds, 2);
        QCOMPARE(watched.label.Value(), 1.0L + numtools::rtl::testing::ExtendedLimits::epsilon());
    }

    void percentageBeyondTheRangeIsShownUnscaled() {
        const numtools::rtl::ScopedRegionalSettings scope(Comma());
        // A tenth of the maximum times 100 would be ten times the maximum and overflow, so the
        // percentage is expected to show the unscaled number with the sign added.
        const long double huge = numtools::rtl::testing::ExtendedLimits::max() / 10;
        TCustomNumLabel general;
        general.SetValue(huge);
        TCustomNumLabel percentage;
        percentage.SetNumericType(TCustomNumLabel::ntPercentage);
        percentage.SetValue(huge);
        QCOMPARE(percentage.text(), general.text() + "%");
        QVERIFY(general.text().startsWith("1,18973149535723"));
    }

    // The mask keeps the separator in force when it was set; formatting looks for the one in
    // force at its own moment.
    void separatorOfTheMomentOfUse() {
        // Held in an optional so that the comma settings can end while the label lives on, before
        // the full-stop scope opens.
        std::optional<numtools::rtl::ScopedRegionalSettings> comma(std::in_place, Comma());
        TCustomNumLabel label;
        comma.reset();
        const numtools::rtl::ScopedRegionalSettings fullStop(FullStop());
        label.SetValue(1234.5L);
        QCOMPARE(label.Mask().str(), "0,00");
        // The comma kept in the mask is now the thousands separator, so the mask asks for grouping
        // and no decimals: 1234.5 rounds away from zero to 1235, shown as 1,235.
        QCOMPARE(Shown(label), "1,235");
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestNumLabel)
#include "test_num_label.moc"
