// Powers, roots, exponentials, logarithms, the trigonometric and hyperbolic functions and
// their inverses, each with its working precision.
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/decimalcomplex/decimalcomplex_work.h"

using mapmx::Work;
using mapmx::WorkPair;

namespace {

// (rr, ri) = m (cos phi, sin phi), the trigonometric functions at `digits`.
void polar(M_APM rr, M_APM ri, int digits, M_APM m, M_APM phi) {
    Work s, c, re, im;
    m_apm_sin_cos(s, c, digits, phi);
    m_apm_multiply(re, m, c);
    m_apm_multiply(im, m, s);
    mapmx::store(rr, ri, re, im);
}

// The modulus of z at `digits`.
void modulus(M_APM r, int digits, M_APM x, M_APM y) {
    m_apmc_abs(r, digits, x, y);
}

// (rr, ri) = -i (re + i im) = (im, -re).
void timesMinusI(M_APM rr, M_APM ri, M_APM re, M_APM im) {
    Work a, b;
    m_apm_copy(a, im);
    m_apm_negate(b, re);
    mapmx::store(rr, ri, a, b);
}

// (rr, ri) = i (re + i im) = (-im, re).
void timesI(M_APM rr, M_APM ri, M_APM re, M_APM im) {
    Work a, b;
    m_apm_negate(a, im);
    m_apm_copy(b, re);
    mapmx::store(rr, ri, a, b);
}

// A logarithm whose real part is ln r (or log10 r, ...) and imaginary part the angle over a
// constant: shared shape of log, log10 and log2. `realPart` computes the real part from r.
template <class RealPart, class Angle>
int logarithm(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, RealPart realPart, Angle angle) {
    Work r;
    modulus(r, digits + 10, x, y);
    if (m_apm_sign(r) == 0) {
        return -1;
    }
    Work re, im, theta;
    realPart(re, r);
    m_apm_arctan2(theta, digits + 15, y, x);
    angle(im, theta);
    mapmx::store(rr, ri, re, im);
    return 0;
}

// ln of a constant base at `digits`.
void logOf(M_APM result, int digits, long base) {
    Work b;
    m_apm_set_long(b, base);
    m_apm_log(result, digits, b);
}

// Which inverse function W belongs to: W = a + s sqrt(c) with the branch sign s.
enum class Inverse { ArcSin, ArcCos, ArcSinh, ArcCosh };

// W of the inverse functions, from the square root s of 1 - z^2 (or z^2 + 1, z^2 - 1):
// arcsin iz + s, arccos z + i s, arcsinh z + s, arccosh z + s; `negate` takes the other
// branch.
void inverseW(WorkPair& w, Inverse kind, M_APM x, M_APM y, WorkPair& s, bool negate) {
    Work sr, si;
    if (kind == Inverse::ArcCos) {
        timesI(sr, si, s.re, s.im);
    } else {
        m_apm_copy(sr, s.re);
        m_apm_copy(si, s.im);
    }
    Work ar, ai;
    if (kind == Inverse::ArcSin) {
        timesI(ar, ai, x, y);
    } else {
        m_apm_copy(ar, x);
        m_apm_copy(ai, y);
    }
    if (negate) {
        m_apmc_sub(w.re, w.im, ar, ai, sr, si);
    } else {
        m_apmc_add(w.re, w.im, ar, ai, sr, si);
    }
}

// ln W for the inverse functions through logarithms, with the cancellation guard.
int inverseThroughLog(M_APM lr, M_APM li, int digits, Inverse kind, M_APM x, M_APM y) {
    Work n;
    mapmx::sumOfSquares(n, x, y);
    int b = mapmx::intDigits(n) / 2;
    int inner = digits + b + 4;

    // c = 1 - z^2 for arcsin and arccos, z^2 + 1 for arcsinh, z^2 - 1 for arccosh.
    WorkPair square, c;
    m_apmc_sqr(square.re, square.im, x, y);
    Work zero;
    if (kind == Inverse::ArcSin || kind == Inverse::ArcCos) {
        m_apmc_sub(c.re, c.im, mapmx::one(), zero, square.re, square.im);
    } else if (kind == Inverse::ArcSinh) {
        m_apmc_add(c.re, c.im, square.re, square.im, mapmx::one(), zero);
    } else {
        m_apmc_sub(c.re, c.im, square.re, square.im, mapmx::one(), zero);
    }
    WorkPair s, w;
    m_apmc_sqrt(s.re, s.im, inner, c.re, c.im);
    inverseW(w, kind, x, y, s, false);
    Work size;
    modulus(size, inner, w.re, w.im);
    if (b > 3 && (m_apm_sign(size) == 0 || m_apm_exponent(size) < -3)) {
        inverseW(w, kind, x, y, s, true);
    }
    return m_apmc_log(lr, li, digits, w.re, w.im);
}

// ln sqrt(p / q) at `digits`, for arctan and arctanh; -1 when the division or the
// logarithm fails.
int logOfRootOfQuotient(M_APM lr, M_APM li, int digits, WorkPair& p, WorkPair& q) {
    WorkPair quotient, root;
    if (m_apmc_div(quotient.re, quotient.im, digits, p.re, p.im, q.re, q.im) != 0) {
        return -1;
    }
    m_apmc_sqrt(root.re, root.im, digits, quotient.re, quotient.im);
    return m_apmc_log(lr, li, digits, root.re, root.im);
}

// Products of the four real factors of tan and tanh over their denominator; -1 at a pole.
int quotientOverDenominator(M_APM rr, M_APM ri, int digits, M_APM d, M_APM a1, M_APM a2, M_APM b1,
                            M_APM b2) {
    if (m_apm_sign(d) == 0 || m_apm_exponent(d) < -2 * digits - 2) {
        return -1;
    }
    Work a, b, re, im;
    m_apm_multiply(a, a1, a2);
    m_apm_multiply(b, b1, b2);
    m_apm_divide(re, digits, a, d);
    m_apm_divide(im, digits, b, d);
    mapmx::store(rr, ri, re, im);
    return 0;
}

// sin a, cos a, sinh b and cosh b at `digits`: the factors of the circular and hyperbolic
// functions of a complex argument.
struct Factors {
    Work s, c, sh, ch;
    Factors(int digits, M_APM a, M_APM b) {
        m_apm_sin_cos(s, c, digits, a);
        m_apm_sinh(sh, digits, b);
        m_apm_cosh(ch, digits, b);
    }
};

// (rr, ri) = (a1 a2, +-b1 b2), exact.
void products(M_APM rr, M_APM ri, M_APM a1, M_APM a2, M_APM b1, M_APM b2, bool negateIm) {
    Work re, im;
    m_apm_multiply(re, a1, a2);
    m_apm_multiply(im, b1, b2);
    if (negateIm) {
        m_apm_negate(im, im);
    }
    mapmx::store(rr, ri, re, im);
}

// 10^z or 2^z: m = base^x, phi = y ln(base), at digits + 3.
void exponentialOfBase(M_APM rr, M_APM ri, int digits, long base, M_APM x, M_APM y) {
    int inner = digits + 3;
    Work b, m, lnBase, phi;
    m_apm_set_long(b, base);
    m_apm_pow(m, inner, b, x);
    logOf(lnBase, inner, base);
    m_apm_multiply(phi, y, lnBase);
    polar(rr, ri, inner, m, phi);
}

} // namespace

