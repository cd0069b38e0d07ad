// The composite midpoint rule over equal panels, from the integrand's values at the panels'
// midpoints, with an estimate of its error. The outer sums of the double and triple
// integrals use it: their answers are rounded to the digits the estimate supports.
#pragma once

#include <vector>

struct MidpointSum {
    long double value = 0;
    long double error = 0; // an estimate of |integral - value|
};

// `values` at the midpoints of panels of width `h`, in order.
MidpointSum SumOverMidpoints(const std::vector<long double>& values, long double h);
