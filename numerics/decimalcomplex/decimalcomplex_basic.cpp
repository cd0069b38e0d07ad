// The four basic operations, the integer quotients, comparisons and rounding.
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/decimalcomplex/decimalcomplex_work.h"

using mapmx::Work;
using mapmx::WorkPair;

namespace {

// The real and imaginary numerators of z / w and the divisor's squared modulus:
// (xu + yv, uy - vx, u^2 + v^2).
void quotientParts(M_APM re, M_APM im, M_APM n, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work a, b;
    m_apm_multiply(a, x, u);
    m_apm_multiply(b, y, v);
    // `re` is written while x, y, u and v are still to be read, so the outputs must be numbers
    // apart from the operands; the callers here pass fresh working numbers.
    m_apm_add(re, a, b);
    m_apm_multiply(a, u, y);
    m_apm_multiply(b, v, x);
    m_apm_subtract(im, a, b);
    mapmx::sumOfSquares(n, u, v);
}

enum class QuotientRounding { TowardZero, Nearest };

// The integer quotient of z by w after both are rounded to Gaussian integers; the rounded
// operands come back for the remainder. False for a zero divisor.
bool integerQuotient(WorkPair& q, WorkPair& z, WorkPair& w, int digits, M_APM x, M_APM y, M_APM u,
                     M_APM v, QuotientRounding rounding) {
    mapmx::nearestInt(z.re, x);
    mapmx::nearestInt(z.im, y);
    mapmx::nearestInt(w.re, u);
    mapmx::nearestInt(w.im, v);
    Work re, im, n;
    quotientParts(re, im, n, z.re, z.im, w.re, w.im);
    // The test comes after the rounding, so a nonzero divisor such as 0.4 + 0.3i, which rounds to
    // 0, also counts as zero.
    if (m_apm_sign(n) == 0) {
        return false;
    }
    Work a, b;
    m_apm_divide(a, digits, re, n);
    m_apm_divide(b, digits, im, n);
    auto cut = rounding == QuotientRounding::Nearest ? mapmx::nearestInt : mapmx::integerPart;
    cut(q.re, a);
    cut(q.im, b);
    return true;
}

// (rr, ri) = z - q w, each part rounded to the nearest integer.
void remainderOf(M_APM rr, M_APM ri, WorkPair& q, WorkPair& z, WorkPair& w) {
    Work re, im;
    m_apmc_mul(re, im, q.re, q.im, w.re, w.im);
    m_apm_subtract(re, z.re, re);
    m_apm_subtract(im, z.im, im);
    mapmx::nearestInt(rr, re);
    mapmx::nearestInt(ri, im);
}

// The rounding copies the operands into z and w, so rr and ri may be among x, y, u and v. For 7 +
// 5i by 2 the quotient parts are 14/4 = 3.5 and 10/4 = 2.5: TowardZero takes q = 3 + 2i and leaves
// 1 + i, Nearest takes q = 4 + 3i and leaves -1 - i.
int remainder(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v,
              QuotientRounding rounding) {
    WorkPair q, z, w;
    if (!integerQuotient(q, z, w, digits, x, y, u, v, rounding)) {
        return -1;
    }
    remainderOf(rr, ri, q, z, w);
    return 0;
}

int quotient(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v,
             QuotientRounding rounding) {
    WorkPair q, z, w;
    if (!integerQuotient(q, z, w, digits, x, y, u, v, rounding)) {
        return -1;
    }
    mapmx::store(rr, ri, q.re, q.im);
    return 0;
}

using PartFunction = void (*)(M_APM, M_APM);

// Both parts are worked out before either is stored; were rr the same number as y, writing it
// first would hand `f` a changed operand.
void eachPart(M_APM rr, M_APM ri, M_APM x, M_APM y, PartFunction f) {
    Work re, im;
    f(re, x);
    f(im, y);
    mapmx::store(rr, ri, re, im);
}

} // namespace

