// The decimal-to-fraction search: a Stern-Brocot walk between 0/1 and 1/1 over the
// fractional part, every step in the rounded arithmetic.
#include "numerics/mathematics.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int64_t kNumeratorLimit = 2147483648LL;
constexpr int64_t kDenominatorLimit = 4294967295LL;
// A value of more digits than are shown is taken for a fraction only with a denominator up
// to this: beyond it, chance agreement in 14 digits becomes likely.
constexpr int64_t kShownDenominatorLimit = 100000;

} // namespace

Fraction Mathematics::DecToFrac(long double x, long double tolerance,
                                Fraction::eFracRetvalue& status) {
    status = Fraction::Failed;
    const Fraction failed(1, 1);
    if (!std::isfinite(x)) {
        return failed;
    }
    try {
        if (numsigfig(x) >= 15) {
            return fractionAsShown(x, tolerance, status);
        }
        long double v = trunc_toprec(x, 14);
        bool negative = v < 0;
        if (negative) {
            v = -v;
        }
        if (v >= 9223372036854775807.0L) {
            return failed; // no 64-bit integer part
        }
        int64_t whole = static_cast<int64_t>(v);
        if (whole != 0) {
            v = trunc_toprec(real_sub(v, static_cast<long double>(whole)), 14);
        }
        if (v > 0 && v - 5e-10L < 0) {
            status = Fraction::FractionTooSmall;
            return failed;
        }

        Fraction low(0, 1), high(1, 1), chosen = high;
        for (int k = 0; k < 100; ++k) {
            long double el = real_sub(real_mult(static_cast<long double>(low.denominator), v),
                                      static_cast<long double>(low.numerator));
            long double eh = real_sub(static_cast<long double>(high.numerator),
                                      real_mult(static_cast<long double>(high.denominator), v));
            if (real_mult(tolerance, static_cast<long double>(high.denominator)) > eh) {
                chosen = high;
                break;
            }
            if (real_mult(tolerance, static_cast<long double>(low.denominator)) > el) {
                chosen = low;
                break;
            }
            bool odd = (k % 2) != 0;
            long double divisor = odd ? el : eh;
            if (std::fabs(divisor) < 1e-307L) {
                return failed; // the walk cannot divide by it: the search fails
            }
            long double ratio = real_div(odd ? eh : el, divisor);
            long double t = ratio < 0 ? 0 : std::min<long double>(std::trunc(ratio), INT32_MAX);
            const Fraction& near = odd ? low : high;
            const Fraction& far = odd ? high : low;
            __int128 n = (static_cast<__int128>(t) + 1) * near.numerator + far.numerator;
            __int128 d = (static_cast<__int128>(t) + 1) * near.denominator + far.denominator;
            chosen = high;
            if (n > kNumeratorLimit || d > kDenominatorLimit) {
                break;
            }
            Fraction next(static_cast<int64_t>(n), static_cast<int64_t>(d));
            Fraction between(next.numerator - near.numerator, next.denominator - near.denominator);
            if (odd) {
                high = between;
                low = next;
            } else {
                low = between;
                high = next;
            }
            chosen = high;
        }

        __int128 numerator = static_cast<__int128>(whole) * chosen.denominator + chosen.numerator;
        if (numerator > INT64_MAX) {
            return failed;
        }
        Fraction result = Fraction(whole, 1) + chosen;
        if (negative) {
            result.numerator = -result.numerator;
        }
        status = Fraction::Done;
        return result;
    } catch (const std::exception&) {
        status = Fraction::Failed;
        return failed;
    }
}

Fraction Mathematics::fractionAsShown(long double x, long double tolerance,
                                      Fraction::eFracRetvalue& status) {
    // The value as shown, to 14 significant digits, and the fraction the search finds for
    // it; that fraction stands for the value only when it shows the same 14 digits.
    const long double shown = trunc_toprec(x, 13);
    if (numsigfig(shown) >= 15) {
        status = Fraction::TooManyDigits;
        return Fraction(1, 1);
    }
    Fraction fraction = DecToFrac(shown, tolerance, status);
    if (status != Fraction::Done) {
        return fraction;
    }
    const long double value = static_cast<long double>(fraction.numerator) /
                              static_cast<long double>(fraction.denominator);
    if (fraction.denominator > kShownDenominatorLimit || trunc_toprec(value, 13) != shown) {
        status = Fraction::TooManyDigits;
        return Fraction(1, 1);
    }
    return fraction;
}
