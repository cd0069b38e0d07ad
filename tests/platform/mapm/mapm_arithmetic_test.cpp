/*
 * Runs the decimal layer on fixed examples and compares the results with exact texts, which pins
 * down what a tolerance would let through: the digits kept, the direction of ties, the sign of
 * remainders. Most functions take the result first, then the places where they round, then the
 * operands; places counts the digits after the leading one, so 13 places means 14 digits. Cases
 * outside a function's domain are expected to give zero.
 */
#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using qv::mapmToString;
using qv::MapmValue;

// Passing -1 asks for all the digits held, so a comparison with this text also catches a surplus
// digit. The form has one digit before the point and no trailing zeros, and zero is "0E+0".
std::string full(M_APM value) {
    return mapmToString(value, -1);
}

struct BinaryCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(MapmArithmetic, AddSubtractMultiplyAreExact) {
    // The sum of 1e30 and 1e-30 needs 61 digits, so a fixed working precision would drop the small
    // operand.
    const BinaryCase sums[] = {
        {"0.1", "0.2", "3E-1"},
        {"1e30", "1e-30", "1.000000000000000000000000000000000000000000000000000000000001E+30"},
        {"-5", "5", "0E+0"},
        {"123.456", "-0.456", "1.23E+2"}};
    for (const BinaryCase& c : sums) {
        MapmValue a(c.a), b(c.b), r;
        m_apm_add(r, a, b);
        EXPECT_EQ(full(r), c.expected) << c.a << " + " << c.b;
        // Subtracts in place, with r as both result and operand. Getting a back exactly shows that
        // the sum lost nothing.
        m_apm_subtract(r, r, b);
        EXPECT_EQ(m_apm_compare(r, a), 0) << c.a << " + " << c.b << " - " << c.b;
    }
    MapmValue a("123456789.123456789"), b("-987654321.987654321"), r;
    m_apm_multiply(r, a, b);
    EXPECT_EQ(full(r), "-1.21932631356500531347203169112635269E+17");
    m_apm_multiply(a, a, a); // results may alias operands
    EXPECT_EQ(full(a), "1.5241578780673678515622620750190521E+16");
}

TEST(MapmArithmetic, CompareSignExponentAndIntegerTests) {
    struct Case {
        const char* a;
        const char* b;
        int compare;
    } cases[] = {{"1", "2", -1},      {"-1", "-2", 1},    {"0.1", "0.10", 0},   {"-0", "0", 0},
                 {"1e5", "99999", 1}, {"-1e-5", "0", -1}, {"12.5", "1.25e1", 0}};
    for (const Case& c : cases) {
        MapmValue a(c.a), b(c.b);
        EXPECT_EQ(m_apm_compare(a, b), c.compare) << c.a << " vs " << c.b;
        // Swapping the operands must flip the sign, and equal values written differently, such as
        // 0.1 and 0.10, must stay equal.
        EXPECT_EQ(m_apm_compare(b, a), -c.compare) << c.b << " vs " << c.a;
    }
    // The exponent is that of the leading digit and trailing zeros do not count as digits: 15000
    // is 1.5E+4, so exponent 4 and two digits. Zero counts as an integer with exponent 0 and one
    // digit.
    struct Single {
        const char* x;
        int sign;
        int exponent;
        int isInteger;
        int digits;
    } singles[] = {{"15000", 1, 4, 1, 2},
                   {"0", 0, 0, 1, 1},
                   {"-0.00123", -1, -3, 0, 3},
                   {"9.99", 1, 0, 0, 3},
                   {"-7e3", -1, 3, 1, 1}};
    for (const Single& s : singles) {
        MapmValue x(s.x);
        EXPECT_EQ(m_apm_sign(x), s.sign) << s.x;
        EXPECT_EQ(m_apm_exponent(x), s.exponent) << s.x;
        EXPECT_EQ(m_apm_is_integer(x), s.isInteger) << s.x;
        EXPECT_EQ(m_apm_significant_digits(x), s.digits) << s.x;
    }
}

