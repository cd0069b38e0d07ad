// Construction, the error report, and the rounded arithmetic of Mathematics.
#include "numerics/mathematics.h"

#include "numerics/messagesink.h"
#include "numerics/recovery.h"
#include "numerics/roundeddecimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using qv::rounded::Operation;

namespace {

// The order is that of ErrorCode, whose values index this array: code 5 picks the overflow text. A
// new message needs its enumerator at the same position.
const char* const kMessages[] = {
    "Division By Zero Encountered!",
    "Modulus Operator ' % ' Can Not Be Used With Complex Numbers!",
    "Modulus Arguments Must Be Integers!",
    "Vector Memory Allocation Failure!",
    "Matrix Memory Allocation Failure!",
    "A Floating Point Overflow Has Occurred!",
    "Integer Arguments Are Out Of Range!",
};

// Working numbers of the text path, shared by all objects of this thread: the text path
// never calls back into anything that could use them again.
M_APM const* textPathValues() {
    // Each thread builds its own set on its first call, so evaluations in different threads do not
    // overwrite each other's numbers.
    thread_local qv::MapmValueSet<6> values;
    return values.data();
}

} // namespace

const char* Mathematics::errorMessage(int code) {
    // An unknown code is a fault of the program, so it throws whatever the silent and no-jump
    // flags say. math_exception asks for the text first, so no error has been stored by then.
    if (code < 0 || code >= static_cast<int>(std::size(kMessages))) {
        throw std::out_of_range("no Mathematics error " + std::to_string(code));
    }
    return kMessages[code];
}

Mathematics::~Mathematics() {
    ClearLastError();
    UnloadSymbolicDll();
}

void Mathematics::SetLastError(const std::string& text) {
    error = true;
    lastError = text;
}

void Mathematics::ClearLastError() {
    error = false;
    lastError.clear();
}

// Stores the error before it shows or throws anything, so the text can still be read after the
// jump. With nojump set it returns, and the callers in this class then go on with a substitute
// such as 0.
void Mathematics::math_exception(int code) {
    const char* text = errorMessage(code);
    SetLastError(text);
    if (!silent) {
        qv::showMessage(text, "Mathematics Error", qv::MB_OK | qv::MB_ICONEXCLAMATION);
    }
    if (!nojump) {
        // The jump abandons an operation that may hold the working values; if they stayed taken,
        // the next InitMapmValues would throw std::logic_error. Releasing free values does
        // nothing, so no test is needed. Without a jump they stay taken, and the caller gives them
        // back.
        FreeMapmValues();
        throw qv::RecoveryJump{1};
    }
}

bool Mathematics::LoadSymbolicDll(const std::string&, int) {
    return false;
}

void Mathematics::UnloadSymbolicDll() {
    symbolic_loaded = false;
}

void Mathematics::InitMapmValues() {
    temps.take();
}

void Mathematics::FreeMapmValues() {
    temps.release();
}

void Mathematics::SetMapmValue(double value, M_APM target) {
    // Widening to long double is exact, so both overloads set the same decimal for the same
    // number.
    SetMapmValue(static_cast<long double>(value), target);
}

void Mathematics::SetMapmValue(long double value, M_APM target) {
    if (!std::isfinite(value)) {
        // Set before the report, because math_exception may throw and the target would then keep
        // its old number.
        m_apm_set_long(target, 0);
        math_exception(FloatingPointOverflow);
        return;
    }
    m_apm_set_string(target, qv::rounded::operandText(value).c_str());
}

bool Mathematics::finiteOperands(long double a, long double b) {
    if (std::isfinite(a) && std::isfinite(b)) {
        return true;
    }
    math_exception(FloatingPointOverflow);
    return false;
}

// Finite operands can still give a result beyond the range of long double, so results are tested
// as well. With nojump set the caller receives 0 instead of an infinity.
long double Mathematics::readBackChecked(long double value) {
    if (std::isfinite(value)) {
        return value;
    }
    math_exception(FloatingPointOverflow);
    return 0;
}

Complex Mathematics::roundedComplex(int operation, Complex a, Complex b) {
    if (!(std::isfinite(a.re) && std::isfinite(a.im) && std::isfinite(b.re) &&
          std::isfinite(b.im))) {
        math_exception(FloatingPointOverflow);
        return {};
    }
    auto op = static_cast<Operation>(operation);
    // Only an exact 0 + 0i counts as zero here; real_div is stricter and also refuses tiny
    // divisors.
    if (op == Operation::Divide && b.re == 0 && b.im == 0) {
        math_exception(DivisionByZero);
        return {};
    }
    // Real operands: the imaginary part of the result is 0 by every operation's rule.
    if (long double re = 0; a.im == 0 && b.im == 0 && qv::rounded::realFast(op, a.re, b.re, re)) {
        return {static_cast<double>(re), 0};
    }
    // Reached by real operands too when realFast declines them. The text path is the last resort
    // and takes whatever complexFast declines.
    qv::rounded::Pair result;
    if (!qv::rounded::complexFast(op, a.re, a.im, b.re, b.im, result)) {
        result = qv::rounded::complexByText(op, a.re, a.im, b.re, b.im, textPathValues());
    }
    return {static_cast<double>(result.re), static_cast<double>(result.im)};
}

Complex Mathematics::complex_add(Complex a, Complex b) {
    // The private helper is declared with an int, so the operation is cast here and cast back in
    // roundedComplex.
    return roundedComplex(static_cast<int>(Operation::Add), a, b);
}

Complex Mathematics::complex_sub(Complex a, Complex b) {
    return roundedComplex(static_cast<int>(Operation::Subtract), a, b);
}

