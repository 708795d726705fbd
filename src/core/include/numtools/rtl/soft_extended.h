#pragma once

// An 80-bit extended number computed with integers: a 64-bit significand with an explicit
// integer bit, a 15-bit exponent and a sign, as the x87 unit stores them. Prices and the numeric
// label's value are such numbers, and their last bit decides how a half rounds on screen; where
// long double is some other format (arm64's is 128 bits wide) this type takes its place, so that
// every architecture shows the same characters. Each operation gives the bits that the x87 unit
// gives with 64-bit precision, rounding to nearest with ties to even, and every exception masked
// (the program's floating-point environment): subnormal results, infinities on overflow, NaNs
// propagated and quieted as the unit does, the default NaN for an invalid operation. Encodings
// that the unit refuses as operands (a nonzero exponent without the integer bit) are taken as
// NaNs; no operation produces one.
//
// It has exactly the operations that the program uses: construction from integers, doubles and
// long double constants, multiplication, division, comparison, conversion to double and to
// integers, rounding to a whole number, scaling by a power of two and the classification.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace numtools::rtl {

namespace detail {

__extension__ typedef unsigned __int128 SoftU128;

// The exponent of the last significand bit of the subnormals and the smallest normals.
inline constexpr std::int64_t kSoftLowestBit = 1 - 16383 - 63;
inline constexpr std::uint64_t kSoftIntegerBit = std::uint64_t{1} << 63;

// A magnitude on a binary grid: significand × 2^exponent.
struct SoftGrid {
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
};

// (sig + a sticky amount below its last bit) × 2^exponent, rounded to nearest with ties to even
// on the grid of `precision` significant bits whose last bit is never below 2^lowestBit. The
// result's significand is below 2^precision; it has its top bit exactly when it is normal.
// A sticky amount needs at least one bit to be dropped, which the callers see to.
constexpr SoftGrid RoundToGrid(SoftU128 sig, std::int64_t exponent, bool sticky, int precision,
                               std::int64_t lowestBit) {
    if (sig == 0)
        return {0, lowestBit};
    const auto width = static_cast<std::int64_t>(
        sig >> 64 != 0 ? 64 + std::bit_width(static_cast<std::uint64_t>(sig >> 64))
                       : std::bit_width(static_cast<std::uint64_t>(sig)));
    std::int64_t drop = width - precision;
    if (lowestBit - exponent > drop)
        drop = lowestBit - exponent;
    if (drop <= 0) // exact: no bit leaves
        return {static_cast<std::uint64_t>(sig << -drop), exponent + drop};
    if (drop > 128) // below half the grid's unit
        return {0, exponent + drop};
    const SoftU128 kept = drop == 128 ? 0 : sig >> drop;
    const SoftU128 rest = drop == 128 ? sig : sig - (kept << drop);
    const SoftU128 half = SoftU128{1} << (drop - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    SoftU128 rounded = kept + (up ? 1 : 0);
    std::int64_t at = exponent + drop;
    if (rounded >> precision != 0) { // 11...1 went up to 100...0
        rounded >>= 1;
        ++at;
    }
    return {static_cast<std::uint64_t>(rounded), at};
}

} // namespace detail

class SoftExtended {
public:
    static constexpr int kExponentBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF; // infinities and NaNs

    constexpr SoftExtended() = default; // +0

    // Exact, as every integer of 64 bits is.
    template <std::integral Integer> constexpr SoftExtended(Integer value) noexcept {
        std::uint64_t magnitude = 0;
        bool negative = false;
        if constexpr (std::is_signed_v<Integer>) {
            negative = value < 0;
            magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                 : static_cast<std::uint64_t>(value);
        } else {
            magnitude = value;
        }
        *this = Rounded(negative, magnitude, 0, false);
    }

    // Exact; a NaN is quieted, as the unit's load does.
    SoftExtended(double value) noexcept;

    // The long double nearest, rounded once: exact on x86-64, where long double is this very
    // format, and for every constant of the program written with at most 64 significant bits.
    // In a constant expression a NaN comes out as the default NaN and -0 as +0.
    constexpr SoftExtended(long double value) noexcept {
        if (std::is_constant_evaluated())
            *this = FromLongDoubleValue(value);
        else
            *this = FromLongDouble(value);
    }

    static constexpr SoftExtended FromFields(std::uint64_t significand, int biasedExponent,
                                             bool negative) noexcept {
        SoftExtended x;
        x.significand_ = significand;
        x.signAndExponent_ =
            static_cast<std::uint16_t>((biasedExponent & 0x7FFF) | (negative ? 0x8000 : 0));
        return x;
    }

    constexpr std::uint64_t Significand() const noexcept { return significand_; }
    constexpr int BiasedExponent() const noexcept { return signAndExponent_ & 0x7FFF; }
    constexpr bool Negative() const noexcept { return (signAndExponent_ & 0x8000) != 0; }

    // Rounded to nearest, ties to even; subnormal doubles and infinities where the range ends.
    explicit operator double() const noexcept;

