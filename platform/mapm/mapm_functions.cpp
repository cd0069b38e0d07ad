// Operations that take a `places` argument: their results are right to places + 1
// significant digits, halves rounded away from zero. Division, square root and integer
// powers work on the exact integers; the transcendental functions run in binary floating
// point with enough guard bits that the decimal rounding is decided by the true value.
#include "mapm_number.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

using mapm::Integer;

namespace {

// Computes decimal arithmetic and elementary functions by two routes that both end in a single
// decimal rounding. Division, square root and small integer powers scale or multiply the integer
// mantissas until there are digits to spare, then call roundToDigits. The other functions convert
// their inputs with toReal, call one MPFR function and convert back with fromReal. evaluateAll
// drives that second route: it runs the computation, learns how many bits the inputs' rounding may
// have cost, and repeats at a higher precision when the guard bits do not cover it. Arguments
// outside a function's real domain give zero, with no error signal.
struct Real {
    mpfr_t v;
    explicit Real(mpfr_prec_t precision) { mpfr_init2(v, precision); }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    operator mpfr_ptr() { return v; }
    operator mpfr_srcptr() const { return v; }
};

constexpr long kGuardBits = 64;
constexpr unsigned long kExactPowerLimit = 4000;

void setZero(M_APM result) {
    m_apm_set_long(result, 0);
}

// The flag is per thread because MPFR, in its thread-safe builds, keeps the exponent range per
// thread; a process-wide flag would leave later threads with the default range.
void useWidestExponentRange() {
    thread_local bool done = false;
    if (!done) {
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_emin(mpfr_get_emin_min());
        done = true;
    }
}

// One decimal digit carries log2(10) bits. The cast truncates, so the added bit makes up for the
// lost fraction: 10 digits give 33.2, hence 34 bits.
mpfr_prec_t bitsForDigits(long digits) {
    return static_cast<mpfr_prec_t>(digits * 3.3219280948873623) + 1;
}

// out = value rounded to out's precision; true when that was exact.
bool toReal(mpfr_ptr out, M_APM value) {
    // Enough bits to hold the whole mantissa, so that setting it below is exact and only the power
    // and the last operation can round.
    mpfr_prec_t mantissaBits =
        std::max<mpfr_prec_t>(2, static_cast<mpfr_prec_t>(mpz_sizeinbase(value->mantissa, 2)));
    unsigned long k = static_cast<unsigned long>(std::labs(value->exponent));
    if (k == 0) {
        return mpfr_set_z(out, value->mantissa, MPFR_RNDN) == 0;
    }
    Real mantissa(mantissaBits);
    mpfr_set_z(mantissa, value->mantissa, MPFR_RNDN);
    // 10^k is exact when given 2.33 bits per power of five plus a margin.
    mpfr_prec_t powerBits = k <= kExactPowerLimit ? static_cast<mpfr_prec_t>(k * 2.33) + 8
                                                  : mpfr_get_prec(out) + kGuardBits;
    // Above the limit the power may itself be rounded; its nonzero ternary value then makes the
    // whole conversion count as inexact.
    Real power(powerBits);
    int inexact = mpfr_ui_pow_ui(power, 10, k, MPFR_RNDN);
    if (value->exponent > 0) {
        inexact |= mpfr_mul(out, mantissa, power, MPFR_RNDN);
    } else {
        // Dividing by 10^k keeps exact cases exact, since 10^-k has no finite binary form: 5 *
        // 10^-1 becomes 5 / 10 = 0.5 and returns true, while 1 / 10 returns false.
        inexact |= mpfr_div(out, mantissa, power, MPFR_RNDN);
    }
    return inexact == 0;
}

// result = y rounded to `digits` significant digits, halves away from zero. The digits
// are cut (not rounded) one place further, so the decision rests on y's own value.
void fromReal(M_APM result, long digits, mpfr_srcptr y) {
    // NaN, infinity and zero have no digits to convert. An overflowed function result therefore
    // ends as zero.
    if (!mpfr_number_p(y) || mpfr_zero_p(y)) {
        setZero(result);
        return;
    }
    mpfr_exp_t exponent = 0;
    // Cutting keeps the first dropped digit true, and that digit alone decides a half. With digits
    // = 1, 2.46 is cut to 24 and rounds to 2; rounding to nearest here would give 25 and then 3.
    char* text =
        mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(digits + 1), y, MPFR_RNDZ);
    M_APM_struct cut;
    mpz_set_str(cut.mantissa, text, 10);
    // MPFR returns the digits as a fraction 0.ddd * 10^exponent. Read as an integer they need the
    // exponent lowered by their count: 2.5 comes as "25" with exponent 1, hence 25 * 10^-1.
    cut.exponent = static_cast<long>(exponent) - (digits + 1);
    mpfr_free_str(text);
    mapm::normalize(&cut);
    mapm::roundToDigits(result, digits, &cut);
}

