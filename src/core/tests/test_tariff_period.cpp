#include "core/testing/settings.h"
#include "tariff/tariff_period.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using tariff::Day;

// The window's own items: comma decimals, AM and PM as designators.
numtools::rtl::RegionalSettings TestSettings() {
    return numtools::rtl::testing::WithTimeItems(':', ',', "AM", "PM");
}

struct Case {
    std::string name;
    Day day;
    std::string startTime;
    bool offPeak;
};

std::vector<Case> ClassificationCases() {
    std::vector<Case> cases{
        // Times of day, compared chronologically.
        {"Mon 07:59", Day::Monday, "07:59", true},
        {"Mon 08:00", Day::Monday, "08:00", false},
        {"Mon 9:15", Day::Monday, "9:15", false},
        {"Mon 8:00", Day::Monday, "8:00", false},
        {"Mon leading space", Day::Monday, " 10:00", false},
        {"Mon 9:15 PM", Day::Monday, "9:15 PM", false},
        {"Mon 1:30", Day::Monday, "1:30", true},
        {"Mon 10 PM", Day::Monday, "10 PM", true},
        {"Mon 21:30:00", Day::Monday, "21:30:00", true},
        {"Mon 21:29:59", Day::Monday, "21:29:59", false},
        {"Mon 07:59:59,999", Day::Monday, "07:59:59,999", true},
        {"Mon 00:00", Day::Monday, "00:00", true},
        {"Sat 07:59", Day::Saturday, "07:59", true},
        {"Sat 08:00", Day::Saturday, "08:00", false},
        {"Sat 11:59", Day::Saturday, "11:59", false},
        {"Sat 12:00", Day::Saturday, "12:00", true},
        {"Sat 1:30", Day::Saturday, "1:30", true},
        {"Sat 21:29", Day::Saturday, "21:29", true},
        {"Sat 21:30", Day::Saturday, "21:30", true},
    };
    // Each weekday keeps the weekday rule past Saturday's noon, up to its own 21:30.
    for (const Day day : {Day::Monday, Day::Tuesday, Day::Wednesday, Day::Thursday, Day::Friday}) {
        for (const auto& [time, offPeak] :
             {std::pair{"12:00", false}, {"21:29", false}, {"21:30", true}}) {
            cases.push_back({"weekday " + std::to_string(tariff::ItemOf(day) + 1) + " " + time, day,
                             time, offPeak});
        }
    }
    cases.insert(cases.end(), {
                                  // Partial input typed over a selection: 2 and 22 read as hours.
                                  {"Wed 2", Day::Wednesday, "2", true},
                                  {"Wed 22", Day::Wednesday, "22", true},
                                  {"Wed 9", Day::Wednesday, "9", false},
                                  // No time of day: the byte order of the boundaries decides.
                                  {"Wed 22:", Day::Wednesday, "22:", true},
                                  {"Wed 22:0", Day::Wednesday, "22:0", true},
                                  {"Wed 21:15: before 21:30", Day::Wednesday, "21:15:", false},
                                  {"Mon empty", Day::Monday, "", true},
                                  {"Sat empty", Day::Saturday, "", true},
                                  {"Mon 24:00", Day::Monday, "24:00", true},
                                  {"Mon 21.45 not a time", Day::Monday, "21.45x", false},
                                  {"Mon 1h30", Day::Monday, "1h30", false},
                                  {"Sat 1h30", Day::Saturday, "1h30", true},
                                  {"Mon letters", Day::Monday, "midi", true},
                                  {"Mon non-ASCII", Day::Monday, "\xc3\xa9t\xc3\xa9", true},
                                  {"Mon 10:00 with tab", Day::Monday, "10:00\t", false},
                                  {"Sun 10:00", Day::Sunday, "10:00", true},
                                  {"Sun empty", Day::Sunday, "", true},
                              });
    return cases;
}

// Under a full stop as time separator, times typed with colons are compared as times too,
// not by their bytes ("9:15" sorts after "21:30"); a text mixing both separators is no time.
std::vector<Case> FullStopSeparatorCases() {
    return {
        {"Mon 9:15", Day::Monday, "9:15", false},
        {"Mon 9.15", Day::Monday, "9.15", false},
        {"Mon 1:30", Day::Monday, "1:30", true},
        {"Mon 21:45", Day::Monday, "21:45", true},
        {"Mon 21.29", Day::Monday, "21.29", false},
        {"Sat 1:30", Day::Saturday, "1:30", true},
        {"Sat 11:59:59", Day::Saturday, "11:59:59", false},
        {"Mon 9.15:00 mixed", Day::Monday, "9.15:00", true},
        {"Mon 1:30.00 mixed", Day::Monday, "1:30.00", false},
    };
}

TEST(TariffPeriod, Classification) {
    for (const Case& c : ClassificationCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tariff::IsOffPeak(c.day, c.startTime, TestSettings()), c.offPeak);
    }
}

TEST(TariffPeriod, ClassificationUnderAFullStopTimeSeparator) {
    numtools::rtl::RegionalSettings settings = TestSettings();
    settings.timeSeparator = '.';
    for (const Case& c : FullStopSeparatorCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tariff::IsOffPeak(c.day, c.startTime, settings), c.offPeak);
    }
}

// The window leaves the indicator alone when the day group shows no day of the week.
TEST(TariffPeriod, NoDaySelectedLeavesTheIndicator) {
    EXPECT_EQ(tariff::DayOfItem(-1), std::nullopt);
    EXPECT_EQ(tariff::DayOfItem(7), std::nullopt);
    EXPECT_EQ(tariff::DayOfItem(0), std::optional(Day::Monday));
    EXPECT_EQ(tariff::DayOfItem(6), std::optional(Day::Sunday));
}

} // namespace
