/*
 * Checks the number formatter against expected texts, then takes its rounding and mask reading
 * apart and checks the pieces. Most text tables share one path: a _data slot calls RuleColumns and
 * adds Rows, and its test slot hands the row to CheckRule, which calls FormatFloat and compares
 * the bytes. Later tests set the internal routines against glibc's printing and reading, or
 * against single operations on extended numbers. The random engines have fixed seeds, so a failing
 * input comes back on the next run.
 */
#include "rtl/format_float.h"
#include "rtl/internal/float_decimal.h"
#include "rtl/internal/format_float_ways.h"
#include "rtl/internal/format_mask.h"
#include "rtl/testing/extended_values.h"
#include "rtl/testing/settings.h"

#include <QByteArray>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Lets long double be the type of a column in the data tables.
Q_DECLARE_METATYPE(long double)

using rtl::FormatFloat;
using rtl::RegionalSettings;
using rtl::testing::WithSeparators;
using namespace std::literals;

namespace {

using Limits = rtl::testing::ExtendedLimits;
using rtl::testing::NextAfter;
using rtl::testing::RoundedToExtended;
const long double kInf = Limits::infinity();
const long double kNaN = Limits::quiet_NaN();

// The rows under kComma expect a comma before the decimals and a space between thousands, as in "1
// 234,50" for 1234.5.
const RegionalSettings kComma = rtl::testing::Comma();
const RegionalSettings kFullStop = rtl::testing::FullStop();
// '?' is the decimal separator and '~' the thousands separator. Neither means anything in a mask,
// so they show up in a result only when the settings were really used.
const RegionalSettings kOdd = WithSeparators('?', '~');

// Passes the length along, so a NUL inside the text does not cut the comparison short.
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The exact decimal expansion of x (glibc prints it exactly) with its exponent moved by k,
// read back by strtold (correctly rounded) and held as an extended number: an independent
// x × 10^k. Where long double is wider than the extended format (arm64) this rounds twice,
// which differs from rounding once only on a tie of the first result, a 1 in 2^49 chance.
long double ReferenceScale(long double x, int k) {
    // The buffer is static to be allocated once. One digit, the point, 16600 decimals and an
    // exponent such as e-4951 take about 16,610 characters. That many decimals leave nothing
    // rounded: the smallest extended number, 2^-16445, has fewer than 16445 significant digits.
    static std::vector<char> text(20000);
    std::snprintf(text.data(), text.size(), "%.16600Le", x);
    std::string s(text.data());
    const auto e = s.find('e');
    // Changing only the exponent multiplies by 10^k without touching a digit: 1.5e+03 with k = -2
    // becomes 1.5e1.
    const long exponent = std::strtol(s.c_str() + e + 1, nullptr, 10) + k;
    s = s.substr(0, e) + "e" + std::to_string(exponent);
    return RoundedToExtended(std::strtold(s.c_str(), nullptr));
}

} // namespace

class TestFormatFloat : public QObject {
    Q_OBJECT

    // Columns shared by the rule tables: the prepared mask, the value, the separators and the
    // text expected.
    static void RuleColumns() {
        // Row streams its values in exactly this order, and CheckRule fetches them by exactly
        // these names, so the three must change together.
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<long double>("value");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<char>("thousands");
        QTest::addColumn<QByteArray>("expected");
    }
    // The mask and the expected text are read up to their first NUL, so a mask with a NUL inside
    // cannot be a row here; nastyMasksAndValues and maskEndsAtTheView build those with explicit
    // lengths. Of the settings only the two separators are stored, and CheckRule builds a set from
    // them again.
    static void Row(const char* name, const char* mask, long double value, const char* expected,
                    const RegionalSettings& s = kComma) {
        QTest::newRow(name) << QByteArray(mask) << value << s.decimalSeparator
                            << s.thousandSeparator << QByteArray(expected);
    }
    // A failed QCOMPARE returns from this function only. That is enough as long as the calling
    // slots do nothing after the call.
    static void CheckRule() {
        QFETCH(QByteArray, mask);
        QFETCH(long double, value);
        QFETCH(char, decimal);
        QFETCH(char, thousands);
        QFETCH(QByteArray, expected);
        const std::string text =
            FormatFloat(std::string_view(mask.constData(), size_t(mask.size())), value,
                        WithSeparators(decimal, thousands));
        QCOMPARE(Bytes(text), expected);
    }

private slots:
    // ---- Prices through two decimals, as the price field shows them ----