// For a regular number MPFR's exponent e means 2^(e-1) <= |v| < 2^e, so 1000 gives 10. Zero,
// infinity and NaN have no exponent to read and count as 0.
long exponentOf(mpfr_srcptr v) {
    return mpfr_regular_p(v) ? static_cast<long>(mpfr_get_exp(v)) : 0;
}

// log2 of 1 - |x| (or |x| - 1), measured at low precision from x's full value.
long exponentOfDistanceToOne(mpfr_srcptr x, mpfr_prec_t precision) {
    Real distance(64);
    mpfr_abs(distance, x, MPFR_RNDN);
    mpfr_ui_sub(distance, 1, distance, MPFR_RNDN);
    // A zero difference has no exponent. Answering -precision makes the caller count a heavy loss
    // there instead of none.
    return mpfr_zero_p(distance) ? -static_cast<long>(precision) : exponentOf(distance);
}

// Runs `compute` (y, precision) -> extra bits until the guard bits cover the error that
// rounding the inputs may have caused. `compute` answers how many bits the inputs' rounding
// can cost (0 when they were exact).
// N binary numbers of one precision.
template <size_t N> struct Reals {
    // One plain array, so that evaluateAll can hand it to the computation as a pointer and the
    // results stay in the order of the output handles.
    mpfr_t v[N];
    explicit Reals(mpfr_prec_t precision) {
        for (mpfr_t& r : v) {
            mpfr_init2(r, precision);
        }
    }
    ~Reals() {
        for (mpfr_t& r : v) {
            mpfr_clear(r);
        }
    }
    Reals(const Reals&) = delete;
    Reals& operator=(const Reals&) = delete;
};

// The same for functions with N results computed together.
template <size_t N, class Compute>
void evaluateAll(const std::array<M_APM, N>& results, int places, Compute compute) {
    useWidestExponentRange();
    long digits = mapm::digitsForPlaces(places);
    mpfr_prec_t base = bitsForDigits(digits);
    // The first run has 64 guard bits, so a loss of up to 48 bits is accepted without a second
    // one.
    mpfr_prec_t precision = base + kGuardBits;
    for (int attempt = 0;; ++attempt) {
        Reals<N> ys(precision);
        long lost = compute(ys.v, precision);
        long guard = static_cast<long>(precision - base);
        // Sixteen bits must remain after the loss, to keep the decimal cut reliable. The fifth run
        // is accepted whatever its loss, which bounds the loop.
        if (lost <= guard - 16 || attempt == 4) {
            // The outputs are written only after all computing is done, so a result may be the
            // same object as an input.
            for (size_t i = 0; i < N; ++i) {
                fromReal(results[i], digits, ys.v[i]);
            }
            return;
        }
        // Sized from the reported loss. For 20 digits base is 67 and the first precision 131; a
        // loss of 100 bits gives 231, whose 164 guard bits cover it if the loss stays the same.
        precision = base + lost + kGuardBits;
    }
}

