#include "numerics/roundeddecimal.h"

#include "numerics/decimalcomplex/decimalcomplex.h"
#include "platform/mapm/mapm_value.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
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

// Drops trailing decimal zeros, so short decimals stay short integers. Operands have 15
// digits at most, so the zeros go eight, four, two and one at a time.
Operand trimmedZeros(int64_t n, int k) {
    for (auto [unit, places] : {std::pair<int64_t, int>{100000000, 8}, {10000, 4}, {100, 2}}) {
        if (n % unit == 0) {
            n /= unit;
            k += places;
        }
    }
    while (n % 10 == 0) {
        n /= 10;
        ++k;
    }
    return {n, k};
}

// Most operands end in a digit other than zero: one test on the low bits and one division
// settle them where they are used.
[[gnu::always_inline]] inline Operand trimmed(int64_t n, int k) {
    if (n == 0) {
        return {0, k};
    }
    if ((n & 1) != 0 || n % 10 != 0) {
        return {n, k};
    }
    return trimmedZeros(n, k);
}

// A finite nonzero binary value m * 2^q with m odd.
struct Binary {
    uint64_t m = 0;
    int q = 0;
    bool negative = false;
};

Binary trimmedBinary(uint64_t m, int q, bool negative) {
    int zeros = std::countr_zero(m);
    return {m >> zeros, q + zeros, negative};
}

Binary binaryOf(double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    int e = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((1ULL << 52) - 1);
    if (e != 0) {
        m |= 1ULL << 52;
    }
    return trimmedBinary(m, (e == 0 ? 1 : e) - 1075, (bits >> 63) != 0);
}

Binary binaryOf(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof bytes);
    uint64_t m = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    int e = signAndExponent & 0x7fff;
    return trimmedBinary(m, (e == 0 ? 1 : e) - 16383 - 63, (signAndExponent & 0x8000) != 0);
}

// The exact quotient (m * 2^q) / 10^k as an integer part and a remainder over a divisor:
// value = quotient + remainder / divisor. False when it does not fit 128 bits.
struct Scaled {
    u128 quotient = 0;
    u128 remainder = 0;
    u128 divisor = 1;
};

bool scale(const Binary& b, int k, Scaled& out) {
    if (k <= 0) {
        int t = -k;
        if (t > 38 || (64 - std::countl_zero(b.m)) + bitLength(kTen.p[t]) > 127) {
            return false;
        }
        u128 product = static_cast<u128>(b.m) * kTen.p[t];
        if (b.q >= 0) {
            if (b.q > 127 - bitLength(product)) {
                return false;
            }
            out = {product << b.q, 0, 1};
            return true;
        }
        int s = -b.q;
        if (s >= 123) {
            return false;
        }
        u128 divisor = static_cast<u128>(1) << s;
        out = {product >> s, product & (divisor - 1), divisor};
        return true;
    }
    if (k > 38) {
        return false;
    }
    u128 divisor = kTen.p[k];
    u128 dividend = b.m;
    if (b.q >= 0) {
        if ((64 - std::countl_zero(b.m)) + b.q > 127) {
            return false;
        }
        dividend <<= b.q;
    } else {
        if (bitLength(divisor) - b.q > 123) {
            return false;
        }
        divisor <<= -b.q;
    }
    u128 q = dividend / divisor;
    out = {q, dividend - q * divisor, divisor};
    return true;
}