extern "C" {

int m_apmc_pow(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v) {
    Work r;
    modulus(r, digits + 10, x, y);
    if (m_apm_sign(r) == 0) {
        if (m_apm_sign(u) <= 0) {
            return -1;
        }
        Work zero;
        mapmx::store(rr, ri, zero, zero);
        return 0;
    }
    int first = digits + 2;
    Work lnR, theta, a, b, m;
    m_apm_log(lnR, first, r);
    m_apm_arctan2(theta, first, y, x);
    m_apm_multiply(a, u, lnR);
    m_apm_multiply(b, v, theta);
    m_apm_subtract(a, a, b);
    m_apm_exp(m, first, a);

    int wide = digits + mapmx::intDigits(m) + 1;
    modulus(r, wide, x, y);
    m_apm_log(lnR, wide, r);
    m_apm_arctan2(theta, wide, y, x);
    Work phi;
    m_apm_multiply(a, u, theta);
    m_apm_multiply(b, v, lnR);
    m_apm_add(phi, a, b);
    polar(rr, ri, wide, m, phi);
    return 0;
}

void m_apmc_sqrt(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    int inner = 2 * digits;
    Work r, two, t, half, re, im;
    modulus(r, inner, x, y);
    m_apm_set_long(two, 2);
    m_apm_add(t, r, x);
    m_apm_divide(half, inner, t, two);
    m_apm_sqrt(re, digits, half);
    m_apm_subtract(t, r, x);
    m_apm_divide(half, inner, t, two);
    m_apm_sqrt(im, digits, half);
    if (m_apm_sign(y) < 0) {
        m_apm_negate(im, im);
    }
    mapmx::store(rr, ri, re, im);
}

int m_apmc_ipow(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, int n) {
    Work r;
    modulus(r, digits + 10, x, y);
    if (m_apm_sign(r) == 0) {
        if (n <= 0) {
            return -1;
        }
        Work zero;
        mapmx::store(rr, ri, zero, zero);
        return 0;
    }
    Work m, theta, count, phi;
    m_apm_integer_pow(m, digits, r, n);
    int wide = digits + mapmx::intDigits(m) + 1;
    m_apm_arctan2(theta, wide, y, x);
    m_apm_set_long(count, n);
    m_apm_multiply(phi, theta, count);
    polar(rr, ri, wide, m, phi);
    return 0;
}

int m_apmc_root(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, int k, int n) {
    if (n == 0) {
        return -1;
    }
    Work r;
    modulus(r, digits + 10, x, y);
    if (m_apm_sign(r) == 0) {
        if (n < 0) {
            return -1;
        }
        Work zero;
        mapmx::store(rr, ri, zero, zero);
        return 0;
    }
    Work count, inverse, m;
    m_apm_set_long(count, n);
    m_apm_reciprocal(inverse, digits + 10, count);
    m_apm_pow(m, digits, r, inverse);
    int wide = digits + mapmx::intDigits(m) + 1;

    Work theta, pi, minusOne, turns, shift, phi;
    m_apm_arctan2(theta, wide, y, x);
    m_apm_set_long(minusOne, -1);
    m_apm_arccos(pi, wide + 2, minusOne);
    m_apm_set_long(turns, 2L * (k % n));
    m_apm_multiply(shift, pi, turns);
    m_apm_add(shift, theta, shift);
    m_apm_divide(phi, wide, shift, count);
    polar(rr, ri, wide, m, phi);
    return 0;
}

void m_apmc_exp(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    int inner = digits + 3;
    Work m;
    m_apm_exp(m, inner, x);
    polar(rr, ri, inner, m, y);
}

void m_apmc_exp10(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    exponentialOfBase(rr, ri, digits, 10, x, y);
}

void m_apmc_exp2(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    exponentialOfBase(rr, ri, digits, 2, x, y);
}

int m_apmc_log(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    return logarithm(
        rr, ri, digits, x, y, [&](M_APM re, M_APM r) { m_apm_log(re, digits + 3, r); },
        [](M_APM im, M_APM theta) { m_apm_copy(im, theta); });
}

int m_apmc_log10(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    int inner = digits + 3;
    Work lnTen;
    logOf(lnTen, inner, 10);
    return logarithm(
        rr, ri, digits, x, y, [&](M_APM re, M_APM r) { m_apm_log10(re, inner, r); },
        [&](M_APM im, M_APM theta) { m_apm_divide(im, inner, theta, lnTen); });
}

int m_apmc_log2(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    int inner = digits + 3;
    Work lnTwo;
    logOf(lnTwo, inner, 2);
    return logarithm(
        rr, ri, digits, x, y,
        [&](M_APM re, M_APM r) {
            Work lnR;
            m_apm_log(lnR, inner, r);
            m_apm_divide(re, inner, lnR, lnTwo);
        },
        [&](M_APM im, M_APM theta) { m_apm_divide(im, inner, theta, lnTwo); });
}

int m_apmc_arg(M_APM r, int digits, M_APM x, M_APM y) {
    if (m_apmc_is0(x, y)) {
        return -1;
    }
    m_apm_arctan2(r, digits + 15, y, x);
    return 0;
}

void m_apmc_sin(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    Factors f(digits + 3, x, y);
    products(rr, ri, f.s, f.ch, f.c, f.sh, false);
}

void m_apmc_cos(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    Factors f(digits + 3, x, y);
    products(rr, ri, f.c, f.ch, f.s, f.sh, true);
}

void m_apmc_sinh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    Factors f(digits + 3, y, x);
    products(rr, ri, f.sh, f.c, f.ch, f.s, false);
}

