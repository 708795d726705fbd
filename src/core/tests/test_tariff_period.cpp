#include "core/testing/settings.h"
#include "tariff/tariff_period.h"

#include <QTest>

Q_DECLARE_METATYPE(tariff::Day)

#include <optional>
#include <utility>

namespace {

using tariff::Day;

// The window's own items: comma decimals, AM and PM as designators.
rtl::RegionalSettings TestSettings() {
    return rtl::testing::WithTimeItems(':', ',', "AM", "PM");
}

} // namespace

class TestTariffPeriod : public QObject {
    Q_OBJECT

private slots:
    void classification_data() {
        QTest::addColumn<Day>("day");
        QTest::addColumn<QByteArray>("startTime");
        QTest::addColumn<bool>("offPeak");
        // Times of day, compared chronologically.
        QTest::newRow("Mon 07:59") << Day::Monday << QByteArray("07:59") << true;
        QTest::newRow("Mon 08:00") << Day::Monday << QByteArray("08:00") << false;
        QTest::newRow("Mon 9:15") << Day::Monday << QByteArray("9:15") << false;
        QTest::newRow("Mon 8:00") << Day::Monday << QByteArray("8:00") << false;
        QTest::newRow("Mon leading space") << Day::Monday << QByteArray(" 10:00") << false;
        QTest::newRow("Mon 9:15 PM") << Day::Monday << QByteArray("9:15 PM") << false;
        QTest::newRow("Mon 1:30") << Day::Monday << QByteArray("1:30") << true;
        QTest::newRow("Mon 10 PM") << Day::Monday << QByteArray("10 PM") << true;
        QTest::newRow("Mon 21:30:00") << Day::Monday << QByteArray("21:30:00") << true;
        QTest::newRow("Mon 21:29:59") << Day::Monday << QByteArray("21:29:59") << false;
        QTest::newRow("Mon 07:59:59,999") << Day::Monday << QByteArray("07:59:59,999") << true;
        QTest::newRow("Mon 00:00") << Day::Monday << QByteArray("00:00") << true;
        QTest::newRow("Sat 07:59") << Day::Saturday << QByteArray("07:59") << true;
        QTest::newRow("Sat 08:00") << Day::Saturday << QByteArray("08:00") << false;
        QTest::newRow("Sat 11:59") << Day::Saturday << QByteArray("11:59") << false;
        QTest::newRow("Sat 12:00") << Day::Saturday << QByteArray("12:00") << true;
        QTest::newRow("Sat 1:30") << Day::Saturday << QByteArray("1:30") << true;
        QTest::newRow("Sat 21:29") << Day::Saturday << QByteArray("21:29") << true;
        QTest::newRow("Sat 21:30") << Day::Saturday << QByteArray("21:30") << true;
        // Each weekday keeps the weekday rule past Saturday's noon, up to its own 21:30.
        for (const Day day :
             {Day::Monday, Day::Tuesday, Day::Wednesday, Day::Thursday, Day::Friday}) {
            for (const auto& [time, offPeak] :
                 {std::pair{"12:00", false}, {"21:29", false}, {"21:30", true}}) {
                QTest::addRow("weekday %d %s", tariff::ItemOf(day) + 1, time)
                    << day << QByteArray(time) << offPeak;
            }
        }
        // Partial input typed over a selection: 2 and 22 read as hours.
        QTest::newRow("Wed 2") << Day::Wednesday << QByteArray("2") << true;
        QTest::newRow("Wed 22") << Day::Wednesday << QByteArray("22") << true;
        QTest::newRow("Wed 9") << Day::Wednesday << QByteArray("9") << false;
        // No time of day: the byte order of the boundaries decides.
        QTest::newRow("Wed 22:") << Day::Wednesday << QByteArray("22:") << true;
        QTest::newRow("Wed 22:0") << Day::Wednesday << QByteArray("22:0") << true;
        QTest::newRow("Wed 21:15: before 21:30") << Day::Wednesday << QByteArray("21:15:") << false;
        QTest::newRow("Mon empty") << Day::Monday << QByteArray("") << true;
        QTest::newRow("Sat empty") << Day::Saturday << QByteArray("") << true;
        QTest::newRow("Mon 24:00") << Day::Monday << QByteArray("24:00") << true;
        QTest::newRow("Mon 21.45 not a time") << Day::Monday << QByteArray("21.45x") << false;
        QTest::newRow("Mon 1h30") << Day::Monday << QByteArray("1h30") << false;
        QTest::newRow("Sat 1h30") << Day::Saturday << QByteArray("1h30") << true;
        QTest::newRow("Mon letters") << Day::Monday << QByteArray("midi") << true;
        QTest::newRow("Mon non-ASCII") << Day::Monday << QByteArray("\xc3\xa9t\xc3\xa9") << true;
        QTest::newRow("Mon 10:00 with tab") << Day::Monday << QByteArray("10:00\t") << false;
        QTest::newRow("Sun 10:00") << Day::Sunday << QByteArray("10:00") << true;
        QTest::newRow("Sun empty") << Day::Sunday << QByteArray("") << true;
    }
    void classification() {
        QFETCH(Day, day);
        QFETCH(QByteArray, startTime);
        QFETCH(bool, offPeak);
        QCOMPARE(tariff::IsOffPeak(day, startTime.toStdString(), TestSettings()), offPeak);
    }

    // Under a full stop as time separator, times typed with colons are compared as times too,
    // not by their bytes ("9:15" sorts after "21:30"); a text mixing both separators is no time.
    void classificationUnderAFullStopTimeSeparator_data() {
        QTest::addColumn<Day>("day");
        QTest::addColumn<QByteArray>("startTime");
        QTest::addColumn<bool>("offPeak");
        QTest::newRow("Mon 9:15") << Day::Monday << QByteArray("9:15") << false;
        QTest::newRow("Mon 9.15") << Day::Monday << QByteArray("9.15") << false;
        QTest::newRow("Mon 1:30") << Day::Monday << QByteArray("1:30") << true;
        QTest::newRow("Mon 21:45") << Day::Monday << QByteArray("21:45") << true;
        QTest::newRow("Mon 21.29") << Day::Monday << QByteArray("21.29") << false;
        QTest::newRow("Sat 1:30") << Day::Saturday << QByteArray("1:30") << true;
        QTest::newRow("Sat 11:59:59") << Day::Saturday << QByteArray("11:59:59") << false;
        QTest::newRow("Mon 9.15:00 mixed") << Day::Monday << QByteArray("9.15:00") << true;
        QTest::newRow("Mon 1:30.00 mixed") << Day::Monday << QByteArray("1:30.00") << false;
    }
    void classificationUnderAFullStopTimeSeparator() {
        QFETCH(Day, day);
        QFETCH(QByteArray, startTime);
        QFETCH(bool, offPeak);
        rtl::RegionalSettings settings = TestSettings();
        settings.timeSeparator = '.';
        QCOMPARE(tariff::IsOffPeak(day, startTime.toStdString(), settings), offPeak);
    }

    // The window leaves the indicator alone when the day group shows no day of the week.
    void noDaySelectedLeavesTheIndicator() {
        QCOMPARE(tariff::DayOfItem(-1), std::nullopt);
        QCOMPARE(tariff::DayOfItem(7), std::nullopt);
        QCOMPARE(tariff::DayOfItem(0), std::optional(Day::Monday));
        QCOMPARE(tariff::DayOfItem(6), std::optional(Day::Sunday));
    }
};

QTEST_APPLESS_MAIN(TestTariffPeriod)
#include "test_tariff_period.moc"
