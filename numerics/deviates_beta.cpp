// Log-gamma, the incomplete beta function and the beta distribution's inverse.
#include "numerics/deviates.h"

#include "numerics/bisection.h"
#include "numerics/seriesprecision.h"

#include <cmath>

namespace {

constexpr long double smallestNormal = 2.2250738585072014e-308;

} // namespace

long double Deviates::lngamma(long double x) {
    if (x <= 0) {
        exception(6);
    }
    // Extended precision throughout: the incomplete beta and gamma functions and the
    // densities take their digits from it.
    return std::lgammal(x);
}

long double Deviates::betai(long double a, long double b, long double x) {
    if (x < 0 || x > 1) {
        exception(9);
    }
    long double front = 0;
    if (x != 0 && x != 1) {
        front = std::exp(lngamma(a + b) - lngamma(a) - lngamma(b) + a * std::log(x) +
                         b * std::log1p(-x));
    }
    if (x < (a + 1) / (a + b + 2)) {
        return front * betacf(a, b, x) / a;
    }
    return 1 - front * betacf(b, a, 1 - x) / b;
}

long double Deviates::betacf(long double a, long double b, long double x) {
    // Modified Lentz: a d or c that vanishes is replaced by the smallest normal double.
    auto guard = [](long double value) {
        return std::fabs(value) < smallestNormal ? smallestNormal : value;
    };
    const long double qab = a + b;
    const long double qap = a + 1;
    const long double qam = a - 1;
    long double c = 1;
    long double d = guard(1 - qab * x / qap);
    d = 1 / d;
    long double h = d;
    for (int m = 1; m <= qv::seriesTerms; ++m) {
        const int m2 = 2 * m;
        long double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = guard(1 + aa * d);
        c = guard(1 + aa / c);
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = guard(1 + aa * d);
        c = guard(1 + aa / c);
        d = 1 / d;
        const long double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < qv::seriesTolerance) {
            return h;
        }
    }
    exception(10);
    return h;
}

long double Deviates::betap(long double x, long double alpha, long double beta) {
    if (alpha <= 0) {
        exception(7);
        return -1;
    }
    if (beta <= 0) {
        exception(8);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    return betai(alpha, beta, x);
}

long double Deviates::betav(qv::Probability p, long double alpha, long double beta) {
    if (p.p < 0 || p.p > 1) {
        exception(2);
        return -1;
    }
    if (alpha <= 0) {
        exception(3);
        return -1;
    }
    if (beta <= 0) {
        exception(4);
        return -1;
    }
    // Above one half, 1 less the quantile of the mirrored distribution (shapes exchanged) at
    // the tail above: near 1 the cumulative probability has no digits left to search on.
    const bool fromAbove = p.fromAbove();
    long double mid = 0;
    if (fromAbove ? betaQuantile(p.q, beta, alpha, mid) : betaQuantile(p.p, alpha, beta, mid)) {
        return static_cast<double>(fromAbove ? 1 - mid : mid);
    }
    exception(5);
    return -1;
}

bool Deviates::betaQuantile(long double p, long double alpha, long double beta,
                            long double& result) {
    long double lo = 0.5L;
    long double hi = 0.5L;
    while (p < betap(lo, alpha, beta)) {
        lo -= 0.1L;
    }
    while (p > betap(hi, alpha, beta)) {
        hi += 0.1L;
    }
    if (lo < 0) {
        lo = 0;
    }
    if (hi > 1) {
        hi = 1;
    }
    return qv::bisectQuantile(
        p, lo, hi, [&](long double x) { return betap(x, alpha, beta); }, result);
}
