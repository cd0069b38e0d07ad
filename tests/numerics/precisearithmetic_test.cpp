/*
 * Checks the arithmetic library on doubles, decimal texts and complex pairs, its formatted input
 * and output, and the conversions from text to the C number types. The library keeps its scale,
 * output format and error number as shared state, so the fixture starts it and resets all three
 * before each library test. Table rows hold a closure, the expected result and the expected error
 * number, and the loop clears the error before each call so that one row cannot count for the
 * next. Texts returned by the library are allocated: take releases single ones and XCfree releases
 * pairs. The conversion tests run without the fixture.
 */
#include "numerics/numberconversions.h"
#include "numerics/precisearithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Starts the library for one test and puts its state back afterwards.
class NumberLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        mpa_start();
        setscale(defscale());
        // The digits value -1 is a request to take the scale at the first output, so it must be
        // set again for each test: once used, it is replaced by a number.
        setoutfmt(0, 0, 1, 0, -1);
        clr_error();
    }
    void TearDown() override { mpa_end(); }
};

// Takes an allocated text and gives it back as a string ("(null)" for none).
std::string take(char* text) {
    std::string out = text != nullptr ? text : "(null)";
    // The text is copied before it is released. str_free is also called with the null of a failed
    // operation.
    str_free(text);
    return out;
}

TEST_F(NumberLibrary, ScaleStaysWithinItsLimits) {
    // The return value is not the scale in force: a negative request returns 0, but 80 returns 80
    // although the scale becomes 50. getscale tells the effective one.
    EXPECT_EQ(setscale(-3), 0);
    EXPECT_EQ(getscale(), 0);
    EXPECT_EQ(setscale(80), 80);
    EXPECT_EQ(getscale(), 50);
    EXPECT_EQ(setscale(20), 20);
    EXPECT_EQ(getscale(), 20);
    EXPECT_EQ(defscale(), 18);
    EXPECT_EQ(maxscale(), 50);
}

TEST_F(NumberLibrary, ErrorNumbersAndTheirTexts) {
    EXPECT_STREQ(str_error(1), "Division by zero");
    EXPECT_STREQ(str_error(7), "Out of memory");
    // 8 and -1 lie on either side of the known numbers and share one fallback text.
    EXPECT_STREQ(str_error(8), "Undocumented error");
    EXPECT_STREQ(str_error(-1), "Undocumented error");
    EXPECT_EQ(sig_error("here", "what", 5), 5);
    EXPECT_EQ(mpa_errno, 5);
    testing::internal::CaptureStderr();
    // An unknown number is returned and reported on stderr but does not replace the stored one, so
    // mpa_errno is still 5 below. A null name is printed as " *** ". p_error prints the text of
    // the stored number and, without a name, leaves out the colon too.
    EXPECT_EQ(sig_error("here", nullptr, 9), 9);
    sig_error(nullptr, nullptr, -2);
    p_error("Rdiv");
    p_error(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "here: Unknown error, cannot set mpa_errno !\n"
              " *** : Unknown error, cannot set mpa_errno !\n"
              "Rdiv: Overflow\nOverflow\n");
    EXPECT_EQ(mpa_errno, 5);
    clr_error();
    EXPECT_EQ(mpa_errno, 0);
}

