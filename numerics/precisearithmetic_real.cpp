// The real families of the number library: R (doubles) and XR (decimal texts).
#include "numerics/precisearithmetic_work.h"

#include <cctype>
#include <cmath>

using mpa::work;

namespace {

// An operation on decimal numbers: writes the result, answers 0 or an error number.
using Unary = int (*)(M_APM result, M_APM x);
using Binary = int (*)(M_APM result, M_APM x, M_APM y);
using Test = int (*)(M_APM x, M_APM y);

// Loads a small whole number into a decimal one, for callers that need a constant such as 1, 2 or
// 10 as an operand.
void setLong(M_APM target, long value) {
    m_apm_set_long(target, value);
}

// Compares through scratch2: the constant is written there first, so x must not be scratch2
// itself, and whatever an operation kept in scratch2 is lost. The answer is negative, zero or
// positive, as x lies below, at or above the value.
int compareWith(M_APM x, long value) {
    setLong(work().scratch2, value);
    return m_apm_compare(x, work().scratch2);
}

int opAbs(M_APM r, M_APM x) {
    m_apm_absolute_value(r, x);
    return 0;
}
int opSum(M_APM r, M_APM x, M_APM y) {
    m_apm_add(r, x, y);
    return 0;
}
int opDiff(M_APM r, M_APM x, M_APM y) {
    m_apm_subtract(r, x, y);
    return 0;
}
int opProd(M_APM r, M_APM x, M_APM y) {
    m_apm_multiply(r, x, y);
    return 0;
}
// The zero divisor is caught here, so the library division runs only with a usable one. The
// quotient of an endless fraction such as 1/3 is cut at the current scale.
int opDiv(M_APM r, M_APM x, M_APM y) {
    if (m_apm_sign(y) == 0) {
        return 1;
    }
    m_apm_divide(r, mpa::scale(), x, y);
    return 0;
}
// The quotient is cut toward zero, not floored: -7 by 3 gives -2. It is exact, so no scale is
// passed.
int opIdiv(M_APM r, M_APM x, M_APM y) {
    if (m_apm_sign(y) == 0) {
        return 1;
    }
    m_apm_integer_divide(r, x, y);
    return 0;
}
int opMod(M_APM r, M_APM x, M_APM y) {
    if (m_apm_sign(y) == 0) {
        return 1;
    }
    // The library delivers quotient and remainder together; the quotient goes to scratch1 and is
    // dropped. As the quotient is cut toward zero, the remainder takes the sign of x: -7 by 3
    // gives -2 and leaves -1.
    m_apm_integer_div_rem(work().scratch1, r, x, y);
    return 0;
}
int opSqr(M_APM r, M_APM x) {
    m_apm_multiply(r, x, x);
    return 0;
}
// A general power is worked out through the logarithm of x, so x must be above zero. Zero and
// negative bases get error 2 even when y is whole: -2 to the power 3 has a value in integerPower,
// but not here.
int opPow(M_APM r, M_APM x, M_APM y) {
    if (m_apm_sign(x) <= 0) {
        return 2;
    }
    m_apm_pow(r, mpa::scale(), x, y);
    return 0;
}
int opSqrt(M_APM r, M_APM x) {
    if (m_apm_sign(x) < 0) {
        return 2;
    }
    m_apm_sqrt(r, mpa::scale(), x);
    return 0;
}
int opNeg(M_APM r, M_APM x) {
    m_apm_negate(r, x);
    return 0;
}
int opInv(M_APM r, M_APM x) {
    if (m_apm_sign(x) == 0) {
        return 2;
    }
    m_apm_reciprocal(r, mpa::scale(), x);
    return 0;
}
int opExp(M_APM r, M_APM x) {
    m_apm_exp(r, mpa::scale(), x);
    return 0;
}
// Shared by opExp10 and opExp2. The base occupies scratch1 during the call, so x must not be
// scratch1; the callers pass a working operand. A positive base has a power for every exponent, so
// there is nothing to reject.
int powerOf(long base, M_APM r, M_APM x) {
    setLong(work().scratch1, base);
    m_apm_pow(r, mpa::scale(), work().scratch1, x);
    return 0;
}
int opExp10(M_APM r, M_APM x) {
    return powerOf(10, r, x);
}
int opExp2(M_APM r, M_APM x) {
    return powerOf(2, r, x);
}
int opLog(M_APM r, M_APM x) {
    if (m_apm_sign(x) <= 0) {
        return 2;
    }
    m_apm_log(r, mpa::scale(), x);
    return 0;
}
int opLog10(M_APM r, M_APM x) {
    if (m_apm_sign(x) <= 0) {
        return 2;
    }
    m_apm_log10(r, mpa::scale(), x);
    return 0;
}
int opLog2(M_APM r, M_APM x) {
    if (m_apm_sign(x) <= 0) {
        return 2;
    }
    // The logarithm is a quotient of two natural ones, ln x / ln 2. Both carry three more places
    // than the result, so that their own rounding errors stay small beside the last place kept by
    // the division.
    const int digits = mpa::scale() + 3;
    m_apm_log(work().scratch1, digits, x);
    setLong(work().scratch2, 2);
    // r serves as a middle store here: ln 2 is computed from scratch2 into r and then copied back
    // over scratch2, which frees r for the quotient. For x = 8 the division is 2.0794... /
    // 0.6931..., that is 3.
    m_apm_log(r, digits, work().scratch2);
    m_apm_copy(work().scratch2, r);
    m_apm_divide(r, mpa::scale(), work().scratch1, work().scratch2);
    return 0;
}
int opSin(M_APM r, M_APM x) {
    m_apm_sin(r, mpa::scale(), x);
    return 0;
}
int opCos(M_APM r, M_APM x) {
    m_apm_cos(r, mpa::scale(), x);
    return 0;
}
// The tangent is the sine over the cosine, so the cosine is worked out first, only to be tested:
// where it comes out as zero the tangent has no value, and the answer is error 2.
int opTan(M_APM r, M_APM x) {
    m_apm_cos(work().scratch1, mpa::scale(), x);
    if (m_apm_sign(work().scratch1) == 0) {
        return 2;
    }
    m_apm_tan(r, mpa::scale(), x);
    return 0;
}
// Domain test for opAsin and opAcos; -1 and 1 themselves pass. It overwrites both scratch numbers,
// scratch1 with the absolute value and scratch2 inside compareWith, so nothing may be kept in them
// across the call.
bool beyondOne(M_APM x) {
    m_apm_absolute_value(work().scratch1, x);
    return compareWith(work().scratch1, 1) > 0;
}
int opAsin(M_APM r, M_APM x) {
    if (beyondOne(x)) {
        return 2;
    }
    m_apm_arcsin(r, mpa::scale(), x);
    return 0;
}
int opAcos(M_APM r, M_APM x) {
    if (beyondOne(x)) {
        return 2;
    }
    m_apm_arccos(r, mpa::scale(), x);
    return 0;
}
int opAtan(M_APM r, M_APM x) {
    m_apm_arctan(r, mpa::scale(), x);
    return 0;
}
int opSinh(M_APM r, M_APM x) {
    m_apm_sinh(r, mpa::scale(), x);
    return 0;
}
int opCosh(M_APM r, M_APM x) {
    m_apm_cosh(r, mpa::scale(), x);
    return 0;
}
int opTanh(M_APM r, M_APM x) {
    m_apm_tanh(r, mpa::scale(), x);
    return 0;
}
int opAsinh(M_APM r, M_APM x) {
    m_apm_arcsinh(r, mpa::scale(), x);
    return 0;
}
int opAcosh(M_APM r, M_APM x) {
    // The inverse hyperbolic cosine begins at 1, where it is 0, so 1 itself is accepted and only
    // smaller values are refused.
    if (compareWith(x, 1) < 0) {
        return 2;
    }
    m_apm_arccosh(r, mpa::scale(), x);
    return 0;
}
int opAtanh(M_APM r, M_APM x) {
    m_apm_absolute_value(work().scratch1, x);
    // Unlike beyondOne, this test also refuses -1 and 1, because the function runs off to infinity
    // there.
    if (compareWith(work().scratch1, 1) >= 0) {
        return 2;
    }
    m_apm_arctanh(r, mpa::scale(), x);
    return 0;
}
int opFloor(M_APM r, M_APM x) {
    m_apm_floor(r, x);
    return 0;
}
int opCeil(M_APM r, M_APM x) {
    m_apm_ceil(r, x);
    return 0;
}
int opRound(M_APM r, M_APM x) {
    // Halves go away from zero.
    setLong(work().scratch2, 1);
    // Dividing by 1 splits x into its whole part in r and its fraction in scratch1, and the
    // fraction keeps the sign of x. So 2.5 gives 2 and 0.5, then 3; -2.5 gives -2 and -0.5, then
    // -3; 2.4 stays at 2. The two limits are the working numbers that mpa_start fills.
    m_apm_integer_div_rem(r, work().scratch1, x, work().scratch2);
    if (m_apm_compare(work().scratch1, work().half) >= 0) {
        // scratch2 still holds the 1 used as divisor and now serves as the step. The sum is built
        // in scratch1, whose fraction is no longer needed, and then copied to r.
        m_apm_add(work().scratch1, r, work().scratch2);
        m_apm_copy(r, work().scratch1);
    } else if (m_apm_compare(work().scratch1, work().minusHalf) <= 0) {
        m_apm_subtract(work().scratch1, r, work().scratch2);
        m_apm_copy(r, work().scratch1);
    }
    return 0;
}
int opFix(M_APM r, M_APM x) {
    setLong(work().scratch2, 1);
    m_apm_integer_divide(r, x, work().scratch2);
    return 0;
}
int opFrac(M_APM r, M_APM x) {
    setLong(work().scratch2, 1);
    m_apm_integer_div_rem(work().scratch1, r, x, work().scratch2);
    return 0;
}

// The tests share one signature so that realTest and textTest can run them all. The tests against
// zero leave their second operand unnamed and never read it.
int testIs0(M_APM x, M_APM) {
    return m_apm_sign(x) == 0;
}
int testNot0(M_APM x, M_APM) {
    return m_apm_sign(x) != 0;
}
int testEq(M_APM x, M_APM y) {
    return m_apm_compare(x, y) == 0;
}
int testNeq(M_APM x, M_APM y) {
    return m_apm_compare(x, y) != 0;
}
int testGt(M_APM x, M_APM y) {
    return m_apm_compare(x, y) > 0;
}
int testGe(M_APM x, M_APM y) {
    return m_apm_compare(x, y) >= 0;
}
int testLt(M_APM x, M_APM y) {
    return m_apm_compare(x, y) < 0;
}
int testLe(M_APM x, M_APM y) {
    return m_apm_compare(x, y) <= 0;
}

// Path of the one-operand double functions: convert into x1, let the operation write u, convert u
// back. A failed conversion has already set its error in fromDouble, so only operation codes are
// reported here, under the public name. Since 0 is also a valid result, callers must look at
// mpa_errno to tell a failure; success does not reset it.
double real1(const char* name, double x, Unary op) {
    mpa::Work& w = work();
    if (!mpa::fromDouble(w.x1, x)) {
        return 0;
    }
    if (const int code = op(w.u, w.x1)) {
        mpa::fail(name, code);
        return 0;
    }
    return mpa::toDouble(w.u);
}

// The two-operand counterpart of real1. The operands are read in order, and a failure of the first
// leaves the second unread, so one bad call sets one error.
double real2(const char* name, double x, double y, Binary op) {
    mpa::Work& w = work();
    if (!mpa::fromDouble(w.x1, x) || !mpa::fromDouble(w.x2, y)) {
        return 0;
    }
    if (const int code = op(w.u, w.x1, w.x2)) {
        mpa::fail(name, code);
        return 0;
    }
    return mpa::toDouble(w.u);
}

// Yields 1 or 0 from the test. An infinity or NaN as operand also yields 0, whichever test was
// asked for, so a 0 means "no" only when no error was set.
int realTest(double x, double y, Test test) {
    mpa::Work& w = work();
    if (!mpa::fromDouble(w.x1, x) || !mpa::fromDouble(w.x2, y)) {
        return 0;
    }
    return test(w.x1, w.x2);
}

// The text counterpart of real1, with null as the sign of failure, so that here a result of zero
// cannot be mistaken for an error. The text returned is allocated and belongs to the caller, who
// releases it with str_free.
char* text1(const char* name, const char* x, Unary op) {
    mpa::Work& w = work();
    if (!mpa::fromText(w.x1, x)) {
        return nullptr;
    }
    if (const int code = op(w.u, w.x1)) {
        mpa::fail(name, code);
        return nullptr;
    }
    return mpa::toText(w.u);
}

char* text2(const char* name, const char* x, const char* y, Binary op) {
    mpa::Work& w = work();
    if (!mpa::fromText(w.x1, x) || !mpa::fromText(w.x2, y)) {
        return nullptr;
    }
    if (const int code = op(w.u, w.x1, w.x2)) {
        mpa::fail(name, code);
        return nullptr;
    }
    return mpa::toText(w.u);
}

int textTest(const char* x, const char* y, Test test) {
    mpa::Work& w = work();
    if (!mpa::fromText(w.x1, x) || (y != nullptr && !mpa::fromText(w.x2, y))) {
        return 0;
    }
    return test(w.x1, w.x2);
}

// The range guards of the double forms: 0 when the value passes, else the error number.
int guard(double value, double above, double below, int belowCode) {
    // Both limits belong to the allowed range: with limits 308 and -307, the value 308 passes and
    // 309 gives 5. A NaN fails both comparisons and passes with 0; fromDouble then refuses it with
    // error 6.
    if (value > above) {
        return 5;
    }
    if (value < below) {
        return belowCode;
    }
    return 0;
}

// True means that the error is already set and the caller must return at once without calculating.
bool guarded(const char* name, int code) {
    if (code != 0) {
        mpa::fail(name, code);
        return true;
    }
    return false;
}

// x to the integer power n; 0 to a power below 1 has no value.
int integerPower(M_APM r, M_APM x, int n) {
    // This comes first because a negative power needs the reciprocal of x. Zero to the power 0 is
    // refused here as well; zero to the power 2 goes on and gives 0.
    if (m_apm_sign(x) == 0 && n < 1) {
        return 3;
    }
    m_apm_integer_pow(r, mpa::scale(), x, n);
    return 0;
}

// The n-th root of a positive x.
int nthRoot(M_APM r, M_APM x, int n) {
    // The root is taken as x to the power 1/n, so n must be tested before the reciprocal. A
    // negative n is allowed: x = 4 with n = -2 becomes 4 to the power -0.5, which is 0.5. Because
    // of the power, a negative x is refused for odd n too: -8 with n = 3 gives error 2.
    if (n == 0) {
        return 3;
    }
    if (m_apm_sign(x) <= 0) {
        return 2;
    }
    setLong(work().scratch2, n);
    // 1/n is often an endless fraction, and its error is magnified by the logarithm of x in the
    // power. Ten extra places keep that small: at scale 18 the reciprocal is taken with 28.
    m_apm_reciprocal(work().scratch1, mpa::scale() + 10, work().scratch2);
    m_apm_pow(r, mpa::scale(), x, work().scratch1);
    return 0;
}

// Follows real1, but hands the whole number straight to the operation, so the same path serves
// integerPower and nthRoot.
double realWithInt(const char* name, double x, int n, int (*op)(M_APM, M_APM, int)) {
    mpa::Work& w = work();
    if (!mpa::fromDouble(w.x1, x)) {
        return 0;
    }
    if (const int code = op(w.u, w.x1, n)) {
        mpa::fail(name, code);
        return 0;
    }
    return mpa::toDouble(w.u);
}

char* textWithInt(const char* name, const char* x, int n, int (*op)(M_APM, M_APM, int)) {
    mpa::Work& w = work();
    if (!mpa::fromText(w.x1, x)) {
        return nullptr;
    }
    if (const int code = op(w.u, w.x1, n)) {
        mpa::fail(name, code);
        return nullptr;
    }
    return mpa::toText(w.u);
}

} // namespace

