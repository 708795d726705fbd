/*
 * Reduces a text to the characters of a set plus exponent parts, and notes apart whether a minus
 * stood at either end.
 */
#include "strip_reference.h"

namespace fuzz {

ReferenceStripped ReferenceStrip(std::string_view text, const std::bitset<256>& set) {
    ReferenceStripped result;
    if (text.empty())
        return result;
    result.negative = text.front() == '-' || text.back() == '-';
    for (std::size_t position = 0; position < text.size(); ++position) {
        const char c = text[position];
        const bool inSet = set.test(static_cast<unsigned char>(c));
        // A sign counts once an E is kept: with digits as the set, "-1E-5" keeps "1E-5".
        const bool sign = (c == '+' || c == '-') && result.kept.find('E') != std::string::npos;
        const bool exponent = c == 'E' && position > 0;
        if (inSet || sign || exponent)
            result.kept += c;
    }
    return result;
}

} // namespace fuzz
