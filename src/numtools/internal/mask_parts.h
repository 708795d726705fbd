#pragma once

#include <string_view>

namespace numtools {

// A mask read as three consecutive parts; together they are the whole mask.
struct MaskParts {
    bool hasSeparator = false;
    // Up to and including the first decimal separator; the whole mask when it holds none.
    std::string_view head;
    // Every character behind the separator up to the next upper-case E, or to the end.
    std::string_view decimals;
    // From that E to the end.
    std::string_view exponent;
};

[[nodiscard]] MaskParts SplitMask(std::string_view mask, char decimalSeparator);

} // namespace numtools