TEST_F(NumberLibrary, RealOperationsOnDoubles) {
    struct Case {
        const char* name;
        // The call is wrapped so that it runs in the loop, after clr_error, and not while the
        // table is being built.
        std::function<double()> call;
        double expected;
        // The number depends on the operation as well as on the cause: dividing by 0 gives 1, but
        // the inverse of 0 gives 2, as for other arguments outside a function's domain. 3 marks a
        // zeroth root and 0 raised to a power below 1.
        int error;
    };
    // Ridiv and Rmod truncate toward zero: -7 = -3 * 2 - 1. The exponential guards act before the
    // limits of a double are reached: e^709 is about 8.2e307 and would still fit, yet Rexp(709)
    // reports overflow, and Rexp(-707), about 1e-307, reports underflow.
    const std::vector<Case> cases = {
        {"sum", [] { return Rsum(0.1, 0.2); }, 0.30000000000000004, 0},
        {"diff", [] { return Rdiff(5, 7.5); }, -2.5, 0},
        {"prod", [] { return Rprod(1.5, -4); }, -6, 0},
        {"div", [] { return Rdiv(1, 3); }, 1.0 / 3, 0},
        {"div by 0", [] { return Rdiv(1, 0); }, 0, 1},
        {"idiv", [] { return Ridiv(-7, 2); }, -3, 0},
        {"mod", [] { return Rmod(-7, 2); }, -1, 0},
        {"mod by 0", [] { return Rmod(7, 0); }, 0, 1},
        {"ipow", [] { return Ripow(2, 10); }, 1024, 0},
        {"ipow of 0 below 1", [] { return Ripow(0, 0); }, 0, 3},
        {"ipow overflow", [] { return Ripow(10, 400); }, 0, 5},
        {"ipow underflow", [] { return Ripow(10, -400); }, 0, 4},
        {"sqr", [] { return Rsqr(-3); }, 9, 0},
        {"pow", [] { return Rpow(2, 0.5); }, std::sqrt(2.0), 0},
        {"pow of a negative", [] { return Rpow(-2, 0.5); }, 0, 2},
        {"root", [] { return Rroot(27, 3); }, 3, 0},
        {"root 0", [] { return Rroot(27, 0); }, 0, 3},
        {"root of a negative", [] { return Rroot(-8, 3); }, 0, 2},
        {"sqrt", [] { return Rsqrt(2); }, std::sqrt(2.0), 0},
        {"sqrt of a negative", [] { return Rsqrt(-1); }, 0, 2},
        {"neg", [] { return Rneg(2.5); }, -2.5, 0},
        {"inv", [] { return Rinv(4); }, 0.25, 0},
        {"inv of 0", [] { return Rinv(0); }, 0, 2},
        {"exp", [] { return Rexp(1); }, std::exp(1.0), 0},
        {"exp overflow", [] { return Rexp(709); }, 0, 5},
        {"exp underflow", [] { return Rexp(-707); }, 0, 4},
        {"exp10", [] { return Rexp10(3); }, 1000, 0},
        {"exp2", [] { return Rexp2(-2); }, 0.25, 0},
        {"exp2 overflow", [] { return Rexp2(1023); }, 0, 5},
        {"log", [] { return Rlog(std::exp(2.0)); }, 2, 0},
        {"log of 0", [] { return Rlog(0); }, 0, 2},
        {"log10", [] { return Rlog10(1e-5); }, -5, 0},
        {"log2", [] { return Rlog2(8); }, 3, 0},
        {"sin", [] { return Rsin(0.5); }, std::sin(0.5), 0},
        {"cos", [] { return Rcos(0.5); }, std::cos(0.5), 0},
        {"tan", [] { return Rtan(0.5); }, std::tan(0.5), 0},
        {"asin", [] { return Rasin(0.5); }, std::asin(0.5), 0},
        {"asin beyond 1", [] { return Rasin(1.5); }, 0, 2},
        {"acos", [] { return Racos(-1); }, std::acos(-1.0), 0},
        {"atan", [] { return Ratan(1); }, std::atan(1.0), 0},
        {"sinh", [] { return Rsinh(1); }, std::sinh(1.0), 0},
        {"sinh far below", [] { return Rsinh(-710); }, 0, 5},
        {"cosh", [] { return Rcosh(1); }, std::cosh(1.0), 0},
        {"tanh", [] { return Rtanh(0.5); }, std::tanh(0.5), 0},
        {"asinh", [] { return Rasinh(1); }, std::asinh(1.0), 0},
        {"acosh", [] { return Racosh(2); }, std::acosh(2.0), 0},
        {"acosh below 1", [] { return Racosh(0.5); }, 0, 2},
        {"atanh", [] { return Ratanh(0.5); }, std::atanh(0.5), 0},
        {"atanh of 1", [] { return Ratanh(1); }, 0, 2},
        {"floor", [] { return Rfloor(-2.5); }, -3, 0},
        {"ceil", [] { return Rceil(-2.5); }, -2, 0},
        {"round half up", [] { return Rround(2.5); }, 3, 0},
        {"round half down", [] { return Rround(-2.5); }, -3, 0},
        {"round", [] { return Rround(-2.4); }, -2, 0},
        {"fix", [] { return Rfix(-2.7); }, -2, 0},
        {"frac", [] { return Rfrac(-2.75); }, -0.75, 0},
        {"abs", [] { return Rabs(-2.75); }, 2.75, 0},
        {"infinity", [] { return Rsum(INFINITY, 1); }, 0, 6},
    };
    for (const Case& test : cases) {
        clr_error();
        const double got = test.call();
        // The tolerance is relative, so it shrinks to 0 when 0 is expected: a failing call must
        // return exactly 0.
        EXPECT_NEAR(got, test.expected, 1e-15 * std::fabs(test.expected)) << test.name;
        EXPECT_EQ(mpa_errno, test.error) << test.name;
    }
    EXPECT_EQ(Rgt(2, 1), 1);
    EXPECT_EQ(Rle(2, 1), 0);
    EXPECT_EQ(Req(0.5, 0.5), 1);
    EXPECT_EQ(Ris0(0), 1);
    EXPECT_EQ(Rnot0(0), 0);
}

