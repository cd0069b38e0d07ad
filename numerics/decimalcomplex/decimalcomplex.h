// Complex arithmetic and the complex elementary functions on pairs of decimal numbers.
// A complex number is passed as its real and imaginary part; results go into two
// caller-owned numbers, real part first. `digits` is the `places` argument handed to the
// decimal functions that take one; operations without it are exact.
//
// Functions that can fail answer 0 for success and -1 for failure; after a failure the
// result numbers keep what they held. Results may be the same numbers as operands.
//
// The layer works with a pool of working numbers that lives from m_apmc_init to
// m_apmc_done. Calls nest: an evaluation that starts inside another keeps the pool alive
// for the outer one, which releases it at its own m_apmc_done.
#pragma once

#include "platform/mapm/m_apm.h"

#ifdef __cplusplus
extern "C" {
#endif

void m_apmc_init(void);
void m_apmc_done(void);

// Exact operations.
void m_apmc_add(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v);
void m_apmc_sub(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v);
void m_apmc_mul(M_APM rr, M_APM ri, M_APM x, M_APM y, M_APM u, M_APM v);
void m_apmc_sqr(M_APM rr, M_APM ri, M_APM x, M_APM y);

// Division and the integer quotients and remainders (-1 for a zero divisor).
int m_apmc_div(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_mod(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_gdiv(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_idiv(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_gmod(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_reciprocal(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);

// Tests and comparisons: 1 or 0. The order is component-wise and partial.
int m_apmc_is0(M_APM x, M_APM y);
int m_apmc_not0(M_APM x, M_APM y);
int m_apmc_eq(M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_neq(M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_gt(M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_ge(M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_lt(M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_le(M_APM x, M_APM y, M_APM u, M_APM v);

// Modulus and argument (one result each).
void m_apmc_abs(M_APM r, int digits, M_APM x, M_APM y);
int m_apmc_arg(M_APM r, int digits, M_APM x, M_APM y);

// Rounding of each part.
void m_apmc_floor(M_APM rr, M_APM ri, M_APM x, M_APM y);
void m_apmc_ceil(M_APM rr, M_APM ri, M_APM x, M_APM y);
void m_apmc_round(M_APM rr, M_APM ri, M_APM x, M_APM y);
void m_apmc_fix(M_APM rr, M_APM ri, M_APM x, M_APM y);
void m_apmc_frac(M_APM rr, M_APM ri, M_APM x, M_APM y);

// Powers, roots, exponentials and logarithms.
int m_apmc_pow(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, M_APM u, M_APM v);
int m_apmc_ipow(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, int n);
int m_apmc_root(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y, int k, int n);
void m_apmc_sqrt(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_exp(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_exp10(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_exp2(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_log(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_log10(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_log2(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);

// Trigonometric and hyperbolic functions and their inverses.
void m_apmc_sin(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_cos(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_tan(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_sinh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_cosh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_tanh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_arcsin(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_arccos(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_arctan(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
void m_apmc_arcsinh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_arccosh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);
int m_apmc_arctanh(M_APM rr, M_APM ri, int digits, M_APM x, M_APM y);

#ifdef __cplusplus
}
#endif
