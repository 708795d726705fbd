// SoftExtended against x86's own long double, bit for bit: every operation on the edge values
// (both zeros, subnormals, the largest and smallest values, infinities, NaNs with payloads, and
// the encodings that the unit refuses as operands),
// on random values across the whole range, on products that fall exactly on a tie at the 64th
// bit, and on results at the edges of the range.

#include "soft_extended_check.h"

#include "numtools/rtl/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using numtools::rtl::testing::Operation;

long double FromFields(std::uint64_t significand, int signAndExponent) {
    long double value = 0;
    unsigned char raw[sizeof value] = {};
    std::memcpy(raw, &significand, sizeof significand);
    const auto se = static_cast<std::uint16_t>(signAndExponent);
    std::memcpy(raw + 8, &se, sizeof se);
    std::memcpy(&value, raw, sizeof value);
    return value;
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuiet = std::uint64_t{1} << 62;

std::vector<long double> EdgeValues() {
    const std::uint64_t ones = ~std::uint64_t{0};
    std::vector<long double> values;
    for (const int sign : {0, 0x8000}) {
        const std::pair<std::uint64_t, int> fields[] = {
            {0, 0},                           // zero
            {1, 0},                           // smallest subnormal
            {kTop - 1, 0},                    // largest subnormal
            {std::uint64_t{1} << 40, 0},      // a subnormal in between
            {kTop, 0},                        // pseudo-denormal, taken as the smallest normal
            {kTop, 1},                        // smallest normal
            {kTop | 1, 1},                    // just above it
            {ones, 0x7FFE},                   // largest
            {kTop, 0x7FFE},                   // largest power of two
            {kTop, 16383},                    // 1
            {kTop | 1, 16383},                // 1 and an ulp
            {ones, 16382},                    // 1 less half an ulp
            {kTop | kQuiet, 16383},           // 1.5
            {kTop | kQuiet, 16384},           // 3
            {kTop, 16382},                    // 0.5
            {kTop, 16383 + 62},               // 2^62
            {kTop, 16383 + 63},               // 2^63
            {ones, 16383 + 63},               // 2^64 - 1
            {0xD4FDF3B645A1CAC1, 16378},      // the off-peak rate
            {kTop, 0x7FFF},                   // infinity
            {kTop | kQuiet, 0x7FFF},          // the default NaN (negative: the unit's own)
            {kTop | kQuiet | 0x1234, 0x7FFF}, // quiet NaN with a payload
            {kTop | 1, 0x7FFF},               // signaling NaN
            {kTop | 0x00F0'0000'0000'0000, 0x7FFF},
            // Encodings that the unit refuses as operands, and which no operation produces.
            {0, 0x7FFF},          // pseudo-infinity
            {kQuiet | 7, 0x7FFF}, // pseudo-NaN
            {kQuiet, 16383},      // unnormal
            {0, 100},             // unnormal zero
        };
        for (const auto& [significand, exponent] : fields)
            values.push_back(FromFields(significand, exponent | sign));
    }
    return values;
}

// Random patterns: exponents anywhere, near both ends of the range and near 1; significands
// random, with few bits, or with long runs of ones.
std::vector<long double> RandomValues(std::mt19937_64& random, int count) {
    std::vector<long double> values;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t r = random();
        std::uint64_t significand = random() | kTop;
        switch (r % 4) {
        case 1:
            significand = kTop | (random() & random() & random());
            break;
        case 2:
            significand = ~(random() & random() & random()) | kTop;
            break;
        default:
            break;
        }
        int exponent = 0;
        switch ((r >> 2) % 5) {
        case 0:
            exponent = static_cast<int>(random() % 0x7FFF);
            break;
        case 1:
            exponent = static_cast<int>(random() % 80);
            break;
        case 2:
            exponent = 0x7FFE - static_cast<int>(random() % 80);
            break;
        default:
            exponent = 16383 - 70 + static_cast<int>(random() % 140);
            break;
        }
        if (exponent == 0)
            significand &= ~kTop;
        values.push_back(FromFields(significand, exponent | ((r >> 8) & 1 ? 0x8000 : 0)));
    }
    return values;
}

// a × b exactly halfway between two neighbours: b an odd integer below 256, and the low bits
// of a chosen so that the product's bits below the 64th are one half; then one ulp off it.
void AddTies(std::mt19937_64& random, int count,
             std::vector<std::pair<long double, long double>>& pairs) {
    for (int i = 0; i < count; ++i) {
        const std::uint64_t k = (random() % 128) * 2 + 3;
        std::uint64_t a = random() | kTop;
        // Bits of the product beyond 64: width of a × k less 64, found by trying.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto high =
                static_cast<std::uint64_t>((numtools::rtl::detail::SoftU128{a} * k) >> 64);
            const int d = std::bit_width(high); // bits of the product beyond 64
            if (d <= 0)
                break;
            // k's inverse modulo 2^64 (Newton), then a's low d bits so that a × k ≡ 2^(d-1).
            std::uint64_t inverse = k;
            for (int step = 0; step < 6; ++step)
                inverse *= 2 - k * inverse;
            const std::uint64_t mask = (std::uint64_t{1} << d) - 1;
            const std::uint64_t low = ((std::uint64_t{1} << (d - 1)) * inverse) & mask;
            a = (a & ~mask) | low;
        }
        const long double factor = static_cast<long double>(k);
        const int scale = static_cast<int>(random() % 200) - 100;
        const long double base = std::ldexp(static_cast<long double>(a), scale - 63);
        pairs.emplace_back(base, factor);
        pairs.emplace_back(std::nextafter(base, 0.0L), factor);
        pairs.emplace_back(std::nextafter(base, 1e30L), factor);
        // The same tie where the result is subnormal, and where it overflows.
        pairs.emplace_back(std::ldexp(base, -16383 - 40 - scale), factor);
        pairs.emplace_back(std::ldexp(base, 16383 - 4 - scale), -factor);
    }
}

