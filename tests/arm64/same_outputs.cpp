// Prints what the extended type, the formatter and the price give on a fixed set of inputs, one
// result a line (the prices as one digest per block). Built for x86-64, where
// numtools::rtl::Extended is the x87 unit's long double, and for arm64, where it is SoftExtended;
// run_arm64.sh runs the second under emulation and requires the two outputs to be the same, byte
// for byte.
//
// Usage: same_outputs [PRICE_STEP]: the prices of every PRICE_STEP-th millisecond of the day at
// both rates (1, the default, is all 172,800,000 of them).

#include "core/internal/float_decimal.h"
#include "numtools/rtl/extended.h"
#include "numtools/rtl/format_float.h"
#include "tariff/call_cost.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using numtools::rtl::Extended;

// The x87 layout in memory is the 64-bit significand in bytes 0 to 7, then the sign and 15-bit
// exponent in bytes 8 and 9. Starting from a zeroed buffer keeps the padding bytes above them
// defined. Extended is only one of the two overloads' types in a given build, so the other
// overload goes unused there.
[[maybe_unused]] void Assign(long double& x, std::uint64_t significand, int signAndExponent) {
    unsigned char raw[sizeof x] = {};
    const auto se = static_cast<std::uint16_t>(signAndExponent);
    std::memcpy(raw, &significand, sizeof significand);
    std::memcpy(raw + 8, &se, sizeof se);
    std::memcpy(&x, raw, sizeof x);
}

[[maybe_unused]] void Assign(numtools::rtl::SoftExtended& x, std::uint64_t significand,
                             int signAndExponent) {
    x = numtools::rtl::SoftExtended::FromFields(significand, signAndExponent & 0x7FFF,
                                                (signAndExponent & 0x8000) != 0);
}

// Takes the sign in bit 15 and the biased exponent in the low 15 bits; the type of x picks the
// overload. For example, (kTop, 16383) is 1.0 and (kTop, 16383 | 0x8000) is -1.0.
Extended FromFields(std::uint64_t significand, int signAndExponent) {
    Extended x;
    Assign(x, significand, signAndExponent);
    return x;
}

// Prints the fields rather than a decimal value, so that signed zeros, NaN payloads and a last-bit
// rounding difference all show: 1.0 gives 3fff:8000000000000000.
std::string Hex(Extended x) {
    const numtools::rtl::detail::ExtendedParts parts = numtools::rtl::detail::PartsOf(x);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64,
                  parts.biasedExponent | (parts.negative ? 0x8000 : 0), parts.mantissa);
    return text;
}

std::string Hex(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, bits);
    return text;
}

// The explicit integer bit of the extended significand: set in normal numbers, infinities and
// NaNs, clear in zeros and subnormals.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

std::vector<Extended> Operands(std::mt19937_64& random) {
    const std::uint64_t ones = ~std::uint64_t{0};
    // In order: zero, the smallest and largest subnormals, the smallest normal, the largest finite
    // number, 1 and its neighbours above and below, 0.5, 2^63, infinity, a quiet NaN, a signalling
    // NaN, and one ordinary fraction. The loop below adds each with both signs.
    const std::pair<std::uint64_t, int> edges[] = {
        {0, 0},
        {1, 0},
        {kTop - 1, 0},
        {kTop, 1},
        {ones, 0x7FFE},
        {kTop, 16383},
        {kTop | 1, 16383},
        {ones, 16382},
        {kTop, 16382},
        {kTop, 16446},
        {kTop, 0x7FFF},
        {kTop | (kTop >> 1), 0x7FFF},
        {kTop | 5, 0x7FFF},
        {0xD4FDF3B645A1CAC1, 16378},
    };
    std::vector<Extended> values;
    for (const int sign : {0, 0x8000})
        for (const auto& [significand, exponent] : edges)
            values.push_back(FromFields(significand, exponent | sign));
    for (int i = 0; i < 3000; ++i) {
        // One draw picks both the class and the sign: a third of the values have exponents within
        // about 70 of that of 1.0, a third sit at the very bottom or top of the range, and the
        // rest lie anywhere. The exponent stays at or below 0x7FFE, so infinities and NaNs come
        // only from the edges.
        const std::uint64_t r = random();
        int exponent = static_cast<int>(random() % 0x7FFF);
        if (r % 3 == 0)
            exponent = 16383 - 70 + static_cast<int>(random() % 140);
        else if (r % 3 == 1)
            exponent = (r & 4) != 0 ? static_cast<int>(random() % 70)
                                    : 0x7FFE - static_cast<int>(random() % 70);
        std::uint64_t significand = random() | kTop;
        if (exponent == 0)
            significand &= ~kTop;
        values.push_back(FromFields(significand, exponent | ((r & 8) != 0 ? 0x8000 : 0)));
    }
    return values;
}

