#include "numtools/internal/mask_parts.h"

namespace numtools {

// The E that ends the decimals part is looked for behind the separator only: an E in literal
// text in front of the number neither ends the decimals part nor turns the count negative.
MaskParts SplitMask(std::string_view mask, char decimalSeparator) {
    MaskParts parts;
    const std::size_t separator = mask.find(decimalSeparator);
    if (separator == std::string_view::npos) {
        parts.head = mask;
        return parts;
    }
    parts.hasSeparator = true;
    parts.head = mask.substr(0, separator + 1);
    const std::string_view rest = mask.substr(separator + 1);
    const std::size_t exponent = rest.find('E');
    parts.decimals = rest.substr(0, exponent);
    if (exponent != std::string_view::npos)
        parts.exponent = rest.substr(exponent);
    return parts;
}

} // namespace numtools