void m_apmc_cosh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    Factors f(digits + 3, y, x);
    products(rr, ri, f.ch, f.c, f.sh, f.s, false);
}

int m_apmc_tan(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    // D = cos^2 x + sinh^2 y.
    Factors f(2 * digits + 10, x, y);
    Work a, b, d;
    m_apm_multiply(a, f.c, f.c);
    m_apm_multiply(b, f.sh, f.sh);
    m_apm_add(d, a, b);
    return quotientOverDenominator(rr, ri, digits, d, f.s, f.c, f.sh, f.ch);
}

int m_apmc_tanh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    // D = cosh^2 x - sin^2 y.
    Factors f(2 * digits + 10, y, x);
    Work a, b, d;
    m_apm_multiply(a, f.ch, f.ch);
    m_apm_multiply(b, f.s, f.s);
    m_apm_subtract(d, a, b);
    return quotientOverDenominator(rr, ri, digits, d, f.sh, f.ch, f.s, f.c);
}

void m_apmc_arcsin(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    WorkPair l;
    inverseThroughLog(l.re, l.im, digits, Inverse::ArcSin, x, y);
    timesMinusI(rr, ri, l.re, l.im);
}

void m_apmc_arccos(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    WorkPair l;
    inverseThroughLog(l.re, l.im, digits, Inverse::ArcCos, x, y);
    timesMinusI(rr, ri, l.re, l.im);
}

