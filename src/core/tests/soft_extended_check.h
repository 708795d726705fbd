#pragma once

// Runs one operation on SoftExtended and on x86's own long double and tells how the two differ,
// bit for bit. Shared by the property test and the fuzz target; x86 only.

#include <cstdint>
#include <string>

namespace numtools::rtl::testing {

enum class Operation {
    multiply,
    divide,
    compare, // the six relations
    toDouble,
    toInteger, // truncation to 64, 32 and 16 bits, where the whole part fits
    nearbyInt,
    trunc,
    scaleByTwo, // by `power`
    classify,   // IsNan, IsInf, Fabs
};

// Empty when both give the same bits; else what each gave.
std::string Difference(Operation operation, long double a, long double b, int power = 0);
// Construction from a double and from an integer.
std::string DifferenceFromDouble(double value);
std::string DifferenceFromInteger(std::int64_t value);

// The 80-bit pattern of a value, "sign-and-exponent:significand" in hexadecimal.
std::string Bits(long double value);

} // namespace numtools::rtl::testing