    // The price field's mask "0.00" under a comma, and the same mask recorded with a comma
    // read under a full stop, where its comma groups thousands and the decimals vanish. Some
    // values are a rate times a minute count one unit in the last place off a whole number:
    // the formatter rounds the value it is given, so these stay on their side of a half cent.
    void twoDecimalPrices_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QByteArray>("comma");
        QTest::addColumn<QByteArray>("fullStop");
        auto row = [](const char* name, long double value, const char* comma,
                      const char* fullStop) {
            QTest::newRow(name) << value << QByteArray(comma) << QByteArray(fullStop);
        };
        auto below = [](double minutes) {
            // The step is taken in double and widened afterwards. A step in the extended format
            // would be 2048 times smaller, because its significand has 11 bits more.
            return static_cast<long double>(std::nextafter(minutes, 0.0));
        };
        auto above = [](double minutes) {
            return static_cast<long double>(std::nextafter(minutes, 1e9));
        };
        // 0.052 × 6 is 0.312. Two decimals give "0,31"; the other reading has three integer places
        // and no decimals, so the value rounds to 0 and is padded to "000".
        row("6 min off-peak", 0.052L * 6, "0,31", "000");
        row("60 min peak", 0.095L * 60, "5,70", "006");
        row("90 min off-peak", 0.052L * 90, "4,68", "005");
        row("half a min peak", 0.095L * 0.5L, "0,05", "000");
        // 0.095 lies on a half cent and is raised to "0,10", while as a whole number it still
        // rounds to 0.
        row("1 min peak", 0.095L * 1, "0,10", "000");
        row("5 min peak", 0.095L * 5, "0,48", "000");
        // 0.095 × 13 would be 1.235 and go up to 1,24. One double step below 13 takes about
        // 1.7e-16 off the product, which 18 significant digits still show, so the text stays at
        // "1,23".
        row("a unit below 13 min peak", 0.095L * below(13.0), "1,23", "001");
        row("a unit below 49 min peak", 0.095L * below(49.0), "4,65", "005");
        row("a unit above 29 min peak", 0.095L * above(29.0), "2,76", "003");
        // 0.052 × 875 is 45.5. The step below leaves two decimals at "45,50", but the whole-number
        // reading now falls under the half and gives "045" instead of "046".
        row("a unit below 875 min off-peak", 0.052L * below(875.0), "45,50", "045");
        row("23:59:59 peak", 0.095L * static_cast<long double>(86'399'000 / 60000.0), "136,80",
            "137");
        row("zero", 0.0L, "0,00", "000");
        row("a unit below 28.75 min off-peak", 0.052L * below(28.75), "1,49", "001");
        // The comma in "0,00" groups, so 1234.5 is raised to 1235 and written "1,235".
        row("1234.5", 1234.5L, "1234,50", "1,235");
        row("1.14", 1.14L, "1,14", "001");
    }
    void twoDecimalPrices() {
        QFETCH(long double, value);
        QFETCH(QByteArray, comma);
        QFETCH(QByteArray, fullStop);
        QCOMPARE(Bytes(FormatFloat("0.00", value, kComma)), comma);
        QCOMPARE(Bytes(FormatFloat("0,00", value, kFullStop)), fullStop);
    }

    // ---- Sections ----

    void sections_data() {
        RuleColumns();
        Row("three, positive", "0.00;(0.00);'zero'", 1.5L, "1,50");
        Row("three, negative", "0.00;(0.00);'zero'", -1.5L, "(1,50)");
        Row("three, zero", "0.00;(0.00);'zero'", 0.0L, "zero");
        Row("three, negative zero", "0.00;(0.00);'zero'", -0.0L, "zero");
        // The value is rounded with the section for its sign before the zero section is chosen:
        // -0.001 is zero at two decimals, so the third section writes it.
        Row("three, rounds to zero", "0.00;(0.00);'zero'", -0.001L, "zero");
        // With an empty second section the first one writes the negative value and a minus is put
        // in front. A filled second section gets no minus and must show the sign itself, as the
        // parentheses do.
        Row("empty second: first, signed", "0.00;;'zero'", -1.5L, "-1,50");
        Row("trailing semicolon", "0.00;", -2.0L, "-2,00");
        Row("no zero section", "0.0;(0.0)", 0.0L, "0,0");
        // An empty third section hands the zero back to the first, and a lone # writes nothing for
        // zero.
        Row("empty third: first", "#;#;", 0.0L, "");
        Row("empty first: general", ";0.00", 1.5L, "1,5");
        Row("empty first, negative: second", ";0.00", -1.5L, "1,50");
        // Two fallbacks in a row: -0.001 rounds to zero in the second section, which leads to the
        // first, and that one is empty, so the general format writes the unrounded value with its
        // sign.
        Row("second rounds to zero, first empty", ";0.00", -0.001L, "-0,001");
        Row("only semicolons", ";;;;", 2.5L, "2,5");
        // The text after the third semicolon takes no part: zero takes "2" and never "3".
        Row("after the third ignored, zero", "0;1;2;3", 0.0L, "2");
        Row("after the third ignored, negative", "0;1;2;3", -5.0L, "1");
        Row("semicolon in quotes", "'a;b'0;x", 5.0L, "a;b5");
        Row("semicolon in quotes, negative", "'a;b'0;x", -5.0L, "x");
        Row("semicolon in double quotes", "0\"q;\";n", -3.0L, "n");
        // The third section is empty, so the zero goes to the first. Neither the second section
        // nor a minus sign appears, because -0.0 is not less than zero.
        Row("negative zero takes the second", "0;'neg';", -0.0L, "0");
        // The minus goes in front of the whole text, quoted literals included, and not next to the
        // first digit.
        Row("minus in front of literals", "'USD '0.00", -1.5L, "-USD 1,50");
    }
    void sections() { CheckRule(); }

    // ---- Quoted text and literals ----

    void literals_data() {
        RuleColumns();
        Row("single quotes", "'abc'0", 5.0L, "abc5");
        Row("double quotes keep single", "\"x'y\"0", 5.0L, "x'y5");
        // A quote that is never closed makes the rest of the mask literal, so its 0 is no digit
        // place and the 5 is not written at all.
        Row("unbalanced quote to the end", "'abc 0", 5.0L, "abc 0");
        Row("unbalanced quote, negative", "0'abc", -5.0L, "-5abc");
        // The quoted ".00" gives no decimals: 1.5 is rounded at its integer place to 2, and the
        // quoted text follows.
        Row("quoted point is no point", "0'.00'", 1.5L, "2.00");
        Row("quoted exponent is literal", "0 \"E+00\"", 1234.0L, "1234 E+00");
        // E or e starts an exponent only with + or - right behind it. Otherwise it is copied like
        // any other character, and places behind it would still count as digit places.
        Row("E without sign is literal", "0E", 12.0L, "12E");
        Row("e without sign is literal", "0e5", 3.0L, "3e5");
        Row("E at the end", "0.0E", 1.25L, "1,3E");
        Row("other characters", "[0]x", 7.0L, "[7]x");
        // The second full stop is dropped, but the 0 behind it remains a decimal place, so two
        // decimals are written.
        Row("second full stop ignored", "0.0.0", 1.25L, "1,25");
        Row("no digit places", "abc", 5.0L, "abc");
        // Without a digit place the number is lost, yet the minus of a negative value is still
        // written.
        Row("no digit places, negative", "abc", -5.0L, "-abc");
        Row("empty quotes", "0''0", 12.0L, "12");
    }
    void literals() { CheckRule(); }

    // ---- Rounding and the fixed form ----

    void fixedForm_data() {
        RuleColumns();
        // Two roundings work together here. The value is first brought to 18 significant digits,
        // which turns the extended number nearest to 0.005 into exactly 5 at the third decimal;
        // the cut to the mask's decimals then raises a half.
        Row("half raised", "0.00", 0.005L, "0,01");
        Row("below half", "0.00", 0.0049999L, "0,00");
        Row("carry adds a digit", "0.0", 0.95L, "1,0");
        Row("carry to ten", "0.0", 9.96L, "10,0");
        // Digits for which the mask has no place are all written at the first digit place, so the
        // integer part is never shortened.
        Row("surplus digits on the first place", "0", 12345.0L, "12345");
        Row("surplus on a # place", "#", 12345.0L, "12345");
        Row("leading zeros", "00000", 42.0L, "00042");
        // From the first 0 up to the decimal point each place writes a digit, even a #. That is
        // why "0#" and "#0#" both pad 5 to "05", while a # in front of the first 0 writes nothing.
        Row("# in front of the first 0", "##00.##", 5.0L, "05");
        Row("# behind the first 0", "0#", 5.0L, "05");
        Row("#0#", "#0#", 5.0L, "05");
        Row("below 1, # integer place", "#.00", 0.5L, ",50");
        Row("below 1, 0 integer place", "0.00", 0.5L, "0,50");
        Row("zeros in front of the digit", "0.0000", 0.0012L, "0,0012");
        Row("decimal # places after the digits", "0.##", 1.5L, "1,5");
        // The same holds for decimals, seen from the other end: each place up to the last 0 is
        // written. "00.##0" therefore gives three decimals, and "0.#0#" gives two for 1.0 because
        // only its last # may drop out.
        Row("decimal 0 behind #", "00.##0", 1.5L, "01,500");
        Row("decimal # between 0s", "0.#0#", 1.0L, "1,00");
        Row("no decimal written, no separator", "0.##", 3.0L, "3");
        Row("18 significant digits", "0.00", 123456789012345678.9L, "123456789012345679,00");
        Row("largest 18-digit", "0", 999999999999999999.25L, "999999999999999999");
        // At this size extended numbers lie 1/16 apart, so both .25 and .5 are exact. The .25 goes
        // down to eighteen nines; the .5 is a tie that goes to the even 10^18. That has 19 integer
        // digits, and the general format takes over.
        Row("rounds to 10^18: general", "0", 999999999999999999.5L, "1E18");
        Row("too large: general", "0.00", 1e25L, "1E25");
        // When the general format takes over for size, the section's parentheses are gone as well
        // and a plain minus shows the sign.
        Row("too large negative: general", "0.00;(0.00)", -1e25L, "-1E25");
        Row("too large scientific is fine", "0.00E+00", 1e25L, "1,00E+25");
        Row("many decimals, no cut", "0.0000000000000000000000", 0.1L, "0,1000000000000000000000");
        Row("many decimals, tiny", "0.000000000000000000000#", 1.5e-20L,
            "0,000000000000000000015"); // 19 zeros, then the digits at places 20 and 21
        // The extended number nearest to 2.675 is not exactly 2.675, but its 18 digits are
        // 267500000000000000, so the cut meets a clean half and raises it.
        Row("binary below the half: 18 digits first", "0.00", 2.675L, "2,68");
        // The largest extended below 0.5 is 0.49999999999999999997...: its 18 digits are
        // 500000000000000000, whose first digit then raises.
        Row("18 digits first, then the cut", "0", NextAfter(0.5L, 0.0L), "1");
        // Here the 18 digits still begin with 4, so the cut behind the integer place drops them
        // and nothing is raised.
        Row("just below a half", "0", 0.4999999999999999994L, "0");
    }
    void fixedForm() { CheckRule(); }

    // ---- Grouping, with separators that cannot pass by accident ----

    void grouping_data() {
        RuleColumns();
        Row("odd separators", "#,##0.00", 1234567.891L, "1~234~567?89", kOdd);
        // A comma anywhere outside quotes switches grouping on, even behind the last place. The
        // seven zero places then give "0~000~005", with padding zeros grouped like digits.
        Row("comma behind the places", "0000000,", 5.0L, "0~000~005", kOdd);
        // Where the comma stands does not matter either: groups of three are counted from the
        // decimal point, not taken from the mask.
        Row("grouping of surplus digits", "0,0", 1234567.0L, "1~234~567", kOdd);
        Row("#,### small", "#,###", 5.0L, "5", kOdd);
        Row("#,### thousand", "#,###", 1000.0L, "1~000", kOdd);
        Row("grouping, negative", "#,##0.00", -9876543.21L, "-9~876~543?21", kOdd);
        Row("three digits, no separator", "#,##0", 999.0L, "999", kOdd);
        // A quoted comma is only a literal. The mask has two digit places around it: the first
        // takes the surplus digits 123, the second the 4.
        Row("comma in quotes no grouping", "0','0", 1234.0L, "123,4", kOdd);
        Row("grouping with leading zeros in front", "0,000", 12.0L, "0 012");
        Row("space thousands", "#,##0.00", 1234.5L, "1 234,50");
        Row("full stop decimal, comma thousands", "#,##0.00", 1234.5L, "1,234.50", kFullStop);
    }
    void grouping() { CheckRule(); }

    // ---- Rounded to zero, with the exception of the digit behind the last place ----

    void roundedToZero_data() {
        RuleColumns();
        // The exception: if the first digit of a value that rounds to zero lies directly behind
        // the last place, decimal # places write 0 too. 0.004 under two decimals is such a case
        // and gives "0,00". The first digit of 0.0004 lies one place further back, so only "0,0"
        // is written. CutDigits tells the two apart as ZeroBehind and Zero.
        Row("0.0# digit behind the last place", "0.0#", 0.004L, "0,00");
        Row("0.0# digit further back", "0.0#", 0.0004L, "0,0");
        Row("#.## digit behind", "#.##", 0.004L, "?00", kOdd);
        Row("#.## digit further back", "#.##", 0.0004L, "", kOdd);
        Row("integer mask", "0", 0.4L, "0");
        Row("integer mask, negative, no sign", "0", -0.4L, "0");
        // The digit of 0.4 also lies directly behind the last place, but the exception fills only
        // decimals, so an integer # stays empty.
        Row("integer # mask", "#", 0.4L, "");
        Row("zero section", "0.00;;'nul'", 0.004L, "nul");
        Row("zero section, negative", "0.00;(0.00);'nul'", -0.004L, "nul");
        // The exception is found while rounding with the first section and carries over to the
        // zero section: "0.####" writes two decimals for 0.004, and none for 0.0004 in the next
        // row.
        Row("zero section takes the exception", "0.0#;;0.####", 0.004L, "0,00");
        Row("zero section without it", "0.0#;;0.####", 0.0004L, "0");
        // For a negative value the second section does the rounding and so decides about the
        // exception; the zero itself is then written by the first, without parentheses.
        Row("negative, exception from the second", "0.0#;(0.0#)", -0.004L, "0,00");
        Row("negative, no exception", "0.0#;(0.0#)", -0.0004L, "0,0");
        Row("exception in a scientific zero section", "0.00;;0.#E+0", 0.004L, "0,0E+0");
        Row("subnormal", "0.00", Limits::denorm_min(), "0,00");
        Row("subnormal negative, second", "0.00;(0.00)", -Limits::denorm_min(), "0,00");
    }
    void roundedToZero() { CheckRule(); }

    // ---- Exponent forms ----

    void scientificForm_data() {
        RuleColumns();
        Row("E+", "0.00E+00", 1234.5L, "1,23E+03");
        // E- and e- write a sign only for a negative exponent, while E+ writes one for both.
        Row("e- positive exponent", "0.00e-00", 1234.5L, "1,23e03");
        Row("E- negative exponent", "0.00E-0", 0.00012L, "1,20E-4");
        Row("zero", "0E+0", 0.0L, "0E+0");
        // Two integer places make the mantissa 12.3 and the exponent 3. The run of seven zeros
        // behind the sign counts as four, hence "E+0003".
        Row("run longer than 4", "00.0E+0000000", 12345.0L, "12,3E+0003");
        Row("# places", "#.##E+00", 1.0L, "1E+00");
        Row("# places, 1.5", "#.##E+00", 1.5L, "1,5E+00");
        // In a scientific mask an integer # writes its digit even for zero, unlike in the fixed
        // form, where "#" gives an empty text.
        Row("# places, zero", "#.##E+00", 0.0L, "0E+00");
        // With no zeros behind the sign the exponent still gets as many digits as it needs.
        Row("no zeros behind the sign", "0.0E+", 12345.0L, "1,2E+4");
        // Rounding 9.999 to three digits gives 10.0, so the mantissa becomes 1,00 again and the
        // exponent goes up by one.
        Row("carry", "0.00E+00", 9.999L, "1,00E+01");
        Row("three-digit exponent", "0.00E+00", 1e-100L, "1,00E-100");
        Row("largest extended", "0.00E+00", Limits::max(), "1,19E+4932");
        Row("smallest subnormal", "0.00E+00", Limits::denorm_min(), "3,65E-4951");
        // Without integer places the mantissa lies below 1: 1234.5 is 0.12345 × 10^4, which gives
        // ",12E+04".
        Row("no integer places", ".00E+00", 1234.5L, ",12E+04");
        Row("half raised", "0E+00", 2.5L, "3E+00");
        Row("half raised, negative", "0E+00", -2.5L, "-3E+00");
        // The integer places set the exponent: four of them make 12345678 into 1234.5678 × 10^4,
        // and the comma in the mask groups that mantissa.
        Row("grouping", "0,000.0E+00", 12345678.0L, "1~234,6E+04", WithSeparators(',', '~'));
        Row("odd separator", "0.00E+00", 1234.5L, "1?23E+03", kOdd);
        Row("lower case kept", "0.0e+0", 0.5L, "5,0e-1");
        Row("negative, second section", "0.0E+0;(0.0E+0)", -0.5L, "(5,0E-1)");
    }
    void scientificForm() { CheckRule(); }

    // ---- The general format ----

    void generalFormat_data() {
        RuleColumns();
        // The general format keeps 15 significant digits and drops trailing zeros. It writes plain
        // numbers from 0.0001 up to below 10^15, and an exponent outside that range.
        Row("15 digits", "", 123456789012345.0L, "123456789012345");
        Row("below 10^15 at 15 digits", "", 999999999999999.4L, "999999999999999");
        // The form is chosen after rounding to 15 digits: this value becomes 10^15 and gets an
        // exponent, while the row above stays at fifteen nines and is written plainly.
        Row("rounds to 10^15", "", 999999999999999.5L, "1E15");
        Row("16 digits", "", 1234567890123456.0L, "1,23456789012346E15");
        Row("0.0001 plain", "", 0.0001L, "0,0001");
        Row("0.00012345", "", 0.00012345L, "0,00012345");
        Row("below 0.0001", "", 0.00009999L, "9,999E-5");
        // The same order at the lower limit: the value is below 0.0001 but rounds up to it, and so
        // is written without an exponent.
        Row("rounds up to 0.0001", "", 0.000099999999999999999L, "0,0001");
        Row("1e100", "", 1e100L, "1E100");
        Row("-1e-100", "", -1e-100L, "-1E-100");
        Row("2/3", "", 2.0L / 3, "0,666666666666667");
        Row("integer", "", 100.0L, "100");
        Row("decimals", "", 123.456L, "123,456");
        Row("zero", "", 0.0L, "0");
        Row("negative zero", "", -0.0L, "0");
        Row("smallest subnormal", "", Limits::denorm_min(), "3,64519953188247E-4951");
        Row("largest", "", Limits::max(), "1,18973149535723E4932");
        Row("smallest normal", "", Limits::min(), "3,36210314311209E-4932");
        Row("odd separator", "", 1.5L, "1?5", kOdd);
        Row("odd separator, scientific", "", 1.5e20L, "1?5E20", kOdd);
        Row("full stop", "", -2.25L, "-2.25", kFullStop);
    }
    void generalFormat() { CheckRule(); }

    // ---- INF, -INF, NAN under any mask ----

    void notFinite_data() {
        RuleColumns();
        // Values that are not finite skip the mask altogether: no section, literal or separator
        // shows. INF keeps its minus sign, NAN never has one.
        Row("INF", "0.00", kInf, "INF");
        Row("-INF", "0;(0)", -kInf, "-INF");
        Row("-INF empty mask", "", -kInf, "-INF");
        Row("INF scientific", "0.00E+00", kInf, "INF");
        Row("NAN", "", kNaN, "NAN");
        Row("NAN literal mask", "'x'", kNaN, "NAN");
        Row("-NAN", "0.00;(0.00);z", -kNaN, "NAN");
        Row("signalling NAN", "0", Limits::signaling_NaN(), "NAN");
    }
    void notFinite() { CheckRule(); }

    // ---- Robustness: nasty masks × nasty values ----

    void nastyMasksAndValues() {
        // Masks with a NUL byte give their length explicitly, since a std::string made from a
        // plain literal would stop at the NUL. The last entry is split into two literals because a
        // 0 directly behind \x80 would be read as a further digit of the escape.
        std::vector<std::string> masks = {
            "",
            "'",
            "\"",
            "'\"",
            "\"'",
            ";",
            ";;",
            ";;;",
            ";;;;;;;;;;;;;;;;;;;;;;;;",
            "E",
            "e",
            "0E",
            "0e",
            "E+",
            "e-",
            "0E+",
            "0e-",
            "E+0000000000000000000000",
            "0.00E+00E-00",
            "0.0E+0;0.0E-0;E+",
            "'0.00",
            "0.00'",
            "\"0;0\";\"",
            ",,,,,,,,,,,,,,,,,,,,,,,,,",
            ".........................",
            "0000000000000000000000000",
            "#########################",
            "0.000000000000000000000000",
            ".########################",
            "#,##0.00;(#,##0.00);'-'",
            "0;'",
            "0;\"",
            ";'",
            "'';'';''",
            "0.#E-",
            "#E+#",
            "0,E+0.0",
            ".E+",
            "E+.",
            "E-0.0#,",
            std::string("0\0.0", 4),
            std::string("\0", 1),
            std::string("0.00\0;x", 7),
            std::string("'\0'", 3),
            std::string("E\0+0", 4),
            std::string(25, '\0'),
            "\xff\xfe\x80",
            "0\xff.\x80"
            "0",
        };
        for (int c = 0; c < 256; ++c) { // every single byte, and every byte behind "0."
            masks.push_back(std::string(1, char(c)));
            masks.push_back("0." + std::string(1, char(c)));
        }
        std::mt19937 random(20240229);
        // The s suffix keeps the NUL inside the alphabet. The character 0 stands in it twice and
        // so is drawn more often.
        const std::string alphabet = "0#.,;'\"Ee+-0 x\0\xff"s;
        for (int i = 0; i < 3000; ++i) {
            // Lengths run from 0 to 25. One character in four is an arbitrary byte, the others
            // come from the alphabet, so that quotes, sections and exponents meet often.
            std::string mask(random() % 26, ' ');
            for (char& c : mask)
                c = random() % 4 == 0 ? char(random() % 256) : alphabet[random() % alphabet.size()];
            masks.push_back(mask);
        }
        // The values gather where the formatter changes its way: signed zeros, subnormals, the
        // ends of the range, halves that carry, both sides of 10^18, and numbers that are not
        // finite.
        const long double values[] = {
            0.0L,
            -0.0L,
            Limits::denorm_min(),
            -Limits::denorm_min(),
            Limits::min(),
            -Limits::min(),
            Limits::max(),
            -Limits::max(),
            Limits::lowest(),
            kInf,
            -kInf,
            kNaN,
            -kNaN,
            Limits::signaling_NaN(),
            Limits::epsilon(),
            1.0L,
            -1.0L,
            0.5L,
            -0.5L,
            0.05L,
            0.005L,
            9.5L,
            99.995L,
            1e17L,
            1e18L,
            999999999999999999.5L,
            -1e18L,
            1e-18L,
            1e-4000L,
            1e4000L,
            123456789.123456789L,
            NextAfter(1e18L, 0.0L),
            RoundedToExtended(Limits::min() / 3),
        };
        // The last set uses NUL for both separators, which must be written like any other
        // character.
        const RegionalSettings settings[] = {kComma, kOdd, WithSeparators('\0', '\0')};
        std::size_t checked = 0;
        for (const std::string& m : masks) {
            // An allocation of exactly the mask's size, so that the sanitizer sees any read
            // past its end.
            std::unique_ptr<char[]> exact(new char[m.size()]);
            std::copy(m.begin(), m.end(), exact.get());
            const std::string_view view(exact.get(), m.size());
            for (const long double v : values) {
                for (const RegionalSettings& s : settings) {
                    const std::string text = FormatFloat(view, v, s);
                    // NaN has to be asked for first, because v > 0 is false for it. A finite
                    // result has no expected text here, only a limit on its length: a mask of 25
                    // characters may give at most 3 × 25 + 64 = 139.
                    if (std::isnan(v))
                        QCOMPARE(text, "NAN"s);
                    else if (std::isinf(v))
                        QCOMPARE(text, v > 0 ? "INF"s : "-INF"s);
                    else
                        QVERIFY(text.size() <= 3 * m.size() + 64);
                    ++checked;
                }
            }
        }
        // Guards against loops that silently shrink. The 3512 generated masks alone, with 33
        // values and 3 settings, make 347,688 checks.
        QVERIFY(checked > 100000);
    }

    void allWaysAgree() {
        // The held mask and the short way for plain sections are short cuts: every mask and
        // value gives the same text through all four combinations.
        std::vector<std::string> masks = {
            "0.00",
            "0",
            "#",
            "#.##",
            "0.0#",
            "#,##0.00",
            "0,00",
            "0000000,",
            "#,###",
            "0,000",
            ".00",
            "#.00",
            "00.##0",
            "0.#0#",
            "##00.##",
            "0#",
            "0.00;(0.00)",
            "0.00;;'nul'",
            "0.00;0.0;#",
            ";0.00",
            "0.0000000000000000000000",
            "0.00E+00",
            "'x'0.00",
            "0.00.0",
            ",",
            ".",
            "0.",
            ".0",
            "#,#.#,0",
            std::string(30, '0') + ".00",
            "0." + std::string(30, '0'),
            "0000000000000000000000000.00",
        };
        // These masks use only places, points and commas, the characters a plain section can have.
        // Not all of them are plain, as sectionLayout shows for "#0#" and "0.0.0", so the choice
        // between the two ways is tested too.
        std::mt19937 random(5);
        const std::string plain = "0#.,";
        for (int i = 0; i < 300; ++i) {
            std::string mask(1 + random() % 12, ' ');
            for (char& c : mask)
                c = plain[random() % plain.size()];
            masks.push_back(mask);
        }
        std::vector<long double> values = {
            0.0L,
            -0.0L,
            0.005L,
            0.125L,
            -0.125L,
            2.5L,
            999.995L,
            0.0049L,
            1e16L,
            99999999999999999.5L,
            1e17L,
            1e-20L,
            123456.789L,
            -9876543.21L,
            0.95L,
            9.96L,
            Limits::denorm_min(),
            999999999999999999.5L,
            1e18L,
            -0.004L,
            0.0004L,
            0.05L,
        };
        // Rates times minute counts, with the fractions prices have, and the same counts a unit
        // in the last place off, where a tie can hide.
        for (qint64 ms = 0; ms < 86'400'000; ms += 997'001) {
            // Steps of 997,001 ms give 87 times of the day, and with four products each 348 more
            // values. The rate with a minus sign brings negative prices in.
            const double minutes = static_cast<double>(ms) / 60000.0;
            const auto lower = static_cast<long double>(std::nextafter(minutes, 0.0));
            const auto higher = static_cast<long double>(std::nextafter(minutes, 1e9));
            values.insert(values.end(), {0.052L * static_cast<long double>(minutes),
                                         -0.095L * static_cast<long double>(minutes),
                                         0.052L * lower, -0.095L * higher});
        }
        for (const std::string& mask : masks) {
            for (const long double v : values) {
                for (const RegionalSettings& s : {kComma, kOdd}) {
                    // The reference takes no short cut: the first flag allows the held mask, the
                    // second the plain way. The mask changes only in the outermost loop, so the
                    // calls with held set meet a mask first as a new one and then many times in a
                    // row.
                    const std::string reference =
                        rtl::detail::FormatFloat(mask, v, s, {false, false});
                    for (const bool held : {false, true})
                        for (const bool plainWay : {false, true})
                            if (rtl::detail::FormatFloat(mask, v, s, {held, plainWay}) != reference)
                                QFAIL(qPrintable(QStringLiteral("mask %1 value %2 held %3 plain %4")
                                                     .arg(QString::fromStdString(mask))
                                                     .arg(double(v))
                                                     .arg(held)
                                                     .arg(plainWay)));
                }
            }
        }
    }

    void threadsKeepTheirOwnMask() {
        // Each thread holds the last mask it read: threads that alternate masks side by side
        // all get their own texts.
        auto work = [](const std::string& mask, long double value, const std::string& expected,
                       int& failures) {
            // The masks go "mask, 0, 0, mask", so a thread both changes its mask and repeats one.
            // The conditional builds a temporary string for each call, whose bytes are gone
            // afterwards; a mask held from one call to the next therefore cannot rely on the view
            // it was given.
            for (int i = 0; i < 20000; ++i)
                if (FormatFloat(i % 3 == 0 ? mask : "0", value, kComma) !=
                    (i % 3 == 0 ? expected : "2"))
                    ++failures;
        };
        // Each thread counts into its own element, so no lock is needed. The threads only count,
        // because a failing QCOMPARE would merely return from the lambda and leave the test
        // running.
        int failures[4] = {};
        std::thread threads[] = {
            std::thread(work, "0.00", 1.5L, "1,50", std::ref(failures[0])),
            std::thread(work, "#,##0.0", 1.5L, "1,5", std::ref(failures[1])),
            std::thread(work, "0.00E+00", 1.5L, "1,50E+00", std::ref(failures[2])),
            std::thread(work, "'x'0", 1.5L, "x2", std::ref(failures[3])),
        };
        // The counters may be read only after the joins, which also must come before the
        // std::thread objects are destroyed.
        for (std::thread& t : threads)
            t.join();
        for (const int f : failures)
            QCOMPARE(f, 0);
    }

    void maskEndsAtTheView() {
        // The view ends inside a longer text: nothing behind it is read.
        const char text[] = "0.00;x";
        // With the text behind the view, ";x" would be the negative section and the result would
        // be "x".
        QCOMPARE(FormatFloat(std::string_view(text, 4), -1.0L, kComma), "-1,00"s);
        // The mask here is "0.": a point without decimal places writes no separator.
        QCOMPARE(FormatFloat(std::string_view(text, 2), 7.0L, kComma), "7"s);
        QCOMPARE(FormatFloat(std::string_view(text, 0), 7.0L, kComma), "7"s);
        // A NUL byte is an ordinary literal character.
        QCOMPARE(FormatFloat("0\0x"sv, 7.0L, kComma), "7\0x"s);
    }

    void longMaskNeedsNoLimit() {
        // Masks longer than the label's 25 characters still format.
        const std::string mask = "0." + std::string(400, '0') + "E+0";
        // 400 decimals are far more than the 18 digits that rounding keeps, and the places behind
        // them are filled with zeros.
        const std::string text = FormatFloat(mask, 1.0L, kComma);
        QCOMPARE(text, "1," + std::string(400, '0') + "E+0");
        const std::string literal(1000, 'x');
        QCOMPARE(FormatFloat(literal + "0", -3.0L, kComma), "-" + literal + "3");
    }

    // ---- The rounding in pieces: the scaling and the 18 digits ----

    // The neighbours and limits that these tests take as extended values are the format's own,
    // whatever long double is: they are what the x87 unit gives on x86.
    void extendedNeighboursAreTheFormats_data() {
        QTest::addColumn<long double>("from");
        QTest::addColumn<long double>("toward");
        QTest::addColumn<long double>("next");
        // The step above 1 is 2^-63, the last bit of a 64-bit significand. Below 1, in the next
        // row, it is half as large, 2^-64, because the exponent changes at a power of two.
        QTest::newRow("1 up") << 1.0L << 2.0L << 0x1.0000000000000002p0L;
        QTest::newRow("1 down") << 1.0L << 0.0L << 0x1.fffffffffffffffep-1L;
        QTest::newRow("-1 toward zero") << -1.0L << 0.0L << -0x1.fffffffffffffffep-1L;
        QTest::newRow("-1 away") << -1.0L << -2.0L << -0x1.0000000000000002p0L;
        QTest::newRow("0.5 down") << 0.5L << 0.0L << 0x1.fffffffffffffffep-2L;
        // 10^18 lies between 2^59 and 2^60, where neighbours are 2^(59-63) = 2^-4 apart.
        QTest::newRow("1e18 down") << 1e18L << 0.0L << 1e18L - 0x1p-4L;
        QTest::newRow("zero up") << 0.0L << 1.0L << Limits::denorm_min();
        QTest::newRow("zero down") << 0.0L << -1.0L << -Limits::denorm_min();
        // The step just below the smallest normal number is a whole denorm_min: spacing does not
        // shrink any further among the subnormals.
        QTest::newRow("smallest normal down")
            << Limits::min() << 0.0L << Limits::min() - Limits::denorm_min();
        QTest::newRow("subnormal up") << Limits::denorm_min() << 1.0L << 2 * Limits::denorm_min();
        QTest::newRow("largest up") << Limits::max() << kInf << kInf;
        QTest::newRow("largest down") << Limits::max() << 0.0L << 0x1.fffffffffffffffcp16383L;
        QTest::newRow("same") << 2.0L << 2.0L << 2.0L;
    }
    void extendedNeighboursAreTheFormats() {
        QFETCH(long double, from);
        QFETCH(long double, toward);
        QFETCH(long double, next);
        QCOMPARE(NextAfter(from, toward), next);
        QCOMPARE(RoundedToExtended(next), next);
        // std::nextafter steps in long double's own format, so it is a fair comparison only where
        // that is the extended format itself.
        if (std::is_same_v<rtl::Extended, long double>)
            QCOMPARE(NextAfter(from, toward), std::nextafter(from, toward));
    }
    void extendedLimitsAreTheFormats() {
        QCOMPARE(RoundedToExtended(Limits::max()), Limits::max());
        QCOMPARE(RoundedToExtended(Limits::denorm_min()), Limits::denorm_min());
        // Half of the smallest subnormal lies exactly between 0 and denorm_min, and 0 is the even
        // one. Adding half an epsilon to 1 below is the same kind of tie.
        QCOMPARE(RoundedToExtended(Limits::denorm_min() / 2), 0.0L); // a tie, to even
        QCOMPARE(RoundedToExtended(Limits::max() * 2), kInf);
        QCOMPARE(RoundedToExtended(1.0L + Limits::epsilon()), 1.0L + Limits::epsilon());
        QCOMPARE(RoundedToExtended(1.0L + Limits::epsilon() / 2), 1.0L); // a tie, to even
        QVERIFY(std::isnan(RoundedToExtended(kNaN)));
        if (std::is_same_v<rtl::Extended, long double>) {
            QCOMPARE(Limits::max(), std::numeric_limits<long double>::max());
            QCOMPARE(Limits::min(), std::numeric_limits<long double>::min());
            QCOMPARE(Limits::denorm_min(), std::numeric_limits<long double>::denorm_min());
            QCOMPARE(Limits::epsilon(), std::numeric_limits<long double>::epsilon());
        }
    }

    void scalingIsCorrectlyRounded() {
        // For |k| <= 27 the FPU's single operation and the integer route must agree; beyond,
        // the integer route must agree with glibc's exact printing and correct reading.
        std::mt19937_64 random(7);
        for (int i = 0; i < 4000; ++i) {
            // The | 1 rules out zero and sets the last bit. A 64-bit integer converts exactly, and
            // the scaling by 2^0 to 2^-129 changes only the exponent.
            const rtl::Extended x =
                rtl::ScaleByTwo(rtl::Extended(random() | 1u), -int(random() % 130));
            // k runs from -27 to 27 because 10^27 is the last power of ten that an extended number
            // holds exactly: 5^27 needs 63 bits, 5^28 needs 66. With an exact factor, one
            // multiplication or division rounds only once.
            const int k = int(random() % 55) - 27;
            const rtl::Extended fast = rtl::detail::ScaleByPowerOfTen(x, k);
            const rtl::Extended exact = rtl::detail::ScaleByPowerOfTenExact(x, k);
            if (fast != exact)
                QFAIL(qPrintable(QStringLiteral("x=%1 k=%2").arg(double(x)).arg(k)));
        }
        const long double samples[] = {
            Limits::denorm_min(),
            Limits::min(),
            Limits::max(),
            1e-10L,
            3e-11L,
            1e45L,
            7e45L,
            0.1L,
            1e-300L,
            1e300L,
            1e-4900L,
            1e4900L,
            NextAfter(1e-20L, 1.0L),
        };
        for (const long double sample : samples) {
            const long double x = RoundedToExtended(sample);
            const int d = static_cast<int>(std::floor(std::log10(x)));
            // 17 - d would bring x to 18 integer digits. Taking one k on each side also covers a
            // log10 that rounds across a power of ten. With d = 300, k runs from -284 to -282.
            for (int k = 16 - d; k <= 18 - d; ++k)
                QCOMPARE(rtl::detail::ScaleByPowerOfTenExact(x, k), ReferenceScale(x, k));
        }
        for (int i = 0; i < 200; ++i) {
            // Exponents from -16000 to 15999 on an integer below 2^64 keep x under 2^16063 and
            // well above the subnormals, so ldexp neither overflows nor rounds.
            const long double x =
                std::ldexp(static_cast<long double>(random() | 1u), int(random() % 32000) - 16000);
            const int k = 17 - static_cast<int>(std::floor(std::log10(x)));
            QCOMPARE(rtl::detail::ScaleByPowerOfTen(x, k), ReferenceScale(x, k));
        }
    }

    void eighteenDigitsMatchTheReference() {
        // The rounding's first step against glibc: the exact decimal exponent from the exact
        // printing, the correctly rounded scaling, then round half to even.
        std::vector<long double> values;
        // Far from 1 the walk takes a power in steps of 97; from 10^-3 to 10^40 it takes each one.
        // The two neighbours of a power matter most, since the decimal exponent changes there.
        for (int n = -4950; n <= 4932; n += (n > -40 && n < 40) ? 1 : 97) {
            const long double p = RoundedToExtended(std::pow(10.0L, static_cast<long double>(n)));
            values.insert(values.end(), {p, NextAfter(p, 0.0L), NextAfter(p, kInf)});
        }
        std::mt19937_64 random(11);
        for (int i = 0; i < 300; ++i)
            values.push_back(
                std::ldexp(static_cast<long double>(random() | 1u), int(random() % 200) - 130));
        for (const long double v : values) {
            // Stepping from a power of ten can reach the ends of the range; zero and infinity have
            // no decimal exponent to compare.
            if (!(v > 0) || std::isinf(v))
                continue;
            char text[64];
            // Neighbouring extended numbers differ at about the 20th significant digit, so the 31
            // printed digits tell a value just under a power of ten from the power itself.
            std::snprintf(text, sizeof text, "%.30Le", v); // the exponent is floor(log10 v)
            const int d = std::atoi(std::strchr(text, 'e') + 1);
            const long double x = ReferenceScale(v, 17 - d);
            auto n = static_cast<unsigned long long>(std::nearbyint(x));
            // ToDecimal18 puts the point in front of the first digit: 1 is 0.1 × 10^1. Its
            // exponent is therefore one more than that of the printed form.
            int exponent = d + 1;
            // Rounding can carry into a 19th digit: 999999999999999999.5 becomes 10^18, which is
            // then written as 10^17 with the exponent one higher.
            if (n == 1'000'000'000'000'000'000ull) {
                n /= 10;
                ++exponent;
            }
            std::string digits = std::to_string(n);
            // ToDecimal18 gives its digits without trailing zeros, so the reference has to drop
            // them as well.
            while (!digits.empty() && digits.back() == '0')
                digits.pop_back();
            const rtl::detail::DecimalDigits got = rtl::detail::ToDecimal18(v);
            const std::string gotDigits(got.digits.data(), std::size_t(got.count));
            if (gotDigits != digits || got.exponent != exponent)
                QFAIL(qPrintable(QStringLiteral("%1: %2e%3, expected %4e%5")
                                     .arg(text, QString::fromStdString(gotDigits))
                                     .arg(got.exponent)
                                     .arg(QString::fromStdString(digits))
                                     .arg(exponent)));
        }
    }

    void integerRouteMatchesTheFpu() {
        // For prices and their like (1e-10 to 1e17), ScaleTo18Digits multiplies in integers;
        // the FPU's product by the exact power of ten, rounded half to even, must agree.
        std::mt19937_64 random(13);
        for (int i = 0; i < 100000; ++i) {
            // Setting the top bit keeps the integer between 2^63 and 2^64, and the scaling by
            // 2^-100 to 2^-11 gives the range stated here.
            const rtl::Extended v = rtl::ScaleByTwo(rtl::Extended(random() | (1ull << 63)),
                                                    int(random() % 90) - 100); // 2^-37 to 2^53
            const rtl::detail::Scaled18 got = rtl::detail::ScaleTo18Digits(v);
            // For 1 the exponent is 1 and k is 17, which gives 10^17, the smallest integer with 18
            // digits.
            int k = 18 - got.exponent;
            rtl::Extended x = rtl::detail::ScaleByPowerOfTen(v, k);
            if (x < 1e17L) // got is 10^17 after a carry from 10^18 - 1/2 and more
                x = rtl::detail::ScaleByPowerOfTen(v, ++k);
            auto n = static_cast<std::uint64_t>(rtl::NearbyInt(x));
            // After such a carry the second product rounds to 10^18. Dividing by ten gives 10^17,
            // the form in which got.n holds it.
            if (n == 1'000'000'000'000'000'000u)
                n /= 10;
            if (n != got.n)
                QFAIL(qPrintable(
                    QStringLiteral("%1: %2 against %3").arg(double(v)).arg(got.n).arg(n)));
        }
    }

    void eighteenDigits_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("exponent");
        QTest::newRow("0.1") << 0.1L << QByteArray("1") << 0;
        QTest::newRow("1/3") << 1.0L / 3 << QByteArray("333333333333333333") << 0;
        QTest::newRow("2/3") << 2.0L / 3 << QByteArray("666666666666666667") << 0;
        QTest::newRow("1") << 1.0L << QByteArray("1") << 1;
        QTest::newRow("1e18") << 1e18L << QByteArray("1") << 19;
        // 2^64 has 20 digits, 18446744073709551616. The last two, 16, are dropped without raising,
        // and the exponent 20 remembers them.
        QTest::newRow("2^64") << 18446744073709551616.0L << QByteArray("184467440737095516") << 20;
        QTest::newRow("tie to even") << 999999999999999999.5L << QByteArray("1") << 19;
        // This first rounding sends a tie to the even neighbour, so 998.5 at the end stays 998
        // while 999.5 carries. The later cut raises each half instead.
        QTest::newRow("tie to even, down")
            << 999999999999999998.5L << QByteArray("999999999999999998") << 18;
        QTest::newRow("0.0475 just below") << 0.0475L << QByteArray("475") << -1;
        QTest::newRow("denorm_min")
            << Limits::denorm_min() << QByteArray("36451995318824746") << -4950;
        // The scaled value is about 118973149535723176.502, but extended numbers of that size lie
        // 1/128 apart, so it becomes exactly .5. The tie then goes to the even 176, not to 177.
        QTest::newRow("max") << Limits::max() << QByteArray("118973149535723176") << 4933;
    }
    void eighteenDigits() {
        QFETCH(long double, value);
        QFETCH(QByteArray, digits);
        QFETCH(int, exponent);
        const rtl::detail::DecimalDigits d = rtl::detail::ToDecimal18(value);
        QCOMPARE(QByteArray(d.digits.data(), d.count), digits);
        QCOMPARE(d.exponent, exponent);
    }

    void cut_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("result");
        using rtl::detail::CutResult;
        QTest::newRow("no cut") << 1.25L << 18 << QByteArray("125") << 1 << int(CutResult::Kept);
        // keep counts significant digits, not decimals: two of 125 leave 12, and the 5 behind them
        // raises it to 13.
        QTest::newRow("half raised") << 1.25L << 2 << QByteArray("13") << 1 << int(CutResult::Kept);
        // 9.96 kept to two digits becomes 10.0. The digits shrink to "1" and the exponent moves
        // from 1 to 2.
        QTest::newRow("carry out") << 9.96L << 2 << QByteArray("1") << 2 << int(CutResult::Kept);
        QTest::newRow("keep 0 raised") << 0.6L << 0 << QByteArray("1") << 1 << int(CutResult::Kept);
        // keep 0 means that the first digit lies directly behind the last place. A 6 there still
        // raises to 1, as in the row above, while a 4 leaves zero but is reported as ZeroBehind,
        // the case in which decimal # places are filled.
        QTest::newRow("keep 0 below")
            << 0.4L << 0 << QByteArray() << 0 << int(CutResult::ZeroBehind);
        // With a negative keep there is at least one place between the last kept one and the first
        // digit, so even 0.9 cannot raise anything and the result is a plain Zero.
        QTest::newRow("keep -1") << 0.9L << -1 << QByteArray() << 0 << int(CutResult::Zero);
        QTest::newRow("zero") << 0.0L << 5 << QByteArray() << 0 << int(CutResult::Zero);
        QTest::newRow("trailing zeros dropped")
            << 1.0049L << 3 << QByteArray("1") << 1 << int(CutResult::Kept);
    }
    void cut() {
        QFETCH(long double, value);
        QFETCH(int, keep);
        QFETCH(QByteArray, digits);
        QFETCH(int, exponent);
        QFETCH(int, result);
        rtl::detail::DecimalDigits d;
        QCOMPARE(int(rtl::detail::CutDigits(rtl::detail::ScaleTo18Digits(value), keep, d)), result);
        QCOMPARE(QByteArray(d.digits.data(), d.count), digits);
        QCOMPARE(d.exponent, exponent);
    }

    void sectionsSplit() {
        using rtl::detail::ReadSections;
        rtl::detail::Section s[3];
        // The semicolon in quotes does not split, and the quotes stay in the section's text. "e"
        // and "f" lie behind the third section and are left out of the count.
        QCOMPARE(ReadSections("a;'b;c';d;e;f", s), 3);
        QCOMPARE(s[0].text, "a"sv);
        QCOMPARE(s[1].text, "'b;c'"sv);
        QCOMPARE(s[2].text, "d"sv);
        QCOMPARE(ReadSections("a;b", s), 2);
        QCOMPARE(s[1].text, "b"sv);
        QCOMPARE(ReadSections("a\"", s), 1);
        QCOMPARE(s[0].text, "a\""sv);
        QCOMPARE(ReadSections("\";\";';0", s), 2); // the quote opened last runs to the end
        QCOMPARE(s[1].text, "';0"sv);
        // A semicolon opens a new section even with nothing behind it, so a lone one gives two
        // empty sections, and an empty mask below gives one.
        QCOMPARE(ReadSections(";", s), 2);
        QVERIFY(s[0].text.empty() && s[1].text.empty());
        QCOMPARE(ReadSections("", s), 1);
        QVERIFY(s[0].text.empty());
        QCOMPARE(ReadSections("0.0;#;", s), 3);
        QCOMPARE(s[0].layout.digitPlaces, 2);
        QCOMPARE(s[1].layout.digitPlaces, 1);
        QVERIFY(s[2].text.empty());
    }

    void sectionLayout_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("integer");
        QTest::addColumn<int>("firstZero");
        QTest::addColumn<int>("lastZeroEnd");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<bool>("scientific");
        QTest::addColumn<bool>("plain");
        auto row = [](const char* section, int places, int integer, int firstZero, int lastZeroEnd,
                      bool grouping, bool scientific, bool plain) {
            QTest::newRow(section) << QByteArray(section) << places << integer << firstZero
                                   << lastZeroEnd << grouping << scientific << plain;
        };
        // Places are numbered from 0 across the decimal point. firstZero is the number of the
        // first 0, or -1 without one; lastZeroEnd is one past the last 0, or 0 without one. For
        // "#,##0.00" the places are ###000, hence 3 and 6.
        row("0.00", 3, 1, 0, 3, false, false, true);
        row("#,##0.00", 6, 4, 3, 6, true, false, true);
        // Differs from the row above only in its last place: a # behind a 0 is enough to make the
        // section not plain.
        row("#,##0.0#", 6, 4, 3, 5, true, false, false);
        row(".00", 2, 0, 0, 2, false, false, true);
        row("#", 1, 1, -1, 0, false, false, true);
        row("0,00", 3, 3, 0, 3, true, false, true);
        row("#0#", 3, 3, 1, 2, false, false, false);
        // The zeros behind E+ belong to the exponent and are not digit places, so only two places
        // count. In "0E0" below, the E is a literal and both zeros count.
        row("0.0E+000", 2, 1, 0, 2, false, true, false);
        row("'0.,E+'#", 1, 1, -1, 0, false, false, false);
        row("0E0", 2, 2, 0, 2, false, false, false);
        row("0.0.0", 3, 1, 0, 3, false, false, false);
        row(",.", 0, 0, -1, 0, true, false, false);
    }
    void sectionLayout() {
        QFETCH(QByteArray, section);
        QFETCH(int, places);
        QFETCH(int, integer);
        QFETCH(int, firstZero);
        QFETCH(int, lastZeroEnd);
        QFETCH(bool, grouping);
        QFETCH(bool, scientific);
        QFETCH(bool, plain);
        // The string passed in is a temporary that ends with this statement; the checks below read
        // only numbers and flags from the layout.
        const auto layout = rtl::detail::ScanSection(section.toStdString());
        QCOMPARE(layout.digitPlaces, places);
        QCOMPARE(layout.integerPlaces, integer);
        QCOMPARE(layout.firstZero, firstZero);
        QCOMPARE(layout.lastZeroEnd, lastZeroEnd);
        QCOMPARE(layout.grouping, grouping);
        QCOMPARE(layout.scientific, scientific);
        QCOMPARE(layout.plain, plain);
    }
};

QTEST_APPLESS_MAIN(TestFormatFloat)
#include "test_format_float.moc"
