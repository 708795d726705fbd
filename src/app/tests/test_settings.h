#pragma once

#include "core/testing/settings.h"
#include "numtools/rtl/regional_settings.h"

// Regional settings for the window's tests: a comma (French) or a full stop as decimal
// separator, whatever the machine's locale, with AM and PM as designators.
inline numtools::rtl::RegionalSettings TestSettings(char decimalSeparator = ',') {
    numtools::rtl::RegionalSettings settings = numtools::rtl::testing::WithSeparators(
        decimalSeparator, decimalSeparator == ',' ? ' ' : ',');
    settings.timeAmString = "AM";
    settings.timePmString = "PM";
    return settings;
}
