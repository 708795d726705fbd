/*
 * Each operation runs twice, once on the processor's long double and once on SoftExtended, and
 * both results are reduced to raw bits or text and compared. Difference picks the operation and
 * passes the pair on to a helper, and agreement comes back from Unless as an empty string. Results
 * are compared as patterns rather than as numbers, so a lost sign of zero or a changed NaN payload
 * counts as a difference.
 */
#include "soft_extended_check.h"

#include "numtools/rtl/extended.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace numtools::rtl::testing {
namespace {

// The ten bytes that carry the value. A long double object is padded beyond them, and padding has
// no defined content, so whole objects could not be compared byte by byte.
struct Fields {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(long double value) {
    Fields f;
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    // x86 stores the significand in the first eight bytes and the sign with the exponent in the
    // next two.
    std::memcpy(&f.significand, raw, sizeof f.significand);
    std::memcpy(&f.signAndExponent, raw + 8, sizeof f.signAndExponent);
    return f;
}

// Builds the same layout from the accessors: the sign goes to bit 15, above the 15 exponent bits,
// so -1 gives bfff where 1 gives 3fff.
Fields FieldsOf(SoftExtended value) {
    return {value.Significand(),
            static_cast<std::uint16_t>(value.BiasedExponent() | (value.Negative() ? 0x8000 : 0))};
}

// 1.0 reads 3fff:8000000000000000, 21 characters and the final NUL.
std::string Hex(const Fields& f) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, f.signAndExponent, f.significand);
    return text;
}

std::string Hex(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, std::bit_cast<std::uint64_t>(value));
    return text;
}

std::string Operands(long double a, long double b) {
    return Bits(a) + " and " + Bits(b);
}

std::string Unless(bool same, const std::string& what, const std::string& native,
                   const std::string& soft) {
    return same ? std::string() : what + ": long double " + native + ", SoftExtended " + soft;
}

std::string SameValue(const std::string& what, long double native, SoftExtended soft) {
    const Fields n = FieldsOf(native);
    const Fields s = FieldsOf(soft);
    return Unless(n == s, what, Hex(n), Hex(s));
}

// One digit per relation, in the order the message lists them: 1 and 2 give 011100, and a NaN on
// either side gives 010000.
std::string Relations(long double a, long double b) {
    const SoftExtended sa(a);
    const SoftExtended sb(b);
    const bool native[] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
    const bool soft[] = {sa == sb, sa != sb, sa<sb, sa <= sb, sa> sb, sa >= sb};
    std::string n, s;
    for (int i = 0; i < 6; ++i) {
        n += native[i] ? '1' : '0';
        s += soft[i] ? '1' : '0';
    }
    return Unless(n == s, "== != < <= > >= of " + Operands(a, b), n, s);
}

// Expects a value already truncated. The limits of 64-bit integers are exact in a 64-bit
// significand, so the bounds do not shift when converted.
template <typename Integer> bool Fits(long double whole) {
    return whole >= static_cast<long double>(std::numeric_limits<Integer>::min()) &&
           whole <= static_cast<long double>(std::numeric_limits<Integer>::max());
}

// C++ leaves a conversion undefined when the whole part does not fit, so the truncated value
// decides: -32768.9 still goes through 16 bits, while 40000.7 stops after 32. NaN and values
// beyond 64 bits report no difference.
std::string Integers(long double a) {
    const long double whole = std::trunc(a);
    if (std::isnan(whole) || !Fits<std::int64_t>(whole))
        return {};
    const SoftExtended s(a);
    std::string native = std::to_string(static_cast<std::int64_t>(a));
    std::string soft = std::to_string(static_cast<std::int64_t>(s));
    if (Fits<std::int32_t>(whole)) {
        native += " " + std::to_string(static_cast<std::int32_t>(a));
        soft += " " + std::to_string(static_cast<std::int32_t>(s));
    }
    if (Fits<std::int16_t>(whole)) {
        native += " " + std::to_string(static_cast<std::int16_t>(a));
        soft += " " + std::to_string(static_cast<std::int16_t>(s));
    }
    return Unless(native == soft, "integers of " + Bits(a), native, soft);
}

std::string Classification(long double a) {
    const SoftExtended s(a);
    const std::string native = std::string(std::isnan(a) ? "nan " : "") +
                               (std::isinf(a) ? "inf " : "") + Hex(FieldsOf(std::fabs(a)));
    const std::string soft =
        std::string(IsNan(s) ? "nan " : "") + (IsInf(s) ? "inf " : "") + Hex(FieldsOf(Fabs(s)));
    return Unless(native == soft, "classification of " + Bits(a), native, soft);
}

} // namespace

std::string Bits(long double value) {
    return Hex(FieldsOf(value));
}

// The second operand matters to multiply, divide and compare, the power to scaleByTwo alone. A
// value outside the enumeration ends in a non-empty text and so counts as a difference.
std::string Difference(Operation operation, long double a, long double b, int power) {
    const SoftExtended sa(a);
    const SoftExtended sb(b);
    switch (operation) {
    case Operation::multiply:
        return SameValue(Operands(a, b) + " multiplied", a * b, sa * sb);
    case Operation::divide:
        return SameValue(Operands(a, b) + " divided", a / b, sa / sb);
    case Operation::compare:
        return Relations(a, b);
    case Operation::toDouble: {
        const double native = static_cast<double>(a);
        const double soft = static_cast<double>(sa);
        return Unless(std::bit_cast<std::uint64_t>(native) == std::bit_cast<std::uint64_t>(soft),
                      "double of " + Bits(a), Hex(native), Hex(soft));
    }
    case Operation::toInteger:
        return Integers(a);
    case Operation::nearbyInt:
        return SameValue("nearest whole of " + Bits(a), std::nearbyint(a), NearbyInt(sa));
    case Operation::trunc:
        return SameValue("truncation of " + Bits(a), std::trunc(a), Trunc(sa));
    case Operation::scaleByTwo:
        // The unit's arithmetic quiets a signaling NaN, as glibc's ldexp does with it; the C
        // library of MinGW-w64 hands a NaN back as it came, so the unit's own addition stands in.
        return SameValue(Bits(a) + " scaled by 2^" + std::to_string(power),
                         std::isnan(a) ? a + a : std::ldexp(a, power), ScaleByTwo(sa, power));
    case Operation::classify:
        return Classification(a);
    }
    return "unknown operation";
}

std::string DifferenceFromDouble(double value) {
    return SameValue("from the double " + Hex(value), static_cast<long double>(value),
                     SoftExtended(value));
}

// Every 64-bit integer fits the significand, so the native conversion is exact.
std::string DifferenceFromInteger(std::int64_t value) {
    return SameValue("from the integer " + std::to_string(value), static_cast<long double>(value),
                     SoftExtended(value));
}

} // namespace numtools::rtl::testing
