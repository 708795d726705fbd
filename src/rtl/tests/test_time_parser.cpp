/*
 * Checks how a text turns into a time of day under given separators and AM/PM designators, through
 * TryStrToTime, which returns an optional, and StrToTime, which throws. The table-driven slots
 * fill rows of settings, text and expected milliseconds with AddColumns and AddRow, and CheckRow
 * sends a row through both functions and demands the same outcome. Separate slots pin down the
 * error message, the exact bits of the day fraction and the agreement of both functions over all
 * short texts of a small alphabet. Texts travel as QByteArray with an explicit length, because NUL
 * bytes and broken UTF-8 belong to the input.
 */
#include "rtl/exception.h"
#include "rtl/testing/settings.h"
#include "rtl/time_parser.h"

#include <QTest>

#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Lets the settings travel as a column of test data through addColumn and QFETCH. The macro has to
// stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(rtl::RegionalSettings)

using namespace std::literals;

namespace {

// Expected result of a text that is no time of day.
constexpr qint64 Refused = -1;

// Minutes since midnight as milliseconds: 90 gives 5,400,000.
constexpr qint64 Minutes(qint64 minutes) {
    return minutes * 60'000;
}

// The last argument counts whole milliseconds, not a decimal fraction: Time(1, 0, 0, 30) is
// 3,600,030. The largest value within the day is Time(23, 59, 59, 999), which is 86,399,999.
constexpr qint64 Time(qint64 hours, qint64 minutes, qint64 seconds = 0, qint64 milliseconds = 0) {
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

using rtl::testing::WithTimeItems;

// Borrows the bytes without copying, so the array must outlive the view. The explicit size keeps
// NUL bytes inside the text instead of ending it there.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Copies by length, so embedded NUL bytes survive. The QByteArray constructor that gets only a
// pointer would stop at the first one.
QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), std::ssize(text));
}

// A readable row name for any bytes: control and non-ASCII bytes escaped.
QByteArray Printable(const QByteArray& text) {
    // Row names pass through a printf-style %s, where a raw NUL byte would cut the name short. A
    // tab becomes \x09, the zero coming from the padding to two digits. The cast to unsigned char
    // keeps bytes from 0x80 up from turning negative where char is signed.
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

// Hexadecimal floating-point notation shows a double exactly, so two neighbouring values never
// print alike in a failure message. The longest such text of a double, sign and exponent included,
// fits well within the 32 bytes.
QString Hex(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%a", value);
    return QString::fromLatin1(text.data());
}

// The values must follow the order and the exact types of the columns in AddColumns, as Qt Test
// checks both when a row is filled. The escaped text is part of the row name, so this suits short
// texts only.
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
    // The checks below leave only this function when they fail, not the slot that called it. A
    // slot therefore calls it as its last statement, so that nothing runs on after a failure.
    QFETCH(rtl::RegionalSettings, settings);
    QFETCH(QByteArray, text);
    QFETCH(qint64, expected);

    const std::optional<rtl::TimeOfDay> time = rtl::TryStrToTime(View(text), settings);
    if (expected == Refused) {
        // The message may be built even when the check passes, so it must not read an empty
        // optional.
        QVERIFY2(!time, qPrintable(QString::number(time ? time->milliseconds : 0)));
        QVERIFY_THROWS_EXCEPTION(rtl::EConvertError, rtl::StrToTime(View(text), settings));
        return;
    }
    // Must come before the two comparisons, which dereference the optional.
    QVERIFY(time);
    QCOMPARE(time->milliseconds, expected);
    QCOMPARE(rtl::StrToTime(View(text), settings), *time);
}

// The first argument is the time separator, the second the decimal separator that introduces the
// milliseconds. The two optional ones are the morning and the afternoon designator.
const rtl::RegionalSettings ColonPoint = WithTimeItems(':', '.');
const rtl::RegionalSettings ColonComma = WithTimeItems(':', ',');
const rtl::RegionalSettings Greek = WithTimeItems(':', ',', "π.μ.", "μ.μ.");

