/*
 * Checks how a number becomes text under a mask, first as a whole and then step by step. Functions
 * build tables of masks, values and expected texts, and CheckRules and CheckPrices format each
 * row; the last test runs the same tables again under a host's floating-point settings. Between
 * them, random and hostile masks look for overruns and for disagreement between the formatter's
 * short cuts. The later tests take the steps apart: scaling by a power of ten, rounding to 18
 * digits, cutting to the places of the mask, and splitting and scanning its sections, with the C
 * library's exact printing or a second route as the reference.
 */
#include "core/internal/float_decimal.h"
#include "core/internal/format_float_ways.h"
#include "core/internal/format_mask.h"
#include "core/testing/extended_values.h"
#include "core/testing/settings.h"
#include "floating_state_cases.h"
#include "numtools/rtl/format_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

using numtools::rtl::FormatFloat;
using numtools::rtl::RegionalSettings;
using numtools::rtl::testing::WithSeparators;
using namespace std::literals;

namespace {

using Limits = numtools::rtl::testing::ExtendedLimits;
using numtools::rtl::testing::NextAfter;
using numtools::rtl::testing::RoundedToExtended;
const long double kInf = Limits::infinity();
const long double kNaN = Limits::quiet_NaN();

const RegionalSettings kComma = numtools::rtl::testing::Comma();
const RegionalSettings kFullStop = numtools::rtl::testing::FullStop();
// Neither character occurs in a mask's own syntax, so a separator copied from the mask instead of
// the settings shows at once: 1234567.891 under #,##0.00 must read 1~234~567?89.
const RegionalSettings kOdd = WithSeparators('?', '~');

// The exact decimal expansion of x (glibc prints it exactly) with its exponent moved by k,
// read back by strtold (correctly rounded) and held as an extended number: an independent
// x × 10^k. Where long double is wider than the extended format (arm64) this rounds twice,
// which differs from rounding once only on a tie of the first result, a 1 in 2^49 chance.
long double ReferenceScale(long double x, int k) {
    // The smallest subnormal, 2^-16445, has about 11,500 significant decimal digits, the longest
    // expansion to expect here. 16,600 decimals therefore print each extended value in full, and
    // 20,000 bytes hold them with the sign, the point and the exponent.
    static std::vector<char> text(20000);
    std::snprintf(text.data(), text.size(), "%.16600Le", x);
    std::string s(text.data());
    const auto e = s.find('e');
    // strtol reads the exponent with its sign, so e-05 moved by 16 becomes e11. The digits
    // themselves are not touched, which leaves the rounding to strtold.
    const long exponent = std::strtol(s.c_str() + e + 1, nullptr, 10) + k;
    s = s.substr(0, e) + "e" + std::to_string(exponent);
    return RoundedToExtended(std::strtold(s.c_str(), nullptr));
}

// A row of the rule tables: the prepared mask, the value, the separators and the text expected.
struct Rule {
    // Shown with a failure through SCOPED_TRACE, so it should tell the row from its neighbours in
    // the table.
    const char* name;
    // A C string, so a mask in these tables ends at its first NUL byte; masks that contain one are
    // tested further down with explicit lengths.
    const char* mask;
    long double value;
    char decimal;
    char thousands;
    const char* expected;
};
using Rules = std::vector<Rule>;

// Of the settings given, just the two separators are stored, and any other member would have no
// effect on the row. The text pointers are stored as they come, so callers must pass string
// literals or other text that outlives the table.
void Row(Rules& rows, const char* name, const char* mask, long double value, const char* expected,
         const RegionalSettings& s = kComma) {
    rows.push_back({name, mask, value, s.decimalSeparator, s.thousandSeparator, expected});
}

// The expectations do not abort, so one wrong row does not hide those after it, and the trace
// names the row.
void CheckRules(const Rules& rows) {
    for (const Rule& rule : rows) {
        SCOPED_TRACE(rule.name);
        EXPECT_EQ(FormatFloat(rule.mask, rule.value, WithSeparators(rule.decimal, rule.thousands)),
                  rule.expected);
    }
}

// ---- Prices through two decimals, as the price field shows them ----

// The price field's mask "0.00" under a comma, and the same mask recorded with a comma
// read under a full stop, where its comma groups thousands and the decimals vanish. Some
// values are a rate times a minute count one unit in the last place off a whole number:
// the formatter rounds the value it is given, so these stay on their side of a half cent.
struct Price {
    const char* name;
    long double value;
    const char* comma;
    // The text for the mask 0,00 under a full stop: three integer places with grouping and no
    // decimals, so 5.70 reads 006.
    const char* fullStop;
};

std::vector<Price> TwoDecimalPriceRows() {
    std::vector<Price> rows;
    auto row = [&rows](const char* name, long double value, const char* comma,
                       const char* fullStop) {
        rows.push_back({name, value, comma, fullStop});
    };
    // The neighbour is taken in double, not in extended. Below 13 the step is 2^-49, so the peak
    // price is 1.235 less about 1.7e-16, which 18 digits still tell from the half cent: 1,23 and
    // not 1,24.
    auto below = [](double minutes) {
        return static_cast<long double>(std::nextafter(minutes, 0.0));
    };
    auto above = [](double minutes) {
        return static_cast<long double>(std::nextafter(minutes, 1e9));
    };
    row("6 min off-peak", 0.052L * 6, "0,31", "000");
    row("60 min peak", 0.095L * 60, "5,70", "006");
    row("90 min off-peak", 0.052L * 90, "4,68", "005");
    row("half a min peak", 0.095L * 0.5L, "0,05", "000");
    // 0.095 has no exact binary form, but rounded to 18 digits it is 0.095 again, and the half is
    // then raised to 0,10. The next row does the same with 0.475.
    row("1 min peak", 0.095L * 1, "0,10", "000");
    row("5 min peak", 0.095L * 5, "0,48", "000");
    row("a unit below 13 min peak", 0.095L * below(13.0), "1,23", "001");
    row("a unit below 49 min peak", 0.095L * below(49.0), "4,65", "005");
    row("a unit above 29 min peak", 0.095L * above(29.0), "2,76", "003");
    // The price is 45.5 less about 6e-15. Two decimals round it up to 45,50, while the mask
    // without decimals must round it down to 045; 45.5 itself would give 046.
    row("a unit below 875 min off-peak", 0.052L * below(875.0), "45,50", "045");
    row("23:59:59 peak", 0.095L * static_cast<long double>(86'399'000 / 60000.0), "136,80", "137");
    row("zero", 0.0L, "0,00", "000");
    row("a unit below 28.75 min off-peak", 0.052L * below(28.75), "1,49", "001");
    // Rounded to a whole number before grouping: 1234.5 becomes 1235 and then 1,235.
    row("1234.5", 1234.5L, "1234,50", "1,235");
    row("1.14", 1.14L, "1,14", "001");
    return rows;
}

void CheckPrices(const std::vector<Price>& rows) {
    for (const Price& price : rows) {
        SCOPED_TRACE(price.name);
        EXPECT_EQ(FormatFloat("0.00", price.value, kComma), price.comma);
        EXPECT_EQ(FormatFloat("0,00", price.value, kFullStop), price.fullStop);
    }
}
TEST(FormatFloat, TwoDecimalPrices) {
    CheckPrices(TwoDecimalPriceRows());
}

// ---- Sections ----

Rules SectionsRows() {
    // The sections serve positive, negative and zero values in that order. The choice is not
    // final: a value that its section rounds to zero moves on to the zero section, as -0.001 does
    // here.
    Rules rows;
    Row(rows, "three, positive", "0.00;(0.00);'zero'", 1.5L, "1,50");
    Row(rows, "three, negative", "0.00;(0.00);'zero'", -1.5L, "(1,50)");
    Row(rows, "three, zero", "0.00;(0.00);'zero'", 0.0L, "zero");
    Row(rows, "three, negative zero", "0.00;(0.00);'zero'", -0.0L, "zero");
    Row(rows, "three, rounds to zero", "0.00;(0.00);'zero'", -0.001L, "zero");
    // With the second section empty, a negative value uses the first and gets a minus sign; a
    // second section that is not empty writes no sign of its own accord.
    Row(rows, "empty second: first, signed", "0.00;;'zero'", -1.5L, "-1,50");
    Row(rows, "trailing semicolon", "0.00;", -2.0L, "-2,00");
    Row(rows, "no zero section", "0.0;(0.0)", 0.0L, "0,0");
    // The empty third section sends zero back to the first, whose # place writes no digit for it.
    Row(rows, "empty third: first", "#;#;", 0.0L, "");
    Row(rows, "empty first: general", ";0.00", 1.5L, "1,5");
    Row(rows, "empty first, negative: second", ";0.00", -1.5L, "1,50");
    // Two steps: 0.00 rounds the value to zero, so the first section takes over, and since that
    // one is empty the general format shows the value unrounded, with its sign.
    Row(rows, "second rounds to zero, first empty", ";0.00", -0.001L, "-0,001");
    Row(rows, "only semicolons", ";;;;", 2.5L, "2,5");
    // A digit other than 0 is a literal, so the section 2 simply prints itself.
    Row(rows, "after the third ignored, zero", "0;1;2;3", 0.0L, "2");
    Row(rows, "after the third ignored, negative", "0;1;2;3", -5.0L, "1");
    Row(rows, "semicolon in quotes", "'a;b'0;x", 5.0L, "a;b5");
    Row(rows, "semicolon in quotes, negative", "'a;b'0;x", -5.0L, "x");
    Row(rows, "semicolon in double quotes", "0\"q;\";n", -3.0L, "n");
    Row(rows, "negative zero takes the second", "0;'neg';", -0.0L, "0");
    // The sign stands before the whole section, not directly before the digits.
    Row(rows, "minus in front of literals", "'USD '0.00", -1.5L, "-USD 1,50");
    return rows;
}
TEST(FormatFloat, Sections) {
    CheckRules(SectionsRows());
}

// ---- Quoted text and literals ----

Rules LiteralsRows() {
    // Quoted text does not count as digit places, points or exponents, and a quote that is not
    // closed runs to the end of the mask.
    Rules rows;
    Row(rows, "single quotes", "'abc'0", 5.0L, "abc5");
    Row(rows, "double quotes keep single", "\"x'y\"0", 5.0L, "x'y5");
    Row(rows, "unbalanced quote to the end", "'abc 0", 5.0L, "abc 0");
    Row(rows, "unbalanced quote, negative", "0'abc", -5.0L, "-5abc");
    // The mask has one integer place and no decimals, so 1.5 rounds to 2 and the quoted .00
    // follows as text.
    Row(rows, "quoted point is no point", "0'.00'", 1.5L, "2.00");
    Row(rows, "quoted exponent is literal", "0 \"E+00\"", 1234.0L, "1234 E+00");
    // An E starts an exponent when a + or - follows it; without one it is printed like any other
    // character.
    Row(rows, "E without sign is literal", "0E", 12.0L, "12E");
    Row(rows, "e without sign is literal", "0e5", 3.0L, "3e5");
    Row(rows, "E at the end", "0.0E", 1.25L, "1,3E");
    Row(rows, "other characters", "[0]x", 7.0L, "[7]x");
    // The later point is dropped but the place behind it still counts, so the mask works like
    // 0.00.
    Row(rows, "second full stop ignored", "0.0.0", 1.25L, "1,25");
    Row(rows, "no digit places", "abc", 5.0L, "abc");
    Row(rows, "no digit places, negative", "abc", -5.0L, "-abc");
    Row(rows, "empty quotes", "0''0", 12.0L, "12");
    return rows;
}
TEST(FormatFloat, Literals) {
    CheckRules(LiteralsRows());
}

// ---- Rounding and the fixed form ----

Rules FixedFormRows() {
    // Rounding takes two steps: first to 18 significant digits, half to even, then to the places
    // of the mask, where a half is raised away from zero. Several rows give a different text if
    // either step is left out or the two are merged.
    Rules rows;
    Row(rows, "half raised", "0.00", 0.005L, "0,01");
    Row(rows, "below half", "0.00", 0.0049999L, "0,00");
    Row(rows, "carry adds a digit", "0.0", 0.95L, "1,0");
    Row(rows, "carry to ten", "0.0", 9.96L, "10,0");
    // Digits that exceed the integer places are all written at the first place, so a narrow mask
    // does not cut a number.
    Row(rows, "surplus digits on the first place", "0", 12345.0L, "12345");
    Row(rows, "surplus on a # place", "#", 12345.0L, "12345");
    Row(rows, "leading zeros", "00000", 42.0L, "00042");
    // From the first 0 of the integer part to the point, a # place also writes zeros; in front of
    // that 0 it stays silent.
    Row(rows, "# in front of the first 0", "##00.##", 5.0L, "05");
    Row(rows, "# behind the first 0", "0#", 5.0L, "05");
    Row(rows, "#0#", "#0#", 5.0L, "05");
    Row(rows, "below 1, # integer place", "#.00", 0.5L, ",50");
    Row(rows, "below 1, 0 integer place", "0.00", 0.5L, "0,50");
    Row(rows, "zeros in front of the digit", "0.0000", 0.0012L, "0,0012");
    Row(rows, "decimal # places after the digits", "0.##", 1.5L, "1,5");
    // In the decimals it is the last 0 that counts: a # in front of it is filled with a zero, a #
    // behind it is not.
    Row(rows, "decimal 0 behind #", "00.##0", 1.5L, "01,500");
    Row(rows, "decimal # between 0s", "0.#0#", 1.0L, "1,00");
    Row(rows, "no decimal written, no separator", "0.##", 3.0L, "3");
    Row(rows, "18 significant digits", "0.00", 123456789012345678.9L, "123456789012345679,00");
    // Extended values just below 10^18 lie 1/16 apart, so .25 and .5 are exact here. The first
    // rounds down to 18 nines; the second is a tie, goes to the even 10^18, and no longer fits the
    // fixed form.
    Row(rows, "largest 18-digit", "0", 999999999999999999.25L, "999999999999999999");
    Row(rows, "rounds to 10^18: general", "0", 999999999999999999.5L, "1E18");
    Row(rows, "too large: general", "0.00", 1e25L, "1E25");
    // The general format replaces the whole section, brackets included, which is why the minus
    // sign returns.
    Row(rows, "too large negative: general", "0.00;(0.00)", -1e25L, "-1E25");
    Row(rows, "too large scientific is fine", "0.00E+00", 1e25L, "1,00E+25");
    // Just 18 significant digits are taken from the value and zeros fill the rest; the binary
    // remainder of 0.1 must not appear in the later places.
    Row(rows, "many decimals, no cut", "0.0000000000000000000000", 0.1L,
        "0,1000000000000000000000");
    Row(rows, "many decimals, tiny", "0.000000000000000000000#", 1.5e-20L,
        "0,000000000000000000015"); // 19 zeros, then the digits at places 20 and 21
    // Whichever side of 2.675 the binary value lies on, its 18 digits are 2675 and zeros, so the
    // half is raised to 2,68.
    Row(rows, "binary below the half: 18 digits first", "0.00", 2.675L, "2,68");
    // The largest extended below 0.5 is 0.49999999999999999997...: its 18 digits are
    // 500000000000000000, whose first digit then raises.
    Row(rows, "18 digits first, then the cut", "0", NextAfter(0.5L, 0.0L), "1");
    // Here the 18 digits are 499999999999999999, whose first digit is below 5.
    Row(rows, "just below a half", "0", 0.4999999999999999994L, "0");
    return rows;
}
TEST(FormatFloat, FixedForm) {
    CheckRules(FixedFormRows());
}

// ---- Grouping, with separators that cannot pass by accident ----

Rules GroupingRows() {
    // One unquoted comma anywhere in the section switches grouping on. Its position does not
    // matter: the separators are counted in threes from the units.
    Rules rows;
    Row(rows, "odd separators", "#,##0.00", 1234567.891L, "1~234~567?89", kOdd);
    Row(rows, "comma behind the places", "0000000,", 5.0L, "0~000~005", kOdd);
    Row(rows, "grouping of surplus digits", "0,0", 1234567.0L, "1~234~567", kOdd);
    Row(rows, "#,### small", "#,###", 5.0L, "5", kOdd);
    Row(rows, "#,### thousand", "#,###", 1000.0L, "1~000", kOdd);
    Row(rows, "grouping, negative", "#,##0.00", -9876543.21L, "-9~876~543?21", kOdd);
    Row(rows, "three digits, no separator", "#,##0", 999.0L, "999", kOdd);
    // The quoted comma is a literal between two places: the first takes the surplus digits 123,
    // the second the 4.
    Row(rows, "comma in quotes no grouping", "0','0", 1234.0L, "123,4", kOdd);
    // Zeros written for empty places are grouped like the digits of the number.
    Row(rows, "grouping with leading zeros in front", "0,000", 12.0L, "0 012");
    Row(rows, "space thousands", "#,##0.00", 1234.5L, "1 234,50");
    Row(rows, "full stop decimal, comma thousands", "#,##0.00", 1234.5L, "1,234.50", kFullStop);
    return rows;
}
TEST(FormatFloat, Grouping) {
    CheckRules(GroupingRows());
}

// ---- Rounded to zero, with the exception of the digit behind the last place ----

Rules RoundedToZeroRows() {
    // A value that rounds to zero leaves a trace when its first digit stands directly behind the
    // last place: the # places behind the last 0 are then written as zeros. Under 0.0# that holds
    // for 0.004 but not for 0.0004, whose digit lies one place further back.
    Rules rows;
    Row(rows, "0.0# digit behind the last place", "0.0#", 0.004L, "0,00");
    Row(rows, "0.0# digit further back", "0.0#", 0.0004L, "0,0");
    Row(rows, "#.## digit behind", "#.##", 0.004L, "?00", kOdd);
    Row(rows, "#.## digit further back", "#.##", 0.0004L, "", kOdd);
    Row(rows, "integer mask", "0", 0.4L, "0");
    Row(rows, "integer mask, negative, no sign", "0", -0.4L, "0");
    Row(rows, "integer # mask", "#", 0.4L, "");
    Row(rows, "zero section", "0.00;;'nul'", 0.004L, "nul");
    Row(rows, "zero section, negative", "0.00;(0.00);'nul'", -0.004L, "nul");
    // The section that rounded the value to zero decides on the exception, and the decision
    // travels with the value into the zero section: 0.004 gives 0,00 there and 0.0004 plain 0.
    Row(rows, "zero section takes the exception", "0.0#;;0.####", 0.004L, "0,00");
    Row(rows, "zero section without it", "0.0#;;0.####", 0.0004L, "0");
    // With no zero section the first one writes the text, without brackets or sign, but the
    // exception found by the second still applies.
    Row(rows, "negative, exception from the second", "0.0#;(0.0#)", -0.004L, "0,00");
    Row(rows, "negative, no exception", "0.0#;(0.0#)", -0.0004L, "0,0");
    Row(rows, "exception in a scientific zero section", "0.00;;0.#E+0", 0.004L, "0,0E+0");
    Row(rows, "subnormal", "0.00", Limits::denorm_min(), "0,00");
    Row(rows, "subnormal negative, second", "0.00;(0.00)", -Limits::denorm_min(), "0,00");
    return rows;
}
TEST(FormatFloat, RoundedToZero) {
    CheckRules(RoundedToZeroRows());
}

// ---- Exponent forms ----

Rules ScientificFormRows() {
    // The integer places set how many digits stand before the point, and the exponent is adjusted
    // to them: two places show 12345 as 12,3E+0003, and none shows 1234.5 as ,12E+04.
    Rules rows;
    Row(rows, "E+", "0.00E+00", 1234.5L, "1,23E+03");
    // E- and e- write a sign for a negative exponent alone, while E+ also writes the plus.
    Row(rows, "e- positive exponent", "0.00e-00", 1234.5L, "1,23e03");
    Row(rows, "E- negative exponent", "0.00E-0", 0.00012L, "1,20E-4");
    Row(rows, "zero", "0E+0", 0.0L, "0E+0");
    // The zeros behind the sign set the least number of exponent digits, up to four; a longer
    // exponent is still written in full, as in the row for 1e-100.
    Row(rows, "run longer than 4", "00.0E+0000000", 12345.0L, "12,3E+0003");
    Row(rows, "# places", "#.##E+00", 1.0L, "1E+00");
    Row(rows, "# places, 1.5", "#.##E+00", 1.5L, "1,5E+00");
    Row(rows, "# places, zero", "#.##E+00", 0.0L, "0E+00");
    Row(rows, "no zeros behind the sign", "0.0E+", 12345.0L, "1,2E+4");
    // Rounding 9.999 to three digits gives 10.0, so the digits become 1,00 and the exponent rises
    // by one.
    Row(rows, "carry", "0.00E+00", 9.999L, "1,00E+01");
    Row(rows, "three-digit exponent", "0.00E+00", 1e-100L, "1,00E-100");
    Row(rows, "largest extended", "0.00E+00", Limits::max(), "1,19E+4932");
    Row(rows, "smallest subnormal", "0.00E+00", Limits::denorm_min(), "3,65E-4951");
    Row(rows, "no integer places", ".00E+00", 1234.5L, ",12E+04");
    Row(rows, "half raised", "0E+00", 2.5L, "3E+00");
    Row(rows, "half raised, negative", "0E+00", -2.5L, "-3E+00");
    // Four integer places take 1234 from the number, and the comma groups them as in the fixed
    // form.
    Row(rows, "grouping", "0,000.0E+00", 12345678.0L, "1~234,6E+04", WithSeparators(',', '~'));
    Row(rows, "odd separator", "0.00E+00", 1234.5L, "1?23E+03", kOdd);
    Row(rows, "lower case kept", "0.0e+0", 0.5L, "5,0e-1");
    Row(rows, "negative, second section", "0.0E+0;(0.0E+0)", -0.5L, "(5,0E-1)");
    return rows;
}
TEST(FormatFloat, ScientificForm) {
    CheckRules(ScientificFormRows());
}

// ---- The general format ----

Rules GeneralFormatRows() {
    // An empty mask shows up to 15 significant digits, plain from 0.0001 to below 10^15 and with
    // an exponent outside that range.
    Rules rows;
    Row(rows, "15 digits", "", 123456789012345.0L, "123456789012345");
    Row(rows, "below 10^15 at 15 digits", "", 999999999999999.4L, "999999999999999");
    // The form is chosen after rounding: 15 digits turn this value into 10^15, which is already
    // too large for the plain form. The row that rounds up to 0.0001 crosses the lower limit in
    // the same way.
    Row(rows, "rounds to 10^15", "", 999999999999999.5L, "1E15");
    Row(rows, "16 digits", "", 1234567890123456.0L, "1,23456789012346E15");
    Row(rows, "0.0001 plain", "", 0.0001L, "0,0001");
    Row(rows, "0.00012345", "", 0.00012345L, "0,00012345");
    Row(rows, "below 0.0001", "", 0.00009999L, "9,999E-5");
    Row(rows, "rounds up to 0.0001", "", 0.000099999999999999999L, "0,0001");
    Row(rows, "1e100", "", 1e100L, "1E100");
    Row(rows, "-1e-100", "", -1e-100L, "-1E-100");
    Row(rows, "2/3", "", 2.0L / 3, "0,666666666666667");
    Row(rows, "integer", "", 100.0L, "100");
    Row(rows, "decimals", "", 123.456L, "123,456");
    Row(rows, "zero", "", 0.0L, "0");
    Row(rows, "negative zero", "", -0.0L, "0");
    Row(rows, "smallest subnormal", "", Limits::denorm_min(), "3,64519953188247E-4951");
    Row(rows, "largest", "", Limits::max(), "1,18973149535723E4932");
    Row(rows, "smallest normal", "", Limits::min(), "3,36210314311209E-4932");
    Row(rows, "odd separator", "", 1.5L, "1?5", kOdd);
    Row(rows, "odd separator, scientific", "", 1.5e20L, "1?5E20", kOdd);
    Row(rows, "full stop", "", -2.25L, "-2.25", kFullStop);
    return rows;
}
TEST(FormatFloat, GeneralFormat) {
    CheckRules(GeneralFormatRows());
}

// ---- INF, -INF, NAN under any mask ----

Rules NotFiniteRows() {
    // The mask is ignored, literals and brackets included. Infinity keeps its sign, a NaN loses
    // it.
    Rules rows;
    Row(rows, "INF", "0.00", kInf, "INF");
    Row(rows, "-INF", "0;(0)", -kInf, "-INF");
    Row(rows, "-INF empty mask", "", -kInf, "-INF");
    Row(rows, "INF scientific", "0.00E+00", kInf, "INF");
    Row(rows, "NAN", "", kNaN, "NAN");
    Row(rows, "NAN literal mask", "'x'", kNaN, "NAN");
    Row(rows, "-NAN", "0.00;(0.00);z", -kNaN, "NAN");
    Row(rows, "signalling NAN", "0", Limits::signaling_NaN(), "NAN");
    return rows;
}
TEST(FormatFloat, NotFinite) {
    CheckRules(NotFiniteRows());
}

// ---- Robustness: nasty masks × nasty values ----

TEST(FormatFloat, NastyMasksAndValues) {
    // Entries with a NUL byte state their length, since the string would otherwise end there. The
    // last entry is split into two literals because a 0 directly behind \x80 would be read as part
    // of the hexadecimal escape.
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
    // The fixed seed makes the same masks on each run, so a failure can be repeated.
    std::mt19937 random(20240229);
    // The suffix s keeps the NUL byte and what follows it in the alphabet; a plain C string would
    // end at the x.
    const std::string alphabet = "0#.,;'\"Ee+-0 x\0\xff"s;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 25. About one character in four is any byte at all, the others
        // come from the mask's own syntax, so that quotes, sections and exponents meet often.
        std::string mask(random() % 26, ' ');
        for (char& c : mask)
            c = random() % 4 == 0 ? char(random() % 256) : alphabet[random() % alphabet.size()];
        masks.push_back(mask);
    }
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
    // The third setting has NUL as both separators, so the formatter must not treat that character
    // as an end of text.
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
                // Values that are not finite have one right text whatever the mask. Finite ones
                // are checked for length alone, since the tables cover their texts: a mask of 25
                // characters may give at most 139.
                if (std::isnan(v))
                    ASSERT_EQ(text, "NAN"s);
                else if (std::isinf(v))
                    ASSERT_EQ(text, v > 0 ? "INF"s : "-INF"s);
                else
                    ASSERT_TRUE(text.size() <= 3 * m.size() + 64);
                ++checked;
            }
        }
    }
    // The masks and values make over 340,000 combinations; the bound fails the test if a change to
    // the lists or loops leaves it checking little.
    ASSERT_TRUE(checked > 100000);
}

