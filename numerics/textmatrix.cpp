/*
 * Keeps matrices whose cells are texts, each present or absent, and works on them in two ways.
 * Sums, products and scalar multiples only join the cell texts into longer bracketed expressions
 * and compute no number. Determinant, rank, inverse, linear solution and LU factors instead hand
 * the cell texts to one shared elimination step and write its results back as text. Cofactors and
 * the adjugate build on determinants of reduced matrices. Operations that replace a whole matrix
 * build the result in a separate object and assign it last, so their input stays readable until
 * then.
 */
#include "numerics/textmatrix.h"

#include "numerics/mathematics.h"
#include "numerics/preciseelimination.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* zeroText = "0.0";
constexpr const char* oneText = "1.0";

// The leading decimal number of a text, as the C library's reader takes it but independent
// of the locale; 0 when the text starts with no number.
long double leadingNumber(const char* text) {
    // The character conversion takes neither leading blanks nor a plus sign, so both are stripped
    // first: " +2.5x" gives 2.5. A value out of range gives 0, and so does a text that opens with
    // a bracket, such as "(2)+(3)".
    std::string_view rest(text);
    const auto start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return 0.0L;
    rest.remove_prefix(start);
    if (rest.starts_with('+')) {
        // Once the plus is gone, "+-5" would read as -5, so a second sign is refused here.
        rest.remove_prefix(1);
        if (rest.starts_with('-'))
            return 0.0L;
    }
    long double value = 0.0L;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return error == std::errc() ? value : 0.0L;
}

// The rounded arithmetic of Mathematics for the row weights of the elimination and the text
// of a stored value; it reports values out of its range as errors.
class TextArithmetic {
public:
    std::string reciprocal(long double value) {
        std::string text;
        math.real_div(1.0L, value, &text);
        return text;
    }
    std::string text(long double value) { return math.real_string(value, 14); }

private:
    Mathematics math;
};

} // namespace

QvdMatrix::QvdMatrix(const char* name, int rows, int cols) {
    SetSize(rows, cols);
    SetName(name);
}

QvdMatrix::QvdMatrix(const char* name, int rows) : QvdMatrix(name, rows, 1) {}

// The name is copied here because the assignment leaves names alone.
QvdMatrix::QvdMatrix(const QvdMatrix& other) : name(other.name) {
    *this = other;
}

QvdMatrix& QvdMatrix::operator=(const QvdMatrix& other) {
    // Without this test, clearing the cells below would wipe the source of a self-assignment. The
    // target keeps its own name, and cells of the source outside its rows and columns are not
    // taken over.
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

void QvdMatrix::SetSize(int newRows, int newCols) {
    // Sizes above MaxSize are cut to it without a report, while negative ones pass and make the
    // loops over cells do nothing. The cells themselves are untouched, so shrinking hides texts
    // that growing again brings back.
    rows = std::min(newRows, MaxSize);
    cols = std::min(newCols, MaxSize);
}

void QvdMatrix::SetName(const char* text) {
    name = text ? text : "";
}

// The bounds are those of the storage, not the current size, so a cell can be filled before the
// size covers it. A null text makes the cell absent, which differs from holding an empty text.
// Returns 1 when the position is valid, otherwise 0.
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

bool QvdMatrix::OpStrValue(int row, int col, const char* text, const char* op) {
    if (!text || row < 0 || col < 0 || row >= MaxSize || col >= MaxSize)
        return false;
    // Only the new term is bracketed: "2" with operator "+" and text "3" becomes "2+(3)". An
    // absent cell starts with the operator itself, as in "-(3)".
    std::string term = std::string(op) + "(" + text + ")";
    Cell& target = cell[row][col];
    target = target ? *target + term : term;
    return true;
}

// Null stands for an absent cell or a position outside the matrix. The pointer belongs to the cell
// and is good only until that cell changes.
const char* QvdMatrix::GetStrValue(int row, int col) const {
    if (row < 0 || col < 0 || !inSize(row, col) || !present(row, col))
        return nullptr;
    return cell[row][col]->c_str();
}

long double QvdMatrix::GetValue(int row, int col) const {
    const char* text = GetStrValue(row, col);
    return text ? leadingNumber(text) : 0.0L;
}

const char* QvdMatrix::operator[](int row) const {
    if (row < 0 || row >= rows || !present(row, 0))
        return nullptr;
    return cell[row][0]->c_str();
}

// Absent cells and empty texts both count as empty, but a cell holding "0" does not.
bool QvdMatrix::IsMatrixEmpty() const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (present(r, c) && !cell[r][c]->empty())
                return false;
    return true;
}

