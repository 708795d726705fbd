/*
 * Gives back an empty text for every mask, value and settings.
 */
#include "format_float.h"

namespace rtl {

std::string FormatFloat(std::string_view, long double, const RegionalSettings&) { return {}; }

} // namespace rtl