extern "C" {

void m_apmc_add(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work re, im;
    m_apm_add(re, x, u);
    m_apm_add(im, y, v);
    mapmx::store(rr, ri, re, im);
}

void m_apmc_sub(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work re, im;
    m_apm_subtract(re, x, u);
    m_apm_subtract(im, y, v);
    mapmx::store(rr, ri, re, im);
}

// (x + iy)(u + iv) = (xu - yv) + i(xv + yu), without rounding: (1 + 2i)(3 + 4i) gives 3 - 8 = -5
// and 4 + 6 = 10.
void m_apmc_mul(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work re, im, a, b;
    m_apm_multiply(a, x, u);
    m_apm_multiply(b, y, v);
    m_apm_subtract(re, a, b);
    m_apm_multiply(a, x, v);
    m_apm_multiply(b, y, u);
    m_apm_add(im, a, b);
    mapmx::store(rr, ri, re, im);
}

void m_apmc_sqr(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    m_apmc_mul(rr, ri, x, y, x, y);
}

// Multiplies by the conjugate of the divisor, so only the two divisions by the real n are limited
// by `digits`. For (1 + 2i) / (3 + 4i) the parts are 11, 2 and 25, giving 0.44 + 0.08i.
int m_apmc_div(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work re, im, n;
    quotientParts(re, im, n, x, y, u, v);
    // n is an exact sum of squares, so it is zero only when u and v both are; leaving here keeps
    // rr and ri as they were.
    if (m_apm_sign(n) == 0) {
        return -1;
    }
    Work a, b;
    m_apm_divide(a, digits, re, n);
    m_apm_divide(b, digits, im, n);
    mapmx::store(rr, ri, a, b);
    return 0;
}

int m_apmc_mod(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    return remainder(rr, ri, digits, x, y, u, v, QuotientRounding::TowardZero);
}

int m_apmc_gmod(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    return remainder(rr, ri, digits, x, y, u, v, QuotientRounding::Nearest);
}

int m_apmc_gdiv(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    return quotient(rr, ri, digits, x, y, u, v, QuotientRounding::Nearest);
}

int m_apmc_idiv(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    return quotient(rr, ri, digits, x, y, u, v, QuotientRounding::TowardZero);
}

int m_apmc_reciprocal(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    Work n;
    mapmx::sumOfSquares(n, x, y);
    if (m_apm_sign(n) == 0) {
        return -1;
    }
    Work re, im, negated;
    m_apm_divide(re, digits, x, n);
    m_apm_negate(negated, y);
    m_apm_divide(im, digits, negated, n);
    mapmx::store(rr, ri, re, im);
    return 0;
}

int m_apmc_is0(M_APM x, M_APM y) {
    return m_apm_sign(x) == 0 && m_apm_sign(y) == 0 ? 1 : 0;
}

int m_apmc_not0(M_APM x, M_APM y) {
    return 1 - m_apmc_is0(x, y);
}

int m_apmc_eq(M_APM x, M_APM y, M_APM u, M_APM v) {
    return m_apm_compare(x, u) == 0 && m_apm_compare(y, v) == 0 ? 1 : 0;
}

int m_apmc_neq(M_APM x, M_APM y, M_APM u, M_APM v) {
    return 1 - m_apmc_eq(x, y, u, v);
}

// Greater means that neither part is smaller and at least one is larger: 2 + 3i is above 2 + i,
// while 1 + 5i and 2 + i are ordered neither way. A 0 here therefore does not imply m_apmc_le.
int m_apmc_gt(M_APM x, M_APM y, M_APM u, M_APM v) {
    int c1 = m_apm_compare(x, u);
    int c2 = m_apm_compare(y, v);
    return c1 < 0 || c2 < 0 ? 0 : (c1 + c2 > 0 ? 1 : 0);
}

int m_apmc_ge(M_APM x, M_APM y, M_APM u, M_APM v) {
    return m_apm_compare(x, u) < 0 || m_apm_compare(y, v) < 0 ? 0 : 1;
}

int m_apmc_lt(M_APM x, M_APM y, M_APM u, M_APM v) {
    return m_apmc_gt(u, v, x, y);
}

int m_apmc_le(M_APM x, M_APM y, M_APM u, M_APM v) {
    return m_apmc_ge(u, v, x, y);
}

void m_apmc_abs(M_APM r, int digits, M_APM x, M_APM y) {
    Work n;
    mapmx::sumOfSquares(n, x, y);
    m_apm_sqrt(r, digits, n);
}

void m_apmc_floor(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    eachPart(rr, ri, x, y, m_apm_floor);
}

void m_apmc_ceil(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    eachPart(rr, ri, x, y, m_apm_ceil);
}

void m_apmc_round(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    eachPart(rr, ri, x, y, mapmx::nearestInt);
}

// Cuts toward zero where m_apmc_floor goes down: -2.75 becomes -2 here and -3 there.
void m_apmc_fix(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    eachPart(rr, ri, x, y, mapmx::integerPart);
}

void m_apmc_frac(M_APM rr, M_APM ri, M_APM x, M_APM y) {
    // The remainder of a division by 1 keeps the sign of the part, so -2.75 gives -0.75, which
    // adds up with m_apmc_fix. The lambda captures nothing, which lets it convert to PartFunction.
    eachPart(rr, ri, x, y, [](M_APM result, M_APM part) {
        Work q;
        m_apm_integer_div_rem(q, result, part, mapmx::one());
    });
}

} // extern "C"