// Each edge value with each, then random pairs, ties and near-ties.
TEST(SoftExtended, SameBitsAsTheUnit) {
    const std::pair<const char*, Operation> operations[] = {
        {"multiplication", Operation::multiply},
        {"division", Operation::divide},
        {"comparison", Operation::compare},
        {"to double", Operation::toDouble},
        {"to integers", Operation::toInteger},
        {"nearest whole number", Operation::nearbyInt},
        {"truncation", Operation::trunc},
        {"scaling by powers of two", Operation::scaleByTwo},
        {"classification", Operation::classify},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        std::mt19937_64 random(18);
        const std::vector<long double> edges = EdgeValues();
        std::vector<std::pair<long double, long double>> pairs;
        for (const long double a : edges)
            for (const long double b : edges)
                pairs.emplace_back(a, b);
        const std::vector<long double> values = RandomValues(random, 200'000);
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            pairs.emplace_back(values[i], values[i + 1]);
        for (const long double a : edges)
            for (std::size_t i = 0; i < 2000; ++i)
                pairs.emplace_back(a, values[i]);
        AddTies(random, 20'000, pairs);
        const int powers[] = {0, 1, -1, 63, -64, 16000, -16000, 32766, -32766, -16445, -16446};
        int mismatches = 0;
        std::string first;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& [a, b] = pairs[i];
            const int power =
                operation == Operation::scaleByTwo ? powers[i % std::size(powers)] : 0;
            std::string difference = numtools::rtl::testing::Difference(operation, a, b, power);
            if (!difference.empty() && mismatches++ == 0)
                first = std::move(difference);
        }
        EXPECT_EQ(mismatches, 0) << "the first: " << first;
    }
}

// Single operands at the edges that random values seldom reach: exact quotients on a tie
// between two subnormals (where ties to even and ties away part), and values at and above the
// top of double's range.
struct EdgeOperand {
    const char* name;
    Operation operation;
    long double a;
    long double b;
};

// 2^-16246 / 2^200 is half the smallest subnormal, 2^-16446.
constexpr long double kHalfSmallest = 0x1p-16246L;
constexpr long double kBy = 0x1p200L;
constexpr long double kHighTie = 4.0L * 0x0123456789ABCDE + 1; // 59 bits, odd

constexpr EdgeOperand kEdgeOperands[] = {
    {"half the smallest subnormal, divided", Operation::divide, kHalfSmallest, kBy},
    {"2.5 smallest subnormals, divided", Operation::divide, 5 * kHalfSmallest, kBy},
    {"-2.5 smallest subnormals, divided by 3", Operation::divide, -15 * kHalfSmallest, 3 * kBy},
    {"a tie high in the subnormals, divided by 7", Operation::divide, 7 * kHighTie* kHalfSmallest,
     7 * kBy},
    {"1.5 x 2^1024 to double (+inf)", Operation::toDouble, 0x1.8p1024L, 0.0L},
    {"-1.5 x 2^1024 to double (-inf)", Operation::toDouble, -0x1.8p1024L, 0.0L},
    {"2^1024 to double", Operation::toDouble, 0x1p1024L, 0.0L},
    {"1.5 x 2^1023 to double", Operation::toDouble, 0x1.8p1023L, 0.0L},
    {"largest double and half an ulp (+inf)", Operation::toDouble, 0x1.fffffffffffff8p1023L, 0.0L},
    {"largest double and less than half an ulp", Operation::toDouble, 0x1.fffffffffffff7fep1023L,
     0.0L},
};

TEST(SoftExtended, SameBitsAtTheEdges) {
    for (const EdgeOperand& row : kEdgeOperands) {
        SCOPED_TRACE(row.name);
        const std::string difference =
            numtools::rtl::testing::Difference(row.operation, row.a, row.b);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// A magnitude from 2^63 to 2^64 leaves the 64-bit integers, but for -2^63: the result is the
// unit's "integer indefinite", the lowest value. (The unit is not asked here: a C++ conversion
// out of range is undefined.)
TEST(SoftExtended, Int64OutsideItsRange) {
    const std::pair<const char*, long double> rows[] = {
        {"2^63", 0x1p63L},
        {"1.5 x 2^63", 0x1.8p63L},
        {"2^64 - 1", 0x1.fffffffffffffffep63L},
        {"-(2^63 + 1)", -0x1.0000000000000002p63L},
        {"-1.5 x 2^63", -0x1.8p63L},
        {"-2^63, the lowest value itself", -0x1p63L},
    };
    for (const auto& [name, value] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<std::int64_t>(numtools::rtl::SoftExtended(value)),
                  std::numeric_limits<std::int64_t>::min());
    }
}

// Doubles of every kind (subnormals, NaNs of both kinds) and 64-bit integers to the end of
// the range.
TEST(SoftExtended, SameBitsFromDoublesAndIntegers) {
    std::mt19937_64 random(18);
    std::vector<std::uint64_t> doubles = {
        0,
        1,
        0x000F'FFFF'FFFF'FFFF,
        0x0010'0000'0000'0000,
        0x7FEF'FFFF'FFFF'FFFF,
        0x7FF0'0000'0000'0000,
        0x7FF8'0000'0000'0000,
        0x7FF0'0000'0000'0001,
        0x7FF4'0000'0000'1234,
        0x3FF0'0000'0000'0000,
    };
    for (int i = 0; i < 100'000; ++i)
        doubles.push_back(random() >> (random() % 2 == 0 ? 0 : 12));
    for (const std::uint64_t bits : doubles)
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63}) {
            const std::string difference =
                numtools::rtl::testing::DifferenceFromDouble(std::bit_cast<double>(bits ^ sign));
            ASSERT_TRUE(difference.empty()) << difference;
        }
    std::vector<std::int64_t> integers = {0, 1, -1, std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min()};
    for (int i = 0; i < 100'000; ++i)
        integers.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
    for (const std::int64_t n : integers) {
        const std::string difference = numtools::rtl::testing::DifferenceFromInteger(n);
        ASSERT_TRUE(difference.empty()) << difference;
    }
}

// The constants of the program are long double literals: taken bit for bit where long
// double is this format, and in a constant expression through arithmetic alone.
TEST(SoftExtended, ConstantsFromLiterals) {
    static constexpr long double kLiterals[] = {0.052L,
                                                0.095L,
                                                1e27L,
                                                0x1p63L,
                                                0x1.fffffffep-16000L,
                                                std::numeric_limits<long double>::max(),
                                                std::numeric_limits<long double>::denorm_min()};
    static constexpr numtools::rtl::SoftExtended kAtCompileTime[] = {
        kLiterals[0], kLiterals[1], kLiterals[2], kLiterals[3],
        kLiterals[4], kLiterals[5], kLiterals[6]};
    for (std::size_t i = 0; i < std::size(kLiterals); ++i) {
        SCOPED_TRACE(i);
        volatile long double literal = kLiterals[i]; // converted at run time
        const numtools::rtl::SoftExtended atRunTime(static_cast<long double>(literal));
        EXPECT_EQ(kAtCompileTime[i].Significand(), atRunTime.Significand());
        EXPECT_EQ(kAtCompileTime[i].BiasedExponent(), atRunTime.BiasedExponent());
        EXPECT_EQ(kAtCompileTime[i].Negative(), atRunTime.Negative());
    }
}

} // namespace