// ---- R ----
double Rabs(double x) {
    return real1("Rabs", x, opAbs);
}
double Rsum(double x, double y) {
    return real2("Rsum", x, y, opSum);
}
double Rdiff(double x, double y) {
    return real2("Rdiff", x, y, opDiff);
}
double Rprod(double x, double y) {
    return real2("Rprod", x, y, opProd);
}
double Rdiv(double x, double y) {
    return real2("Rdiv", x, y, opDiv);
}
double Ridiv(double x, double y) {
    return real2("Ridiv", x, y, opIdiv);
}
double Rmod(double x, double y) {
    return real2("Rmod", x, y, opMod);
}
double Ripow(double x, int n) {
    // t estimates the decimal exponent of the result, so that powers outside the double range are
    // refused before the decimal work: 10 to the power 400 has t = 400 and gives 5, 10 to the
    // power -310 has t = -310 and gives 4. Zero has no logarithm; it gets t = 0 and leaves the
    // decision to integerPower.
    const double t = x == 0 ? 0 : n * std::log10(std::fabs(x));
    if (guarded("Ripow", guard(t, 308, -307, 4))) {
        return 0;
    }
    return realWithInt("Ripow", x, n, integerPower);
}
double Rsqr(double x) {
    return real1("Rsqr", x, opSqr);
}
double Rpow(double x, double y) {
    // A base that is not positive gets t = 0 and passes the guard, so that opPow can report it as
    // out of domain instead of a misleading range error.
    const double t = x > 0 ? y * std::log10(x) : 0;
    if (guarded("Rpow", guard(t, 308, -307, 4))) {
        return 0;
    }
    return real2("Rpow", x, y, opPow);
}
double Rroot(double x, int n) {
    return realWithInt("Rroot", x, n, nthRoot);
}
double Rsqrt(double x) {
    return real1("Rsqrt", x, opSqrt);
}
int Ris0(double x) {
    return realTest(x, 0, testIs0);
}
int Rnot0(double x) {
    return realTest(x, 0, testNot0);
}
int Req(double x, double y) {
    return realTest(x, y, testEq);
}
int Rneq(double x, double y) {
    return realTest(x, y, testNeq);
}
int Rgt(double x, double y) {
    return realTest(x, y, testGt);
}
int Rge(double x, double y) {
    return realTest(x, y, testGe);
}
int Rlt(double x, double y) {
    return realTest(x, y, testLt);
}
int Rle(double x, double y) {
    return realTest(x, y, testLe);
}
double Rneg(double x) {
    return real1("Rneg", x, opNeg);
}
double Rinv(double x) {
    return real1("Rinv", x, opInv);
}
double Rexp(double x) {
    // The limits lie inside the double range: the exponential of 708 is about 3.0e307, and that of
    // -706 about 2.4e-307. Above gives overflow, below gives underflow.
    return guarded("Rexp", guard(x, 708, -706, 4)) ? 0 : real1("Rexp", x, opExp);
}
double Rexp10(double x) {
    return guarded("Rexp10", guard(x, 308, -307, 4)) ? 0 : real1("Rexp10", x, opExp10);
}
double Rexp2(double x) {
    // The exponent is judged directly in base 2: 2 to the power 1022 is about 4.5e307, and 2 to
    // the power -1019 about 1.8e-307.
    return guarded("Rexp2", guard(x, 1022, -1019, 4)) ? 0 : real1("Rexp2", x, opExp2);
}
double Rlog(double x) {
    return real1("Rlog", x, opLog);
}
double Rlog10(double x) {
    return real1("Rlog10", x, opLog10);
}
double Rlog2(double x) {
    return real1("Rlog2", x, opLog2);
}
double Rsin(double x) {
    return real1("Rsin", x, opSin);
}
double Rcos(double x) {
    return real1("Rcos", x, opCos);
}
double Rtan(double x) {
    return real1("Rtan", x, opTan);
}
double Rasin(double x) {
    return real1("Rasin", x, opAsin);
}
double Racos(double x) {
    return real1("Racos", x, opAcos);
}
double Ratan(double x) {
    return real1("Ratan", x, opAtan);
}
double Rsinh(double x) {
    // Both ends give overflow (5), as hyperbolic sine and cosine grow in size toward either side:
    // for x = -800 the result is huge, not tiny.
    return guarded("Rsinh", guard(x, 708, -706, 5)) ? 0 : real1("Rsinh", x, opSinh);
}
double Rcosh(double x) {
    return guarded("Rcosh", guard(x, 708, -706, 5)) ? 0 : real1("Rcosh", x, opCosh);
}
double Rtanh(double x) {
    return real1("Rtanh", x, opTanh);
}
double Rasinh(double x) {
    return real1("Rasinh", x, opAsinh);
}
double Racosh(double x) {
    return real1("Racosh", x, opAcosh);
}
double Ratanh(double x) {
    return real1("Ratanh", x, opAtanh);
}
double Rfloor(double x) {
    return real1("Rfloor", x, opFloor);
}
double Rceil(double x) {
    return real1("Rceil", x, opCeil);
}
double Rround(double x) {
    return real1("Rround", x, opRound);
}
double Rfix(double x) {
    return real1("Rfix", x, opFix);
}
double Rfrac(double x) {
    return real1("Rfrac", x, opFrac);
}

