/*
 * Finds the decimal place down to which a coefficient affects the table and counts the digits from
 * its leading one to there.
 */
#include "tools/mathtools/fitdigits.h"

#include <algorithm>
#include <cmath>

int CoefficientDigits(double coefficient, int power, int precision, double largestX,
                      double largestY) {
    if (!(largestX > 0) || !(largestY > 0) || !std::isfinite(largestX) ||
        !std::isfinite(largestY) || coefficient == 0 || !std::isfinite(coefficient))
        return precision;
    // A unit of the last digit of the largest value, carried back through x^power.
    const double unit = largestY * std::pow(10.0, 1 - precision) / std::pow(largestX, power);
    if (!(unit > 0) || !std::isfinite(unit))
        return precision;
    const int lead = static_cast<int>(std::floor(std::log10(std::fabs(coefficient))));
    const int last = static_cast<int>(std::floor(std::log10(unit)));
    // For -0.02 at power 0, precision 14 and largest y 200, the unit is 2e-11: lead -2, last -11,
    // so 10 digits.
    return std::clamp(lead - last + 1, 0, precision);
}
