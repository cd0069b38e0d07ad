#include "fittedvalue.h"

#include "mapm_value.h"
#include "supporteddigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Digits kept through the evaluation: far beyond what any coefficient carries.
constexpr int WorkingDigits = 80;

// The long double's shortest text that reads back as it: the decimal the user entered.
void setLongDouble(M_APM target, long double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    m_apm_set_string(target, text);
}

long double toLongDouble(M_APM value) {
    char text[128];
    m_apm_to_string(text, 25, value);
    return std::strtold(text, nullptr);
}

// The value with the digits the error supports; a value within the error is no value the
// fit can tell from 0.
long double supported(long double value, long double error) {
    return std::fabs(value) <= error ? 0 : RoundToSupportedDigits(value, error);
}

} // namespace

FittedValue EvaluateFit(const std::vector<double>& coefficients, long double x, long double y) {
    qv::MapmValue sum, point, coefficient;
    setLongDouble(point, x);
    // Horner's rule, rounded only far below the coefficients' precision.
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) {
        m_apm_multiply(sum, sum, point);
        m_apm_set_double(coefficient, *c);
        m_apm_add(sum, sum, coefficient);
        m_apm_round(sum, WorkingDigits - 1, sum);
    }
    qv::MapmValue difference, measured;
    setLongDouble(measured, y);
    m_apm_subtract(difference, sum, measured);

    // Each coefficient is the fit's long double answer rounded to double: its term may be
    // off by a unit of the double's last bit, and the fit itself by about as much per term.
    long double size = 0;
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        size += std::fabs(coefficients[i]) * std::pow(std::fabs(x), static_cast<long double>(i));
    const long double error = size * static_cast<long double>(coefficients.size()) *
                              std::numeric_limits<double>::epsilon();

    return {supported(toLongDouble(sum), error), supported(toLongDouble(difference), error)};
}