// ---- XR ----
int XRisvalid(const char* x) {
    // Accepts one leading minus, digits and at most one point, with at least one digit somewhere.
    // So "-.5" and "5." pass, while "", "-", "+5", "1e3" and texts with blanks do not. fromText
    // relies on this before it hands a text to the decimal library.
    if (x == nullptr) {
        return 0;
    }
    const char* c = x;
    if (*c == '-') {
        ++c;
    }
    int digits = 0;
    bool point = false;
    for (; *c != '\0'; ++c) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // may hold.
        if (std::isdigit(static_cast<unsigned char>(*c))) {
            ++digits;
        } else if (*c == '.' && !point) {
            point = true;
        } else {
            return 0;
        }
    }
    return digits > 0 ? 1 : 0;
}

// Counts the digits before the point, without the sign: "-123.45" gives 3. A text that begins with
// the point counts as if a 0 stood before it, so ".5" gives 1. The text is not validated; counting
// stops at the first other character.
int XRlength(const char* x) {
    if (x == nullptr) {
        return -1;
    }
    const char* c = x;
    if (*c == '-') {
        ++c;
    }
    if (*c == '.') {
        return 1;
    }
    int length = 0;
    while (std::isdigit(static_cast<unsigned char>(*c))) {
        ++length;
        ++c;
    }
    return length;
}

