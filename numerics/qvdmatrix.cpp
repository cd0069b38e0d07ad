/*
 * Holds a matrix whose cells are optional texts and offers two kinds of operation on it. The
 * operators, ScalarMult and OpStrValue join cell texts into longer bracketed expressions without
 * computing anything, while the numeric operations read the cells as numbers and compute through
 * TextArithmetic, rounding after each step. Most numeric work rests on decompose, which packs the
 * L and U factors into one matrix and records its row exchanges in a second one; Lubksb and LUDcmp
 * then replay those exchanges in the same order. An absent cell counts as zero throughout.
 */
#include "qvdmatrix.h"

#include "mathmatics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

constexpr const char* zeroText = "0.0";
constexpr const char* oneText = "1.0";
// The share of a value the text arithmetic can lose in one step: operands are rounded to 14
// significant digits. A pivot within the dimension times this of its column's scale is zero
// within what the elimination can tell apart.
constexpr long double workingPrecision = 5e-14L;
// The replacement of a missing pivot, as the decomposition has always made it.
constexpr long double missingPivot = 1e-14L;

// The leading decimal number of a text, as the C library's reader takes it but independent
// of the locale; 0 when the text starts with no number.
long double leadingNumber(const char* text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are stripped first. A
    // number outside the range of long double makes it report an error, which gives 0 here as
    // well.
    std::string_view rest(text);
    const auto start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return 0.0L;
    rest.remove_prefix(start);
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        // Without this test "+-5" would be read as -5 once its plus is gone.
        if (rest.starts_with('-'))
            return 0.0L;
    }
    long double value = 0.0L;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return error == std::errc() ? value : 0.0L;
}

// The rounded text arithmetic the numeric operations compute with: every result is the
// decimal text of 15 significant digits that Mathematics writes.
class TextArithmetic {
public:
    std::string add(const std::string& a, const std::string& b) {
        return result(&Mathematics::char_add, a, b);
    }
    std::string sub(const std::string& a, const std::string& b) {
        return result(&Mathematics::char_sub, a, b);
    }
    std::string mult(const std::string& a, const std::string& b) {
        return result(&Mathematics::char_mult, a, b);
    }
    std::string div(const std::string& a, const std::string& b) {
        return result(&Mathematics::char_div, a, b);
    }
    std::string abs(const std::string& a) {
        std::string text;
        math.char_abs(a, &text);
        return text;
    }
    long double magnitude(const std::string& a) { return math.char_abs(a); }
    std::string reciprocal(long double value) {
        std::string text;
        math.real_div(1.0L, value, &text);
        return text;
    }
    std::string text(long double value) { return math.real_string(value, 14); }

private:
    Mathematics math;

    using Operation = long double (Mathematics::*)(const std::string&, const std::string&,
                                                   std::string*);
    // Runs one Mathematics operation through a member pointer and keeps the text it writes. The
    // long double it also returns is dropped, so the next step starts from the rounded text.
    std::string result(Operation operation, const std::string& a, const std::string& b) {
        std::string text;
        (math.*operation)(a, b, &text);
        return text;
    }
};

} // namespace

QvdMatrix::QvdMatrix(const char* name, int rows, int cols) {
    SetSize(rows, cols);
    SetName(name);
}

QvdMatrix::QvdMatrix(const char* name, int rows) : QvdMatrix(name, rows, 1) {}

// The name is copied here because the assignment that does the rest leaves the target's name
// alone.
QvdMatrix::QvdMatrix(const QvdMatrix& other) : name(other.name) {
    *this = other;
}

// Copies size and cells but keeps this matrix's own name. The self-assignment test is needed
// because the cells are cleared before they are copied, which would erase the source.
QvdMatrix& QvdMatrix::operator=(const QvdMatrix& other) {
    if (this == &other)
        return *this;
    rows = other.rows;
    cols = other.cols;
    DelMatrixArray();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cell[r][c] = other.cell[r][c];
    return *this;
}

