/*
 * Checks how texts become times of day through two entry points: TryStrToTime, which answers a
 * refusal with nullopt, and StrToTime, which throws EConvertError. Most tests gather rows of
 * settings, text and expected milliseconds since midnight, then hand them to one checker that runs
 * both entry points on each row. The error message and the fraction of a day have tables and loops
 * of their own, and the last test builds every short text over a small alphabet instead of listing
 * cases. The tests share only constant settings and one constant block of spaces, so they can run
 * in any order.
 */
#include "core/testing/settings.h"
#include "numtools/rtl/exception.h"
#include "numtools/rtl/time_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::literals;

namespace {

// Expected result of a text that is no time of day.
constexpr std::int64_t kRefused = -1;

// 60,000 milliseconds to the minute: Minutes(90) is 5,400,000, the count for 1:30.
constexpr std::int64_t Minutes(std::int64_t minutes) {
    return minutes * 60'000;
}

// Takes the fields as they are, without a range check. The last argument is a plain count of
// milliseconds, so Time(1, 0, 0, 30) is 3,600,030.
constexpr std::int64_t Time(std::int64_t hours, std::int64_t minutes, std::int64_t seconds = 0,
                            std::int64_t milliseconds = 0) {
    // The largest time within a day, 23:59:59.999, gives 86,399,999, one below the 86,400,000
    // milliseconds of a whole day.
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

using numtools::rtl::testing::WithTimeItems;

// Repeats a piece of several bytes, such as a two-byte letter; the fill constructor of std::string
// can repeat one char only.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A readable row name for any bytes: control and non-ASCII bytes escaped.
std::string Printable(std::string_view text) {
    // The quotes show where the text begins and ends, so that an empty text or blanks at either
    // end can be seen in a failure. Quotes and backslashes within the text are not escaped.
    std::string name = "\"";
    for (const char c : text) {
        // Where char is signed, 0xCE would be negative and %02x would print it as ffffffce, too
        // long for the buffer below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            name += c;
        } else {
            // An escape takes four characters and the closing NUL, five of the eight. A NUL byte
            // in the text becomes the visible characters \x00, so the append below does not stop
            // short.
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x", byte);
            name += escaped.data();
        }
    }
    return name + "\"";
}

// Hexadecimal floating point shows every bit of the significand, so two neighbouring doubles never
// print alike. The longest finite value needs 24 characters and the NUL.
std::string Hex(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%a", value);
    return text.data();
}

// Holds its own copies of the settings and the text, so a row stays valid after the locals and
// temporaries it was built from are gone.
struct Row {
    std::string name;
    numtools::rtl::RegionalSettings settings;
    std::string text;
    // Milliseconds since midnight, or kRefused; a real count starts at 0, so -1 cannot be taken
    // for one.
    std::int64_t expected;
};
using Rows = std::vector<Row>;

// The text comes as a view with its length, so NUL bytes inside it reach the row if the caller
// passes a sv literal or a std::string. A plain literal is cut at its first NUL.
void AddRow(Rows& rows, const char* settingsName, const numtools::rtl::RegionalSettings& settings,
            std::string_view text, std::int64_t expected) {
    rows.push_back(
        {std::string(settingsName) + " " + Printable(text), settings, std::string(text), expected});
}

// Both entry points, from each row: the same exact count from each, or the refusal as nullopt
// and as EConvertError.
void CheckRows(const Rows& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<numtools::rtl::TimeOfDay> time =
            numtools::rtl::TryStrToTime(row.text, row.settings);
        // A refused row ends here: the checks further down read the value of the optional, which
        // is empty when the parser behaves as expected.
        if (row.expected == kRefused) {
            EXPECT_FALSE(time) << (time ? time->milliseconds : 0);
            EXPECT_THROW(numtools::rtl::StrToTime(row.text, row.settings),
                         numtools::rtl::EConvertError);
            continue;
        }
        // Records the failure and goes on with the next row; reading the empty optional below
        // would be undefined.
        if (!time) {
            ADD_FAILURE() << "refused";
            continue;
        }
        EXPECT_EQ(time->milliseconds, row.expected);
        // Compares the whole result, not the milliseconds alone. Should StrToTime throw here, the
        // exception leaves the function and ends the test with the later rows unchecked.
        EXPECT_TRUE(numtools::rtl::StrToTime(row.text, row.settings) == *time);
    }
}