// The operand rule without text: what "%.14Lg" writes (ties to even), as n * 10^k.
Operand operandOf(const Binary& b) {
    int bits = 64 - std::countl_zero(b.m);
    // floor(x log10 2) for the binary exponent of the leading bit: never above the decimal
    // exponent of the value, at most one below it.
    int leading = b.q + bits - 1;
    int exponent = static_cast<int>((static_cast<int64_t>(leading) * 1292913987LL) >> 32);
    int k = exponent - 13; // the quotient gets 14 or 15 digits
    Scaled v;
    if (scale(b, k, v)) {
        // 15 digits when the value's decimal exponent is the estimate: drop one into the
        // remainder. Otherwise it is one higher and the 14 digits are there already.
        if (v.quotient >= kOperandLimit && v.quotient < kResultLimit &&
            v.divisor <= (~static_cast<u128>(0)) / 10) {
            uint64_t fifteen = static_cast<uint64_t>(v.quotient);
            u128 digit = fifteen % 10;
            v.quotient = fifteen / 10;
            v.remainder += digit * v.divisor;
            v.divisor *= 10;
            ++k;
        }
        if (v.quotient < kOperandLimit && v.quotient >= kOperandLimit / 10) {
            u128 twice = v.remainder << 1;
            if (twice > v.divisor || (twice == v.divisor && (v.quotient & 1) != 0)) {
                ++v.quotient;
            }
            if (v.quotient == kOperandLimit) {
                v.quotient /= 10;
                ++k;
            }
            int64_t n = static_cast<int64_t>(v.quotient);
            return trimmed(b.negative ? -n : n, k);
        }
    }
    // Outside the integers' reach: let printf do it.
    long double value = std::ldexp(static_cast<long double>(b.m), b.q);
    char text[64];
    std::snprintf(text, sizeof text, "%.13Le", value);
    int64_t n = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            n = n * 10 + (*p - '0');
        }
    }
    return trimmed(b.negative ? -n : n, static_cast<int>(std::strtol(p + 1, nullptr, 10)) - 13);
}

// The decimals that recent results were read back from. A result is mostly the next
// operation's operand, and its operand follows from that decimal without converting the
// binary value again. Let d be the double of a decimal m * 10^e of at most 15 digits read
// back with |e| <= 27: one rounding into the long double (m and 10^|e| are exact there) and
// one into the double put d within 1.2e-16 |m| 10^e < 0.12 * 10^e of the decimal. With 14
// digits or fewer the decimal is its own 14-digit operand; with 15, rounding away its last
// digit decides the same way for d unless that digit is 5, where d may lie on either side
// of the halfway point and the binary value must be converted after all. A double whose
// operand was converted from its bits is remembered with that operand. Both roundings are
// symmetric about zero, so a magnitude is remembered: -d finds what d left (a negated
// variable is a common operand).
struct RememberedDecimal {
    uint64_t bits = 0; // of |d|; 0 (the value 0) never looks here
    uint64_t m = 0;    // |m|
    int e = 0;
};
constexpr uint64_t kSignBit = 1ULL << 63;
constexpr int kRememberedBits = 6;
thread_local RememberedDecimal remembered[1 << kRememberedBits];

RememberedDecimal& rememberedSlot(uint64_t bits) {
    return remembered[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRememberedBits)];
}

void remember(double d, int64_t m, int e) {
    const uint64_t bits = std::bit_cast<uint64_t>(d) & ~kSignBit;
    rememberedSlot(bits) = {bits, m < 0 ? static_cast<uint64_t>(-m) : static_cast<uint64_t>(m), e};
}

void rememberDecimal(int64_t m, int e, long double value) {
    const double d = static_cast<double>(value);
    if (!std::isnormal(d) || e > 27 || e < -27 || m >= static_cast<int64_t>(kResultLimit) ||
        m <= -static_cast<int64_t>(kResultLimit)) {
        return;
    }
    remember(d, m, e);
}

[[gnu::always_inline]] inline bool rememberedOperand(double d, Operand& out) {
    const uint64_t signedBits = std::bit_cast<uint64_t>(d);
    const uint64_t bits = signedBits & ~kSignBit;
    const RememberedDecimal& r = rememberedSlot(bits);
    if (r.bits != bits) {
        return false;
    }
    uint64_t a = r.m;
    int k = r.e;
    if (a >= kOperandLimit) {
        const uint64_t last = a % 10;
        if (last == 5) {
            return false;
        }
        a = a / 10 + (last > 5 ? 1 : 0);
        ++k;
        if (a == kOperandLimit) {
            a /= 10;
            ++k;
        }
    }
    const int64_t n = static_cast<int64_t>(a);
    out = trimmed((signedBits & kSignBit) != 0 ? -n : n, k);
    return true;
}

template <class Float> Operand operandOf(Float value) {
    if (value == 0) {
        return {};
    }
    const double d = static_cast<double>(value);
    if (d != value) {
        return operandOf(binaryOf(value));
    }
    Operand o;
    if (rememberedOperand(d, o)) {
        return o;
    }
    o = operandOf(binaryOf(value));
    // A value taken from outside (a variable stepped by a table or a graph) is mostly an
    // operand more than once; its 14 digits are their own operand.
    remember(d, o.n, o.k);
    return o;
}

