#include "tools/supporteddigits.h"

#include <algorithm>
#include <cmath>

namespace {

// The unit of the last digit kept: the power of ten at or above ten times the error, but no
// larger than the unit of the leading digit.
long double supportedUnit(long double value, long double error) {
    const long double unit = std::pow(10.0L, std::ceil(std::log10(10 * error)));
    const long double lead = std::pow(10.0L, std::floor(std::log10(std::fabs(value))));
    return std::min(unit, lead);
}

bool judged(long double value, long double error) {
    return error > 0 && std::isfinite(error) && value != 0 && std::isfinite(value);
}

} // namespace

long double RoundToSupportedDigits(long double value, long double error) {
    if (!judged(value, error))
        return value;
    const long double unit = supportedUnit(value, error);
    return std::round(value / unit) * unit;
}

int SupportedDigits(long double value, long double error, int most) {
    if (!judged(value, error))
        return most;
    const long double digits =
        std::floor(std::log10(std::fabs(value))) - std::log10(supportedUnit(value, error)) + 1;
    return static_cast<int>(std::clamp(std::round(digits), 1.0L, static_cast<long double>(most)));
}

long double RoundWithinBounds(long double low, long double high, int digits) {
    const long double size = std::max(std::fabs(low), std::fabs(high));
    if (size == 0 || !std::isfinite(size))
        return low;
    long double unit = std::pow(10.0L, std::floor(std::log10(size)) - (digits - 1));
    // Once the unit is more than twice the size, both ends round to 0.
    for (; unit <= 4 * size; unit *= 10) {
        const long double rounded = std::round(low / unit);
        if (rounded == std::round(high / unit))
            return rounded * unit;
    }
    return 0;
}