// The arguments are the time separator, the decimal separator, then optionally the morning and the
// afternoon designator.
const numtools::rtl::RegionalSettings kColonPoint = WithTimeItems(':', '.');
const numtools::rtl::RegionalSettings kColonComma = WithTimeItems(':', ',');
// These designators contain full stops and two-byte letters. The decimal separator is a comma, so
// a full stop has no second meaning here.
const numtools::rtl::RegionalSettings kGreek = WithTimeItems(':', ',', "π.μ.", "μ.μ.");

const std::string kMegabyte(1 << 20, ' ');

// Rows without a decimal separator must give the same result under both settings, so the loop adds
// them twice; those with one follow under each setting by itself.
TEST(TimeParser, Durations) {
    Rows rows;
    for (const auto& [name, settings] :
         {std::pair{"colon/point", kColonPoint}, std::pair{"colon/comma", kColonComma}}) {
        AddRow(rows, name, settings, "01:30", Minutes(90));
        AddRow(rows, name, settings, "1:30", Minutes(90));
        AddRow(rows, name, settings, "1:30:00", Minutes(90));
        AddRow(rows, name, settings, "  1 : 30  ", Minutes(90));
        AddRow(rows, name, settings, "1 :30 :00", Minutes(90));
        // A number alone is hours: 5 × 60 = 300 minutes. In the next row the single digit after
        // the colon is 5 minutes, not 50.
        AddRow(rows, name, settings, "5", Minutes(300));
        AddRow(rows, name, settings, "0:5", Minutes(5));
        AddRow(rows, name, settings, "00:01:30", Time(0, 1, 30));
        AddRow(rows, name, settings, "00:00:00", 0);
        AddRow(rows, name, settings, "23:59:59", Time(23, 59, 59));
        // PM adds 12 hours to 1 through 11: (1 + 12) × 60 + 30 = 810. The designator may stand
        // before or after the time, in either case, with or without a blank.
        AddRow(rows, name, settings, "1:30 PM", Minutes(810));
        AddRow(rows, name, settings, "1:30pm", Minutes(810));
        AddRow(rows, name, settings, "PM 1:30", Minutes(810));
        AddRow(rows, name, settings, "pM1:30", Minutes(810));
        // Twelve is the exception: 12 AM is hour 0, which leaves 15 minutes, and 12 PM stays hour
        // 12, so 12 × 60 + 15 = 735.
        AddRow(rows, name, settings, "12:15 AM", Minutes(15));
        AddRow(rows, name, settings, "12:15 PM", Minutes(735));
        AddRow(rows, name, settings, "11:59:59 pm", Time(23, 59, 59));
        AddRow(rows, name, settings, "  am  12  ", 0);
        // Leading zeros do not count towards a field's size, only its value does: 1:00000000059 is
        // 60 + 59 = 119 minutes.
        AddRow(rows, name, settings, "0001:0030", Minutes(90));
        AddRow(rows, name, settings, "1:00000000059", Minutes(119));
        AddRow(rows, name, settings, "0:0:0999", kRefused);
        AddRow(rows, name, settings, "1:1000", kRefused);
        AddRow(rows, name, settings, "1:10000", kRefused);
        // With a designator the hours run from 1 to 12, so 0 and 13 are refused although both are
        // valid without one.
        AddRow(rows, name, settings, "0:30 AM", kRefused);
        AddRow(rows, name, settings, "13:00 PM", kRefused);
        AddRow(rows, name, settings, "0 pm", kRefused);
        // One designator at most, whether the second repeats the first, stands at the other end or
        // contradicts it.
        AddRow(rows, name, settings, "PM 1:30 PM", kRefused);
        AddRow(rows, name, settings, "1:30 PM AM", kRefused);
        // The first value past the end of each field: 24 hours, 60 minutes, 60 seconds. None
        // carries over into the next larger field.
        AddRow(rows, name, settings, "24:00", kRefused);
        AddRow(rows, name, settings, "0:60", kRefused);
        AddRow(rows, name, settings, "0:0:60", kRefused);
        AddRow(rows, name, settings, "1h30", kRefused);
        // Each separator needs a number on both sides, and there are at most three time fields.
        AddRow(rows, name, settings, ":30", kRefused);
        AddRow(rows, name, settings, "1:", kRefused);
        AddRow(rows, name, settings, "1:30:", kRefused);
        AddRow(rows, name, settings, "1::30", kRefused);
        AddRow(rows, name, settings, "1:30:00:00", kRefused);
        AddRow(rows, name, settings, "1 30", kRefused);
        AddRow(rows, name, settings, "+1:30", kRefused);
        AddRow(rows, name, settings, "1:30 P", kRefused);
        AddRow(rows, name, settings, "1:30 PMs", kRefused);
        // Only the space counts as a blank; a tab is refused before, between and after the fields.
        AddRow(rows, name, settings, "\t1:30", kRefused);
        AddRow(rows, name, settings, "1:\t30", kRefused);
        AddRow(rows, name, settings, "1:30\t", kRefused);
        AddRow(rows, name, settings, "", kRefused);
        AddRow(rows, name, settings, "   ", kRefused);
        AddRow(rows, name, settings, "PM", kRefused);
    }
    // The digits after the decimal separator count milliseconds and are no decimal fraction: .30
    // is 30 ms, and .5 below is 5 ms, not 500. They may follow the hours directly, so this text is
    // 3,600,030 ms, not an hour and a half.
    AddRow(rows, "colon/point", kColonPoint, "1.30", Time(1, 0, 0, 30));
    AddRow(rows, "colon/point", kColonPoint, "0:00:01.5", Time(0, 0, 1, 5));
    AddRow(rows, "colon/point", kColonPoint, "1:30 . 250", Time(1, 30, 0, 250));
    AddRow(rows, "colon/point", kColonPoint, "23:59:59.999", Time(23, 59, 59, 999));
    AddRow(rows, "colon/point", kColonPoint, "1:30.5 PM", Time(13, 30, 0, 5));
    // Again the value decides, not the number of digits: 0000000999 is 999 ms, while 1000 in the
    // next row is one too many.
    AddRow(rows, "colon/point", kColonPoint, "1.0000000999", Time(1, 0, 0, 999));
    AddRow(rows, "colon/point", kColonPoint, "0.1000", kRefused);
    AddRow(rows, "colon/point", kColonPoint, "1.", kRefused);
    // Milliseconds end the time, so no further time field may follow them.
    AddRow(rows, "colon/point", kColonPoint, "1.30:00", kRefused);
    AddRow(rows, "colon/point", kColonPoint, "1,30", kRefused);
    AddRow(rows, "colon/comma", kColonComma, "1,30", Time(1, 0, 0, 30));
    AddRow(rows, "colon/comma", kColonComma, "0:00:01,5", Time(0, 0, 1, 5));
    AddRow(rows, "colon/comma", kColonComma, "23:59:59,999", Time(23, 59, 59, 999));
    AddRow(rows, "colon/comma", kColonComma, "1.30", kRefused);
    AddRow(rows, "colon/comma", kColonComma, "1:30,", kRefused);
    CheckRows(rows);
}