TEST(FormatFloat, AllWaysAgree) {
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
    std::mt19937 random(5);
    // With no quotes, literals or exponents in the alphabet, many of these masks qualify for the
    // short way, which is where a difference could arise.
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
    for (std::int64_t ms = 0; ms < 86'400'000; ms += 997'001) {
        // The division is done in double and its neighbours are doubles too, so the products are
        // off by a double's last place, well within what 18 digits can tell apart.
        const double minutes = static_cast<double>(ms) / 60000.0;
        const auto lower = static_cast<long double>(std::nextafter(minutes, 0.0));
        const auto higher = static_cast<long double>(std::nextafter(minutes, 1e9));
        values.insert(values.end(), {0.052L * static_cast<long double>(minutes),
                                     -0.095L * static_cast<long double>(minutes), 0.052L * lower,
                                     -0.095L * higher});
    }
    for (const std::string& mask : masks) {
        for (const long double v : values) {
            for (const RegionalSettings& s : {kComma, kOdd}) {
                // The reference uses neither short cut. As the mask changes in the outer loop, the
                // held mask meets the same text many times over and then a new one.
                const std::string reference =
                    numtools::rtl::detail::FormatFloat(mask, v, s, {false, false});
                for (const bool held : {false, true})
                    for (const bool plainWay : {false, true})
                        if (numtools::rtl::detail::FormatFloat(mask, v, s, {held, plainWay}) !=
                            reference)
                            FAIL() << "mask " << mask << " value " << double(v) << " held " << held
                                   << " plain " << plainWay;
            }
        }
    }
}