// 1,048,576 spaces, shared by several rows of badInput_data.
const QByteArray Megabyte(1 << 20, ' ');

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with the suffix _data has
// set up. The pairing goes by name alone, so both must be renamed together.
class TestTimeParser : public QObject {
    Q_OBJECT
private slots:
    void durations_data() {
        AddColumns();
        // No text in this loop has a millisecond part, so the decimal separator must make no
        // difference. The settings name in front keeps the row names of the two passes apart.
        for (const auto& [name, settings] :
             {std::pair{"colon/point", ColonPoint}, std::pair{"colon/comma", ColonComma}}) {
            AddRow(name, settings, "01:30", Minutes(90));
            AddRow(name, settings, "1:30", Minutes(90));
            AddRow(name, settings, "1:30:00", Minutes(90));
            AddRow(name, settings, "  1 : 30  ", Minutes(90));
            AddRow(name, settings, "1 :30 :00", Minutes(90));
            // A lone number is a count of hours, and a single digit after the separator is taken
            // at face value: "0:5" is five minutes, not fifty.
            AddRow(name, settings, "5", Minutes(300));
            AddRow(name, settings, "0:5", Minutes(5));
            AddRow(name, settings, "00:01:30", Time(0, 1, 30));
            AddRow(name, settings, "00:00:00", 0);
            AddRow(name, settings, "23:59:59", Time(23, 59, 59));
            AddRow(name, settings, "1:30 PM", Minutes(810));
            AddRow(name, settings, "1:30pm", Minutes(810));
            AddRow(name, settings, "PM 1:30", Minutes(810));
            AddRow(name, settings, "pM1:30", Minutes(810));
            // Twelve is the hour that wraps: with AM it counts as 0, with PM it stays 12. So 12:15
            // gives 15 minutes in one case and 12 * 60 + 15 = 735 in the other.
            AddRow(name, settings, "12:15 AM", Minutes(15));
            AddRow(name, settings, "12:15 PM", Minutes(735));
            AddRow(name, settings, "11:59:59 pm", Time(23, 59, 59));
            AddRow(name, settings, "  am  12  ", 0);
            // Fields are limited by value, not by number of digits. Leading zeros are free, so
            // "1:00000000059" is 60 + 59 = 119 minutes, while the 999 seconds of "0:0:0999" are
            // out of range.
            AddRow(name, settings, "0001:0030", Minutes(90));
            AddRow(name, settings, "1:00000000059", Minutes(119));
            AddRow(name, settings, "0:0:0999", Refused);
            AddRow(name, settings, "1:1000", Refused);
            AddRow(name, settings, "1:10000", Refused);
            // With a designator the hour must lie between 1 and 12, so both 0 and 13 are refused,
            // even where the designator would agree with the hour.
            AddRow(name, settings, "0:30 AM", Refused);
            AddRow(name, settings, "13:00 PM", Refused);
            AddRow(name, settings, "0 pm", Refused);
            // A designator may stand before or after the time, but only one is taken.
            AddRow(name, settings, "PM 1:30 PM", Refused);
            AddRow(name, settings, "1:30 PM AM", Refused);
            // The upper bounds are exclusive: 24:00 does not stand for the end of the day, and 60
            // does not carry into the next field.
            AddRow(name, settings, "24:00", Refused);
            AddRow(name, settings, "0:60", Refused);
            AddRow(name, settings, "0:0:60", Refused);
            AddRow(name, settings, "1h30", Refused);
            // Each separator needs digits on both sides, and there are at most three time fields.
            AddRow(name, settings, ":30", Refused);
            AddRow(name, settings, "1:", Refused);
            AddRow(name, settings, "1:30:", Refused);
            AddRow(name, settings, "1::30", Refused);
            AddRow(name, settings, "1:30:00:00", Refused);
            AddRow(name, settings, "1 30", Refused);
            AddRow(name, settings, "+1:30", Refused);
            AddRow(name, settings, "1:30 P", Refused);
            AddRow(name, settings, "1:30 PMs", Refused);
            // Only the space counts as blank. A tab is refused at the start, between fields and at
            // the end alike.
            AddRow(name, settings, "\t1:30", Refused);
            AddRow(name, settings, "1:\t30", Refused);
            AddRow(name, settings, "1:30\t", Refused);
            AddRow(name, settings, "", Refused);
            AddRow(name, settings, "   ", Refused);
            AddRow(name, settings, "PM", Refused);
        }
        // The digits after the decimal separator are a whole count of milliseconds, and they may
        // follow the hours, the minutes or the seconds. "1.30" is one hour and 30 ms, and
        // "0:00:01.5" is 1,005 ms, not 1,500.
        AddRow("colon/point", ColonPoint, "1.30", Time(1, 0, 0, 30));
        AddRow("colon/point", ColonPoint, "0:00:01.5", Time(0, 0, 1, 5));
        AddRow("colon/point", ColonPoint, "1:30 . 250", Time(1, 30, 0, 250));
        AddRow("colon/point", ColonPoint, "23:59:59.999", Time(23, 59, 59, 999));
        AddRow("colon/point", ColonPoint, "1:30.5 PM", Time(13, 30, 0, 5));
        // Here too the value decides: ten digits that amount to 999 pass, while "0.1000" exceeds
        // 999 and is refused.
        AddRow("colon/point", ColonPoint, "1.0000000999", Time(1, 0, 0, 999));
        AddRow("colon/point", ColonPoint, "0.1000", Refused);
        AddRow("colon/point", ColonPoint, "1.", Refused);
        // The milliseconds close the time. Only blanks or a designator may follow, not another
        // time field.
        AddRow("colon/point", ColonPoint, "1.30:00", Refused);
        AddRow("colon/point", ColonPoint, "1,30", Refused);
        AddRow("colon/comma", ColonComma, "1,30", Time(1, 0, 0, 30));
        AddRow("colon/comma", ColonComma, "0:00:01,5", Time(0, 0, 1, 5));
        AddRow("colon/comma", ColonComma, "23:59:59,999", Time(23, 59, 59, 999));
        AddRow("colon/comma", ColonComma, "1.30", Refused);
        AddRow("colon/comma", ColonComma, "1:30,", Refused);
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
        AddRow("a/p", letters, "1:30 AM", Refused);
        AddRow("a/p", letters, "AM 1:30", Refused);
        AddRow("a/p", letters, "1:30 PM", Refused);
        // Morning regional, "AM", afternoon regional, "PM": in that order.
        const rtl::RegionalSettings swapped = WithTimeItems(':', '.', "pm", "am");
        AddRow("swapped", swapped, "1:30 pm", Minutes(90));
        // The built-in "AM" is tried before the afternoon designator, which is also "am" here, so
        // this text reads as morning. Both rows thus give 90 minutes, and neither reaches 810.
        AddRow("swapped", swapped, "1:30 am", Minutes(90));
        // An empty designator would match everywhere and forbid hours above 12.
        const rtl::RegionalSettings none = WithTimeItems(':', '.', "", "");
        AddRow("empty", none, "13:00", Minutes(780));
        AddRow("empty", none, "0:30", Minutes(30));
        // The built-in AM and PM still work when the regional designators are empty.
        AddRow("empty", none, "1:30 PM", Minutes(810));
        AddRow("empty", none, "am 1:30", Minutes(90));
        const rtl::RegionalSettings german = WithTimeItems(':', ',', "vorm.", "nachm.");
        AddRow("vorm./nachm.", german, "1:30 nachm.", Minutes(810));
        AddRow("vorm./nachm.", german, "NACHM. 1:30", Minutes(810));
        AddRow("vorm./nachm.", german, "11 Vorm.", Minutes(660));
        // The full stop is part of the designator, so the word without it does not match.
        AddRow("vorm./nachm.", german, "1:30 vorm", Refused);
        AddRow("vorm./nachm.", german, "1:30 nachm", Refused);
        // Non-ASCII designators, case folded beyond ASCII.
        AddRow("greek", Greek, "1:30 μ.μ.", Minutes(810));
        AddRow("greek", Greek, "1:30 Μ.Μ.", Minutes(810));
        AddRow("greek", Greek, "Π.Μ. 12:15", Minutes(15));
        AddRow("greek", Greek, "1:30 pm", Minutes(810));
        AddRow("greek", Greek, "13:00 μ.μ.", Refused);
        AddRow("greek", Greek, "1:30 μ.", Refused);
        // Same length in bytes as the designator, but the last byte is 0xCE, the first half of a
        // mu, in place of the full stop. The next row breaks off in the middle of the second mu.
        AddRow("greek", Greek, "1:30 μ.μ\xCE", Refused);
        AddRow("greek", Greek, "1:30 \xCE\xBC.\xCE", Refused);
        const rtl::RegionalSettings accented = WithTimeItems(':', ',', "é", "ü");
        AddRow("é/ü", accented, "1 É", Minutes(60));
        AddRow("é/ü", accented, "1 Ü", Minutes(780));
        // 0xC3 is the first byte of both é (C3 A9) and ü (C3 BC), so a lone one must match
        // neither. The next row holds the first two of the three bytes of the euro sign.
        AddRow("é/ü", accented, "1 \xC3", Refused);
        AddRow("é/ü", accented, "1 \xE2\x82", Refused);
        AddRow("é/ü", accented, "1 €", Refused);
        // Designators that are no valid UTF-8 still compare as bytes, and never equal through
        // replacement characters.
        const rtl::RegionalSettings broken = WithTimeItems(':', ',', "\xC3", "\xFF\xFE");
        AddRow("broken", broken, "1 \xC3", Minutes(60));
        AddRow("broken", broken, "1 \xFF\xFE", Minutes(780));
        // Decoded to text, C3 and C4 would both become U+FFFD and compare equal, and so would the
        // swapped pair in the next row.
        AddRow("broken", broken, "1 \xC4", Refused);
        AddRow("broken", broken, "1 \xFE\xFF", Refused);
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
        AddRow("h/?", hours, "1.30", Refused);
        AddRow("h/?", hours, "1h", Refused);
        AddRow("h/?", hours, "h30", Refused);
        const rtl::RegionalSettings finnish = WithTimeItems('.', ',');
        AddRow("./,", finnish, "1.30", Minutes(90));
        AddRow("./,", finnish, "1.30.15,250", Time(1, 30, 15, 250));
        AddRow("./,", finnish, "1:30", Minutes(90));
        // With one character for both, the time fields are read first.
        const rtl::RegionalSettings same = WithTimeItems('.', '.');
        AddRow("./.", same, "1.30", Minutes(90));
        // The first three numbers fill hours, minutes and seconds, and only then does the full
        // stop introduce milliseconds: 1:30:15 and 5 ms. A fifth number has no field left.
        AddRow("./.", same, "1.30.15.5", Time(1, 30, 15, 5));
        AddRow("./.", same, "1.30.15.5.5", Refused);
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
        // Mixed separators fail in both readings, since each one stops at the character of the
        // other.
        AddRow("./,", finnish, "1.30:00", Refused);
        AddRow("./,", finnish, "1:30.00", Refused);
        AddRow("./,", finnish, "1:30.", Refused);
        AddRow("./,", finnish, "1.:30", Refused);
        AddRow("./,", finnish, "24:00", Refused);
        AddRow("./,", finnish, "0:60", Refused);
        AddRow("./,", finnish, "1:", Refused);
        AddRow("./,", finnish, "1::30", Refused);
        AddRow("./,", finnish, "1:30:00:00", Refused);
        AddRow("./,", finnish, "1:30.5", Refused);
        const rtl::RegionalSettings hours = WithTimeItems('h', '?');
        AddRow("h/?", hours, "1:30:15?5", Time(1, 30, 15, 5));
        AddRow("h/?", hours, "1h30:00", Refused);
        AddRow("h/?", hours, "1:30h00", Refused);
        // With a full stop for both, the colon reading keeps the full stop for milliseconds.
        const rtl::RegionalSettings same = WithTimeItems('.', '.');
        AddRow("./.", same, "1:30", Minutes(90));
        // The colon makes the difference between this row and the next: "1:30.5" ends in 5 ms,
        // while "1.30.5" is read with the regional separator and ends in 5 seconds.
        AddRow("./.", same, "1:30.5", Time(1, 30, 0, 5));
        AddRow("./.", same, "1.30.5", Time(1, 30, 5));
        AddRow("./.", same, "1:30.15.5", Refused);
        // A colon that is the decimal separator keeps that meaning alone.
        const rtl::RegionalSettings colonDecimal = WithTimeItems('.', ':');
        // One hour and 30 ms, not half past one. For the same reason "1:30:00" below has no second
        // reading to fall back on.
        AddRow("./:", colonDecimal, "1:30", Time(1, 0, 0, 30));
        AddRow("./:", colonDecimal, "1.30:5", Time(1, 30, 0, 5));
        AddRow("./:", colonDecimal, "1:30:00", Refused);
        // The regional reading comes first, even where a colon would also read as a separator.
        const rtl::RegionalSettings colonDesignator = WithTimeItems('.', ',', "a", ":p");
        // The ":p" is the afternoon designator, so this is 1 PM, or 780 minutes. In the next row
        // it does not match, and the colon reading gives 90.
        AddRow("./, :p", colonDesignator, "1:p", Minutes(780));
        AddRow("./, :p", colonDesignator, "1:30", Minutes(90));
    }
    void colonBesideRegionalSeparator() { CheckRow(); }

