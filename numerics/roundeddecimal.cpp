#include "roundeddecimal.h"

#include "m_apmc.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qv::rounded {

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

struct PowersOfTen {
    u128 p[39];
    constexpr PowersOfTen() : p() {
        p[0] = 1;
        for (int i = 1; i < 39; ++i) {
            p[i] = p[i - 1] * 10;
        }
    }
};
constexpr PowersOfTen kTen;

// Powers of ten that a long double holds exactly (5^27 < 2^64).
constexpr long double kExactPowers[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                          1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                          1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                          1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

constexpr uint64_t kOperandLimit = 100000000000000ULL; // 10^14
constexpr uint64_t kResultLimit = 1000000000000000ULL; // 10^15

// An operand: n * 10^k, |n| < 10^14.
struct Operand {
    int64_t n = 0;
    int k = 0;
};

int bitLength(u128 v) {
    uint64_t high = static_cast<uint64_t>(v >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// Decimal digits of v > 0.
int decimalDigits(u128 v) {
    int d = (bitLength(v) * 1233) >> 12;
    return v >= kTen.p[d] ? d + 1 : d;
}

u128 magnitude(i128 v) {
    return v < 0 ? static_cast<u128>(0) - static_cast<u128>(v) : static_cast<u128>(v);
}

// |v| = m * 2^q with m odd, from the bits of the 80-bit format.
void split(long double v, uint64_t& m, int& q, bool& negative) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof bytes);
    uint16_t signAndExponent = 0;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    negative = (signAndExponent & 0x8000) != 0;
    int e = signAndExponent & 0x7fff;
    q = (e == 0 ? 1 : e) - 16383 - 63;
    int zeros = std::countr_zero(m);
    m >>= zeros;
    q += zeros;
}

// round(m * 2^q / 10^k), ties to even as printf rounds; false when it does not fit.
bool scaleToInteger(uint64_t m, int q, int k, uint64_t& out) {
    u128 quotient = 0;
    u128 remainder = 0;
    u128 half = 0;
    bool exactHalf = false;
    if (k <= 0) {
        int t = -k;
        if (t > 38 || bitLength(m) + bitLength(kTen.p[t]) > 127) {
            return false;
        }
        u128 product = static_cast<u128>(m) * kTen.p[t];
        if (q >= 0) {
            if (q > 127 - bitLength(product)) {
                return false;
            }
            quotient = product << q;
        } else {
            int s = -q;
            if (s >= 127) {
                return false;
            }
            quotient = product >> s;
            remainder = product & ((static_cast<u128>(1) << s) - 1);
            half = static_cast<u128>(1) << (s - 1);
            exactHalf = true;
        }
    } else {
        if (k > 38) {
            return false;
        }
        u128 divisor = kTen.p[k];
        u128 dividend = m;
        if (q >= 0) {
            if (bitLength(m) + q > 127) {
                return false;
            }
            dividend = static_cast<u128>(m) << q;
        } else {
            if (bitLength(divisor) - q > 127) {
                return false;
            }
            divisor <<= -q;
        }
        quotient = dividend / divisor;
        remainder = dividend - quotient * divisor;
        // Compare 2r with the divisor: a tie when equal.
        u128 twice = remainder << 1;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
            ++quotient;
        }
        if (quotient >= (static_cast<u128>(1) << 63)) {
            return false;
        }
        out = static_cast<uint64_t>(quotient);
        return true;
    }
    if (exactHalf && (remainder > half || (remainder == half && (quotient & 1) != 0))) {
        ++quotient;
    }
    if (quotient >= (static_cast<u128>(1) << 63)) {
        return false;
    }
    out = static_cast<uint64_t>(quotient);
    return true;
}

// Drops trailing decimal zeros, so short decimals stay short integers.
Operand trimmed(int64_t n, int k) {
    while (n != 0 && n % 10 == 0) {
        n /= 10;
        ++k;
    }
    return {n, k};
}

// The operand rule without text: what "%.14Lg" writes, as n * 10^k.
Operand operandOf(long double value) {
    Operand result;
    if (value == 0) {
        return result;
    }
    uint64_t m = 0;
    int q = 0;
    bool negative = false;
    split(value, m, q, negative);
    int bits = 64 - std::countl_zero(m);
    // Never above the true decimal exponent, at most one below it.
    int exponent = static_cast<int>(
        __builtin_floor(static_cast<double>(q + bits - 1) * 0.30102999566398119521));
    for (int k = exponent - 13; k <= exponent - 11; ++k) {
        uint64_t n = 0;
        if (!scaleToInteger(m, q, k, n)) {
            break;
        }
        if (n < kOperandLimit) {
            return trimmed(negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n), k);
        }
    }
    // Outside the integers' reach: let printf do it.
    char text[64];
    std::snprintf(text, sizeof text, "%.13Le", value);
    char* end = nullptr;
    int64_t n = 0;
    for (const char* p = text; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            n = n * 10 + (*p - '0');
        }
    }
    end = std::strchr(text, 'e');
    return trimmed(value < 0 ? -n : n, static_cast<int>(std::strtol(end + 1, nullptr, 10)) - 13);
}

