// Life cycle, exact arithmetic, comparison and rounding of decimal numbers.
#include "mapm_number.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>

namespace mapm {

namespace {

// Powers with an exponent below this are kept once computed; larger ones are computed anew on each
// request, which bounds the cache.
constexpr unsigned long kCachedPowers = 1024;

// Entry k holds 10^k. Each thread has its own cache, so no locking is needed, and a deque grows at
// its end without relocating the entries it already holds.
std::deque<Integer>& powerCache() {
    thread_local std::deque<Integer> cache;
    return cache;
}

// 10^19 is the largest power of ten that fits 64 bits, hence twenty entries and the tests for k <
// 20.
constexpr uint64_t kSmallPowers[20] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};

} // namespace

void powerOfTen(mpz_t out, unsigned long k) {
    if (k < 20) {
        mpz_set_ui(out, kSmallPowers[k]);
        return;
    }
    if (k >= kCachedPowers) {
        mpz_ui_pow_ui(out, 10, k);
        return;
    }
    std::deque<Integer>& cache = powerCache();
    // Fills every gap up to k, since the index is the exponent: a first request for 10^100 also
    // stores 10^0 to 10^99. The new entry is already counted in size(), so its exponent is size()
    // - 1.
    while (cache.size() <= k) {
        cache.emplace_back();
        mpz_ui_pow_ui(cache.back().v, 10, cache.size() - 1);
    }
    mpz_set(out, cache[k].v);
}

// The power is built in a temporary or taken from the table, so result and a may be the same
// number.
void multiplyByPowerOfTen(mpz_t result, const mpz_t a, unsigned long k) {
    if (k < 20) {
        mpz_mul_ui(result, a, kSmallPowers[k]);
        return;
    }
    Integer power;
    powerOfTen(power, k);
    mpz_mul(result, a, power);
}

// Empties the power cache of the calling thread only; the next request for a cached power rebuilds
// it.
void releaseCaches() {
    powerCache().clear();
    mpfr_free_cache();
}

// Moves trailing zero digits of the mantissa into the exponent without changing the value: 1500 *
// 10^0 becomes 15 * 10^2. Zero has no last nonzero digit to stop at, so it is handled first and
// gets exponent 0.
void normalize(M_APM value) {
    if (mpz_sgn(value->mantissa) == 0) {
        value->exponent = 0;
        return;
    }
    // The cheap divisibility test avoids building a temporary when there is nothing to strip.
    if (mpz_divisible_ui_p(value->mantissa, 10)) {
        Integer ten;
        mpz_set_ui(ten, 10);
        value->exponent += static_cast<long>(mpz_remove(value->mantissa, value->mantissa, ten));
    }
}

void assign(M_APM value, const mpz_t mantissa, long exponent) {
    mpz_set(value->mantissa, mantissa);
    value->exponent = exponent;
    normalize(value);
}

// Counts the digits of the magnitude, ignoring the sign; zero counts as one digit. GMP's base-10
// size is exact or one too large, so it is checked against the smallest number with that many
// digits: if 999 is estimated at 4, it is below 10^3 and the answer is 3.
long decimalDigits(const mpz_t n) {
    if (mpz_sgn(n) == 0) {
        return 1;
    }
    long digits = static_cast<long>(mpz_sizeinbase(n, 10));
    if (digits == 1) {
        return 1;
    }
    // sizeinbase may answer one too many.
    if (mpz_sizeinbase(n, 2) <= 64) {
        uint64_t magnitude = mpz_getlimbn(n, 0);
        return magnitude < kSmallPowers[digits - 1] ? digits - 1 : digits;
    }
    Integer power;
    powerOfTen(power, static_cast<unsigned long>(digits - 1));
    return mpz_cmpabs(n, power) < 0 ? digits - 1 : digits;
}

// The power of ten of the leading digit: 15 * 10^3 has two digits, giving 3 + 2 - 1 = 4.
long scientificExponent(M_APM value) {
    if (mpz_sgn(value->mantissa) == 0) {
        return 0;
    }
    return value->exponent + decimalDigits(value->mantissa) - 1;
}

// The result is at least 1, so rounding never asks for zero digits; a negative `places` means one
// digit here.
long digitsForPlaces(int places) {
    return places < 0 ? 1 : static_cast<long>(places) + 1;
}

// Each dropped digit raises the exponent by one. Rounding 99.96 to three digits turns 9996 * 10^-2
// into 1000 * 10^-1; the carry adds a digit, and normalize brings it back to 1 * 10^2.
void roundToDigits(M_APM result, long digits, M_APM value) {
    long have = decimalDigits(value->mantissa);
    if (have <= digits) {
        if (result != value) {
            mpz_set(result->mantissa, value->mantissa);
            result->exponent = value->exponent;
        }
        normalize(result);
        return;
    }
    unsigned long drop = static_cast<unsigned long>(have - digits);
    long exponent = value->exponent + static_cast<long>(drop);
    mpz_set(result->mantissa, value->mantissa);
    dropDigits(result->mantissa, drop);
    result->exponent = exponent;
    normalize(result);
}