TEST(FormatFloat, ThreadsKeepTheirOwnMask) {
    // Each thread holds the last mask it read: threads that alternate masks side by side
    // all get their own texts.
    auto work = [](const std::string& mask, long double value, const std::string& expected,
                   int& failures) {
        // Each thread uses its own mask once and 0 twice in turn, so a held mask is both replaced
        // and used again. Under 0 the value 1.5 reads 2.
        for (int i = 0; i < 20000; ++i)
            if (FormatFloat(i % 3 == 0 ? mask : "0", value, kComma) !=
                (i % 3 == 0 ? expected : "2"))
                ++failures;
    };
    // One counter per thread, passed by reference and read after the join, so the counters need no
    // lock.
    int failures[4] = {};
    std::thread threads[] = {
        std::thread(work, "0.00", 1.5L, "1,50", std::ref(failures[0])),
        std::thread(work, "#,##0.0", 1.5L, "1,5", std::ref(failures[1])),
        std::thread(work, "0.00E+00", 1.5L, "1,50E+00", std::ref(failures[2])),
        std::thread(work, "'x'0", 1.5L, "x2", std::ref(failures[3])),
    };
    for (std::thread& t : threads)
        t.join();
    for (const int f : failures)
        ASSERT_EQ(f, 0);
}

TEST(FormatFloat, MaskEndsAtTheView) {
    // The view ends inside a longer text: nothing behind it is read.
    const char text[] = "0.00;x";
    // Were the whole text read, the negative value would take the second section and print x.
    ASSERT_EQ(FormatFloat(std::string_view(text, 4), -1.0L, kComma), "-1,00"s);
    // The view holds 0 and the point; a point without decimals behind it writes no separator.
    ASSERT_EQ(FormatFloat(std::string_view(text, 2), 7.0L, kComma), "7"s);
    // An empty view is an empty mask and gives the general format.
    ASSERT_EQ(FormatFloat(std::string_view(text, 0), 7.0L, kComma), "7"s);
    // A NUL byte is an ordinary literal character.
    ASSERT_EQ(FormatFloat("0\0x"sv, 7.0L, kComma), "7\0x"s);
}

