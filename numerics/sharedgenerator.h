// The state of the random source that every Deviates object shares: the second generator,
// the last output and the shuffle table, and the caches of the normal and binomial deviates.
// Constructing a Deviates re-initialises the generator part; the caches carry on.
#pragma once

#include <cstdint>

namespace qv {

constexpr int shuffleSize = 32;

struct SharedGenerator {
    std::int32_t seed2 = 123456789;
    std::int32_t lastOut = 0;
    std::int32_t shuffle[shuffleSize] = {};

    // The second deviate of the last polar draw, one cache for normaldev and one for gasdev.
    bool normalWaiting = false;
    long double normalValue = 0;
    bool gaussWaiting = false;
    long double gaussValue = 0;

    // What the binomial rejection method derived from its last trial count and probability.
    int binomialCount = -1;
    long double binomialTrials = 0;
    long double binomialLnGamma = 0;
    long double binomialP = -1.0;
    long double binomialQ = 0;
    long double binomialLnP = 0;
    long double binomialLnQ = 0;
};

extern SharedGenerator sharedGenerator;

} // namespace qv