// Counts the digits written after the point, trailing zeros included: "1.250" gives 3, "5." and
// "5" give 0. This concerns the text alone and has nothing to do with the library's scale setting.
int XRscale(const char* x) {
    if (x == nullptr) {
        return -1;
    }
    const char* point = x;
    while (*point != '\0' && *point != '.') {
        ++point;
    }
    if (*point == '\0') {
        return 0;
    }
    int scale = 0;
    for (const char* c = point + 1; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        ++scale;
    }
    return scale;
}

char* XRabs(const char* x) {
    return text1("XRabs", x, opAbs);
}
char* XRsum(const char* x, const char* y) {
    return text2("XRsum", x, y, opSum);
}
char* XRdiff(const char* x, const char* y) {
    return text2("XRdiff", x, y, opDiff);
}
char* XRprod(const char* x, const char* y) {
    return text2("XRprod", x, y, opProd);
}
char* XRdiv(const char* x, const char* y) {
    return text2("XRdiv", x, y, opDiv);
}
char* XRidiv(const char* x, const char* y) {
    return text2("XRidiv", x, y, opIdiv);
}
char* XRmod(const char* x, const char* y) {
    return text2("XRmod", x, y, opMod);
}
// No range guard is needed, as the result never becomes a double: 10 to the power 400 comes back
// as a text of 401 digits, where Ripow stops with error 5.
char* XRipow(const char* x, int n) {
    return textWithInt("XRipow", x, n, integerPower);
}
char* XRsqr(const char* x) {
    return text1("XRsqr", x, opSqr);
}
char* XRpow(const char* x, const char* y) {
    return text2("XRpow", x, y, opPow);
}
char* XRroot(const char* x, int n) {
    return textWithInt("XRroot", x, n, nthRoot);
}
char* XRsqrt(const char* x) {
    return text1("XRsqrt", x, opSqrt);
}
// No second text is passed, so only x is converted.
int XRis0(const char* x) {
    return textTest(x, nullptr, testIs0);
}
int XRnot0(const char* x) {
    return textTest(x, nullptr, testNot0);
}
// The comparison is by value and not by characters: "1.50" equals "1.5", and "-0" equals "0".
int XReq(const char* x, const char* y) {
    return textTest(x, y, testEq);
}
int XRneq(const char* x, const char* y) {
    return textTest(x, y, testNeq);
}
int XRgt(const char* x, const char* y) {
    return textTest(x, y, testGt);
}
int XRge(const char* x, const char* y) {
    return textTest(x, y, testGe);
}
int XRlt(const char* x, const char* y) {
    return textTest(x, y, testLt);
}
int XRle(const char* x, const char* y) {
    return textTest(x, y, testLe);
}
char* XRneg(const char* x) {
    return text1("XRneg", x, opNeg);
}
char* XRinv(const char* x) {
    return text1("XRinv", x, opInv);
}
// The argument goes to opExp without the limits that Rexp sets, since a text result is not bound
// to the double range. The same holds for the other exponentials and for XRsinh and XRcosh.
char* XRexp(const char* x) {
    return text1("XRexp", x, opExp);
}
char* XRexp10(const char* x) {
    return text1("XRexp10", x, opExp10);
}
char* XRexp2(const char* x) {
    return text1("XRexp2", x, opExp2);
}
char* XRlog(const char* x) {
    return text1("XRlog", x, opLog);
}
char* XRlog10(const char* x) {
    return text1("XRlog10", x, opLog10);
}
char* XRlog2(const char* x) {
    return text1("XRlog2", x, opLog2);
}
char* XRsin(const char* x) {
    return text1("XRsin", x, opSin);
}
char* XRcos(const char* x) {
    return text1("XRcos", x, opCos);
}
char* XRtan(const char* x) {
    return text1("XRtan", x, opTan);
}
char* XRasin(const char* x) {
    return text1("XRasin", x, opAsin);
}
char* XRacos(const char* x) {
    return text1("XRacos", x, opAcos);
}
char* XRatan(const char* x) {
    return text1("XRatan", x, opAtan);
}
char* XRsinh(const char* x) {
    return text1("XRsinh", x, opSinh);
}
char* XRcosh(const char* x) {
    return text1("XRcosh", x, opCosh);
}
char* XRtanh(const char* x) {
    return text1("XRtanh", x, opTanh);
}
char* XRasinh(const char* x) {
    return text1("XRasinh", x, opAsinh);
}
char* XRacosh(const char* x) {
    return text1("XRacosh", x, opAcosh);
}
char* XRatanh(const char* x) {
    return text1("XRatanh", x, opAtanh);
}
// This and the next four differ most for negative values: "-2.7" gives -3 here, -2 with XRceil, -3
// with XRround, -2 with XRfix and -0.7 with XRfrac.
char* XRfloor(const char* x) {
    return text1("XRfloor", x, opFloor);
}
char* XRceil(const char* x) {
    return text1("XRceil", x, opCeil);
}
char* XRround(const char* x) {
    return text1("XRround", x, opRound);
}
char* XRfix(const char* x) {
    return text1("XRfix", x, opFix);
}
char* XRfrac(const char* x) {
    return text1("XRfrac", x, opFrac);
}
