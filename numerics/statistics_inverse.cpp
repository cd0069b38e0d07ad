// Inverses of the continuous distributions: the value at a given cumulative probability.
#include "numerics/statistics.h"

#include "numerics/bisection.h"

#include <cmath>
#include <limits>

namespace {

constexpr long double pi = 3.141592653589793238462643383279502884L;
// The chi-square iteration stops when a pass changes the point by less than this share.
constexpr long double settleTolerance = 4 * std::numeric_limits<long double>::epsilon();
// Newton steps that take the normal quantile's rational start to full precision; each about
// doubles the correct digits of the seven it starts with.
constexpr int normalNewtonSteps = 4;
// The bracket moves in steps of 0.5; after this many moves each further step doubles, so a
// quantile far out (Student t with one degree of freedom near 1) is still reached.
constexpr int evenSteps = 100;
constexpr int chiSquarePasses = 21;
constexpr int chiSquareStartSteps = 100;
// The normal quantile's central part: |p - 1/2| up to this share.
constexpr long double centralShare = 0.42L;

bool invalidProbability(long double p) {
    return p < 0 || p > 1;
}

// ln(1 - p): from the tail q itself above one half, where 1 - p would keep few of its digits.
long double lnUpperTail(qv::Probability p) {
    return p.fromAbove() ? std::log(p.q) : std::log1p(-p.p);
}

// The Beasley-Springer standard normal quantile, the outer part on the nearer tail; false when
// p is 0 or 1 (or outside).
bool standardNormalQuantile(qv::Probability probability, long double& z) {
    const long double p = probability.p;
    static constexpr long double a[] = {2.50662823884L, -18.61500062529L, 41.39119773534L,
                                        -25.44106049637L};
    static constexpr long double b[] = {-8.47351093090L, 23.08336743743L, -21.06224101826L,
                                        3.13082909833L};
    static constexpr long double c[] = {-2.78718931138L, -2.29796479134L, 4.85014127135L,
                                        2.32121276858L};
    static constexpr long double d[] = {3.54388924762L, 1.63706781897L};
    const long double q = probability.half;
    if (std::fabs(q) <= centralShare) {
        const long double r = q * q;
        z = q * (((a[3] * r + a[2]) * r + a[1]) * r + a[0]) /
            ((((b[3] * r + b[2]) * r + b[1]) * r + b[0]) * r + 1);
        return true;
    }
    long double r = q > 0 ? probability.q : p;
    if (!(r > 0)) {
        return false;
    }
    r = std::sqrt(-std::log(r));
    z = (((c[3] * r + c[2]) * r + c[1]) * r + c[0]) / ((d[1] * r + d[0]) * r + 1);
    if (q < 0) {
        z = -z;
    }
    return true;
}

// Refines a standard normal quantile z of p with Newton steps: in the central part on the
// probability between 0 and z, from the error function, against p - 1/2; outside it on the
// tail that p lies in, from the complementary error function, against that tail. So a small
// quantile next to one half and both tails keep their relative precision.
long double refineNormalQuantile(Statistics& stats, qv::Probability p, long double z) {
    const long double sqrtTwo = std::sqrt(2.0L);
    const long double sqrtTwoPi = std::sqrt(2 * pi);
    const bool central = std::fabs(p.half) <= centralShare;
    const bool upper = p.p > 0.5L;
    const long double target = upper ? p.q : p.p;
    for (int step = 0; step < normalNewtonSteps; ++step) {
        const long double density = std::exp(-z * z / 2) / sqrtTwoPi;
        if (!(density > 0)) {
            break;
        }
        if (central) {
            z -= (0.5L * stats.erff(z / sqrtTwo) - p.half) / density;
            continue;
        }
        const long double tail = 0.5L * stats.erffc((upper ? z : -z) / sqrtTwo);
        const long double change = (tail - target) / density;
        z += upper ? change : -change;
    }
    return z;
}

// Brackets the point where the rising function `cdf` passes p, from `start` outwards, and
// bisects the bracket.
template <class Cdf>
bool searchRising(long double p, long double start, bool floorAtZero, Cdf cdf,
                  long double& result) {
    long double lo = start;
    long double hi = start;
    long double step = 0.5L;
    for (int moves = 1; p < cdf(lo) && std::isfinite(lo); ++moves) {
        lo -= step;
        if (moves >= evenSteps) {
            step *= 2;
        }
    }
    step = 0.5L;
    for (int moves = 1; p > cdf(hi) && std::isfinite(hi); ++moves) {
        hi += step;
        if (moves >= evenSteps) {
            step *= 2;
        }
    }
    if (floorAtZero && lo < 0) {
        lo = 0;
    }
    return qv::bisectQuantile(p, lo, hi, cdf, result);
}
} // namespace

