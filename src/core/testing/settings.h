#pragma once

#include "numtools/rtl/regional_settings.h"

#include <string>
#include <utility>

// Regional settings for tests and benchmarks, whatever the machine's locale. Every item not
// given keeps the default of RegionalSettings, so a set says only what it is about.
namespace numtools::rtl::testing {

[[nodiscard]] inline RegionalSettings WithSeparators(char decimalSeparator, char thousandSeparator,
                                                     std::string currencyString = {}) {
    RegionalSettings settings;
    settings.decimalSeparator = decimalSeparator;
    settings.thousandSeparator = thousandSeparator;
    settings.currencyString = std::move(currencyString);
    return settings;
}

// The items a time is read with: its separator, the decimal separator in front of the
// milliseconds, and the morning and afternoon designators.
[[nodiscard]] inline RegionalSettings WithTimeItems(char timeSeparator, char decimalSeparator,
                                                    std::string am = "am", std::string pm = "pm") {
    RegionalSettings settings;
    settings.timeSeparator = timeSeparator;
    settings.decimalSeparator = decimalSeparator;
    settings.timeAmString = std::move(am);
    settings.timePmString = std::move(pm);
    return settings;
}

// French figures: comma decimals, space grouping, the euro.
[[nodiscard]] inline RegionalSettings Comma() {
    return WithSeparators(',', ' ', "€");
}

// English figures: full-stop decimals, comma grouping, no currency.
[[nodiscard]] inline RegionalSettings FullStop() {
    return WithSeparators('.', ',');
}

} // namespace numtools::rtl::testing
