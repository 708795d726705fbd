#pragma once

#include "numtools/rtl/extended.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

// Values of the 80-bit extended format for tests, carried as long double: every value of the
// format is a long double exactly, both where long double is that format (x86) and where it is
// wider (arm64's 128 bits). long double's own limits and neighbours are those of the wider
// format there, which the program never holds; these are the format's, on every machine.
namespace numtools::rtl::testing {

// The limits of the extended format, as std::numeric_limits<long double> names them on x86.
struct ExtendedLimits {
    static constexpr long double max() { return 0x1.fffffffffffffffep16383L; }
    static constexpr long double lowest() { return -max(); }
    static constexpr long double min() { return 0x1p-16382L; }
    static constexpr long double denorm_min() { return 0x1p-16445L; }
    static constexpr long double epsilon() { return 0x1p-63L; }
    static constexpr long double infinity() { return std::numeric_limits<long double>::infinity(); }
    static constexpr long double quiet_NaN() {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    static constexpr long double signaling_NaN() {
        return std::numeric_limits<long double>::signaling_NaN();
    }
};

// The value that an Extended holds, exactly; a template, so that only the branch of the type
// that Extended is on this machine is compiled.
template <typename Type> [[nodiscard]] long double ExactlyAsLongDouble(Type value) {
    if constexpr (std::is_same_v<Type, long double>) {
        return value;
    } else {
        const SoftExtended x(value);
        long double magnitude = std::numeric_limits<long double>::infinity();
        if (x.IsNan())
            magnitude = std::numeric_limits<long double>::quiet_NaN();
        else if (!x.IsInf())
            magnitude =
                std::ldexp(static_cast<long double>(x.Significand()),
                           std::max(x.BiasedExponent(), 1) - SoftExtended::kExponentBias - 63);
        return x.Negative() ? -magnitude : magnitude;
    }
}

[[nodiscard]] inline long double AsLongDouble(Extended value) {
    return ExactlyAsLongDouble(value);
}

// The extended value nearest to x, as the program would hold it.
[[nodiscard]] inline long double RoundedToExtended(long double x) {
    return AsLongDouble(Extended(x));
}

// The next extended value after x toward `toward`, as std::nextafter on x86: one unit in the
// 64th bit of the significand, a half unit where going toward zero leaves a power of two.
[[nodiscard]] inline long double NextAfter(long double x, long double toward) {
    if (std::isnan(x) || std::isnan(toward))
        return x + toward;
    if (x == toward)
        return toward;
    if (x == 0)
        return toward > 0 ? ExtendedLimits::denorm_min() : -ExtendedLimits::denorm_min();
    int exponent = 0;
    const long double fraction = std::frexp(x, &exponent); // |fraction| in [0.5, 1)
    const int smallestNormal = -16381;                     // frexp's exponent of min()
    int place = std::max(exponent, smallestNormal) - 64;
    const bool towardZero = (toward > x) == (x < 0);
    if (towardZero && std::fabs(fraction) == 0.5L && exponent > smallestNormal)
        --place;
    const long double step = std::ldexp(1.0L, place);
    const long double next = toward > x ? x + step : x - step;
    if (std::fabs(next) > ExtendedLimits::max())
        return next > 0 ? ExtendedLimits::infinity() : -ExtendedLimits::infinity();
    return next;
}

} // namespace numtools::rtl::testing
