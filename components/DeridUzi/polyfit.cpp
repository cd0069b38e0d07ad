#include "components/DeridUzi/polyfit.h"

#include "components/DeridUzi/deriduziapp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

const char* const kNoTerms = "The curve fitting routines were called with less than one term";
const char* const kTooFewPoints =
    "The curve fitting routines were called with less than two points";
const char* const kUnequalSizes =
    "The curve fitting routines were called with x and y of unequal size";
const char* const kSingular =
    "An error was encounter in the curve fitting routines, a matrix is singular";
// A column of the power matrix whose part beyond the columns before it is below this, times
// the largest power and the number of points, depends on them.
constexpr long double kRankTolerance = 1e-17L;

// The fit is computed for t = (x - centre) / scale, which runs over [-1, 1], by a QR
// factorization of the power matrix of t in long double; the powers of a raw x far from 0
// (x = 1000000 ... 1000009) or of high degree make the normal equations lose most of their
// digits. The coefficients are turned back into those of x at the end.
using Real = long double;
using Columns = std::vector<std::vector<Real>>; // column j holds t_k^j over the points

// The powers t^0 .. t^(m-1) of each point, each by one more multiplication.
Columns PowerColumns(const std::vector<double>& x, Real centre, Real scale, std::size_t m) {
    Columns a(m, std::vector<Real>(x.size()));
    for (std::size_t k = 0; k < x.size(); ++k) {
        const Real t = (static_cast<Real>(x[k]) - centre) / scale;
        a[0][k] = 1;
        for (std::size_t j = 1; j < m; ++j)
            a[j][k] = a[j - 1][k] * t;
    }
    return a;
}

// Least squares a d = y by Householder reflections; false when a column depends on the
// ones before it (to the rounding of long double).
bool SolveLeastSquares(Columns a, std::vector<Real> y, std::vector<Real>& d) {
    const std::size_t m = a.size();
    const std::size_t n = y.size();
    Real largest = 0;
    for (const auto& column : a)
        for (Real value : column)
            largest = std::max(largest, std::fabs(value));
    std::vector<Real> diagonal(m);
    for (std::size_t j = 0; j < m; ++j) {
        Real norm = 0;
        for (std::size_t k = j; k < n; ++k)
            norm = std::hypot(norm, a[j][k]);
        if (!(norm > kRankTolerance * largest * static_cast<Real>(n)))
            return false;
        const Real alpha = a[j][j] > 0 ? -norm : norm;
        a[j][j] -= alpha; // the reflection's vector v = a_j - alpha e_j, kept in column j
        const Real vv = -2 * alpha * a[j][j];
        for (std::size_t l = j + 1; l < m; ++l) {
            Real dot = 0;
            for (std::size_t k = j; k < n; ++k)
                dot += a[j][k] * a[l][k];
            for (std::size_t k = j; k < n; ++k)
                a[l][k] -= 2 * dot / vv * a[j][k];
        }
        Real dot = 0;
        for (std::size_t k = j; k < n; ++k)
            dot += a[j][k] * y[k];
        for (std::size_t k = j; k < n; ++k)
            y[k] -= 2 * dot / vv * a[j][k];
        diagonal[j] = alpha;
    }
    d.assign(m, 0);
    for (std::size_t j = m; j-- > 0;) {
        Real sum = y[j];
        for (std::size_t l = j + 1; l < m; ++l)
            sum -= a[l][j] * d[l];
        d[j] = sum / diagonal[j];
    }
    return true;
}

// The coefficients of x of the polynomial sum d_j ((x - centre) / scale)^j, by Horner's
// rule on polynomials.
std::vector<double> CoefficientsOfX(const std::vector<Real>& d, Real centre, Real scale) {
    const std::size_t m = d.size();
    std::vector<Real> q(m, 0);
    std::size_t size = 0;
    for (std::size_t j = m; j-- > 0;) {
        // q := q * (x - centre) / scale + d_j
        std::vector<Real> next(m, 0);
        for (std::size_t k = 0; k < size; ++k) {
            next[k + 1] += q[k] / scale;
            next[k] -= q[k] * centre / scale;
        }
        next[0] += d[j];
        q = next;
        size = std::min(m, size + 1);
    }
    return std::vector<double>(q.begin(), q.end());
}

// Solves the fit into `coefficients`; false, leaving them alone, when the points do not
// determine it: fewer distinct x values than terms.
bool SolveFit(const std::vector<double>& x, const std::vector<double>& y,
              std::vector<double>& coefficients) {
    const std::size_t m = coefficients.size();
    std::vector<double> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    const auto distinct =
        static_cast<std::size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    if (distinct < m)
        return false;
    const Real low = sorted.front(), high = sorted[distinct - 1];
    const Real centre = (low + high) / 2;
    const Real scale = high > low ? (high - low) / 2 : 1;
    std::vector<Real> d;
    if (!SolveLeastSquares(PowerColumns(x, centre, scale, m), std::vector<Real>(y.begin(), y.end()),
                           d))
        return false;
    coefficients = CoefficientsOfX(d, centre, scale);
    return true;
}

// The powers x^0 .. x^(m-1) of one point, each by one more multiplication.
void PowerRow(double x, std::vector<double>& row) {
    row[0] = 1.0;
    for (std::size_t j = 1; j < row.size(); ++j)
        row[j] = x * row[j - 1];
}

// sqrt(1 - SSE/SST). SST is summed about the mean of the offsets from the first value,
// so equal values give exactly 0 and rounding never makes it negative; SST = 0 counts as a
// perfect fit, and a ratio beyond 1 (or not a number) gives 0.
double CorrelationCoefficient(const std::vector<double>& x, const std::vector<double>& y,
                              const std::vector<double>& coefficients) {
    const std::size_t n = x.size();
    std::vector<double> row(coefficients.size());
    double sse = 0.0;
    double offsetSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        PowerRow(x[i], row);
        double fitted = 0.0;
        for (std::size_t j = 0; j < row.size(); ++j)
            fitted += coefficients[j] * row[j];
        sse += (fitted - y[i]) * (fitted - y[i]);
        offsetSum += y[i] - y[0];
    }
    const double offsetMean = offsetSum / static_cast<double>(n);
    double sst = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double deviation = (y[i] - y[0]) - offsetMean;
        sst += deviation * deviation;
    }
    const double ratio = sst != 0.0 ? sse / sst : 0.0;
    return ratio < 1.0 ? std::sqrt(1.0 - std::max(ratio, 0.0)) : 0.0;
}

} // namespace

double PolyFit(const std::vector<double>& x, const std::vector<double>& y,
               std::vector<double>& coefficients, CDeridUziApp& app) {
    const std::size_t m = coefficients.size();
    const char* error = nullptr;
    if (m == 0)
        error = kNoTerms;
    else if (x.size() < 2)
        error = kTooFewPoints;
    else if (x.size() != y.size())
        error = kUnequalSizes;
    if (error) {
        app.SetErrorMsg(error);
        return kFitFailed;
    }

    if (!SolveFit(x, y, coefficients)) {
        app.SetErrorMsg(kSingular);
        return kFitFailed;
    }
    return CorrelationCoefficient(x, y, coefficients);
}
