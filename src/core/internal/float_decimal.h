#pragma once

// The rounding of the mask formatting: a magnitude brought to an integer of 18
// decimal digits, then cut at a given position with halves raised. Internal to the formatter;
// declared here so that the tests can reach the pieces.

#include "numtools/rtl/extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numtools::rtl::detail {

// The fields of an 80-bit extended value, read from its encoding.
struct ExtendedParts {
    std::uint64_t mantissa = 0; // with its explicit integer bit
    int biasedExponent = 0;     // 0 to 0x7FFF
    bool negative = false;
};

inline ExtendedParts PartsOf(const SoftExtended& value) {
    return {value.Significand(), value.BiasedExponent(), value.Negative()};
}

inline ExtendedParts PartsOf(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof value);
    std::uint64_t mantissa;
    std::uint16_t signAndExponent;
    std::memcpy(&mantissa, raw, sizeof mantissa);
    std::memcpy(&signAndExponent, raw + 8, sizeof signAndExponent);
    return {mantissa, signAndExponent & 0x7FFF, (signAndExponent & 0x8000) != 0};
}

enum class ValueKind { Zero, Finite, Infinite, NaN };

// As the FPU takes them: encodings that it refuses as operands (a normal exponent without the
// integer bit, pseudo-infinities and pseudo-NaNs) count as NaNs.
inline ValueKind KindOf(const ExtendedParts& parts) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (parts.biasedExponent == 0x7FFF)
        return parts.mantissa == kIntegerBit ? ValueKind::Infinite : ValueKind::NaN;
    if (parts.biasedExponent != 0 && (parts.mantissa & kIntegerBit) == 0)
        return ValueKind::NaN;
    return parts.mantissa == 0 ? ValueKind::Zero : ValueKind::Finite;
}

// A magnitude as decimal digits: 0.d1 d2 ... dn × 10^exponent, d1 not '0', no trailing '0'.
// count == 0 is zero (exponent 0).
struct DecimalDigits {
    std::array<char, 20> digits;
    int count = 0;
    int exponent = 0;
};

// The first step of the rounding: magnitude = n × 10^(exponent - 18) with n an integer of 18 digits
// (10^17 <= n < 10^18), or n == 0 for zero.
struct Scaled18 {
    std::uint64_t n = 0;
    int exponent = 0;
};

// magnitude × 10^k, correctly rounded to extended precision (round to nearest, ties to even).
// For |k| <= 27 one multiplication or division by the exact power of ten; otherwise the exact
// product, computed with integers, rounded once. The result must be a normal number.
Extended ScaleByPowerOfTen(Extended magnitude, int k);

// The same through the integer route for every k, so that the tests can compare the two.
Extended ScaleByPowerOfTenExact(Extended magnitude, int k);

// The magnitude of a finite value (its sign is ignored) scaled by the power of ten that brings
// it to [10^17, 10^18) (the correctly rounded product of ScaleByPowerOfTen) and rounded to an
// integer, ties to even. Zero, and anything that is not a finite number, gives n == 0.
Scaled18 ScaleTo18Digits(Extended value);
Scaled18 ScaleTo18Digits(const ExtendedParts& parts);

enum class CutResult {
    Kept,       // some significant digit is left
    Zero,       // nothing is left (or the value was zero)
    ZeroBehind, // nothing is left, the first digit stood right behind the cut and was below 5
};

// The second step: keeps the first `keep` of the 18 digits, i.e. rounds to (keep - exponent)
// decimals: a first dropped digit of 5 or more raises the last kept digit, carrying as far as
// needed (a carry out of the first digit adds a digit). keep >= 18 keeps them all. A zero
// result has count 0 and exponent 0.
CutResult CutDigits(const Scaled18& number, std::int64_t keep, DecimalDigits& out);

__extension__ typedef unsigned __int128 U128;

// 10^j for j from 0 to 18.
inline constexpr auto kPowersOfTenU64 = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

inline std::uint64_t PowerOfTen(int j) {
    return kPowersOfTenU64[static_cast<std::size_t>(j)];
}

// n / 10^j for n < 2^60 (every 18-digit integer) and j from 0 to 17, without a division:
// with l = ceil(log2 10^j) and m = ceil(2^(60 + l) / 10^j), floor(n × m / 2^(60 + l)) is
// floor(n / 10^j) for every n < 2^60 (the error of m, below 10^j, adds less than 2^-l <=
// 10^-j). A division by a variable costs several times more, and a switch over constants
// mispredicts. Every shown price cuts its digits through here; guarded by
// bench/bench_format_float.cpp and bench/exhaustive_prices.cpp in make bench.
struct Reciprocal {
    std::uint64_t multiplier;
    int shift;
};

inline constexpr auto kReciprocals = [] {
    std::array<Reciprocal, 18> table{};
    table[0] = {1, 0};
    for (std::size_t j = 1; j < 18; ++j) {
        const std::uint64_t d = kPowersOfTenU64[j];
        int l = 0;
        while ((U128{1} << l) < d)
            ++l;
        const U128 power = U128{1} << (60 + l);
        table[j] = {static_cast<std::uint64_t>((power + d - 1) / d), 60 + l};
    }
    return table;
}();

inline std::uint64_t DivideByPowerOfTen(std::uint64_t n, int j) {
    const Reciprocal& r = kReciprocals[static_cast<std::size_t>(j)];
    return static_cast<std::uint64_t>((U128{n} * r.multiplier) >> r.shift);
}

// The first `keep` (1 to 17) of the 18 digits as an integer, the first dropped digit of 5 or
// more raising the last kept one: number.n / 10^(18 - keep) rounded half up, which may give
// 10^keep. number.n must not be 0. The rounding of CutDigits.
inline std::uint64_t KeptDigits(const Scaled18& number, int keep) {
    const int dropped = 18 - keep;
    const std::uint64_t unit = PowerOfTen(dropped);
    const std::uint64_t kept = DivideByPowerOfTen(number.n, dropped);
    // Raised when the first dropped digit is 5 or more (no branch: as good as random).
    return kept + static_cast<std::uint64_t>(number.n - kept * unit >= unit / 2);
}

// All 18 digits, trailing zeros dropped.
DecimalDigits ToDecimal18(Extended magnitude);

} // namespace numtools::rtl::detail
