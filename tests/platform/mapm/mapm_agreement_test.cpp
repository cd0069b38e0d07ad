// Every function of the decimal layer against MPFR run at a far higher precision: on random
// inputs the result must lie within half a unit of its last requested digit of the true
// value, which is what rounding to that many digits gives.
#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <random>
#include <string>

namespace {

using qv::MapmValue;

// About 900 decimal digits, against at most 61 requested, so the reference's own error hardly
// counts.
constexpr mpfr_prec_t kReferenceBits = 3000;

// Owns one MPFR number for its lifetime. Copying is deleted because a copied mpfr_t would share
// its digits with the first, and both destructors would clear them.
struct Big {
    mpfr_t v;
    Big() { mpfr_init2(v, kReferenceBits); }
    // Delegates first, because mpfr_set_str needs an initialised number. The value travels as
    // decimal text with all its digits, so the only rounding is the one to kReferenceBits.
    explicit Big(M_APM value) : Big() {
        mpfr_set_str(v, qv::mapmToString(value, -1).c_str(), 10, MPFR_RNDN);
    }
    ~Big() { mpfr_clear(v); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
};

// True when `ours` is within half a unit of the (places + 1)-th significant digit of
// `exact`, with a little room for the reference's own rounding.
::testing::AssertionResult withinHalfUnit(M_APM ours, mpfr_srcptr exact, int places) {
    Big value(ours), difference, unit;
    // Zero has no leading digit to measure a unit from, so here the result must be exactly zero.
    if (mpfr_zero_p(exact)) {
        return m_apm_sign(ours) == 0 ? ::testing::AssertionSuccess()
                                     : ::testing::AssertionFailure() << "expected 0";
    }
    mpfr_exp_t decimalExponent = 0;
    // Only the exponent is wanted. Rounding toward zero keeps it right for a value such as
    // 9.999999, which rounding to nearest at five digits would lift to 10 and so make the unit ten
    // times too wide.
    char* digits = mpfr_get_str(nullptr, &decimalExponent, 10, 5, exact, MPFR_RNDZ);
    mpfr_free_str(digits);
    // exact = 0.ddddd * 10^decimalExponent, so its leading digit has exponent e - 1.
    mpfr_set_si(unit.v, static_cast<long>(decimalExponent) - 1 - places, MPFR_RNDN);
    mpfr_exp10(unit.v, unit.v, MPFR_RNDN);
    // The extra part in 10^12 lets an exact tie pass: 2.5 rounded to one digit gives 3, which is
    // off by the full half unit, and negative powers of ten are not exact in binary.
    mpfr_mul_d(unit.v, unit.v, 0.5 * (1 + 1e-12), MPFR_RNDN);
    mpfr_sub(difference.v, value.v, exact, MPFR_RNDN);
    mpfr_abs(difference.v, difference.v, MPFR_RNDN);
    // Also false when a side is NaN, so a reference outside its domain fails the check instead of
    // passing it.
    if (mpfr_lessequal_p(difference.v, unit.v)) {
        return ::testing::AssertionSuccess();
    }
    char* wanted = mpfr_get_str(nullptr, &decimalExponent, 10, places + 5, exact, MPFR_RNDN);
    auto failure = ::testing::AssertionFailure()
                   << "got " << qv::mapmToString(ours, -1) << ", true value 0." << wanted << "E"
                   << decimalExponent;
    mpfr_free_str(wanted);
    return failure;
}

// A random decimal text: up to `maxDigits` digits, scaled into [low, high) by the caller's
// choice of exponent range, with a random sign when `signed`.
class Inputs {
public:
    // A fixed seed repeats the same draws on each run, so a reported failure can be reproduced.
    // Adding or removing a draw shifts all the later ones.
    explicit Inputs(unsigned seed) : engine_(seed) {}

    // Gives a magnitude from 10^(exponent - 1) up to but not including 10^exponent, and never
    // zero, because the first digit is never 0. A maxExponent of 0 therefore keeps the value
    // strictly between -1 and 1, as arcsin and arctanh need.
    std::string decimal(int minExponent, int maxExponent, bool allowNegative) {
        std::uniform_int_distribution<int> length(1, 25);
        std::uniform_int_distribution<int> digit(0, 9);
        std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
        // The coin is tossed only when negatives are allowed, so changing that flag also changes
        // the numbers that follow.
        std::string text = allowNegative && coin() ? "-0." : "0.";
        int n = length(engine_);
        // Maps the draw to 1 through 9: 0 and 9 both give '1', 8 gives '9'.
        text += static_cast<char>('1' + digit(engine_) % 9);
        for (int i = 1; i < n; ++i) {
            text += static_cast<char>('0' + digit(engine_));
        }
        return text + "e" + std::to_string(exponent(engine_));
    }

