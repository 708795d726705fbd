#include "ui_amount_form.h"

#include "numtools/qt_locale.h"

#include <QApplication>
#include <QtTest>

// A form as Designer writes it with the plugin's controls, compiled by uic: each label's
// properties applied in the recorded order give its text. The form's program sets no regional
// settings: the controls read this test's locale, en_US.UTF-8, whose currency is "$".
class TestDesignerForm : public QObject {
    Q_OBJECT

private slots:
    void recordedPropertiesGiveTheText() {
        QWidget form;
        Ui::AmountForm ui;
        ui.setupUi(&form);
        QCOMPARE(numtools::rtl::CurrentRegionalSettings(),
                 numtools::SettingsFromLocale(QLocale::system()));

        // Decimals 5 first, then the mask, which gives 3; no rounding: the conversions truncate.
        QCOMPARE(ui.nlAmount->Decimals(), 3);
        QCOMPARE(ui.nlAmount->text(), QStringLiteral("1,234.568$"));
        QCOMPARE(ui.nlAmount->BorderStyle(), numtools::TCustomStrEdit::bsNone);
        QCOMPARE(ui.nlAmount->AsLongInt(), 1234);
        QCOMPARE(ui.nlShare->Decimals(), 2);
        QCOMPARE(ui.nlShare->text(), QStringLiteral("12.50%"));
        QCOMPARE(ui.nlShare->Color(), QColor(212, 208, 200));
        QVERIFY(!ui.nlShare->isEnabled());

        QCOMPARE(ui.strEdit->text(), QStringLiteral("12.5"));
        QCOMPARE(ui.strEdit->Alignment(), numtools::TCustomStrEdit::taRightJustify);
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TestDesignerForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_designer_form.moc"