template <class Compute> void evaluate(M_APM result, int places, Compute compute) {
    evaluateAll<1>({result}, places,
                   [&](mpfr_t* ys, mpfr_prec_t precision) { return compute(ys[0], precision); });
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Sensitivity = long (*)(mpfr_srcptr x, mpfr_srcptr y, mpfr_prec_t precision);

void evaluateUnary(M_APM result, int places, M_APM value, Unary function, Sensitivity sensitivity) {
    evaluate(result, places, [&](mpfr_ptr y, mpfr_prec_t precision) -> long {
        Real x(precision);
        bool exact = toReal(x, value);
        function(y, x, MPFR_RNDN);
        // MPFR rounds the function itself correctly, so an exact input costs nothing. A negative
        // growth means the function shrinks the error, which counts as no loss.
        return exact ? 0 : std::max(0L, sensitivity(x, y, precision));
    });
}

// Sensitivities: log2 of |x f'(x) / f(x)|, the factor by which a relative error of the
// input grows in the result, with a few bits of margin.
long growthOfSine(mpfr_srcptr x, mpfr_srcptr y, mpfr_prec_t) {
    // The factor is |x cos x / sin x|, at most |x / sin x|; the cosine has the same bound with its
    // own result. For x near 1000 (exponent 10) and a result of 2^-20 (exponent -19) the loss is
    // 10 + 19 + 2 = 31 bits.
    return exponentOf(x) - exponentOf(y) + 2;
}
long growthOfTangent(mpfr_srcptr x, mpfr_srcptr y, mpfr_prec_t) {
    long ey = exponentOf(y);
    // The factor is x (1 + y^2) / y, so both a tiny and a huge tangent cost bits; the 2 * ey term
    // stands for y^2 once it outweighs 1.
    return exponentOf(x) + std::max(0L, 2 * ey) - ey + 3;
}
long growthOfExponential(mpfr_srcptr x, mpfr_srcptr, mpfr_prec_t) {
    // For exp the factor is |x| itself. For sinh and cosh it stays near or below the larger of |x|
    // and 1, so small arguments need only the margin.
    return std::max(0L, exponentOf(x)) + 2;
}
long growthOfLogarithm(mpfr_srcptr, mpfr_srcptr y, mpfr_prec_t) {
    // The factor is 1 / |ln x|, so bits are lost only when the logarithm is near zero, that is for
    // inputs near 1. The factor is the same for base 10.
    return std::max(0L, -exponentOf(y)) + 2;
}
long growthBounded(mpfr_srcptr, mpfr_srcptr, mpfr_prec_t) {
    // Arctangent, tanh and arcsinh never enlarge a relative error, so these bits are pure margin.
    return 3;
}
long growthOfArcSine(mpfr_srcptr x, mpfr_srcptr y, mpfr_prec_t precision) {
    // The derivative has sqrt(|1 - x^2|) below the line, so half the exponent of the distance
    // counts. For x = 1 - 2^-40 the distance has exponent -39 and root is -19, giving 0 + 19 - 1 +
    // 4 = 22 bits for the arcsine.
    long root = (exponentOfDistanceToOne(x, precision) + 1) / 2;
    return exponentOf(x) - root - exponentOf(y) + 4;
}
long growthOfArcTanh(mpfr_srcptr x, mpfr_srcptr y, mpfr_prec_t precision) {
    // Here the derivative is 1 / (1 - x^2) without a root, so the full exponent of the distance
    // counts.
    return exponentOf(x) - exponentOfDistanceToOne(x, precision) - exponentOf(y) + 4;
}

// Real powers of 10 that fit the exact path: the power's digit count stays modest.
bool exactPowerIsSmall(M_APM base, long n, long digits) {
    long baseDigits = mapm::decimalDigits(base->mantissa);
    // The product bounds the digit count of the power. For 20 digits the limit is 280, so a
    // three-digit base such as 1.05 is raised exactly up to n = 93.
    return baseDigits * n <= 4 * digits + 200;
}

// |value| > 1, or >= 1 when `orEqual`: outside the domain of the inverse functions.
bool magnitudeAboveOne(M_APM value, bool orEqual) {
    M_APM_struct one, magnitude;
    m_apm_set_long(&one, 1);
    m_apm_absolute_value(&magnitude, value);
    int c = m_apm_compare(&magnitude, &one);
    return c > 0 || (orEqual && c == 0);
}

} // namespace

