#pragma once

#include "rtl/regional_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

// A time of day read from a text: the exact count of milliseconds since midnight, and the
// same as a fraction of a day (0.5 is noon), the quotient rounded once to double.
struct TimeOfDay {
    std::int64_t milliseconds = 0;
    double dayFraction = 0.0;

    bool operator==(const TimeOfDay&) const = default;
};

// Reads "[designator] hours [: minutes [: seconds]] [. milliseconds] [designator]" with the
// settings' separators and designators; nullopt when the text is no time of day.
std::optional<TimeOfDay> TryStrToTime(std::string_view text, const RegionalSettings& settings);

// As TryStrToTime; a refused text raises EConvertError "'text' n'est pas une heure correcte".
TimeOfDay StrToTime(std::string_view text, const RegionalSettings& settings);

} // namespace rtl