TEST_F(NumberLibrary, RealOperationsOnTexts) {
    struct Case {
        const char* name;
        // The returned text belongs to the caller; the loop passes it to take, which releases it
        // and turns a null into "(null)".
        std::function<char*()> call;
        const char* expected;
        int error;
    };
    // Decimal texts avoid binary rounding: 0.1 + 0.2 is exactly 0.3, and the long sum has 18
    // digits, more than a double can hold exactly. Zero is recognised by value, so "0.000" is a
    // zero divisor. The square root is rounded to the default 18 decimals. A malformed text gives
    // error 6 and a null one gives 7.
    const std::vector<Case> cases = {
        {"sum", [] { return XRsum("0.1", "0.2"); }, "0.3", 0},
        {"long sum", [] { return XRsum("123456789012345678", "1"); }, "123456789012345679", 0},
        {"div", [] { return XRdiv("1", "8"); }, "0.125", 0},
        {"div by 0", [] { return XRdiv("1", "0.000"); }, "(null)", 1},
        {"round half up", [] { return XRround("2.5"); }, "3", 0},
        {"round half down", [] { return XRround("-2.5"); }, "-3", 0},
        {"sqrt to the scale", [] { return XRsqrt("2"); }, "1.414213562373095049",
         0}, // 19 significant digits
        {"ipow", [] { return XRipow("-1.5", 3); }, "-3.375", 0},
        {"not a number", [] { return XRsum("1e5", "1"); }, "(null)", 6},
        {"missing text", [] { return XRneg(nullptr); }, "(null)", 7},
        {"frac", [] { return XRfrac("-12.25"); }, "-0.25", 0},
    };
    for (const Case& test : cases) {
        clr_error();
        EXPECT_EQ(take(test.call()), test.expected) << test.name;
        EXPECT_EQ(mpa_errno, test.error) << test.name;
    }
    // A sign and a point are allowed, with digits on at least one side of the point; an exponent
    // is not.
    EXPECT_EQ(XRisvalid("-12.5"), 1);
    EXPECT_EQ(XRisvalid(".5"), 1);
    EXPECT_EQ(XRisvalid("5."), 1);
    EXPECT_EQ(XRisvalid("1e5"), 0);
    EXPECT_EQ(XRisvalid("."), 0);
    EXPECT_EQ(XRisvalid(nullptr), 0);
    // XRlength counts the digits before the point, without the sign. A missing integer part counts
    // as one digit, so "-.45" gives 1; a null text gives -1. XRscale counts the digits after the
    // point.
    EXPECT_EQ(XRlength("-123.45"), 3);
    EXPECT_EQ(XRlength("-.45"), 1);
    EXPECT_EQ(XRlength(nullptr), -1);
    EXPECT_EQ(XRscale("-123.45"), 2);
    EXPECT_EQ(XRscale("123"), 0);
    // The comparison is numeric; as plain strings "10" would sort before "9.5".
    EXPECT_EQ(XRgt("10", "9.5"), 1);
}

