#pragma once

// The formatter with its two short cuts under control, so that the tests can check that every
// way gives the same text. Internal.

#include "numtools/rtl/extended.h"
#include "numtools/rtl/regional_settings.h"

#include <string>
#include <string_view>

namespace numtools::rtl::detail {

struct FormatWays {
    bool heldMask = true; // reuse the mask read by the previous call on this thread
    bool plainWay = true; // write plain sections the short way
};

// numtools::rtl::FormatFloat with all ways on.
[[nodiscard]] std::string FormatFloat(std::string_view mask, Extended value,
                                      const RegionalSettings& settings, FormatWays ways);

} // namespace numtools::rtl::detail
