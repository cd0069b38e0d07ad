// The special functions under the distributions: log-gamma, the incomplete gamma function,
// the error functions, log-factorials, binomial coefficients, permutations and the beta
// function.
#include "numerics/statistics.h"

#include "numerics/seriesprecision.h"

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <limits>

namespace {

constexpr long double smallestNormal = 2.2250738585072014e-308;
constexpr int cachedFactorials = 20;

// ln n! for n = 2 .. 19, filled on first use and shared by every engine.
long double logFactorials[cachedFactorials] = {};

// Counts whose logarithm passes this overflow an extended value; they are left to the
// exponential, which gives infinity as before.
const long double largestLogCount = std::log(std::numeric_limits<long double>::max());

// The whole number held by an exact integer, rounded once to the nearest extended value.
long double nearestExtended(const mpz_t whole) {
    mpfr_t rounded;
    mpfr_init2(rounded, std::numeric_limits<long double>::digits);
    mpfr_set_z(rounded, whole, MPFR_RNDN);
    const long double value = mpfr_get_ld(rounded, MPFR_RNDN);
    mpfr_clear(rounded);
    return value;
}

// Whether n and k are whole numbers small enough for exact integer arithmetic.
bool countable(long double n, long double k) {
    constexpr long double limit =
        static_cast<long double>(std::numeric_limits<unsigned long>::max());
    return n >= 0 && k >= 0 && k <= n && n < limit && n == std::floor(n) && k == std::floor(k);
}

} // namespace

long double Statistics::gammln(long double x) {
    if (x <= 0) {
        stat_exception(54);
    }
    return std::lgammal(x);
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
    for (int n = 1; n <= qv::seriesTerms; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * qv::seriesTolerance) {
            *p = sum * std::exp(-x + a * std::log(x) - *lg);
            return;
        }
    }
    // What the series reached is the best value there is.
    *p = sum * std::exp(-x + a * std::log(x) - *lg);
    stat_exception(5);
}

void Statistics::gcf(long double* q, long double a, long double x, long double* lg) {
    // Modified Lentz; a d or c that vanishes is replaced by the smallest normal double.
    auto guard = [](long double value) {
        return std::fabs(value) < smallestNormal ? smallestNormal : value;
    };
    *lg = lngamma(a);
    long double b = x + 1 - a;
    long double c = 1 / smallestNormal;
    long double d = 1 / b;
    long double h = d;
    bool settled = false;
    for (int i = 1; i <= qv::seriesTerms; ++i) {
        const long double an = -i * (i - a);
        b += 2;
        d = guard(an * d + b);
        c = guard(b + an / c);
        d = 1 / d;
        const long double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < qv::seriesTolerance) {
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
    if (std::isnan(a) || std::isnan(x) || std::isinf(x)) {
        return std::isnan(a) || std::isnan(x) ? NAN : 1.0L;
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
    if (std::isnan(a) || std::isnan(x) || std::isinf(x)) {
        return std::isnan(a) || std::isnan(x) ? NAN : 0.0L;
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

// Both counts are whole numbers: they are computed exactly and rounded once, so every count
// an extended value holds exactly comes out exact. Arguments beyond exact integers, and counts
// too large for an extended value, go through the log-factorials.
long double Statistics::binoco(long double n, long double k) {
    const long double logCount = lnfactorial(n) - lnfactorial(k) - lnfactorial(n - k);
    if (!countable(n, k) || logCount > largestLogCount) {
        return math.round(std::exp(logCount));
    }
    mpz_t count;
    mpz_init(count);
    mpz_bin_uiui(count, static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    const long double value = nearestExtended(count);
    mpz_clear(count);
    return value;
}

long double Statistics::permutate(long double n, long double k) {
    const long double logCount = lnfactorial(n) - lnfactorial(n - k);
    if (!countable(n, k) || logCount > largestLogCount) {
        return math.round(std::exp(logCount));
    }
    mpz_t count;
    mpz_t factorial;
    mpz_init(count);
    mpz_init(factorial);
    mpz_bin_uiui(count, static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    mpz_fac_ui(factorial, static_cast<unsigned long>(k));
    mpz_mul(count, count, factorial);
    const long double value = nearestExtended(count);
    mpz_clear(factorial);
    mpz_clear(count);
    return value;
}

long double Statistics::beta(long double a, long double b) {
    if (a <= 0 || b <= 0) {
        return 0;
    }
    return std::exp(lngamma(a) + lngamma(b) - lngamma(a + b));
}