TEST(FormatFloat, LongMaskNeedsNoLimit) {
    // Masks longer than the label's 25 characters still format.
    const std::string mask = "0." + std::string(400, '0') + "E+0";
    // The value supplies one digit and the places fill up with 400 zeros, so neither the mask nor
    // the text may depend on a buffer of fixed size.
    const std::string text = FormatFloat(mask, 1.0L, kComma);
    ASSERT_EQ(text, "1," + std::string(400, '0') + "E+0");
    const std::string literal(1000, 'x');
    ASSERT_EQ(FormatFloat(literal + "0", -3.0L, kComma), "-" + literal + "3");
}

// ---- The rounding in pieces: the scaling and the 18 digits ----

// The neighbours and limits that these tests take as extended values are the format's own,
// whatever long double is: they are what the x87 unit gives on x86.
TEST(FormatFloat, ExtendedNeighboursAreTheFormats) {
    struct Row {
        const char* name;
        long double from;
        long double toward;
        long double next;
    };
    // The extended format has 64 significant bits: the step above 1 is 2^-63, the step below it
    // 2^-64, since the exponent drops there. Near 10^18 the step is 2^-4.
    const Row rows[] = {
        {"1 up", 1.0L, 2.0L, 0x1.0000000000000002p0L},
        {"1 down", 1.0L, 0.0L, 0x1.fffffffffffffffep-1L},
        {"-1 toward zero", -1.0L, 0.0L, -0x1.fffffffffffffffep-1L},
        {"-1 away", -1.0L, -2.0L, -0x1.0000000000000002p0L},
        {"0.5 down", 0.5L, 0.0L, 0x1.fffffffffffffffep-2L},
        {"1e18 down", 1e18L, 0.0L, 1e18L - 0x1p-4L},
        {"zero up", 0.0L, 1.0L, Limits::denorm_min()},
        {"zero down", 0.0L, -1.0L, -Limits::denorm_min()},
        {"smallest normal down", Limits::min(), 0.0L, Limits::min() - Limits::denorm_min()},
        {"subnormal up", Limits::denorm_min(), 1.0L, 2 * Limits::denorm_min()},
        {"largest up", Limits::max(), kInf, kInf},
        {"largest down", Limits::max(), 0.0L, 0x1.fffffffffffffffcp16383L},
        {"same", 2.0L, 2.0L, 2.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NextAfter(row.from, row.toward), row.next);
        // The expected neighbour must itself be an extended number; in a wider long double a
        // mistyped constant could otherwise hold bits that the format lacks.
        EXPECT_EQ(RoundedToExtended(row.next), row.next);
        // std::nextafter steps through long double, so it can confirm the result just where the
        // core's Extended is that type; a wider one would take smaller steps.
        if (std::is_same_v<numtools::rtl::Extended, long double>) {
            EXPECT_EQ(NextAfter(row.from, row.toward), std::nextafter(row.from, row.toward));
        }
    }
}

