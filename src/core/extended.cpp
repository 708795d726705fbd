#include "numtools/rtl/extended.h"

#include "core/internal/floating_point_scope.h"

#include <cmath>

namespace numtools::rtl {

// Out of line for the scope: the label's whole-number conversions must not follow a rounding
// mode that its host set.
long double NearbyInt(long double x) {
    using Scope = detail::FloatingPointScope<long double>;
    const Scope scope;
    return Scope::Ordered(std::nearbyint(Scope::Ordered(x)));
}

long double Multiply(long double x, long double y) {
    using Scope = detail::FloatingPointScope<long double>;
    const Scope scope;
    return Scope::Ordered(Scope::Ordered(x) * Scope::Ordered(y));
}

// The x87 unit's store to double rounds by its own rounding control, which the scope sets.
double ToDouble(long double x) {
    using Scope = detail::FloatingPointScope<long double>;
    const Scope scope;
    return Scope::Ordered(static_cast<double>(Scope::Ordered(x)));
}

} // namespace numtools::rtl