void m_apmc_arcsinh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    WorkPair l;
    if (m_apm_sign(y) == 0) {
        m_apm_arcsinh(l.re, digits, x);
    } else {
        inverseThroughLog(l.re, l.im, digits, Inverse::ArcSinh, x, y);
    }
    mapmx::store(rr, ri, l.re, l.im);
}

int m_apmc_arccosh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    WorkPair l;
    if (inverseThroughLog(l.re, l.im, digits, Inverse::ArcCosh, x, y) != 0) {
        return -1;
    }
    mapmx::store(rr, ri, l.re, l.im);
    return 0;
}

int m_apmc_arctan(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    // arctan z = -i ln sqrt((1 + iz) / (1 - iz)), with iz = -y + ix.
    WorkPair p, q, l;
    m_apm_subtract(p.re, mapmx::one(), y);
    m_apm_copy(p.im, x);
    m_apm_add(q.re, mapmx::one(), y);
    m_apm_negate(q.im, x);
    if (logOfRootOfQuotient(l.re, l.im, digits, p, q) != 0) {
        return -1;
    }
    timesMinusI(rr, ri, l.re, l.im);
    return 0;
}

int m_apmc_arctanh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y) {
    // arctanh z = ln sqrt((1 + z) / (1 - z)).
    WorkPair p, q, l;
    m_apm_add(p.re, mapmx::one(), x);
    m_apm_copy(p.im, y);
    m_apm_subtract(q.re, mapmx::one(), x);
    m_apm_negate(q.im, y);
    if (logOfRootOfQuotient(l.re, l.im, digits, p, q) != 0) {
        return -1;
    }
    mapmx::store(rr, ri, l.re, l.im);
    return 0;
}

} // extern "C"