TEST(TimeParser, Designators) {
    Rows rows;
    // The regional designator comes first and is not taken back: its "a" leaves the "M" of
    // "AM" over.
    const numtools::rtl::RegionalSettings letters = WithTimeItems(':', '.', "a", "p");
    AddRow(rows, "a/p", letters, "1:30 a", Minutes(90));
    AddRow(rows, "a/p", letters, "1:30 P", Minutes(810));
    AddRow(rows, "a/p", letters, "p1:30", Minutes(810));
    AddRow(rows, "a/p", letters, "1:30 AM", kRefused);
    AddRow(rows, "a/p", letters, "AM 1:30", kRefused);
    AddRow(rows, "a/p", letters, "1:30 PM", kRefused);
    // Morning regional, "AM", afternoon regional, "PM": in that order.
    const numtools::rtl::RegionalSettings swapped = WithTimeItems(':', '.', "pm", "am");
    // Both rows are morning. "pm" is the regional morning designator, tried first; "am" meets the
    // fixed "AM" before the regional afternoon designator that is spelled the same.
    AddRow(rows, "swapped", swapped, "1:30 pm", Minutes(90));
    AddRow(rows, "swapped", swapped, "1:30 am", Minutes(90));
    // An empty designator would match everywhere and forbid hours above 12.
    const numtools::rtl::RegionalSettings none = WithTimeItems(':', '.', "", "");
    AddRow(rows, "empty", none, "13:00", Minutes(780));
    AddRow(rows, "empty", none, "0:30", Minutes(30));
    // The fixed AM and PM still work when the regional designators are empty.
    AddRow(rows, "empty", none, "1:30 PM", Minutes(810));
    AddRow(rows, "empty", none, "am 1:30", Minutes(90));
    const numtools::rtl::RegionalSettings german = WithTimeItems(':', ',', "vorm.", "nachm.");
    AddRow(rows, "vorm./nachm.", german, "1:30 nachm.", Minutes(810));
    AddRow(rows, "vorm./nachm.", german, "NACHM. 1:30", Minutes(810));
    AddRow(rows, "vorm./nachm.", german, "11 Vorm.", Minutes(660));
    // The full stop belongs to the designator, and a designator must be matched whole.
    AddRow(rows, "vorm./nachm.", german, "1:30 vorm", kRefused);
    AddRow(rows, "vorm./nachm.", german, "1:30 nachm", kRefused);
    // Non-ASCII designators, case folded beyond ASCII.
    AddRow(rows, "greek", kGreek, "1:30 μ.μ.", Minutes(810));
    // The capitals have other bytes than the small letters, so a comparison by bytes, or one that
    // folds ASCII only, would refuse this row.
    AddRow(rows, "greek", kGreek, "1:30 Μ.Μ.", Minutes(810));
    AddRow(rows, "greek", kGreek, "Π.Μ. 12:15", Minutes(15));
    AddRow(rows, "greek", kGreek, "1:30 pm", Minutes(810));
    AddRow(rows, "greek", kGreek, "13:00 μ.μ.", kRefused);
    AddRow(rows, "greek", kGreek, "1:30 μ.", kRefused);
    // The text breaks off inside a two-byte letter: the first byte is there, the second is not.
    // Such a rest must neither match nor be read past the end.
    AddRow(rows, "greek", kGreek, "1:30 μ.μ\xCE", kRefused);
    AddRow(rows, "greek", kGreek, "1:30 \xCE\xBC.\xCE", kRefused);
    const numtools::rtl::RegionalSettings accented = WithTimeItems(':', ',', "é", "ü");
    AddRow(rows, "é/ü", accented, "1 É", Minutes(60));
    AddRow(rows, "é/ü", accented, "1 Ü", Minutes(780));
    // 0xC3 is the first byte of both é and ü in UTF-8, so it must not pass for either. The next
    // row holds the first two of the three bytes of the euro sign.
    AddRow(rows, "é/ü", accented, "1 \xC3", kRefused);
    AddRow(rows, "é/ü", accented, "1 \xE2\x82", kRefused);
    AddRow(rows, "é/ü", accented, "1 €", kRefused);
    // Designators that are no valid UTF-8 still compare as bytes, and never equal through
    // replacement characters.
    const numtools::rtl::RegionalSettings broken = WithTimeItems(':', ',', "\xC3", "\xFF\xFE");
    AddRow(rows, "broken", broken, "1 \xC3", Minutes(60));
    AddRow(rows, "broken", broken, "1 \xFF\xFE", Minutes(780));
    // Decoded with replacement characters, 0xC4 and 0xC3 would become the same character and
    // match. The row below has the right two bytes in the wrong order.
    AddRow(rows, "broken", broken, "1 \xC4", kRefused);
    AddRow(rows, "broken", broken, "1 \xFE\xFF", kRefused);
    CheckRows(rows);
}

