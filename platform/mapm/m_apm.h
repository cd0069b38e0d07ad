// Arbitrary-precision decimal numbers with the handle-based C interface the math
// library is written against. Numbers are exact decimals (an integer mantissa and a
// power-of-ten exponent); add, subtract and multiply are exact, and every function
// that takes `places` returns its result rounded to places + 1 significant digits,
// halves away from zero. An argument outside a function's domain (division by zero, the
// logarithm of a number that is not positive, ...) gives 0. Results may be operands.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct M_APM_struct* M_APM;

// Life cycle. A handle from m_apm_init holds zero until set. The two memory functions
// release the library's caches; numbers that callers hold stay valid, and every call may
// come in any order, any number of times.
M_APM m_apm_init(void);
void m_apm_free(M_APM);
void m_apm_free_all_mem(void);
void m_apm_trim_mem_usage(void);
// Default precision of the C++-style convenience operations; kept for callers that
// set it, the C functions always take their precision explicitly.
void m_apm_cpp_precision(int digits);

// Conversions.
// Reads "[blanks][+|-]digits[.digits][(e|E)[+|-]digits]"; what follows the number is
// ignored, and a text that does not start with a number gives 0.
void m_apm_set_string(M_APM result, const char* text);
// Exact: a double is a finite binary fraction. An infinity or NaN has no decimal value:
// the result becomes 0 and the call answers -1 (0 otherwise), so callers can report it.
int m_apm_set_double(M_APM result, double value);
void m_apm_set_long(M_APM result, long value);
// "[-]d.ddd...E+n" (or "E-n") with `places` digits after the point, halves rounded away
// from zero; with no digits after it the point is left out ("3E+0"). A negative `places`
// writes every significant digit.
void m_apm_to_string(char* out, int places, M_APM value);
// Fixed-point text with `places` digits after the point (a negative `places` keeps
// every digit), the given radix character, and a separator every `count` integer
// digits when `separator` is not 0. The caller frees the text with free().
char* m_apm_to_fixpt_stringexp(int places, M_APM value, char radix, char separator, int count);
// Fixed-point text into a caller's buffer; same rules as above without separators.
void m_apm_to_fixpt_string(char* out, int places, M_APM value);
// Number of characters m_apm_to_string / m_apm_to_fixpt_string may need, for buffers.
int m_apm_string_capacity(int places, M_APM value);

// Exact operations.
void m_apm_copy(M_APM result, M_APM value);
void m_apm_negate(M_APM result, M_APM value);
void m_apm_absolute_value(M_APM result, M_APM value);
void m_apm_add(M_APM result, M_APM a, M_APM b);
void m_apm_subtract(M_APM result, M_APM a, M_APM b);
void m_apm_multiply(M_APM result, M_APM a, M_APM b);
int m_apm_compare(M_APM a, M_APM b); // -1, 0 or 1
int m_apm_sign(M_APM value);         // -1, 0 or 1
int m_apm_exponent(M_APM value);     // scientific exponent: 15000 gives 4, zero gives 0
int m_apm_significant_digits(M_APM value);
int m_apm_is_integer(M_APM value);
void m_apm_integer_divide(M_APM quotient, M_APM a, M_APM b); // toward zero
void m_apm_integer_div_rem(M_APM quotient, M_APM remainder, M_APM a, M_APM b);
void m_apm_floor(M_APM result, M_APM value);
void m_apm_ceil(M_APM result, M_APM value);
void m_apm_factorial(M_APM result, M_APM value);
// Rounds to places + 1 significant digits, halves away from zero.
void m_apm_round(M_APM result, int places, M_APM value);

// Operations correct to places + 1 significant digits.
void m_apm_divide(M_APM result, int places, M_APM a, M_APM b);
void m_apm_reciprocal(M_APM result, int places, M_APM value);
void m_apm_sqrt(M_APM result, int places, M_APM value);
void m_apm_pow(M_APM result, int places, M_APM base, M_APM exponent);
void m_apm_integer_pow(M_APM result, int places, M_APM base, int exponent);
void m_apm_exp(M_APM result, int places, M_APM value);
void m_apm_log(M_APM result, int places, M_APM value);
void m_apm_log10(M_APM result, int places, M_APM value);
void m_apm_sin(M_APM result, int places, M_APM value);
void m_apm_cos(M_APM result, int places, M_APM value);
void m_apm_sin_cos(M_APM sine, M_APM cosine, int places, M_APM value);
void m_apm_tan(M_APM result, int places, M_APM value);
void m_apm_arcsin(M_APM result, int places, M_APM value);
void m_apm_arccos(M_APM result, int places, M_APM value);
void m_apm_arctan(M_APM result, int places, M_APM value);
void m_apm_arctan2(M_APM result, int places, M_APM y, M_APM x);
void m_apm_sinh(M_APM result, int places, M_APM value);
void m_apm_cosh(M_APM result, int places, M_APM value);
void m_apm_tanh(M_APM result, int places, M_APM value);
void m_apm_arcsinh(M_APM result, int places, M_APM value);
void m_apm_arccosh(M_APM result, int places, M_APM value);
void m_apm_arctanh(M_APM result, int places, M_APM value);

#ifdef __cplusplus
}
#endif
