#include "core/internal/float_decimal.h"

#include "core/internal/floating_point_scope.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

namespace numtools::rtl::detail {
namespace {

// The scaling must be the correctly rounded product magnitude × 10^k. 10^k is exact
// in a 64-bit significand up to k = 27 (5^27 < 2^64), so for |k| <= 27 a single multiplication
// or division by the table entry, rounded once by the FPU, is that product. Powers beyond
// would already be rounded, and a second rounding of the product could differ from the
// correct one; those k (magnitudes below about 1e-10 or above about 1e45, never a price) take
// the exact integer route below. The FPU runs in its default mode: 64-bit precision, round to
// nearest, ties to even, the environment every result of this layer is defined in.
//
// For 0 <= k <= 27 and a normal magnitude m × 2^e, ScaleTo18Digits forms the same product in
// integers (ScaledIntegerFast): m × 5^k is exact in 128 bits, and its rounding to 64 bits is
// the FPU's rounding of the product. Prices take that route; it saves the FPU's conversions,
// which cost more than the whole of the arithmetic. The tests hold all three routes equal.
constexpr int kLargestExactPower = 27;
constexpr Extended kPowersOfTen[kLargestExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

constexpr Extended kLow = 1e17L;  // smallest 18-digit integer
constexpr Extended kHigh = 1e18L; // one above the largest

// magnitude = mantissa × 2^exponent, read from the 80-bit encoding (extended.h guarantees it).
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary Decompose(const ExtendedParts& parts) {
    // Subnormals (biased 0) have the exponent of the smallest normal, without the integer bit.
    const int biased = parts.biasedExponent == 0 ? 1 : parts.biasedExponent;
    return {parts.mantissa, biased - 16383 - 63};
}

Binary Decompose(Extended magnitude) {
    return Decompose(PartsOf(magnitude));
}

// ---- Unsigned integers of any size, little-endian 64-bit limbs, for the exact route. ----

using Limbs = std::vector<std::uint64_t>;

void Trim(Limbs& a) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

std::uint64_t MultiplyAdd(Limbs& a, std::uint64_t factor) { // a *= factor; returns the carry
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : a) {
        const U128 t = U128{limb} * factor + carry;
        limb = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    return carry;
}

void MultiplySmall(Limbs& a, std::uint64_t factor) {
    if (const std::uint64_t carry = MultiplyAdd(a, factor); carry != 0)
        a.push_back(carry);
}

Limbs PowerOfFive(int n, std::uint64_t start) {                  // start × 5^n
    constexpr std::uint64_t kFiveToThe27 = 7450580596923828125u; // the largest below 2^64
    Limbs a{start};
    a.reserve(static_cast<std::size_t>(n) * 37 / 1600 + 3); // 64 bits hold 27.56 fives
    for (; n >= 27; n -= 27)
        MultiplySmall(a, kFiveToThe27);
    std::uint64_t rest = 1;
    for (; n > 0; --n)
        rest *= 5;
    MultiplySmall(a, rest);
    Trim(a);
    return a;
}

std::int64_t BitLength(const Limbs& a) { // a trimmed
    if (a.empty())
        return 0;
    return std::int64_t(a.size() - 1) * 64 + std::bit_width(a.back());
}

std::uint64_t LimbAt(const Limbs& a, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < a.size() ? a[static_cast<std::size_t>(i)] : 0;
}

std::uint64_t BitsFrom(const Limbs& a, std::int64_t shift) { // bits [shift, shift + 64)
    const std::int64_t limb = shift / 64;
    const int part = static_cast<int>(shift % 64);
    if (part == 0)
        return LimbAt(a, limb);
    return (LimbAt(a, limb) >> part) | (LimbAt(a, limb + 1) << (64 - part));
}

bool AnyBitBelow(const Limbs& a, std::int64_t i) {
    const std::int64_t whole = i / 64;
    for (std::int64_t k = 0; k < whole; ++k)
        if (LimbAt(a, k) != 0)
            return true;
    const int part = static_cast<int>(i % 64);
    return part != 0 && (LimbAt(a, whole) & ((std::uint64_t{1} << part) - 1)) != 0;
}

Limbs ShiftLeft(std::uint64_t v, std::int64_t n) { // v × 2^n
    const auto whole = static_cast<std::size_t>(n / 64);
    const int part = static_cast<int>(n % 64);
    Limbs r(whole + 2, 0);
    r[whole] = v << part;
    r[whole + 1] = part == 0 ? 0 : v >> (64 - part);
    Trim(r);
    return r;
}

int Compare(const Limbs& a, const Limbs& b) { // both trimmed
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t k = a.size(); k-- > 0;)
        if (a[k] != b[k])
            return a[k] < b[k] ? -1 : 1;
    return 0;
}

void Subtract(Limbs& a, const Limbs& b) { // a -= b, a >= b
    std::uint64_t borrow = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const std::uint64_t subtrahend = k < b.size() ? b[k] : 0;
        const std::uint64_t t = a[k] - subtrahend - borrow;
        borrow = (a[k] < subtrahend || (a[k] == subtrahend && borrow != 0)) ? 1 : 0;
        a[k] = t;
    }
    Trim(a);
}

// (top + a fraction) × 2^scale rounded to 64 significant bits, to nearest, ties to even; the
// fraction compares with one half as `half` says (-1 below, 0 equal, 1 above). top >= 2^63.
Extended RoundedToExtended(std::uint64_t top, int half, std::int64_t scale) {
    if (half > 0 || (half == 0 && (top & 1u) != 0)) {
        if (++top == 0) {
            top = std::uint64_t{1} << 63;
            ++scale;
        }
    }
    return ScaleByTwo(Extended(top), static_cast<int>(scale));
}

// a × 2^scale rounded to 64 significant bits, to nearest, ties to even.
Extended ToExtended(const Limbs& a, std::int64_t scale) {
    const std::int64_t length = BitLength(a);
    if (length <= 64)
        return ScaleByTwo(Extended(LimbAt(a, 0)), static_cast<int>(scale));
    const std::int64_t shift = length - 64;
    const bool halfBit = ((BitsFrom(a, shift - 1) & 1u) != 0);
    const int half = !halfBit ? -1 : AnyBitBelow(a, shift - 1) ? 1 : 0;
    return RoundedToExtended(BitsFrom(a, shift), half, shift + scale);
}

// Under the slow route's floating-point scope already: the unit's own rounding, without
// numtools::rtl::NearbyInt's second scope.
[[maybe_unused]] long double WholeInScope(long double x) {
    return std::nearbyint(x);
}
[[maybe_unused]] SoftExtended WholeInScope(SoftExtended x) {
    return SoftExtended::NearbyInt(x);
}

// Round half to even of x in [0, 2^63), the rounding of the program's floating-point
// environment.
std::uint64_t RoundHalfEven(Extended x) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(WholeInScope(x)));
}

constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kLargestExactPower + 1> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

enum class Scaled { Below, InRange, Above, NotHere };

// The FPU's product magnitude × 10^k (k in 0..27, magnitude normal: mantissa m with its top
// bit set), rounded to nearest integer with ties to even, in integers alone: m × 5^k is
// exact in 128 bits; rounding it to 64 significant bits is what the FPU's multiplication by
// the exact 10^k = 5^k × 2^k does. Much faster than the FPU's conversion to an integer.
Scaled ScaledIntegerFast(std::uint64_t m, int e, int k, std::uint64_t& n) {
    if (k < 0 || k > kLargestExactPower)
        return Scaled::NotHere;
    // m × 5^k < 2^64 × 5^27 < 2^127: the high half is below 2^63, so `drop` is 1 to 63 and the
    // dropped bits are in the low half.
    const U128 p = U128{m} * kPowersOfFive[static_cast<std::size_t>(k)];
    const auto high = static_cast<std::uint64_t>(p >> 64);
    const auto low = static_cast<std::uint64_t>(p);
    std::uint64_t r = low; // m >= 2^63, so p has 64 bits or more
    int s = e + k;         // the product is r × 2^s
    if (high != 0) {
        const int drop = std::bit_width(high);
        r = (low >> drop) | (high << (64 - drop));
        const std::uint64_t rest = low & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        s += drop;
        // Up when above the half, or at it with r odd: without a branch, since the dropped
        // bits of a price are as good as random.
        r += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & r & 1u);
        if (r == 0) { // 2^64 - 1 went up
            r = std::uint64_t{1} << 63;
            ++s;
        }
    }
    // The product r × 2^s, to an integer: its floor q and the bits of its fraction.
    if (s > 0 || s < -63)
        return Scaled::NotHere;
    const int t = -s;
    const std::uint64_t q = t == 0 ? r : r >> t;
    const std::uint64_t rest = t == 0 ? 0 : r & ((std::uint64_t{1} << t) - 1);
    if (q < kPowersOfTenU64[17]) // the product is below 10^17 exactly when its floor is
        return Scaled::Below;
    if (q > kPowersOfTenU64[18] || (q == kPowersOfTenU64[18] && rest != 0))
        return Scaled::Above;
    // Round half to even; t == 0 leaves no fraction (rest == 0, never above a half of 0).
    const std::uint64_t half = t == 0 ? 1 : std::uint64_t{1} << (t - 1);
    n = q + (static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & q & 1u));
    return Scaled::InRange;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

} // namespace