// Caps the size from above only; a negative size is stored, and the numeric code clamps it to 0.
// Cells are not touched, so those outside a reduced size keep their texts.
void QvdMatrix::SetSize(int newRows, int newCols) {
    rows = std::min(newRows, MaxSize);
    cols = std::min(newCols, MaxSize);
}

void QvdMatrix::SetName(const char* text) {
    name = text ? text : "";
}

// The position is checked against the storage, not the current size, so a cell may be filled
// before SetSize makes it part of the matrix. A null text empties the cell; the result is 1 when
// the position was accepted and 0 otherwise.
int QvdMatrix::SetStrValue(int row, int col, const char* text) {
    if (row < 0 || col < 0 || row >= MaxSize || col >= MaxSize)
        return 0;
    if (text)
        cell[row][col] = text;
    else
        cell[row][col].reset();
    return 1;
}

void QvdMatrix::SetValue(int row, int col, long double value) {
    SetStrValue(row, col, TextArithmetic().text(value).c_str());
}

// Appends the operator and the bracketed text to the cell: "2" with "+" and "3" becomes "2+(3)",
// and an empty cell becomes "+(3)". The text already there gets no brackets. `op` must not be
// null.
bool QvdMatrix::OpStrValue(int row, int col, const char* text, const char* op) {
    if (!text || row < 0 || col < 0 || row >= MaxSize || col >= MaxSize)
        return false;
    std::string term = std::string(op) + "(" + text + ")";
    Cell& target = cell[row][col];
    target = target ? *target + term : term;
    return true;
}

// The pointer leads into the cell's own string, so it holds only until that cell is changed or the
// matrix is destroyed.
const char* QvdMatrix::GetStrValue(int row, int col) const {
    if (row < 0 || col < 0 || !inSize(row, col) || !present(row, col))
        return nullptr;
    return cell[row][col]->c_str();
}

// Reads just the number the text begins with: a cell built by += such as "(2)+(3)" gives 0,
// because it starts with a bracket.
long double QvdMatrix::GetValue(int row, int col) const {
    const char* text = GetStrValue(row, col);
    return text ? leadingNumber(text) : 0.0L;
}

// Reads column 0, so a one-column matrix can be indexed like a vector.
const char* QvdMatrix::operator[](int row) const {
    if (row < 0 || row >= rows || !present(row, 0))
        return nullptr;
    return cell[row][0]->c_str();
}

// A cell holding an empty text counts as empty, just like an absent one.
bool QvdMatrix::IsMatrixEmpty() const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (present(r, c) && !cell[r][c]->empty())
                return false;
    return true;
}

// Fills absent and blank cells within the current size. The elimination calls this first so that
// it finds a text in every cell it dereferences.
void QvdMatrix::SetNullValues(const char* text) {
    if (!text)
        return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!present(r, c) || cell[r][c]->empty())
                cell[r][c] = text;
}

// Clears the whole storage, including cells outside the current size; the size and the name stay.
void QvdMatrix::DelMatrixArray() {
    for (auto& row : cell)
        for (Cell& c : row)
            c.reset();
}

const char* QvdMatrix::number(int row, int col) const {
    return present(row, col) ? cell[row][col]->c_str() : zeroText;
}

// Sum and difference: `how` makes the cell from the left text (if any) and the right one.
template <class Combine> QvdMatrix& QvdMatrix::combine(const QvdMatrix& other, Combine how) {
    // Combining with itself or with a matrix of another size changes nothing and reports nothing.
    if (this == &other || rows != other.rows || cols != other.cols)
        return *this;
    // An absent right cell is a zero term, so the left cell stays as it is, absent or not.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (other.present(r, c))
                cell[r][c] = how(cell[r][c], *other.cell[r][c]);
    return *this;
}

QvdMatrix& QvdMatrix::operator+=(const QvdMatrix& other) {
    return combine(other, [](const Cell& left, const std::string& right) {
        return left ? "(" + *left + ")+(" + right + ")" : right;
    });
}

