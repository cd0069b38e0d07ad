// Random deviates of the distributions, all drawn from the uniform source.
#include "numerics/deviates.h"

#include "numerics/sharedgenerator.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double eulerE = 2.718281828459045;
constexpr double inverseE = 0.36787944117144233;
// The median of the standard Rayleigh distribution is sqrt(ln 4); this is its reciprocal
// times sqrt(2), which turns sqrt(-ln U) into a deviate with the given median.
constexpr long double rayleighMedianFactor = 1.201119966536221;

} // namespace

// Bounds may come in either order: (5, 2) draws from the same range as (2, 5). Equal bounds return
// that value but still use up one draw.
long double Deviates::uniformdev(long double a, long double b) {
    if (b < a) {
        const long double t = a;
        a = b;
        b = t;
    }
    return a + randomnum() * (b - a);
}

// The polar method makes two independent standard normals from each accepted point. One is
// returned, the other waits in the caller's slot for the next call, which then draws no uniforms.
long double Deviates::polarNormal(bool& waiting, long double& waitingValue) {
    if (waiting) {
        waiting = false;
        return waitingValue;
    }
    long double s = 0;
    long double t = 0;
    long double r = 0;
    do {
        s = 2 * randomnum() - 1;
        t = 2 * randomnum() - 1;
        r = s * s + t * t;
    } while (r >= 1 || r == 0);
    const long double f = std::sqrt(-2 * std::log(r) / r);
    waitingValue = s * f;
    waiting = true;
    return t * f;
}

long double Deviates::normaldev(long double mean, long double sd) {
    qv::SharedGenerator& shared = qv::sharedGenerator;
    // The waiting value is unscaled, so it is right for the next call even with another mean or
    // sd. gasdev keeps a separate slot and takes a variance instead of a standard deviation.
    return mean + sd * polarNormal(shared.normalWaiting, shared.normalValue);
}

long double Deviates::gasdev(long double mean, long double variance) {
    qv::SharedGenerator& shared = qv::sharedGenerator;
    return mean + std::sqrt(variance) * polarNormal(shared.gaussWaiting, shared.gaussValue);
}

// Inverts the cumulative distribution. The shape is a rate, so the mean is 1 / shape, whereas
// expdev multiplies by its scale, which is the mean itself.
long double Deviates::exponentialdev(long double shape) {
    if (shape == 0) {
        exception(0);
        return 0;
    }
    return -std::log(randomnum()) / shape;
}

long double Deviates::expdev(long double scale) {
    long double u = 0;
    do {
        u = randomnum();
    } while (u == 0);
    return -std::log(u) * scale;
}

// A uniform of 0.5 lands on the median. A median below the anchor mirrors the distribution to the
// left of it; equal values leave no spread to scale and are an error.
long double Deviates::rayleighdev(long double median, long double anchor) {
    if (median > anchor) {
        return anchor +
               (median - anchor) * rayleighMedianFactor * std::sqrt(-std::log(randomnum()));
    }
    if (median < anchor) {
        return anchor -
               (anchor - median) * rayleighMedianFactor * std::sqrt(-std::log(randomnum()));
    }
    exception(1);
    return 0;
}

long double Deviates::berdev(long double p) {
    return randomnum() <= p ? 1 : 0;
}

long double Deviates::betadev(long double alpha, long double beta) {
    if (alpha <= 0) {
        exception(11);
        return 0;
    }
    if (beta <= 0) {
        exception(12);
        return 0;
    }
    // With a shape of 1 or less the envelope below fails, since a or b would be zero or negative
    // inside a division and a logarithm. The cumulative distribution is inverted at a uniform
    // value instead.
    if (alpha <= 1 || beta <= 1) {
        return betav(randomnum(), alpha, beta);
    }
    // Rejection from a normal envelope around the mode.
    const long double a = alpha - 1;
    const long double b = beta - 1;
    const long double c = a + b;
    const long double l = c * std::log(c);
    // The envelope is centred on the mode. For alpha = 3 and beta = 2, mu is 2/3 and sigma about
    // 0.289.
    const long double mu = a / c;
    const long double sigma = 0.5L / std::sqrt(c);
    long proposals = 0;
    for (;;) {
        long double x = 0;
        long double y = 0;
        do {
            // Counted in the inner loop, so normals that fall outside 0..1 use up the limit as
            // well.
            if (proposalsExhausted(proposals)) {
                return 0;
            }
            x = gasdev(0, 1);
            y = sigma * x + mu;
        } while (y < 0 || y > 1);
        // The log of the density relative to its peak, with 0.5 * x * x dividing out the normal
        // envelope. At the mode it is 0, so such a proposal is accepted.
        const long double z = a * std::log(y / a) + b * std::log((1 - y) / b) + l + 0.5L * x * x;
        if (std::log(static_cast<double>(randomnum())) <= z) {
            return y;
        }
    }
}

