#pragma once

// The 80-bit extended type of prices and of the numeric label's value: their rounding is part
// of what the user sees. On x86 long double is that format, computed by the x87 unit; elsewhere
// (arm64's long double has 128 bits) SoftExtended computes the same bits with integers. A build
// may ask for SoftExtended on x86 too (TARVELLE_SOFT_EXTENDED), which is how it is held equal
// to the hardware. The functions below are the operations beyond the arithmetic operators, for
// either type.

#include "numtools/rtl/soft_extended.h"

#include <cmath>

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define TARVELLE_NATIVE_EXTENDED 1
#else
#define TARVELLE_NATIVE_EXTENDED 0
#endif

namespace numtools::rtl {

#if TARVELLE_NATIVE_EXTENDED && !defined(TARVELLE_SOFT_EXTENDED)
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

inline bool IsNan(long double x) {
    return std::isnan(x);
}
inline bool IsInf(long double x) {
    return std::isinf(x);
}
inline bool SignBit(long double x) {
    return std::signbit(x);
}
inline long double Fabs(long double x) {
    return std::fabs(x);
}
// The nearest whole number, ties to even, whatever rounding mode the caller has set.
long double NearbyInt(long double x);
// The product at 64 bits and the nearest double, ties to even, whatever rounding mode and x87
// precision the caller has set: the label's percentages and its conversions to double.
long double Multiply(long double x, long double y);
double ToDouble(long double x);
inline long double Trunc(long double x) {
    return std::trunc(x);
}
// A NaN comes back quieted, as the unit's arithmetic gives it and glibc's ldexp does; the C
// library of MinGW-w64 would hand a signaling one back as it came.
inline long double ScaleByTwo(long double x, int power) {
    return std::isnan(x) ? x + x : std::ldexp(x, power);
}

} // namespace numtools::rtl