// The remainder takes the sign of the dividend: -7 by 3 gives -2 and -1, as -2 * 3 - 1 = -7. The
// quotient of 1e20 by 7 keeps all twenty digits, and division by zero sets both results to zero.
TEST(MapmArithmetic, IntegerDivisionTruncatesTowardZero) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
        const char* remainder;
    } cases[] = {{"7", "3", "2E+0", "1E+0"},   {"-7", "3", "-2E+0", "-1E+0"},
                 {"7", "-3", "-2E+0", "1E+0"}, {"-2.7", "1", "-2E+0", "-7E-1"},
                 {"2.5", "1", "2E+0", "5E-1"}, {"1e20", "7", "1.4285714285714285714E+19", "2E+0"},
                 {"5", "0", "0E+0", "0E+0"}};
    for (const auto& c : cases) {
        MapmValue a(c.a), b(c.b), q, r, q2;
        m_apm_integer_div_rem(q, r, a, b);
        EXPECT_EQ(full(q), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(full(r), c.remainder) << c.a << " % " << c.b;
        m_apm_integer_divide(q2, a, b);
        EXPECT_EQ(m_apm_compare(q, q2), 0);
    }
}

TEST(MapmArithmetic, FloorCeilRoundAndFactorial) {
    // Floor goes down and ceil up for negative numbers as well, and even 1e-50 is enough to lift
    // ceil to 1.
    struct Case {
        const char* x;
        const char* floor;
        const char* ceil;
    } cases[] = {{"2.5", "2E+0", "3E+0"},
                 {"-2.5", "-3E+0", "-2E+0"},
                 {"4", "4E+0", "4E+0"},
                 {"-0.1", "-1E+0", "0E+0"},
                 {"1e-50", "0E+0", "1E+0"}};
    for (const auto& c : cases) {
        MapmValue x(c.x), f, g;
        m_apm_floor(f, x);
        m_apm_ceil(g, x);
        EXPECT_EQ(full(f), c.floor) << c.x;
        EXPECT_EQ(full(g), c.ceil) << c.x;
    }
    // Ties go away from zero at places + 1 significant digits. 99.95 at 2 places keeps three
    // digits, and the tie carries through both nines to 100.
    struct Rounding {
        const char* x;
        int places;
        const char* expected;
    } roundings[] = {{"2.5", 0, "3E+0"},        {"-2.5", 0, "-3E+0"},
                     {"1.2345", 3, "1.235E+0"}, {"-1.2345", 3, "-1.235E+0"},
                     {"99.95", 2, "1E+2"},      {"0.000123449", 2, "1.23E-4"},
                     {"15000", 0, "2E+4"}};
    for (const auto& c : roundings) {
        MapmValue x(c.x), r;
        m_apm_round(r, c.places, x);
        EXPECT_EQ(full(r), c.expected) << c.x << " at " << c.places;
    }
    // The fraction is dropped first, so 5.9 gives 120 as 5 does, and a negative number gives 1.
    struct Factorial {
        const char* x;
        const char* expected;
    } factorials[] = {{"0", "1E+0"},
                      {"5", "1.2E+2"},
                      {"5.9", "1.2E+2"},
                      {"-3", "1E+0"},
                      {"25", "1.5511210043330985984E+25"}};
    for (const auto& c : factorials) {
        MapmValue x(c.x), r;
        m_apm_factorial(r, x);
        EXPECT_EQ(full(r), c.expected) << c.x << "!";
    }
}

TEST(MapmArithmetic, SetLongAndSetDoubleAreExactAndRefuseNonFinite) {
    MapmValue x;
    // The smallest long has no positive counterpart, so negating it as a long would overflow. The
    // expected text assumes a 64-bit long.
    m_apm_set_long(x, std::numeric_limits<long>::min());
    EXPECT_EQ(full(x), "-9.223372036854775808E+18");
    EXPECT_EQ(m_apm_set_double(x, 0.1), 0);
    // This is the exact value of the double nearest to 0.1, so the conversion must not pass
    // through shortened decimal text.
    EXPECT_EQ(full(x), "1.000000000000000055511151231257827021181583404541015625E-1");
    EXPECT_EQ(m_apm_set_double(x, -1536.0), 0);
    EXPECT_EQ(full(x), "-1.536E+3");
    EXPECT_EQ(m_apm_set_double(x, 0.0), 0);
    EXPECT_EQ(m_apm_sign(x), 0);
    for (double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // A non-zero start shows that the refused call itself sets the value to zero, besides
        // returning -1.
        m_apm_set_long(x, 7);
        EXPECT_EQ(m_apm_set_double(x, bad), -1);
        EXPECT_EQ(m_apm_sign(x), 0);
    }
}

struct PlacesCase {
    const char* x;
    int places;
    const char* expected;
};

