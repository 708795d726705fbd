#include "core/testing/settings.h"
#include "rtl/exception.h"
#include "rtl/time_parser.h"

#include <QTest>

#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

Q_DECLARE_METATYPE(rtl::RegionalSettings)

using namespace std::literals;

namespace {

// Expected result of a text that is no time of day.
constexpr qint64 kRefused = -1;

constexpr qint64 Minutes(qint64 minutes) {
    return minutes * 60'000;
}

constexpr qint64 Time(qint64 hours, qint64 minutes, qint64 seconds = 0, qint64 milliseconds = 0) {
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

using rtl::testing::WithTimeItems;

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), std::ssize(text));
}

// A readable row name for any bytes: control and non-ASCII bytes escaped.
QByteArray Printable(const QByteArray& text) {
    QByteArray name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            name += c;
        else
            name += QByteArray("\\x") + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return "\"" + name + "\"";
}

QString Hex(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%a", value);
    return QString::fromLatin1(text.data());
}

void AddRow(const char* settingsName, const rtl::RegionalSettings& settings, std::string_view text,
            qint64 expected) {
    const QByteArray bytes = Bytes(text);
    QTest::addRow("%s %s", settingsName, Printable(bytes).constData())
        << settings << bytes << expected;
}

void AddColumns() {
    QTest::addColumn<rtl::RegionalSettings>("settings");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("expected");
}

// Both entry points, from one row: the same exact count from each, or the refusal as nullopt
// and as EConvertError.
void CheckRow() {
    QFETCH(rtl::RegionalSettings, settings);
    QFETCH(QByteArray, text);
    QFETCH(qint64, expected);

    const std::optional<rtl::TimeOfDay> time = rtl::TryStrToTime(View(text), settings);
    if (expected == kRefused) {
        QVERIFY2(!time, qPrintable(QString::number(time ? time->milliseconds : 0)));
        QVERIFY_THROWS_EXCEPTION(rtl::EConvertError, rtl::StrToTime(View(text), settings));
        return;
    }
    QVERIFY(time);
    QCOMPARE(time->milliseconds, expected);
    QCOMPARE(rtl::StrToTime(View(text), settings), *time);
}

const rtl::RegionalSettings kColonPoint = WithTimeItems(':', '.');
const rtl::RegionalSettings kColonComma = WithTimeItems(':', ',');
const rtl::RegionalSettings kGreek = WithTimeItems(':', ',', "π.μ.", "μ.μ.");

const QByteArray kMegabyte(1 << 20, ' ');

} // namespace