    void badInput_data() {
        AddColumns();
        // The long texts get fixed names, because AddRow would put the whole escaped megabyte into
        // the row name.
        QTest::newRow("1 MB of spaces, then a time")
            << ColonPoint << Megabyte + "1:30" << Minutes(90);
        QTest::newRow("a time, then 1 MB of spaces")
            << ColonPoint << "1:30" + Megabyte << Minutes(90);
        QTest::newRow("1 MB of spaces around every field")
            << ColonPoint
            << Megabyte + "1" + Megabyte + ":" + Megabyte + "30" + Megabyte + "PM" + Megabyte
            << Minutes(810);
        QTest::newRow("1 MB of zeros before the hours")
            << ColonPoint << QByteArray(1 << 20, '0') + "1:30" << Minutes(90);
        QTest::newRow("1 MB of zeros before the minutes")
            << ColonPoint << "1:" + QByteArray(1 << 20, '0') + "30" << Minutes(90);
        // The number is far beyond any integer type. It has to be refused for its size, as a value
        // that wrapped around could land within the day.
        QTest::newRow("1 MB of ones") << ColonPoint << QByteArray(1 << 20, '1') << Refused;
        QTest::newRow("1 MB of separators") << ColonPoint << QByteArray(1 << 20, ':') << Refused;
        QTest::newRow("1 MB of letters") << ColonPoint << QByteArray(1 << 20, 'P') << Refused;
        QTest::newRow("1 MB of NUL bytes") << ColonPoint << QByteArray(1 << 20, '\0') << Refused;
        QTest::newRow("1 MB of 0xFF") << ColonPoint << QByteArray(1 << 20, '\xFF') << Refused;
        // The mu takes two bytes, so 1 << 19 repetitions make 1 MB. The leading "1 " gives a valid
        // hour, which leaves the refusal to what follows it.
        QTest::newRow("1 MB of mu, greek designators")
            << Greek << QByteArray("1 ") + QByteArray("\xCE\xBC").repeated(1 << 19) << Refused;
        QTest::newRow("1 MB of a cut mu, greek designators")
            << Greek << QByteArray("1 ") + QByteArray(1 << 20, '\xCE') << Refused;
        // Without the sv suffix the literal would end at its first NUL byte, and this row would
        // hold "1:30", a valid time.
        AddRow("colon/point", ColonPoint, "1:30\0"sv, Refused);
        AddRow("colon/point", ColonPoint, std::string(1, '\0') + "1:30", Refused);
        AddRow("colon/point", ColonPoint, "1\0:30"sv, Refused);
        AddRow("colon/point", ColonPoint, "\0"sv, Refused);
        AddRow("colon/point", ColonPoint, "\xFF", Refused);
        AddRow("colon/point", ColonPoint, "1:30 \xC3", Refused);
        // C0 B1 is an overlong UTF-8 form of the digit 1, and EF BC 91 in the next row is the
        // fullwidth digit one (U+FF11). Neither counts as a digit.
        AddRow("colon/point", ColonPoint, "\xC0\xB1:30", Refused);
        AddRow("colon/point", ColonPoint, "\xEF\xBC\x91:30", Refused);
    }
    void badInput() { CheckRow(); }