    int places() {
        static const int choices[] = {0, 5, 13, 14, 20, 21, 35, 60};
        // The bounds 0 and 7 are the first and last index of choices and must follow if the list
        // changes length.
        return choices[std::uniform_int_distribution<int>(0, 7)(engine_)];
    }

    int smallInteger(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

    bool coin() { return std::uniform_int_distribution<int>(0, 1)(engine_) == 1; }

private:
    std::mt19937_64 engine_;
};

using DecimalUnary = void (*)(M_APM, int, M_APM);
using ReferenceUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Pairs a decimal function with its MPFR counterpart and the exponent range that keeps random
// inputs inside the domain and the results at a manageable size. For exp, a maxExponent of 3 means
// inputs below 1000 in magnitude.
struct UnaryCase {
    const char* name;
    DecimalUnary decimal;
    ReferenceUnary reference;
    int minExponent;
    int maxExponent;
    bool allowNegative;
    double shift; // added to the random input, to reach domains such as x >= 1
};

// Wraps a division so that the reciprocal fits the ReferenceUnary signature.
int referenceReciprocal(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
    return mpfr_ui_div(r, 1, x, rnd);
}

TEST(MapmAgreement, UnaryFunctionsOnRandomInputs) {
    const UnaryCase cases[] = {
        {"sqrt", m_apm_sqrt, mpfr_sqrt, -30, 30, false, 0},
        {"reciprocal", m_apm_reciprocal, referenceReciprocal, -30, 30, true, 0},
        {"exp", m_apm_exp, mpfr_exp, -10, 3, true, 0},
        {"log", m_apm_log, mpfr_log, -30, 30, false, 0},
        {"log10", m_apm_log10, mpfr_log10, -30, 30, false, 0},
        {"sin", m_apm_sin, mpfr_sin, -10, 6, true, 0},
        {"cos", m_apm_cos, mpfr_cos, -10, 6, true, 0},
        {"tan", m_apm_tan, mpfr_tan, -10, 6, true, 0},
        {"arcsin", m_apm_arcsin, mpfr_asin, -10, 0, true, 0},
        {"arccos", m_apm_arccos, mpfr_acos, -10, 0, true, 0},
        {"arctan", m_apm_arctan, mpfr_atan, -10, 10, true, 0},
        {"sinh", m_apm_sinh, mpfr_sinh, -10, 3, true, 0},
        {"cosh", m_apm_cosh, mpfr_cosh, -10, 3, true, 0},
        {"tanh", m_apm_tanh, mpfr_tanh, -10, 3, true, 0},
        {"arcsinh", m_apm_arcsinh, mpfr_asinh, -10, 10, true, 0},
        {"arccosh", m_apm_arccosh, mpfr_acosh, -10, 10, false, 1},
        {"arctanh", m_apm_arctanh, mpfr_atanh, -10, 0, true, 0},
    };
    Inputs inputs(20240611);
    for (const UnaryCase& c : cases) {
        for (int i = 0; i < 150; ++i) {
            MapmValue x(inputs.decimal(c.minExponent, c.maxExponent, c.allowNegative).c_str());
            // Only arccosh uses this: its inputs are positive, so adding 1 puts them above 1. The
            // shift is cast to long, so a fractional one would lose its fraction.
            if (c.shift != 0) {
                MapmValue shift(static_cast<long>(c.shift)), shifted;
                m_apm_add(shifted, x, shift);
                m_apm_copy(x, shifted);
            }
            int places = inputs.places();
            MapmValue ours;
            c.decimal(ours, places, x);
            // Built from x after the shift and not from the drawn text, so both libraries work on
            // the same number.
            Big input(x), exact;
            c.reference(exact.v, input.v, MPFR_RNDN);
            EXPECT_TRUE(withinHalfUnit(ours, exact.v, places))
                << c.name << "(" << qv::mapmToString(x, -1) << ") at " << places;
        }
    }
}

TEST(MapmAgreement, SineAndCosineTogether) {
    Inputs inputs(4242);
    const char* nearZeros[] = {"3.14159265358979", "1.5707963267948966", "1e-30", "0"};
    for (int i = 0; i < 200; ++i) {
        // The first four rounds take the fixed inputs, and the 4 must match the length of
        // nearZeros. For "0" the exact sine is zero, so the decimal sine must be exactly zero too.
        std::string text = i < 4 ? nearZeros[i] : inputs.decimal(-10, 8, true);
        int places = inputs.places();
        MapmValue x(text.c_str()), sine, cosine;
        m_apm_sin_cos(sine, cosine, places, x);
        Big input(x), exactSine, exactCosine;
        mpfr_sin_cos(exactSine.v, exactCosine.v, input.v, MPFR_RNDN);
        EXPECT_TRUE(withinHalfUnit(sine, exactSine.v, places)) << "sin " << text;
        EXPECT_TRUE(withinHalfUnit(cosine, exactCosine.v, places)) << "cos " << text;
    }
}

// The tolerance is relative to the result, which makes these inputs hard. The sine of
// 3.14159265358979 is about 3.24E-15, so some fifteen leading digits cancel and the working
// precision has to grow by as many. For 1e22 the reduction by multiples of pi costs over twenty
// digits.
TEST(MapmAgreement, IllConditionedInputsKeepTheirDigits) {
    // Inputs near zeros and poles, where a fixed working precision loses digits.
    struct Case {
        const char* name;
        DecimalUnary decimal;
        ReferenceUnary reference;
        const char* x;
    } cases[] = {
        {"sin", m_apm_sin, mpfr_sin, "3.14159265358979"},
        {"sin", m_apm_sin, mpfr_sin, "1e22"},
        {"cos", m_apm_cos, mpfr_cos, "1.5707963267948966192313216916"},
        {"tan", m_apm_tan, mpfr_tan, "1.57079632679489"},
        {"log", m_apm_log, mpfr_log, "1.0000000000000000000001"},
        {"log10", m_apm_log10, mpfr_log10, "0.99999999999999999"},
        {"arccos", m_apm_arccos, mpfr_acos, "0.99999999999999999999"},
        {"arcsin", m_apm_arcsin, mpfr_asin, "-0.999999999999999999999999"},
        {"arccosh", m_apm_arccosh, mpfr_acosh, "1.0000000000000000000000001"},
        {"arctanh", m_apm_arctanh, mpfr_atanh, "0.9999999999999999999999"},
        {"exp", m_apm_exp, mpfr_exp, "1234.5678"},
    };
    for (const Case& c : cases) {
        for (int places : {14, 20, 40}) {
            MapmValue x(c.x), ours;
            c.decimal(ours, places, x);
            Big input(x), exact;
            c.reference(exact.v, input.v, MPFR_RNDN);
            EXPECT_TRUE(withinHalfUnit(ours, exact.v, places))
                << c.name << "(" << c.x << ") at " << places;
        }
    }
}

TEST(MapmAgreement, BinaryFunctionsOnRandomInputs) {
    Inputs inputs(7);
    for (int i = 0; i < 300; ++i) {
        int places = inputs.places();
        // Neither operand can be zero, so the division and the arctangent below are always
        // defined.
        MapmValue a(inputs.decimal(-20, 20, true).c_str());
        MapmValue b(inputs.decimal(-20, 20, true).c_str());
        Big ra(a), rb(b), exact;
        MapmValue ours;

        m_apm_divide(ours, places, a, b);
        mpfr_div(exact.v, ra.v, rb.v, MPFR_RNDN);
        EXPECT_TRUE(withinHalfUnit(ours, exact.v, places)) << "divide at " << places;

        // Both libraries take the ordinate first, so a is y and b is x.
        m_apm_arctan2(ours, places, a, b);
        mpfr_atan2(exact.v, ra.v, rb.v, MPFR_RNDN);
        EXPECT_TRUE(withinHalfUnit(ours, exact.v, places)) << "arctan2 at " << places;

        // The base is kept positive because a negative one has no real power for a fractional
        // exponent. With a base from 10^-4 to 10^3 and an exponent below 100 in size, results stay
        // within 10^-400 and 10^400.
        MapmValue base(inputs.decimal(-3, 3, false).c_str());
        MapmValue exponent(inputs.decimal(-2, 2, true).c_str());
        Big rbase(base), rexponent(exponent);
        m_apm_pow(ours, places, base, exponent);
        mpfr_pow(exact.v, rbase.v, rexponent.v, MPFR_RNDN);
        EXPECT_TRUE(withinHalfUnit(ours, exact.v, places))
            << qv::mapmToString(base, -1) << " ^ " << qv::mapmToString(exponent, -1) << " at "
            << places;

        int n = inputs.smallInteger(-40, 40);
        m_apm_integer_pow(ours, places, a, n);
        mpfr_pow_si(exact.v, ra.v, n, MPFR_RNDN);
        if (n == 0 || m_apm_sign(a) != 0) {
            EXPECT_TRUE(withinHalfUnit(ours, exact.v, places)) << "integer_pow " << n;
        }

        m_apm_round(ours, places, a);
        // The input itself is the true value here: rounding may move it by at most half a unit.
        EXPECT_TRUE(withinHalfUnit(ours, ra.v, places)) << "round at " << places;
    }
}

} // namespace
