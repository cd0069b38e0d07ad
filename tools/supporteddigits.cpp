#include "supporteddigits.h"

#include <cmath>

long double RoundToSupportedDigits(long double value, long double error) {
    if (!(error > 0) || !std::isfinite(error) || value == 0 || !std::isfinite(value))
        return value;
    // The unit of the last digit kept: the power of ten at or above ten times the error,
    // but no larger than the unit of the leading digit.
    long double unit = std::pow(10.0L, std::ceil(std::log10(10 * error)));
    const long double lead = std::pow(10.0L, std::floor(std::log10(std::fabs(value))));
    if (unit > lead)
        unit = lead;
    return std::round(value / unit) * unit;
}