extern "C" {

void m_apm_divide(M_APM result, int places, M_APM a, M_APM b) {
    if (mpz_sgn(b->mantissa) == 0) {
        setZero(result);
        return;
    }
    long digits = mapm::digitsForPlaces(places);
    // Leaves the integer quotient at least digits + 2 digits long. For 2 / 3 with places 2, digits
    // is 3 and shift 5: 200000 / 3 = 66666, which rounds to 667 * 10^-3. The remainder can be
    // ignored because the first dropped digit decides.
    long shift = digits + 2 - mapm::decimalDigits(a->mantissa) + mapm::decimalDigits(b->mantissa);
    shift = std::max(0L, shift);
    Integer scaled, quotient;
    mapm::multiplyByPowerOfTen(scaled, a->mantissa, static_cast<unsigned long>(shift));
    mpz_abs(scaled, scaled);
    Integer divisor;
    mpz_abs(divisor, b->mantissa);
    mpz_tdiv_q(quotient, scaled, divisor);
    if (mpz_sgn(a->mantissa) != mpz_sgn(b->mantissa)) {
        mpz_neg(quotient, quotient);
    }
    M_APM_struct cut;
    mpz_swap(cut.mantissa, quotient);
    cut.exponent = a->exponent - b->exponent - shift;
    mapm::roundToDigits(result, digits, &cut);
    // Exact quotients can carry trailing zeros (1 / 4 is cut as 25000), and the one-representation
    // rule wants them moved to the exponent.
    mapm::normalize(result);
}

void m_apm_reciprocal(M_APM result, int places, M_APM value) {
    M_APM_struct one;
    m_apm_set_long(&one, 1);
    m_apm_divide(result, places, &one, value);
}

void m_apm_sqrt(M_APM result, int places, M_APM value) {
    if (mpz_sgn(value->mantissa) <= 0) {
        setZero(result);
        return;
    }
    long digits = mapm::digitsForPlaces(places);
    // Makes the integer root at least digits + 2 digits long, as a root has half the digits of its
    // square.
    long shift = std::max(0L, 2 * (digits + 1) - mapm::decimalDigits(value->mantissa) + 1);
    // The exponent is halved below, so it must be even. For 0.2 with places 2, shift 8 would give
    // -9; shift 9 gives -10, root 44721 and exponent -5, hence 0.447.
    if (((value->exponent - shift) % 2) != 0) {
        ++shift;
    }
    Integer scaled, root;
    mapm::multiplyByPowerOfTen(scaled, value->mantissa, static_cast<unsigned long>(shift));
    mpz_sqrt(root, scaled);
    M_APM_struct cut;
    mpz_swap(cut.mantissa, root);
    cut.exponent = (value->exponent - shift) / 2;
    mapm::roundToDigits(result, digits, &cut);
    mapm::normalize(result);
}

void m_apm_integer_pow(M_APM result, int places, M_APM base, int exponent) {
    // Tested before the zero base, so 0^0 is 1, while zero to any other power, negative ones
    // included, is 0.
    if (exponent == 0) {
        m_apm_set_long(result, 1);
        return;
    }
    if (mpz_sgn(base->mantissa) == 0) {
        setZero(result);
        return;
    }
    long digits = mapm::digitsForPlaces(places);
    long n = std::labs(static_cast<long>(exponent));
    if (exactPowerIsSmall(base, n, digits)) {
        M_APM_struct power;
        mpz_pow_ui(power.mantissa, base->mantissa, static_cast<unsigned long>(n));
        power.exponent = base->exponent * n;
        if (exponent > 0) {
            mapm::roundToDigits(result, digits, &power);
        } else {
            // The power is still exact here, so the quotient is the only rounding.
            M_APM_struct one;
            m_apm_set_long(&one, 1);
            m_apm_divide(result, places, &one, &power);
        }
        return;
    }
    evaluate(result, places, [&](mpfr_ptr y, mpfr_prec_t precision) -> long {
        Real x(precision);
        bool exact = toReal(x, base);
        mpfr_pow_si(y, x, exponent, MPFR_RNDN);
        // Raising to n multiplies the relative error by n, so the bit length of n is lost. At most
        // 32 + 3 bits, this fits the first run's guard bits. The 64 assumes a 64-bit long.
        return exact ? 0 : 64 - __builtin_clzl(static_cast<unsigned long>(n)) + 3;
    });
}

void m_apm_pow(M_APM result, int places, M_APM base, M_APM exponent) {
    int baseSign = mpz_sgn(base->mantissa);
    // Below 10^9 in magnitude the exponent fits an int. Larger integers go on to mpfr_pow.
    if (m_apm_is_integer(exponent) && mapm::scientificExponent(exponent) < 9) {
        M_APM_struct one, whole;
        long n = 0;
        m_apm_set_long(&one, 1);
        m_apm_integer_divide(&whole, exponent, &one);
        Integer value;
        // A normalized 1200 is stored as 12 * 10^2, so the power of ten must be multiplied back in
        // before reading an integer.
        mapm::multiplyByPowerOfTen(value, whole.mantissa,
                                   static_cast<unsigned long>(whole.exponent));
        n = mpz_get_si(value);
        if (n >= INT_MIN && n <= INT_MAX) {
            m_apm_integer_pow(result, places, base, static_cast<int>(n));
            return;
        }
    }
    if (baseSign == 0) {
        setZero(result);
        return;
    }
    if (baseSign < 0 && !m_apm_is_integer(exponent)) {
        setZero(result);
        return;
    }
    M_APM_struct half;
    m_apm_set_string(&half, "0.5");
    if (baseSign > 0 && m_apm_compare(exponent, &half) == 0) {
        m_apm_sqrt(result, places, base);
        return;
    }
    evaluate(result, places, [&](mpfr_ptr y, mpfr_prec_t precision) -> long {
        Real x(precision), w(precision);
        bool exact = toReal(x, base);
        exact = toReal(w, exponent) && exact;
        mpfr_pow(y, x, w, MPFR_RNDN);
        if (exact) {
            return 0;
        }
        long logOfBase = exponentOf(x);
        // An error in the exponent is scaled by the logarithm of the base, whose size is the bit
        // length of the base's binary exponent. The | 1 keeps the argument nonzero, as
        // __builtin_clzl is undefined for 0. For 1000.1^100.5 the loss is 7 + 4 + 4 = 15 bits.
        long growth = 64 - __builtin_clzl(static_cast<unsigned long>(std::labs(logOfBase)) | 1);
        return std::max(0L, exponentOf(w)) + growth + 4;
    });
}

void m_apm_exp(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_exp, growthOfExponential);
}

