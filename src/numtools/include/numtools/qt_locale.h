#pragma once

#include "numtools/rtl/regional_settings.h"

class QLocale;

namespace numtools {

// The settings that a locale gives, each item falling back where the locale gives nothing.
[[nodiscard]] rtl::RegionalSettings SettingsFromLocale(const QLocale& locale);

// Reads the user's locale (LC_ALL, LC_NUMERIC, LC_MONETARY, LC_TIME, LANG) into the set in force;
// done at start-up and again when the desktop announces a locale change.
void ReadRegionalSettings();

} // namespace numtools