TEST_F(NumberLibrary, ComplexOperations) {
    struct Case {
        const char* name;
        std::function<Cnum()> call;
        Cnum expected;
        int error;
    };
    const double pi = std::acos(-1.0);
    // Ctanh and Ctan return their limit for far arguments, such as 1 for 800, where Csin and Cexp
    // report overflow. Croot(-8, 0, 3) gives the root at a third of the angle pi: modulus 2 at
    // pi/3 is 1 + sqrt(3) i. Cgmod rounds the quotient to the nearest whole parts: (5 + 3i) / 2 =
    // 2.5 + 1.5i becomes 3 + 2i, and 5 + 3i - (6 + 4i) leaves -1 - i.
    const std::vector<Case> cases = {
        {"sum",
         [] {
             return Csum({1, 2}, {3, -4});
         },
         {4, -2},
         0},
        {"prod",
         [] {
             return Cprod({1, 2}, {3, -4});
         },
         {11, 2},
         0},
        {"div",
         [] {
             return Cdiv({11, 2}, {3, -4});
         },
         {1, 2},
         0},
        {"div by 0",
         [] {
             return Cdiv({1, 1}, {0, 0});
         },
         {0, 0},
         1},
        {"sqrt",
         [] {
             return Csqrt({-4, 0});
         },
         {0, 2},
         0},
        {"log",
         [] {
             return Clog({-1, 0});
         },
         {0, pi},
         0},
        {"log of 0",
         [] {
             return Clog({0, 0});
         },
         {0, 0},
         2},
        {"exp overflow",
         [] {
             return Cexp({709, 0});
         },
         {0, 0},
         5},
        {"tanh far out",
         [] {
             return Ctanh({800, 0});
         },
         {1, 0},
         0},
        {"tanh far below",
         [] {
             return Ctanh({-800, 3});
         },
         {-1, 0},
         0},
        {"tan far up",
         [] {
             return Ctan({1, 800});
         },
         {0, 1},
         0},
        {"sin guard",
         [] {
             return Csin({0, 709});
         },
         {0, 0},
         5},
        {"ipow",
         [] {
             return Cipow({0, 1}, 2);
         },
         {-1, 0},
         0},
        {"ipow of 0",
         [] {
             return Cipow({0, 0}, 0);
         },
         {0, 0},
         3},
        {"root",
         [] {
             return Croot({-8, 0}, 0, 3);
         },
         {1, std::sqrt(3.0)},
         0},
        {"root 0",
         [] {
             return Croot({-8, 0}, 0, 0);
         },
         {0, 0},
         3},
        {"round",
         [] {
             return Cround({2.5, -2.5});
         },
         {3, -3},
         0},
        {"conj",
         [] {
             return Cconj({1, 2});
         },
         {1, -2},
         0},
        {"swap",
         [] {
             return Cswap({1, 2});
         },
         {2, 1},
         0},
        {"inv of 0",
         [] {
             return Cinv({0, 0});
         },
         {0, 0},
         2},
        {"pow guard",
         [] {
             return Cpow({10, 0}, {400, 0});
         },
         {0, 0},
         5},
        {"gmod",
         [] {
             return Cgmod({5, 3}, {2, 0});
         },
         {-1, -1},
         0},
    };
    for (const Case& test : cases) {
        clr_error();
        const Cnum got = test.call();
        // The tolerance is absolute here, unlike in the real table, so a part expected to be 0 may
        // carry a little rounding noise.
        EXPECT_NEAR(got.re, test.expected.re, 1e-15) << test.name;
        EXPECT_NEAR(got.im, test.expected.im, 1e-15) << test.name;
        EXPECT_EQ(mpa_errno, test.error) << test.name;
    }
    EXPECT_EQ(Cabs({3, 4}), 5);
    // The angle of 0 is returned as 0 but also sets error 2, so the result alone does not show the
    // failure.
    EXPECT_EQ(Carg({0, 0}), 0);
    EXPECT_EQ(mpa_errno, 2);
    // The component-wise order is partial.
    EXPECT_EQ(Cgt({2, 3}, {1, 3}), 1);
    // The real parts say greater (2 > 1) and the imaginary parts say less (1 < 2), so neither
    // comparison holds. Crgt still answers 1 for the same pair.
    EXPECT_EQ(Cgt({2, 1}, {1, 2}), 0);
    EXPECT_EQ(Clt({2, 1}, {1, 2}), 0);
    EXPECT_EQ(Crgt({2, 1}, {1, 2}), 1);
    EXPECT_EQ(Cis0(Cinit()), 1);

    XCnum a = XCdup("1.5", "-2");
    XCnum b = XCdup("0.5", "2");
    XCnum sum = XCsum(a, b);
    EXPECT_STREQ(sum.re, "2");
    EXPECT_STREQ(sum.im, "0");
    // Dividing by the pair from XCinit fails with 7, the number a null text gives, and not with 1
    // for a zero divisor. The result then has a null real part and must not be read as text.
    XCnum bad = XCdiv(a, XCinit());
    EXPECT_EQ(bad.re, nullptr);
    EXPECT_EQ(mpa_errno, 7);
    XCnum threeFour = XCdup("3", "4");
    EXPECT_EQ(take(XCabs(threeFour)), "5");
    XCfree(&threeFour);
    XCfree(&a);
    XCfree(&b);
    XCfree(&sum);
}