class TestTimeParser : public QObject {
    Q_OBJECT
private slots:
    void durations_data() {
        AddColumns();
        for (const auto& [name, settings] :
             {std::pair{"colon/point", kColonPoint}, std::pair{"colon/comma", kColonComma}}) {
            AddRow(name, settings, "01:30", Minutes(90));
            AddRow(name, settings, "1:30", Minutes(90));
            AddRow(name, settings, "1:30:00", Minutes(90));
            AddRow(name, settings, "  1 : 30  ", Minutes(90));
            AddRow(name, settings, "1 :30 :00", Minutes(90));
            AddRow(name, settings, "5", Minutes(300));
            AddRow(name, settings, "0:5", Minutes(5));
            AddRow(name, settings, "00:01:30", Time(0, 1, 30));
            AddRow(name, settings, "00:00:00", 0);
            AddRow(name, settings, "23:59:59", Time(23, 59, 59));
            AddRow(name, settings, "1:30 PM", Minutes(810));
            AddRow(name, settings, "1:30pm", Minutes(810));
            AddRow(name, settings, "PM 1:30", Minutes(810));
            AddRow(name, settings, "pM1:30", Minutes(810));
            AddRow(name, settings, "12:15 AM", Minutes(15));
            AddRow(name, settings, "12:15 PM", Minutes(735));
            AddRow(name, settings, "11:59:59 pm", Time(23, 59, 59));
            AddRow(name, settings, "  am  12  ", 0);
            AddRow(name, settings, "0001:0030", Minutes(90));
            AddRow(name, settings, "1:00000000059", Minutes(119));
            AddRow(name, settings, "0:0:0999", kRefused);
            AddRow(name, settings, "1:1000", kRefused);
            AddRow(name, settings, "1:10000", kRefused);
            AddRow(name, settings, "0:30 AM", kRefused);
            AddRow(name, settings, "13:00 PM", kRefused);
            AddRow(name, settings, "0 pm", kRefused);
            AddRow(name, settings, "PM 1:30 PM", kRefused);
            AddRow(name, settings, "1:30 PM AM", kRefused);
            AddRow(name, settings, "24:00", kRefused);
            AddRow(name, settings, "0:60", kRefused);
            AddRow(name, settings, "0:0:60", kRefused);
            AddRow(name, settings, "1h30", kRefused);
            AddRow(name, settings, ":30", kRefused);
            AddRow(name, settings, "1:", kRefused);
            AddRow(name, settings, "1:30:", kRefused);
            AddRow(name, settings, "1::30", kRefused);
            AddRow(name, settings, "1:30:00:00", kRefused);
            AddRow(name, settings, "1 30", kRefused);
            AddRow(name, settings, "+1:30", kRefused);
            AddRow(name, settings, "1:30 P", kRefused);
            AddRow(name, settings, "1:30 PMs", kRefused);
            AddRow(name, settings, "\t1:30", kRefused);
            AddRow(name, settings, "1:\t30", kRefused);
            AddRow(name, settings, "1:30\t", kRefused);
            AddRow(name, settings, "", kRefused);
            AddRow(name, settings, "   ", kRefused);
            AddRow(name, settings, "PM", kRefused);
        }
        AddRow("colon/point", kColonPoint, "1.30", Time(1, 0, 0, 30));
        AddRow("colon/point", kColonPoint, "0:00:01.5", Time(0, 0, 1, 5));
        AddRow("colon/point", kColonPoint, "1:30 . 250", Time(1, 30, 0, 250));
        AddRow("colon/point", kColonPoint, "23:59:59.999", Time(23, 59, 59, 999));
        AddRow("colon/point", kColonPoint, "1:30.5 PM", Time(13, 30, 0, 5));
        AddRow("colon/point", kColonPoint, "1.0000000999", Time(1, 0, 0, 999));
        AddRow("colon/point", kColonPoint, "0.1000", kRefused);
        AddRow("colon/point", kColonPoint, "1.", kRefused);
        AddRow("colon/point", kColonPoint, "1.30:00", kRefused);
        AddRow("colon/point", kColonPoint, "1,30", kRefused);
        AddRow("colon/comma", kColonComma, "1,30", Time(1, 0, 0, 30));
        AddRow("colon/comma", kColonComma, "0:00:01,5", Time(0, 0, 1, 5));
        AddRow("colon/comma", kColonComma, "23:59:59,999", Time(23, 59, 59, 999));
        AddRow("colon/comma", kColonComma, "1.30", kRefused);
        AddRow("colon/comma", kColonComma, "1:30,", kRefused);
    }
    void durations() { CheckRow(); }

    void designators_data() {
        AddColumns();
        // The regional designator comes first and is not taken back: its "a" leaves the "M" of
        // "AM" over.
        const rtl::RegionalSettings letters = WithTimeItems(':', '.', "a", "p");
        AddRow("a/p", letters, "1:30 a", Minutes(90));
        AddRow("a/p", letters, "1:30 P", Minutes(810));
        AddRow("a/p", letters, "p1:30", Minutes(810));
        AddRow("a/p", letters, "1:30 AM", kRefused);
        AddRow("a/p", letters, "AM 1:30", kRefused);
        AddRow("a/p", letters, "1:30 PM", kRefused);
        // Morning regional, "AM", afternoon regional, "PM": in that order.
        const rtl::RegionalSettings swapped = WithTimeItems(':', '.', "pm", "am");
        AddRow("swapped", swapped, "1:30 pm", Minutes(90));
        AddRow("swapped", swapped, "1:30 am", Minutes(90));
        // An empty designator would match everywhere and forbid hours above 12.
        const rtl::RegionalSettings none = WithTimeItems(':', '.', "", "");
        AddRow("empty", none, "13:00", Minutes(780));
        AddRow("empty", none, "0:30", Minutes(30));
        AddRow("empty", none, "1:30 PM", Minutes(810));
        AddRow("empty", none, "am 1:30", Minutes(90));
        const rtl::RegionalSettings german = WithTimeItems(':', ',', "vorm.", "nachm.");
        AddRow("vorm./nachm.", german, "1:30 nachm.", Minutes(810));
        AddRow("vorm./nachm.", german, "NACHM. 1:30", Minutes(810));
        AddRow("vorm./nachm.", german, "11 Vorm.", Minutes(660));
        AddRow("vorm./nachm.", german, "1:30 vorm", kRefused);
        AddRow("vorm./nachm.", german, "1:30 nachm", kRefused);
        // Non-ASCII designators, case folded beyond ASCII.
        AddRow("greek", kGreek, "1:30 μ.μ.", Minutes(810));
        AddRow("greek", kGreek, "1:30 Μ.Μ.", Minutes(810));
        AddRow("greek", kGreek, "Π.Μ. 12:15", Minutes(15));
        AddRow("greek", kGreek, "1:30 pm", Minutes(810));
        AddRow("greek", kGreek, "13:00 μ.μ.", kRefused);
        AddRow("greek", kGreek, "1:30 μ.", kRefused);
        AddRow("greek", kGreek, "1:30 μ.μ\xCE", kRefused);
        AddRow("greek", kGreek, "1:30 \xCE\xBC.\xCE", kRefused);
        const rtl::RegionalSettings accented = WithTimeItems(':', ',', "é", "ü");
        AddRow("é/ü", accented, "1 É", Minutes(60));
        AddRow("é/ü", accented, "1 Ü", Minutes(780));
        AddRow("é/ü", accented, "1 \xC3", kRefused);
        AddRow("é/ü", accented, "1 \xE2\x82", kRefused);
        AddRow("é/ü", accented, "1 €", kRefused);
        // Designators that are no valid UTF-8 still compare as bytes, and never equal through
        // replacement characters.
        const rtl::RegionalSettings broken = WithTimeItems(':', ',', "\xC3", "\xFF\xFE");
        AddRow("broken", broken, "1 \xC3", Minutes(60));
        AddRow("broken", broken, "1 \xFF\xFE", Minutes(780));
        AddRow("broken", broken, "1 \xC4", kRefused);
        AddRow("broken", broken, "1 \xFE\xFF", kRefused);
    }
    void designators() { CheckRow(); }

