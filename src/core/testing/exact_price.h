#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numtools::rtl::testing {

// The exact price of a call, milliseconds × 0.052 or 0.095 ÷ 60000 in cents, rounded half up and
// written "euros,cents" as the price field shows it under a comma: worked out in integers alone,
// so that it checks the extended arithmetic instead of repeating it. The text lives in buffer.
inline std::string_view ExactPriceText(std::int64_t milliseconds, bool offPeak,
                                       char (&buffer)[32]) {
    const std::int64_t cents = (milliseconds * (offPeak ? 52 : 95) * 100 + 30'000'000) / 60'000'000;
    char* out = std::to_chars(buffer, buffer + sizeof buffer - 3, cents / 100).ptr;
    *out++ = ',';
    *out++ = static_cast<char>('0' + cents % 100 / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return {buffer, static_cast<std::size_t>(out - buffer)};
}

} // namespace numtools::rtl::testing