TEST_F(NumberLibrary, FormattedOutput) {
    char buffer[64];
    struct Case {
        // The format picks the layout: 0 puts the parts on two lines, 1 writes them with a
        // trailing i, 2 puts them in braces. Notation 1 uses an exponent, sign 1 prints the plus,
        // and the width is the minimum for each part.
        int format, notation, sign, width, digits;
        Cnum z;
        const char* text;
    };
    // Width 6 with 1 digit pads 1.5 to "   1.5". A request for 40 digits yields only 15.
    const std::vector<Case> cases = {
        {0, 0, 1, 0, 3, {1.5, -2}, "+1.500\n-2.000"},
        {1, 0, 0, 0, 2, {1.5, -2}, " 1.50 -2.00i"},
        {2, 1, 0, 0, 2, {1500, 0.25}, "{1.50E+03, 2.50E-01}"},
        {2, 0, 0, 6, 1, {1.5, 2}, "{   1.5,    2.0}"},
        {2, 0, 0, 0, 40, {0.5, 0}, "{0.500000000000000, 0.000000000000000}"},
    };
    for (const Case& test : cases) {
        setoutfmt(test.format, test.notation, test.sign, test.width, test.digits);
        // Csprintf returns 0 on success, unlike Rsprintf further down, which returns the length of
        // the text.
        ASSERT_EQ(Csprintf(buffer, sizeof buffer, test.z), 0);
        EXPECT_STREQ(buffer, test.text);
    }
    // Digits below 0 take the scale at first use and keep it.
    setscale(4);
    // The scale must be 4 before the first output, since that is when the -1 is replaced.
    setoutfmt(0, 0, 0, 0, -1);
    EXPECT_EQ(Rsprintf(buffer, sizeof buffer, 2), 6);
    EXPECT_STREQ(buffer, "2.0000");
    int format = 0, notation = 0, sign = 0, width = 0, digits = 0;
    getoutfmt(&format, &notation, &sign, &width, &digits);
    EXPECT_EQ(digits, 4);
    // The automatic form switches to the exponent at 1e11.
    EXPECT_EQ(Rswrtf(buffer, sizeof buffer, 12.5), 15);
    EXPECT_STREQ(buffer, "        12.5000");
    Rswrtf(buffer, sizeof buffer, 2e11);
    EXPECT_STREQ(buffer, "2.0000E+11");
    // A full buffer is a failure.
    EXPECT_EQ(Rsprintf(buffer, 3, 2), -1);
    EXPECT_EQ(sprint(buffer, 4, "%s", "abcdef"), -1);
    EXPECT_EQ(sprint(buffer, 8, "%d", 42), 2);

    // Texts are cut, not rounded.
    char* end = XRsout(buffer, sizeof buffer, "-3.14159", 3);
    EXPECT_STREQ(buffer, "-3.141");
    EXPECT_EQ(end, buffer + 6);
    EXPECT_EQ(XRsout(buffer, 4, "-3.14159", 3), nullptr);
    // The pair texts follow the scale and not the output digits, which are still 4 here: -6.789
    // comes out as -6.78.
    setscale(2);
    XCnum z = XCdup("1.2345", "-6.789");
    EXPECT_EQ(XCsprint2(buffer, sizeof buffer, z), 0);
    EXPECT_STREQ(buffer, "{1.23, -6.78}");
    EXPECT_EQ(XCsprint3(buffer, sizeof buffer, z), 0);
    EXPECT_STREQ(buffer, " 1.23 -6.78i");
    XCfree(&z);
}

TEST_F(NumberLibrary, FormattedInput) {
    Cnum z{};
    // The result counts the parts read, so only 2 means a complete complex value.
    EXPECT_EQ(Csscanf("1.5 -2", &z), 2);
    EXPECT_EQ(z.re, 1.5);
    EXPECT_EQ(z.im, -2);
    double x = 0;
    EXPECT_EQ(Rsscanf("2.25", &x), 1);
    EXPECT_EQ(x, 2.25);
    XCnum pair = XCdup("old", "old");
    EXPECT_EQ(XCsscanf("12.5 -3", &pair), 2);
    EXPECT_STREQ(pair.re, "12.5");
    EXPECT_STREQ(pair.im, "-3");
    // With one number missing, the old real part is kept: "7" does not replace "12.5". A caller
    // must check the count before using the pair.
    EXPECT_EQ(XCsscanf("7", &pair), 1);
    EXPECT_STREQ(pair.re, "12.5");
    EXPECT_EQ(XCsscanf("1 2", nullptr), 0);
    XCfree(&pair);
}

