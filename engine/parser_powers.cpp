// Powers, roots, exponential and logarithms, and the bodies behind the operators "^", "!"
// and the relations.
#include "engine/parser.h"

#include "engine/fastelementary.h"
#include "numerics/decimalcomplex/decimalcomplex.h"

#include <cmath>

namespace {

// e^709.78 is the largest power of e that a double holds, and below e^-745.2 every double
// is 0. Beyond these the decimal library is never asked: it would build numbers of that
// many digits.
constexpr long double kLargestExponent = 709.78L;
constexpr long double kSmallestExponent = -745.2L;
// A cube root through the power body: the double nearest to this 15-digit decimal marks
// no even root, and the decimal power takes one third to 40 digits, whose error no answer
// shows (the 14-digit operand 0.33333333333333 would make CUBERT[1000000] 99.999999999995).
constexpr double kOneThird = 0.333333333333333;
// Places beyond the answer's that the two logarithms of LOG carry into their quotient.
constexpr int kLogarithmGuardPlaces = 4;
const char* const kDecimalOneThird = "0.3333333333333333333333333333333333333333";

Complex negated(Complex z) {
    return {-z.re, -z.im};
}

} // namespace

Complex Parser::call_sqrt(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _sqrt(z); });
}

Complex Parser::call_cubert(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _cubert(z); });
}

Complex Parser::call_pow(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::Any,
                             [this](Complex a, Complex b) { return _pow(a, b); });
}

Complex Parser::call_exp(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _exp(z); });
}

Complex Parser::call_log(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _log(z); });
}

Complex Parser::call_log10(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _log10(z); });
}

Complex Parser::call_logarithm(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::Any,
                             [this](Complex a, Complex b) { return _logarithm(a, b); });
}

Complex Parser::call_abs(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _abs(z); });
}

Complex Parser::_sqrt(Complex z) {
    if (z.im == 0 || std::fabs(z.im) <= 1e-14) {
        real_root_taken = true;
    }
    Complex root = decimal_unary(z, builtin::SQRT, m_apmc_sqrt);
    return neg_sqrt ? negated(root) : root;
}

Complex Parser::_cubert(Complex z) {
    return power_body(z, {kOneThird, 0}, builtin::CUBERT);
}

Complex Parser::_pow(Complex base, Complex exponent) {
    return power_body(base, exponent, builtin::POW);
}