template <class Cdf, class Upper>
bool Statistics::invertBySearch(qv::Probability p, long double start, bool floorAtZero, Cdf cdf,
                                Upper upper, long double& result) {
    if (p.fromAbove()) {
        // Less the probability above rises with the point as the cumulative one does, and
        // keeps its digits where the cumulative one is 1 to the last digit.
        return searchRising(
            -p.q, start, floorAtZero, [&](long double t) { return -upper(t); }, result);
    }
    return searchRising(p.p, start, floorAtZero, cdf, result);
}

long double Statistics::cauchyx(qv::Probability probability, long double a, long double s) {
    const long double p = probability.p;
    if (s <= 0) {
        stat_exception(8);
        return 0;
    }
    if (invalidProbability(p)) {
        stat_exception(9);
        return 0;
    }
    // Near the middle the distance from one half sets the angle, near the ends the distance
    // from the nearer end: each is exact where the other has lost its digits.
    if (probability.nearHalf()) {
        return a + s * std::tan(pi * probability.half);
    }
    return p < 0.5L ? a - s / std::tan(pi * p) : a + s / std::tan(pi * probability.q);
}

long double Statistics::dblexpx(qv::Probability probability, long double a, long double s) {
    const long double p = probability.p;
    if (s <= 0) {
        stat_exception(11);
        return 0;
    }
    if (invalidProbability(p)) {
        stat_exception(12);
        return 0;
    }
    // Each half from its own tail: 2p below the middle, 2(1 - p) above it; near the middle
    // those are 1 + 2(p - 1/2) and 1 - 2(p - 1/2), from the exact distance from one half.
    const long double h = probability.half;
    if (probability.nearHalf()) {
        return h < 0 ? a + s * std::log1p(2 * h) : a - s * std::log1p(-2 * h);
    }
    return p < 0.5L ? a + s * std::log(2 * p) : a - s * std::log(2 * probability.q);
}

long double Statistics::expx(qv::Probability p, long double b) {
    if (invalidProbability(p.p)) {
        stat_exception(14);
        return -1;
    }
    if (b <= 0) {
        stat_exception(15);
        return -1;
    }
    return -lnUpperTail(p) / b;
}

long double Statistics::gammax(qv::Probability p, long double a, long double b) {
    if (a <= 0) {
        stat_exception(18);
        return -1;
    }
    if (b <= 0) {
        stat_exception(19);
        return -1;
    }
    if (invalidProbability(p.p)) {
        stat_exception(20);
        return -1;
    }
    long double x = 0;
    if (!invertBySearch(
            p, a * b, true, [&](long double t) { return gammacdf(t, a, b); },
            [&](long double t) { return t > 0 ? gammq(a, t / b) : 1; }, x)) {
        stat_exception(21);
        return -1;
    }
    return x;
}

long double Statistics::logisticx(qv::Probability probability, long double a, long double b) {
    const long double p = probability.p;
    if (b <= 0) {
        stat_exception(23);
        return -1;
    }
    if (invalidProbability(p)) {
        stat_exception(24);
        return -1;
    }
    // ln(1/p - 1) near the middle as -2 atanh(2(p - 1/2)), from the exact distance from one
    // half; elsewhere as ln(1 + u) with u = (1 - 2p)/p, or its negative from the upper side
    // with the tail q = 1 - p, so that neither the middle nor the ends lose digits.
    if (probability.nearHalf()) {
        return a + 2 * b * std::atanh(2 * probability.half);
    }
    const long double q = probability.q;
    return p < 0.5L ? a - b * std::log1p((1 - 2 * p) / p) : a + b * std::log1p((1 - 2 * q) / q);
}