// With no left text the result is the negated right one: "3" gives "-(3)", while "2" and "3" give
// "(2)-(3)".
QvdMatrix& QvdMatrix::operator-=(const QvdMatrix& other) {
    return combine(other, [](const Cell& left, const std::string& right) {
        return left ? "(" + *left + ")-(" + right + ")" : "-(" + right + ")";
    });
}

QvdMatrix& QvdMatrix::operator*=(const QvdMatrix& other) {
    if (this == &other || cols != other.rows)
        return *this;
    // The product is collected in a separate matrix because row i of this one is read again for
    // each column k. A term with an absent factor is zero and is left out.
    QvdMatrix product(name.c_str(), rows, other.cols);
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < other.cols; ++k)
            for (int j = 0; j < cols; ++j)
                if (present(i, j) && other.present(j, k))
                    product.AddStrValue(
                        i, k, ("(" + *cell[i][j] + ")*(" + *other.cell[j][k] + ")").c_str());
    *this = product;
    return *this;
}

// Turns "2" with the scalar "3" into "(2)*(3)". Absent cells stay absent, since zero times the
// scalar is still zero.
void QvdMatrix::ScalarMult(QvdMatrix& matrix, const char* scalar) {
    if (!scalar)
        return;
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            if (matrix.present(r, c))
                matrix.cell[r][c] = "(" + *matrix.cell[r][c] + ")*(" + scalar + ")";
}

// Covers the square block given by the row count. A column without values keeps the scale 0, so
// its pivot threshold is 0 too.
std::array<long double, QvdMatrix::MaxSize> QvdMatrix::columnScales(const QvdMatrix& a) {
    TextArithmetic math;
    const int n = std::clamp(a.rows, 0, MaxSize);
    std::array<long double, MaxSize> scale{};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (a.present(r, c))
                scale[c] = std::max(scale[c], math.magnitude(*a.cell[r][c]));
    return scale;
}

// Returns false only for a row of zeros. A matrix with a negligible pivot is still factored and
// reported as true; callers that must refuse it use decomposeRegular.
bool QvdMatrix::Ludcmp(QvdMatrix& a, QvdMatrix& indx, int& d) {
    bool singular = false;
    return decompose(a, indx, d, singular);
}

