/*
 * Reduces a text to a number in one pass over its bytes. The sign is read from the two ends of the
 * raw text and stays apart from the kept characters, so that StripToNumber can put it in front.
 */
#include "numtools/strip_to_number.h"

#include <utility>

namespace numtools {
namespace {

bool Holds(const CharSet& set, char character) {
    // A plain char may be signed: without the cast, a byte from 0x80 up would become an index
    // outside the set, and test() would throw.
    return set.test(static_cast<unsigned char>(character));
}

} // namespace

CharSet CharSetOf(std::string_view members) {
    CharSet set;
    for (const char member : members)
        set.set(static_cast<unsigned char>(member));
    return set;
}

StrippedNumber StripToNumberParts(std::string_view text, CharSet set) {
    StrippedNumber number;
    if (text.empty())
        return number;
    number.negative = text.front() == '-' || text.back() == '-';
    bool exponentKept = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        bool keep = false;
        // The set is asked first, so a sign or an E that it holds is kept anywhere. With the
        // digits as the set, "-1E-5" is negative and keeps "1E-5".
        if (Holds(set, character))
            keep = true;
        else if (character == '+' || character == '-')
            keep = exponentKept;
        else if (character == 'E')
            keep = at > 0;
        if (!keep)
            continue;
        number.kept += character;
        exponentKept = exponentKept || character == 'E';
    }
    return number;
}

std::string StripToNumber(std::string text, CharSet set) {
    StrippedNumber number = StripToNumberParts(text, set);
    return number.negative ? "-" + number.kept : std::move(number.kept);
}

} // namespace numtools
