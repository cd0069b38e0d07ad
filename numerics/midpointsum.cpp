#include "numerics/midpointsum.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The estimate below falls short by up to about this factor for an integrand whose
// derivative is unbounded at an end (the square root at 0); for smooth integrands it
// holds without it.
constexpr long double SafetyFactor = 2;

} // namespace

MidpointSum SumOverMidpoints(const std::vector<long double>& values, long double h) {
    MidpointSum sum;
    sum.value = h * std::accumulate(values.begin(), values.end(), 0.0L);
    const std::size_t n = values.size();
    if (n < 3) {
        // Too few values to tell how the integrand bends: no digit is vouched for.
        sum.error = std::fabs(sum.value) + (n > 0 ? std::fabs(h * values.front()) : 0);
        return sum;
    }
    // The midpoint rule's leading error is h^2/24 (g'(b) - g'(a)) (Euler-Maclaurin). The
    // end slopes times h, once from the last two values at each end and once extrapolated
    // to the ends from the last three; their disagreement is part of the estimate.
    const long double& g1 = values[0];
    const long double& g2 = values[1];
    const long double& g3 = values[2];
    const long double& gn = values[n - 1];
    const long double& gn1 = values[n - 2];
    const long double& gn2 = values[n - 3];
    const long double inside = (h / 24) * ((gn - gn1) - (g2 - g1));
    const long double atEnds = (h / 24) * ((2 * gn - 3 * gn1 + gn2) + (2 * g1 - 3 * g2 + g3));
    sum.error = SafetyFactor * (std::fabs(atEnds) + std::fabs(atEnds - inside));
    return sum;
}