TEST(FormatFloat, ExtendedLimitsAreTheFormats) {
    EXPECT_EQ(RoundedToExtended(Limits::max()), Limits::max());
    EXPECT_EQ(RoundedToExtended(Limits::denorm_min()), Limits::denorm_min());
    EXPECT_EQ(RoundedToExtended(Limits::denorm_min() / 2), 0.0L); // a tie, to even
    // Twice the largest value overflows: in a long double of the same format by the multiplication
    // itself, in a wider one by the rounding to extended.
    EXPECT_EQ(RoundedToExtended(Limits::max() * 2), kInf);
    EXPECT_EQ(RoundedToExtended(1.0L + Limits::epsilon()), 1.0L + Limits::epsilon());
    EXPECT_EQ(RoundedToExtended(1.0L + Limits::epsilon() / 2), 1.0L); // a tie, to even
    EXPECT_TRUE(std::isnan(RoundedToExtended(kNaN)));
    if (std::is_same_v<numtools::rtl::Extended, long double>) {
        EXPECT_EQ(Limits::max(), std::numeric_limits<long double>::max());
        EXPECT_EQ(Limits::min(), std::numeric_limits<long double>::min());
        EXPECT_EQ(Limits::denorm_min(), std::numeric_limits<long double>::denorm_min());
        EXPECT_EQ(Limits::epsilon(), std::numeric_limits<long double>::epsilon());
    }
}