TEST(TimeParser, Separators) {
    Rows rows;
    const numtools::rtl::RegionalSettings hours = WithTimeItems('h', '?');
    AddRow(rows, "h/?", hours, "1h30", Minutes(90));
    AddRow(rows, "h/?", hours, "1 h 30 h 15", Time(1, 30, 15));
    AddRow(rows, "h/?", hours, "0h0h1?5", Time(0, 0, 1, 5));
    // The decimal separator may follow the hours here too: 1 hour and 5 ms.
    AddRow(rows, "h/?", hours, "1?5", Time(1, 0, 0, 5));
    AddRow(rows, "h/?", hours, "1:30", Minutes(90));
    AddRow(rows, "h/?", hours, "1.30", kRefused);
    AddRow(rows, "h/?", hours, "1h", kRefused);
    AddRow(rows, "h/?", hours, "h30", kRefused);
    const numtools::rtl::RegionalSettings finnish = WithTimeItems('.', ',');
    AddRow(rows, "./,", finnish, "1.30", Minutes(90));
    AddRow(rows, "./,", finnish, "1.30.15,250", Time(1, 30, 15, 250));
    AddRow(rows, "./,", finnish, "1:30", Minutes(90));
    // With one character for both, the time fields are read first.
    const numtools::rtl::RegionalSettings same = WithTimeItems('.', '.');
    AddRow(rows, "./.", same, "1.30", Minutes(90));
    // The first two full stops lead to minutes and seconds; only the third, with all time fields
    // filled, introduces milliseconds. A fourth, in the next row, has nothing left to introduce.
    AddRow(rows, "./.", same, "1.30.15.5", Time(1, 30, 15, 5));
    AddRow(rows, "./.", same, "1.30.15.5.5", kRefused);
    CheckRows(rows);
}