long double Deviates::bnldev(int n, long double pp) {
    qv::SharedGenerator& shared = qv::sharedGenerator;
    // Works with the rarer outcome, so p is at most one half; the last line turns the count back.
    const long double p = pp <= 0.5L ? pp : 1 - pp;
    const long double m = n * p;
    long double k = 0;
    if (n < 25) {
        for (int j = 0; j < n; ++j) {
            k += berdev(p);
        }
    } else if (m < 1) {
        // With a mean below 1 the count is drawn as a Poisson deviate: uniforms are multiplied
        // until the product falls below e^-m. For m = 0.5 (g = 0.607), draws 0.7 and 0.8 give 0.7,
        // then 0.56, so k = 1. The count is capped at n.
        const long double g = std::exp(-m);
        long double t = 1;
        int j = 0;
        for (; j <= n; ++j) {
            t *= randomnum();
            if (t < g) {
                break;
            }
        }
        k = j <= n ? j : n;
    } else {
        // Rejection with a Lorentzian envelope.
        if (n != shared.binomialCount) {
            shared.binomialTrials = n;
            shared.binomialLnGamma = lngamma(shared.binomialTrials + 1);
            shared.binomialCount = n;
        }
        if (p != shared.binomialP) {
            shared.binomialQ = 1 - p;
            shared.binomialLnP = std::log(static_cast<double>(p));
            shared.binomialLnQ = std::log(static_cast<double>(shared.binomialQ));
            shared.binomialP = p;
        }
        const long double e = shared.binomialTrials;
        const long double s = std::sqrt(2 * m * shared.binomialQ);
        long proposals = 0;
        for (;;) {
            long double y = 0;
            do {
                if (proposalsExhausted(proposals)) {
                    return 0;
                }
                y = std::tan(pi * randomnum());
                k = s * y + m;
            } while (k < 0 || k >= e + 1);
            k = std::floor(k);
            // The binomial probability of k divided by the envelope. It is built from logarithms
            // because the factorials would overflow for large n.
            const long double t =
                1.2L * s * (1 + y * y) *
                std::exp(shared.binomialLnGamma - lngamma(k + 1) - lngamma(e - k + 1) +
                         k * shared.binomialLnP + (e - k) * shared.binomialLnQ);
            if (randomnum() <= t) {
                break;
            }
        }
    }
    // The two differ only when p was mirrored: for n = 30 and pp = 0.8, a count of 6 drawn with p
    // = 0.2 becomes 24.
    return p != pp ? n - k : k;
}

long double Deviates::caudev(long double a, long double b) {
    return a + b * std::tan(pi * (randomnum() - 0.5L));
}

long double Deviates::chidev(long double v) {
    return gamdev(v / 2, 2);
}

// The sign of d chooses the side of a, and 1 - |d| serves as the uniform for the exponential
// distance. d = 0.5 gives a + 0.693 * b.
long double Deviates::dexpdev(long double a, double b) {
    const long double d = 2 * randomnum() - 1;
    const int g = math.sign(d);
    return a - b * g * std::log(1 - g * d);
}

long double Deviates::fdev(long double v1, long double v2) {
    const long double x = chidev(v1) / v1;
    long double y = 0;
    long proposals = 0;
    do {
        if (proposalsExhausted(proposals)) {
            return 0;
        }
        y = chidev(v2) / v2;
    } while (y <= 9.999999999998e-39L * x);
    return x / y;
}

long double Deviates::gamdev(long double a, long double b) {
    if (a < 1) {
        // Ahrens and Dieter's method for shapes below 1: a power-law piece below 1 and an
        // exponential piece above it.
        long proposals = 0;
        for (;;) {
            if (proposalsExhausted(proposals)) {
                return 0;
            }
            const long double u1 = randomnum();
            // The two pieces have areas 1 and a / e, and c is their sum. For a = 0.5, c is about
            // 1.184, so some 84% of proposals take the power-law piece.
            const long double c = (eulerE + a) * inverseE;
            const long double p = c * u1;
            if (p <= 1) {
                const long double x = std::pow(p, 1 / a);
                if (randomnum() <= std::exp(-x)) {
                    return b * x;
                }
            } else {
                const long double x = -std::log((c - p) / a);
                // In exact arithmetic x is at least 1 here, because c - 1 equals a / e. The test
                // keeps a negative base with a fractional exponent out of pow.
                if (x < 0 && !math.is_integer(a - 1)) {
                    continue;
                }
                if (x == 0 && a - 1 == 0) {
                    continue;
                }
                if (randomnum() <= std::pow(x, a - 1)) {
                    return b * x;
                }
            }
        }
    }
    // Exponential proposals accepted with (E e^(1 - E))^(a - 1).
    long proposals = 0;
    for (;;) {
        if (proposalsExhausted(proposals)) {
            return 0;
        }
        const long double e = expdev(1);
        // E * e^(1 - E) peaks at 1 for E = 1, so this is a valid probability. For a = 3 and E = 2
        // it is about 0.54; larger shapes accept fewer proposals.
        if (randomnum() <= std::pow(e / std::exp(e - 1), a - 1)) {
            return a * b * e;
        }
    }
}

// Inverts the logistic distribution: a uniform of 0.5 gives a, and 0.75 gives a + 1.0986 * b.
long double Deviates::logdev(long double a, long double b) {
    return a - b * std::log(1 / randomnum() - 1);
}

// One squared normal with mean sqrt(lambda) carries the whole noncentrality, and the other v - 1
// degrees of freedom come from a central chi-square. This needs v above 1.
long double Deviates::nchidev(long double v, long double lambda) {
    const long double z = gasdev(std::sqrt(lambda), 1);
    return chidev(v - 1) + z * z;
}
