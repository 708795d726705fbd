// Prices, times and whole numbers under floating-point settings that a host program may leave
// in force: each exactly what it is under the program's own, and the host's settings given back.

#include "core/testing/exact_price.h"
#include "core/testing/extended_values.h"
#include "core/testing/settings.h"
#include "floating_state_cases.h"
#include "numtools/rtl/extended.h"
#include "numtools/rtl/format_float.h"
#include "numtools/rtl/time_parser.h"
#include "tariff/call_cost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using numtools::rtl::testing::FloatingState;
using numtools::rtl::testing::HostCase;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// A prime stride through the day's 86,400,000 durations: some 87,000 of them, at both rates,
// ending on every digit of the milliseconds, seconds and minutes alike.
constexpr std::int64_t kStride = 997;

class InAnyFloatingState : public ::testing::TestWithParam<HostCase> {
protected:
    void ExpectGivenBack(const std::function<void()>& work) {
        const auto& [state, newThread] = GetParam();
        const numtools::rtl::testing::HostOutcome outcome =
            numtools::rtl::testing::RunUnder(state, newThread, work);
        EXPECT_EQ(outcome.after, outcome.set);
    }
};

TEST_P(InAnyFloatingState, PricesAreExact) {
    const numtools::rtl::RegionalSettings comma = numtools::rtl::testing::Comma();
    std::vector<std::string> mismatches;
    ExpectGivenBack([&] {
        char buffer[32];
        for (std::int64_t milliseconds = 0; milliseconds < kMillisecondsPerDay;
             milliseconds += kStride) {
            for (const bool offPeak : {false, true}) {
                const std::string shown = numtools::rtl::FormatFloat(
                    "0.00", tariff::CallPrice(milliseconds, offPeak), comma);
                const std::string_view exact =
                    numtools::rtl::testing::ExactPriceText(milliseconds, offPeak, buffer);
                if (shown != exact && mismatches.size() < 5)
                    mismatches.push_back(std::to_string(milliseconds) +
                                         (offPeak ? " ms off-peak: " : " ms peak: ") + shown +
                                         " for " + std::string(exact));
            }
        }
    });
    EXPECT_EQ(mismatches, std::vector<std::string>{});
}

// The price's every bit, not only its two decimals: the label shows it through any mask.
TEST_P(InAnyFloatingState, PricesKeepTheirBits) {
    std::vector<numtools::rtl::Extended> own;
    for (std::int64_t milliseconds = 0; milliseconds < kMillisecondsPerDay; milliseconds += kStride)
        own.push_back(tariff::CallPrice(milliseconds, milliseconds % 2 == 0));
    std::int64_t differing = 0;
    ExpectGivenBack([&] {
        std::size_t next = 0;
        for (std::int64_t milliseconds = 0; milliseconds < kMillisecondsPerDay;
             milliseconds += kStride)
            differing += tariff::CallPrice(milliseconds, milliseconds % 2 == 0) != own[next++];
    });
    EXPECT_EQ(differing, 0);
}

// A time's day fraction is the extended quotient rounded to double: both roundings the program's.
TEST_P(InAnyFloatingState, TimesKeepTheirDayFraction) {
    const numtools::rtl::RegionalSettings settings =
        numtools::rtl::testing::WithTimeItems(':', ',');
    const std::vector<std::string> texts = {"0:00:43,039", "1:30",        "23:59:59,999", "12:00",
                                            "0:00:00,001", "7:07:07,007", "1:30 pm"};
    std::vector<std::optional<numtools::rtl::TimeOfDay>> own;
    for (const std::string& text : texts)
        own.push_back(numtools::rtl::TryStrToTime(text, settings));
    std::vector<std::optional<numtools::rtl::TimeOfDay>> read;
    ExpectGivenBack([&] {
        for (const std::string& text : texts)
            read.push_back(numtools::rtl::TryStrToTime(text, settings));
    });
    EXPECT_EQ(read, own);
}

// The label's rounded conversions: halves to even in every rounding mode.
TEST_P(InAnyFloatingState, WholeNumbersRoundHalfToEven) {
    const std::vector<long double> values = {2.5L, 3.5L,  -2.5L,    0.5L,          -0.5L,
                                             2.4L, -2.7L, 32767.5L, 2147483647.6L, 0x1p62L + 0.5L};
    const std::vector<long double> expected = {2.0L, 4.0L,  -2.0L,    0.0L,          -0.0L,
                                               2.0L, -3.0L, 32768.0L, 2147483648.0L, 0x1p62L};
    std::vector<long double> rounded;
    ExpectGivenBack([&] {
        for (const long double value : values)
            rounded.push_back(numtools::rtl::NearbyInt(value));
    });
    EXPECT_EQ(rounded, expected);
}

// A signaling NaN raises the invalid operation inside the core, where it is masked: the host
// whose own mask is off must neither trap there nor at its next instruction of the x87 unit.
TEST_P(InAnyFloatingState, SignalingNaNComesBackQuietWithoutATrap) {
    const long double signaling = numtools::rtl::testing::ExtendedLimits::signaling_NaN();
    bool quiet = false;
    ExpectGivenBack([&] { quiet = numtools::rtl::IsNan(numtools::rtl::NearbyInt(signaling)); });
    EXPECT_TRUE(quiet);
}

INSTANTIATE_TEST_SUITE_P(Host, InAnyFloatingState, numtools::rtl::testing::HostCases(),
                         numtools::rtl::testing::HostCaseName);

} // namespace