// Where the regional time separator is another character, a colon reads in its place, one
// or the other throughout a text; every text that the regional separator reads keeps its value.
TEST(TimeParser, ColonBesideRegionalSeparator) {
    Rows rows;
    const numtools::rtl::RegionalSettings finnish = WithTimeItems('.', ',');
    AddRow(rows, "./,", finnish, "00:00:00", 0);
    AddRow(rows, "./,", finnish, "01:30", Minutes(90));
    AddRow(rows, "./,", finnish, " 1 : 30 : 15 ", Time(1, 30, 15));
    AddRow(rows, "./,", finnish, "1:30:15,250", Time(1, 30, 15, 250));
    AddRow(rows, "./,", finnish, "1:30 PM", Minutes(810));
    AddRow(rows, "./,", finnish, "pm 1:30", Minutes(810));
    AddRow(rows, "./,", finnish, "23:59:59,999", Time(23, 59, 59, 999));
    AddRow(rows, "./,", finnish, "1.30", Minutes(90));
    AddRow(rows, "./,", finnish, "1.30.15", Time(1, 30, 15));
    AddRow(rows, "./,", finnish, "1,30", Time(1, 0, 0, 30));
    // Mixed separators are refused in either order, even where each one would be valid in a text
    // of its own.
    AddRow(rows, "./,", finnish, "1.30:00", kRefused);
    AddRow(rows, "./,", finnish, "1:30.00", kRefused);
    AddRow(rows, "./,", finnish, "1:30.", kRefused);
    AddRow(rows, "./,", finnish, "1.:30", kRefused);
    // The colon reading keeps the same limits and the same rules for missing or surplus fields.
    AddRow(rows, "./,", finnish, "24:00", kRefused);
    AddRow(rows, "./,", finnish, "0:60", kRefused);
    AddRow(rows, "./,", finnish, "1:", kRefused);
    AddRow(rows, "./,", finnish, "1::30", kRefused);
    AddRow(rows, "./,", finnish, "1:30:00:00", kRefused);
    AddRow(rows, "./,", finnish, "1:30.5", kRefused);
    const numtools::rtl::RegionalSettings hours = WithTimeItems('h', '?');
    AddRow(rows, "h/?", hours, "1:30:15?5", Time(1, 30, 15, 5));
    AddRow(rows, "h/?", hours, "1h30:00", kRefused);
    AddRow(rows, "h/?", hours, "1:30h00", kRefused);
    // With a full stop for both, the colon reading keeps the full stop for milliseconds.
    const numtools::rtl::RegionalSettings same = WithTimeItems('.', '.');
    AddRow(rows, "./.", same, "1:30", Minutes(90));
    // Compare the next row: after colons the 5 is milliseconds, 5,400,005 in all; after full stops
    // it is seconds, 5,405,000 in all.
    AddRow(rows, "./.", same, "1:30.5", Time(1, 30, 0, 5));
    AddRow(rows, "./.", same, "1.30.5", Time(1, 30, 5));
    AddRow(rows, "./.", same, "1:30.15.5", kRefused);
    // A colon that is the decimal separator keeps that meaning alone.
    const numtools::rtl::RegionalSettings colonDecimal = WithTimeItems('.', ':');
    // One hour and 30 ms, 3,600,030, not 90 minutes. For the same reason 1:30:00 below is refused:
    // it would hold two decimal separators.
    AddRow(rows, "./:", colonDecimal, "1:30", Time(1, 0, 0, 30));
    AddRow(rows, "./:", colonDecimal, "1.30:5", Time(1, 30, 0, 5));
    AddRow(rows, "./:", colonDecimal, "1:30:00", kRefused);
    // The regional reading comes first, even where a colon would also read as a separator.
    const numtools::rtl::RegionalSettings colonDesignator = WithTimeItems('.', ',', "a", ":p");
    // The colon belongs to the afternoon designator ":p", so this is 1 PM, 13 × 60 = 780. In the
    // next row no designator follows the colon, and it separates hours from minutes.
    AddRow(rows, "./, :p", colonDesignator, "1:p", Minutes(780));
    AddRow(rows, "./, :p", colonDesignator, "1:30", Minutes(90));
    CheckRows(rows);
}

