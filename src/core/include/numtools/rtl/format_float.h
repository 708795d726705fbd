#pragma once

#include "numtools/rtl/extended.h"
#include "numtools/rtl/regional_settings.h"

#include <string>
#include <string_view>

namespace numtools::rtl {

// Formats value through a format mask whose decimal point is a full stop: up to three
// sections (positive; negative; zero), '0' and '#' digit places, ',' for grouping, quoted
// literals, E+/E- exponents; an empty mask gives the general format. Digits are rounded once,
// to 18 significant digits, then to the places shown, halves raised. The decimal and thousands
// separators written are the settings'. Any mask (of any length and bytes, NUL included) and
// any value give a text. Safe on any thread: each thread keeps the last mask that it read, for
// the next call through the same mask.
//
// With `comma` giving ',' and ' ' and `point` the defaults ('.' and ','):
//   FormatFloat("0.00", 1234.5, comma)                -> "1234,50"
//   FormatFloat("#,##0.00", 1234567.891, comma)       -> "1 234 567,89"
//   FormatFloat("0.00", 0.125, point)                 -> "0.13"     (the half raised)
//   FormatFloat("0.00;(0.00);'zero'", -2.5, point)    -> "(2.50)"   (the negative section)
//   FormatFloat("0.00;(0.00);'zero'", 0.0, point)     -> "zero"
//   FormatFloat("0.00E+00", 1234.5, point)            -> "1.23E+03"
//   FormatFloat("'$'0", 99.5, point)                  -> "$100"
//   FormatFloat("#.##", 0.5, point)                   -> ".5"       ('#' shows no leading zero)
//   FormatFloat("", 1234.5, comma)                    -> "1234,5"   (general format)
// (each checked by src/core/tests/test_header_examples.cpp)
[[nodiscard]] std::string FormatFloat(std::string_view mask, Extended value,
                                      const RegionalSettings& settings);

} // namespace numtools::rtl
