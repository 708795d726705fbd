// FormatFloat on any mask, any 80-bit pattern and any two separators: a value that is not
// finite shows as INF, -INF or NAN whatever the mask; under a mask without quotes every byte
// written is a digit, a separator, a sign, an E or a literal of the mask; a second call, which
// reuses the mask read by the first, and the way without short cuts give the same text. The
// digits themselves are held against an exact reading of the value (exact_decimal.h), in fixed
// form with 0 to 20 decimals, in scientific form with 1 to 20 digits and in the general format,
// for the value and for a short value made from it. Input: 10 bytes of value, the decimal and
// the thousands separator, the mask.
#include "exact_decimal.h"
#include "fuzz_input.h"
#include "property.h"

#include "core/internal/format_float_ways.h"
#include "numtools/rtl/format_float.h"

#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::string Describe(std::string_view mask, long double value,
                     const numtools::rtl::RegionalSettings& settings, const std::string& text) {
    char number[64];
    std::snprintf(number, sizeof number, "%La", value);
    return "mask " + fuzz::Printable(mask) + "\nvalue " + number + "\nseparators " +
           fuzz::Printable({&settings.decimalSeparator, 1}) + " " +
           fuzz::Printable({&settings.thousandSeparator, 1}) + "\ntext " + fuzz::Printable(text);
}

bool HasQuotes(std::string_view mask) {
    return mask.find_first_of("'\"") != std::string_view::npos;
}

// What a quote-free mask may make appear: digit places, the decimal point, the grouping comma
// and the section separator write only digits and separators; every other byte is a literal.
std::bitset<256> WritableBytes(std::string_view mask,
                               const numtools::rtl::RegionalSettings& settings) {
    std::bitset<256> writable;
    for (const char c : std::string_view("0123456789+-E"))
        writable.set(static_cast<unsigned char>(c));
    writable.set(static_cast<unsigned char>(settings.decimalSeparator));
    writable.set(static_cast<unsigned char>(settings.thousandSeparator));
    for (const char c : mask)
        if (std::string_view("#,.;").find(c) == std::string_view::npos)
            writable.set(static_cast<unsigned char>(c));
    return writable;
}

// Raw bit patterns almost never stop on an exact half at a cut; values with few significant bits
// near one often do (0.125 through two decimals, 2.5 through none). The value's top 12 bits of
// mantissa, its sign, and an exponent folded into 2^-64 to 2^63.
long double ShortValue(long double value) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &value, 10);
    std::uint64_t mantissa;
    std::memcpy(&mantissa, raw, 8);
    mantissa = (mantissa | std::uint64_t{1} << 63) & ~((std::uint64_t{1} << 52) - 1);
    const int biased = 16383 - 64 + (raw[8] & 0x7F);
    std::memcpy(raw, &mantissa, 8);
    raw[8] = static_cast<unsigned char>(biased);
    raw[9] = static_cast<unsigned char>((biased >> 8) | (raw[9] & 0x80));
    long double result = 0;
    std::memcpy(&result, raw, 10);
    return result;
}

constexpr int kMostPlaces = 20; // beyond the 18 digits that the rounding keeps

// The formatter's digits against the exact reading, through masks of digit places alone.
void RequireExactDigits(long double value, char separator) {
    const std::optional<fuzz::Decimal> digits = fuzz::EighteenDigits(value);
    if (!digits)
        return;
    numtools::rtl::RegionalSettings settings;
    settings.decimalSeparator = separator;
    const bool negative = std::signbit(value);
    const auto check = [&](const std::string& mask, const std::string& expected) {
        const std::string text = numtools::rtl::FormatFloat(mask, value, settings);
        fuzz::Require(text == expected, "the digits are those of the exact value, rounded", [&] {
            return Describe(mask, value, settings, text) + "\nexact " + fuzz::Printable(expected);
        });
    };
    check("", fuzz::ExpectedGeneral(negative, *digits, separator));
    for (int decimals = 0; decimals <= kMostPlaces; ++decimals)
        check(decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0'),
              fuzz::ExpectedFixed(negative, *digits, decimals, separator));
    for (int places = 1; places <= kMostPlaces; ++places)
        check((places == 1 ? "0" : "0." + std::string(static_cast<std::size_t>(places - 1), '0')) +
                  "E+00",
              fuzz::ExpectedScientific(negative, *digits, places, separator));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const long double value = input.Extended();
    numtools::rtl::RegionalSettings settings;
    settings.decimalSeparator = static_cast<char>(input.Byte());
    settings.thousandSeparator = static_cast<char>(input.Byte());
    const std::string_view mask = input.Rest();
    RequireExactDigits(ShortValue(value), settings.decimalSeparator);
    RequireExactDigits(value, settings.decimalSeparator);

    const std::string text = numtools::rtl::FormatFloat(mask, value, settings);
    const auto describe = [&] { return Describe(mask, value, settings, text); };
    fuzz::Require(numtools::rtl::FormatFloat(mask, value, settings) == text,
                  "the same call gives the same text", describe);
    const numtools::rtl::detail::FormatWays longWay{.heldMask = false, .plainWay = false};
    fuzz::Require(numtools::rtl::detail::FormatFloat(mask, value, settings, longWay) == text,
                  "the short cuts give the text of the long way", describe);

    if (std::isnan(value))
        fuzz::Require(text == "NAN", "a NaN shows as NAN", describe);
    else if (std::isinf(value))
        fuzz::Require(text == (value < 0 ? "-INF" : "INF"), "an infinity shows as INF or -INF",
                      describe);
    else if (!HasQuotes(mask)) {
        const std::bitset<256> writable = WritableBytes(mask, settings);
        for (const char c : text)
            fuzz::Require(writable.test(static_cast<unsigned char>(c)),
                          "a quote-free mask writes only digits, separators, signs, E and its "
                          "literals",
                          describe);
    }
    return 0;
}