Extended ScaleByPowerOfTenExact(Extended magnitude, int k) {
    const Binary b = Decompose(magnitude);
    if (b.mantissa == 0)
        return Extended(0);
    if (k >= 0) // m × 2^e × 10^k = (m × 5^k) × 2^(e + k), exact in integers
        return ToExtended(PowerOfFive(k, b.mantissa), std::int64_t{b.exponent} + k);

    // m × 2^e / 10^j = (m × 2^t / 5^j) × 2^(e - j - t). With t chosen so that the quotient
    // q = floor(m × 2^t / 5^j) has exactly 64 bits, the remainder r places the fraction
    // against one half (2r against 5^j), which is all the rounding needs.
    const int j = -k;
    Limbs divisor = PowerOfFive(j, 1);
    // A divisor of 64 bits or fewer (j <= 27) is widened to 65 bits; its power of two goes
    // into the scale.
    std::int64_t widened = 0;
    if (BitLength(divisor) < 65) {
        widened = 65 - BitLength(divisor);
        divisor = ShiftLeft(divisor[0], widened);
    }
    const std::int64_t divisorBits = BitLength(divisor);
    const std::uint64_t top = BitsFrom(divisor, divisorBits - 64); // divisor's top 64 bits
    const bool lowZero = !AnyBitBelow(divisor, divisorBits - 64);
    const std::uint64_t m = b.mantissa << (64 - std::bit_width(b.mantissa));
    // m × 2^(divisorBits - 1) has 63 bits more than the divisor: the quotient has 64 bits
    // when that is at least 2^63 × divisor, i.e. when m is at least the divisor's top 64 bits
    // followed by its lower bits as a fraction; otherwise one more bit of shift gives them.
    const bool atLeast = m > top || (m == top && lowZero);
    const std::int64_t shift = divisorBits - (atLeast ? 1 : 0); // m × 2^shift = numerator
    // q lies within 2 below m × 2^(shift - divisorBits + 64) / top.
    const int up = static_cast<int>(shift - (divisorBits - 64));
    U128 estimate = (U128{m} << up) / top;
    if (estimate > ~std::uint64_t{0})
        estimate = ~std::uint64_t{0};
    auto q = static_cast<std::uint64_t>(estimate);
    const Limbs numerator = ShiftLeft(m, shift);
    Limbs product = divisor;
    MultiplySmall(product, q);
    Trim(product);
    while (Compare(product, numerator) > 0) {
        Subtract(product, divisor);
        --q;
    }
    Limbs remainder = numerator;
    Subtract(remainder, product);
    MultiplySmall(remainder, 2);
    Trim(remainder);
    const int half = Compare(remainder, divisor);
    // m was shifted left by (64 - width) to normalise it: undo that in the scale.
    const std::int64_t normalised = 64 - std::bit_width(b.mantissa);
    return RoundedToExtended(q, half, std::int64_t{b.exponent} - normalised - j - shift + widened);
}

Extended ScaleByPowerOfTen(Extended magnitude, int k) {
    if (k >= 0 && k <= kLargestExactPower)
        return magnitude * kPowersOfTen[k];
    if (k < 0 && k >= -kLargestExactPower)
        return magnitude / kPowersOfTen[-k];
    return ScaleByPowerOfTenExact(magnitude, k);
}

Scaled18 ScaleTo18Digits(Extended value) {
    return ScaleTo18Digits(PartsOf(value));
}

