#pragma once

#include "rtl/regional_settings.h"

#include <optional>
#include <string_view>

namespace app {

// Whether a call that starts at startTime on day dayIndex (0 Monday ... 6 Sunday) is off-peak;
// nullopt for a day index outside the week, where the indicator is left as it is.
std::optional<bool> IsOffPeak(int dayIndex, std::string_view startTime,
                              const rtl::RegionalSettings& settings);

} // namespace app
