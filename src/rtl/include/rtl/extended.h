#pragma once

#include <limits>

// Prices and the numeric label's value are 80-bit extended numbers: their rounding is part of
// what the user sees, so a platform whose long double is narrower cannot build this program.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Tarvelle needs x86-64's 80-bit extended long double (a 64-bit significand)");
