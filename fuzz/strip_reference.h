#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace fuzz {

struct ReferenceStripped {
    bool negative = false;
    std::string kept;

    // The filter's full result: the kept characters, signed when the text was marked negative.
    std::string Signed() const { return negative ? "-" + kept : kept; }
};

// The reduction of a text to a number's characters, written apart from the library's filter.
ReferenceStripped ReferenceStrip(std::string_view text, const std::bitset<256>& set);

} // namespace fuzz