// The result rule: m * 10^e read back as strtold would read its text.
long double toLongDouble(int64_t mantissa, int e) {
    if (mantissa == 0) {
        return 0.0L;
    }
    const int64_t decimal = mantissa;
    const int decimalExponent = e;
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
    r = negative ? -r : r;
    rememberDecimal(decimal, decimalExponent, r);
    return r;
}

// a / d and a % d for a quotient below 2^64 (a >> 64 < d < 2^64): one hardware division.
void divideNarrow(u128 a, uint64_t d, uint64_t& quotient, uint64_t& remainder) {
    const uint64_t high = static_cast<uint64_t>(a >> 64), low = static_cast<uint64_t>(a);
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "r"(d));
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
        u128 q = 0;
        u128 r = 0;
        if (drop <= 19) {
            // a < 10^15 * divisor < 2^64 * divisor: one hardware division.
            uint64_t quotient = 0, remainder = 0;
            divideNarrow(a, static_cast<uint64_t>(divisor), quotient, remainder);
            q = quotient;
            r = remainder;
        } else {
            q = a / divisor;
            r = a - q * divisor;
        }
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

// a * 10^ea + b * 10^eb for |a|, |b| < 10^28, as s * 10^e plus a remainder below one unit
// of s that has no say in rounding s to 15 digits. While the aligned sum fits in 37 digits
// it is exact. Otherwise the term with the larger exponent is also the larger by far (it
// has 38 digits or more against at most 28), s keeps at least 16 digits, and the other
// term's low digits only move the value within s's last unit: for halves away from zero,
// whether the dropped part reaches half a unit is decided by the digits of s alone.
void alignedSum(i128 a, int ea, i128 b, int eb, i128& sum, int& e, bool* inexact = nullptr) {
    if (inexact != nullptr) {
        *inexact = false;
    }
    if (a == 0 || b == 0) {
        sum = a == 0 ? b : a;
        e = a == 0 ? eb : ea;
        return;
    }
    if (ea < eb) {
        std::swap(a, b);
        std::swap(ea, eb);
    }
    int shift = ea - eb; // a is shifted left by this many places
    int room = 37 - decimalDigits(magnitude(a));
    if (shift <= room) {
        e = eb;
        sum = a * static_cast<i128>(kTen.p[shift]) + b;
        return;
    }
    int cut = shift - room; // places of b below the last unit of the sum
    u128 big = magnitude(a) * kTen.p[room];
    u128 small = magnitude(b);
    u128 high = cut > 38 ? 0 : small / kTen.p[cut];
    bool lowDigits = cut > 38 ? small != 0 : small - high * kTen.p[cut] != 0;
    u128 total = (a < 0) == (b < 0) ? big + high : big - high - (lowDigits ? 1 : 0);
    sum = a < 0 ? -static_cast<i128>(total) : static_cast<i128>(total);
    e = eb + cut;
    if (inexact != nullptr) {
        *inexact = lowDigits; // the magnitude lies strictly between |sum| and |sum| + 1
    }
}

long double addOperands(Operand a, Operand b) {
    i128 sum = 0;
    int e = 0;
    alignedSum(a.n, a.k, b.n, b.k, sum, e);
    return roundAndRead(sum, e);
}

// a b + sign c d (the products are below 10^28), as alignedSum gives it.
void sumOfProducts(Operand a, Operand b, Operand c, Operand d, int sign, i128& sum, int& e,
                   bool* inexact = nullptr) {
    i128 p1 = static_cast<i128>(a.n) * b.n;
    i128 p2 = static_cast<i128>(c.n) * d.n * sign;
    alignedSum(p1, a.k + b.k, p2, c.k + d.k, sum, e, inexact);
}

// A value known to lie in [low, high] * 10^e (low = high when it is exact), with at most
// kBoundDigits digits so that quotients need few 128-bit divisions.
struct Bounds {
    u128 low = 0;
    u128 high = 0;
    int e = 0;
    bool negative = false;
};
constexpr int kBoundDigits = 24;

