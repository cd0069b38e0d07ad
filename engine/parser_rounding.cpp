// Rounding, remainders, divisors, and the converters RTOP, PTOR and BASECON, which are
// only allowed as a whole statement and answer with text.
#include "engine/parser.h"

#include "numerics/decimalcomplex/decimalcomplex.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// FLOOR and CEIL refuse parts this large: their integers would need more digits than an
// answer shows.
constexpr double kLargestWholePart = 99999999999999.9;
constexpr long double kOneOverPi = 0.3183098861837907L;

// Anything below 1e-307 in size becomes exactly 0, before the long double is narrowed to a double
// too small to hold it at full precision. A NaN fails the comparison and passes through unchanged.
long double zeroWhenTiny(long double x) {
    return std::fabs(x) < 1e-307L ? 0 : x;
}

} // namespace

Complex Parser::call_round(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _round(z); });
}

Complex Parser::call_trunc(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _trunc(z); });
}

Complex Parser::call_floor(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _floor(z); });
}

Complex Parser::call_ceil(AnswerStream& out, int f) {
    return one_argument_call(out, f, [this](Complex z) { return _ceil(z); });
}

Complex Parser::call_fmod(AnswerStream& out, int f) {
    limit_digits = true;
    Complex value = two_argument_call(out, f, Arguments::Any,
                                      [this](Complex a, Complex b) { return _fmod(a, b); });
    limit_digits = false;
    return value;
}

// The argument form already asks for non-negative integers, but _gcd runs its own tests as well,
// so it does not depend on being reached through this call. LCM is built the same way.
Complex Parser::call_gcd(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::NonNegativeIntegers,
                             [this](Complex a, Complex b) { return _gcd(a, b); });
}

Complex Parser::call_lcm(AnswerStream& out, int f) {
    return two_argument_call(out, f, Arguments::NonNegativeIntegers,
                             [this](Complex a, Complex b) { return _lcm(a, b); });
}

// Slots 0 and 1 take the real and imaginary part of the operand, slots 2 and 3 receive the result,
// and `function` gets the outputs first. The lease has to stay alive until read_decimal has turned
// the result back into a Complex, because the slots are shared by the parser's decimal routines.
Complex Parser::rounding_body(Complex z, int f, void (*function)(M_APM, M_APM, M_APM, M_APM)) {
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(z, mapm_values[0], mapm_values[1]);
    function(mapm_values[2], mapm_values[3], mapm_values[0], mapm_values[1]);
    return read_decimal(mapm_values[2], mapm_values[3], f);
}

Complex Parser::_round(Complex z) {
    return rounding_body(z, builtin::ROUND, m_apmc_round);
}

Complex Parser::_trunc(Complex z) {
    return rounding_body(z, builtin::TRUNC, m_apmc_fix);
}

Complex Parser::_floor(Complex z) {
    if (z.re >= kLargestWholePart || z.im >= kLargestWholePart) {
        mathlib_exception(39, builtin::FLOOR);
        return {};
    }
    return rounding_body(z, builtin::FLOOR, m_apmc_floor);
}

Complex Parser::_ceil(Complex z) {
    if (z.re >= kLargestWholePart || z.im >= kLargestWholePart) {
        mathlib_exception(39, builtin::CEIL);
        return {};
    }
    return rounding_body(z, builtin::CEIL, m_apmc_ceil);
}

Complex Parser::_fmod(Complex a, Complex b) {
    // Only a divisor with both parts zero is refused here. A purely imaginary one such as 2i goes
    // on to the division.
    if (b.re == 0 && b.im == 0) {
        mathlib_exception(21, builtin::REM);
        return {};
    }
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(a, mapm_values[0], mapm_values[1]);
    set_decimal(b, mapm_values[2], mapm_values[3]);
    // Enough digits for every digit of the quotient, so the remainder is exact.
    int digits = kDecimalDigits +
                 std::max({0, m_apm_exponent(mapm_values[0]), m_apm_exponent(mapm_values[1])});
    // The dividend's larger exponent sets the extra digits, and the 0 in the maximum keeps a
    // dividend below 1 from lowering them under kDecimalDigits. Slots 4 and 5 receive the
    // remainder. A nonzero return is reported with the same message as a zero divisor.
    if (m_apmc_mod(mapm_values[4], mapm_values[5], digits, mapm_values[0], mapm_values[1],
                   mapm_values[2], mapm_values[3]) != 0) {
        mathlib_exception(21, builtin::REM);
        return {};
    }
    return read_decimal(mapm_values[4], mapm_values[5], builtin::REM);
}

namespace {

// The divisor functions take non-negative real integers.
bool validDivisorArguments(Parser& parser, int f, Complex a, Complex b) {
    // Both checks return true when they fail, hence the negations. The integer test is skipped
    // once an imaginary part has been found, so one call reports at most one of the two errors.
    return !parser.check_no_imag_compnts(13, f, a, b) && !parser.check_pos_integers(f, a, b);
}

} // namespace

Complex Parser::_gcd(Complex a, Complex b) {
    if (!validDivisorArguments(*this, builtin::GCD, a, b)) {
        return {};
    }
    return {static_cast<double>(gcd(a.re, b.re)), 0};
}

