// Inside the complex layer: working numbers borrowed from the pool for one scope, the
// shared constants, and the small helpers every operation uses.
#pragma once

#include "platform/mapm/m_apm.h"

namespace mapmx {

// One working number, zero when taken, returned to the pool at the end of its scope.
class Work {
public:
    Work();
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    operator M_APM() const { return value_; }

private:
    M_APM value_;
};

// A complex working value.
struct WorkPair {
    Work re;
    Work im;
};

// The constants 0.5, -0.5 and 1 of the pool.
M_APM half();
M_APM minusHalf();
M_APM one();

// The nearest integer, halves away from zero.
void nearestInt(M_APM result, M_APM x);
// The integer part, toward zero.
void integerPart(M_APM result, M_APM x);
// The scientific exponent of x when positive, else 0.
int intDigits(M_APM x);
// result = x^2 + y^2, exact.
void sumOfSquares(M_APM result, M_APM x, M_APM y);
// (rr, ri) = (re, im): the final write of a result.
void store(M_APM rr, M_APM ri, M_APM re, M_APM im);

} // namespace mapmx
