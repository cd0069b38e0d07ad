/*
 * Checks the number helpers of Mathematics against small tables of worked inputs and results, from
 * rounding and digit counts to base conversion, 64-bit integer functions and decimal-to-fraction
 * conversion. A loop runs the rows of a table and adds the input to the failure text, so a failing
 * row can be told from its neighbours. Two of the tests that go through a Mathematics object also
 * check at the end that no math error was left set.
 */
#include "numerics/mathematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(MathematicsFunctions, RoundingAndIntegerTests) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value with a fraction is
    // neither integer nor even. 1e20 lies beyond 64-bit integers, so the answers must not depend
    // on a cast to one.
    struct Case {
        long double x;
        long double round;
        bool integer;
        bool even;
    } cases[] = {{-2.5L, -3, false, false}, {2.5L, 3, false, false},  {2.0L, 2, true, true},
                 {-7, -7, true, false},     {0.49L, 0, false, false}, {1e20L, 1e20L, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathematics::round(c.x), c.round) << static_cast<double>(c.x);
        EXPECT_EQ(Mathematics::is_integer(c.x), c.integer) << static_cast<double>(c.x);
        EXPECT_EQ(Mathematics::is_even(c.x), c.even) << static_cast<double>(c.x);
    }
    EXPECT_EQ(Mathematics::trunc(-2.7L), -2);
    EXPECT_EQ(Mathematics::sign(-0.1L), -1);
    EXPECT_EQ(Mathematics::sign(0), 0);
    // A difference of about the tolerance itself, 0.05, still counts as equal; 0.06 does not.
    EXPECT_TRUE(Mathematics::are_equal(1.05L, 1, 0.05L));
    EXPECT_FALSE(Mathematics::are_equal(1.06L, 1, 0.05L));
    EXPECT_EQ(Mathematics::Fmod(7, 3), 1);
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_EQ(Mathematics::Fmod(-7, 3), -1);
    Complex z{1e-12, 0.5};
    // Real and imaginary parts are judged separately: 1e-12 is below the limit and becomes 0,
    // while 0.5 stays.
    EXPECT_EQ(Mathematics::round_zero(z, 1e-10L), (Complex{0, 0.5}));
    long double x = -1e-11L;
    EXPECT_EQ(Mathematics::round_zero(x, 1e-10L), 0);
}

TEST(MathematicsFunctions, PrecisionCountsIntegerAndDecimalDigits) {
    // 123.25 has 3 + 2 digits. A lone 0 before the point is not counted, so 0.5 has 1, but zeros
    // after the point are, so -0.05 has 2.
    struct Case {
        long double x;
        int digits;
    } cases[] = {{123.25L, 5}, {0.5L, 1}, {-0.05L, 2}, {1000, 4}, {0, 0}, {7.125L, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathematics::precision(c.x), c.digits) << static_cast<double>(c.x);
    }
}

TEST(MathematicsFunctions, NumberTextsAndDelimiters) {
    // Blanks may lead the text or surround the sign between the parts, but may not end it.
    // Exponents, brackets, a second sign and a sum without the i are refused.
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"5", true},      {"-2.5", true}, {"3+4i", true}, {"3 + 4i", true},
                 {"  +2i", true},  {"1e5", false}, {"x", false},   {"3+4", false},
                 {"3+4i ", false}, {"(3)", false}, {"", false},    {"3+-4i", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathematics::is_number(c.text), c.number) << '"' << c.text << '"';
    }
    for (char c : std::string("!+-<>/*%^=()[]{},;:#$@&?~`'\"|\\\t\r ")) {
        EXPECT_TRUE(Mathematics::is_delim(c)) << c;
    }
    // The loop over the string stops before its terminator, so the null character needs its own
    // check.
    EXPECT_TRUE(Mathematics::is_delim('\0'));
    for (char c : std::string("aZ09._\n")) {
        EXPECT_FALSE(Mathematics::is_delim(c)) << c;
    }
}

TEST(MathematicsFunctions, BaseConversion) {
    // The fraction is dropped before conversion: 10.9 in base 2 is 1010. Negative values and the
    // bases 1 and 17 are refused.
    struct Case {
        long double value;
        int base;
        const char* text;
        bool ok;
    } cases[] = {{255, 16, "FF", true},    {0, 2, "0", true},
                 {10.9L, 2, "1010", true}, {1e18L, 16, "DE0B6B3A7640000", true},
                 {-1, 10, "", false},      {10, 17, "", false},
                 {10, 1, "", false}};
    for (const Case& c : cases) {
        // The old content shows that a refusal empties the text and does not leave it as it was.
        std::string text = "old";
        EXPECT_EQ(Mathematics::basecon(c.value, c.base, text), c.ok);
        EXPECT_EQ(text, c.text) << static_cast<double>(c.value) << " in base " << c.base;
    }
}

