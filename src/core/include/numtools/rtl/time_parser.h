#pragma once

#include "numtools/rtl/regional_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace numtools::rtl {

// A time of day read from a text: the exact count of milliseconds since midnight, and the
// same as a fraction of a day (0.5 is noon), the quotient rounded once to double.
struct TimeOfDay {
    std::int64_t milliseconds = 0;
    double dayFraction = 0.0;

    bool operator==(const TimeOfDay&) const = default;
};

// Reads "[designator] hours [: minutes [: seconds]] [. milliseconds] [designator]" with the
// settings' separators and designators; nullopt when the text is no time of day. Where the
// regional time separator is not a colon, a text that the regional one refuses is read again with
// a colon in its place (unless the colon is the decimal separator): one of the two throughout.
//
// With the time separator ':', the designators "AM" and "PM", and the decimal separator '.'
// (or ',' where said):
//   "1:30"       -> 5,400,000 ms   (one hour thirty: the first field is hours)
//   "0:01:30"    -> 90,000 ms      (ninety seconds)
//   "1:30 PM"    -> 48,600,000 ms  (13:30)
//   "1,5"        -> 3,600,005 ms   under ',': one hour and five milliseconds, the digits behind
//                                  the decimal separator being milliseconds, not a fraction
//   "12:60", "24:00", "midi" -> nullopt
// (each checked by src/core/tests/test_header_examples.cpp)
[[nodiscard]] std::optional<TimeOfDay> TryStrToTime(std::string_view text,
                                                    const RegionalSettings& settings);

// As TryStrToTime; a refused text raises EConvertError "'text' n'est pas une heure correcte".
TimeOfDay StrToTime(std::string_view text, const RegionalSettings& settings);

} // namespace numtools::rtl