// The result rule: m * 10^e read back as strtold would read its text.
long double toLongDouble(int64_t mantissa, int e) {
    if (mantissa == 0) {
        return 0.0L;
    }
    bool negative = mantissa < 0;
    uint64_t a = negative ? static_cast<uint64_t>(-mantissa) : static_cast<uint64_t>(mantissa);
    while (e > 27 && a <= UINT64_MAX / 10) {
        a *= 10;
        --e;
    }
    while (e < -27 && a % 10 == 0) {
        a /= 10;
        ++e;
    }
    long double r = 0;
    if (e >= 0 && e <= 27) {
        r = static_cast<long double>(a) * kExactPowers[e];
    } else if (e < 0 && e >= -27) {
        r = static_cast<long double>(a) / kExactPowers[-e];
    } else {
        char text[48];
        std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(a), e);
        r = std::strtold(text, nullptr);
    }
    return negative ? -r : r;
}

// Rounds s * 10^e to 15 significant digits, halves away from zero, and reads it back.
long double roundAndRead(i128 s, int e) {
    if (s == 0) {
        return 0.0L;
    }
    u128 a = magnitude(s);
    int digits = decimalDigits(a);
    if (digits > 15) {
        int drop = digits - 15;
        u128 divisor = kTen.p[drop];
        u128 q = a / divisor;
        u128 r = a - q * divisor;
        if ((r << 1) >= divisor) {
            ++q;
        }
        if (q == kResultLimit) {
            q = kResultLimit / 10;
            ++drop;
        }
        a = q;
        e += drop;
    }
    int64_t m = static_cast<int64_t>(a);
    return toLongDouble(s < 0 ? -m : m, e);
}

// a * 10^ea + b * 10^eb, exactly, when the aligned sum fits: the shifted term stays below
// 10^37 and the other is below 10^28, so the sum stays inside 128 bits.
bool alignedSum(i128 a, int ea, i128 b, int eb, i128& sum, int& e) {
    if (a == 0 || b == 0) {
        sum = a == 0 ? b : a;
        e = a == 0 ? eb : ea;
        return true;
    }
    if (ea < eb) {
        std::swap(a, b);
        std::swap(ea, eb);
    }
    // Now a is the term to shift left by ea - eb places.
    int shift = ea - eb;
    if (shift > 37 || decimalDigits(magnitude(a)) + shift > 37) {
        return false;
    }
    e = eb;
    sum = a * static_cast<i128>(kTen.p[shift]) + b;
    return true;
}

bool addOperands(Operand a, Operand b, long double& out) {
    i128 sum = 0;
    int e = 0;
    if (!alignedSum(a.n, a.k, b.n, b.k, sum, e)) {
        return false;
    }
    out = roundAndRead(sum, e);
    return true;
}

// a b + sign c d, exactly (the products are below 10^28).
bool sumOfProducts(Operand a, Operand b, Operand c, Operand d, int sign, i128& sum, int& e) {
    i128 p1 = static_cast<i128>(a.n) * b.n;
    i128 p2 = static_cast<i128>(c.n) * d.n * sign;
    return alignedSum(p1, a.k + b.k, p2, c.k + d.k, sum, e);
}

// (n * 10^en) / (d * 10^ed) for d > 0, rounded by the rule.
bool divideAndRead(i128 n, int en, u128 d, int ed, long double& out) {
    if (n == 0) {
        out = 0.0L;
        return true;
    }
    u128 a = magnitude(n);
    int digitsOfD = decimalDigits(d);
    // q = floor(a * 10^s / d) gets 16 or 17 digits: enough to round to 15 by its last ones.
    int s = 16 - (decimalDigits(a) - digitsOfD);
    u128 q = 0;
    if (s <= 0) {
        q = a / kTen.p[-s] / d;
    } else {
        int chunk = 38 - digitsOfD; // r < d, so r * 10^chunk < 10^38
        if (chunk <= 0) {
            return false;
        }
        q = a / d;
        u128 r = a - q * d;
        for (int left = s; left > 0;) {
            int step = left < chunk ? left : chunk;
            u128 t = r * kTen.p[step];
            u128 digits = t / d;
            r = t - digits * d;
            q = q * kTen.p[step] + digits;
            left -= step;
        }
    }
    i128 signedQ = static_cast<i128>(q);
    out = roundAndRead(n < 0 ? -signedQ : signedQ, en - ed - s);
    return true;
}

bool divideOperands(Operand a, Operand b, long double& out) {
    i128 n = b.n < 0 ? -static_cast<i128>(a.n) : static_cast<i128>(a.n);
    return divideAndRead(n, a.k, magnitude(b.n), b.k, out);
}