    void separators_data() {
        AddColumns();
        const rtl::RegionalSettings hours = WithTimeItems('h', '?');
        AddRow("h/?", hours, "1h30", Minutes(90));
        AddRow("h/?", hours, "1 h 30 h 15", Time(1, 30, 15));
        AddRow("h/?", hours, "0h0h1?5", Time(0, 0, 1, 5));
        AddRow("h/?", hours, "1?5", Time(1, 0, 0, 5));
        AddRow("h/?", hours, "1:30", Minutes(90));
        AddRow("h/?", hours, "1.30", kRefused);
        AddRow("h/?", hours, "1h", kRefused);
        AddRow("h/?", hours, "h30", kRefused);
        const rtl::RegionalSettings finnish = WithTimeItems('.', ',');
        AddRow("./,", finnish, "1.30", Minutes(90));
        AddRow("./,", finnish, "1.30.15,250", Time(1, 30, 15, 250));
        AddRow("./,", finnish, "1:30", Minutes(90));
        // With one character for both, the time fields are read first.
        const rtl::RegionalSettings same = WithTimeItems('.', '.');
        AddRow("./.", same, "1.30", Minutes(90));
        AddRow("./.", same, "1.30.15.5", Time(1, 30, 15, 5));
        AddRow("./.", same, "1.30.15.5.5", kRefused);
    }
    void separators() { CheckRow(); }