void QvdMatrix::SetNullValues(const char* text) {
    if (!text)
        return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!present(r, c) || cell[r][c]->empty())
                cell[r][c] = text;
}

void QvdMatrix::DelMatrixArray() {
    for (auto& row : cell)
        for (Cell& c : row)
            c.reset();
}

// Sum and difference: `how` makes the cell from the left text (if any) and the right one.
template <class Combine> QvdMatrix& QvdMatrix::combine(const QvdMatrix& other, Combine how) {
    // Sizes must match exactly, otherwise the left matrix stays as it is with no signal. A cell
    // absent on the right leaves the left one unchanged.
    if (this == &other || rows != other.rows || cols != other.cols)
        return *this;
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

QvdMatrix& QvdMatrix::operator-=(const QvdMatrix& other) {
    return combine(other, [](const Cell& left, const std::string& right) {
        // The brackets keep each operand whole: "1" less "2+3" becomes "(1)-(2+3)". With nothing
        // on the left, the right text still needs its minus sign.
        return left ? "(" + *left + ")-(" + right + ")" : "-(" + right + ")";
    });
}

QvdMatrix& QvdMatrix::operator*=(const QvdMatrix& other) {
    // The columns on the left must equal the rows on the right, otherwise nothing changes. A pair
    // with an absent factor adds no term to its sum.
    if (this == &other || cols != other.rows)
        return *this;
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

void QvdMatrix::ScalarMult(QvdMatrix& matrix, const char* scalar) {
    if (!scalar)
        return;
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            if (matrix.present(r, c))
                matrix.cell[r][c] = "(" + *matrix.cell[r][c] + ")*(" + scalar + ")";
}

// The order comes from the row count alone, clamped because a size may be negative. The weighing
// callback refers to a local object, so it is usable only while the elimination is being
// constructed.
PreciseElimination QvdMatrix::eliminate(const QvdMatrix& matrix) {
    TextArithmetic math;
    // Each row's pivot candidates are weighed by the reciprocal of its largest magnitude,
    // through the rounded arithmetic, which reports a row too small to weigh.
    return PreciseElimination(
        std::clamp(matrix.rows, 0, MaxSize),
        [&matrix](int r, int c) {
            return matrix.present(r, c) ? matrix.cell[r][c]->c_str() : nullptr;
        },
        [&math](long double big) { return leadingNumber(math.reciprocal(big).c_str()); });
}

long double QvdMatrix::Determinant(const QvdMatrix& matrix, std::string& out) {
    const PreciseElimination elimination = eliminate(matrix);
    std::string result = zeroText;
    // The product of the pivots, however small, unless a pivot is zero within the precision
    // of the entered values: then the determinant is zero.
    if (elimination.decomposed() && !elimination.singular()) {
        qv::MapmValue determinant;
        elimination.determinant(determinant);
        result = PreciseElimination::text(determinant);
    }
    out = result;
    // The number is read back from the text, so both results carry the same rounding. A failed
    // decomposition reports zero just as a singular matrix does.
    return leadingNumber(result.c_str());
}

bool QvdMatrix::Rank(const QvdMatrix& matrix, std::string& out) {
    out.clear();
    const PreciseElimination elimination = eliminate(matrix);
    if (!elimination.decomposed())
        return false;
    // A row of U counts when it holds a value that is not zero against the scale of its
    // column, the test the elimination judges its pivots by.
    const int n = elimination.size();
    int rank = 0;
    // Row r is scanned from column r because the entries left of the diagonal belong to L. The
    // first value above the threshold counts the row once, so U rows (2, 1) and (0, 0) give rank
    // 1.
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c)
            if (std::fabs(PreciseElimination::number(elimination.factor(r, c))) >
                n * PreciseElimination::ZeroPivot * elimination.columnScale(c)) {
                ++rank;
                break;
            }
    out = std::to_string(rank);
    return true;
}

bool QvdMatrix::Trace(const QvdMatrix& matrix, std::string& out, long double& value) {
    if (matrix.rows != matrix.cols)
        return false;
    // The sum of the diagonal as entered, exact before its one rounding.
    qv::MapmValue sum, term;
    // Absent diagonal cells add nothing to the sum.
    for (int k = 0; k < matrix.rows; ++k)
        if (matrix.present(k, k)) {
            m_apm_set_string(term, matrix.cell[k][k]->c_str());
            m_apm_add(sum, sum, term);
        }
    out = PreciseElimination::text(sum);
    value = leadingNumber(out.c_str());
    return true;
}

bool QvdMatrix::Inverse(QvdMatrix& matrix) {
    const PreciseElimination elimination = eliminate(matrix);
    if (!elimination.decomposed() || elimination.singular())
        return false;
    const int n = elimination.size();
    QvdMatrix inverse(matrix.name.c_str(), n, n);
    // Column i of the inverse is the solution for the unit vector with 1 at position i, so one
    // decomposition serves all n solves. The caller's matrix is replaced only after the last of
    // them, and a singular one is left untouched.
    for (int i = 0; i < n; ++i) {
        std::vector<qv::MapmValue> unit(static_cast<std::size_t>(n));
        m_apm_set_long(unit[i], 1);
        elimination.solve(unit);
        for (int r = 0; r < n; ++r)
            inverse.set(r, i, PreciseElimination::text(unit[r]));
    }
    matrix = inverse;
    return true;
}

bool QvdMatrix::Linsolve(const QvdMatrix& matrix, QvdMatrix& x, const QvdMatrix& b) {
    const PreciseElimination elimination = eliminate(matrix);
    if (!elimination.decomposed() || elimination.singular())
        return false;
    const int n = elimination.size();
    std::vector<qv::MapmValue> column(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        if (b.present(r, 0))
            m_apm_set_string(column[r], b.cell[r][0]->c_str());
    elimination.solve(column);
    // Starting from a copy of b gives the solution its size and carries any further columns along,
    // with gaps filled by zero. Only column 0 is overwritten with the solved values.
    QvdMatrix solution(b);
    solution.SetNullValues(zeroText);
    for (int r = 0; r < n; ++r)
        solution.set(r, 0, PreciseElimination::text(column[r]));
    x = solution;
    return true;
}

void QvdMatrix::Transpose(QvdMatrix& matrix) {
    // The swapped size goes with moving cell (r, c) to (c, r), so 2 by 3 becomes 3 by 2. The
    // source cells are moved from, and the closing assignment clears them before copying.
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
    // The target indexes advance only past kept rows and columns: dropping row 1 of three sends
    // rows 0 and 2 to 0 and 1.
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

bool QvdMatrix::Cofactor(QvdMatrix& matrix) {
    const QvdMatrix original(matrix);
    if (matrix.rows != matrix.cols) {
        // A matrix that is not square loses its cells but keeps its size, and Adjugate passes this
        // failure on.
        matrix.DelMatrixArray();
        return false;
    }
    QvdMatrix cofactors(matrix.name.c_str(), matrix.rows, matrix.cols);
    for (int i = 0; i < matrix.rows; ++i)
        for (int j = 0; j < matrix.cols; ++j) {
            std::string minor;
            original.Minor(i, j, minor);
            // Positions with an odd index sum change sign. For rows (1, 2) and (3, 4), cell (0, 1)
            // has minor 3 and cofactor -3. Negating the number rather than prefixing a minus also
            // handles minors that are already negative.
            if ((i + j) % 2) {
                qv::MapmValue value(minor.c_str());
                m_apm_negate(value, value);
                minor = PreciseElimination::text(value);
            }
            cofactors.set(i, j, minor);
        }
    matrix = cofactors;
    return true;
}

bool QvdMatrix::Adjugate(QvdMatrix& matrix) {
    if (!Cofactor(matrix))
        return false;
    // The adjugate is the transposed cofactor matrix: cofactors (4, -3) and (-2, 1) become rows
    // (4, -2) and (-3, 1).
    Transpose(matrix);
    return true;
}

bool QvdMatrix::LUDcmp(const QvdMatrix& matrix, QvdMatrix& l, QvdMatrix& u, QvdMatrix& p) {
    const PreciseElimination elimination = eliminate(matrix);
    if (!elimination.decomposed())
        return false;
    const int n = elimination.size();
    // A singular matrix is accepted as long as it decomposed. L and U share one array of factors,
    // split at the diagonal, and the ones on the diagonal of L are written separately. The other
    // cells of l, u and p are not written, so the caller must supply them sized and blank.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            std::string value = PreciseElimination::text(elimination.factor(r, c));
            if (c < r)
                l.set(r, c, std::move(value));
            else
                u.set(r, c, std::move(value));
        }
        l.set(r, r, oneText);
        // A permuted row of 1 for r = 0 puts the one at (0, 1), so multiplying by p from the left
        // brings row 1 to the top.
        p.set(r, elimination.permutedRow(r), oneText);
    }
    return true;
}