bool complexDivide(Operand x, Operand y, Operand u, Operand v, Pair& result) {
    if (v.n == 0) { // (x + iy) / u
        return divideOperands(x, u, result.re) && divideOperands(y, u, result.im);
    }
    if (u.n == 0) { // (x + iy) / (iv) = y / v - i x / v
        Operand minusX{-x.n, x.k};
        return divideOperands(y, v, result.re) && divideOperands(minusX, v, result.im);
    }
    i128 norm = 0, re = 0, im = 0;
    int eNorm = 0, eRe = 0, eIm = 0;
    if (!sumOfProducts(u, u, v, v, 1, norm, eNorm) || !sumOfProducts(x, u, y, v, 1, re, eRe) ||
        !sumOfProducts(u, y, v, x, -1, im, eIm)) {
        return false;
    }
    return divideAndRead(re, eRe, static_cast<u128>(norm), eNorm, result.re) &&
           divideAndRead(im, eIm, static_cast<u128>(norm), eNorm, result.im);
}

void setOperand(M_APM target, long double value) {
    m_apm_set_string(target, operandText(value).c_str());
}

} // namespace

std::string operandText(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14Lg", value);
    return text;
}

long double readBack(M_APM value, std::string* text) {
    char buffer[64];
    m_apm_to_string(buffer, 14, value);
    if (text != nullptr) {
        *text = buffer;
    }
    return std::strtold(buffer, nullptr);
}

bool complexFast(Operation operation, long double x, long double y, long double u, long double v,
                 Pair& result) {
    Operand ox = operandOf(x), oy = operandOf(y), ou = operandOf(u), ov = operandOf(v);
    switch (operation) {
    case Operation::Add:
    case Operation::Subtract: {
        if (operation == Operation::Subtract) {
            ou.n = -ou.n;
            ov.n = -ov.n;
        }
        return addOperands(ox, ou, result.re) && addOperands(oy, ov, result.im);
    }
    case Operation::Multiply: {
        i128 re = 0, im = 0;
        int eRe = 0, eIm = 0;
        if (!sumOfProducts(ox, ou, oy, ov, -1, re, eRe) ||
            !sumOfProducts(ox, ov, oy, ou, 1, im, eIm)) {
            return false;
        }
        result.re = roundAndRead(re, eRe);
        result.im = roundAndRead(im, eIm);
        return true;
    }
    case Operation::Divide:
        return complexDivide(ox, oy, ou, ov, result);
    }
    return false;
}

bool realFast(Operation operation, long double a, long double b, long double& result) {
    Operand oa = operandOf(a), ob = operandOf(b);
    switch (operation) {
    case Operation::Add:
        return addOperands(oa, ob, result);
    case Operation::Subtract:
        ob.n = -ob.n;
        return addOperands(oa, ob, result);
    case Operation::Multiply:
        result = roundAndRead(static_cast<i128>(oa.n) * ob.n, oa.k + ob.k);
        return true;
    case Operation::Divide:
        if (ob.n == 0) {
            return false;
        }
        return divideOperands(oa, ob, result);
    }
    return false;
}

long double absoluteFast(long double a) {
    Operand oa = operandOf(a);
    return toLongDouble(oa.n < 0 ? -oa.n : oa.n, oa.k);
}

Pair complexByText(Operation operation, long double x, long double y, long double u, long double v,
                   M_APM const* work, std::string* reText, std::string* imText) {
    M_APM mx = work[0], my = work[1], mu = work[2], mv = work[3], rr = work[4], ri = work[5];
    setOperand(mx, x);
    setOperand(my, y);
    setOperand(mu, u);
    setOperand(mv, v);
    switch (operation) {
    case Operation::Add:
        m_apmc_add(rr, ri, mx, my, mu, mv);
        break;
    case Operation::Subtract:
        m_apmc_sub(rr, ri, mx, my, mu, mv);
        break;
    case Operation::Multiply:
        m_apmc_mul(rr, ri, mx, my, mu, mv);
        break;
    case Operation::Divide:
        if (m_apmc_div(rr, ri, 14, mx, my, mu, mv) != 0) {
            m_apm_set_long(rr, 0);
            m_apm_set_long(ri, 0);
        }
        break;
    }
    Pair result;
    result.re = readBack(rr, reText);
    result.im = readBack(ri, imText);
    return result;
}

long double realByText(Operation operation, const char* a, const char* b, M_APM const* work,
                       std::string* text) {
    M_APM ma = work[0], mb = work[1], r = work[2];
    m_apm_set_string(ma, a);
    m_apm_set_string(mb, b);
    switch (operation) {
    case Operation::Add:
        m_apm_add(r, ma, mb);
        break;
    case Operation::Subtract:
        m_apm_subtract(r, ma, mb);
        break;
    case Operation::Multiply:
        m_apm_multiply(r, ma, mb);
        break;
    case Operation::Divide:
        m_apm_divide(r, 14, ma, mb);
        break;
    }
    return readBack(r, text);
}

} // namespace qv::rounded
