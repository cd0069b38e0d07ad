// Why the digits are the decimal way's digits.
//
// Let a be the 14-digit operand of x (exact, n * 10^k) and y = f(a) the true value. The
// decimal library stores y_d, y rounded to 25 significant digits (sin and cos of a real
// number are sin a cosh 0 and cos a sinh 0 with cosh 0 = 1 and sinh 0 = 0 exact; e^a is
// e^a times cos 0 = 1), so |y_d - y| <= 10^-24 |y|; the answer is the double nearest to
// y_d, or its neighbour toward y_d when the nearest double's 14 digits (as printf rounds
// them) are not y_d's own 14 digits, halves away from zero (rounded::readNearest).
//
// Here y is computed in 64-bit extended floating point as a value v with a bound e on
// |v - y| that takes in: the conversion of a into binary (one rounding, or two in degrees),
// every rounding of the argument reduction and of the polynomial (running error analysis:
// each operation adds 2^-63 of its result, products carry the operands' bounds), the
// representation error of the split constants, and the truncation of the series. To that
// is added 10^-21 |v|, far above the decimal library's own error. When every number within
// e of v has the same 14 digits, so does y_d; the answer is the double nearest to v (or its
// neighbour with those digits), which is the decimal way's double unless y lies within e of
// the middle between two doubles, where it may be the other of the two: the 14 digits shown
// and taken up as the next operand are the same either way. Otherwise (within about 10^-18
// of a halfway point of the 14th digit or of a power of ten) the caller takes the decimal
// way.
#include "engine/fastelementary.h"

#include "numerics/roundeddecimal.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qv::fastpath {

