// The complex families of the number library: C (pairs of doubles) and XC (pairs of decimal
// texts), computed by the complex layer.
#include "numerics/precisearithmetic_work.h"

#include "numerics/decimalcomplex/decimalcomplex.h"

#include <cmath>
#include <new>

using mpa::work;

namespace {

// A complex operation: result (rr, ri) from z = (x, y) and w = (u, v); 0 or an error number.
using Binary = int (*)(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v);
using Unary = int (*)(M_APM rr, M_APM ri, M_APM x, M_APM y);
using Test = int (*)(M_APM x, M_APM y, M_APM u, M_APM v);

// Asked anew at each use, so an operation takes the scale in force when it runs. It is passed to
// the layer functions that need a digit count; sums, products, squares and whole-number rounding
// go without one.
int d() {
    return mpa::scale();
}

// Turns the layer's negative result into this library's error number; 0 or above counts as
// success. The callers pass 1 for the division family, 2 for one-operand functions that can fail
// and 3 for powers and roots. For instance, a layer result of -1 from a division becomes 1.
int failsWith(int layerResult, int code) {
    return layerResult < 0 ? code : 0;
}

// Cannot report an error, so it returns 0 just to fit the Binary signature that complex2 and
// texts2 call through.
int opAdd(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    m_apmc_add(rr, ri, x, y, u, v);
    return 0;
}
int opSub(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    m_apmc_sub(rr, ri, x, y, u, v);
    return 0;
}
int opMul(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    m_apmc_mul(rr, ri, x, y, u, v);
    return 0;
}
// A negative layer result is reported as error 1, and the caller then drops whatever stands in rr
// and ri.
int opDiv(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_div(rr, ri, d(), x, y, u, v), 1);
}
int opIdiv(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_idiv(rr, ri, d(), x, y, u, v), 1);
}
int opMod(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_mod(rr, ri, d(), x, y, u, v), 1);
}
int opGdiv(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_gdiv(rr, ri, d(), x, y, u, v), 1);
}
int opGmod(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_gmod(rr, ri, d(), x, y, u, v), 1);
}
// Shares code 3 with integerPower and kthRoot, so the three ways to a power or root report failure
// alike.
int opPow(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    return failsWith(m_apmc_pow(rr, ri, d(), x, y, u, v), 3);
}

int opSqr(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_sqr(rr, ri, x, y);
    return 0;
}
int opSqrt(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_sqrt(rr, ri, d(), x, y);
    return 0;
}
// Serves the text family alone; Cneg flips the signs of its doubles directly.
int opNeg(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apm_negate(rr, x);
    m_apm_negate(ri, y);
    return 0;
}
// Uses code 2 although it divides, because it takes one operand and follows the one-operand
// functions rather than opDiv.
int opInv(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_reciprocal(rr, ri, d(), x, y), 2);
}
int opExp(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_exp(rr, ri, d(), x, y);
    return 0;
}
int opExp10(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_exp10(rr, ri, d(), x, y);
    return 0;
}
int opExp2(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_exp2(rr, ri, d(), x, y);
    return 0;
}
int opLog(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_log(rr, ri, d(), x, y), 2);
}
int opLog10(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_log10(rr, ri, d(), x, y), 2);
}
int opLog2(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_log2(rr, ri, d(), x, y), 2);
}
int opSin(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_sin(rr, ri, d(), x, y);
    return 0;
}
int opCos(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_cos(rr, ri, d(), x, y);
    return 0;
}
int opTan(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_tan(rr, ri, d(), x, y), 2);
}
int opAsin(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_arcsin(rr, ri, d(), x, y);
    return 0;
}
int opAcos(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_arccos(rr, ri, d(), x, y);
    return 0;
}
int opAtan(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_arctan(rr, ri, d(), x, y), 2);
}
int opSinh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_sinh(rr, ri, d(), x, y);
    return 0;
}
int opCosh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_cosh(rr, ri, d(), x, y);
    return 0;
}
int opTanh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_tanh(rr, ri, d(), x, y), 2);
}
int opAsinh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_arcsinh(rr, ri, d(), x, y);
    return 0;
}
int opAcosh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_arccosh(rr, ri, d(), x, y);
    return 0;
}
int opAtanh(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    return failsWith(m_apmc_arctanh(rr, ri, d(), x, y), 2);
}
// This and the next four work on the digits already present, so they pass no scale and cannot
// fail.
int opFloor(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_floor(rr, ri, x, y);
    return 0;
}
int opCeil(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_ceil(rr, ri, x, y);
    return 0;
}
int opRound(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_round(rr, ri, x, y);
    return 0;
}
int opFix(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_fix(rr, ri, x, y);
    return 0;
}
int opFrac(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_frac(rr, ri, x, y);
    return 0;
}