TEST(MapmArithmetic, DivideSqrtAndPowersRoundToPlacesPlusOneDigits) {
    // At 13 places 2/3 ends in 7 because the fifteenth digit rounds the fourteenth up, while 1/8
    // shows no padding zeros.
    const BinaryCase quotients[] = {{"1", "3", "3.3333333333333E-1"},
                                    {"2", "3", "6.6666666666667E-1"},
                                    {"-2", "3", "-6.6666666666667E-1"},
                                    {"1", "8", "1.25E-1"},
                                    {"5", "0", "0E+0"}};
    for (const BinaryCase& c : quotients) {
        MapmValue a(c.a), b(c.b), r;
        m_apm_divide(r, 13, a, b);
        EXPECT_EQ(full(r), c.expected) << c.a << " / " << c.b;
    }
    // The root of 6.25 is exactly 2.5, a tie at one digit, and becomes 3; likewise 0.0225 gives
    // 0.15 and then 0.2. A negative operand gives zero.
    const PlacesCase roots[] = {{"16", 10, "4E+0"},      {"2", 9, "1.414213562E+0"},
                                {"6.25", 0, "3E+0"},     {"0.0225", 0, "2E-1"},
                                {"1e-9", 3, "3.162E-5"}, {"-4", 5, "0E+0"}};
    for (const PlacesCase& c : roots) {
        MapmValue x(c.x), r;
        m_apm_sqrt(r, c.places, x);
        EXPECT_EQ(full(r), c.expected) << "sqrt " << c.x;
    }
    // At 1 place two digits remain: 1.5 squared is 2.25, a tie that becomes 2.3. A negative base
    // works with a whole exponent, but with 0.5 it gives zero, as does zero to the power -1.
    struct Power {
        const char* base;
        const char* exponent;
        const char* expected;
    } powers[] = {{"-2", "3", "-8E+0"},   {"2", "-1", "5E-1"},    {"0", "-1", "0E+0"},
                  {"0", "2", "0E+0"},     {"1.5", "2", "2.3E+0"}, {"0.15", "2", "2.3E-2"},
                  {"2", "0.5", "1.4E+0"}, {"-8", "0.5", "0E+0"},  {"10", "-3", "1E-3"}};
    for (const auto& c : powers) {
        MapmValue b(c.base), e(c.exponent), r;
        m_apm_pow(r, 1, b, e);
        EXPECT_EQ(full(r), c.expected) << c.base << " ^ " << c.exponent;
    }
    MapmValue base("-1.1"), r;
    m_apm_integer_pow(r, 20, base, 3);
    EXPECT_EQ(full(r), "-1.331E+0");
    m_apm_integer_pow(r, 20, base, 0);
    EXPECT_EQ(full(r), "1E+0");
}

// Each call sits outside the domain or on a pole: the logarithm of zero or less, an arcsine above
// 1, arccosh below 1, arctanh at -1, and the angle of the origin, which has no direction.
TEST(MapmArithmetic, DomainErrorsGiveZero) {
    MapmValue zero("0"), negative("-1"), two("2"), r("5");
    void (*unary[])(M_APM, int, M_APM) = {m_apm_log, m_apm_log10};
    for (auto f : unary) {
        // Starts from a non-zero value so that the zero after the first call has to come from f.
        m_apm_set_long(r, 5);
        f(r, 10, zero);
        EXPECT_EQ(m_apm_sign(r), 0);
        f(r, 10, negative);
        EXPECT_EQ(m_apm_sign(r), 0);
    }
    m_apm_arcsin(r, 10, two);
    EXPECT_EQ(m_apm_sign(r), 0);
    m_apm_arccosh(r, 10, zero);
    EXPECT_EQ(m_apm_sign(r), 0);
    m_apm_arctanh(r, 10, negative);
    EXPECT_EQ(m_apm_sign(r), 0);
    m_apm_arctan2(r, 10, zero, zero);
    EXPECT_EQ(m_apm_sign(r), 0);
}

TEST(MapmArithmetic, MemoryFunctionsAreSafeInAnyOrder) {
    // Freeing comes first here, before this test has computed anything, and later twice in a row.
    m_apm_free_all_mem();
    MapmValue a("2"), r;
    m_apm_sqrt(r, 30, a);
    m_apm_trim_mem_usage();
    m_apm_cpp_precision(21);
    m_apm_free_all_mem();
    m_apm_free_all_mem();
    // The operand was created before the memory was freed and must still hold 2, and whatever exp
    // needs has to be built again on demand.
    m_apm_exp(r, 30, a);
    EXPECT_EQ(mapmToString(r, 10), "7.3890560989E+0");
    m_apm_trim_mem_usage();
}

} // namespace
