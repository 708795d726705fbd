/*
 * Keeps one set of regional settings for the whole process and counts replacements; the plain
 * setter and the scoped override share Install, so a scope counts twice, once on entry and once
 * when its destructor restores the saved copy.
 */
#include "numtools/rtl/regional_settings.h"

namespace numtools::rtl {
namespace {

RegionalSettings current;
std::uint64_t installations = 0;

void Install(const RegionalSettings& settings) {
    current = settings;
    ++installations;
}

} // namespace

// The reference stays bound to the one shared object, so a later installation changes what its
// holder reads.
const RegionalSettings& CurrentRegionalSettings() {
    return current;
}

void SetCurrentRegionalSettings(const RegionalSettings& settings) {
    Install(settings);
}

std::uint64_t RegionalSettingsInstallations() {
    return installations;
}

ScopedRegionalSettings::ScopedRegionalSettings(const RegionalSettings& settings)
    : previous_(current) {
    Install(settings);
}

ScopedRegionalSettings::~ScopedRegionalSettings() {
    Install(previous_);
}

} // namespace numtools::rtl