void dropDigits(mpz_t mantissa, unsigned long count) {
    // Taken before the division, because the quotient may become zero and lose its sign: -7 with
    // one digit dropped has quotient 0 but must round to -1.
    int sign = mpz_sgn(mantissa);
    Integer divisor, remainder;
    powerOfTen(divisor, count);
    mpz_tdiv_qr(mantissa, remainder, mantissa, divisor);
    mpz_abs(remainder, remainder);
    // Comparing twice the remainder with the divisor finds halves without fractions: -25 with one
    // digit dropped leaves -2 and remainder 5, and 10 >= 10 moves it to -3.
    mpz_mul_2exp(remainder, remainder, 1);
    if (mpz_cmp(remainder, divisor) >= 0) {
        if (sign > 0) {
            mpz_add_ui(mantissa, mantissa, 1);
        } else {
            mpz_sub_ui(mantissa, mantissa, 1);
        }
    }
}

} // namespace mapm

using mapm::Integer;

namespace {

int defaultPrecision = 30;

// Brings a and b to their common (smaller) exponent: ma * 10^e and mb * 10^e.
long align(mpz_t ma, mpz_t mb, M_APM a, M_APM b) {
    // Only scaling up is needed, so nothing is lost: 15 * 10^2 and 7 * 10^-1 become 15000 and 7 at
    // exponent -1. The mantissas grow with the gap between the exponents.
    long e = a->exponent < b->exponent ? a->exponent : b->exponent;
    mapm::multiplyByPowerOfTen(ma, a->mantissa, static_cast<unsigned long>(a->exponent - e));
    mapm::multiplyByPowerOfTen(mb, b->mantissa, static_cast<unsigned long>(b->exponent - e));
    return e;
}

void addSigned(M_APM result, M_APM a, M_APM b, bool subtract) {
    // A zero operand is answered without aligning, which could otherwise scale the other mantissa
    // across a large exponent gap for nothing.
    if (mpz_sgn(b->mantissa) == 0) {
        m_apm_copy(result, a);
        return;
    }
    if (mpz_sgn(a->mantissa) == 0) {
        if (subtract) {
            m_apm_negate(result, b);
        } else {
            m_apm_copy(result, b);
        }
        return;
    }
    // The scaled mantissas are separate numbers, so result may be a, b or both.
    Integer ma, mb;
    long e = align(ma, mb, a, b);
    if (subtract) {
        mpz_sub(result->mantissa, ma, mb);
    } else {
        mpz_add(result->mantissa, ma, mb);
    }
    result->exponent = e;
    mapm::normalize(result);
}

// The integer that `divide` (a GMP quotient with its own rounding) makes of value.
void toInteger(M_APM result, M_APM value, void (*divide)(mpz_ptr, mpz_srcptr, mpz_srcptr)) {
    // A nonnegative exponent already means an integer. Otherwise the rounding lies in `divide`:
    // -1.5 is -15 over 10, which mpz_fdiv_q makes -2 and mpz_cdiv_q makes -1.
    if (value->exponent >= 0) {
        m_apm_copy(result, value);
        return;
    }
    Integer divisor, q;
    mapm::powerOfTen(divisor, static_cast<unsigned long>(-value->exponent));
    divide(q, value->mantissa, divisor);
    mapm::assign(result, q, 0);
}

} // namespace

extern "C" {

M_APM m_apm_init(void) {
    return new M_APM_struct;
}

void m_apm_free(M_APM value) {
    delete value;
}

void m_apm_free_all_mem(void) {
    mapm::releaseCaches();
}

void m_apm_trim_mem_usage(void) {
    mapm::releaseCaches();
}

void m_apm_cpp_precision(int digits) {
    defaultPrecision = digits < 2 ? 2 : digits;
}

void m_apm_set_long(M_APM result, long value) {
    mpz_set_si(result->mantissa, value);
    result->exponent = 0;
    mapm::normalize(result);
}

int m_apm_set_double(M_APM result, double value) {
    if (!std::isfinite(value)) {
        mpz_set_ui(result->mantissa, 0);
        result->exponent = 0;
        return -1;
    }
    // value = m * 2^q exactly; for q < 0 that is m * 5^-q * 10^q.
    int binaryExponent = 0;
    double fraction = std::frexp(value, &binaryExponent);
    // The fraction has at most 53 significant bits, so scaling by 2^53 gives an exact integer. For
    // 0.75, q is -53, and m * 5^53 * 10^-53 normalizes to 75 * 10^-2.
    int64_t m = static_cast<int64_t>(std::ldexp(fraction, 53));
    long q = binaryExponent - 53;
    mpz_set_si(result->mantissa, m);
    if (q >= 0) {
        mpz_mul_2exp(result->mantissa, result->mantissa, static_cast<mp_bitcnt_t>(q));
        result->exponent = 0;
    } else {
        Integer five;
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-q));
        mpz_mul(result->mantissa, result->mantissa, five);
        result->exponent = q;
    }
    mapm::normalize(result);
    return 0;
}