namespace {

// The bounds below are those of the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64);

// The bound of one rounding of a 64-bit significand, relative to the rounded result.
constexpr long double kUnit = 0x1p-63L;
// The decimal library's result, and the slack of the bound's own arithmetic.
constexpr long double kDecimalError = 1e-21L;
constexpr long double kBoundSlack = 1.001L;

constexpr long double kPowers[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                     1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                     1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                     1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A value and a bound on its distance from the true value.
struct Bounded {
    long double v = 0;
    long double e = 0;
};

Bounded rounded(long double v, long double e) {
    return {v, e + kUnit * std::fabs(v)};
}

Bounded operator-(Bounded a, Bounded b) {
    return rounded(a.v - b.v, a.e + b.e);
}

Bounded operator*(Bounded a, Bounded b) {
    return rounded(a.v * b.v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e);
}

// A product with an integer of at most 20 bits and a constant of at most 44 bits: exact.
Bounded exactTimes(long double j, long double constant) {
    return {j * constant, 0};
}

// a - j c, where c = first + second + third within `rest`: the products with the first two
// pieces are exact, the third is rounded.
Bounded reduced(Bounded a, long double j, long double first, long double second, long double third,
                long double rest) {
    Bounded r = a - exactTimes(j, first);
    r = r - exactTimes(j, second);
    return r - rounded(j * third, std::fabs(j) * rest);
}

// The 14-digit operand of x in binary; false when its decimal exponent is out of reach of
// one exact power of ten.
bool operand(double x, Bounded& a, bool& zero) {
    rounded::OperandDigits d = rounded::operandDigits(x);
    zero = d.n == 0;
    if (d.k > 27 || d.k < -27) {
        return false;
    }
    long double n = static_cast<long double>(d.n);
    a = d.k >= 0 ? rounded(n * kPowers[d.k], 0) : rounded(n / kPowers[-d.k], 0);
    return true;
}

// The binary exponent of a finite, normal, positive long double (its sign and exponent
// field lie after the 64-bit significand).
int binaryExponent(long double x) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint16_t field = 0;
    std::memcpy(&field, bytes + 8, 2);
    return (field & 0x7fff) - 16383;
}

// 2^power for |power| <= 1100, far inside the extended range: products with it are exact.
long double powerOfTwo(int power) {
    const uint64_t significand = 1ULL << 63;
    const uint16_t field = static_cast<uint16_t>(16383 + power);
    long double x = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &field, 2);
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// Every double's decimal exponent lies within this of 13.
constexpr int kLargestShift = 340;

// The answer of a value within `bound` of v (the double nearest to it, or its neighbour when
// that double's 14 digits are not the value's); false when the bound leaves the 14 digits
// open.
bool decide(long double v, long double bound, double& result) {
    long double magnitude = std::fabs(v);
    if (!(magnitude > 0) || !std::isfinite(magnitude)) {
        return false;
    }
    bound = (bound + kDecimalError * magnitude) * kBoundSlack;
    // The double nearest to v: the decimal way's double, or, when the true value lies within
    // the bound of the middle between two doubles, maybe the other one of the two. Both show
    // the same 14 digits, which are decided below.
    const double nearest = static_cast<double>(magnitude);
    const double lowest = static_cast<double>(magnitude - bound);
    const double highest = static_cast<double>(magnitude + bound);
    if (!std::isnormal(nearest) ||
        (lowest != highest && std::nextafter(lowest, HUGE_VAL) != highest)) {
        return false; // the bound spans more than two doubles
    }
    // The decimal exponent: log10(2) * the binary one (floored), then corrected.
    int e = (binaryExponent(magnitude) * 1233) >> 12;
    int shift = 13 - e; // t = |v| 10^shift has 14 integer digits
    // Beyond 10^27 the power is applied in steps of 10^27, each exact and each product
    // rounding once more.
    auto steps = [](int s) { return (std::abs(s) + 26) / 27; };
    auto scaled = [&](int s, long double value) {
        for (; s > 27; s -= 27) {
            value *= kPowers[27];
        }
        for (; s < -27; s += 27) {
            value /= kPowers[27];
        }
        return s >= 0 ? value * kPowers[s] : value / kPowers[-s];
    };
    if (shift > kLargestShift || shift < -kLargestShift) {
        return false;
    }
    long double t = scaled(shift, magnitude);
    if (t >= 1e14L) {
        --shift;
        t = scaled(shift, magnitude);
    } else if (t < 1e13L) {
        ++shift;
        t = scaled(shift, magnitude);
    }
    const long double roundings = 1 + steps(shift);
    long double tBound =
        scaled(shift, bound) * (1 + 2 * roundings * kUnit) + 2 * roundings * kUnit * t;
    long double low = t - tBound, high = t + tBound;
    // Every number within the bound has the same 14 digits (no halfway point between).
    if (!(low >= 1e13L && high < 1e14L - 0.5L)) {
        return false;
    }
    // Below 2^63 and positive: the conversion cuts toward zero, which is the floor.
    const int64_t q = static_cast<int64_t>(low + 0.5L);
    if (static_cast<int64_t>(high + 0.5L) != q) {
        return false;
    }
    // The value's 14 digits as the operands write them: q 10^-shift without trailing zeros.
    int64_t ownDigits = q;
    int ownExponent = -shift;
    for (; ownDigits % 10 == 0; ownDigits /= 10) {
        ++ownExponent;
    }
    // The 14 digits of a double: mostly clear from its scaled value, else converted exactly.
    auto hasOwnDigits = [&](double d) {
        const long double td = scaled(shift, static_cast<long double>(d));
        const long double margin = 2 * roundings * kUnit * td;
        if (td - margin >= 1e13L && td + margin < 1e14L - 0.5L &&
            static_cast<int64_t>(td - margin + 0.5L) == static_cast<int64_t>(td + margin + 0.5L)) {
            return static_cast<int64_t>(td + 0.5L) == q;
        }
        const rounded::OperandDigits o = rounded::operandDigits(d);
        return o.n == ownDigits && o.k == ownExponent;
    };
    double answer = nearest;
    if (!hasOwnDigits(answer)) {
        answer = std::nextafter(nearest, magnitude > nearest ? HUGE_VAL : 0.0);
        if (!hasOwnDigits(answer)) {
            return false;
        }
    }
    // The answer is mostly the next operation's operand.
    rounded::rememberOperand(answer, ownDigits, ownExponent);
    result = v < 0 ? -answer : answer;
    return true;
}

// Nearest integer of a value well inside the 64-bit range.
long double nearestInteger(long double x) {
    return static_cast<long double>(std::llrint(x));
}

constexpr long double magnitudeOf(long double x) {
    return x < 0 ? -x : x;
}

// A polynomial sum c_i t^i evaluated by Horner's rule in plain extended precision, with one
// bound on its error that holds for every |t| <= reach: the same running error analysis as
// Bounded, done once on the largest magnitudes instead of at every call. Every quantity
// it bounds grows with |t|, so the bound at `reach` covers all smaller arguments. The
// computed argument may lie within `argumentError` of t; each coefficient lies within
// kUnit of its value.
template <int N> struct Series {
    long double c[N];
    long double reach;
    long double error = 0;

    constexpr Series(const long double (&coefficients)[N], long double tReach,
                     long double argumentError)
        : c(), reach(tReach) {
        for (int i = 0; i < N; ++i) {
            c[i] = coefficients[i];
        }
        long double m = magnitudeOf(c[N - 1]); // bounds |q_i|, q_i = c_i + t q_(i+1)
        long double e = kUnit * m;             // bounds the error of q_i
        for (int i = N - 2; i >= 0; --i) {
            const long double product = (reach + argumentError) * (m + e);
            const long double productError =
                reach * e + m * argumentError + argumentError * e + kUnit * product;
            m = magnitudeOf(c[i]) + reach * m;
            e = productError + kUnit * magnitudeOf(c[i]) + kUnit * (m + productError + e);
        }
        error = e * kBoundSlack;
    }

    long double operator()(long double t) const {
        long double p = c[N - 1];
        for (int i = N - 2; i >= 0; --i) {
            p = p * t + c[i];
        }
        return p;
    }
};

// sin r = r S(r^2) and cos r = C(r^2) for |r| <= kLargestReduced (pi/4 and the reduction's
// slack); the series alternate with falling terms, so the first omitted term bounds the
// rest. r^2 is computed with one rounding of kUnit.
constexpr long double kLargestReduced = 0.8L;
constexpr long double kLargestSquare = kLargestReduced * kLargestReduced;
constexpr long double kSineCoefficients[10] = {
    1.0L,
    -1.0L / 6,
    1.0L / 120,
    -1.0L / 5040,
    1.0L / 362880,
    -1.0L / 39916800,
    1.0L / 6227020800,
    -1.0L / 1307674368000,
    1.0L / 355687428096000,
    -1.0L / 121645100408832000,
};
constexpr long double kCosineCoefficients[11] = {
    1.0L,
    -1.0L / 2,
    1.0L / 24,
    -1.0L / 720,
    1.0L / 40320,
    -1.0L / 3628800,
    1.0L / 479001600,
    -1.0L / 87178291200,
    1.0L / 20922789888000,
    -1.0L / 6402373705728000,
    1.0L / 2432902008176640000.0L,
};
constexpr long double kSquareError = kUnit * kLargestSquare;
constexpr Series<10> kSine(kSineCoefficients, kLargestSquare, kSquareError);
constexpr Series<11> kCosine(kCosineCoefficients, kLargestSquare, kSquareError);
// The first omitted terms at the largest r: r^21 / 21! (relative to r) and r^22 / 22!.
constexpr long double kSineOmitted = 0.01153L / 51090942171709440000.0L;
constexpr long double kCosineOmitted = 0.00738L / 1124000727777607680000.0L;

// sin r (cosine false) or cos r of a reduced argument and its bound.
Bounded circularSeries(Bounded r, bool cosine) {
    const long double s = r.v * r.v;
    if (cosine) {
        const long double v = kCosine(s);
        // |cos r - cos r'| <= |r - r'|.
        return {v, kCosine.error + kCosineOmitted + r.e + kUnit * std::fabs(v)};
    }
    const long double v = r.v * kSine(s);
    const long double size = std::fabs(r.v);
    return {v, size * (kSine.error + kSineOmitted) + r.e + kUnit * std::fabs(v)};
}

// pi/2 = P1 + P2 + P3 within 2.4e-41; P1 and P2 have 32 significant bits.
constexpr long double kHalfPi1 = 0x1.921fb544p+0L;
constexpr long double kHalfPi2 = 0x1.0b4611a6p-34L;
constexpr long double kHalfPi3 = 0x1.3198a2e03707344ap-69L;
constexpr long double kHalfPiRest = 2.4e-41L;
constexpr long double kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// pi/180 within 5.7e-21 of its value.
constexpr long double kDegree = 0x1.1df46a2529d3915cp-6L;
constexpr long double kDegreeError = 5.7e-21L;
// Arguments are reduced by multiples of pi/2 up to 2^20.
constexpr long double kLargestAngle = 1e6L;

// sin (cosine false) or cos of the operand of x.
bool circular(double x, bool degrees, bool cosine, double& result) {
    Bounded a;
    bool zero = false;
    if (!operand(x, a, zero)) {
        return false;
    }
    if (zero) {
        result = cosine ? 1.0 : 0.0;
        return true;
    }
    if (degrees) {
        a = a * Bounded{kDegree, kDegree * kDegreeError};
    }
    if (std::fabs(a.v) > kLargestAngle) {
        return false;
    }
    long double j = nearestInteger(a.v * kTwoOverPi);
    Bounded r = reduced(a, j, kHalfPi1, kHalfPi2, kHalfPi3, kHalfPiRest);
    int quadrant = static_cast<int>(static_cast<int64_t>(j) & 3);
    if (cosine) {
        quadrant = (quadrant + 1) & 3;
    }
    if (std::fabs(r.v) + r.e > kLargestReduced) {
        return false;
    }
    Bounded y = circularSeries(r, (quadrant & 1) != 0);
    if (quadrant >= 2) {
        y.v = -y.v;
    }
    return decide(y.v, y.e, result);
}

// ln 2 = L1 + L2 + L3 within 1.1e-41; L1 has 29 significant bits, L2 32.
constexpr long double kLn2First = 0x1.62e42ffp-1L;
constexpr long double kLn2Second = -0x1.718432a2p-35L;
constexpr long double kLn2Third = 0x1.3c7673007e5ed5e8p-69L;
constexpr long double kLn2Rest = 1.1e-41L;
constexpr long double kInverseLn2 = 0x1.71547652b82fe178p+0L;
// e^a for |a| up to 700 keeps the answer a normal double.
constexpr long double kLargestExponent = 700;
// e^r for |r| <= kLargestExponentReduced (ln 2 / 2 and the reduction's slack), by its
// series up to r^16; the omitted terms are below r^17/17! times 1.1.
constexpr long double kLargestExponentReduced = 0.35L;
constexpr long double kExponentialCoefficients[17] = {
    1.0L,
    1.0L,
    1.0L / 2,
    1.0L / 6,
    1.0L / 24,
    1.0L / 120,
    1.0L / 720,
    1.0L / 5040,
    1.0L / 40320,
    1.0L / 362880,
    1.0L / 3628800,
    1.0L / 39916800,
    1.0L / 479001600,
    1.0L / 6227020800,
    1.0L / 87178291200,
    1.0L / 1307674368000,
    1.0L / 20922789888000,
};
constexpr Series<17> kExponential(kExponentialCoefficients, kLargestExponentReduced, 0);
// 0.35^17 < 1.78e-8, over 17!, times 1.1.
constexpr long double kExponentialOmitted = 1.1L * 1.78e-8L / 355687428096000.0L;

} // namespace