Complex Parser::_lcm(Complex a, Complex b) {
    if (!validDivisorArguments(*this, builtin::LCM, a, b)) {
        return {};
    }
    return {static_cast<double>(lcm(a.re, b.re)), 0};
}

Complex Parser::converter_call(AnswerStream& out, int f,
                               Complex (Parser::*body)(Complex, Complex)) {
    // The whole-statement rule is tested from both ends: 2+RTOP[3,4] fails here before its
    // arguments are read, while RTOP[3,4]+1 fails at the second test, after the body has run. The
    // answer is written only when both tests have passed.
    if (!statement_begins_with(internal_functions[static_cast<std::size_t>(f)].name)) {
        mathlib_exception(20, f);
        return {};
    }
    Complex value = two_argument_call(out, f, Arguments::Real, [this, body](Complex a, Complex b) {
        return (this->*body)(a, b);
    });
    if (!rest_of_statement_is_empty()) {
        mathlib_exception(20, f);
        return {};
    }
    // The Complex serves as a plain pair here: re and im hold the two coordinates, not the parts
    // of one number.
    out << " = (" << value.re << ", " << value.im << ")";
    return value;
}

Complex Parser::call_rtop(AnswerStream& out, int f) {
    return converter_call(out, f, &Parser::_rtop);
}

Complex Parser::call_ptor(AnswerStream& out, int f) {
    return converter_call(out, f, &Parser::_ptor);
}

Complex Parser::_rtop(Complex x, Complex y) {
    if (check_no_imag_compnts(13, builtin::RTOP, x, y)) {
        return {};
    }
    // The squares are formed in long double, so where that type has a wider exponent range than
    // double, a coordinate like 1e200 does not overflow before the root is taken.
    long double r =
        std::sqrt(static_cast<long double>(x.re) * x.re + static_cast<long double>(y.re) * y.re);
    // atan2 uses the signs of both coordinates to pick the quadrant and also accepts x = 0. For
    // (-1, 1) it gives 2.356 radians, which degree mode turns into 135.
    long double theta = std::atan2(static_cast<long double>(y.re), static_cast<long double>(x.re));
    r = zeroWhenTiny(r);
    theta = zeroWhenTiny(theta);
    if (angle_mode == 0) {
        theta = theta * 180 * kOneOverPi;
    }
    return {static_cast<double>(r), static_cast<double>(theta)};
}

Complex Parser::_ptor(Complex r, Complex theta) {
    if (check_no_imag_compnts(13, builtin::PTOR, r, theta)) {
        return {};
    }
    // The angle in double precision: PTOR[2,90] keeps the 1.2e-16 that the double nearest
    // to pi/2 leaves in its cosine.
    double angle = theta.re;
    if (angle_mode == 0) {
        angle = angle * 3.141592653589793 * 0.005555555555555556;
    }
    // The cutoff is far below ordinary rounding residue, so the 1.2e-16 of PTOR[2,90] stays in the
    // answer.
    long double x = zeroWhenTiny(r.re * static_cast<long double>(std::cos(angle)));
    long double y = zeroWhenTiny(r.re * static_cast<long double>(std::sin(angle)));
    return {static_cast<double>(x), static_cast<double>(y)};
}

Complex Parser::call_basecon(AnswerStream& out, int f) {
    // BASECON makes the same two whole-statement tests as converter_call but cannot go through it,
    // because its answer is a digit string rather than a pair of numbers.
    if (!statement_begins_with("BASECON")) {
        mathlib_exception(20, f);
        return {};
    }
    Complex n, base;
    get_two_real_pars(out, n, base, f);
    check_no_other_parameter(8, f);
    if (!rest_of_statement_is_empty()) {
        mathlib_exception(20, f);
        return {};
    }
    std::string digits;
    Complex value = _basecon(n, base, &digits);
    if (answer_prefix) {
        out << " = ";
    }
    out << digits;
    record_builtin(f);
    return value;
}

Complex Parser::_basecon(Complex n, Complex b, std::string* digits) {
    // Zero, negative numbers and fractions are refused, whichever way the function is called.
    if (n.re < 1 || !is_integer(n.re)) {
        mathlib_exception(24, builtin::BASECON);
        return {};
    }
    // Without a string to fill, the caller can only receive a number, so base 10 is the one base
    // accepted and n is returned as it is.
    if (digits == nullptr) {
        if (b.re != 10) {
            mathlib_exception(37, builtin::BASECON);
            return {};
        }
        return {n.re, 0};
    }
    if (b.re < 2 || b.re > 16 || !is_integer(b.re)) {
        mathlib_exception(25, builtin::BASECON);
        return {};
    }
    basecon(n.re, static_cast<int>(b.re), *digits);
    // The returned value is the digit string read as if it were decimal: digits 101 give the value
    // 101, not 5. Above base 10 the digits may include letters, so the value stays 0 and only the
    // text carries the answer. A long string, such as the 401 binary digits of 2^400, is out of
    // range for a double and also gives 0.
    double value = 0;
    if (b.re <= 10) {
        auto [end, error] = std::from_chars(digits->data(), digits->data() + digits->size(), value);
        if (error != std::errc() || !std::isfinite(value)) {
            value = 0; // beyond every double: no value to give
        }
    }
    return {value, 0};
}
