/*
 * Runs the off-peak rule on pairs of a day number and a start text, without a window. A text that
 * reads as a time of day is compared by the clock, and another one byte by byte with the same
 * boundaries, so many rows are chosen to give different answers under the two comparisons. The
 * answer is an optional, left without a value when the day is none of the seven. The separators
 * and the AM and PM marks come from TestSettings, not from the machine.
 */
#include "app/tariff_period.h"
#include "test_settings.h"

#include <QTest>

#include <optional>
#include <utility>

namespace {

constexpr int kMonday = 0;
constexpr int kWednesday = 2;
constexpr int kFriday = 4;
constexpr int kSaturday = 5;
constexpr int kSunday = 6;
// Indexed by day number and ending at Friday, so kSaturday and kSunday must not be used with it.
constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri"};

} // namespace

class TestTariffPeriod : public QObject {
    Q_OBJECT

private slots:
    void classification_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QByteArray>("startTime");
        QTest::addColumn<bool>("offPeak");
        // Times of day, compared chronologically.
        QTest::newRow("Mon 07:59") << kMonday << QByteArray("07:59") << true;
        // On weekdays the peak starts at 08:00 itself and ends just before 21:30.
        QTest::newRow("Mon 08:00") << kMonday << QByteArray("08:00") << false;
        // As bytes "9:15" would come after "21:30" and be off-peak; by the clock it is a peak
        // time.
        QTest::newRow("Mon 9:15") << kMonday << QByteArray("9:15") << false;
        QTest::newRow("Mon 8:00") << kMonday << QByteArray("8:00") << false;
        QTest::newRow("Mon leading space") << kMonday << QByteArray(" 10:00") << false;
        // This is 21:15, a quarter of an hour before the evening boundary.
        QTest::newRow("Mon 9:15 PM") << kMonday << QByteArray("9:15 PM") << false;
        // The reverse of 9:15: as bytes "1:30" lies between "08:00" and "21:30", but by the clock
        // it is night.
        QTest::newRow("Mon 1:30") << kMonday << QByteArray("1:30") << true;
        QTest::newRow("Mon 10 PM") << kMonday << QByteArray("10 PM") << true;
        QTest::newRow("Mon 21:30:00") << kMonday << QByteArray("21:30:00") << true;
        QTest::newRow("Mon 21:29:59") << kMonday << QByteArray("21:29:59") << false;
        QTest::newRow("Mon 07:59:59,999") << kMonday << QByteArray("07:59:59,999") << true;
        QTest::newRow("Mon 00:00") << kMonday << QByteArray("00:00") << true;
        QTest::newRow("Sat 07:59") << kSaturday << QByteArray("07:59") << true;
        QTest::newRow("Sat 08:00") << kSaturday << QByteArray("08:00") << false;
        QTest::newRow("Sat 11:59") << kSaturday << QByteArray("11:59") << false;
        // On Saturday the peak ends at noon, and noon itself is already off-peak.
        QTest::newRow("Sat 12:00") << kSaturday << QByteArray("12:00") << true;
        QTest::newRow("Sat 1:30") << kSaturday << QByteArray("1:30") << true;
        QTest::newRow("Sat 21:29") << kSaturday << QByteArray("21:29") << true;
        QTest::newRow("Sat 21:30") << kSaturday << QByteArray("21:30") << true;
        // Each weekday keeps the weekday rule past Saturday's noon, up to its own 21:30.
        for (int day = kMonday; day <= kFriday; ++day) {
            // The first pair spells out its type, which the other two then take.
            for (const auto& [time, offPeak] :
                 {std::pair{"12:00", false}, {"21:29", false}, {"21:30", true}}) {
                QTest::addRow("%s %s", kDayNames[day], time) << day << QByteArray(time) << offPeak;
            }
        }
        // Partial input typed over a selection: 2 and 22 read as hours.
        QTest::newRow("Wed 2") << kWednesday << QByteArray("2") << true;
        QTest::newRow("Wed 22") << kWednesday << QByteArray("22") << true;
        QTest::newRow("Wed 9") << kWednesday << QByteArray("9") << false;
        // No time of day: the byte order of the boundaries decides.
        QTest::newRow("Wed 22:") << kWednesday << QByteArray("22:") << true;
        QTest::newRow("Wed 22:0") << kWednesday << QByteArray("22:0") << true;
        // The fourth character decides: '1' is below '3', so the text comes before "21:30" and
        // counts as peak.
        QTest::newRow("Wed 21:15: before 21:30") << kWednesday << QByteArray("21:15:") << false;
        QTest::newRow("Mon empty") << kMonday << QByteArray("") << true;
        QTest::newRow("Sat empty") << kSaturday << QByteArray("") << true;
        QTest::newRow("Mon 24:00") << kMonday << QByteArray("24:00") << true;
        // The full stop sorts before the colon, so "21.45x" comes before "21:30" although its
        // digits suggest a later time.
        QTest::newRow("Mon 21.45 not a time") << kMonday << QByteArray("21.45x") << false;
        QTest::newRow("Mon 1h30") << kMonday << QByteArray("1h30") << false;
        // After the shared '1', 'h' sorts above the '2' of "12:00", so on Saturday the text is
        // past noon; on Monday it is still before "21:30".
        QTest::newRow("Sat 1h30") << kSaturday << QByteArray("1h30") << true;
        QTest::newRow("Mon letters") << kMonday << QByteArray("midi") << true;
        QTest::newRow("Mon non-ASCII") << kMonday << QByteArray("\xc3\xa9t\xc3\xa9") << true;
        QTest::newRow("Mon 10:00 with tab") << kMonday << QByteArray("10:00\t") << false;
        QTest::newRow("Sun 10:00") << kSunday << QByteArray("10:00") << true;
        QTest::newRow("Sun empty") << kSunday << QByteArray("") << true;
    }
    void classification() {
        QFETCH(int, day);
        QFETCH(QByteArray, startTime);
        QFETCH(bool, offPeak);
        QCOMPARE(app::IsOffPeak(day, startTime.toStdString(), TestSettings()),
                 std::optional(offPeak));
    }

    void noDaySelectedLeavesTheIndicator() {
        // The numbers just outside Monday's 0 and Sunday's 6 give no answer at all, which differs
        // from the answer "peak".
        QCOMPARE(app::IsOffPeak(-1, "10:00", TestSettings()), std::nullopt);
        QCOMPARE(app::IsOffPeak(7, "", TestSettings()), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestTariffPeriod)
#include "test_tariff_period.moc"