Complex Mathematics::complex_mult(Complex a, Complex b) {
    return roundedComplex(static_cast<int>(Operation::Multiply), a, b);
}

Complex Mathematics::complex_div(Complex a, Complex b) {
    return roundedComplex(static_cast<int>(Operation::Divide), a, b);
}

long double Mathematics::roundedReal(int operation, long double a, long double b,
                                     std::string* text) {
    if (!finiteOperands(a, b)) {
        return 0;
    }
    auto op = static_cast<Operation>(operation);
    long double result = 0;
    // The fast form yields no text, so a caller that asks for one takes the text path even where
    // the fast form would do.
    if (text == nullptr && qv::rounded::realFast(op, a, b, result)) {
        return readBackChecked(result);
    }
    std::string ta = qv::rounded::operandText(a);
    std::string tb = qv::rounded::operandText(b);
    return readBackChecked(
        qv::rounded::realByText(op, ta.c_str(), tb.c_str(), textPathValues(), text));
}

long double Mathematics::real_add(long double a, long double b, std::string* text) {
    return roundedReal(static_cast<int>(Operation::Add), a, b, text);
}

long double Mathematics::real_sub(long double a, long double b, std::string* text) {
    return roundedReal(static_cast<int>(Operation::Subtract), a, b, text);
}

long double Mathematics::real_mult(long double a, long double b, std::string* text) {
    return roundedReal(static_cast<int>(Operation::Multiply), a, b, text);
}

long double Mathematics::real_div(long double a, long double b, std::string* text) {
    // Tested before finiteness, so an infinity divided by 0 reports a division by zero. A NaN
    // divisor fails this comparison and is reported as an overflow by roundedReal.
    if (std::fabs(b) < 1e-307L) {
        math_exception(DivisionByZero);
        return 0;
    }
    return roundedReal(static_cast<int>(Operation::Divide), a, b, text);
}

long double Mathematics::real_abs(long double a, std::string* text) {
    // The 0 is a finite filler for the second operand, so the test depends on a alone.
    if (!finiteOperands(a, 0)) {
        return 0;
    }
    if (text == nullptr) {
        return qv::rounded::absoluteFast(a);
    }
    M_APM const* work = textPathValues();
    // a is known to be finite here, so SetMapmValue cannot report an error of its own.
    SetMapmValue(a, work[0]);
    m_apm_absolute_value(work[1], work[0]);
    return qv::rounded::readBack(work[1], text);
}

long double Mathematics::roundedText(int operation, const std::string& a, const std::string& b,
                                     std::string* text) {
    // The operands are texts and are not tested beforehand; only the result is checked for being
    // finite.
    return readBackChecked(qv::rounded::realByText(static_cast<Operation>(operation), a.c_str(),
                                                   b.c_str(), textPathValues(), text));
}

long double Mathematics::char_add(const std::string& a, const std::string& b, std::string* text) {
    return roundedText(static_cast<int>(Operation::Add), a, b, text);
}

long double Mathematics::char_sub(const std::string& a, const std::string& b, std::string* text) {
    return roundedText(static_cast<int>(Operation::Subtract), a, b, text);
}

long double Mathematics::char_mult(const std::string& a, const std::string& b, std::string* text) {
    return roundedText(static_cast<int>(Operation::Multiply), a, b, text);
}

long double Mathematics::char_div(const std::string& a, const std::string& b, std::string* text) {
    return roundedText(static_cast<int>(Operation::Divide), a, b, text);
}

long double Mathematics::char_abs(const std::string& a, std::string* text) {
    M_APM const* work = textPathValues();
    m_apm_set_string(work[0], a.c_str());
    m_apm_absolute_value(work[1], work[0]);
    return readBackChecked(qv::rounded::readBack(work[1], text));
}

std::string Mathematics::real_string(long double x, int digits) {
    M_APM const* work = textPathValues();
    if (!std::isfinite(x)) {
        // With nojump set the method goes on from this 0 and returns its text, so the error flag
        // is the only sign that x was not finite.
        m_apm_set_long(work[0], 0);
        math_exception(FloatingPointOverflow);
    } else {
        // 61 significant digits decide every rounding up to 50 digits as the exact value
        // would: a long double is never that close to a tie without being one.
        char text[96];
        // to_chars writes no terminator, so one place is kept back for it. A sign, 61 digits, the
        // point and an exponent such as e-4932 take 69 characters, well within the buffer.
        auto written =
            std::to_chars(text, text + sizeof text - 1, x, std::chars_format::scientific, 60);
        *written.ptr = '\0';
        m_apm_set_string(work[0], text);
    }
    // A digit count outside 0 to 50 is clamped, not reported: -1 acts as 0 and 80 as 50.
    return qv::mapmToString(work[0], digits < 0 ? 0 : (digits > 50 ? 50 : digits));
}

long double Mathematics::trunc_toprec(long double x, int n) {
    // This rounds, despite the name: 1.2351 with n = 2 becomes the text of 1.24 and is read back
    // as 1.24. The clamp in real_string applies to n as well.
    return qv::rounded::readText(real_string(x, n).c_str());
}

int Mathematics::numsigfig(long double x) {
    std::string text = real_string(x, 14);
    std::string digits;
    // Stops at the E so that exponent digits are not counted; the sign and the point are skipped.
    // 120.5 gives the digits 120500000000000, whose last nonzero digit has index 3, so the answer
    // is 4.
    for (char c : text.substr(0, text.find('E'))) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    size_t last = digits.find_last_not_of('0');
    // Zero has no nonzero digit and counts as one significant digit.
    return last == std::string::npos ? 1 : static_cast<int>(last) + 1;
}