// Factors `a` in place, column by column: U on and above the diagonal, L below it with its unit
// diagonal not stored. For rows (1, 2) and (3, 4) the weights are 0.5 and 0.25, so the candidates
// 0.5 and 0.75 bring the second row up and `d` becomes -1. The pivots are then 3 and 2 - 4/3 =
// 0.667, whose product times `d` is the determinant -2.
bool QvdMatrix::decompose(QvdMatrix& a, QvdMatrix& indx, int& d, bool& singular) {
    TextArithmetic math;
    const int n = std::clamp(a.rows, 0, MaxSize);
    a.SetNullValues(zeroText);
    d = 1;
    singular = false;

    // The scale of each column as entered: a pivot is judged against it.
    const std::array<long double, MaxSize> columnScale = columnScales(a);

    // Implicit pivoting: each row is weighed by the reciprocal of its largest magnitude.
    std::array<std::string, MaxSize> scale;
    for (int s = 0; s < n; ++s) {
        long double big = 0.0L;
        for (int c = 0; c < n; ++c)
            if (a.present(s, c))
                big = std::max(big, math.magnitude(*a.cell[s][c]));
        // A row of zeros has no reciprocal to weigh it by. `singular` is still false at this
        // point, so callers must test the return value as well.
        if (big == 0.0L)
            return false;
        scale[s] = math.reciprocal(big);
    }

    // a(s, i) minus the products a(s, j)·a(j, i) of present cells for j below `end`.
    auto reduced = [&](int s, int i, int end) {
        std::string sum = a.number(s, i);
        for (int j = 0; j < end; ++j)
            if (a.present(s, j) && a.present(j, i))
                sum = math.sub(sum, math.mult(*a.cell[s][j], *a.cell[j][i]));
        return sum;
    };

    for (int i = 0; i < n; ++i) {
        // The part above the diagonal goes from the top down, because each entry subtracts
        // products with the finished entries above it in the same column.
        for (int s = 0; s < i; ++s)
            a.set(s, i, reduced(s, i, s));
        long double big = 0.0L;
        int imax = i;
        for (int s = i; s < n; ++s) {
            a.set(s, i, reduced(s, i, i));
            const long double candidate =
                leadingNumber(math.mult(scale[s], math.abs(*a.cell[s][i])).c_str());
            // With >= the lowest row wins a tie. In a column of zeros every candidate equals
            // `big`, so the last row is chosen.
            if (candidate >= big) {
                big = candidate;
                imax = s;
            }
        }
        // Whole rows change places, including the multipliers already stored to the left, so that
        // L stays matched to the reordered rows.
        if (imax != i) {
            for (int c = 0; c < n; ++c) {
                Cell moving = a.present(imax, c) ? a.cell[imax][c] : Cell(zeroText);
                a.cell[imax][c] = std::exchange(a.cell[i][c], std::move(moving));
            }
            d = -d;
            // One direction is enough: the weight of the row now at position i is not read again.
            scale[imax] = scale[i];
        }
        // Stores the exchange made at step i, counted from 0, not the final position of a row. The
        // entries have meaning only when replayed in order.
        indx.set(i, 0, std::to_string(imax));

        if (!a.present(i, i) || math.magnitude(*a.cell[i][i]) == missingPivot)
            a.set(i, i, math.text(missingPivot));
        const std::string& pivot = *a.cell[i][i];
        // For a 3 × 3 matrix and a column scale of 100 the limit is 3 · 5e-14 · 100 = 1.5e-11. The
        // loop goes on after setting the flag, since Rank and LUDcmp need the complete factors.
        if (math.magnitude(pivot) <= n * workingPrecision * columnScale[i])
            singular = true;
        // Dividing once and multiplying below saves a division per row. A pivot of exactly zero
        // gets the factor zero, which avoids dividing by it.
        const std::string factor =
            leadingNumber(pivot.c_str()) != 0.0L ? math.div(oneText, pivot) : math.text(0.0L);
        for (int s = i + 1; s < n; ++s)
            a.set(s, i, math.mult(a.number(s, i), factor));
    }
    return true;
}

// Solves for column 0 of `b` in place. `a` and `indx` must come from the same decomposition, and
// its pivots must not be zero, because the back substitution divides by them.
void QvdMatrix::Lubksb(QvdMatrix& a, const QvdMatrix& indx, QvdMatrix& b) {
    TextArithmetic math;
    a.SetNullValues(zeroText);
    b.SetNullValues(zeroText);
    const int n = std::clamp(a.rows, 0, MaxSize);

    // Row of the first non-zero right-hand value. Products with the zeros before it are skipped,
    // which helps Inverse, whose right-hand sides are unit vectors.
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int ip = std::clamp(static_cast<int>(leadingNumber(indx.number(i, 0))), 0, n - 1);
        std::string sum = b.number(ip, 0);
        // Replays the exchange of step i: the value at `ip` is already in `sum`, so its place can
        // take the value of row i. No division follows in this pass because L has a unit diagonal.
        b.set(ip, 0, b.number(i, 0));
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum = math.sub(sum, math.mult(a.number(i, j), b.number(j, 0)));
        } else if (leadingNumber(sum.c_str()) != 0.0L) {
            first = i;
        }
        b.set(i, 0, sum);
    }
    // Works upwards, since row i needs the solved values of all rows below it.
    for (int i = n - 1; i >= 0; --i) {
        std::string sum = b.number(i, 0);
        for (int j = i + 1; j < n; ++j)
            sum = math.sub(sum, math.mult(a.number(i, j), b.number(j, 0)));
        b.set(i, 0, math.div(sum, a.number(i, i)));
    }
}