// The long rows are named by hand, since AddRow would escape the whole megabyte into the row's
// name.
TEST(TimeParser, BadInput) {
    Rows rows;
    rows.push_back({"1 MB of spaces, then a time", kColonPoint, kMegabyte + "1:30", Minutes(90)});
    rows.push_back({"a time, then 1 MB of spaces", kColonPoint, "1:30" + kMegabyte, Minutes(90)});
    rows.push_back(
        {"1 MB of spaces around every field", kColonPoint,
         kMegabyte + "1" + kMegabyte + ":" + kMegabyte + "30" + kMegabyte + "PM" + kMegabyte,
         Minutes(810)});
    // More than a million digits whose value is still 1: neither the length of a field nor its
    // leading zeros may lead to a refusal.
    rows.push_back({"1 MB of zeros before the hours", kColonPoint,
                    std::string(1 << 20, '0') + "1:30", Minutes(90)});
    rows.push_back({"1 MB of zeros before the minutes", kColonPoint,
                    "1:" + std::string(1 << 20, '0') + "30", Minutes(90)});
    // The value is far beyond any integer type; it must be refused, not wrap round to a number
    // that happens to be a valid hour.
    rows.push_back({"1 MB of ones", kColonPoint, std::string(1 << 20, '1'), kRefused});
    rows.push_back({"1 MB of separators", kColonPoint, std::string(1 << 20, ':'), kRefused});
    rows.push_back({"1 MB of letters", kColonPoint, std::string(1 << 20, 'P'), kRefused});
    rows.push_back({"1 MB of NUL bytes", kColonPoint, std::string(1 << 20, '\0'), kRefused});
    rows.push_back({"1 MB of 0xFF", kColonPoint, std::string(1 << 20, '\xFF'), kRefused});
    // Two bytes repeated 2^19 times make the megabyte. The hour is valid and each letter could
    // begin the afternoon designator, but the full stop never comes.
    rows.push_back(
        {"1 MB of mu, greek designators", kGreek, "1 " + Repeated("\xCE\xBC", 1 << 19), kRefused});
    rows.push_back({"1 MB of a cut mu, greek designators", kGreek,
                    "1 " + std::string(1 << 20, '\xCE'), kRefused});
    // The sv suffix keeps the NUL in the text. Without it the row would hold just 1:30, which is
    // accepted.
    AddRow(rows, "colon/point", kColonPoint, "1:30\0"sv, kRefused);
    AddRow(rows, "colon/point", kColonPoint, std::string(1, '\0') + "1:30", kRefused);
    AddRow(rows, "colon/point", kColonPoint, "1\0:30"sv, kRefused);
    AddRow(rows, "colon/point", kColonPoint, "\0"sv, kRefused);
    AddRow(rows, "colon/point", kColonPoint, "\xFF", kRefused);
    AddRow(rows, "colon/point", kColonPoint, "1:30 \xC3", kRefused);
    // An overlong UTF-8 form of the digit 1, and in the next row the full-width digit 1: only the
    // plain ASCII digits count as digits.
    AddRow(rows, "colon/point", kColonPoint, "\xC0\xB1:30", kRefused);
    AddRow(rows, "colon/point", kColonPoint, "\xEF\xBC\x91:30", kRefused);
    CheckRows(rows);
}

