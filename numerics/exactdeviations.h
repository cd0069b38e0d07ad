// The deviations of a data list's values from their mean, exact: each value is the decimal
// it was typed as, and each deviation is kept n times over, n x - sum x, so that neither the
// mean nor a deviation is ever rounded and a large common part of the values cancels without
// a trace. The statistics built on deviations are quotients of sums of their powers, each
// rounded once at the end.
#pragma once

#include "numerics/dynamicarray.h"
#include "platform/mapm/mapm_value.h"

#include <vector>

namespace qv {

// Digits of a quotient or root that is rounded once more to an answer: enough that the
// answer's rounding is decided by them (see rounded::readNearest).
inline constexpr int kExactResultPlaces = 40;
// Digits of a mean that is subtracted from values sharing up to 20 digits with it.
inline constexpr int kMeanPlaces = kExactResultPlaces + 20;

class ExactDeviations {
public:
    // Takes the values of `list`; false for an empty list or one holding a value that is
    // not finite, which has no exact deviations.
    bool take(DynArray<long double, 10>& list);

    long count() const { return count_; }
    // The sum of the values.
    M_APM sum() const { return sum_; }
    // The sum of the scaled deviations raised to `power` (1 to 4), or of their magnitudes.
    void powerSum(int power, M_APM result) const;
    void magnitudeSum(M_APM result) const;
    // n x - sum x for a finite value x that need not be in the list.
    void scaledDeviation(long double x, M_APM result) const;
    // The mean, to digits far beyond any that a difference with it shows.
    void mean(M_APM result) const;
    // The deviation with the variance's divisor k, sqrt(sum D^2 / (n^2 k)), to the working
    // digits of a result; k > 0.
    void deviation(long k, M_APM result) const;

private:
    std::vector<MapmValue> deviations_;
    MapmValue sum_;
    long count_ = 0;
};

// True when every value of the list is finite, so that each has an exact decimal.
bool allFinite(DynArray<long double, 10>& list);

// The decimal a value stands for: its 14-digit operand when the value is the double of that
// decimal (a number typed or read with 14 digits or fewer), else its binary value exactly.
// The value must be finite.
void setTypedDecimal(M_APM target, long double x);

// (x - m) / (scale sd) in the decimals typed, rounded once; binary arithmetic for a value
// that is not finite.
long double typedStandardized(long double x, long double m, long double sd, long scale);

// a / b as an answer keeps it (rounded::readNearest); 0 / 0 is no number and any other
// quotient by 0 an infinity of a's sign, as in binary arithmetic.
long double answerQuotient(M_APM a, M_APM b);

} // namespace qv