bool sine(double x, bool degrees, double& result) {
    return circular(x, degrees, false, result);
}

bool cosine(double x, bool degrees, double& result) {
    return circular(x, degrees, true, result);
}

bool exponential(double x, double& result) {
    Bounded a;
    bool zero = false;
    if (!operand(x, a, zero)) {
        return false;
    }
    if (zero) {
        result = 1;
        return true;
    }
    if (std::fabs(a.v) > kLargestExponent) {
        return false;
    }
    long double j = nearestInteger(a.v * kInverseLn2);
    Bounded r = reduced(a, j, kLn2First, kLn2Second, kLn2Third, kLn2Rest);
    if (std::fabs(r.v) + r.e > kLargestExponentReduced) {
        return false;
    }
    Bounded p{kExponential(r.v), kExponential.error + kExponentialOmitted};
    // |e^r - e^r'| <= e^max(r, r') |r - r'|, and e^0.001 < 1.0011.
    p.e += (std::fabs(p.v) + p.e) * r.e * 1.0011L + kUnit * std::fabs(p.v);
    const long double scale = powerOfTwo(static_cast<int>(j));
    return decide(p.v * scale, p.e * scale, result);
}

bool square(double x, double& result) {
    rounded::OperandDigits d = rounded::operandDigits(x);
    if (d.n == 0) {
        result = 0;
        return true;
    }
    using u128 = unsigned __int128;
    u128 s = static_cast<u128>(d.n < 0 ? -d.n : d.n);
    s *= s; // below 10^28
    int e = 2 * d.k;
    // Powers of ten up to 10^29, enough for every square of an operand.
    static constexpr auto kTen = [] {
        std::array<u128, 30> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) {
            p[i] = p[i - 1] * 10;
        }
        return p;
    }();
    // Halves away from zero to `digits` significant digits.
    auto roundTo = [&](int digits) {
        // The digits of s from its bit length (times log10 2, floored), then corrected.
        const uint64_t high = static_cast<uint64_t>(s >> 64);
        const int bits = high != 0 ? 128 - std::countl_zero(high)
                                   : 64 - std::countl_zero(static_cast<uint64_t>(s));
        int have = (bits * 1233) >> 12;
        if (s >= kTen[static_cast<std::size_t>(have)]) {
            ++have;
        }
        if (have <= digits) {
            return;
        }
        const u128 divisor = kTen[static_cast<std::size_t>(have - digits)];
        u128 q = s / divisor;
        if ((s - q * divisor) * 2 >= divisor) {
            ++q;
        }
        s = q;
        e += have - digits;
    };
    roundTo(22);
    // s * 10^e in extended precision: s (below 10^22) rounds once, and so does each product
    // with an exact power of ten.
    long double v = static_cast<long double>(s);
    int roundings = 1;
    for (; e > 27; e -= 27, ++roundings) {
        v *= kPowers[27];
    }
    for (; e < -27; e += 27, ++roundings) {
        v /= kPowers[27];
    }
    v = e >= 0 ? v * kPowers[e] : v / kPowers[-e];
    ++roundings;
    return decide(v, roundings * kUnit * v, result);
}

} // namespace qv::fastpath
