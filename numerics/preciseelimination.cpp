/*
 * Solves linear equations and finds determinants in decimal arithmetic of fixed working precision.
 * The constructor reads the matrix from texts and splits it in place into two triangular factors,
 * recording row swaps in an order list and a sign. The determinant and any number of right-hand
 * sides are then worked out from these stored factors without repeating the elimination.
 */
#include "numerics/preciseelimination.h"

#include "numerics/roundeddecimal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounds `value` in place to the working precision, so that products do not grow.
void keepWorkingDigits(M_APM value) {
    // The rounding counts places after the first digit, hence one less than the digits wanted.
    m_apm_round(value, PreciseElimination::WorkingDigits - 1, value);
}

long double magnitude(M_APM value) {
    return std::fabs(PreciseElimination::number(value));
}

} // namespace

// The size of lu is computed from n, so n must be declared before it in the class.
PreciseElimination::PreciseElimination(int size, const CellText& cell,
                                       const std::function<long double(long double)>& rowWeight)
    : n(std::clamp(size, 0, MaxSize)), lu(static_cast<std::size_t>(n * n)) {
    std::array<long double, MaxSize> weight{};
    for (int r = 0; r < n; ++r) {
        order[r] = r;
        long double big = 0.0L;
        for (int c = 0; c < n; ++c) {
            if (const char* text = cell(r, c))
                m_apm_set_string(lu[index(r, c)], text);
            const long double size = magnitude(lu[index(r, c)]);
            big = std::max(big, size);
            scale[c] = std::max(scale[c], size);
        }
        // A row of zeros ends the work early, before any elimination and without setting complete.
        if (big == 0.0L)
            return;
        weight[r] = rowWeight(big);
    }

    qv::MapmValue product;
    for (int k = 0; k < n; ++k) {
        // The pivot is the largest candidate of the column, each weighed by its row's scale;
        // of equal candidates the last row's.
        int pivotRow = k;
        // Starts below zero so that a column of zeros still yields a pivot row.
        long double best = -1.0L;
        for (int s = k; s < n; ++s) {
            const long double candidate = magnitude(lu[index(s, k)]) * weight[s];
            if (candidate >= best) {
                best = candidate;
                pivotRow = s;
            }
        }
        if (pivotRow != k) {
            // Whole rows change places, including the multipliers already stored left of column k,
            // so that they stay with their rows for solve.
            for (int c = 0; c < n; ++c)
                std::swap(lu[index(k, c)], lu[index(pivotRow, c)]);
            std::swap(weight[k], weight[pivotRow]);
            std::swap(order[k], order[pivotRow]);
            sign = -sign;
        }
        M_APM pivot = lu[index(k, k)];
        // The limit follows the largest original entry of the column, so it does not depend on the
        // units used. A tiny pivot only sets the flag; elimination goes on.
        if (magnitude(pivot) <= n * ZeroPivot * scale[k])
            isSingular = true;
        // A zero pivot means the column is zero from here down: nothing to eliminate.
        if (m_apm_sign(pivot) == 0)
            continue;
        for (int s = k + 1; s < n; ++s) {
            M_APM multiplier = lu[index(s, k)];
            if (m_apm_sign(multiplier) == 0)
                continue;
            // The quotient replaces the entry it eliminates and stays there as the lower factor.
            m_apm_divide(multiplier, WorkingDigits - 1, multiplier, pivot);
            for (int c = k + 1; c < n; ++c) {
                m_apm_multiply(product, multiplier, lu[index(k, c)]);
                m_apm_subtract(lu[index(s, c)], lu[index(s, c)], product);
                keepWorkingDigits(lu[index(s, c)]);
            }
        }
    }
    complete = true;
}

// The lower factor has ones on its diagonal, so the product of the pivots is enough; each row swap
// has turned the sign once.
void PreciseElimination::determinant(M_APM result) const {
    m_apm_set_long(result, sign);
    for (int k = 0; k < n; ++k) {
        m_apm_multiply(result, result, lu[index(k, k)]);
        keepWorkingDigits(result);
    }
}

// First runs forward through the lower factor, taking b in the swapped row order, then backward
// through the upper one. The backward run divides by the pivots, so none may be zero. b needs at
// least n entries and is replaced by the solution.
void PreciseElimination::solve(std::vector<qv::MapmValue>& b) const {
    std::vector<qv::MapmValue> x(static_cast<std::size_t>(n));
    qv::MapmValue product;
    for (int i = 0; i < n; ++i) {
        m_apm_copy(x[i], b[order[i]]);
        for (int j = 0; j < i; ++j) {
            m_apm_multiply(product, lu[index(i, j)], x[j]);
            m_apm_subtract(x[i], x[i], product);
            keepWorkingDigits(x[i]);
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int j = i + 1; j < n; ++j) {
            m_apm_multiply(product, lu[index(i, j)], x[j]);
            m_apm_subtract(x[i], x[i], product);
            keepWorkingDigits(x[i]);
        }
        m_apm_divide(x[i], WorkingDigits - 1, x[i], lu[index(i, i)]);
    }
    b = std::move(x);
}

std::string PreciseElimination::text(M_APM value) {
    std::string result;
    qv::rounded::readBack(value, &result);
    return result;
}

long double PreciseElimination::number(M_APM value) {
    return qv::rounded::readBack(value, nullptr);
}
