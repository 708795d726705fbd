#include "rtl/regional_settings.h"

#include <QTest>

using rtl::RegionalSettings;

class TestRegionalSettings : public QObject {
    Q_OBJECT

private slots:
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
