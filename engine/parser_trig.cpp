// Trigonometric and hyperbolic functions, their inverses, the angle conversions and the
// hypotenuse. The circular functions follow the angle mode (0 degrees, 1 radians).
#include "engine/parser.h"

#include "engine/fastelementary.h"
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/roundeddecimal.h"
#include "platform/mapm/mapm_value.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

// One degree in radians and a full turn, to 100 significant digits.
const char* const kDegree = "0.0174532925199432957692369076848861271344287188854172545609719144"
                            "017100911460344944368224156963450948";
const char* const kFullTurn = "6.283185307179586476925286766559005768394338798750211641949889184"
                              "6156328125724179972560696506842341360";

M_APM degree() {
    static const qv::MapmValue value(kDegree);
    return value;
}

M_APM fullTurnInDegrees() {
    static const qv::MapmValue value("360");
    return value;
}

M_APM fullTurn() {
    static const qv::MapmValue value(kFullTurn);
    return value;
}

// Digits of a full turn that a remainder needs beyond the integer digits of its dividend:
// the remainder's 22 digits and a margin for a remainder near a pole.
constexpr int kTurnDigitsBeyondDividend = 45;

// A full turn with enough digits that the remainder of x by it keeps every digit the
// tangent needs: the error of the turn is multiplied by the quotient.
void fullTurnFor(M_APM x, M_APM turn) {
    const int digits = std::max(0, m_apm_exponent(x)) + kTurnDigitsBeyondDividend;
    if (digits <= 100) {
        m_apm_copy(turn, fullTurn());
        return;
    }
    static const qv::MapmValue minusOne(-1L), two(2L);
    m_apm_arccos(turn, digits, minusOne);
    m_apm_multiply(turn, turn, two);
}

// Sine and cosine grow like e^|imaginary part|: beyond this an answer exceeds every double.
constexpr double kLargestHyperbolicArgument = 710.5;
// Beyond this the tangent of a + bi equals sign(b) i to every digit an answer shows (its real
// part is below 1e-34), and the decimal library would work with numbers of e^(2|b|) digits;
// the value is computed in extended floating point instead. The same holds for tanh.
constexpr double kSaturatedTangentArgument = 40;

} // namespace

Complex Parser::call_degree(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _degree(z); });
}

Complex Parser::call_radian(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _radian(z); });
}

Complex Parser::call_sin(AnswerStream& out, int f) {
    limit_digits = true;
    Complex value = one_argument_call(out, f, [this, f](Complex z) { return _trig_func(z, f); });
    limit_digits = false;
    return value;
}

Complex Parser::call_cos(AnswerStream& out, int f) {
    return call_sin(out, f);
}

Complex Parser::call_tan(AnswerStream& out, int f) {
    return call_sin(out, f);
}

Complex Parser::call_sinh(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this, f](Complex z) { return _hyp_trig_func(z, f); });
}

Complex Parser::call_cosh(AnswerStream& out, int f) {
    return call_sinh(out, f);
}

Complex Parser::call_tanh(AnswerStream& out, int f) {
    return call_sinh(out, f);
}

Complex Parser::call_asin(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this, f](Complex z) { return _arc_trig_func(z, f); });
}

Complex Parser::call_acos(AnswerStream& out, int f) {
    return call_asin(out, f);
}

Complex Parser::call_atan(AnswerStream& out, int f) {
    return call_asin(out, f);
}

Complex Parser::call_asinh(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this, f](Complex z) { return _arc_hyp_trig_func(z, f); });
}

Complex Parser::call_acosh(AnswerStream& out, int f) {
    return call_asinh(out, f);
}

Complex Parser::call_atanh(AnswerStream& out, int f) {
    return call_asinh(out, f);
}

Complex Parser::call_hypot(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::Real,
                             [this](Complex a, Complex b) { return _hypot(a, b); });
}

Complex Parser::degree_conversion(Complex z, bool toDegrees, int f) {
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(z, mapm_values[0], mapm_values[1]);
    for (int part = 0; part < 2; ++part) {
        if (toDegrees) {
            m_apm_divide(mapm_values[2 + part], kDecimalDigits, mapm_values[part], degree());
        } else {
            m_apm_multiply(mapm_values[2 + part], mapm_values[part], degree());
        }
    }
    return read_decimal(mapm_values[2], mapm_values[3], f);
}

Complex Parser::_degree(Complex z) {
    return degree_conversion(z, true, builtin::DEG);
}

Complex Parser::_radian(Complex z) {
    return degree_conversion(z, false, builtin::RAD);
}

