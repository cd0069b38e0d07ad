// A cumulative probability handed to an inverse distribution, with its upper tail 1 - p and
// its distance from one half p - 1/2 carried beside it. A binary p close to 1 keeps only a
// few digits of its distance from 1 (0.9999999999 is off by about 5e-17, half a millionth of
// its tail), and a binary p close to one half as few of its distance from one half, so a
// caller that knows them exactly hands them over: the inverses work from the tail wherever p
// lies above one half, and from the distance from one half where a quantile symmetric about
// the middle is small.
#pragma once

#include <cmath>

namespace qv {

struct Probability {
    long double p = 0;    // the probability below the quantile
    long double q = 1;    // the probability above it, 1 - p
    long double half = 0; // p - 1/2

    // A probability whose tail and distance from one half are its own binary ones (exact for
    // a double p).
    Probability(long double lower) : p(lower), q(1 - lower), half(lower - 0.5L) {}
    Probability(long double lower, long double upper, long double fromHalf)
        : p(lower), q(upper), half(fromHalf) {}

    // True where the tail above carries the digits: p above one half and below 1.
    bool fromAbove() const { return p > 0.5L && q > 0; }
    // True where the distance from one half carries the digits: p within a quarter of it.
    bool nearHalf() const { return std::fabs(half) < 0.25L; }
};

// The probability of a double read as the decimal it stands for, the shortest decimal that
// reads back as it (the number typed, for any number of up to 15 digits), in extended
// precision; its tail 1 less that decimal and its distance from one half that decimal less
// 1/2, each computed exactly and then rounded once.
Probability decimalProbability(double p);

} // namespace qv
