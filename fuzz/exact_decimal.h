#pragma once

#include <optional>
#include <string>

namespace fuzz {

// A magnitude in decimal: 0.digits × 10^exponent, digits without a leading zero; no digits is zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The rounding of the mask formatter, read a second way for the fuzzers: exact big-integer
// arithmetic on the extended number, which is m × 2^e, a rational with a power of two below. No
// code of the formatter's own digit arithmetic is shared, so that a fault there shows here.

// The magnitude's 18 significant digits: the product magnitude × 10^k (the k that brings it between
// 10^17 and 10^18) rounded to the 64 significant bits of an extended number, ties to even, then to
// an integer, ties to even. nullopt for what the FPU takes for no number (infinities, NaNs,
// unnormals); zero has no digits.
std::optional<Decimal> EighteenDigits(long double value);

// The digits cut after the first `keep` (counted from the first significant digit; it may be zero
// or negative), a first dropped digit of 5 or more raising the last one kept. Trailing zeros go.
Decimal CutHalfUp(const Decimal& digits, long long keep);

// What the formatter must write for the value whose sign is `negative` and whose 18 digits are
// `digits`, with `separator` as the regional decimal separator:
// through the mask "0", "0.0", "0.00"... with `decimals` decimal places;
std::string ExpectedFixed(bool negative, const Decimal& digits, int decimals, char separator);
// through the mask "0E+00", "0.0E+00", "0.00E+00"... with `places` digit places in all;
std::string ExpectedScientific(bool negative, const Decimal& digits, int places, char separator);
// through the empty mask: the general format, 15 significant digits.
std::string ExpectedGeneral(bool negative, const Decimal& digits, char separator);

} // namespace fuzz
