// The value of a fitted polynomial at a data point, and its difference from the point's y,
// computed from the coefficients as the fit gave them rather than from the polynomial's
// rounded text: far from 0 the rounded coefficients' error, multiplied by large powers of x,
// swamps the small differences. The result carries only the digits that the coefficients'
// own precision supports.
#pragma once

#include <vector>

struct FittedValue {
    long double value = 0;    // F(x)
    long double residual = 0; // F(x) - y
};

// `coefficients` holds the factors of x^0, x^1, ... as the fit computed them (in double
// precision, fitted in long double).
FittedValue EvaluateFit(const std::vector<double>& coefficients, long double x, long double y);
