/*
 * Checks numeric labels that take their properties from a form layout as well as from direct
 * calls. The tests on shown text first install the separators, then build a Form, whose setupUi
 * applies the recorded properties, and only then read the label. That order matters, since the
 * same recorded mask gives two decimals under a comma and none under a full stop. The last test
 * works on a bare label and its property resets.
 */
#include "ui_num_label_form.h"

#include "core/testing/settings.h"
#include "numtools/numtools.h"
#include "rtl/regional_settings.h"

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
        const rtl::ScopedRegionalSettings scope(rtl::testing::WithSeparators(',', ' '));
        Form form;
        TNumLabel& label = *form.ui.nlCout;
        // The spy starts after setupUi, so what the layout set is not counted; the single change
        // expected below comes from Value.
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

    // Under a full stop the recorded mask holds no decimal separator: its comma groups.
    void priceFieldUnderAFullStop_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // The mask asks for at least three digits, so 0 shows as 000 and 1.14 as 001. 1234.5 goes
        // up to 1235, where rounding half to even would give 1234.
        QTest::newRow("zero") << 0.0 << "000";
        QTest::newRow("1.14") << 1.14 << "001";
        QTest::newRow("1234.5") << 1234.5 << "1,235";
    }

    void priceFieldUnderAFullStop() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        const rtl::ScopedRegionalSettings scope(rtl::testing::WithSeparators('.', ','));
        Form form;
        TNumLabel& label = *form.ui.nlCout;
        QCOMPARE(label.Decimals(), 0);
        label.SetValue(value);
        QCOMPARE(label.text(), shown);
    }

    void enumeratedAndValueProperties() {
        const rtl::ScopedRegionalSettings scope(rtl::testing::WithSeparators(',', ' '));
        Form form;
        TNumLabel& label = *form.ui.nlPercent;
        QCOMPARE(label.BorderStyle(), TNumLabel::bsNone);
        QCOMPARE(label.Mask().str(), "0,0");
        QCOMPARE(label.NumericType(), TNumLabel::ntPercentage);
        QVERIFY(!label.UseRounding());
        QCOMPARE(label.text(), "25,0%");
        // An enumerated property takes the name of its value as a string. setProperty returns
        // false if the name cannot be converted.
        QVERIFY(label.setProperty("NumericType", "ntCurrency"));
        QCOMPARE(label.NumericType(), TNumLabel::ntCurrency);
        // The percentage is a matter of display: 0.25 is shown as 25,0% and stays 0.25.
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