// Compares real parts only; the imaginary parts are unnamed because they play no role. With z =
// (2, -5) and w = (1, 9) the result is 1. The parameters must stay, as testC and testXC pass four
// numbers to each test.
int testRgt(M_APM x, M_APM, M_APM u, M_APM) {
    return m_apm_compare(x, u) > 0;
}
int testRge(M_APM x, M_APM, M_APM u, M_APM) {
    return m_apm_compare(x, u) >= 0;
}
int testRlt(M_APM x, M_APM, M_APM u, M_APM) {
    return m_apm_compare(x, u) < 0;
}
int testRle(M_APM x, M_APM, M_APM u, M_APM) {
    return m_apm_compare(x, u) <= 0;
}

// What the C functions return after an error. It is also a valid result, so the value alone does
// not tell a caller that something failed.
const Cnum zero = {0, 0};
// What the XC functions return after an error. Unlike the zero pair it cannot be mistaken for a
// number, and XCnull recognises it.
const XCnum noTexts = {nullptr, nullptr};

// Stops at the first part that cannot be converted, leaving y as it was; callers must not use
// either number after a false.
bool readC(Cnum z, M_APM x, M_APM y) {
    return mpa::fromDouble(x, z.re) && mpa::fromDouble(y, z.im);
}

bool readXC(XCnum z, M_APM x, M_APM y) {
    return mpa::fromText(x, z.re) && mpa::fromText(y, z.im);
}

// Converts the result that an operation left in work().u and work().v, so it must run before
// another operation reuses those two.
Cnum resultC() {
    // The error number has to be saved before the conversions, since it is the only way to tell a
    // new error 7 from one that was already set.
    const int before = mpa_errno;
    Cnum out = {mpa::toDouble(work().u), mpa::toDouble(work().v)};
    // Only an error 7 raised by these two conversions turns the result into zero. If 7 was already
    // set on entry, the converted pair is returned, so an old error does not wipe out a good
    // result.
    if (mpa_errno == 7 && before != 7) {
        return zero;
    }
    return out;
}

// The caller owns both returned texts and releases them with XCfree.
XCnum resultXC() {
    XCnum out = {mpa::toText(work().u), mpa::toText(work().v)};
    // A pair is returned whole or not at all: if just one text could be made, it is freed and both
    // fields become null.
    if (out.re == nullptr || out.im == nullptr) {
        XCfree(&out);
    }
    return out;
}

// Common path of the one-operand C functions: read into the shared work numbers, run op, report
// its error under the public name, convert back. Operands go to x1 and y1 and results to u and v,
// so op does not write over its own input.
Cnum complex1(const char* name, Cnum z, Unary op) {
    mpa::Work& w = work();
    if (!readC(z, w.x1, w.y1)) {
        return zero;
    }
    // A nonzero code ends the call here, before resultC could convert unfinished contents of u and
    // v.
    if (const int code = op(w.u, w.v, w.x1, w.y1)) {
        mpa::fail(name, code);
        return zero;
    }
    return resultC();
}

// As complex1, with the second operand in x2 and y2. Both operands are read before op runs, so a
// bad second operand stops the call without any arithmetic.
Cnum complex2(const char* name, Cnum z, Cnum s, Binary op) {
    mpa::Work& w = work();
    if (!readC(z, w.x1, w.y1) || !readC(s, w.x2, w.y2)) {
        return zero;
    }
    if (const int code = op(w.u, w.v, w.x1, w.y1, w.x2, w.y2)) {
        mpa::fail(name, code);
        return zero;
    }
    return resultC();
}

// The counterpart of complex1 for texts. It runs the same op functions, so both families share one
// computation and differ only in reading, converting and range checks.
XCnum texts1(const char* name, XCnum z, Unary op) {
    mpa::Work& w = work();
    if (!readXC(z, w.x1, w.y1)) {
        return noTexts;
    }
    if (const int code = op(w.u, w.v, w.x1, w.y1)) {
        mpa::fail(name, code);
        return noTexts;
    }
    return resultXC();
}

