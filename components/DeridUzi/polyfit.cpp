#include "polyfit.h"

#include "deriduziapp.h"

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

using Matrix = std::vector<std::vector<double>>;

// The powers x^0 .. x^(m-1) of one point, each by one more multiplication, so that every
// sum below sees the same products however often a row is rebuilt.
void PowerRow(double x, std::vector<double>& row) {
    row[0] = 1.0;
    for (std::size_t j = 1; j < row.size(); ++j)
        row[j] = x * row[j - 1];
}

// A = X'X and b = X'y, X being the matrix of the points' power rows. The rows are built
// one point at a time rather than kept, and each sum still runs over the points in order.
void BuildNormalEquations(const std::vector<double>& x, const std::vector<double>& y, Matrix& a,
                          std::vector<double>& b) {
    const std::size_t m = b.size();
    std::vector<double> row(m);
    for (std::size_t k = 0; k < x.size(); ++k) {
        PowerRow(x[k], row);
        for (std::size_t i = 0; i < m; ++i) {
            for (std::size_t j = 0; j <= i; ++j)
                a[i][j] += row[j] * row[i];
            b[i] += row[i] * y[k];
        }
    }
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < i; ++j)
            a[j][i] = a[i][j];
}

// Reduces `a` in place and turns `solution` (which starts as b) into the solution.
// `uses` counts, per column, how often it served as pivot, starting at -1 for none. False
// when a column is found used twice while pivots are still searched for.
bool GaussJordan(Matrix& a, std::vector<double>& solution, std::vector<int>& uses) {
    const std::size_t m = solution.size();
    std::size_t pivotRow = 0;
    std::size_t pivotColumn = 0;
    for (std::size_t step = 0; step < m; ++step) {
        // The largest unused element; the first of equals wins. When every candidate is
        // zero, the previous pivot is taken again and the use counts tell afterwards.
        double big = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            if (uses[j] == 0)
                continue;
            for (std::size_t k = 0; k < m; ++k) {
                if (uses[k] > 0)
                    return false;
                if (uses[k] < 0 && std::fabs(a[j][k]) > big) {
                    big = std::fabs(a[j][k]);
                    pivotRow = j;
                    pivotColumn = k;
                }
            }
        }
        ++uses[pivotColumn];
        if (pivotRow != pivotColumn) {
            std::swap(a[pivotRow], a[pivotColumn]);
            std::swap(solution[pivotRow], solution[pivotColumn]);
        }
        const std::size_t c = pivotColumn;
        const double pivot = a[c][c];
        a[c][c] = 1.0;
        for (std::size_t l = 0; l < m; ++l)
            a[c][l] /= pivot;
        solution[c] /= pivot;
        for (std::size_t row = 0; row < m; ++row) {
            if (row == c)
                continue;
            const double factor = a[row][c];
            a[row][c] = 0.0;
            for (std::size_t l = 0; l < m; ++l)
                a[row][l] -= a[c][l] * factor;
            solution[row] -= solution[c] * factor;
        }
    }
    return true;
}

// Solves A c = b into `coefficients`; false, leaving them alone, when A is singular:
// a column served as pivot twice, so another never did.
bool SolveNormalEquations(Matrix& a, const std::vector<double>& b,
                          std::vector<double>& coefficients) {
    std::vector<double> solution = b;
    std::vector<int> uses(b.size(), -1);
    if (!GaussJordan(a, solution, uses))
        return false;
    if (std::any_of(uses.begin(), uses.end(), [](int count) { return count != 0; }))
        return false;
    coefficients = solution;
    return true;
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

    Matrix a(m, std::vector<double>(m, 0.0));
    std::vector<double> b(m, 0.0);
    BuildNormalEquations(x, y, a, b);
    if (!SolveNormalEquations(a, b, coefficients)) {
        app.SetErrorMsg(kSingular);
        return kFitFailed;
    }
    return CorrelationCoefficient(x, y, coefficients);
}