void m_apm_log(M_APM result, int places, M_APM value) {
    if (mpz_sgn(value->mantissa) <= 0) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_log, growthOfLogarithm);
}

void m_apm_log10(M_APM result, int places, M_APM value) {
    if (mpz_sgn(value->mantissa) <= 0) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_log10, growthOfLogarithm);
}

void m_apm_sin(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_sin, growthOfSine);
}

void m_apm_cos(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_cos, growthOfSine);
}

void m_apm_sin_cos(M_APM sine, M_APM cosine, int places, M_APM value) {
    // Both results come from one conversion and one MPFR call, so the worse of the two losses
    // decides whether the pair is computed again.
    evaluateAll<2>({sine, cosine}, places, [&](mpfr_t* ys, mpfr_prec_t precision) -> long {
        Real x(precision);
        bool exact = toReal(x, value);
        mpfr_sin_cos(ys[0], ys[1], x, MPFR_RNDN);
        return exact ? 0
                     : std::max({0L, growthOfSine(x, ys[0], precision),
                                 growthOfSine(x, ys[1], precision)});
    });
}

void m_apm_tan(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_tan, growthOfTangent);
}

void m_apm_arcsin(M_APM result, int places, M_APM value) {
    if (magnitudeAboveOne(value, false)) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_asin, growthOfArcSine);
}

void m_apm_arccos(M_APM result, int places, M_APM value) {
    if (magnitudeAboveOne(value, false)) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_acos, growthOfArcSine);
}

void m_apm_arctan(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_atan, growthBounded);
}

void m_apm_arctan2(M_APM result, int places, M_APM y, M_APM x) {
    if (mpz_sgn(y->mantissa) == 0 && mpz_sgn(x->mantissa) == 0) {
        setZero(result);
        return;
    }
    evaluate(result, places, [&](mpfr_ptr angle, mpfr_prec_t precision) -> long {
        Real ry(precision), rx(precision);
        bool exact = toReal(ry, y);
        exact = toReal(rx, x) && exact;
        // Passing both coordinates keeps the quadrant: y = 1, x = -1 gives 3/4 pi, where y / x
        // would give -pi/4.
        mpfr_atan2(angle, ry, rx, MPFR_RNDN);
        // The angle moves by about the inputs' relative error; relative to a small
        // angle that costs as many bits as the angle is small.
        return exact ? 0 : std::max(0L, -exponentOf(angle)) + 4;
    });
}

void m_apm_sinh(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_sinh, growthOfExponential);
}

void m_apm_cosh(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_cosh, growthOfExponential);
}

void m_apm_tanh(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_tanh, growthBounded);
}

void m_apm_arcsinh(M_APM result, int places, M_APM value) {
    evaluateUnary(result, places, value, mpfr_asinh, growthBounded);
}

void m_apm_arccosh(M_APM result, int places, M_APM value) {
    M_APM_struct one;
    m_apm_set_long(&one, 1);
    // A signed comparison, as negative arguments are outside the domain too. Exactly 1 passes and
    // gives 0.
    if (m_apm_compare(value, &one) < 0) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_acosh, growthOfArcSine);
}

void m_apm_arctanh(M_APM result, int places, M_APM value) {
    // The endpoints are excluded as well, because arctanh is infinite at 1 and -1.
    if (magnitudeAboveOne(value, true)) {
        setZero(result);
        return;
    }
    evaluateUnary(result, places, value, mpfr_atanh, growthOfArcTanh);
}

} // extern "C"
