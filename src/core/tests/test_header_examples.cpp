#include "core/testing/settings.h"
#include "rtl/format_float.h"
#include "rtl/time_parser.h"

#include <QtTest>

#include <optional>
#include <string>

namespace {

using rtl::testing::Comma;

rtl::RegionalSettings FullStop() {
    return rtl::testing::WithTimeItems(':', '.', "AM", "PM");
}

} // namespace

Q_DECLARE_METATYPE(rtl::RegionalSettings)

// The worked examples written in the public headers rtl/format_float.h and rtl/time_parser.h,
// row for row: a reader may trust each of them.
class TestHeaderExamples : public QObject {
    Q_OBJECT

private slots:
    void formatFloatExamples_data() {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<rtl::RegionalSettings>("settings");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("amount, comma")
            << QByteArray("0.00") << 1234.5 << Comma() << QByteArray("1234,50");
        QTest::newRow("grouped") << QByteArray("#,##0.00") << 1234567.891 << Comma()
                                 << QByteArray("1 234 567,89");
        QTest::newRow("half raised")
            << QByteArray("0.00") << 0.125 << FullStop() << QByteArray("0.13");
        QTest::newRow("negative section")
            << QByteArray("0.00;(0.00);'zero'") << -2.5 << FullStop() << QByteArray("(2.50)");
        QTest::newRow("zero section")
            << QByteArray("0.00;(0.00);'zero'") << 0.0 << FullStop() << QByteArray("zero");
        QTest::newRow("exponent") << QByteArray("0.00E+00") << 1234.5 << FullStop()
                                  << QByteArray("1.23E+03");
        QTest::newRow("quoted literal")
            << QByteArray("'$'0") << 99.5 << FullStop() << QByteArray("$100");
        QTest::newRow("optional digits")
            << QByteArray("#.##") << 0.5 << FullStop() << QByteArray(".5");
        QTest::newRow("empty mask") << QByteArray("") << 1234.5 << Comma() << QByteArray("1234,5");
    }
    void formatFloatExamples() {
        QFETCH(QByteArray, mask);
        QFETCH(double, value);
        QFETCH(rtl::RegionalSettings, settings);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(rtl::FormatFloat(mask.toStdString(), value, settings)),
                 text);
    }

    void timeExamples_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<rtl::RegionalSettings>("settings");
        QTest::addColumn<qint64>("milliseconds"); // -1: refused
        QTest::newRow("hours and minutes") << QByteArray("1:30") << FullStop() << qint64(5'400'000);
        QTest::newRow("with seconds") << QByteArray("0:01:30") << FullStop() << qint64(90'000);
        QTest::newRow("afternoon") << QByteArray("1:30 PM") << FullStop() << qint64(48'600'000);
        QTest::newRow("milliseconds, comma") << QByteArray("1,5") << Comma() << qint64(3'600'005);
        QTest::newRow("no such minute") << QByteArray("12:60") << FullStop() << qint64(-1);
        QTest::newRow("no such hour") << QByteArray("24:00") << FullStop() << qint64(-1);
        QTest::newRow("words") << QByteArray("midi") << FullStop() << qint64(-1);
    }
    void timeExamples() {
        QFETCH(QByteArray, text);
        QFETCH(rtl::RegionalSettings, settings);
        QFETCH(qint64, milliseconds);
        const std::optional<rtl::TimeOfDay> time = rtl::TryStrToTime(text.toStdString(), settings);
        QCOMPARE(time ? time->milliseconds : -1, milliseconds);
    }
};

QTEST_GUILESS_MAIN(TestHeaderExamples)
#include "test_header_examples.moc"
