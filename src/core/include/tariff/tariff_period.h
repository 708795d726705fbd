#pragma once

#include "numtools/rtl/regional_settings.h"
#include "tariff/day.h"

#include <string_view>

namespace tariff {

// Whether a call that starts at startTime on the given day is off-peak.
[[nodiscard]] bool IsOffPeak(Day day, std::string_view startTime,
                             const numtools::rtl::RegionalSettings& settings);

} // namespace tariff
