/*
 * Checks the polynomial solvers of Roots and its complex division, modulus and square root. The
 * typical path starts from known roots, multiplies them out with expand, hands the coefficients to
 * a solver, highest power first, and compares what comes back. The solvers do not return roots in
 * the order of the table, so expectSameRoots sorts both lists, while the AllRoots test pairs them
 * by distance. One table of real-coefficient cases serves both the Jenkins-Traub and the Laguerre
 * test. Further tests fix the output order, the refusals and what is handed out after a partial
 * failure.
 */
#include "numerics/roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using Root = std::complex<long double>;

// Orders roots so two lists found in different orders can be compared.
std::vector<Root> ordered(std::vector<Root> roots) {
    // Real parts within 1e-6 count as tied, so a conjugate pair whose real parts differ by
    // rounding is still ordered by its imaginary parts. This needs cases whose real parts are
    // either nearly equal or clearly apart.
    std::sort(roots.begin(), roots.end(), [](const Root& x, const Root& y) {
        if (std::fabs(x.real() - y.real()) > 1e-6L) {
            return x.real() < y.real();
        }
        return x.imag() < y.imag();
    });
    return roots;
}

// The coefficients (highest power first) of the product of (x - r) over the roots.
std::vector<Root> expand(const std::vector<Root>& roots) {
    // Each round multiplies by (x - r): the product with x keeps its index and the product with -r
    // moves one place on. For the roots -1 and 4, {1} becomes {1, 1} and then {1, -3, -4}.
    std::vector<Root> poly{1};
    for (const Root& r : roots) {
        std::vector<Root> next(poly.size() + 1);
        for (size_t i = 0; i < poly.size(); ++i) {
            next[i] += poly[i];
            next[i + 1] -= poly[i] * r;
        }
        poly = next;
    }
    return poly;
}

void expectSameRoots(const std::vector<Root>& found, const std::vector<Root>& expected,
                     long double tolerance) {
    // The assertion leaves only this helper, not the calling test, and keeps the loop below from
    // indexing past the shorter list.
    ASSERT_EQ(found.size(), expected.size());
    const std::vector<Root> f = ordered(found);
    const std::vector<Root> e = ordered(expected);
    for (size_t i = 0; i < f.size(); ++i) {
        // The tolerance is absolute for roots of modulus up to 1 and relative above that: with
        // 1e-10, the root 1000 may be off by 1e-7.
        EXPECT_LT(std::abs(f[i] - e[i]), tolerance * std::max<long double>(1, std::abs(e[i])))
            << "root " << i << ": found " << f[i].real() << " + " << f[i].imag() << "i, expected "
            << e[i].real() << " + " << e[i].imag() << "i";
    }
}

struct RootCase {
    const char* name;
    std::vector<Root> roots;
    // Multiple roots need a wider value: around a double root the error grows like the square root
    // of the rounding error in the coefficients.
    long double tolerance;
};

// Complex roots must come in conjugate pairs here. The Jenkins-Traub test passes on only the real
// part of each coefficient, so a single 1 + 2i would silently become a different polynomial.
const std::vector<RootCase> realCoefficientCases = {
    {"linear", {{3, 0}}, 1e-15L},
    {"two real", {{-1, 0}, {4, 0}}, 1e-15L},
    {"complex pair", {{1, 2}, {1, -2}}, 1e-15L},
    {"cubic", {{1, 0}, {2, 0}, {3, 0}}, 1e-12L},
    {"quartic with a pair", {{-2, 0}, {0.5L, 0}, {-1, 1}, {-1, -1}}, 1e-12L},
    {"wide moduli", {{1e-3L, 0}, {1, 0}, {1e3L, 0}}, 1e-10L},
    {"degree 8", {{1, 0}, {-2, 0}, {3, 0}, {0.25L, 0}, {2, 1}, {2, -1}, {-1, 3}, {-1, -3}}, 1e-9L},
    {"double root", {{2, 0}, {2, 0}, {-1, 0}}, 1e-6L},
};

