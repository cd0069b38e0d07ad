/*
 * Drives complex arithmetic on pairs of M_APM decimals, the real and the imaginary part being
 * separate arguments, and compares the results with known values. Exact results are compared as
 * text, rounded ones through near. The fixture brackets its tests with m_apmc_init and
 * m_apmc_done, while the pool test at the end calls them itself. Functions that can fail return 0
 * or -1, and a failing call must leave its result arguments untouched.
 */
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qv::MapmValue;

// A complex operand or result with its parts as decimal numbers.
struct Z {
    MapmValue re;
    MapmValue im;
    Z() = default;
    Z(const char* r, const char* i) : re(r), im(i) {}
    // With places at -1 the digits come out without padding, so 4 reads "4E+0"; 14 gives 14 digits
    // after the point.
    std::string text(int places) const {
        return qv::mapmToString(re, places) + " " + qv::mapmToString(im, places);
    }
};

// True when r lies within 1e-14 of the expected "re im" (relative to its size, at least 1).
::testing::AssertionResult near(const Z& r, const char* re, const char* im) {
    Z expected(re, im), difference;
    m_apmc_sub(difference.re, difference.im, r.re, r.im, expected.re, expected.im);
    MapmValue error, size, one(1L), tolerance("1e-14"), bound;
    m_apmc_abs(error, 10, difference.re, difference.im);
    m_apmc_abs(size, 10, expected.re, expected.im);
    // The bound is 1e-14 times the larger of 1 and the expected modulus: 1024 allows 1.024e-11,
    // while 0.2 still allows 1e-14.
    m_apm_multiply(bound, m_apm_compare(size, one) > 0 ? size.get() : one.get(), tolerance);
    if (m_apm_compare(error, bound) <= 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << r.text(20);
}

class MapmcTest : public ::testing::Test {
protected:
    void SetUp() override { m_apmc_init(); }
    void TearDown() override { m_apmc_done(); }
};

// Sum, difference, product and square take no digit count and must be exact. The 14 passed to the
// division counts the digits after the leading one, so 1/3 shows fifteen threes.
TEST_F(MapmcTest, BasicOperationsAreExactOrRoundedToDigits) {
    Z a("1", "2"), b("3", "4"), r;
    m_apmc_add(r.re, r.im, a.re, a.im, b.re, b.im);
    EXPECT_EQ(r.text(-1), "4E+0 6E+0");
    m_apmc_sub(r.re, r.im, a.re, a.im, b.re, b.im);
    EXPECT_EQ(r.text(-1), "-2E+0 -2E+0");
    m_apmc_mul(r.re, r.im, a.re, a.im, b.re, b.im);
    EXPECT_EQ(r.text(-1), "-5E+0 1E+1");
    // (1+2i)/(3+4i) is (1+2i)(3-4i)/25 = (11+2i)/25, which ends after two decimals and so shows no
    // rounding.
    ASSERT_EQ(m_apmc_div(r.re, r.im, 14, a.re, a.im, b.re, b.im), 0);
    EXPECT_EQ(r.text(-1), "4.4E-1 8E-2");
    Z third("1", "0"), three("3", "0");
    ASSERT_EQ(m_apmc_div(r.re, r.im, 14, third.re, third.im, three.re, three.im), 0);
    EXPECT_EQ(r.text(-1), "3.33333333333333E-1 0E+0");
    m_apmc_sqr(r.re, r.im, a.re, a.im);
    EXPECT_EQ(r.text(-1), "-3E+0 4E+0");
    // Results may be the operands themselves.
    m_apmc_mul(a.re, a.im, a.re, a.im, b.re, b.im);
    EXPECT_EQ(a.text(-1), "-5E+0 1E+1");
}

// One r runs through all the calls and is compared at the end, so a call that wrote to either part
// before failing would show there.
TEST_F(MapmcTest, FailuresLeaveTheResultsAsTheyWere) {
    Z zero("0", "0"), one("1", "0"), minusOne("-1", "0"), i("0", "1"), r("7", "7");
    EXPECT_EQ(m_apmc_div(r.re, r.im, 14, one.re, one.im, zero.re, zero.im), -1);
    // mod rounds its operands to whole parts first, so the divisor 0.4+0.3i becomes 0 and the call
    // must fail like a division by zero.
    EXPECT_EQ(m_apmc_mod(r.re, r.im, 14, one.re, one.im, Z("0.4", "0.3").re, Z("0.4", "0.3").im),
              -1);
    EXPECT_EQ(m_apmc_gdiv(r.re, r.im, 14, one.re, one.im, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_idiv(r.re, r.im, 14, one.re, one.im, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_gmod(r.re, r.im, 14, one.re, one.im, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_pow(r.re, r.im, 14, zero.re, zero.im, zero.re, zero.im), -1); // 0^0
    // The exponent is made of minusOne.re and i.re, and i.re is 0, so this is 0 to the power -1, a
    // division by zero.
    EXPECT_EQ(m_apmc_pow(r.re, r.im, 14, zero.re, zero.im, minusOne.re, i.re), -1);
    EXPECT_EQ(m_apmc_log(r.re, r.im, 14, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_log10(r.re, r.im, 14, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_log2(r.re, r.im, 14, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_reciprocal(r.re, r.im, 14, zero.re, zero.im), -1);
    EXPECT_EQ(m_apmc_ipow(r.re, r.im, 14, zero.re, zero.im, 0), -1);
    // The last two arguments are the index of the root and its degree. Degree 0 has no root, and
    // degree -2 in the next call would need the reciprocal of 0.
    EXPECT_EQ(m_apmc_root(r.re, r.im, 14, one.re, one.im, 0, 0), -1);
    EXPECT_EQ(m_apmc_root(r.re, r.im, 14, zero.re, zero.im, 0, -2), -1);
    // arctan has its poles at i and -i, arctanh at 1 and -1.
    EXPECT_EQ(m_apmc_arctan(r.re, r.im, 14, i.re, i.im), -1);
    EXPECT_EQ(m_apmc_arctanh(r.re, r.im, 14, one.re, one.im), -1);
    EXPECT_EQ(m_apmc_arg(r.re, 14, zero.re, zero.im), -1);
    EXPECT_EQ(r.text(-1), "7E+0 7E+0");
}

TEST_F(MapmcTest, PolesOfTangentFail) {
    // pi/2 is given to 28 decimals and so is not the exact pole; at 14 digits the call must still
    // report failure instead of returning a huge quotient.
    Z halfPi("1.5707963267948966192313216916", "0"), one("1", "0"), r("7", "7");
    EXPECT_EQ(m_apmc_tan(r.re, r.im, 14, halfPi.re, halfPi.im), -1);
    EXPECT_EQ(r.text(-1), "7E+0 7E+0");
    EXPECT_EQ(m_apmc_tan(r.re, r.im, 14, one.re, one.im), 0);
    EXPECT_TRUE(near(r, "1.55740772465490E+0", "0.00000000000000E+0"));
    // tanh(iy) is i*tan(y), which puts the pole at pi/2 on the imaginary axis.
    Z iHalfPi("0", "1.5707963267948966192313216916");
    EXPECT_EQ(m_apmc_tanh(r.re, r.im, 14, iHalfPi.re, iHalfPi.im), -1);
}

struct UnaryCase {
    const char* name;
    void (*f)(M_APM, M_APM, int, M_APM, M_APM);
    const char* x;
    const char* y;
    const char* re;
    const char* im;
};

void sqrtOf(M_APM rr, M_APM ri, int d, M_APM x, M_APM y) {
    m_apmc_sqrt(rr, ri, d, x, y);
}
// ASSERT_EQ returns from the function it stands in. A failing status therefore leaves only this
// helper, and the loop over the cases still goes on to compare r.
void logOf(M_APM rr, M_APM ri, int d, M_APM x, M_APM y) {
    ASSERT_EQ(m_apmc_log(rr, ri, d, x, y), 0);
}
void log10Of(M_APM rr, M_APM ri, int d, M_APM x, M_APM y) {
    ASSERT_EQ(m_apmc_log10(rr, ri, d, x, y), 0);
}
void log2Of(M_APM rr, M_APM ri, int d, M_APM x, M_APM y) {
    ASSERT_EQ(m_apmc_log2(rr, ri, d, x, y), 0);
}
void reciprocalOf(M_APM rr, M_APM ri, int d, M_APM x, M_APM y) {
    ASSERT_EQ(m_apmc_reciprocal(rr, ri, d, x, y), 0);
}

TEST_F(MapmcTest, ElementaryFunctionsOfKnownValues) {
    // The cases on the negative real axis pin the principal branch: log(-1) has the imaginary part
    // +pi, and log10(-100) is 2 + i*pi/ln 10 = 2 + 1.364i. arcsin(2) lies on a cut too, and its
    // negative imaginary part is the expected side.
    const UnaryCase cases[] = {
        {"sqrt", sqrtOf, "-4", "0", "0.00000000000000E+0", "2.00000000000000E+0"},
        {"sqrt", sqrtOf, "0", "-4", "1.41421356237310E+0", "-1.41421356237310E+0"},
        {"sqrt", sqrtOf, "3", "4", "2.00000000000000E+0", "1.00000000000000E+0"},
        {"log", logOf, "-1", "0", "0.00000000000000E+0", "3.14159265358979E+0"},
        {"log", logOf, "0", "-1", "0.00000000000000E+0", "-1.57079632679490E+0"},
        {"log10", log10Of, "-100", "0", "2.00000000000000E+0", "1.36437635384184E+0"},
        {"log2", log2Of, "8", "0", "3.00000000000000E+0", "0.00000000000000E+0"},
        {"exp", m_apmc_exp, "0", "3.14159265358979323846264338", "-1.00000000000000E+0",
         "0.00000000000000E+0"},
        {"exp10", m_apmc_exp10, "2", "0", "1.00000000000000E+2", "0.00000000000000E+0"},
        {"exp2", m_apmc_exp2, "-1", "0", "5.00000000000000E-1", "0.00000000000000E+0"},
        {"sin", m_apmc_sin, "1", "1", "1.29845758141598E+0", "6.34963914784736E-1"},
        {"cos", m_apmc_cos, "1", "1", "8.33730025131149E-1", "-9.88897705762865E-1"},
        {"sinh", m_apmc_sinh, "1", "1", "6.34963914784736E-1", "1.29845758141598E+0"},
        {"cosh", m_apmc_cosh, "1", "1", "8.33730025131149E-1", "9.88897705762865E-1"},
        {"arcsin", m_apmc_arcsin, "2", "0", "1.57079632679490E+0", "-1.31695789692482E+0"},
        {"arccos", m_apmc_arccos, "0.5", "0", "1.04719755119660E+0", "0.00000000000000E+0"},
        {"arcsinh", m_apmc_arcsinh, "1", "0", "8.81373587019543E-1", "0.00000000000000E+0"},
        {"reciprocal", reciprocalOf, "0", "2", "0.00000000000000E+0", "-5.00000000000000E-1"},
    };
    for (const UnaryCase& c : cases) {
        Z z(c.x, c.y), r;
        c.f(r.re, r.im, 20, z.re, z.im);
        EXPECT_TRUE(near(r, c.re, c.im)) << c.name << "(" << c.x << ", " << c.y << ")";
    }
}

// Applies the inverse first and the forward function second, since forward(inverse(z)) gives z on
// any branch. The other order fails outside the principal strip: log(exp(40+30i)) would come back
// with an imaginary part between -pi and pi instead of 30.
TEST_F(MapmcTest, InverseFunctionsUndoTheirForwardFunctions) {
    using Forward = void (*)(M_APM, M_APM, int, M_APM, M_APM);
    using Backward = int (*)(M_APM, M_APM, int, M_APM, M_APM);
    struct Pair {
        const char* name;
        Forward forward;
        Backward inverse;
    };
    // arcsin, arccos and arcsinh return no status, so their wrappers report 0 to fit the Backward
    // type.
    auto wrapArcsin = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) {
        m_apmc_arcsin(a, b, d, x, y);
        return 0;
    };
    auto wrapArccos = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) {
        m_apmc_arccos(a, b, d, x, y);
        return 0;
    };
    auto wrapArcsinh = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) {
        m_apmc_arcsinh(a, b, d, x, y);
        return 0;
    };
    auto wrapTan = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) { m_apmc_tan(a, b, d, x, y); };
    auto wrapTanh = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) { m_apmc_tanh(a, b, d, x, y); };
    auto wrapExp = [](M_APM a, M_APM b, int d, M_APM x, M_APM y) { m_apmc_exp(a, b, d, x, y); };
    const Pair pairs[] = {
        {"sin", m_apmc_sin, wrapArcsin},       {"cos", m_apmc_cos, wrapArccos},
        {"tan", wrapTan, m_apmc_arctan},       {"sinh", m_apmc_sinh, wrapArcsinh},
        {"cosh", m_apmc_cosh, m_apmc_arccosh}, {"tanh", wrapTanh, m_apmc_arctanh},
        {"exp", wrapExp, m_apmc_log},
    };
    // The points 0, 1, -1, i and -i are left out because log, arctanh or arctan fail there. 1e-8 +
    // 2e-9i checks that small arguments keep their relative accuracy.
    const char* points[][2] = {{"0.3", "0.2"}, {"-0.7", "0.4"}, {"0.5", "-0.9"},
                               {"2.5", "1.5"}, {"-3", "-2"},    {"1e-8", "2e-9"},
                               {"40", "30"},   {"0.9", "0"},    {"0", "0.75"}};
    for (const Pair& p : pairs) {
        for (const auto& point : points) {
            Z z(point[0], point[1]), w, back, difference;
            ASSERT_EQ(p.inverse(w.re, w.im, 30, z.re, z.im), 0) << p.name;
            p.forward(back.re, back.im, 30, w.re, w.im);
            m_apmc_sub(difference.re, difference.im, back.re, back.im, z.re, z.im);
            MapmValue error, size;
            m_apmc_abs(error, 10, difference.re, difference.im);
            m_apmc_abs(size, 10, z.re, z.im);
            // The error must lie at least 25 powers of ten below z: for 1e-8 + 2e-9i that means
            // under 1e-32. An exact result is accepted first, because the exponent of 0 tells
            // nothing about its size.
            EXPECT_TRUE(m_apm_sign(error) == 0 || m_apm_exponent(error) < m_apm_exponent(size) - 24)
                << p.name << " of its inverse at " << point[0] << " + " << point[1] << "i gives "
                << back.text(30);
        }
    }
}

// The parts are rounded independently. Halves go away from zero, 2.5 to 3 and -2.5 to -3; fix
// drops the fraction towards zero, and frac keeps the sign, so -2.75 gives -0.75.
TEST_F(MapmcTest, RoundingOfEachPart) {
    struct Case {
        const char* name;
        void (*f)(M_APM, M_APM, M_APM, M_APM);
        const char* x;
        const char* y;
        const char* expected;
    } cases[] = {
        {"round", m_apmc_round, "2.5", "-2.5", "3E+0 -3E+0"},
        {"round", m_apmc_round, "2.49", "-0.5000001", "2E+0 -1E+0"},
        {"fix", m_apmc_fix, "-2.7", "2.7", "-2E+0 2E+0"},
        {"floor", m_apmc_floor, "-2.7", "2.7", "-3E+0 2E+0"},
        {"ceil", m_apmc_ceil, "-2.7", "2.7", "-2E+0 3E+0"},
        {"frac", m_apmc_frac, "-2.75", "2.5", "-7.5E-1 5E-1"},
    };
    for (const auto& c : cases) {
        Z z(c.x, c.y), r;
        c.f(r.re, r.im, z.re, z.im);
        EXPECT_EQ(r.text(-1), c.expected) << c.name << "(" << c.x << ", " << c.y << ")";
    }
}

TEST_F(MapmcTest, GaussianQuotientsAndRemainders) {
    struct Case {
        const char* name;
        int (*f)(M_APM, M_APM, int, M_APM, M_APM, M_APM, M_APM);
        Z z;
        Z w;
        const char* expected;
    };
    // (5+3i)/(2+i) is 2.6+0.2i. idiv cuts this to 2 and mod returns z - 2w = 1+i; gdiv rounds it
    // to 3 and gmod returns z - 3w = -1. On real operands mod takes the sign of the dividend, and
    // 7.4 mod 2.6 becomes 7 mod 3 = 1. The quotient -3.5 separates the two divisions: -3 against
    // -4.
    const Case cases[] = {
        {"mod", m_apmc_mod, Z("7", "0"), Z("3", "0"), "1E+0 0E+0"},
        {"mod", m_apmc_mod, Z("-7", "0"), Z("3", "0"), "-1E+0 0E+0"},
        {"mod", m_apmc_mod, Z("7", "0"), Z("-3", "0"), "1E+0 0E+0"},
        {"mod", m_apmc_mod, Z("5", "3"), Z("2", "1"), "1E+0 1E+0"},
        {"mod", m_apmc_mod, Z("7.4", "0"), Z("2.6", "0"), "1E+0 0E+0"},
        {"gmod", m_apmc_gmod, Z("5", "3"), Z("2", "1"), "-1E+0 0E+0"},
        {"gdiv", m_apmc_gdiv, Z("5", "3"), Z("2", "1"), "3E+0 0E+0"},
        {"idiv", m_apmc_idiv, Z("5", "3"), Z("2", "1"), "2E+0 0E+0"},
        {"idiv", m_apmc_idiv, Z("-7", "0"), Z("2", "0"), "-3E+0 0E+0"},
        {"gdiv", m_apmc_gdiv, Z("-7", "0"), Z("2", "0"), "-4E+0 0E+0"},
    };
    for (const Case& c : cases) {
        Z r;
        ASSERT_EQ(c.f(r.re, r.im, 14, c.z.re, c.z.im, c.w.re, c.w.im), 0) << c.name;
        EXPECT_EQ(r.text(-1), c.expected)
            << c.name << "(" << c.z.text(-1) << ", " << c.w.text(-1) << ")";
    }
}

TEST_F(MapmcTest, PowersAndRoots) {
    Z zero("0", "0"), two("2", "0"), onePlusI("1", "1"), minusEight("-8", "0"), r;
    // The imaginary part of the exponent is the real part of i, thus 0: the power is 0^2, which is
    // defined, unlike 0^0 and 0^-1.
    ASSERT_EQ(m_apmc_pow(r.re, r.im, 14, zero.re, zero.im, two.re, Z("0", "1").re), 0);
    EXPECT_EQ(r.text(-1), "0E+0 0E+0");
    Z i("0", "1");
    ASSERT_EQ(m_apmc_pow(r.re, r.im, 14, zero.re, zero.im, two.re, i.re), 0);
    ASSERT_EQ(m_apmc_pow(r.re, r.im, 20, i.re, i.im, i.re, i.im), 0); // i^i = e^(-pi/2)
    EXPECT_TRUE(near(r, "2.07879576350762E-1", "0.00000000000000E+0"));
    ASSERT_EQ(m_apmc_pow(r.re, r.im, 20, two.re, two.im, Z("10", "0").re, zero.im), 0);
    EXPECT_TRUE(near(r, "1.02400000000000E+3", "0.00000000000000E+0"));
    ASSERT_EQ(m_apmc_ipow(r.re, r.im, 20, onePlusI.re, onePlusI.im, 2), 0);
    EXPECT_TRUE(near(r, "0.00000000000000E+0", "2.00000000000000E+0"));
    ASSERT_EQ(m_apmc_ipow(r.re, r.im, 20, onePlusI.re, onePlusI.im, -1), 0);
    EXPECT_TRUE(near(r, "5.00000000000000E-1", "-5.00000000000000E-1"));
    // Root k of degree 3 has the modulus 2 and the angle (pi + 2*pi*k)/3. So k = 0 gives 60
    // degrees and not the real root -2, which is k = 1; k = -1 gives -60 degrees.
    ASSERT_EQ(m_apmc_root(r.re, r.im, 20, minusEight.re, minusEight.im, 0, 3), 0);
    EXPECT_TRUE(near(r, "1.00000000000000E+0", "1.73205080756888E+0"));
    ASSERT_EQ(m_apmc_root(r.re, r.im, 20, minusEight.re, minusEight.im, 1, 3), 0);
    EXPECT_TRUE(near(r, "-2.00000000000000E+0", "0.00000000000000E+0"));
    ASSERT_EQ(m_apmc_root(r.re, r.im, 20, minusEight.re, minusEight.im, -1, 3), 0);
    EXPECT_TRUE(near(r, "1.00000000000000E+0", "-1.73205080756888E+0"));
    MapmValue angle;
    ASSERT_EQ(m_apmc_arg(angle, 14, minusEight.re, onePlusI.re), 0); // -8 + 1i
    EXPECT_EQ(qv::mapmToString(angle, 14), "3.01723765904303E+0");
}

// z > w requires both parts to be at least as large and one of them larger. 2+i and 1+2i are thus
// unequal but neither greater nor less, so !gt must not be read as le. 0.10 and 0.1 are equal
// because the value counts.
TEST_F(MapmcTest, ComparisonsAreAPartialOrder) {
    struct Case {
        Z z;
        Z w;
        int eq, neq, gt, ge, lt, le;
    };
    const Case cases[] = {
        {Z("2", "3"), Z("1", "3"), 0, 1, 1, 1, 0, 0},
        {Z("1", "2"), Z("1", "1"), 0, 1, 1, 1, 0, 0},
        {Z("2", "1"), Z("1", "2"), 0, 1, 0, 0, 0, 0},
        {Z("1", "1"), Z("1", "1"), 1, 0, 0, 1, 0, 1},
        {Z("1", "1"), Z("2", "2"), 0, 1, 0, 0, 1, 1},
        {Z("0.10", "0"), Z("0.1", "0"), 1, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const auto& [z, w] = std::tie(c.z, c.w);
        std::string label = z.text(-1) + " vs " + w.text(-1);
        EXPECT_EQ(m_apmc_eq(z.re, z.im, w.re, w.im), c.eq) << label;
        EXPECT_EQ(m_apmc_neq(z.re, z.im, w.re, w.im), c.neq) << label;
        EXPECT_EQ(m_apmc_gt(z.re, z.im, w.re, w.im), c.gt) << label;
        EXPECT_EQ(m_apmc_ge(z.re, z.im, w.re, w.im), c.ge) << label;
        EXPECT_EQ(m_apmc_lt(z.re, z.im, w.re, w.im), c.lt) << label;
        EXPECT_EQ(m_apmc_le(z.re, z.im, w.re, w.im), c.le) << label;
    }
    Z zero("0", "0"), i("0", "1");
    EXPECT_EQ(m_apmc_is0(zero.re, zero.im), 1);
    EXPECT_EQ(m_apmc_not0(zero.re, zero.im), 0);
    EXPECT_EQ(m_apmc_is0(i.re, i.im), 0);
    EXPECT_EQ(m_apmc_not0(i.re, i.im), 1);
}

// Uses no fixture because it calls init and done itself. The calls nest: the inner done may not
// release what the outer evaluation still needs, so rounding and square root must work after it.
TEST(MapmcPool, AnInnerEvaluationLeavesThePoolToTheOuterOne) {
    m_apmc_init();
    Z a("2", "0"), r;
    m_apmc_sqrt(r.re, r.im, 14, a.re, a.im);
    m_apmc_init(); // an evaluation inside the first one
    m_apmc_exp(r.re, r.im, 14, a.re, a.im);
    m_apmc_done();
    m_apmc_round(r.re, r.im, Z("2.5", "-2.5").re, Z("2.5", "-2.5").im);
    EXPECT_EQ(r.text(-1), "3E+0 -3E+0");
    m_apmc_sqrt(r.re, r.im, 14, a.re, a.im);
    EXPECT_TRUE(near(r, "1.41421356237310E+0", "0.00000000000000E+0"));
    m_apmc_done();
    m_apmc_done(); // one too many is harmless
    // If the surplus done were counted, this init would only bring the count back to zero; the
    // rounding shows that the pool works again.
    m_apmc_init();
    m_apmc_round(r.re, r.im, a.re, a.im);
    EXPECT_EQ(r.text(-1), "2E+0 0E+0");
    m_apmc_done();
}

} // namespace
