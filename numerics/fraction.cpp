#include "numerics/fraction.h"

namespace {

// Two's-complement arithmetic: a sum that leaves the 64-bit range wraps instead of being
// undefined; the decimal-to-fraction search checks its range before it adds.
int64_t wrappingMultiplyAdd(int64_t a, int64_t b, int64_t c, int64_t d) {
    uint64_t r = static_cast<uint64_t>(a) * static_cast<uint64_t>(b) +
                 static_cast<uint64_t>(c) * static_cast<uint64_t>(d);
    return static_cast<int64_t>(r);
}

} // namespace

Fraction Fraction::operator+(const Fraction& other) const {
    return Fraction(wrappingMultiplyAdd(numerator, other.denominator, other.numerator, denominator),
                    wrappingMultiplyAdd(denominator, other.denominator, 0, 0));
}
