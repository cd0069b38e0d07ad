// The bisection that inverts a cumulative probability once a bracket holds the quantile.
#pragma once

#include <cmath>
#include <limits>

namespace qv {

// Halves [lo, hi], keeping the half where `cdf` passes p, until the ends agree to the
// precision of the extended type (or lie within 1e-300 of each other, below anything a
// double shows beside a nonzero quantile). `result` is the last midpoint; false when the steps
// ran out first, which a cumulative probability that passes p inside the bracket never does.
template <class Cdf>
bool bisectQuantile(long double p, long double lo, long double hi, Cdf cdf, long double& result) {
    constexpr int steps = 1200;
    constexpr long double relative = 4 * std::numeric_limits<long double>::epsilon();
    constexpr long double absolute = 1e-300L;
    long double mid = lo;
    for (int i = 0; i < steps; ++i) {
        mid = lo + (hi - lo) * 0.5L;
        if (p < cdf(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
        const long double width = std::fabs(hi - lo);
        if (width <= relative * std::fmax(std::fabs(lo), std::fabs(hi)) || width <= absolute) {
            result = mid;
            return true;
        }
    }
    result = mid;
    return false;
}

} // namespace qv
