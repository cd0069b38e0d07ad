// Cumulative probabilities and densities of the continuous distributions.
#include "numerics/statistics.h"

#include <cmath>

namespace {

// Evaluates distribution functions and densities in closed form or through the incomplete gamma,
// incomplete beta and complementary error functions. Each function checks its parameters first,
// then settles points outside the support, and only then evaluates the formula, so logarithms and
// powers see a valid x. A bad parameter goes to stat_exception with a numeric code; where a return
// follows directly, it gives -1, or 0 in the dblexp pair. The quantile searches of gammax,
// lognormx, fratiox and studtx call some of these functions repeatedly, so those must keep rising
// with x.
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr long double oneOverPi = 0.318309886183790671537767526745028724L;

long double sqrtTwo() {
    return std::sqrt(2.0L);
}

long double sqrtTwoPi() {
    return std::sqrt(static_cast<long double>(twoPi));
}

// Half the complementary error function at -z/sqrt 2: the standard normal probability below
// z, to full relative precision in both tails.
long double normalBelow(Statistics& stats, long double z) {
    return 0.5L * stats.erffc(-z / sqrtTwo());
}

} // namespace

long double Statistics::betapdf(long double x, long double a, long double b) {
    if (a <= 0) {
        stat_exception(59);
        return -1;
    }
    if (b <= 0) {
        stat_exception(60);
        return -1;
    }
    if (x > 1) {
        stat_exception(61);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // With a = b = 2 and x = 0.5 this is 0.5 * 0.5 / (1/6) = 1.5. A negative x has already
    // returned 0, since pow of a negative base with a fractional exponent is NaN.
    return std::pow(x, a - 1) * std::pow(1 - x, b - 1) / beta(a, b);
}

long double Statistics::cauchycdf(long double x, long double a, long double s) {
    if (s <= 0) {
        stat_exception(7);
        return -1;
    }
    // Below the centre as the angle itself, which keeps the digits of a small lower tail.
    const long double z = (x - a) / s;
    // For negative z, atan(-1 / z) is the angle left over from a quarter turn, so z = -1 gives
    // 0.25 and z = 1 gives 0.5 + 0.25 = 0.75.
    return z < 0 ? std::atan(-1 / z) * oneOverPi : 0.5L + std::atan(z) * oneOverPi;
}

long double Statistics::cauchypdf(long double x, long double a, long double s) {
    if (s <= 0) {
        stat_exception(63);
        return -1;
    }
    const long double z = (x - a) / s;
    return 1 / (pi * s * (1 + z * z));
}

long double Statistics::dblexpcdf(long double x, long double a, long double s) {
    if (s <= 0) {
        stat_exception(10);
        return 0;
    }
    // Each side as its own tail, so that neither is lost to a difference from 1.
    const long double tail = 0.5L * std::exp(-std::fabs(x - a) / s);
    // One scale length from the centre the tail is 0.5 / e, about 0.184, so x = a - s gives 0.184
    // and x = a + s gives 0.816.
    return x < a ? tail : (x > a ? 1 - tail : 0.5L);
}

long double Statistics::dblexppdf(long double x, long double a, long double s) {
    if (s <= 0) {
        stat_exception(62);
        return 0;
    }
    return std::exp(-std::fabs(x - a) / s) / (2 * s);
}

long double Statistics::expcdf(long double x, long double b) {
    if (b <= 0) {
        stat_exception(13);
        return -1;
    }
    if (x < 0) {
        return 0;
    }
    // Here b is a rate, multiplying x, so the mean is 1 / b. expm1 keeps the digits of a small b *
    // x, where 1 - exp(-b * x) would cancel them.
    return static_cast<double>(-std::expm1(-b * x));
}

long double Statistics::exppdf(long double x, long double b) {
    if (b <= 0) {
        stat_exception(13);
        return -1;
    }
    if (x < 0) {
        return 0;
    }
    return static_cast<double>(b * std::exp(-b * x));
}

long double Statistics::gammacdf(long double x, long double a, long double b) {
    if (a <= 0) {
        stat_exception(16);
        return -1;
    }
    if (b <= 0) {
        stat_exception(17);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // Here b is a scale, dividing x, unlike the rate in expcdf. gammax searches on this function,
    // starting from the mean a * b.
    return static_cast<double>(gammp(a, x / b));
}

long double Statistics::gammapdf(long double x, long double a, long double b) {
    if (a <= 0) {
        stat_exception(64);
        return -1;
    }
    if (b <= 0) {
        stat_exception(65);
        return -1;
    }
    // Unlike gammacdf, which returns 0 here, the density reports x <= 0 as an error, zero itself
    // included.
    if (x <= 0) {
        stat_exception(66);
        return -1;
    }
    return static_cast<double>(std::pow(x, a - 1) * std::exp(-x / b) /
                               (std::exp(lngamma(a)) * std::pow(b, a)));
}

long double Statistics::logisticcdf(long double x, long double a, long double b) {
    if (b <= 0) {
        stat_exception(22);
        return -1;
    }
    // At x = a the exponential is 1 and the result 0.5. Far below a it may overflow to infinity,
    // which still gives the correct limit 0.
    return 1 / (1 + std::exp((a - x) / b));
}

long double Statistics::logisticpdf(long double x, long double a, long double b) {
    if (b <= 0) {
        stat_exception(67);
        return -1;
    }
    const long double e = std::exp((a - x) / b);
    return e / (b * (1 + e) * (1 + e));
}

long double Statistics::lognormcdf(long double x, long double m, long double v) {
    if (v <= 0) {
        stat_exception(25);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // v is the standard deviation of ln x, not its variance, as it divides the distance unsquared.
    return normalBelow(*this, (std::log(x) - m) / v);
}

long double Statistics::lognormpdf(long double x, long double m, long double v) {
    if (v <= 0) {
        stat_exception(68);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    const long double z = std::log(x) - m;
    // z is only centred, not scaled, so v * v appears in the exponent. The x in the divisor comes
    // from the change of variable from ln x to x.
    return std::exp(-z * z / (2 * v * v)) / (sqrtTwoPi() * x * v);
}

long double Statistics::rayleighcdf(long double x, long double s) {
    if (s <= 0) {
        stat_exception(52);
        return -1;
    }
    if (x < 0) {
        return 0;
    }
    // At x = s this is 1 - exp(-0.5), about 0.393; expm1 keeps the digits when x is small against
    // s.
    return -std::expm1(-x * x / (2 * s * s));
}

long double Statistics::rayleighpdf(long double x, long double s) {
    if (s <= 0) {
        stat_exception(69);
        return -1;
    }
    if (x < 0) {
        return 0;
    }
    return x * std::exp(-x * x / (2 * s * s)) / (s * s);
}

long double Statistics::uniformcdf(long double x, long double a, long double b) {
    if (b < a) {
        stat_exception(30);
        return -1;
    }
    if (x <= a) {
        return 0;
    }
    if (x > b) {
        return 1;
    }
    // Equal bounds pass the check above, but then x <= a or x > b has already returned, so the
    // width is not zero here. With a = 2 and b = 6, x = 3 gives 0.25.
    return (x - a) / (b - a);
}

long double Statistics::uniformpdf(long double x, long double a, long double b) {
    if (b < a) {
        stat_exception(70);
        return -1;
    }
    // Both ends belong to the interval, so x = a and x = b get the full density.
    if (x < a || x > b) {
        return 0;
    }
    return 1 / (b - a);
}

long double Statistics::weibullcdf(long double x, long double g, long double b) {
    if (g <= 0) {
        stat_exception(33);
        return -1;
    }
    if (b <= 0) {
        stat_exception(34);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // g is the shape and b the scale: at x = b the power is 1 whatever g is, giving 1 - 1/e, about
    // 0.632.
    return -std::expm1(-std::pow(x / b, g));
}

long double Statistics::weibullpdf(long double x, long double g, long double b) {
    if (g <= 0) {
        stat_exception(71);
        return -1;
    }
    if (b <= 0) {
        stat_exception(72);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // The early return for x <= 0 keeps pow from a zero base with a negative exponent, which
    // occurs when g < 1.
    return (g / b) * std::pow(x / b, g - 1) * std::exp(-std::pow(x / b, g));
}

long double Statistics::chisqcdf(long double x, long double v) {
    if (v <= 0) {
        stat_exception(38);
    }
    if (x <= 0) {
        return 0;
    }
    // Chi-square with v degrees of freedom is a gamma distribution of shape v / 2 and scale 2,
    // hence both halves. For v = 2 and x = 2 this is 1 - 1/e, about 0.632.
    return gammp(v / 2, x / 2);
}

long double Statistics::chisqpdf(long double x, long double v) {
    if (v <= 0) {
        stat_exception(73);
        return -1;
    }
    if (x <= 0) {
        return 0;
    }
    // For v = 2 the gamma function and the power of x are both 1, leaving 0.5 * exp(-x / 2), about
    // 0.184 at x = 2.
    return std::pow(0.5L, v / 2) / std::exp(lngamma(v / 2)) * std::pow(x, v / 2 - 1) *
           std::exp(-x / 2);
}

long double Statistics::fratiocdf(long double x, long double v1, long double v2) {
    if (v1 <= 0) {
        stat_exception(41);
    }
    if (v2 <= 0) {
        stat_exception(42);
    }
    if (x <= 0) {
        return 0;
    }
    // The lower tail directly, rather than as 1 less the upper one.
    return betai(v1 / 2, v2 / 2, v1 * x / (v1 * x + v2));
}

long double Statistics::fratiopdf(long double x, long double v1, long double v2) {
    if (v1 <= 0) {
        stat_exception(41);
    }
    if (v2 <= 0) {
        stat_exception(42);
    }
    if (x <= 0) {
        return 0;
    }
    // The root halves all three exponents at once. With v1 = v2 = 2 and x = 1 it is sqrt(4 * 4 /
    // 256) = 0.25, and x * beta(1, 1) is 1, so the density is 0.25.
    return std::sqrt(std::pow(v1 * x, v1) * std::pow(v2, v2) / std::pow(v1 * x + v2, v1 + v2)) /
           (x * beta(v1 / 2, v2 / 2));
}

long double Statistics::normalcdf(long double x, long double m, long double s) {
    if (s <= 0) {
        stat_exception(46);
        return -1;
    }
    return normalBelow(*this, (x - m) / s);
}

long double Statistics::normalpdf(long double x, long double m, long double s) {
    if (s <= 0) {
        stat_exception(46);
        return -1;
    }
    // s is the standard deviation; at x = m the exponential is 1 and the density peaks at about
    // 0.399 / s.
    return std::exp(-(x - m) * (x - m) / (2 * s * s)) / (sqrtTwoPi() * s);
}

long double Statistics::studtcdf(long double t, long double v) {
    if (v <= 0) {
        stat_exception(49);
        return -1;
    }
    if (t == 0) {
        return 0.5L;
    }
    // Far out, the tail beyond |t|; near the centre, the probability between 0 and t, which
    // keeps its digits where the tail is close to 0.5.
    if (t * t > v) {
        const long double tail = studtTail(t, v);
        return t < 0 ? tail : 1 - tail;
    }
    return 0.5L + studtCentre(t, v);
}

// Gives the one-sided tail beyond |t|: t enters only squared, so callers must handle its sign. For
// v = 1, t = 1 and t = -1 both give 0.25. It does not check v.
long double Statistics::studtTail(long double t, long double v) {
    return 0.5L * betai(v / 2, 0.5L, v / (v + t * t));
}

// Signed probability between 0 and t, negative for t < 0, and the complement of studtTail to 0.5.
// studtx searches on it directly near one half, so it must rise through 0 with t; dropping the
// sign would break that search.
long double Statistics::studtCentre(long double t, long double v) {
    const long double t2 = t * t;
    const long double centre = 0.5L * betai(0.5L, v / 2, t2 / (v + t2));
    return t < 0 ? -centre : centre;
}

long double Statistics::studtpdf(long double t, long double v) {
    if (v <= 0) {
        stat_exception(74);
        return -1;
    }
    // The gamma functions are taken as logarithms and exponentiated. For v = 1 and t = 0 this
    // gives 1 / pi, about 0.318, the Cauchy peak.
    return std::exp(lngamma((v + 1) / 2)) / (std::sqrt(v * pi) * std::exp(lngamma(v / 2))) *
           std::pow(1 + t * t / v, -(v + 1) / 2);
}