TEST(TimeParser, ErrorMessage) {
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"1h30", "'1h30' n'est pas une heure correcte"},
        {"", "'' n'est pas une heure correcte"},
        {"24:00", "'24:00' n'est pas une heure correcte"},
        // Blanks, tabs, markup, NUL bytes and invalid UTF-8 are kept.
        {"  24:00  ", "'  24:00  ' n'est pas une heure correcte"},
        {"1:30\t", "'1:30\t' n'est pas une heure correcte"},
        {"<b>5</b>", "'<b>5</b>' n'est pas une heure correcte"},
        {"1\0:30\0"sv, "'1\0:30\0' n'est pas une heure correcte"sv},
        {"\xC3(", "'\xC3(' n'est pas une heure correcte"},
    };
    for (const auto& [text, message] : rows) {
        SCOPED_TRACE(Printable(text));
        try {
            // The result is dropped, since only the exception matters; if the call returns, the
            // next line reports the failure.
            numtools::rtl::StrToTime(text, kColonPoint);
            ADD_FAILURE() << "no EConvertError";
        } catch (const numtools::rtl::EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
}

// The quotient rounded to extended precision, then to double. Counts like 43039 ms round
// the other way under a single division in double, and show a one-step-too-large result.
TEST(TimeParser, DayFraction) {
    // The expected values are hexadecimal literals, which are exact, so no decimal conversion
    // blurs the last bit. The fraction is the count over 86,400,000: 6 hours are 21,600,000 ms,
    // exactly 0.25.
    const std::pair<std::string_view, double> rows[] = {
        {"0", 0.0},
        {"6", 0.25},
        {"12 PM", 0.5},
        {"0:0:0.1", 0x1.8daea1d7f4cf7p-27},       // one millisecond
        {"0:0:1", 0x1.845c8a0ce5129p-17},         // one second
        {"23:59:59.999", 0x1.ffffff9c94579p-1},   // the last millisecond
        {"0:0:43.039", 0x1.052ac25b51cecp-11},    // 43039 ms, rounds down
        {"0:0:46.445", 0x1.19d5cbc89909ep-11},    // 46445 ms, rounds down
        {"1:53:23.993 PM", 0x1.2851e8cd2d1d2p-1}, // 50003993 ms, rounds up
    };
    for (const auto& [text, fraction] : rows) {
        SCOPED_TRACE(std::string(text));
        const numtools::rtl::TimeOfDay time = numtools::rtl::StrToTime(text, kColonPoint);
        // Compared as bit patterns: the results must agree to the last bit, and a negative zero
        // would not pass for the zero of the first row.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(time.dayFraction),
                  std::bit_cast<std::uint64_t>(fraction))
            << Hex(time.dayFraction) << " instead of " << Hex(fraction);
    }
}