Complex Parser::_trig_func(Complex z, int f) {
    double a = z.re;
    const double b = z.im;
    if (a > 1e80 && b > 1e80) {
        mathlib_exception(38, f);
        return {};
    }
    const bool tangent = f == builtin::TAN;
    if (b == 0 && !tangent) {
        double value = 0;
        bool degreesMode = angle_mode == 0;
        if (f == builtin::SIN ? qv::fastpath::sine(a, degreesMode, value)
                              : qv::fastpath::cosine(a, degreesMode, value)) {
            return {value, 0};
        }
    }
    qv::MapmWorkingValues::Lease lease(mapm_values);
    M_APM x = mapm_values[0], y = mapm_values[1];
    M_APM quotient = mapm_values[2], remainder = mapm_values[3];
    const bool degrees = angle_mode == 0;
    const double period = degrees ? 360 : 6.283185307179586;
    set_decimal(z, x, y);
    if (tangent && std::fabs(a) > period) {
        // The tangent repeats: take whole turns off the real part, keeping its sign. The
        // remainder goes on as the decimal it is; its double only serves the pole test.
        if (degrees) {
            m_apm_integer_div_rem(quotient, remainder, x, fullTurnInDegrees());
        } else {
            M_APM turn = mapm_values[4];
            fullTurnFor(x, turn);
            m_apm_integer_div_rem(quotient, remainder, x, turn);
        }
        m_apm_copy(x, remainder);
        a = static_cast<double>(qv::rounded::readBack(x, nullptr));
    }
    if (tangent) {
        const double quarter = degrees ? 90 : 1.5707963267948966;
        const double threeQuarters = degrees ? 270 : 4.71238898038469;
        bool realArgument = degrees ? std::fabs(b) < 1e-307 : b == 0;
        if (realArgument && (std::fabs(std::fabs(a) - quarter) < 1e-14 ||
                             std::fabs(std::fabs(a) - threeQuarters) < 1e-14)) {
            mapm_values.release();
            AnswerStream argument;
            init_variable_stream(argument);
            Complex given = z;
            stream_variable(given, argument, var_format.Precision);
            mathlib_exception(31, f, argument.str());
            return {};
        }
    }
    if (degrees) {
        // Whole turns come off exactly while the angle is still in degrees: the operand
        // is a decimal number, so its remainder by 360 has no error, while a product with
        // pi/180 would have to carry every digit of a large operand to keep its angle.
        m_apm_integer_div_rem(quotient, remainder, x, fullTurnInDegrees());
        m_apm_multiply(x, remainder, degree());
        m_apm_multiply(remainder, y, degree());
        m_apm_copy(y, remainder);
    }
    if (!tangent && std::fabs(static_cast<double>(degrees ? b * 0.017453292519943295 : b)) >
                        kLargestHyperbolicArgument) {
        mathlib_exception(34, f);
        return {};
    }
    if (tangent && std::fabs(degrees ? b * 0.017453292519943295 : b) > kSaturatedTangentArgument) {
        double radians = degrees ? a * 0.017453292519943295 : a;
        std::complex<long double> t =
            std::tan(std::complex<long double>(radians, degrees ? b * 0.017453292519943295 : b));
        return {static_cast<double>(t.real()), static_cast<double>(t.imag())};
    }
    M_APM re = mapm_values[4], im = mapm_values[5];
    if (f == builtin::SIN) {
        m_apmc_sin(re, im, kDecimalDigits, x, y);
    } else if (f == builtin::COS) {
        m_apmc_cos(re, im, kDecimalDigits, x, y);
    } else if (m_apmc_tan(re, im, kDecimalDigits, x, y) != 0) {
        mathlib_exception(38, f);
        return {};
    }
    return read_decimal(re, im, f);
}

Complex Parser::_hyp_trig_func(Complex z, int f) {
    if (f != builtin::TANH && std::fabs(z.re) > kLargestHyperbolicArgument) {
        mathlib_exception(34, f);
        return {};
    }
    if (f == builtin::TANH && std::fabs(z.re) > kSaturatedTangentArgument) {
        std::complex<long double> t = std::tanh(std::complex<long double>(z.re, z.im));
        return {static_cast<double>(t.real()), static_cast<double>(t.imag())};
    }
    if (f == builtin::SINH) {
        return decimal_unary(z, f, m_apmc_sinh);
    }
    if (f == builtin::COSH) {
        return decimal_unary(z, f, m_apmc_cosh);
    }
    return decimal_unary(z, f, m_apmc_tanh);
}

Complex Parser::_arc_trig_func(Complex z, int f) {
    const bool degrees = angle_mode == 0;
    if (degrees && z.im != 0) {
        mathlib_exception(28, f);
        return {};
    }
    if (f != builtin::ATAN && (z.re > 1 || z.re < -1)) {
        mathlib_exception(35, f);
        return {};
    }
    qv::MapmWorkingValues::Lease lease(mapm_values);
    M_APM x = mapm_values[0], y = mapm_values[1], re = mapm_values[2], im = mapm_values[3];
    set_decimal(z, x, y);
    if (f == builtin::ASIN) {
        m_apmc_arcsin(re, im, kDecimalDigits, x, y);
    } else if (f == builtin::ACOS) {
        m_apmc_arccos(re, im, kDecimalDigits, x, y);
    } else if (m_apmc_arctan(re, im, kDecimalDigits, x, y) != 0) {
        mathlib_exception(38, f);
        return {};
    }
    if (degrees) {
        m_apm_divide(x, kDecimalDigits, re, degree());
        m_apm_copy(re, x);
    }
    return read_decimal(re, im, f);
}

Complex Parser::_arc_hyp_trig_func(Complex z, int f) {
    if (f == builtin::ATANH && (z.re >= 1 || z.re <= -1)) {
        mathlib_exception(35, f);
        return {};
    }
    if (f == builtin::ASINH) {
        return decimal_unary(z, f, m_apmc_arcsinh);
    }
    if (f == builtin::ACOSH) {
        return decimal_unary(z, f, m_apmc_arccosh);
    }
    return decimal_unary(z, f, m_apmc_arctanh);
}

Complex Parser::_hypot(Complex a, Complex b) {
    if (check_no_imag_compnts(13, builtin::HYPOT, a, b)) {
        return {};
    }
    return {std::hypot(a.re, b.re), 0};
}
