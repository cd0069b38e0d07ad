#include "tools/mathtools/fittedvalue.h"

#include "numerics/preciseelimination.h"
#include "numerics/roundeddecimal.h"
#include "platform/mapm/mapm_value.h"
#include "tools/supporteddigits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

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
    return qv::rounded::readText(qv::mapmToString(value, 25).c_str());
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

std::vector<long double> CoefficientUncertainties(const std::vector<long double>& x, int terms,
                                                  long double noise) {
    if (terms < 1 || terms > PreciseElimination::MaxSize || x.empty())
        return {};
    // The sums of the powers x^0 .. x^(2 terms - 2), exact: V^T V holds them.
    std::vector<qv::MapmValue> sums(static_cast<std::size_t>(2 * terms - 1));
    qv::MapmValue point, power;
    for (long double value : x) {
        setLongDouble(point, value);
        m_apm_set_long(power, 1);
        for (qv::MapmValue& sum : sums) {
            m_apm_add(sum, sum, power);
            m_apm_multiply(power, power, point);
        }
    }
    std::vector<std::string> texts;
    for (const qv::MapmValue& sum : sums)
        texts.push_back(qv::mapmToString(sum, -1));
    const PreciseElimination normal(
        terms, [&texts](int row, int column) { return texts[row + column].c_str(); },
        [](long double big) { return 1 / big; });
    if (!normal.decomposed())
        return {};
    std::vector<long double> uncertainty;
    for (int i = 0; i < terms; ++i) {
        std::vector<qv::MapmValue> unit(static_cast<std::size_t>(terms));
        m_apm_set_long(unit[i], 1);
        normal.solve(unit);
        const long double diagonal = toLongDouble(unit[i]);
        if (!(diagonal > 0) || !std::isfinite(diagonal))
            return {};
        uncertainty.push_back(std::sqrt(static_cast<long double>(x.size()) * diagonal) * noise);
    }
    return uncertainty;
}
