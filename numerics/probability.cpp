#include "numerics/probability.h"

#include "numerics/roundeddecimal.h"

#include <charconv>
#include <cstdint>

namespace qv {

Probability decimalProbability(double p) {
    if (!(p > 0.5 && p < 1)) {
        return Probability(p);
    }
    // The shortest digits d1.d2...dn e-1 that read back as p: p = D * 10^-n, D < 10^17.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, p, std::chars_format::scientific);
    int64_t digits = 0;
    int count = 0;
    for (const char* c = text; c < written.ptr && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits = digits * 10 + (*c - '0');
            ++count;
        }
    }
    int64_t one = 1;
    for (int i = 0; i < count; ++i) {
        one *= 10;
    }
    return {p, rounded::readDigits(one - digits, -count)};
}

} // namespace qv