// Decomposes a copy, so the matrix stays as it was. A row of zeros or a negligible pivot gives
// "0.0". A matrix of size 0 gives 1, the empty product, which makes the minor of a 1 × 1 matrix 1.
long double QvdMatrix::Determinant(const QvdMatrix& matrix, std::string& out) {
    QvdMatrix a(matrix);
    QvdMatrix indx("", a.rows);
    int d = 1;
    bool singular = false;
    std::string result = zeroText;
    // The product of the pivots, however small, unless a pivot is zero within the precision
    // of the elimination: then the determinant is zero.
    if (decompose(a, indx, d, singular) && !singular) {
        TextArithmetic math;
        // Starting from `d` brings in the sign: an odd number of row exchanges negates the product
        // of the pivots.
        result = math.text(d);
        for (int k = 0; k < a.rows; ++k)
            result = math.mult(result, a.number(k, k));
    }
    out = result;
    return leadingNumber(result.c_str());
}

// Leaves the factors in `a` and the exchanges in `indx`, ready for Lubksb. False covers both a row
// of zeros and a negligible pivot.
bool QvdMatrix::decomposeRegular(const QvdMatrix& matrix, QvdMatrix& a, QvdMatrix& indx) {
    a = matrix;
    int d = 1;
    bool singular = false;
    return decompose(a, indx, d, singular) && !singular;
}

bool QvdMatrix::Rank(const QvdMatrix& matrix, std::string& out) {
    out.clear();
    const int n = matrix.rows;
    QvdMatrix l("", n, n), u("", n, n), p("", n, n);
    if (!LUDcmp(matrix, l, u, p))
        return false;
    TextArithmetic math;
    // A row of U counts when it holds a value that is not zero against the scale of its
    // column, the test the decomposition judges its pivots by.
    const std::array<long double, MaxSize> scale = columnScales(matrix);
    // Rows (1, 2) and (2, 4) leave U with the rows (2, 4) and (0), so one row counts and the rank
    // is 1.
    int rank = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (u.present(r, c) &&
                math.magnitude(*u.cell[r][c]) > n * workingPrecision * scale[c]) {
                ++rank;
                break;
            }
    out = std::to_string(rank);
    return true;
}

// Absent diagonal cells add nothing. The value is read back from the rounded text, so the two
// outputs agree; for a matrix that is not square neither is written.
bool QvdMatrix::Trace(const QvdMatrix& matrix, std::string& out, long double& value) {
    if (matrix.rows != matrix.cols)
        return false;
    TextArithmetic math;
    std::string sum = zeroText;
    for (int k = 0; k < matrix.rows; ++k)
        if (matrix.present(k, k))
            sum = math.add(sum, *matrix.cell[k][k]);
    out = sum;
    value = leadingNumber(sum.c_str());
    return true;
}

// Replaces the matrix by its inverse, or leaves it unchanged when it returns false.
bool QvdMatrix::Inverse(QvdMatrix& matrix) {
    const int n = matrix.rows;
    QvdMatrix a("", n, n);
    QvdMatrix indx("", n);
    if (!decomposeRegular(matrix, a, indx))
        return false;
    QvdMatrix inverse(matrix.name.c_str(), n, n);
    // Column i of the inverse is the solution for unit vector i. One decomposition serves all the
    // columns, since Lubksb does not alter filled factors.
    for (int i = 0; i < n; ++i) {
        QvdMatrix unit("", n);
        unit.SetNullValues(zeroText);
        unit.set(i, 0, oneText);
        Lubksb(a, indx, unit);
        for (int r = 0; r < n; ++r)
            inverse.cell[r][i] = unit.cell[r][0];
    }
    matrix = inverse;
    return true;
}

