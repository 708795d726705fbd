/*
 * Does 80-bit extended arithmetic in integers alone, so that results do not hang on the host's
 * floating-point unit. An operation first sorts its operands with KindOf and settles NaNs,
 * infinities, zeros and unsupported encodings by rule. What remains is finite and is taken apart
 * by GridOf into a 64-bit significand and a power of two, worked on exactly or with a sticky
 * remainder, and put together by Rounded. Rounding thus happens once per operation, at the end.
 * Conversions to double and to whole numbers use RoundToGrid with their own width and lowest
 * exponent.
 */
#include "numtools/rtl/soft_extended.h"

#include <cmath>
#include <cstring>

namespace numtools::rtl {
namespace {

using detail::kSoftIntegerBit;
using detail::kSoftLowestBit;
using detail::SoftU128;

// The bit just below the explicit integer bit; in a NaN it tells quiet from signaling.
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

enum class Kind { zero, finite, infinite, quietNan, signalingNan, unsupported };

// The integer bit is stored in this format, so some encodings contradict themselves: a nonzero
// exponent with that bit clear is unsupported. The opposite case, exponent 0 with the bit set,
// counts as finite.
Kind KindOf(SoftExtended x) {
    const std::uint64_t m = x.Significand();
    const int biased = x.BiasedExponent();
    if (biased == SoftExtended::kMaxExponent) {
        if ((m & kSoftIntegerBit) == 0)
            return Kind::unsupported;
        if (m == kSoftIntegerBit)
            return Kind::infinite;
        return (m & kQuietBit) != 0 ? Kind::quietNan : Kind::signalingNan;
    }
    if (biased != 0 && (m & kSoftIntegerBit) == 0)
        return Kind::unsupported;
    return m == 0 ? Kind::zero : Kind::finite;
}

bool IsNanKind(Kind kind) {
    return kind == Kind::quietNan || kind == Kind::signalingNan;
}

// The magnitude of a finite value as significand × 2^exponent. A zero exponent (subnormals and
// the pseudo-denormals that the unit accepts) has the weight of exponent 1.
detail::SoftGrid GridOf(SoftExtended x) {
    // 1.0 has significand 2^63 and an exponent field equal to the bias, which gives 2^63 × 2^-63.
    const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    return {x.Significand(), std::int64_t{biased} - SoftExtended::kExponentBias - 63};
}

// The same with the significand's top bit set.
detail::SoftGrid NormalisedGridOf(SoftExtended x) {
    detail::SoftGrid g = GridOf(x);
    // The significand must not be zero: the count would be 64, and a shift by the full width is
    // undefined. Divide settles zeros before it comes here.
    const int shift = std::countl_zero(g.significand);
    g.significand <<= shift;
    g.exponent -= shift;
    return g;
}

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromFields(kSoftIntegerBit, SoftExtended::kMaxExponent, negative);
}

// The unit's answer to an invalid operation: negative, quiet, no payload.
SoftExtended DefaultNan() {
    return SoftExtended::FromFields(kSoftIntegerBit | kQuietBit, SoftExtended::kMaxExponent, true);
}

SoftExtended Quieted(SoftExtended x) {
    return SoftExtended::FromFields(x.Significand() | kQuietBit, x.BiasedExponent(), x.Negative());
}

// The unit's choice between two operands of which at least one is a NaN: a quiet NaN before a
// signaling one, else the larger significand; the result is quiet.
SoftExtended PropagatedNan(SoftExtended a, Kind ka, SoftExtended b, Kind kb) {
    if (!IsNanKind(kb))
        return Quieted(a);
    if (!IsNanKind(ka))
        return Quieted(b);
    // Exactly one of the two is quiet here, and it wins whatever the significands; it needs no
    // quieting.
    if (ka != kb)
        return ka == Kind::quietNan ? a : b;
    // Both are of one kind here, so leaving out the quiet bit does not change which is larger.
    const std::uint64_t ma = a.Significand() & ~kQuietBit;
    const std::uint64_t mb = b.Significand() & ~kQuietBit;
    if (ma != mb)
        return Quieted(ma > mb ? a : b);
    // Equal significands: the positive one.
    return Quieted(a.Negative() ? b : a);
}

} // namespace

SoftExtended::SoftExtended(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // The 52 fraction bits move up by 11 to fill the 63 bits below the integer bit, which a double
    // only implies. A NaN keeps its payload and becomes quiet.
    if (biased == 0x7FF) {
        *this = fraction == 0 ? Infinity(negative)
                              : FromFields(kSoftIntegerBit | kQuietBit | (fraction << 11),
                                           kMaxExponent, negative);
        return;
    }
    // A subnormal double counts units of 2^-1074, so fraction 1 is the value 2^-1074 itself.
    if (biased == 0) { // zero or subnormal: exact, normalised in the wider range
        *this = Rounded(negative, fraction, -1074, false);
        return;
    }
    *this = FromFields(kSoftIntegerBit | (fraction << 11), biased - 1023 + kExponentBias, negative);
}