TEST(FormatFloat, ScalingIsCorrectlyRounded) {
    // For |k| <= 27 the FPU's single operation and the integer route must agree; beyond,
    // the integer route must agree with glibc's exact printing and correct reading.
    std::mt19937_64 random(7);
    for (int i = 0; i < 4000; ++i) {
        // The lowest bit is set so that the number is not zero.
        const numtools::rtl::Extended x =
            numtools::rtl::ScaleByTwo(numtools::rtl::Extended(random() | 1u), -int(random() % 130));
        // k runs from -27 to 27, the range in which 10^k or its inverse is exact: 5^27 is below
        // 2^63, while 5^28 needs more than 64 bits. One multiplication or division by an exact
        // power rounds once, so it must equal the integer route.
        const int k = int(random() % 55) - 27;
        const numtools::rtl::Extended fast = numtools::rtl::detail::ScaleByPowerOfTen(x, k);
        const numtools::rtl::Extended exact = numtools::rtl::detail::ScaleByPowerOfTenExact(x, k);
        if (fast != exact)
            FAIL() << "x=" << double(x) << " k=" << k;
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
        // d is the decimal exponent, so k = 17 - d brings x to 18 digits before the point. Its
        // neighbours are tested too, which also covers a logarithm that lands one off beside a
        // power of ten.
        for (int k = 16 - d; k <= 18 - d; ++k)
            ASSERT_EQ(numtools::rtl::detail::ScaleByPowerOfTenExact(x, k), ReferenceScale(x, k));
    }
    for (int i = 0; i < 200; ++i) {
        const long double x =
            std::ldexp(static_cast<long double>(random() | 1u), int(random() % 32000) - 16000);
        // Brings the product to about 10^17 to 10^18, the range from which the 18 digits are read.
        const int k = 17 - static_cast<int>(std::floor(std::log10(x)));
        ASSERT_EQ(numtools::rtl::detail::ScaleByPowerOfTen(x, k), ReferenceScale(x, k));
    }
}

