#include "ui_num_label_form.h"

#include "core/testing/settings.h"
#include "numtools/numtools.h"
#include "numtools/rtl/regional_settings.h"

#include <QMetaProperty>
#include <QtTest>

using numtools::TNumLabel;

namespace {

// A form built from its layout, the way a window is.
struct Form {
    // setupUi makes its controls children of this widget, so the pointers in ui hold for as long
    // as the Form lives.
    QWidget widget;
    Ui::NumLabelForm ui;
    Form() { ui.setupUi(&widget); }
};

int IndexOf(const char* property) {
    return TNumLabel::staticMetaObject.indexOfProperty(property);
}

} // namespace

class TestNumLabelLayout : public QObject {
    Q_OBJECT

private slots:
    void propertiesInTheOrderOfALayout() {
        // Only the relative order counts: other properties may stand between these.
        const char* const order[] = {"BorderStyle", "Color",       "Decimals", "Mask",
                                     "NumericType", "UseRounding", "Value"};
        // indexOfProperty gives -1 for an unknown name, so with this start a missing name fails
        // too, even the first.
        int previous = -1;
        for (const char* property : order) {
            const int index = IndexOf(property);
            QVERIFY2(index > previous, property);
            previous = index;
        }
    }

    // Decimals and Mask equal the creation values under a comma: nothing is rebuilt.
    void priceFieldUnderAComma() {
        const numtools::rtl::ScopedRegionalSettings scope(
            numtools::rtl::testing::WithSeparators(',', ' '));
        Form form;
        TNumLabel& label = *form.ui.nlCout;
        QSignalSpy changes(&label, &TNumLabel::OnChange);
        QCOMPARE(label.text(), "0,00");
        QCOMPARE(label.Mask().str(), "0,00");
        QCOMPARE(label.Decimals(), 2);
        QCOMPARE(label.Color(), QColor(Qt::white));
        QVERIFY(!label.isEnabled());
        label.setProperty("Value", 1.5);
        QCOMPARE(label.text(), "1,50");
        QCOMPARE(changes.count(), 1);
    }