    // Truncated toward zero, as a C++ conversion is; only values whose whole part fits the
    // target are meant (out of range, as NaN, the 64-bit result is the unit's "integer
    // indefinite", the lowest value).
    template <std::integral Integer> explicit operator Integer() const noexcept {
        return static_cast<Integer>(TruncatedToInt64());
    }

    friend SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
        return Multiply(a, b);
    }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept { return Divide(a, b); }
    SoftExtended& operator*=(SoftExtended b) noexcept { return *this = Multiply(*this, b); }
    SoftExtended& operator/=(SoftExtended b) noexcept { return *this = Divide(*this, b); }

    // A NaN is unordered, so equal to nothing; -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b) noexcept {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept {
        return Compare(a, b);
    }

    static SoftExtended Multiply(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended Divide(SoftExtended a, SoftExtended b) noexcept;
    static std::partial_ordering Compare(SoftExtended a, SoftExtended b) noexcept;
    // Ties to even, as in the program's floating-point environment; a NaN is quieted.
    static SoftExtended NearbyInt(SoftExtended x) noexcept;
    static SoftExtended Trunc(SoftExtended x) noexcept;
    // x × 2^power, rounded once (subnormal results, infinities on overflow).
    static SoftExtended ScaleByTwo(SoftExtended x, int power) noexcept;

    constexpr bool IsNan() const noexcept {
        return BiasedExponent() == kMaxExponent ? significand_ != detail::kSoftIntegerBit
                                                : Unsupported();
    }
    constexpr bool IsInf() const noexcept {
        return BiasedExponent() == kMaxExponent && significand_ == detail::kSoftIntegerBit;
    }
    constexpr SoftExtended Abs() const noexcept {
        return FromFields(significand_, BiasedExponent(), false);
    }

    // sig × 2^exponent (plus a sticky amount) rounded to this format; infinity on overflow.
    static constexpr SoftExtended Rounded(bool negative, detail::SoftU128 sig,
                                          std::int64_t exponent, bool sticky) noexcept {
        const detail::SoftGrid r =
            detail::RoundToGrid(sig, exponent, sticky, 64, detail::kSoftLowestBit);
        if ((r.significand & detail::kSoftIntegerBit) == 0) // zero or subnormal
            return FromFields(r.significand, 0, negative);
        const std::int64_t biased = r.exponent + 63 + kExponentBias;
        if (biased >= kMaxExponent)
            return FromFields(detail::kSoftIntegerBit, kMaxExponent, negative);
        return FromFields(r.significand, static_cast<int>(biased), negative);
    }

private:
    // A nonzero exponent without the integer bit.
    constexpr bool Unsupported() const noexcept {
        return BiasedExponent() != 0 && (significand_ & detail::kSoftIntegerBit) == 0;
    }

    // By arithmetic alone, for constant expressions and for a long double of another format.
    static constexpr SoftExtended FromLongDoubleValue(long double value) noexcept {
        if (value != value)
            return FromFields(detail::kSoftIntegerBit | (std::uint64_t{1} << 62), kMaxExponent,
                              true);
        const bool negative = value < 0;
        long double a = negative ? -value : value;
        if (a == 0)
            return {};
        if (a > std::numeric_limits<long double>::max())
            return FromFields(detail::kSoftIntegerBit, kMaxExponent, negative);
        // Brought to [2^63, 2^64) by powers of two, which are exact.
        std::int64_t exponent = 0;
        while (a >= 0x1p64L) {
            const bool far = a >= 0x1p128L;
            a *= far ? 0x1p-64L : 0.5L;
            exponent += far ? 64 : 1;
        }
        while (a < 0x1p63L) {
            const bool far = a < 0x1p-1L;
            a *= far ? 0x1p64L : 2.0L;
            exponent -= far ? 64 : 1;
        }
        // Its top 64 bits and the next 64: every bit of a significand of up to 128 bits.
        const auto high = static_cast<std::uint64_t>(a);
        const auto low = static_cast<std::uint64_t>((a - static_cast<long double>(high)) * 0x1p64L);
        return Rounded(negative, (detail::SoftU128{high} << 64) | low, exponent - 64, false);
    }

    static SoftExtended FromLongDouble(long double value) noexcept;
    std::int64_t TruncatedToInt64() const noexcept;

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

inline bool IsNan(SoftExtended x) {
    return x.IsNan();
}
inline bool IsInf(SoftExtended x) {
    return x.IsInf();
}
inline bool SignBit(SoftExtended x) {
    return x.Negative();
}
inline SoftExtended Fabs(SoftExtended x) {
    return x.Abs();
}
inline SoftExtended NearbyInt(SoftExtended x) {
    return SoftExtended::NearbyInt(x);
}
inline SoftExtended Trunc(SoftExtended x) {
    return SoftExtended::Trunc(x);
}
inline SoftExtended Multiply(SoftExtended x, SoftExtended y) {
    return x * y;
}
inline double ToDouble(SoftExtended x) {
    return static_cast<double>(x);
}
inline SoftExtended ScaleByTwo(SoftExtended x, int power) {
    return SoftExtended::ScaleByTwo(x, power);
}

} // namespace numtools::rtl
