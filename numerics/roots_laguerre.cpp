// Laguerre's method for polynomials with complex coefficients: one root at a time, each
// found root divided out (forward deflation, no polishing).
#include "numerics/roots.h"

#include <vector>

namespace {

constexpr int laguerreIterationLimit = 10;
constexpr long double laguerreTolerance = 1e-14;
constexpr long double laguerreToleranceCeiling = 1e-12;

bool isZero(const Roots::ComplexPair& z) {
    return z.re == 0 && z.im == 0;
}

// True when the polynomial a[0..m] at z is no larger than the rounding error of evaluating it.
bool isNegligibleAt(const Roots::ComplexPair* a, int m, const Roots::ComplexPair& z) {
    Roots::ComplexPair value = a[0];
    long double scale = Roots::CABS(a[0]);
    const long double modulus = Roots::CABS(z);
    for (int i = 1; i <= m; ++i) {
        Roots::ComplexPair product;
        Roots::CMUL(value, z, product);
        Roots::CADD(product, a[i], value);
        scale = scale * modulus + Roots::CABS(a[i]);
    }
    return Roots::CABS(value) <= 1e-12L * scale;
}

} // namespace

int Roots::LaguerreRoots(const Complex* coefficients, int degree, long double* re, long double* im,
                         int* failed) {
    std::vector<ComplexPair> widened;
    for (int i = 0; i <= degree && i < laguerreRows + 1; ++i) {
        widened.push_back({coefficients[i].re, coefficients[i].im});
    }
    if (widened.empty()) {
        widened.push_back({});
    }
    return LaguerreRoots(widened.data(), degree, re, im, failed);
}

int Roots::LaguerreRoots(const ComplexPair* coefficients, int degree, long double* re,
                         long double* im, int* failed) {
    for (int i = 0; i < degree; ++i) {
        re[i] = 0;
        im[i] = 0;
    }
    // The synthetic-division rows hold 100 values, and a zero leading coefficient would make
    // every step a division by zero: both are refused.
    if (degree < 0 || degree >= laguerreRows || isZero(coefficients[0])) {
        *failed = 1;
        return -1;
    }
    *failed = 0;
    if (degree == 0) {
        return 0;
    }

    std::vector<ComplexPair> roots(degree + 1);
    std::vector<ComplexPair> a(coefficients, coefficients + degree + 1);
    roots[0] = start;
    const int unsolved = CLAGUE(degree, a.data(), laguerreIterationLimit, laguerreTolerance,
                                laguerreToleranceCeiling, failed, roots.data());
    // The roots found fill slots unsolved + 1..degree; only they are handed out, so a root the
    // iteration never reached cannot pass for a root at the origin.
    const int found = degree - unsolved;
    for (int i = 0; i < found; ++i) {
        re[i] = roots[unsolved + 1 + i].re;
        im[i] = roots[unsolved + 1 + i].im;
    }
    return found;
}

int Roots::CLAGUE(int m, ComplexPair* a, int iterationLimit, long double tolerance,
                  long double toleranceCeiling, int* failed, ComplexPair* roots) {
    *failed = 0;
    hornerB[0] = a[0];
    hornerC[0] = a[0];
    hornerD[0] = a[0];

    // The leading coefficient is never 0 (refused on entry, and deflation keeps it), so the
    // linear factor divides by it without the small-divisor cut-off of CDIV.
    auto linearRoot = [&](const ComplexPair& lead, const ComplexPair& next) {
        ComplexPair q;
        CDIV(next, lead, q, 0);
        return ComplexPair{-q.re, -q.im};
    };

    if (m == 1) {
        roots[1] = linearRoot(a[0], a[1]);
        return 0;
    }

    ComplexPair z = roots[0];
    for (;;) {
        int iterations = 0;
        long double t = tolerance;
        for (;;) {
            for (int i = 1; i <= m; ++i) {
                ComplexPair product;
                CMUL(z, hornerB[i - 1], product);
                CADD(a[i], product, hornerB[i]);
                if (i <= m - 1) {
                    CMUL(z, hornerC[i - 1], product);
                    CADD(hornerB[i], product, hornerC[i]);
                }
                if (i <= m - 2) {
                    CMUL(z, hornerD[i - 1], product);
                    CADD(hornerC[i], product, hornerD[i]);
                }
            }
            const ComplexPair pz = hornerB[m];
            const ComplexPair p1 = hornerC[m - 1];
            const ComplexPair p2 = {2 * hornerD[m - 2].re, 2 * hornerD[m - 2].im};

            const long double mm = m;
            ComplexPair g = {(mm - 1) * p1.re, (mm - 1) * p1.im};
            ComplexPair gg;
            CMUL(g, g, gg);
            ComplexPair pp2;
            CMUL(pz, p2, pp2);
            const ComplexPair hTerm = {mm * (mm - 1) * pp2.re, mm * (mm - 1) * pp2.im};
            ComplexPair hh;
            CSUB(gg, hTerm, hh);

            if (CABS(hh) == 0) {
                // The remaining polynomial looks like a perfect m-th power a0 (x - c)^m. H also
                // vanishes where p' and p'' do (x^3 + 1 at 0), so c must be a root before all
                // slots take it; otherwise move off the point as for a zero denominator.
                ComplexPair q;
                const ComplexPair lead = {mm * a[0].re, mm * a[0].im};
                CDIV(a[1], lead, q, 0);
                const ComplexPair centre = {-q.re, -q.im};
                if (isNegligibleAt(a, m, centre)) {
                    for (int i = m; i >= 1; --i) {
                        roots[i] = centre;
                    }
                    return 0;
                }
                z.re += 0.1L;
                z.im += 0.1L;
                continue;
            }

            ComplexPair den;
            ComplexPair s;
            CSQRT(hh, s);
            if (CABS(p1) == 0) {
                den = s;
            } else {
                ComplexPair d1, d2;
                CADD(p1, s, d1);
                CSUB(p1, s, d2);
                den = CABS(d1) >= CABS(d2) ? d1 : d2;
            }
            if (CABS(den) == 0) {
                z.re += 0.1L;
                z.im += 0.1L;
                continue;
            }

            ++iterations;
            ComplexPair dz;
            CDIV({mm * pz.re, mm * pz.im}, den, dz, 0);
            ComplexPair zNew;
            CSUB(z, dz, zNew);
            ComplexPair step;
            CSUB(zNew, z, step);
            const long double err = CABS(step);
            z = zNew;

            // A point where the polynomial is exactly 0 is a root even when it is 0 itself,
            // where the relative test below can never hold.
            if (err < t * CABS(zNew) || isZero(pz)) {
                roots[m] = zNew;
                --m;
                if (m == 1) {
                    roots[1] = linearRoot(hornerB[0], hornerB[1]);
                    return 0;
                }
                for (int i = 0; i <= m; ++i) {
                    a[i] = hornerB[i];
                }
                break;
            }
            if (iterations <= iterationLimit) {
                continue;
            }
            t = 10 * t;
            iterations = 0;
            if (!(t < toleranceCeiling)) {
                *failed = 1;
                return m;
            }
        }
    }
}
