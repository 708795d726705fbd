#pragma once

// The regional thousands separator that a locale's digit-grouping separator gives. Free of Qt,
// so that every reader of a locale's settings can share it; declared here for the layer and its
// tests.

#include <string_view>

namespace numtools::rtl::detail {

// grouping is the locale's digit-grouping separator in UTF-8, decimalSeparator the regional
// decimal separator already read. One byte is taken as it is. A space-like character (one of
// Unicode's space separators: U+00A0, U+2009, U+202F and their kin) reads as a plain space, the
// separator that French, Finnish, Swedish or Czech readers see. Anything else, the empty text
// included, takes the fall-back, a comma, or a full stop where the comma is the decimal
// separator: a number grouped with its own decimal separator cannot be read.
//   ThousandSeparatorOf(".", ',')          -> '.'
//   ThousandSeparatorOf("\u202F", ',')     -> ' '
//   ThousandSeparatorOf("\u2019", '.')     -> ','
//   ThousandSeparatorOf("\u2019", ',')     -> '.'
[[nodiscard]] char ThousandSeparatorOf(std::string_view grouping, char decimalSeparator);

} // namespace numtools::rtl::detail
