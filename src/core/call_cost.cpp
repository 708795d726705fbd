#include "tariff/call_cost.h"

#include "core/internal/floating_point_scope.h"

namespace tariff {
namespace {

constexpr numtools::rtl::Extended kOffPeakRatePerMinute = 0.052L;
constexpr numtools::rtl::Extended kPeakRatePerMinute = 0.095L;
constexpr double kMillisecondsPerMinute = 60000.0;

} // namespace

numtools::rtl::Extended CallPrice(std::int64_t milliseconds, bool offPeak) {
    using Scope = numtools::rtl::detail::FloatingPointScope<double>;
    const Scope scope;
    milliseconds = Scope::Ordered(milliseconds);
    // Minutes straight from the exact millisecond count, in one correctly rounded division: going
    // through the day fraction misses many whole minutes by a unit in the last place, and a
    // price that should end in a half then rounds down.
    const double minutes = static_cast<double>(milliseconds) / kMillisecondsPerMinute;
    const numtools::rtl::Extended rate = offPeak ? kOffPeakRatePerMinute : kPeakRatePerMinute;
    return Scope::Ordered(rate * numtools::rtl::Extended(minutes));
}

} // namespace tariff
