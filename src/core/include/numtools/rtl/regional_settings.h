#pragma once

#include <cstdint>
#include <string>

namespace numtools::rtl {

// The user's regional format settings. One-character items are one byte of UTF-8; a locale
// whose value is longer takes the fall-back given here.
struct RegionalSettings {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    std::string currencyString;
    char timeSeparator = ':';
    std::string timeAmString = "am";
    std::string timePmString = "pm";

    bool operator==(const RegionalSettings&) const = default;
};

// The set in force. Callers read it at the moment of use and keep no copy.
const RegionalSettings& CurrentRegionalSettings();
void SetCurrentRegionalSettings(const RegionalSettings& settings);

// How many times a set has been installed (read, set, or brought in and back by a scope) since
// start-up; 0 while the defaults above stand. A library that reads the user's locale on its own
// compares it with what it saw, to leave a set that the program installed alone.
[[nodiscard]] std::uint64_t RegionalSettingsInstallations();

// Installs a set for the lifetime of the object and brings the previous one back.
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings);
    ~ScopedRegionalSettings();
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
    RegionalSettings previous_;
};

} // namespace numtools::rtl
