// Gaussian elimination with partial pivoting of a small square matrix of decimal texts, read
// exactly as entered and carried with WorkingDigits significant digits. The matrices page
// shows 15 digits; with a working precision 60 digits finer, the rounding of the
// elimination stays far below the last shown digit for every matrix the elimination calls
// regular (a pivot of at least its dimension times 5e-14 of its column's scale), so the
// determinant, the inverse, the solution and the factors are the entered matrix's own,
// correctly rounded.
#pragma once

#include "platform/mapm/mapm_value.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class PreciseElimination {
public:
    static constexpr int MaxSize = 10;
    static constexpr int WorkingDigits = 80;
    // The share of a column's scale below which a pivot counts as zero, per row: entered
    // values carry 14 to 15 significant digits, so a smaller pivot is zero within what
    // they tell apart.
    static constexpr long double ZeroPivot = 5e-14L;

    // The cell text at (row, column); null for an empty cell, which counts as zero.
    using CellText = std::function<const char*(int row, int column)>;

    // Decomposes the n × n matrix (n at most MaxSize). `rowScale` is given each row's
    // largest magnitude (as a long double) to weigh the pivot choice by; its answer is the
    // weight. A row with no non-zero value stops the decomposition: decomposed() is false.
    PreciseElimination(int n, const CellText& cell,
                       const std::function<long double(long double)>& rowWeight);

    int size() const { return n; }
    bool decomposed() const { return complete; }
    // A pivot was zero within the precision of the entered values.
    bool singular() const { return isSingular; }
    // The determinant at full working precision.
    void determinant(M_APM result) const;
    // Solves A·x = b in place; `b` holds n values.
    void solve(std::vector<qv::MapmValue>& b) const;
    // The factors of P·A = L·U: L below the diagonal (unit diagonal), U on and above it.
    M_APM factor(int row, int column) const { return lu[index(row, column)].get(); }
    // The largest magnitude of the column as entered, the scale its pivot is judged by.
    long double columnScale(int column) const { return scale[column]; }
    // The row of A that became row `row` of P·A.
    int permutedRow(int row) const { return order[row]; }

    // The value's 15-digit result text, as the rounded arithmetic writes its results.
    static std::string text(M_APM value);
    // The value as a long double (read from its text; infinite beyond the range).
    static long double number(M_APM value);

private:
    int n;
    bool complete = false;
    bool isSingular = false;
    int sign = 1;
    std::vector<qv::MapmValue> lu;
    std::array<int, MaxSize> order{};
    std::array<long double, MaxSize> scale{};

    int index(int row, int column) const { return row * n + column; }
};