    // Where the regional time separator is another character, a colon reads in its place, one
    // or the other throughout a text; every text that the regional separator reads keeps its value.
    void colonBesideRegionalSeparator_data() {
        AddColumns();
        const rtl::RegionalSettings finnish = WithTimeItems('.', ',');
        AddRow("./,", finnish, "00:00:00", 0);
        AddRow("./,", finnish, "01:30", Minutes(90));
        AddRow("./,", finnish, " 1 : 30 : 15 ", Time(1, 30, 15));
        AddRow("./,", finnish, "1:30:15,250", Time(1, 30, 15, 250));
        AddRow("./,", finnish, "1:30 PM", Minutes(810));
        AddRow("./,", finnish, "pm 1:30", Minutes(810));
        AddRow("./,", finnish, "23:59:59,999", Time(23, 59, 59, 999));
        AddRow("./,", finnish, "1.30", Minutes(90));
        AddRow("./,", finnish, "1.30.15", Time(1, 30, 15));
        AddRow("./,", finnish, "1,30", Time(1, 0, 0, 30));
        AddRow("./,", finnish, "1.30:00", kRefused);
        AddRow("./,", finnish, "1:30.00", kRefused);
        AddRow("./,", finnish, "1:30.", kRefused);
        AddRow("./,", finnish, "1.:30", kRefused);
        AddRow("./,", finnish, "24:00", kRefused);
        AddRow("./,", finnish, "0:60", kRefused);
        AddRow("./,", finnish, "1:", kRefused);
        AddRow("./,", finnish, "1::30", kRefused);
        AddRow("./,", finnish, "1:30:00:00", kRefused);
        AddRow("./,", finnish, "1:30.5", kRefused);
        const rtl::RegionalSettings hours = WithTimeItems('h', '?');
        AddRow("h/?", hours, "1:30:15?5", Time(1, 30, 15, 5));
        AddRow("h/?", hours, "1h30:00", kRefused);
        AddRow("h/?", hours, "1:30h00", kRefused);
        // With a full stop for both, the colon reading keeps the full stop for milliseconds.
        const rtl::RegionalSettings same = WithTimeItems('.', '.');
        AddRow("./.", same, "1:30", Minutes(90));
        AddRow("./.", same, "1:30.5", Time(1, 30, 0, 5));
        AddRow("./.", same, "1.30.5", Time(1, 30, 5));
        AddRow("./.", same, "1:30.15.5", kRefused);
        // A colon that is the decimal separator keeps that meaning alone.
        const rtl::RegionalSettings colonDecimal = WithTimeItems('.', ':');
        AddRow("./:", colonDecimal, "1:30", Time(1, 0, 0, 30));
        AddRow("./:", colonDecimal, "1.30:5", Time(1, 30, 0, 5));
        AddRow("./:", colonDecimal, "1:30:00", kRefused);
        // The regional reading comes first, even where a colon would also read as a separator.
        const rtl::RegionalSettings colonDesignator = WithTimeItems('.', ',', "a", ":p");
        AddRow("./, :p", colonDesignator, "1:p", Minutes(780));
        AddRow("./, :p", colonDesignator, "1:30", Minutes(90));
    }
    void colonBesideRegionalSeparator() { CheckRow(); }

    void badInput_data() {
        AddColumns();
        QTest::newRow("1 MB of spaces, then a time")
            << kColonPoint << kMegabyte + "1:30" << Minutes(90);
        QTest::newRow("a time, then 1 MB of spaces")
            << kColonPoint << "1:30" + kMegabyte << Minutes(90);
        QTest::newRow("1 MB of spaces around every field")
            << kColonPoint
            << kMegabyte + "1" + kMegabyte + ":" + kMegabyte + "30" + kMegabyte + "PM" + kMegabyte
            << Minutes(810);
        QTest::newRow("1 MB of zeros before the hours")
            << kColonPoint << QByteArray(1 << 20, '0') + "1:30" << Minutes(90);
        QTest::newRow("1 MB of zeros before the minutes")
            << kColonPoint << "1:" + QByteArray(1 << 20, '0') + "30" << Minutes(90);
        QTest::newRow("1 MB of ones") << kColonPoint << QByteArray(1 << 20, '1') << kRefused;
        QTest::newRow("1 MB of separators") << kColonPoint << QByteArray(1 << 20, ':') << kRefused;
        QTest::newRow("1 MB of letters") << kColonPoint << QByteArray(1 << 20, 'P') << kRefused;
        QTest::newRow("1 MB of NUL bytes") << kColonPoint << QByteArray(1 << 20, '\0') << kRefused;
        QTest::newRow("1 MB of 0xFF") << kColonPoint << QByteArray(1 << 20, '\xFF') << kRefused;
        QTest::newRow("1 MB of mu, greek designators")
            << kGreek << QByteArray("1 ") + QByteArray("\xCE\xBC").repeated(1 << 19) << kRefused;
        QTest::newRow("1 MB of a cut mu, greek designators")
            << kGreek << QByteArray("1 ") + QByteArray(1 << 20, '\xCE') << kRefused;
        AddRow("colon/point", kColonPoint, "1:30\0"sv, kRefused);
        AddRow("colon/point", kColonPoint, std::string(1, '\0') + "1:30", kRefused);
        AddRow("colon/point", kColonPoint, "1\0:30"sv, kRefused);
        AddRow("colon/point", kColonPoint, "\0"sv, kRefused);
        AddRow("colon/point", kColonPoint, "\xFF", kRefused);
        AddRow("colon/point", kColonPoint, "1:30 \xC3", kRefused);
        AddRow("colon/point", kColonPoint, "\xC0\xB1:30", kRefused);
        AddRow("colon/point", kColonPoint, "\xEF\xBC\x91:30", kRefused);
    }
    void badInput() { CheckRow(); }

