#include "numerics/probability.h"

#include "numerics/roundeddecimal.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace qv {

namespace {

// The smallest exponent e for which one half, 5 * 10^(-e - 1) units of 10^e, fits a 64-bit
// integer.
constexpr int kSmallestHalfExponent = -19;

// 10^n for 0 <= n <= 18.
int64_t tenToThe(int n) {
    int64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

} // namespace

Probability decimalProbability(double p) {
    if (!(p > 0 && p < 1)) {
        return Probability(p);
    }
    // The shortest digits d1.d2...dn e E that read back as p: p = D * 10^(E - n + 1), with
    // D < 10^17.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text - 1, p, std::chars_format::scientific);
    *written.ptr = '\0';
    int64_t digits = 0;
    int count = 0;
    const char* c = text;
    for (; c < written.ptr && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits = digits * 10 + (*c - '0');
            ++count;
        }
    }
    const int exponent = std::atoi(c + 1) - count + 1;
    const long double lower = rounded::readDigits(digits, exponent);
    // One half is 5 * 10^(-exponent - 1) units of 10^exponent; a p so small that this count
    // outgrows the integers lies far from one half, and its binary distance keeps every digit.
    long double half = lower - 0.5L;
    if (exponent >= kSmallestHalfExponent) {
        half = rounded::readDigits(digits - 5 * tenToThe(-exponent - 1), exponent);
    }
    if (p <= 0.5) {
        return {lower, 1 - lower, half};
    }
    // Above one half the decimal is 0.d1...dn: its tail is (10^n - D) * 10^-n.
    return {lower, rounded::readDigits(tenToThe(count) - digits, -count), half};
}

} // namespace qv