void m_apm_copy(M_APM result, M_APM value) {
    if (result == value) {
        return;
    }
    mpz_set(result->mantissa, value->mantissa);
    result->exponent = value->exponent;
}

void m_apm_negate(M_APM result, M_APM value) {
    m_apm_copy(result, value);
    mpz_neg(result->mantissa, result->mantissa);
}

void m_apm_absolute_value(M_APM result, M_APM value) {
    m_apm_copy(result, value);
    mpz_abs(result->mantissa, result->mantissa);
}

void m_apm_add(M_APM result, M_APM a, M_APM b) {
    addSigned(result, a, b, false);
}

void m_apm_subtract(M_APM result, M_APM a, M_APM b) {
    addSigned(result, a, b, true);
}

void m_apm_multiply(M_APM result, M_APM a, M_APM b) {
    long exponent = a->exponent + b->exponent;
    mpz_mul(result->mantissa, a->mantissa, b->mantissa);
    result->exponent = exponent;
    // A zero product must not keep the other operand's exponent: 0 times 7 * 10^3 would otherwise
    // be zero with exponent 3.
    if (mpz_sgn(result->mantissa) == 0) {
        result->exponent = 0;
    }
}

int m_apm_sign(M_APM value) {
    return mpz_sgn(value->mantissa);
}

// Settles the order by sign, then by the position of the leading digit, and aligns the mantissas
// only when both agree, so numbers of very different size are never scaled to each other.
int m_apm_compare(M_APM a, M_APM b) {
    int sa = mpz_sgn(a->mantissa);
    int sb = mpz_sgn(b->mantissa);
    if (sa != sb) {
        return sa < sb ? -1 : 1;
    }
    if (sa == 0) {
        return 0;
    }
    long ea = mapm::scientificExponent(a);
    long eb = mapm::scientificExponent(b);
    if (ea != eb) {
        // For negative numbers the larger exponent is the smaller value: -500 against -3 has
        // exponents 2 and 0 and gives -1.
        return (ea < eb) == (sa > 0) ? -1 : 1;
    }
    Integer ma, mb;
    align(ma, mb, a, b);
    int c = mpz_cmp(ma, mb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The stored exponent is a long, so the answer is clamped to the range of int instead of wrapping.
int m_apm_exponent(M_APM value) {
    long e = mapm::scientificExponent(value);
    if (e > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (e < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(e);
}

int m_apm_significant_digits(M_APM value) {
    return static_cast<int>(mapm::decimalDigits(value->mantissa));
}

int m_apm_is_integer(M_APM value) {
    return value->exponent >= 0 ? 1 : 0;
}

void m_apm_round(M_APM result, int places, M_APM value) {
    mapm::roundToDigits(result, mapm::digitsForPlaces(places), value);
}

void m_apm_integer_div_rem(M_APM quotient, M_APM remainder, M_APM a, M_APM b) {
    if (mpz_sgn(b->mantissa) == 0) {
        m_apm_set_long(quotient, 0);
        m_apm_set_long(remainder, 0);
        return;
    }
    // At a common exponent the scale cancels in the quotient but stays in the remainder: -7.5 by 2
    // is -75 by 20 at 10^-1, giving -3 and -15 * 10^-1. The remainder takes the sign of a. Local
    // results let the outputs be the operands too.
    Integer ma, mb, q, r;
    long e = align(ma, mb, a, b);
    mpz_tdiv_qr(q, r, ma, mb);
    mapm::assign(quotient, q, 0);
    mapm::assign(remainder, r, e);
}

void m_apm_integer_divide(M_APM quotient, M_APM a, M_APM b) {
    M_APM_struct remainder;
    m_apm_integer_div_rem(quotient, &remainder, a, b);
}

void m_apm_floor(M_APM result, M_APM value) {
    toInteger(result, value, mpz_fdiv_q);
}

void m_apm_ceil(M_APM result, M_APM value) {
    toInteger(result, value, mpz_cdiv_q);
}

void m_apm_factorial(M_APM result, M_APM value) {
    // The factorial of the integer part; values below 2 give 1. A count that does not
    // fit an unsigned long could never be computed and gives 0.
    M_APM_struct one, whole;
    m_apm_set_long(&one, 1);
    // Dividing by one cuts the fraction off toward zero, so 5.9 counts as 5.
    m_apm_integer_divide(&whole, value, &one);
    if (m_apm_sign(&whole) <= 0) {
        m_apm_set_long(result, 1);
        return;
    }
    Integer n, f;
    // The quotient is stored normalized, 20 as 2 * 10^1, so its zeros are restored before the
    // range test. Its exponent starts at 0 and can only grow, which makes the unsigned cast valid.
    mapm::multiplyByPowerOfTen(n, whole.mantissa, static_cast<unsigned long>(whole.exponent));
    if (!mpz_fits_ulong_p(n)) {
        m_apm_set_long(result, 0);
        return;
    }
    mpz_fac_ui(f, mpz_get_ui(n));
    mapm::assign(result, f, 0);
}

} // extern "C"
