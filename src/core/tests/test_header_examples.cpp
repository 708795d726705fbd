#include "core/testing/settings.h"
#include "numtools/rtl/format_float.h"
#include "numtools/rtl/time_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using numtools::rtl::testing::Comma;

numtools::rtl::RegionalSettings FullStop() {
    return numtools::rtl::testing::WithTimeItems(':', '.', "AM", "PM");
}

// The worked examples written in the public headers rtl/format_float.h and rtl/time_parser.h,
// row for row: a reader may trust each of them.
TEST(HeaderExamples, FormatFloat) {
    struct Example {
        const char* name;
        const char* mask;
        double value;
        numtools::rtl::RegionalSettings settings;
        const char* text;
    };
    const Example examples[] = {
        {"amount, comma", "0.00", 1234.5, Comma(), "1234,50"},
        {"grouped", "#,##0.00", 1234567.891, Comma(), "1 234 567,89"},
        {"half raised", "0.00", 0.125, FullStop(), "0.13"},
        {"negative section", "0.00;(0.00);'zero'", -2.5, FullStop(), "(2.50)"},
        {"zero section", "0.00;(0.00);'zero'", 0.0, FullStop(), "zero"},
        {"exponent", "0.00E+00", 1234.5, FullStop(), "1.23E+03"},
        {"quoted literal", "'$'0", 99.5, FullStop(), "$100"},
        {"optional digits", "#.##", 0.5, FullStop(), ".5"},
        {"empty mask", "", 1234.5, Comma(), "1234,5"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(numtools::rtl::FormatFloat(e.mask, e.value, e.settings), e.text);
    }
}

TEST(HeaderExamples, Time) {
    struct Example {
        const char* name;
        const char* text;
        numtools::rtl::RegionalSettings settings;
        std::int64_t milliseconds; // -1: refused
    };
    const Example examples[] = {
        {"hours and minutes", "1:30", FullStop(), 5'400'000},
        {"with seconds", "0:01:30", FullStop(), 90'000},
        {"afternoon", "1:30 PM", FullStop(), 48'600'000},
        {"milliseconds, comma", "1,5", Comma(), 3'600'005},
        {"no such minute", "12:60", FullStop(), -1},
        {"no such hour", "24:00", FullStop(), -1},
        {"words", "midi", FullStop(), -1},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        const std::optional<numtools::rtl::TimeOfDay> time =
            numtools::rtl::TryStrToTime(e.text, e.settings);
        EXPECT_EQ(time ? time->milliseconds : -1, e.milliseconds);
    }
}

} // namespace
