#pragma once

#include "numtools/rtl/extended.h"

#include <cstdint>

namespace tariff {

// Price of a call of the given duration at the off-peak or the peak rate per minute.
[[nodiscard]] numtools::rtl::Extended CallPrice(std::int64_t milliseconds, bool offPeak);

} // namespace tariff
