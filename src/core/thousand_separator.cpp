#include "core/internal/thousand_separator.h"

#include "numtools/rtl/regional_settings.h"

#include <algorithm>
#include <iterator>

namespace numtools::rtl::detail {
namespace {

// Unicode's space separators (general category Zs) other than the plain space, in UTF-8.
constexpr std::string_view kSpaceLike[] = {
    "\xC2\xA0",     // U+00A0 no-break space
    "\xE1\x9A\x80", // U+1680 ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", // U+2000 to U+200A, the typographic spaces (U+2009 thin space)
    "\xE2\x80\xAF", // U+202F narrow no-break space
    "\xE2\x81\x9F", // U+205F medium mathematical space
    "\xE3\x80\x80", // U+3000 ideographic space
};

} // namespace

char ThousandSeparatorOf(std::string_view grouping, char decimalSeparator) {
    if (grouping.size() == 1)
        return grouping.front();
    if (std::find(std::begin(kSpaceLike), std::end(kSpaceLike), grouping) != std::end(kSpaceLike))
        return ' ';
    const char fallBack = RegionalSettings{}.thousandSeparator;
    return fallBack == decimalSeparator ? '.' : fallBack;
}

} // namespace numtools::rtl::detail