Bounds boundsOf(i128 value, int e, bool inexact) {
    Bounds b;
    b.negative = value < 0;
    b.low = magnitude(value);
    b.high = inexact ? b.low + 1 : b.low;
    b.e = e;
    int digits = b.high == 0 ? 1 : decimalDigits(b.high);
    if (digits > kBoundDigits) {
        int cut = digits - kBoundDigits;
        u128 unit = kTen.p[cut];
        b.low /= unit;
        b.high = (b.high + unit - 1) / unit;
        b.e += cut;
    }
    return b;
}

Bounds boundsOf(Operand o) {
    return boundsOf(o.n, o.k, false);
}

// floor(a * 10^s / d) for d > 0 below 10^kBoundDigits: a takes as much of the power of ten
// as 128 bits allow before the first division, the remainder takes the rest.
u128 scaledQuotient(u128 a, int s, u128 d) {
    if (s <= 0) {
        return a / kTen.p[-s] / d;
    }
    // Mostly a * 10^s fits 128 bits and the quotient 64: one hardware division.
    if (d <= UINT64_MAX && decimalDigits(a == 0 ? 1 : a) + s <= 38) {
        const u128 dividend = a * kTen.p[s];
        if (static_cast<uint64_t>(dividend >> 64) < static_cast<uint64_t>(d)) {
            uint64_t quotient = 0, remainder = 0;
            divideNarrow(dividend, static_cast<uint64_t>(d), quotient, remainder);
            return quotient;
        }
    }
    int first = 38 - decimalDigits(a == 0 ? 1 : a);
    first = first < s ? first : s;
    a *= kTen.p[first];
    u128 q = a / d;
    u128 r = a - q * d;
    int chunk = 38 - decimalDigits(d); // r < d, so r * 10^chunk < 10^38
    for (int left = s - first; left > 0;) {
        int step = left < chunk ? left : chunk;
        u128 t = r * kTen.p[step];
        u128 digits = t / d;
        r = t - digits * d;
        q = q * kTen.p[step] + digits;
        left -= step;
    }
    return q;
}

// n / d rounded by the rule. q = floor(|n| * 10^s / |d|) gets 16 or 17 digits, enough to
// round to 15 by its last digits; with inexact bounds both ends must give the same q.
bool divideAndRead(const Bounds& n, const Bounds& d, long double& out) {
    if (n.high == 0) {
        out = 0.0L;
        return true;
    }
    if (d.low == 0) {
        return false;
    }
    int s = 16 - (decimalDigits(n.low == 0 ? 1 : n.low) - decimalDigits(d.high));
    if (s > 38 + 16) {
        return false;
    }
    u128 q = scaledQuotient(n.low, s, d.high);
    if ((n.high != n.low || d.high != d.low) && scaledQuotient(n.high, s, d.low) != q) {
        return false;
    }
    if (q >= kTen.p[38] / 10) {
        return false;
    }
    i128 signedQ = static_cast<i128>(q);
    out = roundAndRead(n.negative != d.negative ? -signedQ : signedQ, n.e - d.e - s);
    return true;
}

bool divideOperands(Operand a, Operand b, long double& out) {
    return divideAndRead(boundsOf(a), boundsOf(b), out);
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
    bool normInexact = false, reInexact = false, imInexact = false;
    sumOfProducts(u, u, v, v, 1, norm, eNorm, &normInexact);
    sumOfProducts(x, u, y, v, 1, re, eRe, &reInexact);
    sumOfProducts(u, y, v, x, -1, im, eIm, &imInexact);
    Bounds d = boundsOf(norm, eNorm, normInexact);
    return divideAndRead(boundsOf(re, eRe, reInexact), d, result.re) &&
           divideAndRead(boundsOf(im, eIm, imInexact), d, result.im);
}

void setOperand(M_APM target, long double value) {
    m_apm_set_string(target, operandText(value).c_str());
}

} // namespace

std::string operandText(long double value) {
    // As "%.14Lg" writes it in the C locale.
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 14);
    return std::string(text, written.ptr);
}

OperandDigits operandDigits(long double value) {
    Operand o = operandOf(value);
    return {o.n, o.k};
}

OperandDigits operandDigits(double value) {
    Operand o = operandOf(value);
    return {o.n, o.k};
}

void rememberOperand(double d, int64_t n, int k) {
    if (std::isnormal(d)) {
        remember(d, n, k);
    }
}

long double readDigits(int64_t m, int e) {
    return toLongDouble(m, e);
}

long double readText(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtold_l(text, nullptr, cLocale);
}