TEST(JenkinsTraub, FindsTheRootsOfRealPolynomials) {
    for (const RootCase& test : realCoefficientCases) {
        SCOPED_TRACE(test.name);
        std::vector<Root> poly = expand(test.roots);
        std::vector<long double> coefficients;
        for (const Root& c : poly) {
            coefficients.push_back(c.real());
        }
        const int degree = static_cast<int>(test.roots.size());
        std::vector<long double> re(degree), im(degree);
        Roots roots;
        ASSERT_EQ(roots.JenkinsTraubRoots(coefficients.data(), degree, re.data(), im.data()),
                  degree);
        std::vector<Root> found;
        for (int i = 0; i < degree; ++i) {
            found.emplace_back(re[i], im[i]);
        }
        expectSameRoots(found, test.roots, test.tolerance);
    }
}

TEST(JenkinsTraub, PutsRootsAtTheOriginFirstAndRefusesAZeroLeadingCoefficient) {
    struct Case {
        std::vector<long double> coefficients;
        int result;
        // Compared slot by slot, without sorting.
        std::vector<Root> roots; // in output order
    };
    // A constant has degree 0 and gives 0 roots, which is a valid result; a zero leading
    // coefficient gives -1.
    const std::vector<Case> cases = {
        {{1, 0, 0, 0}, 3, {{0, 0}, {0, 0}, {0, 0}}},
        {{1, -2, 0}, 2, {{0, 0}, {2, 0}}},
        {{2, 4}, 1, {{-2, 0}}},
        {{5}, 0, {}},
        {{0, 1, 2}, -1, {}},
        // Quad gives the smaller slot the positive imaginary part.
        {{1, 0, 4}, 2, {{0, 2}, {0, -2}}},
    };
    for (const Case& test : cases) {
        const int degree = static_cast<int>(test.coefficients.size()) - 1;
        // The extra slot keeps the arrays non-empty for degree 0, and the 99 shows whether a call
        // wrote to them.
        std::vector<long double> re(degree + 1, 99), im(degree + 1, 99);
        Roots roots;
        ASSERT_EQ(roots.JenkinsTraubRoots(test.coefficients.data(), degree, re.data(), im.data()),
                  test.result);
        for (size_t i = 0; i < test.roots.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(re[i]), static_cast<double>(test.roots[i].real()),
                        1e-15);
            EXPECT_NEAR(static_cast<double>(im[i]), static_cast<double>(test.roots[i].imag()),
                        1e-15);
        }
        if (test.result < 0) {
            // A refused call leaves the output untouched, whereas LaguerreRoots sets it to 0.
            EXPECT_EQ(re[0], 99);
        }
    }
}

// Changes the type of the coefficients without narrowing them: both sides hold long double.
std::vector<Roots::ComplexPair> pairs(const std::vector<Root>& poly) {
    std::vector<Roots::ComplexPair> out;
    for (const Root& c : poly) {
        out.push_back({c.real(), c.imag()});
    }
    return out;
}

TEST(Laguerre, FindsTheRootsOfComplexPolynomials) {
    std::vector<RootCase> cases = realCoefficientCases;
    // These roots have no conjugate partners, so the coefficients are truly complex; the shared
    // table cannot hold such a case.
    cases.push_back({"complex coefficients", {{1, 1}, {-2, 0.5L}, {0, -3}}, 1e-12L});
    cases.push_back({"root at zero", {{0, 0}, {1, 0}}, 1e-15L});
    cases.push_back({"small leading coefficient", {{1, 0}}, 1e-15L});
    for (const RootCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<Root> poly = expand(test.roots);
        // Scaling all coefficients leaves the root 1 where it was, but the leading one becomes
        // 1e-7, a divisor that CDIV refuses.
        if (std::string(test.name) == "small leading coefficient") {
            for (Root& c : poly) {
                c *= 1e-7L;
            }
        }
        const int degree = static_cast<int>(test.roots.size());
        std::vector<long double> re(degree), im(degree);
        // Starting from -1 shows that the call itself writes the 0.
        int failed = -1;
        Roots roots;
        // The temporary made by pairs lives until the call has returned, so its data pointer is
        // valid only during the call.
        ASSERT_EQ(roots.LaguerreRoots(pairs(poly).data(), degree, re.data(), im.data(), &failed),
                  degree);
        EXPECT_EQ(failed, 0);
        std::vector<Root> found;
        for (int i = 0; i < degree; ++i) {
            found.emplace_back(re[i], im[i]);
        }
        expectSameRoots(found, test.roots, test.tolerance);
    }
}

