// The special functions under the distributions: log-gamma, the incomplete gamma function,
// the error functions, log-factorials, binomial coefficients, permutations and the beta
// function.
#include "statistics.h"

#include "lanczos.h"

#include <cmath>

namespace {

constexpr int maxTerms = 100;
constexpr long double convergenceTolerance = 5e-9;
constexpr long double smallestNormal = 2.2250738585072014e-308;
constexpr int cachedFactorials = 20;

// ln n! for n = 2 .. 19, filled on first use and shared by every engine.
long double logFactorials[cachedFactorials] = {};

} // namespace

long double Statistics::gammln(long double x) {
    if (x <= 0) {
        stat_exception(54);
    }
    const long double t = x + 5.5L;
    const long double head = (x + 0.5L) * std::log(t) - t;
    long double s = qv::lanczosFirst;
    for (int i = 0; i < 6; ++i) {
        s += qv::lanczosCoefficients[i] / (x + i + 1);
    }
    return head + std::log(qv::lanczosSqrtTwoPi * s / x);
}

void Statistics::gser(long double* p, long double a, long double x, long double* lg) {
    *lg = lngamma(a);
    if (x <= 0) {
        if (x < 0) {
            stat_exception(4);
        }
        *p = 0;
        return;
    }
    long double ap = a;
    long double del = 1 / a;
    long double sum = del;
    for (int n = 1; n <= maxTerms; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * convergenceTolerance) {
            *p = sum * std::exp(-x + a * std::log(x) - *lg);
            return;
        }
    }
    // What the series reached is the best value there is.
    *p = sum * std::exp(-x + a * std::log(x) - *lg);
    stat_exception(5);
}

void Statistics::gcf(long double* q, long double a, long double x, long double* lg) {
    // Modified Lentz; values near 0 are replaced by the smallest normal double.
    auto guard = [&](long double value) {
        return math.are_equal(value, 0, convergenceTolerance) ? smallestNormal : value;
    };
    *lg = lngamma(a);
    long double b = x + 1 - a;
    long double c = 1 / smallestNormal;
    long double d = 1 / b;
    long double h = d;
    bool settled = false;
    for (int i = 1; i <= maxTerms; ++i) {
        const long double an = -i * (i - a);
        b += 2;
        d = guard(an * d + b);
        c = guard(b + an / c);
        d = 1 / d;
        const long double del = d * c;
        h *= del;
        if (math.are_equal(del, 1, convergenceTolerance)) {
            settled = true;
            break;
        }
    }
    *q = std::exp(-x + a * std::log(x) - *lg) * h;
    if (!settled) {
        stat_exception(6);
    }
}

long double Statistics::gammp(long double a, long double x) {
    if (x < 0) {
        stat_exception(55);
    } else if (a <= 0) {
        stat_exception(56);
    }
    long double value = 0;
    long double lg = 0;
    if (x < a + 1) {
        gser(&value, a, x, &lg);
        return value;
    }
    gcf(&value, a, x, &lg);
    return 1 - value;
}

long double Statistics::gammq(long double a, long double x) {
    if (x < 0) {
        stat_exception(57);
    } else if (a <= 0) {
        stat_exception(58);
    }
    long double value = 0;
    long double lg = 0;
    if (x < a + 1) {
        gser(&value, a, x, &lg);
        return 1 - value;
    }
    gcf(&value, a, x, &lg);
    return value;
}

long double Statistics::erff(long double x) {
    return x < 0 ? -gammp(0.5L, x * x) : gammp(0.5L, x * x);
}

long double Statistics::erffc(long double x) {
    return x < 0 ? 1 + gammp(0.5L, x * x) : gammq(0.5L, x * x);
}

long double Statistics::lnfactorial(long double n) {
    if (n == 0 || n == 1) {
        return 0;
    }
    if (n > cachedFactorials - 1 || n < 0) {
        return lngamma(n + 1);
    }
    long double& slot = logFactorials[static_cast<int>(n)];
    if (slot == 0) {
        slot = lngamma(n + 1);
    }
    return slot;
}

long double Statistics::binoco(long double n, long double k) {
    return math.round(std::exp(lnfactorial(n) - lnfactorial(k) - lnfactorial(n - k)));
}

long double Statistics::permutate(long double n, long double k) {
    return math.round(std::exp(lnfactorial(n) - lnfactorial(n - k)));
}

long double Statistics::beta(long double a, long double b) {
    if (a <= 0 || b <= 0) {
        return 0;
    }
    return std::exp(lngamma(a) + lngamma(b) - lngamma(a + b));
}
