#pragma once

#include "app/day.h"
#include "rtl/regional_settings.h"

#include <string_view>

namespace app {

// Whether a call that starts at startTime on the given day is off-peak.
[[nodiscard]] bool IsOffPeak(Day day, std::string_view startTime,
                             const rtl::RegionalSettings& settings);

} // namespace app
