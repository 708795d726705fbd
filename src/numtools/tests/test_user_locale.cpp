#include "numtools/num_label.h"

#include "numtools/qt_locale.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QtTest>

#include <cstdint>

// A program that never reads the regional settings itself: the labels read the user's locale
// (fr_FR.UTF-8 in this test's environment) on first use, and again on each locale change, until
// the program installs a set of its own. The slots run in order, as one program's lifetime.
class TestUserLocale : public QObject {
    Q_OBJECT

    static void AnnounceLocaleChange() {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    }

private slots:
    void firstLabelReadsTheUserLocale() {
        QCOMPARE(numtools::rtl::RegionalSettingsInstallations(), 0u);
        numtools::TNumLabel label;
        label.setProperty("Mask", QStringLiteral("0.00"));
        label.setProperty("Value", 1234.5);
        QCOMPARE(label.text(), QStringLiteral("1234,50"));
        QCOMPARE(numtools::rtl::CurrentRegionalSettings(),
                 numtools::SettingsFromLocale(QLocale::system()));
    }

    // The locale cannot change under a running test; what shows the new read is that a set is
    // installed again, from the locale, on the announcement and on nothing else.
    void localeChangeReadsTheLocaleAgain() {
        const std::uint64_t before = numtools::rtl::RegionalSettingsInstallations();
        QEvent other(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(qApp, &other);
        QCOMPARE(numtools::rtl::RegionalSettingsInstallations(), before);
        AnnounceLocaleChange();
        QCOMPARE(numtools::rtl::RegionalSettingsInstallations(), before + 1);
        QCOMPARE(numtools::rtl::CurrentRegionalSettings(),
                 numtools::SettingsFromLocale(QLocale::system()));
        numtools::TNumLabel label;
        label.setProperty("Mask", QStringLiteral("0.000"));
        label.setProperty("Value", -2.5);
        QCOMPARE(label.text(), QStringLiteral("-2,500"));
    }

    void programSetTakesCharge() {
        numtools::rtl::RegionalSettings own;
        own.decimalSeparator = '/';
        own.thousandSeparator = '_';
        numtools::rtl::SetCurrentRegionalSettings(own);
        const std::uint64_t installed = numtools::rtl::RegionalSettingsInstallations();
        AnnounceLocaleChange();
        QCOMPARE(numtools::rtl::RegionalSettingsInstallations(), installed);
        numtools::TNumLabel label;
        QCOMPARE(numtools::rtl::CurrentRegionalSettings(), own);
        label.setProperty("Mask", QStringLiteral("#,##0.00"));
        label.setProperty("Value", 1234.5);
        QCOMPARE(label.text(), QStringLiteral("1_234/50"));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TestUserLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_user_locale.moc"
