/*
 * Turns a list into exact scaled decimals once, in take, from which the other methods then derive
 * power sums, the mean and the deviation. Sums, differences and products are exact in the decimal
 * library, so digits are lost only where a quotient or a root is formed. A successful take has to
 * come first, because the later methods use the stored deviations, sum and count without checking
 * them.
 */
#include "numerics/exactdeviations.h"

#include "numerics/datalist.h"
#include "numerics/roundeddecimal.h"

#include <cmath>
#include <limits>
#include <string>

namespace qv {

void setTypedDecimal(M_APM target, long double x) {
    const std::string operand = rounded::operandText(x);
    // The text stands for x only if it reads back to the same double: 0.1 does, while 1.0 / 3
    // needs more than 14 digits and is set exactly.
    if (static_cast<long double>(static_cast<double>(rounded::readText(operand.c_str()))) == x) {
        m_apm_set_string(target, operand.c_str());
        return;
    }
    rounded::setExact(target, x);
}

long double answerQuotient(M_APM a, M_APM b) {
    if (m_apm_sign(b) == 0) {
        const int sign = m_apm_sign(a);
        return sign == 0 ? std::numeric_limits<long double>::quiet_NaN()
                         : std::copysign(std::numeric_limits<long double>::infinity(), sign);
    }
    MapmValue quotient;
    m_apm_divide(quotient, kExactResultPlaces, a, b);
    return rounded::readNearest(quotient);
}

long double typedStandardized(long double x, long double m, long double sd, long scale) {
    if (!std::isfinite(m) || !std::isfinite(sd) || !std::isfinite(x)) {
        return (x - m) / (scale * sd);
    }
    MapmValue mean, deviation, value, factor(scale);
    setTypedDecimal(mean, m);
    setTypedDecimal(deviation, sd);
    setTypedDecimal(value, x);
    m_apm_subtract(value, value, mean);
    m_apm_multiply(deviation, deviation, factor);
    return answerQuotient(value, deviation);
}

bool allFinite(DynArray<long double, 10>& list) {
    bool finite = true;
    forEachValue(list, [&](long double x) { finite = finite && std::isfinite(x); });
    return finite;
}

bool ExactDeviations::take(DynArray<long double, 10>& list) {
    // Tested before anything is stored, so a refused list leaves the previous values in place.
    if (list.filled <= 0 || !allFinite(list)) {
        return false;
    }
    count_ = list.filled;
    deviations_.clear();
    deviations_.reserve(static_cast<std::size_t>(count_));
    m_apm_set_long(sum_, 0);
    forEachValue(list, [&](long double x) {
        MapmValue& value = deviations_.emplace_back();
        setTypedDecimal(value, x);
        m_apm_add(sum_, sum_, value);
    });
    MapmValue n(count_);
    // A second pass, because each deviation needs the complete sum. The values 1, 2, 6 have n = 3
    // and sum 9 and become -6, -3, 9.
    for (MapmValue& value : deviations_) {
        m_apm_multiply(value, value, n);
        m_apm_subtract(value, value, sum_);
    }
    return true;
}

void ExactDeviations::powerSum(int power, M_APM result) const {
    MapmValue term;
    m_apm_set_long(result, 0);
    for (const MapmValue& d : deviations_) {
        m_apm_copy(term, d);
        // The term already holds d, so power 1 skips the loop.
        for (int i = 1; i < power; ++i) {
            m_apm_multiply(term, term, d);
        }
        m_apm_add(result, result, term);
    }
}

void ExactDeviations::magnitudeSum(M_APM result) const {
    MapmValue magnitude;
    m_apm_set_long(result, 0);
    for (const MapmValue& d : deviations_) {
        m_apm_absolute_value(magnitude, d);
        m_apm_add(result, result, magnitude);
    }
}

void ExactDeviations::mean(M_APM result) const {
    m_apm_divide(result, kMeanPlaces, sum_, MapmValue(count_));
}

void ExactDeviations::deviation(long k, M_APM result) const {
    MapmValue squares, divisor(count_), variance;
    powerSum(2, squares);
    // The squares carry a factor n^2, which the divisor removes. For 1, 2, 6 and k = 2 the
    // variance is 126 / (9 * 2) = 7.
    m_apm_multiply(divisor, divisor, divisor);
    m_apm_multiply(divisor, divisor, MapmValue(k));
    m_apm_divide(variance, kExactResultPlaces, squares, divisor);
    m_apm_sqrt(result, kExactResultPlaces, variance);
}

void ExactDeviations::scaledDeviation(long double x, M_APM result) const {
    MapmValue value, n(count_);
    setTypedDecimal(value, x);
    m_apm_multiply(result, value, n);
    m_apm_subtract(result, result, sum_);
}

} // namespace qv