TEST(NumberConversions, RangeChecks) {
    // The integer conversions return 0 for success, 1 for below the range, 2 for above it and 3
    // for a malformed text. A value out of range is clamped to the nearer limit: "200" gives 127
    // and "-129" gives -128.
    signed char sbyte = 0;
    EXPECT_EQ(stosbyt("200", &sbyte), 2);
    EXPECT_EQ(sbyte, 127);
    EXPECT_EQ(stosbyt("-129", &sbyte), 1);
    EXPECT_EQ(sbyte, -128);
    unsigned char byte = 9;
    // For an unsigned type the minus sign makes the text malformed, so the code is 3 and not 1.
    EXPECT_EQ(stobyt("  -5", &byte), 3);
    EXPECT_EQ(stobyt(" 255", &byte), 0);
    EXPECT_EQ(byte, 255);
    int i = 0;
    // One stray character after the digits refuses the whole text; the leading 12 is not accepted.
    EXPECT_EQ(stoint("12x", &i), 3);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(stoint("99999999999", &i), 2);
    EXPECT_EQ(i, 2147483647);
    EXPECT_EQ(stoint("-42", &i), 0);
    EXPECT_EQ(i, -42);
    long l = 0;
    EXPECT_EQ(stolng("-99999999999999999999999", &l), 1);
    unsigned short us = 0;
    EXPECT_EQ(stoushr("70000", &us), 2);
    EXPECT_EQ(us, 65535);
    double d = 0;
    EXPECT_EQ(stodbl("1e999", &d), 2);
    EXPECT_EQ(stodbl("1e-999", &d), 1);
    EXPECT_EQ(stodbl(" 2.5", &d), 0);
    EXPECT_EQ(d, 2.5);
    float f = 0;
    // For floating types the codes refer to magnitude: 2 is overflow of either sign, clamped to
    // the largest finite value with its sign, and 1 is underflow, which gives 0.
    EXPECT_EQ(stoflt("-1e39", &f), 2);
    EXPECT_EQ(f, -3.40282347e38f);
    EXPECT_EQ(stoflt("1e-39", &f), 1);
    EXPECT_EQ(f, 0);

    const short s = -7;
    // The value is read through a pointer and the letter names its type, so the letter must match
    // the variable pointed to. ntolng does not accept 'f': it returns 0 and prints a warning.
    EXPECT_EQ(ntolng(&s, 's'), -7);
    const float value = 1.5f;
    EXPECT_EQ(ntodbl(&value, 'f'), 1.5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ntolng(&value, 'f'), 0);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("inside \"ntolng()\" function \n"), std::string::npos);
    EXPECT_NE(warning.find("Warning : wrong format specifier\n"), std::string::npos);
}

TEST(NumberConversions, WordLists) {
    struct Case {
        const char* text;
        const char* letters;
        // The count includes the word that failed: in "7 x 2.5" the x is the second word, so 2 is
        // returned.
        int processed;
        // 0 means that all letters were served, -1 an unknown letter and -2 a text that ended too
        // early. A positive status is the code of the failed conversion: 300 is above the range of
        // a byte and gives 2.
        int status;
    };
    const std::vector<Case> cases = {
        {"1 2", "iii", 2, -2}, {"7 -3 2.5", "iiF", 3, 0}, {"7 x 2.5", "iiF", 2, 3},
        {"7 300", "ib", 2, 2}, {"7 8", "iq", 2, -1},
    };
    for (const Case& test : cases) {
        // Each value takes one slot the size of a double, whatever its type, so the third value is
        // at slots[2].
        double slots[3] = {};
        // 99 is no expected status, so a call that leaves it unwritten is noticed.
        int status = 99;
        EXPECT_EQ(stonlist(test.text, test.letters, slots, &status), test.processed) << test.text;
        EXPECT_EQ(status, test.status) << test.text;
    }
    double slots[3] = {};
    int status = 0;
    stonlist("7 -3 2.5", "iiF", slots, &status);
    int first = 0;
    // The slot holds the bytes of an int, not a double of the same value, so it is copied out and
    // not converted.
    std::memcpy(&first, &slots[0], sizeof first);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(slots[2], 2.5);
    // The position carries over to a call without a text.
    stonlist("4 5 6", "i", slots, &status);
    EXPECT_EQ(stonlist(nullptr, "ii", slots, &status), 2);
    std::memcpy(&first, &slots[0], sizeof first);
    EXPECT_EQ(first, 5);
}

} // namespace