TEST(MathematicsFunctions, IntegerFunctionsOn64BitValues) {
    Mathematics math;
    EXPECT_EQ(math.gcd(12, 18), 6);
    EXPECT_EQ(math.gcd(0, 5), 5);
    // Operands above 32 bits: the values are 3 and 2 times 2000000000.
    EXPECT_EQ(math.gcd(6000000000LL, 4000000000LL), 2000000000);
    EXPECT_EQ(math.lcm(4, 6), 12);
    // The gcd of 0 and 0 is 0, so the usual product over gcd would divide by zero here.
    EXPECT_EQ(math.lcm(0, 0), 0);
    EXPECT_EQ(math.lcm(4294967296LL, 3), 12884901888LL);
    struct Case {
        double a;
        double b;
        // The sign follows the dividend, whatever the sign of the divisor. In the last row 7 *
        // 714285714285714 is 4999999999999998, which leaves 2.
        double remainder;
    } cases[] = {
        {7, -3, 1}, {-7, 3, -1}, {-7, -3, -1}, {6, 3, 0}, {5e15, 7, 5e15 - 7 * 714285714285714}};
    for (const Case& c : cases) {
        EXPECT_EQ(math.modulus({c.a, 0}, {c.b, 0}), (Complex{c.remainder, 0}))
            << c.a << " % " << c.b;
    }
    EXPECT_FALSE(math.IsMathError());
}

TEST(MathematicsFunctions, LogarithmInABase) {
    Complex r = Mathematics::logarithm({8, 0}, 2);
    EXPECT_NEAR(r.re, 3, 1e-15);
    EXPECT_EQ(r.im, 0);
    // ln(-100) is ln 100 + i pi; divided by ln 10 this gives 2 + i pi / ln 10.
    r = Mathematics::logarithm({-100, 0}, 10);
    EXPECT_NEAR(r.re, 2, 1e-15);
    EXPECT_NEAR(r.im, M_PI / std::log(10.0), 1e-15);
}

TEST(MathematicsFunctions, WorkArraysAreAddressableOverTheirRanges) {
    Mathematics math;
    // Both bounds are inclusive, so -2 to 3 makes six elements.
    long double* v = math.vector(-2, 3);
    for (long i = -2; i <= 3; ++i) {
        v[i] = static_cast<long double>(i);
    }
    EXPECT_EQ(v[-2] + v[3], 1);
    Mathematics::free_vector(v, -2, 3);
    long double** m = math.matrix(1, 3, 0, 4);
    for (long r = 1; r <= 3; ++r) {
        for (long c = 0; c <= 4; ++c) {
            // Each element encodes its row and column, so a mixed-up index shows in the value:
            // m[3][4] is 34.
            m[r][c] = static_cast<long double>(10 * r + c);
        }
    }
    EXPECT_EQ(m[3][4], 34);
    EXPECT_EQ(&m[2][0], &m[1][4] + 1); // rows in one block
    Mathematics::free_matrix(m, 1, 3, 0, 4);
}

TEST(MathematicsFunctions, DecimalToFraction) {
    Mathematics math;
    struct Case {
        long double x;
        int64_t numerator;
        int64_t denominator;
        Fraction::eFracRetvalue status;
    } cases[] = {
        {0.75L, 3, 4, Fraction::Done},
        {-2.5L, -5, 2, Fraction::Done},
        {3, 3, 1, Fraction::Done},
        // More digits than shown: the fraction of a small denominator showing the same 14
        // digits, else refused.
        {1.0L / 3, 1, 3, Fraction::Done},
        {5.0L / 7, 5, 7, Fraction::Done},
        {2.0L / 3 + 1.0L / 7, 17, 21, Fraction::Done},
        {-10.0L / 3, -10, 3, Fraction::Done},
        {1.0L / 99991, 1, 99991, Fraction::Done},
        {1.0L / 100003, 1, 1, Fraction::TooManyDigits},
        {3.14159265358979323846L, 1, 1, Fraction::TooManyDigits},
        {0.123456789012345L, 1, 1, Fraction::TooManyDigits},
        {3.0000000001L, 1, 1, Fraction::FractionTooSmall},
        {0.333L, 333, 1000, Fraction::Done},
        {0.3333333333L, 1, 3, Fraction::Done}, // the next bound's denominator is too large
        {12.125L, 97, 8, Fraction::Done},
        {-0.2L, -1, 5, Fraction::Done},
        {1e300L, 1, 1, Fraction::Failed},
        {INFINITY, 1, 1, Fraction::Failed},
    };
    // A refused value still yields the fraction 1/1, which is also a valid result, so a caller
    // must look at the status first. The rows for 1/99991 and 1/100003 lie on either side of the
    // largest denominator accepted for long decimals.
    for (const Case& c : cases) {
        Fraction::eFracRetvalue status = Fraction::Done;
        Fraction f = math.DecToFrac(c.x, 1e-12L, status);
        EXPECT_EQ(status, c.status) << static_cast<double>(c.x);
        EXPECT_EQ(f, Fraction(c.numerator, c.denominator))
            << static_cast<double>(c.x) << " gives " << f.numerator << "/" << f.denominator;
    }
    Fraction::eFracRetvalue status = Fraction::Done;
    EXPECT_EQ(math.DecToFrac(0.5L, 0, status), Fraction(1, 1)); // the walk would divide by 0
    EXPECT_EQ(status, Fraction::Failed);
    // Refusals are reported through the status alone; the math error flag stays clear even after
    // the zero tolerance.
    EXPECT_FALSE(math.IsMathError());
}

TEST(MathematicsFunctions, FractionSumIsNotReduced) {
    // The numerators are cross-multiplied: 1 * 4 + 1 * 2 = 6 over 2 * 4 = 8.
    EXPECT_EQ(Fraction(1, 2) + Fraction(1, 4), Fraction(6, 8));
    EXPECT_EQ(Fraction(2, 1) + Fraction(-1, 3), Fraction(5, 3));
}

} // namespace