TEST(Laguerre, ListsRootsInReverseOrderOfDiscoveryAndHandlesPerfectPowers) {
    Roots roots;
    int failed = -1;
    long double re[3], im[3];
    // x^3: H vanishes at the start value, so every slot gets -a1/(3 a0) = 0 at once.
    const std::vector<Roots::ComplexPair> cube = {{1, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_EQ(roots.LaguerreRoots(cube.data(), 3, re, im, &failed), 3);
    EXPECT_EQ(failed, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(re[i], 0);
        EXPECT_EQ(im[i], 0);
    }
    // (x - 1)(x - 10)(x - 100) from 0: the root nearest the start is found first and lands
    // in the last slot.
    const std::vector<Roots::ComplexPair> cubic = {{1, 0}, {-111, 0}, {1110, 0}, {-1000, 0}};
    ASSERT_EQ(roots.LaguerreRoots(cubic.data(), 3, re, im, &failed), 3);
    EXPECT_EQ(failed, 0);
    EXPECT_NEAR(static_cast<double>(re[2]), 1.0, 1e-12);
    // x^3 + 1: H also vanishes at 0, where 0 is no root; the real roots must come out.
    const std::vector<Roots::ComplexPair> shifted = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
    ASSERT_EQ(roots.LaguerreRoots(shifted.data(), 3, re, im, &failed), 3);
    EXPECT_EQ(failed, 0);
    std::vector<Root> found;
    for (int i = 0; i < 3; ++i) {
        found.emplace_back(re[i], im[i]);
    }
    // The cube roots of -1 are -1 and the two points at 60 degrees above and below the real axis,
    // 0.5 + 0.866i and 0.5 - 0.866i.
    expectSameRoots(found, {{-1, 0}, {0.5L, std::sqrt(0.75L)}, {0.5L, -std::sqrt(0.75L)}}, 1e-12L);
}

TEST(Laguerre, RefusesWhatItCannotSolve) {
    Roots roots;
    struct Case {
        std::vector<Roots::ComplexPair> coefficients;
        int degree;
    };
    // 101 coefficients make degree 100, one above the limit.
    std::vector<Roots::ComplexPair> big(101, {1, 0});
    const std::vector<Case> cases = {
        {{{0, 0}, {1, 0}, {2, 0}}, 2},
        {big, 100},
    };
    for (const Case& test : cases) {
        // The 7 shows that a refusal does write the output: the slots checked below must be 0.
        std::vector<long double> re(test.degree, 7), im(test.degree, 7);
        int failed = 0;
        EXPECT_EQ(roots.LaguerreRoots(test.coefficients.data(), test.degree, re.data(), im.data(),
                                      &failed),
                  -1);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(re[0], 0);
        EXPECT_EQ(im[test.degree - 1], 0);
    }
    // Degree 99 is the largest accepted. x^99 + 1 needs more steps than the limit allows, and
    // (x - 1)^6 + 1e-6 i has a cluster it cannot separate: the flag reports it and only the
    // roots found are handed out, each a true root, none a stand-in 0.
    std::vector<Roots::ComplexPair> power(100, {0, 0});
    power[0] = {1, 0};
    power[99] = {1, 0};
    std::vector<Roots::ComplexPair> cluster = {{1, 0},  {-6, 0}, {15, 0},   {-20, 0},
                                               {15, 0}, {-6, 0}, {1, 1e-6L}};
    for (const auto& [poly, degree] : {std::pair{power, 99}, std::pair{cluster, 6}}) {
        std::vector<long double> re(degree, 7), im(degree, 7);
        int failed = 0;
        // The return value is the number of usable roots. After a failure it is below the degree,
        // so a caller must not read all the slots.
        const int found = roots.LaguerreRoots(poly.data(), degree, re.data(), im.data(), &failed);
        EXPECT_EQ(failed, 1);
        EXPECT_LT(found, degree);
        for (int i = 0; i < found; ++i) {
            // Horner's rule evaluates the polynomial at the root found, so no list of true roots
            // is needed. For x^3 + 1 at -1 the value runs through 1, -1, 1 and 0.
            std::complex<long double> z(re[i], im[i]), value = 0;
            for (const Roots::ComplexPair& c : poly)
                value = value * z + std::complex<long double>(c.re, c.im);
            EXPECT_LT(std::abs(value), 1e-6L) << degree << " root " << i;
        }
    }
}

TEST(RootsComplexArithmetic, FollowsTheRulesOfThePairs) {
    // The 5s make it visible whether a call writes its result.
    Roots::ComplexPair out{5, 5};
    Roots::CDIV({1, 0}, {1e-7L, 0}, out);
    EXPECT_EQ(out.re, 5); // divisor below the cut-off: nothing written
    // (1 + i) / 2i = (1 + i)(-2i) / 4 = 0.5 - 0.5i.
    Roots::CDIV({1, 1}, {0, 2}, out);
    EXPECT_EQ(out.re, 0.5L);
    EXPECT_EQ(out.im, -0.5L);
    EXPECT_EQ(Roots::CABS({3, 4}), 5);
    EXPECT_EQ(Roots::CABS({0, -2}), 2);
    // The square of 1e4000 would be 1e8000, past the range even of an extended long double, so the
    // modulus must be formed without squaring the parts as they stand.
    EXPECT_EQ(Roots::CABS({1e4000L, 1e4000L}), std::sqrt(2.0L) * 1e4000L);

    struct Case {
        Roots::ComplexPair z, root;
    };
    // The root with a real part of at least 0 is expected, and its imaginary part takes the sign
    // of that of z: (1 - 2i)^2 = 1 - 4 - 4i = -3 - 4i.
    const std::vector<Case> roots = {
        {{0, 0}, {0, 0}},    {{-4, 0}, {0, 2}}, {{0, -4}, {std::sqrt(2.0L), -std::sqrt(2.0L)}},
        {{-3, -4}, {1, -2}}, {{3, 4}, {2, 1}},
    };
    for (const Case& test : roots) {
        Roots::CSQRT(test.z, out);
        EXPECT_NEAR(static_cast<double>(out.re), static_cast<double>(test.root.re), 1e-15);
        EXPECT_NEAR(static_cast<double>(out.im), static_cast<double>(test.root.im), 1e-15);
    }
}

} // namespace

namespace {

// The program's complex values are widened on entry; x^2 - x has the root 0 exactly.
TEST(Laguerre, TakesTheProgramsComplexValues) {
    // The roots are 0 and 1. The array has the program's own type and is passed without going
    // through pairs.
    const Complex poly[] = {{1, 0}, {-1, 0}, {0, 0}};
    long double re[2] = {7, 7};
    long double im[2] = {7, 7};
    int failed = -1;
    Roots roots;
    ASSERT_EQ(roots.LaguerreRoots(poly, 2, re, im, &failed), 2);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(re[1], 0); // found first, from the start value 0
    EXPECT_EQ(re[0], 1);
    EXPECT_EQ(im[0], 0);
}

} // namespace

namespace {

// The n roots of x^n - c: the principal n-th root of c turned by the n-th roots of unity,
// computed in closed form in long double (their error, near 1e-19, lies far below the
// tolerances checked).
std::vector<Root> rootsOfBinomial(int n, Root c) {
    std::vector<Root> roots;
    const long double pi = 3.141592653589793238462643383279502884L;
    // A turn by 2 pi k / n leaves the n-th power unchanged, so for x^50 - 1 this gives 50 points
    // on the unit circle.
    for (int k = 0; k < n; ++k)
        roots.push_back(std::pow(c, 1.0L / n) * std::polar(1.0L, 2 * pi * k / n));
    return roots;
}

} // namespace

TEST(AllRoots, FindsAndPolishesEveryRootUpToDegree99) {
    struct Case {
        const char* name;
        std::vector<Root> roots;
        // Given directly for the binomials, because multiplying out up to 99 rounded roots would
        // leave small errors where the coefficients are exactly 0.
        std::vector<Root> coefficients; // none: the expanded roots
        long double tolerance;
    };
    auto binomial = [](int n, Root c) {
        std::vector<Root> coefficients(n + 1);
        coefficients[0] = 1;
        // The entry at n is the constant term; for x^99 + 1, c is -1 and the entry is 1.
        coefficients[n] = -c;
        return coefficients;
    };
    const Root i(0, 1);
    // x^99 + 1 is also the polynomial that LaguerreRoots gives up on above; AllRoots must return
    // all 99 roots. The product from 1 to 10 has a wide tolerance because its roots react strongly
    // to small changes in the coefficients.
    const std::vector<Case> cases = {
        {"x^8 - i", rootsOfBinomial(8, i), binomial(8, i), 1e-15L},
        {"x^20 - i", rootsOfBinomial(20, i), binomial(20, i), 1e-15L},
        {"x^99 - i", rootsOfBinomial(99, i), binomial(99, i), 1e-14L},
        {"x^50 - 1", rootsOfBinomial(50, 1), binomial(50, 1), 1e-14L},
        {"x^99 + 1", rootsOfBinomial(99, -1), binomial(99, -1), 1e-14L},
        {"(x-1)(x-2)...(x-10)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, 1e-9L},
        {"double root", {2, 2, -1}, {}, 1e-8L},
        {"degree 8 with complex coefficients",
         {{1, 1}, {-2, 0}, {0, 3}, {0.25L, 0}, {2, 1}, {2, -1}, {-1, 3}, {-1, -0.5L}},
         {},
         1e-12L},
    };
    // One object solves all the cases in turn, so nothing left from one polynomial may affect the
    // next.
    Roots solver;
    for (const Case& c : cases) {
        std::vector<Root> coefficients = c.coefficients.empty() ? expand(c.roots) : c.coefficients;
        // AllRoots takes coefficients in double. The expanded cases use roots such as 0.25 and
        // -0.5, whose products stay exact when narrowed; a root such as 0.1 would shift the
        // polynomial itself.
        std::vector<Complex> program;
        for (const Root& k : coefficients)
            program.push_back({static_cast<double>(k.real()), static_cast<double>(k.imag())});
        const int degree = static_cast<int>(program.size()) - 1;
        std::vector<long double> re(degree), im(degree);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(solver.AllRoots(program.data(), degree, re.data(), im.data()), degree);
        // Each expected root is met by exactly one root found.
        std::vector<bool> used(degree, false);
        for (const Root& expected : c.roots) {
            int nearest = -1;
            // Larger than the distances expected here. If no unused root is at a comparable
            // distance, for instance because the values are not numbers, nearest stays -1 and the
            // assertion below stops before it is used as an index.
            long double distance = 1e300L;
            for (int k = 0; k < degree; ++k) {
                long double d = std::abs(Root(re[k], im[k]) - expected);
                // Without the used mark both expected roots 2 of the double-root case could match
                // the same root found, and a missing second one would go unnoticed.
                if (!used[k] && d < distance) {
                    nearest = k;
                    distance = d;
                }
            }
            ASSERT_GE(nearest, 0);
            used[nearest] = true;
            EXPECT_LT(distance, c.tolerance * std::max<long double>(1, std::abs(expected)))
                << expected.real() << " + " << expected.imag() << "i";
        }
    }
    // A zero leading coefficient and a degree above 99 are refused.
    std::vector<Complex> zeroLead = {{0, 0}, {1, 0}, {2, 0}};
    // 101 coefficients again make degree 100, and the output arrays have room for that degree.
    std::vector<Complex> tooHigh(101, {1, 0});
    long double re[100], im[100];
    EXPECT_EQ(solver.AllRoots(zeroLead.data(), 2, re, im), -1);
    EXPECT_EQ(solver.AllRoots(tooHigh.data(), 100, re, im), -1);
}