void Arithmetic(const std::vector<Extended>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Extended a = values[i];
        // With 3,028 values, a multiplier of 7 makes each one the second operand exactly once, and
        // never its own partner.
        const Extended b = values[(i * 7 + 3) % values.size()];
        std::printf("%s %s * %s / %s cmp %d%d%d double %s whole %s trunc %s scaled %s %s%s\n",
                    Hex(a).c_str(), Hex(b).c_str(), Hex(a * b).c_str(), Hex(a / b).c_str(), a == b,
                    a<b, a> b, Hex(static_cast<double>(a)).c_str(),
                    Hex(numtools::rtl::NearbyInt(a)).c_str(), Hex(numtools::rtl::Trunc(a)).c_str(),
                    Hex(numtools::rtl::ScaleByTwo(a, static_cast<int>(i % 97) - 48)).c_str(),
                    numtools::rtl::IsNan(a) ? "nan" : "", numtools::rtl::IsInf(a) ? "inf" : "");
        const Extended whole = numtools::rtl::Trunc(a);
        // Converting a NaN or a number outside the 64-bit range has no defined result that both
        // builds could share, so those get no integer line. The strict bounds leave out -2^63 as
        // well.
        if (!numtools::rtl::IsNan(whole) && whole > -0x1p63L && whole < 0x1p63L)
            std::printf("  integer %" PRId64 "\n", static_cast<std::int64_t>(a));
    }
}

void Conversions(std::mt19937_64& random) {
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t bits = random();
        if (i % 4 == 0)
            bits &= 0x800F'FFFF'FFFF'FFFF; // subnormal
        else if (i % 4 == 1)
            bits |= 0x7FF0'0000'0000'0000; // NaN
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // The shift of 0 to 63 bits spreads the integers over all magnitudes; only an unshifted
        // draw can be negative.
        const auto n = static_cast<std::int64_t>(random() >> (random() % 64));
        std::printf("from %s %s from %" PRId64 " %s\n", Hex(d).c_str(), Hex(Extended(d)).c_str(), n,
                    Hex(Extended(n)).c_str());
    }
}

void Formatting(const std::vector<Extended>& values) {
    const char* const masks[] = {
        "0.00",
        "0,00",
        "#,##0.00",
        "0.###E+00",
        "0.00;(0.00);'zero'",
        "#",
        "000",
        "#,##0",
        "0.000000000000000000",
        "\"x\"0.0'y'",
        "",
        "0.00E-0",
        "#.##",
        ";;",
        "00.0e+000",
    };
    numtools::rtl::RegionalSettings comma;
    comma.decimalSeparator = ',';
    comma.thousandSeparator = ' ';
    numtools::rtl::RegionalSettings fullStop;
    for (std::size_t i = 0; i < values.size(); ++i)
        for (const char* mask : masks) {
            // Settings alternate by value, not by mask, so a value goes through all the masks with
            // the same separators.
            const numtools::rtl::RegionalSettings& settings = i % 2 == 0 ? comma : fullStop;
            std::printf("%s %s %s\n", Hex(values[i]).c_str(), mask,
                        numtools::rtl::FormatFloat(mask, values[i], settings).c_str());
        }
}

// FNV-1a.
void Digest(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Plain char is signed on x86-64 but usually unsigned on arm64; without the cast, a byte
        // of 0x80 or more would be sign-extended in one build and change the digest.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
}

void Prices(std::int64_t step) {
    constexpr std::int64_t kDay = 86'400'000;
    constexpr std::int64_t kBlock = 1'000'000;
    numtools::rtl::RegionalSettings comma;
    comma.decimalSeparator = ',';
    std::uint64_t hash = 0xcbf29ce484222325u;
    std::int64_t count = 0;
    for (std::int64_t ms = 0; ms < kDay; ms += step) {
        for (const bool offPeak : {false, true}) {
            const Extended price = tariff::CallPrice(ms, offPeak);
            const numtools::rtl::detail::ExtendedParts parts =
                numtools::rtl::detail::PartsOf(price);
            // The significand's bytes reveal a difference too small to reach the two decimals of
            // the text hashed next.
            Digest(hash, {reinterpret_cast<const char*>(&parts.mantissa), sizeof parts.mantissa});
            Digest(hash, numtools::rtl::FormatFloat("0.00", price, comma));
        }
        // The hash is never reset, so each line covers all prices since midnight, and the first
        // line that differs tells which block holds the first difference. At step 1 that is 86
        // full blocks and a shorter last one.
        if (++count % kBlock == 0 || ms + step >= kDay)
            std::printf("prices to %" PRId64 " ms: %016" PRIx64 "\n", ms, hash);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Text that is no number reads as 0 and is refused below with the usage line.
    const std::int64_t step = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 1;
    if (step < 1) {
        std::fprintf(stderr, "usage: same_outputs [PRICE_STEP >= 1]\n");
        return 2;
    }
    // The fixed seed and the generator's standard sequence give both builds the same inputs.
    // Operands and Conversions draw from it in turn, so an extra draw in the first changes the
    // second's inputs.
    std::mt19937_64 random(18);
    const std::vector<Extended> values = Operands(random);
    Arithmetic(values);
    Conversions(random);
    Formatting(values);
    Prices(step);
    return 0;
}