Complex Parser::power_body(Complex base, Complex exponent, int f) {
    const double a = base.re, b = base.im, c = exponent.re, d = exponent.im;
    bool evenRoot = false;
    // An exponent below 1e-307 is no root at all (and 1/c would be a division by zero).
    if ((b == 0 || std::fabs(b) <= 1e-14) && (d == 0 || std::fabs(d) <= 1e-14) && c >= 1e-307 &&
        c <= 0.5) {
        long double r = real_div(1, c);
        long double n = round(r);
        if (std::fabs(n - r) < 1e-12L && is_even(n)) {
            real_root_taken = true;
            evenRoot = true;
        }
    }
    const bool negate = neg_sqrt && evenRoot;
    const bool zeroBase = a == 0 && b == 0;
    if (zeroBase && c <= 0 && !(c == 0 && d == 0)) {
        // 0 to a power whose real part is not positive has no value.
        mathlib_exception(21, f);
        return {};
    }
    if (zeroBase) {
        return {c == 0 && d == 0 ? 1.0 : 0.0, 0};
    }
    // A square of a real number of moderate size: no overflow to test, the digits at once.
    if (double value = 0; b == 0 && d == 0 && c == 2 && std::fabs(a) >= 1e-150 &&
                          std::fabs(a) <= 1e150 && qv::fastpath::square(a, value)) {
        return {value, 0};
    }
    // The magnitude of the power, ln |base^exponent|, decides an overflow before the
    // decimal library is asked for a number beyond every double.
    long double logMagnitude = c * std::log(std::hypot(static_cast<long double>(a), b)) -
                               d * std::atan2(static_cast<long double>(b), a);
    if (logMagnitude > kLargestExponent) {
        mathlib_exception(34, f);
        return {};
    }
    if (logMagnitude < kSmallestExponent) {
        return {};
    }

    Complex result;
    if (b != 0 || d != 0) {
        qv::MapmWorkingValues::Lease lease(mapm_values);
        set_decimal(base, mapm_values[0], mapm_values[1]);
        set_decimal(exponent, mapm_values[2], mapm_values[3]);
        if (f == builtin::CUBERT) {
            m_apm_set_string(mapm_values[2], kDecimalOneThird);
        }
        if (m_apmc_pow(mapm_values[4], mapm_values[5], kDecimalDigits, mapm_values[0],
                       mapm_values[1], mapm_values[2], mapm_values[3]) != 0) {
            mathlib_exception(38, f);
            return {};
        }
        result = read_decimal(mapm_values[4], mapm_values[5], f);
    } else {
        qv::MapmWorkingValues::Lease lease(mapm_values);
        M_APM decimalBase = mapm_values[0], power = mapm_values[1],
              decimalExponent = mapm_values[2];
        SetMapmValue(c, decimalExponent);
        if (f == builtin::CUBERT) {
            m_apm_set_string(decimalExponent, kDecimalOneThird);
        }
        if (m_apm_is_integer(decimalExponent) != 0) {
            SetMapmValue(a, decimalBase);
            m_apm_pow(power, kDecimalDigits, decimalBase, decimalExponent);
            return {static_cast<double>(read_decimal(power, f)), 0};
        }
        // A fractional exponent: the decimal library's power of |base| to 21 digits. A
        // product c ln|base| rounded to 15 digits would lose as many digits of the power as
        // the product has before the point. A negative base gives the negative real power
        // of its magnitude: POW[-8,1/3] is -2.
        SetMapmValue(std::fabs(a), decimalBase);
        m_apm_pow(power, kDecimalDigits, decimalBase, decimalExponent);
        const double value = static_cast<double>(read_decimal(power, f));
        result = {a < 0 ? -value : value, 0};
    }
    return negate ? negated(result) : result;
}

Complex Parser::_exp(Complex z) {
    return exp_body(z, builtin::EXP);
}

Complex Parser::exp_body(Complex z, int f) {
    if (z.re > kLargestExponent) {
        mathlib_exception(34, f);
        return {};
    }
    if (z.re < kSmallestExponent) {
        return {};
    }
    if (double value = 0; z.im == 0 && qv::fastpath::exponential(z.re, value)) {
        return {value, 0};
    }
    return decimal_unary(z, f, m_apmc_exp);
}

Complex Parser::_log(Complex z) {
    if (z.re == 0 && z.im == 0) {
        mathlib_exception(21, builtin::LN);
        return {};
    }
    return decimal_unary(z, builtin::LN, m_apmc_log);
}

Complex Parser::_log10(Complex z) {
    if (z.re == 0 && z.im == 0) {
        mathlib_exception(21, builtin::LOG10);
        return {};
    }
    return decimal_unary(z, builtin::LOG10, m_apmc_log10);
}

Complex Parser::_logarithm(Complex z, Complex base) {
    if (z.re == 0 && z.im == 0) {
        mathlib_exception(21, builtin::LOG);
        return {};
    }
    if (base.im != 0 || base.re < 2) {
        mathlib_exception(26, builtin::LOG);
        return {};
    }
    // ln z / ln base in the decimal library: a quotient of extended-precision logarithms
    // converted to a double could show the 14th digit of a value next to a halfway point
    // rounded the other way.
    qv::MapmWorkingValues::Lease lease(mapm_values);
    M_APM x = mapm_values[0], y = mapm_values[1], lnRe = mapm_values[2], lnIm = mapm_values[3];
    M_APM b = mapm_values[4], lnBase = mapm_values[5];
    set_decimal(z, x, y);
    m_apmc_log(lnRe, lnIm, kDecimalDigits + kLogarithmGuardPlaces, x, y);
    SetMapmValue(base.re, b);
    m_apm_log(lnBase, kDecimalDigits + kLogarithmGuardPlaces, b);
    m_apm_divide(x, kDecimalDigits, lnRe, lnBase);
    m_apm_divide(y, kDecimalDigits, lnIm, lnBase);
    return read_decimal(x, y, builtin::LOG);
}

