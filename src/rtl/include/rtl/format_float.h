#pragma once

#include "rtl/extended.h"
#include "rtl/regional_settings.h"

#include <string>
#include <string_view>

namespace rtl {

// Formats value through a format mask whose decimal point is a full stop: up to three
// sections (positive; negative; zero), '0' and '#' digit places, ',' for grouping, quoted
// literals, E+/E- exponents. The decimal and thousands separators written are the settings'.
// Any mask (of any length and
// bytes, NUL included) and any value give a text. Safe on any thread: each thread keeps the
// last mask that it read, for the next call through the same mask.
std::string FormatFloat(std::string_view mask, long double value, const RegionalSettings& settings);

} // namespace rtl
