// Polynomial least squares: c0 + c1 x + ... + c(m-1) x^(m-1) through n points, fitted in a
// centred and scaled x by a QR factorization in long double. A fit with fewer distinct x
// values than terms has no single answer and is refused as singular.
#pragma once

#include <vector>

class CDeridUziApp;

// What PolyFit answers when the fit fails.
constexpr double kFitFailed = -1.0;

// Fits as many terms as `coefficients` holds and overwrites them with the result; answers
// the correlation coefficient, in [0, 1]. On failure the coefficients stay as they were,
// the reason goes to `app`'s error text and the answer is kFitFailed.
double PolyFit(const std::vector<double>& x, const std::vector<double>& y,
               std::vector<double>& coefficients, CDeridUziApp& app);
