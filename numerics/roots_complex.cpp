// Complex arithmetic on the long double pairs of the root finder.
#include "numerics/roots.h"

#include <cmath>

// Works on complex values held as two long doubles and hands results back through an output
// reference, except for the modulus, which is returned. Sums, differences, products and quotients
// compute both parts before assigning, so the output may be the same object as an operand.
void Roots::CMPLX(ComplexPair& out, long double re, long double im) {
    out.re = re;
    out.im = im;
}

void Roots::CAssign(const ComplexPair& from, ComplexPair& to) {
    to = from;
}

void Roots::CADD(const ComplexPair& x, const ComplexPair& y, ComplexPair& out) {
    out = {x.re + y.re, x.im + y.im};
}

void Roots::CSUB(const ComplexPair& x, const ComplexPair& y, ComplexPair& out) {
    out = {x.re - y.re, x.im - y.im};
}

void Roots::CMUL(const ComplexPair& x, const ComplexPair& y, ComplexPair& out) {
    out = {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

void Roots::CDIV(const ComplexPair& x, const ComplexPair& y, ComplexPair& out,
                 long double threshold) {
    // The threshold is compared with the squared modulus of the divisor. When the square is below
    // it, or is 0, out keeps its earlier value.
    const long double s = y.re * y.re + y.im * y.im;
    if (s < threshold || s == 0) {
        return;
    }
    out = {(x.re * y.re + x.im * y.im) / s, (x.im * y.re - x.re * y.im) / s};
}

long double Roots::CABS(const ComplexPair& z) {
    const long double x = std::fabs(z.re);
    const long double y = std::fabs(z.im);
    if (z.re == 0) {
        return y;
    }
    if (z.im == 0) {
        return x;
    }
    // Scale by the larger part so the squares cannot overflow.
    const long double large = x > y ? x : y;
    const long double small = x > y ? y : x;
    const long double ratio = small / large;
    return large * std::sqrt(1 + ratio * ratio);
}

void Roots::CSQRT(const ComplexPair& z, ComplexPair& out) {
    if (z.re == 0 && z.im == 0) {
        out = {0, 0};
        return;
    }
    // Adding two magnitudes avoids cancellation: 3+4i gives w = sqrt((3 + 5) / 2) = 2 and an
    // imaginary part 4 / 4 = 1.
    const long double w = std::sqrt((std::fabs(z.re) + CABS(z)) / 2);
    if (z.re >= 0) {
        out = {w, z.im / (2 * w)};
    } else {
        // Giving w the sign of z.im keeps the real part non-negative: -3+4i gives 1+2i.
        const long double im = z.im >= 0 ? w : -w;
        out = {z.im / (2 * im), im};
    }
}