XCnum texts2(const char* name, XCnum z, XCnum s, Binary op) {
    mpa::Work& w = work();
    if (!readXC(z, w.x1, w.y1) || !readXC(s, w.x2, w.y2)) {
        return noTexts;
    }
    if (const int code = op(w.u, w.v, w.x1, w.y1, w.x2, w.y2)) {
        mpa::fail(name, code);
        return noTexts;
    }
    return resultXC();
}

// Returns 0 both when the test is false and when an operand cannot be read. This holds for the
// negative tests too: Cneq gives 0 for an unreadable operand.
int testC(Cnum z, Cnum s, Test test) {
    mpa::Work& w = work();
    if (!readC(z, w.x1, w.y1) || !readC(s, w.x2, w.y2)) {
        return 0;
    }
    return test(w.x1, w.y1, w.x2, w.y2);
}

int testXC(XCnum z, XCnum s, Test test) {
    mpa::Work& w = work();
    if (!readXC(z, w.x1, w.y1) || !readXC(s, w.x2, w.y2)) {
        return 0;
    }
    return test(w.x1, w.y1, w.x2, w.y2);
}

// Integer power and root carry int arguments besides z.
int integerPower(M_APM rr, M_APM ri, M_APM x, M_APM y, int n, int) {
    // The unnamed last parameter exists only to match WithInts; complexInts and textsInts always
    // pass two integers.
    return failsWith(m_apmc_ipow(rr, ri, d(), x, y, n), 3);
}
int kthRoot(M_APM rr, M_APM ri, M_APM x, M_APM y, int k, int n) {
    return failsWith(m_apmc_root(rr, ri, d(), x, y, k, n), 3);
}
using WithInts = int (*)(M_APM, M_APM, M_APM, M_APM, int, int);

// For a power, k carries the exponent and n is an unused 0: Cipow(z, 3) arrives as k = 3, n = 0.
// For a root both are handed on in the caller's order.
Cnum complexInts(const char* name, Cnum z, int k, int n, WithInts op) {
    mpa::Work& w = work();
    if (!readC(z, w.x1, w.y1)) {
        return zero;
    }
    if (const int code = op(w.u, w.v, w.x1, w.y1, k, n)) {
        mpa::fail(name, code);
        return zero;
    }
    return resultC();
}

XCnum textsInts(const char* name, XCnum z, int k, int n, WithInts op) {
    mpa::Work& w = work();
    if (!readXC(z, w.x1, w.y1)) {
        return noTexts;
    }
    if (const int code = op(w.u, w.v, w.x1, w.y1, k, n)) {
        mpa::fail(name, code);
        return noTexts;
    }
    return resultXC();
}

// A range guard on a double: 0 when inside, else the error number.
int beyond(double value, double above, double below, int belowCode) {
    // A value equal to either bound is accepted. With bounds 708 and -706 and belowCode 4, 709
    // gives 5, -707 gives 4 and 708 gives 0. A NaN fails both comparisons and also gives 0, so it
    // goes on to the normal reading of the operand.
    return value > above ? 5 : (value < below ? belowCode : 0);
}

// Reports and answers in one step, so a guarded function can return zero at once without touching
// the work numbers.
bool refused(const char* name, int code) {
    if (code != 0) {
        mpa::fail(name, code);
        return true;
    }
    return false;
}

// A modulus, argument or real test from one or two complex operands.
double realOfC(const char* name, Cnum z, int (*op)(M_APM, M_APM, M_APM), int code) {
    mpa::Work& w = work();
    if (!readC(z, w.x1, w.y1)) {
        return 0;
    }
    // Only a negative result is an error here, unlike the complex operations, where any nonzero
    // code is. The op writes its single number to w.u.
    if (op(w.u, w.x1, w.y1) < 0) {
        mpa::fail(name, code);
        return 0;
    }
    return mpa::toDouble(w.u);
}

// The returned text belongs to the caller, who frees it with str_free; null means that reading,
// computing or converting failed.
char* realOfXC(const char* name, XCnum z, int (*op)(M_APM, M_APM, M_APM), int code) {
    mpa::Work& w = work();
    if (!readXC(z, w.x1, w.y1)) {
        return nullptr;
    }
    if (op(w.u, w.x1, w.y1) < 0) {
        mpa::fail(name, code);
        return nullptr;
    }
    return mpa::toText(w.u);
}