bool QvdMatrix::Linsolve(const QvdMatrix& matrix, QvdMatrix& x, const QvdMatrix& b) {
    QvdMatrix a("", matrix.rows, matrix.cols);
    QvdMatrix indx("", matrix.rows);
    if (!decomposeRegular(matrix, a, indx))
        return false;
    // The solution is built in a copy and `x` is assigned last, so `x` may be the same object as
    // `b` or the matrix.
    QvdMatrix solution(b);
    solution.SetNullValues(zeroText);
    Lubksb(a, indx, solution);
    x = solution;
    return true;
}

// The cells are moved out, which leaves the source texts unspecified until the assignment at the
// end replaces them.
void QvdMatrix::Transpose(QvdMatrix& matrix) {
    QvdMatrix transposed(matrix.name.c_str(), matrix.cols, matrix.rows);
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            transposed.cell[c][r] = std::move(matrix.cell[r][c]);
    matrix = transposed;
}

void QvdMatrix::Minor(int row, int col, std::string& out) const {
    if (rows != cols) {
        out.clear();
        return;
    }
    QvdMatrix reduced("", rows - 1, cols - 1);
    // `target` and `column` advance only past kept rows and columns: leaving out row 1 of three
    // sends rows 0 and 2 to 0 and 1.
    for (int r = 0, target = 0; r < rows; ++r) {
        if (r == row)
            continue;
        for (int c = 0, column = 0; c < cols; ++c)
            if (c != col)
                reduced.cell[target][column++] = cell[r][c];
        ++target;
    }
    Determinant(reduced, out);
}

// Replaces each cell by its signed minor, with one elimination per cell and no division by the
// determinant. Rows (1, 2) and (3, 4) become (4, -3) and (-2, 1). A matrix that is not square
// loses its cells and gives false.
bool QvdMatrix::Cofactor(QvdMatrix& matrix) {
    const QvdMatrix original(matrix);
    if (matrix.rows != matrix.cols) {
        matrix.DelMatrixArray();
        return false;
    }
    TextArithmetic math;
    QvdMatrix cofactors(matrix.name.c_str(), matrix.rows, matrix.cols);
    for (int i = 0; i < matrix.rows; ++i)
        for (int j = 0; j < matrix.cols; ++j) {
            std::string minor;
            original.Minor(i, j, minor);
            cofactors.set(i, j, (i + j) % 2 ? math.mult(minor, "-1") : minor);
        }
    matrix = cofactors;
    return true;
}

// The adjugate is the transposed cofactor matrix, so it also exists where Inverse refuses a
// singular matrix. After a failure the cells are already cleared by Cofactor.
bool QvdMatrix::Adjugate(QvdMatrix& matrix) {
    if (!Cofactor(matrix))
        return false;
    Transpose(matrix);
    return true;
}

// Splits the packed factors into separate matrices. Zeros are not written into `l`, `u` or `p`, so
// the caller should pass them in empty and of matching size, as Rank does.
bool QvdMatrix::LUDcmp(const QvdMatrix& matrix, QvdMatrix& l, QvdMatrix& u, QvdMatrix& p) {
    QvdMatrix a(matrix);
    const int n = std::clamp(a.rows, 0, MaxSize);
    QvdMatrix indx("", n);
    int d = 1;
    if (!Ludcmp(a, indx, d))
        return false;
    // Replaying the row exchanges on the row numbers gives the permutation P·A = L·U.
    std::array<int, MaxSize> order{};
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // For two rows exchanged at step 0 the entries are 1 and 1: the first swap gives the order (1,
    // 0) and the second swaps row 1 with itself. Row r of `p` then has its one in column order[r].
    for (int i = 0; i < n; ++i)
        std::swap(order[i], order[static_cast<int>(leadingNumber(indx.number(i, 0)))]);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (!a.present(r, c))
                continue;
            if (c < r)
                l.cell[r][c] = a.cell[r][c];
            else
                u.cell[r][c] = a.cell[r][c];
        }
        // The packed matrix keeps U's pivot on the diagonal, so L's ones have to be written
        // separately.
        l.set(r, r, oneText);
        p.set(r, order[r], oneText);
    }
    return true;
}