SoftExtended SoftExtended::FromLongDouble(long double value) noexcept {
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
    // Only the first ten bytes carry the value, significand first, then sign and exponent; the
    // rest of the long double is padding and is left unread.
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, raw, sizeof significand);
    std::memcpy(&signAndExponent, raw + 8, sizeof signAndExponent);
    return FromFields(significand, signAndExponent & 0x7FFF, (signAndExponent & 0x8000) != 0);
#else
    if (std::isnan(value)) // a wider NaN's payload has no place here: the default NaN
        return DefaultNan();
    // Zero is built here because its sign shows only through signbit: -0.0 == 0 holds too.
    if (value == 0)
        return FromFields(0, 0, std::signbit(value));
    return FromLongDoubleValue(value);
#endif
}

SoftExtended::operator double() const noexcept {
    const Kind kind = KindOf(*this);
    const std::uint64_t sign = Negative() ? std::uint64_t{1} << 63 : 0;
    switch (kind) {
    case Kind::unsupported:
        return std::bit_cast<double>(0xFFF8'0000'0000'0000u);
    case Kind::quietNan:
    case Kind::signalingNan: // the top 52 bits of the payload, quieted
        return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) |
                                     (std::uint64_t{1} << 51) |
                                     ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)));
    case Kind::infinite:
        return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    case Kind::zero:
        return std::bit_cast<double>(sign);
    case Kind::finite:
        break;
    }
    const detail::SoftGrid g = GridOf(*this);
    // 53 bits are kept, but no unit finer than 2^-1074, so a result in the subnormal range is
    // rounded once, straight to its final precision.
    const detail::SoftGrid r = detail::RoundToGrid(g.significand, g.exponent, false, 53, -1074);
    constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
    // Without the hidden bit the unit is 2^-1074, and the significand is already the fraction
    // field under a zero exponent.
    if ((r.significand & kHidden) == 0) // subnormal or zero
        return std::bit_cast<double>(sign | r.significand);
    // 1.0 arrives as 2^52 × 2^-52, which gives -52 + 52 + 1023 = 1023. The test comes after
    // rounding, so a value that rounds up past the largest double becomes infinity as well.
    const std::int64_t biased = r.exponent + 52 + 1023;
    if (biased >= 0x7FF)
        return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                                 (r.significand & (kHidden - 1)));
}

// Drops the fraction toward zero. NaNs, infinities, unsupported encodings and values out of range
// give the smallest int64.
std::int64_t SoftExtended::TruncatedToInt64() const noexcept {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    const Kind kind = KindOf(*this);
    if (kind == Kind::zero)
        return 0;
    if (kind != Kind::finite)
        return kIndefinite;
    const detail::SoftGrid g = GridOf(*this);
    std::uint64_t magnitude = 0;
    if (g.exponent >= 0) {
        // A width above 63 bits does not fit. -2^63 is caught here too, and still comes out right
        // because the value returned is that very number.
        if (g.exponent >= 64 || std::bit_width(g.significand) + g.exponent > 63)
            return kIndefinite;
        magnitude = g.significand << g.exponent;
    } else {
        // 2.5 is 5 × 2^61 with exponent -62, and the shift by 62 leaves 2. From 64 places on the
        // shift would be undefined, and the result is 0 anyway.
        magnitude = g.exponent <= -64 ? 0 : g.significand >> -g.exponent;
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return kIndefinite;
    }
    return Negative() ? -static_cast<std::int64_t>(magnitude)
                      : static_cast<std::int64_t>(magnitude);
}

SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b) noexcept {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    // Unsupported operands are tested ahead of NaNs, so one of them gives the default NaN even
    // when the other operand carries a payload.
    if (ka == Kind::unsupported || kb == Kind::unsupported)
        return DefaultNan();
    if (IsNanKind(ka) || IsNanKind(kb))
        return PropagatedNan(a, ka, b, kb);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::infinite || kb == Kind::infinite)
        return ka == Kind::zero || kb == Kind::zero ? DefaultNan() : Infinity(negative);
    if (ka == Kind::zero || kb == Kind::zero)
        return FromFields(0, 0, negative);
    const detail::SoftGrid ga = GridOf(a);
    const detail::SoftGrid gb = GridOf(b);
    // Two 64-bit significands multiply into 128 bits without loss, so nothing sticky has to be
    // passed on.
    return SoftExtended::Rounded(negative, SoftU128{ga.significand} * gb.significand,
                                 ga.exponent + gb.exponent, false);
}

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) noexcept {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported)
        return DefaultNan();
    if (IsNanKind(ka) || IsNanKind(kb))
        return PropagatedNan(a, ka, b, kb);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::infinite)
        return kb == Kind::infinite ? DefaultNan() : Infinity(negative);
    if (kb == Kind::infinite)
        return FromFields(0, 0, negative);
    // Infinite operands are gone by now: zero by zero is invalid, and any other dividend gives a
    // signed infinity.
    if (kb == Kind::zero)
        return ka == Kind::zero ? DefaultNan() : Infinity(negative);
    if (ka == Kind::zero)
        return FromFields(0, 0, negative);
    // Subnormals may have leading zeros; without normalising, the quotient could have too few bits
    // to round from.
    const detail::SoftGrid ga = NormalisedGridOf(a);
    const detail::SoftGrid gb = NormalisedGridOf(b);
    // Both significands in [2^63, 2^64): the quotient of the first × 2^64 has 64 or 65 bits;
    // one more bit for 64, so that at least one bit is dropped and the remainder is sticky.
    const SoftU128 numerator = SoftU128{ga.significand} << 64;
    SoftU128 q = numerator / gb.significand;
    SoftU128 r = numerator % gb.significand;
    // The 64 taken off makes up for the dividend's shift.
    std::int64_t exponent = ga.exponent - gb.exponent - 64;
    // For 1 ÷ 3 the quotient is 2^65 ÷ 3, which has 64 bits. It is doubled to 2^66 ÷ 3 while the
    // exponent goes from -65 to -66, so the value stays the same.
    if (q >> 64 == 0) {
        q <<= 1;
        r <<= 1;
        // The remainder was below the divisor, so twice it is below two divisors and one
        // subtraction is enough.
        if (r >= gb.significand) {
            q |= 1;
            r -= gb.significand;
        }
        --exponent;
    }
    return SoftExtended::Rounded(negative, q, exponent, r != 0);
}

std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b) noexcept {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported || IsNanKind(ka) || IsNanKind(kb))
        return std::partial_ordering::unordered;
    if (ka == Kind::zero && kb == Kind::zero)
        return std::partial_ordering::equivalent;
    // Signed magnitudes: a zero compares as positive and below every other positive value.
    const bool na = ka != Kind::zero && a.Negative();
    const bool nb = kb != Kind::zero && b.Negative();
    if (na != nb)
        return na ? std::partial_ordering::less : std::partial_ordering::greater;
    auto magnitude = [](SoftExtended x, Kind kind) {
        // The exponent of weight (1 for both 0 and 1) first, then the significand.
        const int biased =
            kind == Kind::zero ? 0 : (x.BiasedExponent() == 0 ? 1 : x.BiasedExponent());
        // With the exponent in the upper half, one integer comparison orders by exponent first and
        // by significand second.
        return (SoftU128{static_cast<std::uint64_t>(biased)} << 64) | x.Significand();
    };
    const SoftU128 ma = magnitude(a, ka);
    const SoftU128 mb = magnitude(b, kb);
    if (ma == mb)
        return std::partial_ordering::equivalent;
    // Among negatives the larger magnitude is the smaller value: for -2 and -1, ma < mb is false
    // and na is true, which gives less.
    return (ma < mb) != na ? std::partial_ordering::less : std::partial_ordering::greater;
}

namespace {

// Finite x to a whole number: rounded to nearest, ties to even, or truncated.
SoftExtended ToWhole(SoftExtended x, bool nearest) {
    const detail::SoftGrid g = GridOf(x);
    if (g.exponent >= 0) // every value from 2^63 on is whole
        return x;
    const std::int64_t drop = -g.exponent;
    SoftU128 whole = 0;
    // With unit exponent 0 as the lowest, the rounding falls on whole numbers: 2.5 gives 2 and 3.5
    // gives 4.
    if (nearest)
        whole = detail::RoundToGrid(g.significand, g.exponent, false, 64, 0).significand;
    else
        whole = drop >= 64 ? 0 : g.significand >> drop;
    // The whole number has its final value already; this only puts it back into the format with
    // the sign of x.
    return SoftExtended::Rounded(x.Negative(), whole, 0, false);
}

SoftExtended ToWhole(SoftExtended x, Kind kind, bool nearest) {
    if (IsNanKind(kind))
        return Quieted(x);
    if (kind == Kind::unsupported)
        return DefaultNan();
    // Zeros and infinities come back unchanged, sign included.
    if (kind != Kind::finite)
        return x;
    return ToWhole(x, nearest);
}

} // namespace

SoftExtended SoftExtended::NearbyInt(SoftExtended x) noexcept {
    return ToWhole(x, KindOf(x), true);
}

SoftExtended SoftExtended::Trunc(SoftExtended x) noexcept {
    return ToWhole(x, KindOf(x), false);
}

SoftExtended SoftExtended::ScaleByTwo(SoftExtended x, int power) noexcept {
    const Kind kind = KindOf(x);
    if (IsNanKind(kind))
        return Quieted(x);
    if (kind == Kind::unsupported)
        return DefaultNan();
    if (kind != Kind::finite)
        return x;
    const detail::SoftGrid g = GridOf(x);
    // The significand is handed on as it is and only the exponent moves, so bits can be lost only
    // where the result leaves the normal range.
    return SoftExtended::Rounded(x.Negative(), g.significand, g.exponent + power, false);
}

} // namespace numtools::rtl