// Always returns 0, so the error code 0 that Cabs and XCabs hand over is never reported.
int modulus(M_APM r, M_APM x, M_APM y) {
    m_apmc_abs(r, d(), x, y);
    return 0;
}
// Passes the layer's result through unchanged, because realOfC and realOfXC test for a negative
// value themselves.
int argument(M_APM r, M_APM x, M_APM y) {
    return m_apmc_arg(r, d(), x, y);
}

} // namespace

// ---- C ----
Cnum Creset(double re, double im) {
    return {re, im};
}
Cnum Cconvert(double re) {
    return {re, 0};
}
Cnum Cinit() {
    return zero;
}
double Cre(Cnum z) {
    return z.re;
}
double Cim(Cnum z) {
    return z.im;
}
double Cabs(Cnum z) {
    return realOfC("Cabs", z, modulus, 0);
}
double Carg(Cnum z) {
    return realOfC("Carg", z, argument, 2);
}
Cnum Csum(Cnum z, Cnum w) {
    return complex2("Csum", z, w, opAdd);
}
Cnum Cdiff(Cnum z, Cnum w) {
    return complex2("Cdiff", z, w, opSub);
}
Cnum Cprod(Cnum z, Cnum w) {
    return complex2("Cprod", z, w, opMul);
}
Cnum Cdiv(Cnum z, Cnum w) {
    return complex2("Cdiv", z, w, opDiv);
}
Cnum Cidiv(Cnum z, Cnum w) {
    return complex2("Cidiv", z, w, opIdiv);
}
Cnum Cmod(Cnum z, Cnum w) {
    return complex2("Cmod", z, w, opMod);
}
Cnum Cgdiv(Cnum z, Cnum w) {
    return complex2("Cgdiv", z, w, opGdiv);
}
Cnum Cgmod(Cnum z, Cnum w) {
    return complex2("Cgmod", z, w, opGmod);
}
// The size of the result is estimated in doubles first, so a power that cannot fit a double is
// refused before the decimal computation starts.
Cnum Cipow(Cnum z, int n) {
    const double magnitude = std::hypot(z.re, z.im);
    // This is log10 of |z|^n. For z = (3, 4) and n = 2 it is 2 * 0.699 = 1.398, well inside; n =
    // 1000 gives about 699 and error 5, n = -1000 gives error 4. A zero z has no logarithm, so it
    // passes the guard with 0 and the layer decides.
    const double t = magnitude == 0 ? 0 : n * std::log10(magnitude);
    if (refused("Cipow", beyond(t, 308, -307, 4))) {
        return zero;
    }
    return complexInts("Cipow", z, n, 0, integerPower);
}
Cnum Csqr(Cnum z) {
    return complex1("Csqr", z, opSqr);
}
Cnum Cpow(Cnum z, Cnum w) {
    const double magnitude = std::hypot(z.re, z.im);
    // The real part of w log z decides the size of the result.
    const double t =
        magnitude == 0 ? 0 : std::log(magnitude) * w.re - w.im * std::atan2(z.im, z.re);
    // The bounds are natural logarithms: e^708 is about 3e307, just inside the range of a double.
    // For z = (-1, 0) and w = (0, -300), t is 300 * pi, about 942, and the call is refused with 5
    // although |z| is 1.
    if (refused("Cpow", beyond(t, 708, -706, 4))) {
        return zero;
    }
    return complex2("Cpow", z, w, opPow);
}
Cnum Croot(Cnum z, int k, int n) {
    return complexInts("Croot", z, k, n, kthRoot);
}
Cnum Csqrt(Cnum z) {
    return complex1("Csqrt", z, opSqrt);
}
// The zero operand only fills the second place that testC reads; the lambda ignores it.
int Cis0(Cnum z) {
    return testC(z, zero, [](M_APM x, M_APM y, M_APM, M_APM) { return m_apmc_is0(x, y); });
}
int Cnot0(Cnum z) {
    return testC(z, zero, [](M_APM x, M_APM y, M_APM, M_APM) { return m_apmc_not0(x, y); });
}
int Ceq(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_eq);
}
int Cneq(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_neq);
}
int Cgt(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_gt);
}
int Cge(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_ge);
}
int Clt(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_lt);
}
int Cle(Cnum z, Cnum w) {
    return testC(z, w, m_apmc_le);
}
int Crgt(Cnum z, Cnum w) {
    return testC(z, w, testRgt);
}
int Crge(Cnum z, Cnum w) {
    return testC(z, w, testRge);
}
int Crlt(Cnum z, Cnum w) {
    return testC(z, w, testRlt);
}
int Crle(Cnum z, Cnum w) {
    return testC(z, w, testRle);
}
// Works on the doubles directly, as do Cconj and Cswap. Nothing is rounded, and the shared work
// numbers and the error state are not touched.
Cnum Cneg(Cnum z) {
    return {-z.re, -z.im};
}
Cnum Cconj(Cnum z) {
    return {z.re, -z.im};
}
Cnum Cswap(Cnum z) {
    return {z.im, z.re};
}
Cnum Cinv(Cnum z) {
    return complex1("Cinv", z, opInv);
}
// Only the real part matters for the guard, since |e^z| = e^re. Too large gives 5; too small gives
// 4.
Cnum Cexp(Cnum z) {
    return refused("Cexp", beyond(z.re, 708, -706, 4)) ? zero : complex1("Cexp", z, opExp);
}
Cnum Cexp10(Cnum z) {
    return refused("Cexp10", beyond(z.re, 308, -307, 4)) ? zero : complex1("Cexp10", z, opExp10);
}
// The bounds are in powers of two, because the size of the result is 2^re; 2^1022 is about
// 4.5e307.
Cnum Cexp2(Cnum z) {
    return refused("Cexp2", beyond(z.re, 1022, -1019, 4)) ? zero : complex1("Cexp2", z, opExp2);
}
Cnum Clog(Cnum z) {
    return complex1("Clog", z, opLog);
}
Cnum Clog10(Cnum z) {
    return complex1("Clog10", z, opLog10);
}
Cnum Clog2(Cnum z) {
    return complex1("Clog2", z, opLog2);
}
// The guard looks at the imaginary part, because |sin z| grows like e^|im| / 2. It grows in both
// directions, so either bound gives 5, where Cexp reports 4 below.
Cnum Csin(Cnum z) {
    return refused("Csin", beyond(z.im, 708, -706, 5)) ? zero : complex1("Csin", z, opSin);
}
Cnum Ccos(Cnum z) {
    return refused("Ccos", beyond(z.im, 708, -706, 5)) ? zero : complex1("Ccos", z, opCos);
}
// Has no error range: where Csin and Ccos refuse, their quotient is still finite, so the limit is
// returned instead.
Cnum Ctan(Cnum z) {
    // Far from the real axis the tangent is i or -i to every digit.
    if (z.im > 708) {
        return {0, 1};
    }
    if (z.im < -706) {
        return {0, -1};
    }
    return complex1("Ctan", z, opTan);
}
Cnum Casin(Cnum z) {
    return complex1("Casin", z, opAsin);
}
Cnum Cacos(Cnum z) {
    return complex1("Cacos", z, opAcos);
}
Cnum Catan(Cnum z) {
    return complex1("Catan", z, opAtan);
}
// The same growth as Csin but along the real axis, so the real part is checked and both bounds
// give 5.
Cnum Csinh(Cnum z) {
    return refused("Csinh", beyond(z.re, 708, -706, 5)) ? zero : complex1("Csinh", z, opSinh);
}
Cnum Ccosh(Cnum z) {
    return refused("Ccosh", beyond(z.re, 708, -706, 5)) ? zero : complex1("Ccosh", z, opCosh);
}
// Beyond the bounds the result differs from 1 or -1 by about 2 * e^(-2|re|), far below what a
// double can show. So (800, 3) gives (1, 0) without any computation.
Cnum Ctanh(Cnum z) {
    if (z.re > 708) {
        return {1, 0};
    }
    if (z.re < -706) {
        return {-1, 0};
    }
    return complex1("Ctanh", z, opTanh);
}
Cnum Casinh(Cnum z) {
    return complex1("Casinh", z, opAsinh);
}
Cnum Cacosh(Cnum z) {
    return complex1("Cacosh", z, opAcosh);
}
Cnum Catanh(Cnum z) {
    return complex1("Catanh", z, opAtanh);
}
Cnum Cfloor(Cnum z) {
    return complex1("Cfloor", z, opFloor);
}
Cnum Cceil(Cnum z) {
    return complex1("Cceil", z, opCeil);
}
Cnum Cround(Cnum z) {
    return complex1("Cround", z, opRound);
}
Cnum Cfix(Cnum z) {
    return complex1("Cfix", z, opFix);
}
Cnum Cfrac(Cnum z) {
    return complex1("Cfrac", z, opFrac);
}

