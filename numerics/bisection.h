// The bisection that inverts a cumulative probability once a bracket holds the quantile.
#pragma once

#include "mathmatics.h"

namespace qv {

// Halves [lo, hi] at most 100 times, keeping the half where `cdf` passes p, until the ends lie
// within 5e-9. `result` is the last midpoint; false when the ends never came that close.
template <class Cdf>
bool bisectQuantile(long double p, long double lo, long double hi, Cdf cdf, long double& result) {
    constexpr int steps = 100;
    constexpr long double tolerance = 5e-9;
    long double mid = lo;
    for (int i = 0; i < steps; ++i) {
        mid = lo + (hi - lo) * 0.5L;
        if (p < cdf(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
        if (Mathematics::are_equal(lo, hi, tolerance)) {
            result = mid;
            return true;
        }
    }
    result = mid;
    return false;
}

} // namespace qv
