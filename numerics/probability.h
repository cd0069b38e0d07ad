// A cumulative probability handed to an inverse distribution, with its upper tail 1 - p
// carried beside it. A binary p close to 1 keeps only a few digits of its distance from 1
// (0.9999999999 is off by about 5e-17, half a millionth of its tail), so a caller that knows
// the tail exactly hands it over, and the inverses work from the tail wherever p lies above
// one half.
#pragma once

namespace qv {

struct Probability {
    long double p = 0; // the probability below the quantile
    long double q = 1; // the probability above it, 1 - p

    // A probability whose tail is its own binary distance from 1 (exact for a double p).
    Probability(long double lower) : p(lower), q(1 - lower) {}
    Probability(long double lower, long double upper) : p(lower), q(upper) {}

    // True where the tail above carries the digits: p above one half and below 1.
    bool fromAbove() const { return p > 0.5L && q > 0; }
};

// The probability of a double read as the decimal it stands for, the shortest decimal that
// reads back as it (the number typed, for any number of up to 15 digits), in extended
// precision; above one half with its tail 1 less that decimal, computed exactly.
Probability decimalProbability(double p);

} // namespace qv