// ---- XC ----
int XCisvalid(const char* re, const char* im) {
    return XRisvalid(re) && XRisvalid(im);
}
// With a null pair it allocates a new one, which the caller owns along with its texts; otherwise
// it refills the given pair and returns the same pointer.
XCnum* XCreset(XCnum* pair, const char* re, const char* im) {
    if (pair == nullptr) {
        XCnum* fresh = new (std::nothrow) XCnum{str_dup(re), str_dup(im)};
        if (fresh == nullptr) {
            mpa::fail("XCreset", 7);
        }
        return fresh;
    }
    // The old texts are freed first, so the pair must already hold valid or null texts, as after
    // XCinit, and re and im must not be texts of this same pair.
    XCfree(pair);
    pair->re = str_dup(re);
    pair->im = str_dup(im);
    return pair;
}
XCnum* XCconvert(XCnum* pair, const char* re) {
    return XCreset(pair, re, "0");
}
// Gives a pair with null texts, the proper start for a variable that is later filled by XCreset or
// a scan function, since both free the old texts.
XCnum XCinit() {
    return noTexts;
}
XCnum XCdup(const char* re, const char* im) {
    return {str_dup(re), str_dup(im)};
}
// Frees the two texts but not the pair itself, so a pair allocated by XCreset still has to be
// deleted by its owner. The fields are set to null so that no freed text stays reachable through
// the pair.
void XCfree(XCnum* pair) {
    if (pair == nullptr) {
        return;
    }
    str_free(pair->re);
    str_free(pair->im);
    pair->re = nullptr;
    pair->im = nullptr;
}
// One missing text is enough, as half a pair is not a number.
int XCnull(const char* re, const char* im) {
    return re == nullptr || im == nullptr;
}
// Returns a copy, so the caller frees it and z keeps its own text.
char* XCre(XCnum z) {
    return str_dup(z.re);
}
char* XCim(XCnum z) {
    return str_dup(z.im);
}
char* XCabs(XCnum z) {
    return realOfXC("XCabs", z, modulus, 0);
}
char* XCarg(XCnum z) {
    return realOfXC("XCarg", z, argument, 2);
}
XCnum XCsum(XCnum z, XCnum w) {
    return texts2("XCsum", z, w, opAdd);
}
XCnum XCdiff(XCnum z, XCnum w) {
    return texts2("XCdiff", z, w, opSub);
}
XCnum XCprod(XCnum z, XCnum w) {
    return texts2("XCprod", z, w, opMul);
}
XCnum XCdiv(XCnum z, XCnum w) {
    return texts2("XCdiv", z, w, opDiv);
}
XCnum XCidiv(XCnum z, XCnum w) {
    return texts2("XCidiv", z, w, opIdiv);
}
XCnum XCmod(XCnum z, XCnum w) {
    return texts2("XCmod", z, w, opMod);
}
XCnum XCgdiv(XCnum z, XCnum w) {
    return texts2("XCgdiv", z, w, opGdiv);
}
XCnum XCgmod(XCnum z, XCnum w) {
    return texts2("XCgmod", z, w, opGmod);
}
// No range guard as in Cipow: the result stays decimal text and need not fit a double. The same
// holds for the other XC functions whose C twins are guarded.
XCnum XCipow(XCnum z, int n) {
    return textsInts("XCipow", z, n, 0, integerPower);
}
XCnum XCsqr(XCnum z) {
    return texts1("XCsqr", z, opSqr);
}
XCnum XCpow(XCnum z, XCnum w) {
    return texts2("XCpow", z, w, opPow);
}
XCnum XCroot(XCnum z, int k, int n) {
    return textsInts("XCroot", z, k, n, kthRoot);
}
XCnum XCsqrt(XCnum z) {
    return texts1("XCsqrt", z, opSqrt);
}
// Passes z twice because testXC reads two operands and noTexts holds no number; the second reading
// is ignored.
int XCis0(XCnum z) {
    return testXC(z, z, [](M_APM x, M_APM y, M_APM, M_APM) { return m_apmc_is0(x, y); });
}
int XCnot0(XCnum z) {
    return testXC(z, z, [](M_APM x, M_APM y, M_APM, M_APM) { return m_apmc_not0(x, y); });
}
int XCeq(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_eq);
}
int XCneq(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_neq);
}
int XCgt(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_gt);
}
int XCge(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_ge);
}
int XClt(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_lt);
}
int XCle(XCnum z, XCnum w) {
    return testXC(z, w, m_apmc_le);
}
int XCrgt(XCnum z, XCnum w) {
    return testXC(z, w, testRgt);
}
int XCrge(XCnum z, XCnum w) {
    return testXC(z, w, testRge);
}
int XCrlt(XCnum z, XCnum w) {
    return testXC(z, w, testRlt);
}
int XCrle(XCnum z, XCnum w) {
    return testXC(z, w, testRle);
}
XCnum XCneg(XCnum z) {
    return texts1("XCneg", z, opNeg);
}
// Only the imaginary part is computed; the real part is copied as text and keeps its exact
// spelling.
XCnum XCconj(XCnum z) {
    XCnum out = {str_dup(z.re), XRneg(z.im)};
    // Frees the one part that succeeded, so that a failure looks the same as from resultXC.
    if (out.re == nullptr || out.im == nullptr) {
        XCfree(&out);
    }
    return out;
}
// Copies both texts, so the result shares nothing with z and each pair is freed on its own.
XCnum XCswap(XCnum z) {
    return {str_dup(z.im), str_dup(z.re)};
}
XCnum XCinv(XCnum z) {
    return texts1("XCinv", z, opInv);
}
XCnum XCexp(XCnum z) {
    return texts1("XCexp", z, opExp);
}
XCnum XCexp10(XCnum z) {
    return texts1("XCexp10", z, opExp10);
}
XCnum XCexp2(XCnum z) {
    return texts1("XCexp2", z, opExp2);
}
XCnum XClog(XCnum z) {
    return texts1("XClog", z, opLog);
}
XCnum XClog10(XCnum z) {
    return texts1("XClog10", z, opLog10);
}
XCnum XClog2(XCnum z) {
    return texts1("XClog2", z, opLog2);
}
XCnum XCsin(XCnum z) {
    return texts1("XCsin", z, opSin);
}
XCnum XCcos(XCnum z) {
    return texts1("XCcos", z, opCos);
}
// Goes to the layer for any imaginary part; the shortcut to i or -i in Ctan rests on the precision
// of a double and would be wrong at a larger scale.
XCnum XCtan(XCnum z) {
    return texts1("XCtan", z, opTan);
}
XCnum XCasin(XCnum z) {
    return texts1("XCasin", z, opAsin);
}
XCnum XCacos(XCnum z) {
    return texts1("XCacos", z, opAcos);
}
XCnum XCatan(XCnum z) {
    return texts1("XCatan", z, opAtan);
}
XCnum XCsinh(XCnum z) {
    return texts1("XCsinh", z, opSinh);
}
XCnum XCcosh(XCnum z) {
    return texts1("XCcosh", z, opCosh);
}
// Computed in full for the same reason as XCtan: at a large enough scale the distance from 1 is
// visible.
XCnum XCtanh(XCnum z) {
    return texts1("XCtanh", z, opTanh);
}
XCnum XCasinh(XCnum z) {
    return texts1("XCasinh", z, opAsinh);
}
XCnum XCacosh(XCnum z) {
    return texts1("XCacosh", z, opAcosh);
}
XCnum XCatanh(XCnum z) {
    return texts1("XCatanh", z, opAtanh);
}
XCnum XCfloor(XCnum z) {
    return texts1("XCfloor", z, opFloor);
}
XCnum XCceil(XCnum z) {
    return texts1("XCceil", z, opCeil);
}
XCnum XCround(XCnum z) {
    return texts1("XCround", z, opRound);
}
XCnum XCfix(XCnum z) {
    return texts1("XCfix", z, opFix);
}
XCnum XCfrac(XCnum z) {
    return texts1("XCfrac", z, opFrac);
}