long double readBack(M_APM value, std::string* text) {
    char buffer[64];
    m_apm_to_string(buffer, 14, value);
    if (text != nullptr) {
        *text = buffer;
    }
    return readText(buffer);
}

namespace {

// readNearest of a decimal number in the exponent form "[-]d.ddd...E+n" of m_apm_to_string.
double nearestOfText(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const double nearest = strtod_l(text, nullptr, cLocale);
    if (!std::isnormal(nearest)) {
        return nearest;
    }
    // The value's 14 digits, halves away from zero, as n * 10^k.
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    int64_t n = 0;
    int digits = 0;
    bool roundUp = false;
    for (; *p != '\0' && *p != 'E' && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') {
            continue;
        }
        if (digits < 14) {
            n = n * 10 + (*p - '0');
        } else if (digits == 14) {
            roundUp = *p >= '5';
        }
        ++digits;
    }
    int k = (*p == '\0' ? 0 : static_cast<int>(std::strtol(p + 1, nullptr, 10))) -
            (digits < 14 ? digits - 1 : 13);
    if (roundUp && ++n == static_cast<int64_t>(kOperandLimit)) {
        n /= 10;
        ++k;
    }
    const Operand own = trimmed(negative ? -n : n, k);
    auto hasOwnDigits = [&](double d) {
        const Operand o = operandOf(d);
        return o.n == own.n && o.k == own.k;
    };
    if (own.n == 0 || hasOwnDigits(nearest)) {
        return nearest;
    }
    // A halfway point of the 14th digit lies between the value and its nearest double:
    // the neighbour on the value's side of it has the value's digits.
    const Operand shown = operandOf(nearest);
    const bool valueAbove = toLongDouble(own.n, own.k) > toLongDouble(shown.n, shown.k);
    const double neighbour = std::nextafter(nearest, valueAbove ? HUGE_VAL : -HUGE_VAL);
    return hasOwnDigits(neighbour) ? neighbour : nearest;
}

} // namespace

void setExact(M_APM target, long double value) {
    const double high = static_cast<double>(value);
    MapmValue low;
    m_apm_set_double(target, high);
    m_apm_set_double(low, static_cast<double>(value - high));
    m_apm_add(target, target, low);
}

double readNearest(long double value) {
    const double nearest = static_cast<double>(value);
    if (!std::isfinite(nearest)) {
        return nearest;
    }
    MapmValue exact;
    setExact(exact, value);
    return readNearest(exact);
}

double readNearest(M_APM value) {
    // 40 digits decide both roundings but within 10^-40 of a halfway point.
    char buffer[80];
    m_apm_to_string(buffer, 39, value);
    return nearestOfText(buffer);
}

bool complexFast(Operation operation, double x, double y, double u, double v, Pair& result) {
    Operand ox = operandOf(x), oy = operandOf(y), ou = operandOf(u), ov = operandOf(v);
    switch (operation) {
    case Operation::Add:
    case Operation::Subtract: {
        if (operation == Operation::Subtract) {
            ou.n = -ou.n;
            ov.n = -ov.n;
        }
        result.re = addOperands(ox, ou);
        result.im = addOperands(oy, ov);
        return true;
    }
    case Operation::Multiply: {
        i128 re = 0, im = 0;
        int eRe = 0, eIm = 0;
        sumOfProducts(ox, ou, oy, ov, -1, re, eRe);
        sumOfProducts(ox, ov, oy, ou, 1, im, eIm);
        result.re = roundAndRead(re, eRe);
        result.im = roundAndRead(im, eIm);
        return true;
    }
    case Operation::Divide:
        return complexDivide(ox, oy, ou, ov, result);
    }
    return false;
}

namespace {

template <class Float> bool realFastOf(Operation operation, Float a, Float b, long double& result) {
    Operand oa = operandOf(a), ob = operandOf(b);
    switch (operation) {
    case Operation::Add:
        result = addOperands(oa, ob);
        return true;
    case Operation::Subtract:
        ob.n = -ob.n;
        result = addOperands(oa, ob);
        return true;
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

} // namespace

bool realFast(Operation operation, long double a, long double b, long double& result) {
    return realFastOf(operation, a, b, result);
}

bool realFast(Operation operation, double a, double b, long double& result) {
    return realFastOf(operation, a, b, result);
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
