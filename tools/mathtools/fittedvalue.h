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

// How far each coefficient of the least-squares polynomial of `terms` terms through points
// at `x` may move when every y moves by `noise` (as the fit's double data round them):
// sqrt(n) * noise * sqrt(((V^T V)^-1)_ii), V the matrix of the powers of x. Far from 0 the
// coefficients of x's low powers are much less certain than the fitted values. Empty when
// the terms are more than the elimination takes or the powers are not independent.
std::vector<long double> CoefficientUncertainties(const std::vector<long double>& x, int terms,
                                                  long double noise);
