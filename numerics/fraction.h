// A fraction of two 64-bit integers, as the decimal-to-fraction search returns it.
#pragma once

#include <cstdint>

class Fraction {
public:
    // Status of the decimal-to-fraction search.
    enum eFracRetvalue {
        Done = 0,
        Failed = 1,
        FractionTooSmall = 2, // the fractional part is below 5e-10
        TooManyDigits = 4,    // the value has 15 or more significant digits
    };

    Fraction(int64_t numerator = 0, int64_t denominator = 1)
        : numerator(numerator), denominator(denominator) {}

    // a/b + c/d = (a d + c b) / (b d), not reduced.
    Fraction operator+(const Fraction& other) const;

    friend bool operator==(const Fraction&, const Fraction&) = default;

    int64_t numerator;
    int64_t denominator;
};