TEST(FormatFloat, EighteenDigitsMatchTheReference) {
    // The rounding's first step against glibc: the exact decimal exponent from the exact
    // printing, the correctly rounded scaling, then round half to even.
    std::vector<long double> values;
    for (int n = -4950; n <= 4932; n += (n > -40 && n < 40) ? 1 : 97) {
        const long double p = RoundedToExtended(std::pow(10.0L, static_cast<long double>(n)));
        // A power of ten and its neighbours are where the number of digits changes: the value just
        // below has a decimal exponent one lower, or rounds up to the power itself.
        values.insert(values.end(), {p, NextAfter(p, 0.0L), NextAfter(p, kInf)});
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 300; ++i)
        values.push_back(
            std::ldexp(static_cast<long double>(random() | 1u), int(random() % 200) - 130));
    for (const long double v : values) {
        // Zero and infinity have no decimal exponent to read from the printed text.
        if (!(v > 0) || std::isinf(v))
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.30Le", v); // the exponent is floor(log10 v)
        const int d = std::atoi(std::strchr(text, 'e') + 1);
        // With exponent d the value lies in [10^d, 10^(d+1)), so the scaled x has 18 digits before
        // the point and nearbyint rounds at the last of them, half to even.
        const long double x = ReferenceScale(v, 17 - d);
        auto n = static_cast<unsigned long long>(std::nearbyint(x));
        int exponent = d + 1;
        // Rounding can carry to a 19th digit: 999999999999999999.5 becomes 10^18. One digit is
        // dropped and the exponent goes from 18 to 19.
        if (n == 1'000'000'000'000'000'000ull) {
            n /= 10;
            ++exponent;
        }
        std::string digits = std::to_string(n);
        // The digits under test carry no trailing zeros, so the reference must lose its own before
        // the two are compared.
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        const numtools::rtl::detail::DecimalDigits got = numtools::rtl::detail::ToDecimal18(v);
        const std::string gotDigits(got.digits.data(), std::size_t(got.count));
        if (gotDigits != digits || got.exponent != exponent)
            FAIL() << text << ": " << gotDigits << "e" << got.exponent << ", expected " << digits
                   << "e" << exponent;
    }
}

TEST(FormatFloat, IntegerRouteMatchesTheFpu) {
    // For prices and their like (1e-10 to 1e17), ScaleTo18Digits multiplies in integers;
    // the FPU's product by the exact power of ten, rounded half to even, must agree.
    std::mt19937_64 random(13);
    for (int i = 0; i < 100000; ++i) {
        const numtools::rtl::Extended v =
            numtools::rtl::ScaleByTwo(numtools::rtl::Extended(random() | (1ull << 63)),
                                      int(random() % 90) - 100); // 2^-37 to 2^53
        const numtools::rtl::detail::Scaled18 got = numtools::rtl::detail::ScaleTo18Digits(v);
        // Puts the point behind the 18th digit, going by the exponent that the integer route
        // reports.
        int k = 18 - got.exponent;
        numtools::rtl::Extended x = numtools::rtl::detail::ScaleByPowerOfTen(v, k);
        if (x < 1e17L) // got is 10^17 after a carry from 10^18 - 1/2 and more
            x = numtools::rtl::detail::ScaleByPowerOfTen(v, ++k);
        auto n = static_cast<std::uint64_t>(numtools::rtl::NearbyInt(x));
        // Example of the carry: a value that scales to 10^18 - 0.3 is reported as 10^17 with the
        // exponent one higher. The first product is then just below 10^17, the second try rounds
        // to 10^18, and the division brings it back to 10^17.
        if (n == 1'000'000'000'000'000'000u)
            n /= 10;
        if (n != got.n)
            FAIL() << double(v) << ": " << got.n << " against " << n;
    }
}

TEST(FormatFloat, EighteenDigits) {
    struct Digits {
        const char* name;
        long double value;
        std::string_view digits;
        // The value is 0.digits times 10 to this exponent: 0.1 has the digit 1 and exponent 0, 1
        // has exponent 1, and 0.0475 has the digits 475 and exponent -1.
        int exponent;
    };
    const Digits rows[] = {
        {"0.1", 0.1L, "1", 0},
        {"1/3", 1.0L / 3, "333333333333333333", 0},
        {"2/3", 2.0L / 3, "666666666666666667", 0},
        {"1", 1.0L, "1", 1},
        {"1e18", 1e18L, "1", 19},
        {"2^64", 18446744073709551616.0L, "184467440737095516", 20},
        {"tie to even", 999999999999999999.5L, "1", 19},
        {"tie to even, down", 999999999999999998.5L, "999999999999999998", 18},
        {"0.0475 just below", 0.0475L, "475", -1},
        {"denorm_min", Limits::denorm_min(), "36451995318824746", -4950},
        {"max", Limits::max(), "118973149535723176", 4933},
    };
    for (const Digits& row : rows) {
        SCOPED_TRACE(row.name);
        const numtools::rtl::detail::DecimalDigits d =
            numtools::rtl::detail::ToDecimal18(row.value);
        // The count marks the end of the digits, so the comparison does not rely on a terminator
        // in the array.
        EXPECT_EQ(std::string_view(d.digits.data(), std::size_t(d.count)), row.digits);
        EXPECT_EQ(d.exponent, row.exponent);
    }
}

TEST(FormatFloat, Cut) {
    using numtools::rtl::detail::CutResult;
    struct Cut {
        const char* name;
        long double value;
        // How many digits to keep, counted from the first one. Zero means that the first digit
        // stands directly behind the last place, a negative number that it stands further back.
        int keep;
        std::string_view digits;
        int exponent;
        CutResult result;
    };
    // 9.96 cut to two digits carries to 10.0, so one digit remains and the exponent rises to 2.
    // With none kept, 0.6 still rounds up to 1, while 0.4 becomes zero with a digit right behind
    // it; 0.9 at -1 is too far back to round up or to count as such.
    const Cut rows[] = {
        {"no cut", 1.25L, 18, "125", 1, CutResult::Kept},
        {"half raised", 1.25L, 2, "13", 1, CutResult::Kept},
        {"carry out", 9.96L, 2, "1", 2, CutResult::Kept},
        {"keep 0 raised", 0.6L, 0, "1", 1, CutResult::Kept},
        {"keep 0 below", 0.4L, 0, "", 0, CutResult::ZeroBehind},
        {"keep -1", 0.9L, -1, "", 0, CutResult::Zero},
        {"zero", 0.0L, 5, "", 0, CutResult::Zero},
        {"trailing zeros dropped", 1.0049L, 3, "1", 1, CutResult::Kept},
    };
    for (const Cut& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh result for each row, so that digits left by an earlier cut cannot make a later
        // one pass.
        numtools::rtl::detail::DecimalDigits d;
        EXPECT_EQ(int(numtools::rtl::detail::CutDigits(
                      numtools::rtl::detail::ScaleTo18Digits(row.value), row.keep, d)),
                  int(row.result));
        EXPECT_EQ(std::string_view(d.digits.data(), std::size_t(d.count)), row.digits);
        EXPECT_EQ(d.exponent, row.exponent);
    }
}

