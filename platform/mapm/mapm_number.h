// The inside of a decimal number: value = mantissa * 10^exponent, exactly. The mantissa
// is a GMP integer kept without trailing zeros, so every value has one representation
// and zero is (0, 0). Only the files of this library see this header.
#pragma once

#include "m_apm.h"

#include <gmp.h>

#include <string>

struct M_APM_struct {
    mpz_t mantissa;
    long exponent = 0;

    M_APM_struct() { mpz_init(mantissa); }
    ~M_APM_struct() { mpz_clear(mantissa); }
    M_APM_struct(const M_APM_struct&) = delete;
    M_APM_struct& operator=(const M_APM_struct&) = delete;
};

namespace mapm {

// Removes trailing decimal zeros of the mantissa into the exponent; zero gets exponent 0.
void normalize(M_APM value);
// Sets value to mantissa * 10^exponent and normalizes.
void assign(M_APM value, const mpz_t mantissa, long exponent);
// Exact number of decimal digits of |n|; 1 for zero.
long decimalDigits(const mpz_t n);
// out = 10^k.
void powerOfTen(mpz_t out, unsigned long k);
// result = a * 10^k.
void multiplyByPowerOfTen(mpz_t result, const mpz_t a, unsigned long k);
// Drops the cached powers of ten and MPFR's constant caches.
void releaseCaches();
// Rounds to `digits` significant digits, halves away from zero.
void roundToDigits(M_APM result, long digits, M_APM value);
// Divides the mantissa by 10^count, rounding halves away from zero.
void dropDigits(mpz_t mantissa, unsigned long count);
// Scientific exponent: the exponent of the leading digit.
long scientificExponent(M_APM value);
// Significant digits asked for by a `places` argument (places + 1, at least 1).
long digitsForPlaces(int places);

// A GMP integer that frees itself; GMP allocates nothing until it is first written.
struct Integer {
    mpz_t v;
    Integer() { mpz_init(v); }
    ~Integer() { mpz_clear(v); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    operator mpz_ptr() { return v; }
    operator mpz_srcptr() const { return v; }
};

// Parses decimal text; false when the text does not start with a number.
bool parseNumber(M_APM result, const char* text);

} // namespace mapm