    // The price field's layout as a comma locale records it (Decimals 2, Mask 0,00), read
    // under a full stop: its comma is the decimal point that its author saw, as the recorded
    // Decimals tells. The same mask recorded with Decimals 0, as a full-stop locale records
    // it, holds no decimal separator: its comma groups, three integer places.
    void layoutUnderAFullStop_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("price zero") << "nlCout" << 0.0 << 2 << "0.00";
        QTest::newRow("price 1.14") << "nlCout" << 1.14 << 2 << "1.14";
        QTest::newRow("price 1234.5") << "nlCout" << 1234.5 << 2 << "1234.50";
        QTest::newRow("grouped zero") << "nlGrouped" << 0.0 << 0 << "000";
        QTest::newRow("grouped 1.14") << "nlGrouped" << 1.14 << 0 << "001";
        QTest::newRow("grouped 1234.5") << "nlGrouped" << 1234.5 << 0 << "1,235";
    }

    void layoutUnderAFullStop() {
        QFETCH(QString, label);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        const numtools::rtl::ScopedRegionalSettings scope(
            numtools::rtl::testing::WithSeparators('.', ','));
        Form form;
        auto* shownBy = form.widget.findChild<TNumLabel*>(label);
        QVERIFY(shownBy);
        QCOMPARE(shownBy->Decimals(), decimals);
        shownBy->SetValue(value);
        QCOMPARE(shownBy->text(), shown);
    }

    // The setter itself keeps the conversion: whatever Decimals holds, a mask with no full stop
    // is stored as given, and under a full stop its comma groups.
    void setterKeepsACommaAsGiven() {
        const numtools::rtl::ScopedRegionalSettings scope(
            numtools::rtl::testing::WithSeparators('.', ','));
        TNumLabel label;
        QCOMPARE(label.Decimals(), 2);
        label.SetMask("0,00");
        QCOMPARE(label.Mask().str(), "0,00");
        QCOMPARE(label.Decimals(), 0);
        label.SetValue(1.14);
        QCOMPARE(label.text(), "001");
    }

    // What a form records for Mask is the mask as given, before the comma locale here stores
    // its first full stop as a comma; a mask rebuilt for a count of decimals is given back with
    // a full stop, unless that text would not convert back to the same mask.
    void maskPropertyReadsTheMaskAsGiven_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("new label") << "" << -1 << "0,00"
                                   << "0.00";
        QTest::newRow("given") << "0.000" << -1 << "0,000"
                               << "0.000";
        QTest::newRow("grouped") << "#,##0.00" << -1 << "#,##0,00"
                                 << "#,##0.00";
        QTest::newRow("exponent") << "0.00e+00" << -1 << "0,00E+00"
                                  << "0.00e+00";
        QTest::newRow("rebuilt") << "" << 3 << "0,000"
                                 << "0.000";
        QTest::newRow("rebuilt exponent") << "0.00e+00" << 3 << "0,000E+00"
                                          << "0.000E+00";
        QTest::newRow("rebuilt, two more e") << "0.00e+00' ee'" << 3 << "0,000E+00' Ee'"
                                             << "0,000E+00' Ee'";
        QTest::newRow("no separator") << "000" << 3 << "000"
                                      << "000";
    }
    void maskPropertyReadsTheMaskAsGiven() {
        QFETCH(QString, mask);
        QFETCH(int, decimals);
        QFETCH(QString, stored);
        QFETCH(QString, recorded);
        const numtools::rtl::ScopedRegionalSettings scope(
            numtools::rtl::testing::WithSeparators(',', ' '));
        TNumLabel label;
        if (!mask.isEmpty())
            QVERIFY(label.setProperty("Mask", mask));
        if (decimals >= 0)
            QVERIFY(label.setProperty("Decimals", decimals));
        QCOMPARE(QString::fromStdString(label.Mask().str()), stored);
        QCOMPARE(label.property("Mask").toString(), recorded);
    }

    void enumeratedAndValueProperties() {
        const numtools::rtl::ScopedRegionalSettings scope(
            numtools::rtl::testing::WithSeparators(',', ' '));
        Form form;
        TNumLabel& label = *form.ui.nlPercent;
        QCOMPARE(label.BorderStyle(), TNumLabel::bsNone);
        QCOMPARE(label.Mask().str(), "0,0");
        QCOMPARE(label.NumericType(), TNumLabel::ntPercentage);
        QVERIFY(!label.UseRounding());
        QCOMPARE(label.text(), "25,0%");
        QVERIFY(label.setProperty("NumericType", "ntCurrency"));
        QCOMPARE(label.NumericType(), TNumLabel::ntCurrency);
        QCOMPARE(label.property("Value").toDouble(), 0.25);
    }

    void declaredDefaultsAreResets() {
        TNumLabel label;
        label.SetBorderStyle(TNumLabel::bsNone);
        label.SetNumericType(TNumLabel::ntCurrency);
        const QMetaObject& meta = TNumLabel::staticMetaObject;
        // reset returns false for a property that declares no reset function, so these lines check
        // the declaration as well as the effect.
        QVERIFY(meta.property(IndexOf("BorderStyle")).reset(&label));
        QVERIFY(meta.property(IndexOf("Color")).reset(&label));
        QVERIFY(meta.property(IndexOf("NumericType")).reset(&label));
        QCOMPARE(label.BorderStyle(), TNumLabel::bsSingle);
        QCOMPARE(label.Color(), QGuiApplication::palette().color(QPalette::Base));
        QCOMPARE(label.NumericType(), TNumLabel::ntGeneral);
        QVERIFY(!meta.property(IndexOf("Decimals")).isResettable());
    }
};

QTEST_MAIN(TestNumLabelLayout)
#include "test_num_label_layout.moc"
