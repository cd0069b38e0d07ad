// The complex-number built-ins: parts, norm, magnitude, angle, polar form and conjugate,
// computed in double and extended floating point.
#include "engine/parser.h"

#include <cmath>

namespace {

// Evaluates the complex-number built-ins. Each call_ method hands a lambda to one_argument_call or
// two_argument_call, and the lambda either builds the result directly or passes its operands to a
// static-style helper such as _norm or _polar. Results that are plain real numbers come back as a
// Complex with a zero imaginary part.
constexpr long double kOneOverPi = 0.3183098861837907L;

// Widening one factor makes each product and the sum long double, so where that type is wider than
// double the squares keep extra range and precision until the caller narrows them. For 3+4i this
// gives 25, from which _mag takes 5.
long double squaredModulus(Complex z) {
    return static_cast<long double>(z.re) * z.re + static_cast<long double>(z.im) * z.im;
}

} // namespace

Complex Parser::call_real(AnswerStream& out, int f) {
    return one_argument_call(out, f, [](Complex z) { return Complex{z.re, 0}; });
}

Complex Parser::call_imag(AnswerStream& out, int f) {
    return one_argument_call(out, f, [](Complex z) { return Complex{z.im, 0}; });
}

Complex Parser::call_norm(AnswerStream& out, int f) {
    return one_argument_call(out, f, [](Complex z) { return _norm(z); });
}

Complex Parser::call_mag(AnswerStream& out, int f) {
    return one_argument_call(out, f, [](Complex z) { return _mag(z); });
}

Complex Parser::call_angle(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _angle(z); });
}

Complex Parser::call_polar(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::Real, [this](Complex magnitude, Complex angle) {
        return _polar(magnitude, angle);
    });
}

Complex Parser::call_conj(AnswerStream& out, int f) {
    return one_argument_call(out, f, [](Complex z) { return Complex{z.re, -z.im}; });
}

Complex Parser::_norm(Complex z) {
    return {static_cast<double>(squaredModulus(z)), 0};
}

Complex Parser::_mag(Complex z) {
    return {static_cast<double>(std::sqrt(squaredModulus(z))), 0};
}

Complex Parser::_angle(Complex z) {
    long double theta = std::atan2(static_cast<long double>(z.im), static_cast<long double>(z.re));
    if (z.re < 0 && z.im == 0 && theta < 0) {
        theta = -theta; // a negative zero imaginary part: every negative real number gives pi
    }
    // Mode 0 turns radians into degrees: 1+1i has theta pi/4, which becomes 45. Other modes keep
    // the radians of atan2.
    if (angle_mode == 0) {
        theta = theta * 180 * kOneOverPi;
    }
    return {static_cast<double>(theta), 0};
}

Complex Parser::_polar(Complex magnitude, Complex angle) {
    // A true result ends the call before the formula, which reads only the real parts of both
    // operands.
    if (check_no_imag_compnts(13, builtin::PTOC, magnitude, angle)) {
        return {};
    }
    return {magnitude.re * std::cos(angle.re), magnitude.re * std::sin(angle.re)};
}
