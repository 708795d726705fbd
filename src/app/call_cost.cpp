#include "app/call_cost.h"

namespace app {
namespace {

constexpr long double kOffPeakRatePerMinute = 0.052L;
constexpr long double kPeakRatePerMinute = 0.095L;
constexpr double kMillisecondsPerMinute = 60000.0;

} // namespace

long double CallPrice(std::int64_t milliseconds, bool offPeak) {
    // Minutes straight from the exact millisecond count, in one correctly rounded division: going
    // through the day fraction misses many whole minutes by a unit in the last place, and a
    // price that should end in a half then rounds down.
    const double minutes = static_cast<double>(milliseconds) / kMillisecondsPerMinute;
    const long double rate = offPeak ? kOffPeakRatePerMinute : kPeakRatePerMinute;
    return rate * static_cast<long double>(minutes);
}

} // namespace app
