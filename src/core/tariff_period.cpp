#include "tariff/tariff_period.h"

#include "numtools/rtl/time_parser.h"

#include <cstdint>
#include <optional>

namespace tariff {
namespace {

struct Boundary {
    std::string_view text;
    std::int64_t milliseconds;
};

constexpr Boundary kPeakStart{"08:00", 8 * 3600000};
constexpr Boundary kWeekdayPeakEnd{"21:30", 21 * 3600000 + 30 * 60000};
constexpr Boundary kSaturdayPeakEnd{"12:00", 12 * 3600000};

// A start time is compared as a time of day when it reads as one, so "9:15" is after "08:00".
// Text that is no time (empty, "22:", letters) keeps the plain byte order of the boundaries.
class StartTime {
public:
    StartTime(std::string_view text, const numtools::rtl::RegionalSettings& settings)
        : text_(text), time_(numtools::rtl::TryStrToTime(text, settings)) {}

    bool Before(const Boundary& boundary) const {
        return time_ ? time_->milliseconds < boundary.milliseconds : text_ < boundary.text;
    }

private:
    std::string_view text_;
    std::optional<numtools::rtl::TimeOfDay> time_;
};

} // namespace

bool IsOffPeak(Day day, std::string_view startTime,
               const numtools::rtl::RegionalSettings& settings) {
    if (day == Day::Sunday)
        return true;
    const Boundary& peakEnd = day == Day::Saturday ? kSaturdayPeakEnd : kWeekdayPeakEnd;
    const StartTime start(startTime, settings);
    return start.Before(kPeakStart) || !start.Before(peakEnd);
}

} // namespace tariff