TEST(FormatFloat, SectionsSplit) {
    using numtools::rtl::detail::ReadSections;
    // The same array serves all calls, so entries beyond the returned count may be left from an
    // earlier mask and are not checked.
    numtools::rtl::detail::Section s[3];
    // A third semicolon ends the third section; what follows it is ignored and not counted.
    ASSERT_EQ(ReadSections("a;'b;c';d;e;f", s), 3);
    ASSERT_EQ(s[0].text, "a"sv);
    ASSERT_EQ(s[1].text, "'b;c'"sv);
    ASSERT_EQ(s[2].text, "d"sv);
    ASSERT_EQ(ReadSections("a;b", s), 2);
    ASSERT_EQ(s[1].text, "b"sv);
    ASSERT_EQ(ReadSections("a\"", s), 1);
    ASSERT_EQ(s[0].text, "a\""sv);
    ASSERT_EQ(ReadSections("\";\";';0", s), 2); // the quote opened last runs to the end
    ASSERT_EQ(s[1].text, "';0"sv);
    // Each semicolon opens a section, even an empty one, so this mask has two; the empty mask
    // below has one.
    ASSERT_EQ(ReadSections(";", s), 2);
    ASSERT_TRUE(s[0].text.empty() && s[1].text.empty());
    ASSERT_EQ(ReadSections("", s), 1);
    ASSERT_TRUE(s[0].text.empty());
    ASSERT_EQ(ReadSections("0.0;#;", s), 3);
    // Splitting also scans each section, so the layout is ready together with the text.
    ASSERT_EQ(s[0].layout.digitPlaces, 2);
    ASSERT_EQ(s[1].layout.digitPlaces, 1);
    ASSERT_TRUE(s[2].text.empty());
}

TEST(FormatFloat, SectionLayout) {
    struct Layout {
        const char* section;
        int places;
        int integer;
        // Index of the first 0 among the digit places, counted across the point, or -1 if there is
        // none. In #,##0.0# the places are 0 to 5 and the first 0 is number 3.
        int firstZero;
        // One past the index of the last 0, so 0 means none; #,##0.0# gives 5, which leaves its
        // final # optional.
        int lastZeroEnd;
        bool grouping;
        bool scientific;
        // Whether the section suits the short way. Quoted text, an exponent, a literal, a second
        // point, a # behind a 0 and a lack of digit places each rule it out in these rows;
        // grouping alone does not.
        bool plain;
    };
    const Layout rows[] = {
        {"0.00", 3, 1, 0, 3, false, false, true},
        {"#,##0.00", 6, 4, 3, 6, true, false, true},
        {"#,##0.0#", 6, 4, 3, 5, true, false, false},
        {".00", 2, 0, 0, 2, false, false, true},
        {"#", 1, 1, -1, 0, false, false, true},
        {"0,00", 3, 3, 0, 3, true, false, true},
        {"#0#", 3, 3, 1, 2, false, false, false},
        {"0.0E+000", 2, 1, 0, 2, false, true, false},
        {"'0.,E+'#", 1, 1, -1, 0, false, false, false},
        {"0E0", 2, 2, 0, 2, false, false, false},
        {"0.0.0", 3, 1, 0, 3, false, false, false},
        {",.", 0, 0, -1, 0, true, false, false},
    };
    for (const Layout& row : rows) {
        SCOPED_TRACE(row.section);
        const auto layout = numtools::rtl::detail::ScanSection(row.section);
        EXPECT_EQ(layout.digitPlaces, row.places);
        EXPECT_EQ(layout.integerPlaces, row.integer);
        EXPECT_EQ(layout.firstZero, row.firstZero);
        EXPECT_EQ(layout.lastZeroEnd, row.lastZeroEnd);
        EXPECT_EQ(layout.grouping, row.grouping);
        EXPECT_EQ(layout.scientific, row.scientific);
        EXPECT_EQ(layout.plain, row.plain);
    }
}

// ---- Under a host's floating-point settings ----

// The rows above, built under the program's own settings, then formatted under a host's: every
// text the same, and the host's settings given back.
class FormatFloatInAnyFloatingState
    : public ::testing::TestWithParam<numtools::rtl::testing::HostCase> {};

TEST_P(FormatFloatInAnyFloatingState, RowsReadTheSame) {
    // The tables must exist before the settings change: many of their values are products such as
    // 0.095L * 5, which would come out with other bits under a lower precision or another rounding
    // mode, and the test would then format different numbers.
    const std::vector<Price> prices = TwoDecimalPriceRows();
    const std::vector<Rules> tables = {
        SectionsRows(),      LiteralsRows(),       FixedFormRows(),     GroupingRows(),
        RoundedToZeroRows(), ScientificFormRows(), GeneralFormatRows(), NotFiniteRows()};
    const auto& [state, newThread] = GetParam();
    const numtools::rtl::testing::HostOutcome outcome =
        numtools::rtl::testing::RunUnder(state, newThread, [&] {
            CheckPrices(prices);
            for (const Rules& rows : tables)
                CheckRules(rows);
        });
    // Compares the settings after the work with those in force when it began, so a setting that
    // formatting changes and does not restore fails here even if each text is right.
    EXPECT_EQ(outcome.after, outcome.set);
}

INSTANTIATE_TEST_SUITE_P(Host, FormatFloatInAnyFloatingState, numtools::rtl::testing::HostCases(),
                         numtools::rtl::testing::HostCaseName);

} // namespace
