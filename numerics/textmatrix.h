// A named matrix of at most 10 by 10 cells holding texts, for the matrices page and the
// matrix section of a worksheet. Sum, difference and products build expression texts for
// the evaluator; the numeric operations read the cells as decimal numbers and write decimal
// texts back. Determinant, inverse, solution and LU factors come from an elimination of the
// cells as entered, carried far beyond the digits shown (PreciseElimination), so each shown
// digit is the entered matrix's own; trace and cofactors' signs use the rounded arithmetic.
#pragma once

#include <array>
#include <optional>
#include <string>

class PreciseElimination;

class QvdMatrix {
public:
    static constexpr int MaxSize = 10;
    using Cell = std::optional<std::string>; // none: an empty cell

    int rows = 0; // rows in use, at most MaxSize
    int cols = 0; // columns in use, at most MaxSize
    std::string name;
    // All cells exist whatever the size; the size limits what readers and operations see.
    std::array<std::array<Cell, MaxSize>, MaxSize> cell;

    QvdMatrix(const char* name, int rows, int cols);
    QvdMatrix(const char* name, int rows); // a column of `rows` cells
    // A copy with the other's name, size and cells inside that size.
    QvdMatrix(const QvdMatrix& other);
    // Takes the other's size and the cells inside it; keeps the name.
    QvdMatrix& operator=(const QvdMatrix& other);

    void SetSize(int rows, int cols); // each count above MaxSize becomes MaxSize
    void SetName(const char* text);   // null gives the empty name

    // Stores a copy of `text` (null empties the cell), also outside the size; 0 for a row
    // or column above 9.
    int SetStrValue(int row, int col, const char* text);
    int SetStrValue(int row, const char* text) { return SetStrValue(row, 0, text); }
    // Stores the value's 15-digit decimal text.
    void SetValue(int row, int col, long double value);
    // Appends "op(text)" to the cell's text, or makes it "op(text)" in an empty cell.
    bool OpStrValue(int row, int col, const char* text, const char* op);
    bool AddStrValue(int row, int col, const char* text) { return OpStrValue(row, col, text, "+"); }

    // The cell's text, null for an empty cell or one outside the size.
    const char* GetStrValue(int row, int col) const;
    // The cell text's leading decimal number; 0 when there is none, the cell is empty or it
    // lies outside the size.
    long double GetValue(int row, int col) const;
    // The text of the cell in column 0; null outside the rows.
    const char* operator[](int row) const;

    // True when no cell inside the size holds a non-empty text.
    bool IsMatrixEmpty() const;
    // Gives every empty cell inside the size (missing or "") the text; nothing for null.
    void SetNullValues(const char* text);
    // Empties all cells.
    void DelMatrixArray();

    // Symbolic operations build expression texts; an operand they refuse (this matrix
    // itself, or one of a size that does not fit) leaves the matrix unchanged.
    QvdMatrix& operator+=(const QvdMatrix& other);
    QvdMatrix& operator-=(const QvdMatrix& other);
    QvdMatrix& operator*=(const QvdMatrix& other);
    static void ScalarMult(QvdMatrix& matrix, const char* scalar);

    // Numeric operations. Each works on copies and changes its operands only at the end,
    // so an error raised by the arithmetic leaves them as they were.
    static long double Determinant(const QvdMatrix& matrix, std::string& out);
    static bool Rank(const QvdMatrix& matrix, std::string& out);
    static bool Trace(const QvdMatrix& matrix, std::string& out, long double& value);
    static bool Inverse(QvdMatrix& matrix);
    static bool Linsolve(const QvdMatrix& a, QvdMatrix& x, const QvdMatrix& b);
    static void Transpose(QvdMatrix& matrix);
    static bool Cofactor(QvdMatrix& matrix);
    static bool Adjugate(QvdMatrix& matrix);
    // The determinant of the matrix without that row and column; the empty text for a
    // matrix that is not square.
    void Minor(int row, int col, std::string& out) const;
    // Splits A as P·A = L·U into the given matrices; false (they unchanged) when a row of A
    // holds no non-zero value.
    static bool LUDcmp(const QvdMatrix& a, QvdMatrix& l, QvdMatrix& u, QvdMatrix& p);

private:
    bool inSize(int row, int col) const { return row < rows && col < cols; }
    bool present(int row, int col) const { return cell[row][col].has_value(); }
    void set(int row, int col, std::string text) { cell[row][col] = std::move(text); }
    template <class Combine> QvdMatrix& combine(const QvdMatrix& other, Combine how);
    // The elimination of the matrix's first `rows` rows and columns as entered.
    static PreciseElimination eliminate(const QvdMatrix& matrix);
};
