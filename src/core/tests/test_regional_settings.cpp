#include "rtl/regional_settings.h"

#include <gtest/gtest.h>

namespace {

using rtl::RegionalSettings;

TEST(RegionalSettings, ScopedSettingsRestoreThePreviousSet) {
    const RegionalSettings before = rtl::CurrentRegionalSettings();
    RegionalSettings odd;
    odd.decimalSeparator = '?';
    odd.thousandSeparator = '~';
    odd.timeAmString.clear();
    {
        rtl::ScopedRegionalSettings scope(odd);
        EXPECT_EQ(rtl::CurrentRegionalSettings(), odd);
        {
            rtl::ScopedRegionalSettings inner(RegionalSettings{});
            EXPECT_EQ(rtl::CurrentRegionalSettings(), RegionalSettings{});
        }
        EXPECT_EQ(rtl::CurrentRegionalSettings(), odd);
    }
    EXPECT_EQ(rtl::CurrentRegionalSettings(), before);
}

} // namespace
