// Normal densities, probabilities of intervals and quantiles, and the Simpson rule on the
// density.
#include "numerics/statistics.h"

#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr long double oneSixth = 0.16666666666666666L;
constexpr long double quantileTolerance = 0.001L;
// Up to this many deviations from the mean on one side, the error function keeps more digits of
// an interval's probability than the difference of two tails.
constexpr long double centralEnd = 1;

} // namespace

long double Statistics::normpdf(long double m, long double sd, long double x) {
    return std::exp(-(x - m) * (x - m) / (2 * sd * sd)) /
           (std::sqrt(static_cast<long double>(twoPi)) * sd);
}

long double Statistics::intnorm(long double m, long double sd, long double a, long double b,
                                int n) {
    const long double h = (b - a) / n;
    long double sum = 0;
    for (int i = 1; i <= n; ++i) {
        sum += h * oneSixth *
               (normpdf(m, sd, a + (i - 1) * h) + 4 * normpdf(m, sd, a + i * h - h / 2) +
                normpdf(m, sd, a + i * h));
    }
    return sum;
}

long double Statistics::normprob1(long double m, long double sd, long double a, long double b) {
    if (sd <= 0) {
        // A deviation of 0 has no density to integrate.
        stat_exception(46);
        return 0;
    }
    // The ends standardized in the decimals typed, as ZSCORE takes them.
    return normalBetween(zscore1(m, sd, std::fmin(a, b)), zscore1(m, sd, std::fmax(a, b)));
}

long double Statistics::normalBetween(long double lo, long double hi) {
    // The closed form, so that the probability carries every digit shown (integrating the
    // density only reached three): across the middle and close to it from the error
    // function, whose small values keep their digits (1 less two tails would lose those of a
    // narrow interval); farther out from the complementary error function of the tail each
    // end lies in.
    const long double scale = std::sqrt(2.0L);
    if ((lo < 0 && hi > 0) || std::fmax(std::fabs(lo), std::fabs(hi)) <= centralEnd) {
        return 0.5L * (erff(hi / scale) - erff(lo / scale));
    }
    if (lo >= 0) {
        return 0.5L * (erffc(lo / scale) - erffc(hi / scale));
    }
    return 0.5L * (erffc(-hi / scale) - erffc(-lo / scale));
}

long double Statistics::normprob2(DataList& list, long double a, long double b) {
    const long double sd = ruleDeviation(list);
    if (!(sd > 0) || !std::isfinite(a) || !std::isfinite(b)) {
        return normprob1(mean(list), sd, a, b);
    }
    // The ends standardized from the exact mean and deviation, as ZSCORE of the list.
    return normalBetween(zscore2(list, std::fmin(a, b)), zscore2(list, std::fmax(a, b)));
}

long double Statistics::normx1(long double m, long double sd, qv::Probability probability) {
    const long double p = probability.p;
    if (sd <= 0) {
        stat_exception(47);
        return m;
    }
    if (!(p >= 0 && p <= 1)) {
        // Probabilities outside [0, 1] are never reached by stepping.
        stat_exception(48);
        return m;
    }
    if (p > 0 && p < 1) {
        // The normal quantile itself; the stepping below only settled within 0.001 of p.
        return m + sd * normalx(probability, 0, 1);
    }
    const long double lo = m - 4 * sd;
    long double x = p <= 0.5L ? m - 0.6L * sd : (p <= 0.75L ? m : m + 0.6L * sd);
    long double d = 0.05L * sd;
    long double reached = normprob1(m, sd, lo, x);
    // A step too small to move x (a deviation far below the mean's last digit) ends the
    // search where it stands: it could get no closer.
    if (p < reached) {
        while (std::fabs(reached - p) > quantileTolerance && x - d != x) {
            const long double q = normprob1(m, sd, x, x - d);
            if (p < reached - q || std::fabs(reached - q - p) < quantileTolerance) {
                reached -= q;
                x -= d;
            } else {
                d /= 2;
            }
        }
    } else if (p > reached) {
        while (std::fabs(reached - p) > quantileTolerance && x + d != x) {
            const long double q = normprob1(m, sd, x, x + d);
            if (p > reached + q || std::fabs(reached + q - p) < quantileTolerance) {
                reached += q;
                x += d;
            } else {
                d /= 2;
            }
        }
    }
    return x;
}

long double Statistics::normx2(DataList& list, qv::Probability p) {
    return normx1(mean(list), ruleDeviation(list), p);
}
