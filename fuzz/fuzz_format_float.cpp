// FormatFloat on any mask, any 80-bit pattern and any two separators: a value that is not
// finite shows as INF, -INF or NAN whatever the mask; under a mask without quotes every byte
// written is a digit, a separator, a sign, an E or a literal of the mask; a second call, which
// reuses the mask read by the first, and the way without short cuts give the same text. Input:
// 10 bytes of value, the decimal and the thousands separator, the mask.
#include "fuzz_input.h"
#include "property.h"

#include "rtl/format_float.h"
#include "rtl/internal/format_float_ways.h"

#include <bitset>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::string Describe(std::string_view mask, long double value,
                     const rtl::RegionalSettings& settings, const std::string& text) {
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
std::bitset<256> WritableBytes(std::string_view mask, const rtl::RegionalSettings& settings) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const long double value = input.Extended();
    rtl::RegionalSettings settings;
    settings.decimalSeparator = static_cast<char>(input.Byte());
    settings.thousandSeparator = static_cast<char>(input.Byte());
    const std::string_view mask = input.Rest();

    const std::string text = rtl::FormatFloat(mask, value, settings);
    const auto describe = [&] { return Describe(mask, value, settings, text); };
    fuzz::Require(rtl::FormatFloat(mask, value, settings) == text,
                  "the same call gives the same text", describe);
    const rtl::detail::FormatWays longWay{.heldMask = false, .plainWay = false};
    fuzz::Require(rtl::detail::FormatFloat(mask, value, settings, longWay) == text,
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
