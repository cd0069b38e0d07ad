/*
 * Checks arithmetic that follows decimal rounding rules, so that results come out as they would on
 * paper and not with the leftovers of binary fractions. Numeric operands are rounded to 14
 * significant digits and results to 15, and many operations can also give the result as text.
 * Fixed cases pin down the rule, and a random run compares the operations with a slower
 * calculation by text.
 */
#include "numerics/mathematics.h"

#include "numerics/roundeddecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(MathematicsArithmetic, PointOnePlusPointTwoIsPointThree) {
    Mathematics math;
    Complex sum = math.complex_add({0.1, 0.2}, {0.2, 0.1});
    // Plain double addition of 0.1 and 0.2 gives 0.30000000000000004, so this exact comparison
    // depends on the decimal rounding.
    EXPECT_EQ(sum, (Complex{0.3, 0.3}));
    EXPECT_EQ(math.real_add(0.1L, 0.2L), 0.3L);
    EXPECT_EQ(math.real_sub(0.3L, 0.1L), 0.2L);
}

TEST(MathematicsArithmetic, OperandsAreRoundedTo14DigitsAndResultsTo15) {
    Mathematics math;
    // Adding zero makes the rounding of the operand visible: 123456789012345.6 keeps 14 digits and
    // becomes 123456789012350. In the last case the product 1e309 does not fit a double and comes
    // back as infinity, without an error.
    struct Case {
        Complex a;
        Complex b;
        char op;
        Complex expected;
    } cases[] = {
        {{1.0 / 3, 0}, {0, 0}, '+', {0.33333333333333, 0}},
        {{123456789012345.6, 0}, {0, 0}, '+', {123456789012350, 0}},
        {{2, 0}, {3, 0}, '/', {0.666666666666667, 0}},
        {{1, 2}, {3, 4}, '/', {0.44, 0.08}},
        {{1, 2}, {3, 4}, '*', {-5, 10}},
        {{1, 0}, {0, 1e-300}, '/', {0, -1e300}},
        {{0.1, 0}, {3, 0}, '*', {0.3, 0}},
        {{1e-5, 0}, {-1e-5, 0}, '+', {0, 0}},
        {{9.99999999999995, 0}, {1e-15, 0}, '+', {10.0000000000000, 0}},
        {{1e308, 0}, {10, 0}, '*', {std::numeric_limits<double>::infinity(), 0}},
    };
    for (const Case& c : cases) {
        // Any sign other than '+' and '*' is taken as a division.
        Complex r = c.op == '+'   ? math.complex_add(c.a, c.b)
                    : c.op == '*' ? math.complex_mult(c.a, c.b)
                                  : math.complex_div(c.a, c.b);
        EXPECT_EQ(r, c.expected) << c.a.re << "+" << c.a.im << "i " << c.op << " " << c.b.re << "+"
                                 << c.b.im << "i gives " << r.re << "+" << r.im << "i";
        EXPECT_FALSE(std::signbit(r.re) && r.re == 0) << "a zero result is written as +0";
    }
}

TEST(MathematicsArithmetic, ResultTextsHave15SignificantDigits) {
    Mathematics math;
    std::string text;
    EXPECT_EQ(math.real_div(2, 3, &text), 0.666666666666667L);
    EXPECT_EQ(text, "6.66666666666667E-1");
    math.real_mult(-2, 1, &text);
    EXPECT_EQ(text, "-2.00000000000000E+0");
    math.real_abs(-0.5, &text);
    EXPECT_EQ(text, "5.00000000000000E-1");
    // Operands given as text keep their digits: the sum 2.23456789012345678 is rounded once, to
    // 2.23456789012346. Rounding the operand to 14 digits first would have given 2.23456789012350.
    EXPECT_EQ(math.char_add("1.23456789012345678", "1", &text), 2.23456789012346L);
    EXPECT_EQ(text, "2.23456789012346E+0");
    EXPECT_EQ(math.char_mult("2.5E+0", "-4", &text), -10.0L);
    // In the text form a division by zero gives 0, where complex_div and real_div report an error.
    EXPECT_EQ(math.char_div("1", "0", &text), 0.0L);
    EXPECT_EQ(text, "0.00000000000000E+0");
    // Text that is not a number counts as 0, so the result is 0 - 3.
    EXPECT_EQ(math.char_sub("x", "3"), -3.0L);
    EXPECT_EQ(math.char_abs("-7.25", &text), 7.25L);
}