// Every short text over the characters that matter: both entry points agree, and what is
// accepted lies within the day.
TEST(TimeParser, ShortTextsStayWithinTheDay) {
    for (const auto& [name, settings] :
         {std::pair{"colon/point", kColonPoint}, std::pair{"greek", kGreek}}) {
        SCOPED_TRACE(name);
        // The s suffix keeps the NUL, which would otherwise end the alphabet after 9 of its 12
        // bytes. The two bytes of μ are separate entries, so cut and reversed sequences turn up as
        // well as the whole letter.
        const std::string alphabet = "019: .pM\t\0\xCE\xBC"s;
        constexpr int longest = 4;
        std::string text;
        for (int length = 0; length <= longest; ++length) {
            // Only the length matters here, as the loop below overwrites every byte. At length 0
            // the count stays 1, and the empty text is tried once.
            text.assign(static_cast<std::size_t>(length), alphabet[0]);
            const int size = static_cast<int>(alphabet.size());
            int count = 1;
            for (int i = 0; i < length; ++i)
                count *= size;
            // The index is read as a number in base 12, lowest digit first, and each digit picks a
            // byte. At length 2, index 37 gives 37 % 12 = 1, then 3, which is "1:". Length 4 has
            // 12^4 = 20,736 texts.
            for (int index = 0; index < count; ++index) {
                for (int i = 0, rest = index; i < length; ++i, rest /= size)
                    text[static_cast<std::size_t>(i)] =
                        alphabet[static_cast<std::size_t>(rest % size)];
                const std::optional<numtools::rtl::TimeOfDay> time =
                    numtools::rtl::TryStrToTime(text, settings);
                // Stays empty when StrToTime refuses, so a refusal by both entry points compares
                // equal. An exception of another type is not caught and fails the test.
                std::optional<numtools::rtl::TimeOfDay> thrown;
                try {
                    thrown = numtools::rtl::StrToTime(text, settings);
                } catch (const numtools::rtl::EConvertError&) {
                }
                // Stops at the first disagreement instead of reporting thousands of texts that may
                // share one cause.
                ASSERT_TRUE(thrown == time) << Printable(text);
                if (time) {
                    // Midnight at the end of the day, 86,400,000, is already outside; the fraction
                    // is likewise below 1.
                    ASSERT_TRUE(time->milliseconds >= 0 && time->milliseconds < 86'400'000)
                        << Printable(text);
                    ASSERT_TRUE(time->dayFraction >= 0.0 && time->dayFraction < 1.0)
                        << Printable(text);
                }
            }
        }
    }
}

} // namespace