Complex Parser::_abs(Complex z) {
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(z, mapm_values[0], mapm_values[1]);
    m_apmc_abs(mapm_values[2], kDecimalDigits, mapm_values[0], mapm_values[1]);
    return {static_cast<double>(read_decimal(mapm_values[2], builtin::ABS)), 0};
}

Complex Parser::_factorial(Complex z) {
    if (z.im != 0) {
        parser_exception(15);
        return {};
    }
    if (z.re < 0 || !is_integer(z.re)) {
        parser_exception(16);
        return {};
    }
    if (z.re > 170) {
        parser_exception(17);
        return {};
    }
    qv::MapmWorkingValues::Lease lease(mapm_values);
    SetMapmValue(z.re, mapm_values[0]);
    m_apm_factorial(mapm_values[1], mapm_values[0]);
    return {static_cast<double>(read_decimal(mapm_values[1], -1)), 0};
}

Complex Parser::arithmetic_body(int instruction, Complex a, Complex b) {
    Complex value;
    switch (instruction) {
    case Add:
        value = complex_add(a, b);
        break;
    case Subtract:
        value = complex_sub(a, b);
        break;
    case Multiply:
        value = complex_mult(a, b);
        break;
    case Divide:
        value = complex_div(a, b);
        break;
    default:
        value = modulus(a, b);
        break;
    }
    if (!std::isfinite(value.re) || !std::isfinite(value.im)) {
        math_exception(FloatingPointOverflow);
        return {};
    }
    return value;
}

Complex Parser::relation_body(int relation, bool& chain, Complex a, Complex b) {
    if (!chain) {
        return {};
    }
    qv::MapmWorkingValues::Lease lease(mapm_values);
    M_APM x = mapm_values[0], y = mapm_values[1], u = mapm_values[2], v = mapm_values[3];
    set_decimal(a, x, y);
    set_decimal(b, u, v);
    int outcome = 0;
    switch (relation) {
    case Less:
        outcome = m_apmc_lt(x, y, u, v);
        break;
    case LessEqual:
        outcome = m_apmc_le(x, y, u, v);
        break;
    case Greater:
        outcome = m_apmc_gt(x, y, u, v);
        break;
    case GreaterEqual:
        outcome = m_apmc_ge(x, y, u, v);
        break;
    case Equal:
        outcome = m_apmc_eq(x, y, u, v);
        break;
    default:
        outcome = m_apmc_neq(x, y, u, v);
        break;
    }
    chain = outcome != 0;
    return {chain ? 1.0 : 0.0, 0};
}

Complex Parser::_equal(bool& chain, Complex a, Complex b) {
    return relation_body(Equal, chain, a, b);
}

Complex Parser::_nequal(bool& chain, Complex a, Complex b) {
    return relation_body(NotEqual, chain, a, b);
}

Complex Parser::_greater(bool& chain, Complex a, Complex b) {
    return relation_body(Greater, chain, a, b);
}

Complex Parser::_greateq(bool& chain, Complex a, Complex b) {
    return relation_body(GreaterEqual, chain, a, b);
}

Complex Parser::_less(bool& chain, Complex a, Complex b) {
    return relation_body(Less, chain, a, b);
}

Complex Parser::_leseq(bool& chain, Complex a, Complex b) {
    return relation_body(LessEqual, chain, a, b);
}