TEST(MathematicsArithmetic, RoundedOperationsEqualTheTextPathOnRandomOperands) {
    // The operations as a whole, fast path and fallback together, against the rule.
    Mathematics math;
    // The fixed seed gives the same operands on each run, so a mismatch can be reproduced.
    std::mt19937_64 engine(99);
    std::uniform_real_distribution<double> exponent(-40, 40);
    std::uniform_int_distribution<int> sign(0, 1);
    auto operand = [&] {
        double v = std::pow(10.0, exponent(engine));
        return sign(engine) != 0 ? v : -v;
    };
    qv::MapmValueSet<6> work;
    using qv::rounded::Operation;
    for (int i = 0; i < 5000; ++i) {
        // The real part of b is a signed power of ten and so never zero, which keeps the division
        // defined. The imaginary part is zero about half the time, so real divisors are covered as
        // well.
        Complex a{operand(), operand()}, b{operand(), sign(engine) != 0 ? 0.0 : operand()};
        struct {
            Operation op;
            Complex result;
        } results[] = {{Operation::Add, math.complex_add(a, b)},
                       {Operation::Subtract, math.complex_sub(a, b)},
                       {Operation::Multiply, math.complex_mult(a, b)},
                       {Operation::Divide, math.complex_div(a, b)}};
        for (const auto& r : results) {
            qv::rounded::Pair text =
                qv::rounded::complexByText(r.op, a.re, a.im, b.re, b.im, work.data());
            // Both sides are compared as doubles, because Complex holds doubles while the text
            // path returns wider values.
            ASSERT_EQ(r.result,
                      (Complex{static_cast<double>(text.re), static_cast<double>(text.im)}))
                << "operation " << static_cast<int>(r.op);
        }
    }
}

TEST(MathematicsArithmetic, TextConversions) {
    Mathematics math;
    EXPECT_EQ(math.real_string(-2, 14), "-2.00000000000000E+0");
    EXPECT_EQ(math.real_string(15000, 3), "1.500E+4");
    EXPECT_EQ(math.real_string(0, 2), "0.00E+0");
    // The second argument counts the digits after the point, and a half is rounded away from zero:
    // 1.25E-1 becomes 1.3E-1.
    EXPECT_EQ(math.real_string(0.125L, 1), "1.3E-1");
    // Despite its name the function rounds, and it counts digits after the leading one:
    // 6.666...E-1 with three of them is 0.6667.
    EXPECT_EQ(math.trunc_toprec(2.0L / 3, 3), 0.6667L);
    EXPECT_EQ(math.trunc_toprec(-2.5L, 0), -3.0L);
    // Zero counts as one digit, and an endless fraction such as 1/3 stops at 15.
    struct {
        long double x;
        int digits;
    } figures[] = {{0.75L, 2},     {0.1, 1},          {123.25L, 5}, {0, 1}, {0.123456789012345, 15},
                   {1.0L / 3, 15}, {3.0000000001, 11}};
    for (const auto& f : figures) {
        EXPECT_EQ(math.numsigfig(f.x), f.digits) << static_cast<double>(f.x);
    }
    qv::MapmValue target;
    // The value is stored with 14 digits, and -1 writes out just the digits it has, without
    // padding zeros.
    math.SetMapmValue(1.0 / 3, target);
    EXPECT_EQ(qv::mapmToString(target, -1), "3.3333333333333E-1");
    math.SetMapmValue(2.5L, target);
    EXPECT_EQ(qv::mapmToString(target, -1), "2.5E+0");
}

} // namespace
