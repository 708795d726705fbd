#include "tariff/call_cost.h"

#include "core/internal/floating_point_scope.h"

namespace tariff {
namespace {

constexpr rtl::Extended kOffPeakRatePerMinute = 0.052L;
constexpr rtl::Extended kPeakRatePerMinute = 0.095L;
constexpr double kMillisecondsPerMinute = 60000.0;

} // namespace

rtl::Extended CallPrice(std::int64_t milliseconds, bool offPeak) {
    using Scope = rtl::detail::FloatingPointScope<double>;
    const Scope scope;
    milliseconds = Scope::Ordered(milliseconds);
    // Minutes straight from the exact millisecond count, in one correctly rounded division: going
    // through the day fraction misses many whole minutes by a unit in the last place, and a
    // price that should end in a half then rounds down.
    const double minutes = static_cast<double>(milliseconds) / kMillisecondsPerMinute;
    const rtl::Extended rate = offPeak ? kOffPeakRatePerMinute : kPeakRatePerMinute;
    return Scope::Ordered(rate * rtl::Extended(minutes));
}

} // namespace tariff