long double Statistics::lognormx(qv::Probability p, long double m, long double v) {
    if (v <= 0) {
        stat_exception(26);
        return -1;
    }
    if (invalidProbability(p.p)) {
        stat_exception(27);
        return -1;
    }
    long double x = 0;
    if (!invertBySearch(
            p, m + v * v / 2, true, [&](long double t) { return lognormcdf(t, m, v); },
            [&](long double t) {
                return t > 0 ? 0.5L * erffc((std::log(t) - m) / (v * std::sqrt(2.0L))) : 1;
            },
            x)) {
        stat_exception(28);
        return -1;
    }
    return x;
}

long double Statistics::rayleighx(qv::Probability p, long double s) {
    if (invalidProbability(p.p)) {
        stat_exception(29);
        return -1;
    }
    if (s <= 0) {
        stat_exception(53);
        return -1;
    }
    return s * std::sqrt(-2 * lnUpperTail(p));
}

long double Statistics::uniformx(qv::Probability probability, long double a, long double b) {
    const long double p = probability.p;
    if (invalidProbability(p)) {
        stat_exception(31);
        return -1;
    }
    if (b < a) {
        stat_exception(32);
        return -1;
    }
    return a + p * (b - a);
}

long double Statistics::weibullx(qv::Probability p, long double g, long double b) {
    if (g <= 0) {
        stat_exception(35);
        return -1;
    }
    if (b <= 0) {
        stat_exception(36);
        return -1;
    }
    if (invalidProbability(p.p)) {
        stat_exception(37);
        return -1;
    }
    return b * std::pow(-lnUpperTail(p), 1 / g);
}