namespace {

// n, an integer of [10^17, 10^18], and the k that scaled to it, as a Scaled18.
Scaled18 Make18(std::uint64_t n, int k) {
    assert(n >= kPowersOfTenU64[17] && n <= kPowersOfTenU64[18]);
    if (n == kPowersOfTenU64[18]) { // rounded up to 10^18: nineteen digits "1000..."
        n /= 10;
        --k;
    }
    return {n, 18 - k};
}

// The general route of ScaleTo18Digits, through the FPU or the exact integers: subnormals, and
// magnitudes beyond 10^17 or below 1 / 10^10. Kept out of the short route, which it would slow.
// The formatter's one piece of floating point, so the one that holds the floating-point scope:
// the short route, in integers, needs none and is timed by the nanosecond.
[[gnu::noinline]] Scaled18 ScaleTo18DigitsSlowly(const Binary& b, int k) {
    using Scope = FloatingPointScope<Extended>;
    const Scope scope;
    const Extended magnitude = ScaleByTwo(Extended(Scope::Ordered(b.mantissa)), b.exponent);
    std::uint64_t n = 0;
    for (int guard = 0; guard < 8; ++guard) {
        const Extended scaled = ScaleByPowerOfTen(magnitude, k);
        if (scaled < kLow) {
            ++k;
        } else if (scaled > kHigh) {
            --k;
        } else {
            n = Scope::Ordered(RoundHalfEven(scaled));
            break;
        }
    }
    return Make18(n, k);
}

} // namespace

Scaled18 ScaleTo18Digits(const ExtendedParts& parts) {
    if (KindOf(parts) != ValueKind::Finite)
        return {};
    const Binary b = Decompose(parts);
    // The decimal exponent, estimated: log2(magnitude) = e2 + log2(f) with f in [1, 2), taken
    // as e2 + (f - 1) in 16-bit fixed point, times log10 2 (1292913986 / 2^32). It is off by
    // one at most, just below powers of ten; the loops correct any miss.
    const int width = std::bit_width(b.mantissa);
    const std::int64_t e2 = b.exponent + width - 1;
    const auto fraction = static_cast<std::int64_t>((b.mantissa << (64 - width)) >> 47) - 65536;
    const std::int64_t log2Fixed = e2 * 65536 + fraction;
    int k = 17 - static_cast<int>((log2Fixed * 1292913986) >> 48);
    if (width == 64) { // normal: the short route in integers, when k is in reach
        std::uint64_t n = 0;
        for (int guard = 0; guard < 4; ++guard) {
            switch (ScaledIntegerFast(b.mantissa, b.exponent, k, n)) {
            case Scaled::InRange:
                return Make18(n, k);
            case Scaled::Below:
                ++k;
                continue;
            case Scaled::Above:
                --k;
                continue;
            case Scaled::NotHere:
                break;
            }
            break;
        }
    }
    return ScaleTo18DigitsSlowly(b, k);
}

CutResult CutDigits(const Scaled18& number, std::int64_t keep, DecimalDigits& out) {
    out.count = 0;
    out.exponent = 0;
    if (number.n == 0)
        return CutResult::Zero;
    std::uint64_t kept = number.n;
    int count = 18;
    int exponent = number.exponent;
    if (keep <= 0) {
        if (keep < 0 || number.n < 5 * kPowersOfTenU64[17])
            return keep == 0 ? CutResult::ZeroBehind : CutResult::Zero;
        kept = 1; // 0.5 and more of the unit of the cut: raised to one unit
        count = 1;
        ++exponent;
    } else if (keep < 18) {
        count = static_cast<int>(keep);
        kept = KeptDigits(number, count);
        if (kept == kPowersOfTenU64[static_cast<std::size_t>(count)]) { // 99...9 became 100...0
            kept = 1;
            count = 1;
            ++exponent;
        }
    }
    // Trailing zeros off, eight, four, two and one at a time (divisions by constants).
    while (kept % 100'000'000 == 0) {
        kept /= 100'000'000;
        count -= 8;
    }
    if (kept % 10'000 == 0) {
        kept /= 10'000;
        count -= 4;
    }
    if (kept % 100 == 0) {
        kept /= 100;
        count -= 2;
    }
    if (kept % 10 == 0) {
        kept /= 10;
        --count;
    }
    char* end = out.digits.data() + count;
    for (; kept >= 10; kept /= 100) {
        const auto pair = static_cast<std::size_t>(kept % 100);
        *--end = kPairs[2 * pair + 1];
        *--end = kPairs[2 * pair];
    }
    if (kept != 0)
        *--end = static_cast<char>('0' + kept);
    assert(end == out.digits.data());
    out.count = count;
    out.exponent = exponent;
    return CutResult::Kept;
}

DecimalDigits ToDecimal18(Extended magnitude) {
    DecimalDigits digits{};
    CutDigits(ScaleTo18Digits(magnitude), 18, digits);
    return digits;
}

} // namespace numtools::rtl::detail