    // The message quotes the text byte for byte: not trimmed, not escaped and not repaired. That
    // holds for texts with a wrong form and for those out of range.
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
        // Text and message both need an explicit length here, or the comparison would end at the
        // first NUL byte.
        QTest::newRow("NUL bytes kept")
            << Bytes("1\0:30\0"sv) << Bytes("'1\0:30\0' n'est pas une heure correcte"sv);
        QTest::newRow("invalid UTF-8 kept")
            << QByteArray("\xC3(") << QByteArray("'\xC3(' n'est pas une heure correcte");
    }
    void errorMessage() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, message);
        try {
            rtl::StrToTime(View(text), ColonPoint);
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
        // Hexadecimal literals fix every bit of the expected double, with no rounding from decimal
        // notation in between.
        QTest::newRow("one millisecond") << QByteArray("0:0:0.1") << 0x1.8daea1d7f4cf7p-27;
        QTest::newRow("one second") << QByteArray("0:0:1") << 0x1.845c8a0ce5129p-17;
        // 86,399,999 of 86,400,000 ms: the result must stay below 1, which would be the next
        // midnight.
        QTest::newRow("last millisecond") << QByteArray("23:59:59.999") << 0x1.ffffff9c94579p-1;
        QTest::newRow("43039 ms, rounds down") << QByteArray("0:0:43.039") << 0x1.052ac25b51cecp-11;
        QTest::newRow("46445 ms, rounds down") << QByteArray("0:0:46.445") << 0x1.19d5cbc89909ep-11;
        QTest::newRow("50003993 ms, rounds up")
            << QByteArray("1:53:23.993 PM") << 0x1.2851e8cd2d1d2p-1;
    }
    void dayFraction() {
        QFETCH(QByteArray, text);
        QFETCH(double, fraction);
        const rtl::TimeOfDay time = rtl::StrToTime(View(text), ColonPoint);
        // QCOMPARE on doubles allows a small tolerance and would accept a result one step off,
        // which is the very error these rows tell apart. Comparing the bits accepts only the exact
        // value.
        QVERIFY2(std::bit_cast<quint64>(time.dayFraction) == std::bit_cast<quint64>(fraction),
                 qPrintable(Hex(time.dayFraction) + " instead of " + Hex(fraction)));
    }

    // Every short text over the characters that matter: both entry points agree, and what is
    // accepted lies within the day.
    void shortTextsStayWithinTheDay_data() {
        QTest::addColumn<rtl::RegionalSettings>("settings");
        QTest::newRow("colon/point") << ColonPoint;
        QTest::newRow("greek") << Greek;
    }
    void shortTextsStayWithinTheDay() {
        QFETCH(rtl::RegionalSettings, settings);
        // Twelve bytes: digits, both separators, blanks, letters of the designators, a NUL byte
        // and the two halves of a mu, which also occur alone or in the wrong order.
        const QByteArray alphabet = Bytes("019: .pM\t\0\xCE\xBC"sv);
        // Each further character multiplies the work by twelve. Up to four make 1 + 12 + 144 +
        // 1,728 + 20,736 = 22,621 texts for each settings row.
        constexpr int longest = 4;
        QByteArray text;
        for (int length = 0; length <= longest; ++length) {
            text.fill(alphabet[0], length);
            // Ends up as 12 to the power of the length. For length 0 it stays 1, so the empty text
            // is tried once.
            int count = 1;
            for (int i = 0; i < length; ++i)
                count *= alphabet.size();
            for (int index = 0; index < count; ++index) {
                // Reads the index as a number in base 12, lowest digit first, so each index gives
                // a different text. With length 2, index 13 is 1 + 1 * 12 and yields "11".
                for (int i = 0, rest = index; i < length; ++i, rest /= alphabet.size())
                    text[i] = alphabet[rest % alphabet.size()];
                const std::optional<rtl::TimeOfDay> time = rtl::TryStrToTime(View(text), settings);
                // Stays empty when StrToTime throws, so the comparison below covers both cases:
                // refused by both, or accepted by both with equal results. Any exception of
                // another type escapes and fails the test.
                std::optional<rtl::TimeOfDay> thrown;
                try {
                    thrown = rtl::StrToTime(View(text), settings);
                } catch (const rtl::EConvertError&) {
                }
                QVERIFY2(thrown == time, Printable(text).constData());
                if (time) {
                    // A day has 86,400,000 ms, and the bound is exclusive, as midnight at its end
                    // already belongs to the next day.
                    QVERIFY2(time->milliseconds >= 0 && time->milliseconds < 86'400'000,
                             Printable(text).constData());
                    QVERIFY2(time->dayFraction >= 0.0 && time->dayFraction < 1.0,
                             Printable(text).constData());
                }
            }
        }
    }
};

// Creates no application object, so the tests must not depend on one. The include after it brings
// in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_APPLESS_MAIN(TestTimeParser)
#include "test_time_parser.moc"