long double Statistics::chisqx(qv::Probability probability, long double v) {
    const long double p = probability.p;
    // Above one half every step works from the tail above: ln(1 - p) is ln q, and the
    // distance of a point's probability from p is the tail above it less q.
    const bool fromAbove = probability.fromAbove();
    const long double lnQ = lnUpperTail(probability);
    if (v <= 0) {
        stat_exception(39);
        return 0;
    }
    if (invalidProbability(p)) {
        stat_exception(40);
        return 0;
    }
    // Best and Roberts' percentage points of chi-square.
    const long double xx = v / 2;
    const long double c = xx - 1;
    const long double g = gammln(xx);
    const long double aa = 0.6931471806L;
    long double ch = 0;
    if (v < -1.24L * std::log(static_cast<double>(p))) {
        // The leading term of the series; the passes below carry it to full precision even
        // when it is tiny.
        ch = std::pow(p * xx * std::exp(g + xx * aa), 1 / xx);
    } else if (v > 0.32L) {
        const long double x = normalx(probability, 0, 1);
        const long double c2 = 0.222222L / v;
        const long double t = x * std::sqrt(c2) + 1 - c2;
        ch = v * t * t * t;
        if (ch > 2.2L * v + 6) {
            ch = -2 * (lnQ - c * std::log(0.5L * ch) + g);
        }
    } else {
        ch = 0.4L;
        const long double a = lnQ;
        for (int i = 0; i < chiSquareStartSteps; ++i) {
            const long double q = ch;
            const long double p1 = 1 + ch * (4.67L + ch);
            const long double p2 = ch * (6.73L + ch * (6.66L + ch));
            const long double t =
                -0.5L + (4.67L + 2 * ch) / p1 - (6.73L + ch * (13.32L + 3 * ch)) / p2;
            ch -= (1 - std::exp(a + g + 0.5L * ch + c * aa) * p2 / p1) / t;
            if (math.are_equal(q / ch, 1, settleTolerance)) {
                break;
            }
        }
    }
    constexpr long double by420 = 1.0L / 420;
    constexpr long double by2520 = 1.0L / 2520;
    constexpr long double by5040 = 1.0L / 5040;
    for (int pass = 0; pass < chiSquarePasses; ++pass) {
        const long double q = ch;
        const long double p1 = 0.5L * ch;
        const long double p2 = fromAbove ? gammq(xx, p1) - probability.q : p - gammp(xx, p1);
        const long double t = p2 * std::exp(xx * aa + g + p1 - c * std::log(ch));
        const long double b = t / ch;
        const long double a = 0.5L * t - b * c;
        const long double s1 = (210 + a * (140 + a * (105 + a * (84 + a * (70 + 60 * a))))) * by420;
        const long double s2 = (420 + a * (735 + a * (966 + a * (1141 + 1278 * a)))) * by2520;
        const long double s3 = (210 + a * (462 + a * (707 + 932 * a))) * by2520;
        const long double s4 =
            (252 + a * (672 + 1182 * a) + c * (294 + a * (889 + 1740 * a))) * by5040;
        const long double s5 = (84 + 2264 * a + c * (1175 + 606 * a)) * by2520;
        const long double s6 = (120 + c * (346 + 127 * c)) * by5040;
        ch += t * (1 + 0.5L * t * s1 -
                   b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
        if (math.are_equal(q / ch, 1, settleTolerance)) {
            break;
        }
    }
    return ch;
}

long double Statistics::fratiox(qv::Probability p, long double v1, long double v2) {
    if (v1 <= 0) {
        stat_exception(43);
        return -1;
    }
    if (v2 <= 0) {
        stat_exception(44);
        return -1;
    }
    if (invalidProbability(p.p)) {
        stat_exception(45);
        return -1;
    }
    long double x = 0;
    invertBySearch(
        p, 5, true, [&](long double t) { return fratiocdf(t, v1, v2); },
        [&](long double t) { return t > 0 ? betai(v2 / 2, v1 / 2, v2 / (v1 * t + v2)) : 1; }, x);
    return x;
}

long double Statistics::normalx(qv::Probability p, long double m, long double s) {
    if (s <= 0) {
        stat_exception(47);
    }
    if (invalidProbability(p.p)) {
        stat_exception(48);
    }
    long double z = 0;
    if (!standardNormalQuantile(p, z)) {
        return 0;
    }
    return m + s * refineNormalQuantile(*this, p, z);
}

long double Statistics::studtx(qv::Probability probability, long double v) {
    const long double p = probability.p;
    if (v <= 0) {
        stat_exception(50);
    }
    if (invalidProbability(p)) {
        stat_exception(51);
    }
    // The ends of the distribution are infinitely far out.
    if (p == 0) {
        return -HUGE_VALL;
    }
    if (p == 1) {
        return HUGE_VALL;
    }
    // Cornish-Fisher expansion about the normal quantile as the starting point.
    const long double z = std::fabs(normalx(probability, 0, 1));
    const long double z2 = z * z;
    const long double z3 = z2 * z;
    const long double z5 = z3 * z2;
    const long double z7 = z5 * z2;
    const long double z9 = z7 * z2;
    long double t =
        z + (z3 + z) / (4 * v) + (5 * z5 + 16 * z3 + 3 * z) / (96 * v * v) +
        (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * v * v * v) +
        (79 * z9 + 776 * z7 + 1482 * z5 - 1920 * z3 - 945 * z) / (92160 * v * v * v * v);
    if (p < 0.5L) {
        t = -t;
    }
    long double x = 0;
    if (probability.nearHalf()) {
        // The probability between 0 and the quantile, against the exact p - 1/2: the small
        // quantile next to one half keeps its digits.
        searchRising(
            probability.half, t, false, [&](long double u) { return studtCentre(u, v); }, x);
        return x;
    }
    // The tail above u, from the tail's own incomplete beta function: 1 less the
    // probability below u would keep few digits of a small tail.
    invertBySearch(
        probability, t, false, [&](long double u) { return studtcdf(u, v); },
        [&](long double u) { return u > 0 ? studtTail(u, v) : 1 - studtTail(u, v); }, x);
    return x;
}
