#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace numtools {

// A set of single-byte characters.
using CharSet = std::bitset<256>;

[[nodiscard]] CharSet CharSetOf(std::string_view members);

// A text reduced to a number: whether it begins or ends with "-", and the characters kept.
struct StrippedNumber {
    bool negative = false;
    std::string kept;
};

// Keeps, in order, the characters of the set; an upper-case "E" unless it is the first
// character; and "+" and "-" once an "E" has been kept. Everything else is dropped.
[[nodiscard]] StrippedNumber StripToNumberParts(std::string_view text, CharSet set);

// The kept characters, with a "-" in front when the text begins or ends with one.
[[nodiscard]] std::string StripToNumber(std::string text, CharSet set);

} // namespace numtools