    void errorMessage_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("letters") << QByteArray("1h30")
                                 << QByteArray("'1h30' n'est pas une heure correcte");
        QTest::newRow("empty") << QByteArray() << QByteArray("'' n'est pas une heure correcte");
        QTest::newRow("out of range")
            << QByteArray("24:00") << QByteArray("'24:00' n'est pas une heure correcte");
        QTest::newRow("blanks kept")
            << QByteArray("  24:00  ") << QByteArray("'  24:00  ' n'est pas une heure correcte");
        QTest::newRow("tab kept") << QByteArray("1:30\t")
                                  << QByteArray("'1:30\t' n'est pas une heure correcte");
        QTest::newRow("markup kept")
            << QByteArray("<b>5</b>") << QByteArray("'<b>5</b>' n'est pas une heure correcte");
        QTest::newRow("NUL bytes kept")
            << Bytes("1\0:30\0"sv) << Bytes("'1\0:30\0' n'est pas une heure correcte"sv);
        QTest::newRow("invalid UTF-8 kept")
            << QByteArray("\xC3(") << QByteArray("'\xC3(' n'est pas une heure correcte");
    }
    void errorMessage() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, message);
        try {
            rtl::StrToTime(View(text), kColonPoint);
            QFAIL("no EConvertError");
        } catch (const rtl::EConvertError& error) {
            QCOMPARE(Bytes(error.Message()), message);
        }
    }

    // The quotient rounded to extended precision, then to double. Counts like 43039 ms round
    // the other way under a single division in double, and show a one-step-too-large result.
    void dayFraction_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("fraction");
        QTest::newRow("midnight") << QByteArray("0") << 0.0;
        QTest::newRow("six") << QByteArray("6") << 0.25;
        QTest::newRow("noon") << QByteArray("12 PM") << 0.5;
        QTest::newRow("one millisecond") << QByteArray("0:0:0.1") << 0x1.8daea1d7f4cf7p-27;
        QTest::newRow("one second") << QByteArray("0:0:1") << 0x1.845c8a0ce5129p-17;
        QTest::newRow("last millisecond") << QByteArray("23:59:59.999") << 0x1.ffffff9c94579p-1;
        QTest::newRow("43039 ms, rounds down") << QByteArray("0:0:43.039") << 0x1.052ac25b51cecp-11;
        QTest::newRow("46445 ms, rounds down") << QByteArray("0:0:46.445") << 0x1.19d5cbc89909ep-11;
        QTest::newRow("50003993 ms, rounds up")
            << QByteArray("1:53:23.993 PM") << 0x1.2851e8cd2d1d2p-1;
    }
    void dayFraction() {
        QFETCH(QByteArray, text);
        QFETCH(double, fraction);
        const rtl::TimeOfDay time = rtl::StrToTime(View(text), kColonPoint);
        QVERIFY2(std::bit_cast<quint64>(time.dayFraction) == std::bit_cast<quint64>(fraction),
                 qPrintable(Hex(time.dayFraction) + " instead of " + Hex(fraction)));
    }

    // Every short text over the characters that matter: both entry points agree, and what is
    // accepted lies within the day.
    void shortTextsStayWithinTheDay_data() {
        QTest::addColumn<rtl::RegionalSettings>("settings");
        QTest::newRow("colon/point") << kColonPoint;
        QTest::newRow("greek") << kGreek;
    }
    void shortTextsStayWithinTheDay() {
        QFETCH(rtl::RegionalSettings, settings);
        const QByteArray alphabet = Bytes("019: .pM\t\0\xCE\xBC"sv);
        constexpr int longest = 4;
        QByteArray text;
        for (int length = 0; length <= longest; ++length) {
            text.fill(alphabet[0], length);
            int count = 1;
            for (int i = 0; i < length; ++i)
                count *= alphabet.size();
            for (int index = 0; index < count; ++index) {
                for (int i = 0, rest = index; i < length; ++i, rest /= alphabet.size())
                    text[i] = alphabet[rest % alphabet.size()];
                const std::optional<rtl::TimeOfDay> time = rtl::TryStrToTime(View(text), settings);
                std::optional<rtl::TimeOfDay> thrown;
                try {
                    thrown = rtl::StrToTime(View(text), settings);
                } catch (const rtl::EConvertError&) {
                }
                QVERIFY2(thrown == time, Printable(text).constData());
                if (time) {
                    QVERIFY2(time->milliseconds >= 0 && time->milliseconds < 86'400'000,
                             Printable(text).constData());
                    QVERIFY2(time->dayFraction >= 0.0 && time->dayFraction < 1.0,
                             Printable(text).constData());
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestTimeParser)
#include "test_time_parser.moc"
