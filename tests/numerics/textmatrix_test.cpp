/*
 * Google Test cases for QvdMatrix, a named matrix of at most 10 by 10 cells that hold texts or
 * nothing. The make helpers build a matrix from a table, the operation under test changes it or
 * fills separate results, and texts or expectValues turns the outcome back into something
 * comparable. Some operations build expression texts such as "(a)+(b)", while others read cells as
 * numbers and compute determinants, inverses, factors and solutions. Refusals are tested as
 * closely as results, with checks on what the target holds afterwards. Tests share no matrices, so
 * they can run in any order.
 */
#include "numerics/recovery.h"
#include "numerics/textmatrix.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::vector<std::optional<std::string>>>;
using Values = std::vector<std::vector<long double>>;
// Stands for an absent cell in the tables. It differs from "", which is a present but empty text,
// and texts keeps the two apart.
const std::nullopt_t none = std::nullopt;

// A matrix of the given rows; a missing text leaves its cell empty.
QvdMatrix make(const Texts& rows, const char* name = "M") {
    // The column count comes from the first row, so every row of the table needs at least that
    // many entries. The loops run to the matrix's own size, which the constructor may have capped
    // below the table's.
    QvdMatrix m(name, static_cast<int>(rows.size()),
                rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            if (rows[r][c])
                m.SetStrValue(r, c, rows[r][c]->c_str());
    return m;
}

// Numbers become texts through std::to_string, which writes six decimals: 0.5 turns into
// "0.500000", but 1e-7 would turn into "0.000000". Tables with tiny or many-digit values must
// therefore use the Texts overload.
QvdMatrix make(const Values& rows, const char* name = "M") {
    Texts texts;
    for (const auto& row : rows) {
        texts.emplace_back();
        for (long double v : row)
            texts.back().emplace_back(std::to_string(static_cast<double>(v)));
    }
    return make(texts, name);
}

// A text read the way a cell is read.
long double valueOf(const std::string& text) {
    // Going through a one-cell matrix applies the same parsing as any cell, so a text without a
    // leading number gives 0 instead of an error.
    QvdMatrix m("", 1, 1);
    m.SetStrValue(0, 0, text.c_str());
    return m.GetValue(0, 0);
}

// The cells inside the size, as texts.
Texts texts(const QvdMatrix& m) {
    Texts result(m.rows);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            // A null pointer means an absent cell and must be tested before a std::string is built
            // from it.
            const char* text = m.GetStrValue(r, c);
            result[r].push_back(text ? std::optional<std::string>(text) : std::nullopt);
        }
    return result;
}

// Checks the size and every cell's value to the 14 digits the arithmetic keeps.
void expectValues(const QvdMatrix& m, const Values& expected) {
    // The size is asserted first because the loops index expected by the matrix's own size. A
    // failed assertion leaves only this helper, and the calling test goes on. The expected table
    // needs at least one row for front().
    ASSERT_EQ(m.rows, static_cast<int>(expected.size()));
    ASSERT_EQ(m.cols, static_cast<int>(expected.front().size()));
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            // An absent cell reads as 0 and would pass where 0 is expected, so presence is checked
            // separately.
            ASSERT_NE(m.GetStrValue(r, c), nullptr) << r << "," << c;
            EXPECT_NEAR(m.GetValue(r, c), expected[r][c], 1e-12) << r << "," << c;
        }
}

TEST(QvdMatrix, SizeIsCappedAndCellsBeyondNineAreRefused) {
    QvdMatrix m("M", 12, 3);
    EXPECT_EQ(m.rows, 10);
    EXPECT_EQ(m.cols, 3);
    EXPECT_EQ(m.SetStrValue(10, 0, "x"), 0);
    EXPECT_EQ(m.SetStrValue(0, 10, "x"), 0);

    // Cells outside the size can be written but are not read until the size grows.
    EXPECT_EQ(m.SetStrValue(9, 9, "x"), 1);
    EXPECT_EQ(m.GetStrValue(9, 9), nullptr);
    EXPECT_EQ(m.GetValue(9, 9), 0.0L);
    // Emptiness is judged inside the size only: the one stored text sits in column 9 while the
    // matrix has 3 columns. After SetSize(10, 10) the same text counts.
    EXPECT_TRUE(m.IsMatrixEmpty());
    m.SetSize(10, 10);
    EXPECT_STREQ(m.GetStrValue(9, 9), "x");
    EXPECT_FALSE(m.IsMatrixEmpty());

    // A null name becomes an empty one, and an omitted column count means a single column. The
    // single index then selects the row, and an index outside the size, negative ones included,
    // yields null.
    QvdMatrix column(nullptr, 3);
    EXPECT_EQ(column.name, "");
    EXPECT_EQ(column.cols, 1);
    column.SetStrValue(2, "7");
    EXPECT_STREQ(column[2], "7");
    EXPECT_EQ(column[3], nullptr);
    EXPECT_EQ(column[-1], nullptr);
    column.SetName("v");
    EXPECT_EQ(column.name, "v");
}

TEST(QvdMatrix, ReadsTheLeadingNumberOfACell) {
    struct Case {
        const char* text;
        long double value;
    };
    // Leading blanks and a sign are accepted and whatever follows the number is ignored, so
    // "1e-3*y" reads as 0.001. Without a leading number the value is 0.
    const std::vector<Case> cases = {
        {"2.5", 2.5L}, {"-1.25E+1", -12.5L}, {"  3x", 3.0L},    {"+4", 4.0L},
        {"abc", 0.0L}, {"", 0.0L},           {"1e-3*y", 1e-3L},
    };
    QvdMatrix m("M", 1, 1);
    for (const Case& c : cases) {
        m.SetStrValue(0, 0, c.text);
        // The comparison is exact. Since 1e-3 has no finite binary form, the reading has to reach
        // the same long double as the literal; a detour through double would differ wherever long
        // double is wider.
        EXPECT_EQ(m.GetValue(0, 0), c.value) << c.text;
    }
    m.SetStrValue(0, 0, nullptr);
    EXPECT_EQ(m.GetValue(0, 0), 0.0L);

    // -0.125 is -1/8, exact in binary and short in decimal, so writing and reading it back may not
    // change it.
    m.SetValue(0, 0, -0.125L);
    EXPECT_EQ(m.GetValue(0, 0), -0.125L);
}

TEST(QvdMatrix, EmptyCellsAndFillingThem) {
    QvdMatrix m = make(Texts{{"1", ""}, {none, "4"}});
    EXPECT_FALSE(m.IsMatrixEmpty());
    // Neither a null text for a cell outside the size nor a null filler may alter the visible
    // cells.
    m.SetStrValue(5, 5, nullptr);
    m.SetNullValues(nullptr);
    EXPECT_EQ(texts(m), (Texts{{"1", ""}, {none, "4"}}));
    // Filling treats "" and an absent cell alike: both become "0.0", while "1" and "4" stay.
    m.SetNullValues("0.0");
    EXPECT_EQ(texts(m), (Texts{{"1", "0.0"}, {"0.0", "4"}}));

    QvdMatrix blank = make(Texts{{"", none}});
    EXPECT_TRUE(blank.IsMatrixEmpty());
    // Deleting the cells keeps the 1 by 2 size, and the "" cell becomes absent too.
    blank.DelMatrixArray();
    EXPECT_EQ(texts(blank), (Texts{{none, none}}));
}

TEST(QvdMatrix, AssignmentTakesSizeAndCellsButKeepsTheName) {
    QvdMatrix other = make(Texts{{"a", none, "c"}}, "Other");
    // This text lies outside the 1 by 3 size, so it is stored but invisible. It serves to show
    // that assignment copies visible cells only.
    other.SetStrValue(3, 3, "outside");
    QvdMatrix m = make(Texts{{"1", "2"}, {"3", "4"}}, "Mine");
    m = other;
    EXPECT_EQ(m.name, "Mine");
    EXPECT_EQ(m.rows, 1);
    EXPECT_EQ(m.cols, 3);
    EXPECT_EQ(texts(m), (Texts{{"a", none, "c"}}));
    // Growing the size brings cells beyond 1 by 3 into view. Cell (1, 0) held "3" before the
    // assignment, so leftovers would show up here.
    m.SetSize(4, 4);
    EXPECT_EQ(m.GetStrValue(1, 0), nullptr); // the old cells are gone
    EXPECT_EQ(m.GetStrValue(3, 3), nullptr); // and the other's outside cells not copied

    // Unlike assignment, copy construction takes the name as well.
    QvdMatrix copy(other);
    EXPECT_EQ(copy.name, "Other");
    EXPECT_EQ(texts(copy), texts(other));

    // Assigning through the reference is a self-assignment. An operator that cleared its target
    // before copying would lose the cells here.
    QvdMatrix& self = copy;
    copy = self;
    EXPECT_EQ(texts(copy), texts(other));
}

TEST(QvdMatrix, OpStrValueAppendsOperatorTerms) {
    QvdMatrix m("M", 1, 1);
    // A null term and a row index of 10 are both refused with false.
    EXPECT_FALSE(m.OpStrValue(0, 0, nullptr, "+"));
    EXPECT_FALSE(m.OpStrValue(10, 0, "x", "+"));
    // AddStrValue works like OpStrValue with "+". The operator is written even before the first
    // term, hence "+(x)" and not "(x)".
    EXPECT_TRUE(m.AddStrValue(0, 0, "x"));
    EXPECT_STREQ(m.GetStrValue(0, 0), "+(x)");
    EXPECT_TRUE(m.OpStrValue(0, 0, "y", "*"));
    EXPECT_STREQ(m.GetStrValue(0, 0), "+(x)*(y)");
}

TEST(QvdMatrix, SumAndDifferenceBuildExpressionTexts) {
    // Together with the left operands below, the four cells cover each combination: both present,
    // only the right, only the left, and neither.
    const QvdMatrix right = make(Texts{{"b", "d"}, {none, none}});
    QvdMatrix sum = make(Texts{{"a", none}, {"c", none}});
    sum += right;
    EXPECT_EQ(texts(sum), (Texts{{"(a)+(b)", "d"}, {"c", none}}));

    QvdMatrix difference = make(Texts{{"a", none}, {"c", none}});
    // A cell present only on the right needs its sign, so it becomes "-(d)", whereas the sum takes
    // it over as plain "d".
    difference -= right;
    EXPECT_EQ(texts(difference), (Texts{{"(a)-(b)", "-(d)"}, {"c", none}}));

    // Refused: another size, or the matrix itself.
    QvdMatrix narrow = make(Texts{{"a"}, {"c"}});
    narrow += right;
    narrow -= right;
    EXPECT_EQ(texts(narrow), (Texts{{"a"}, {"c"}}));
    QvdMatrix& self = narrow;
    narrow += self;
    EXPECT_EQ(texts(narrow), (Texts{{"a"}, {"c"}}));
}

TEST(QvdMatrix, ProductsBuildExpressionTexts) {
    // A 1 by 2 matrix times a 2 by 1 matrix gives one cell, so the product resizes its target.
    // Each term carries its own leading "+", the first included.
    QvdMatrix row = make(Texts{{"a", "b"}}, "Row");
    row *= make(Texts{{"c"}, {"d"}});
    EXPECT_EQ(row.name, "Row");
    EXPECT_EQ(texts(row), (Texts{{"+((a)*(c))+((b)*(d))"}}));

    // Only pairs of present cells make terms; a cell without one stays empty.
    QvdMatrix left = make(Texts{{"a", none}, {none, none}});
    // The 2 by 3 result takes its first row from "a" paired with "c", "e" and "g". The "d" meets
    // an absent left cell and adds nothing, and the second row has no left cells at all.
    left *= make(Texts{{"c", "e", "g"}, {"d", none, none}});
    EXPECT_EQ(texts(left), (Texts{{"+((a)*(c))", "+((a)*(e))", "+((a)*(g))"}, {none, none, none}}));

    QvdMatrix refused = make(Texts{{"a", "b"}});
    // The left side has 2 columns but the right side only 1 row, so the product is refused and the
    // target stays as it was.
    refused *= make(Texts{{"c", "d"}});
    EXPECT_EQ(texts(refused), (Texts{{"a", "b"}}));

    QvdMatrix scaled = make(Texts{{"a", none}});
    // Cell and factor are each put in parentheses, which keeps a sum inside either one intact. An
    // absent cell stays absent rather than becoming a product.
    QvdMatrix::ScalarMult(scaled, "k");
    EXPECT_EQ(texts(scaled), (Texts{{"(a)*(k)", none}}));
}

TEST(QvdMatrix, TransposeSwapsRowsAndColumns) {
    QvdMatrix m = make(Texts{{"a", "b", none}, {"d", "e", "f"}});
    // The size changes from 2 by 3 to 3 by 2, and the absent cell moves along from (0, 2) to (2,
    // 0).
    QvdMatrix::Transpose(m);
    EXPECT_EQ(texts(m), (Texts{{"a", "d"}, {"b", "e"}, {none, "f"}}));
}

// The numeric operations on a regular and a singular matrix.
TEST(QvdMatrix, DeterminantTraceRankAndInverse) {
    std::string text;
    long double value = 0;

    const QvdMatrix regular = make(Values{{1, 2}, {3, 4}});
    // 1·4 - 2·3 = -2. The tolerance leaves room for rounding in the elimination.
    const long double det = QvdMatrix::Determinant(regular, text);
    EXPECT_NEAR(det, -2.0L, 1e-13);
    // The text output, read as a cell, must give exactly the returned number, so the two outputs
    // cannot drift apart.
    EXPECT_EQ(valueOf(text), det);
    EXPECT_TRUE(QvdMatrix::Trace(regular, text, value));
    EXPECT_EQ(value, 5.0L);
    EXPECT_TRUE(QvdMatrix::Rank(regular, text));
    EXPECT_EQ(text, "2");
    // Inverse overwrites its argument, hence the copy. Dividing {{4, -2}, {-3, 1}} by the
    // determinant -2 gives the expected cells.
    QvdMatrix inverse = regular;
    EXPECT_TRUE(QvdMatrix::Inverse(inverse));
    expectValues(inverse, {{-2, 1}, {1.5, -0.5}});

    // The second row is twice the first, so 1·4 - 2·2 = 0. Rank still succeeds here and reports 1,
    // while Inverse refuses and must leave the texts alone.
    const QvdMatrix singular = make(Values{{1, 2}, {2, 4}});
    EXPECT_EQ(QvdMatrix::Determinant(singular, text), 0.0L);
    EXPECT_EQ(text, "0.0");
    EXPECT_TRUE(QvdMatrix::Rank(singular, text));
    EXPECT_EQ(text, "1");
    QvdMatrix unchanged = singular;
    EXPECT_FALSE(QvdMatrix::Inverse(unchanged));
    EXPECT_EQ(texts(unchanged), texts(singular));
}

TEST(QvdMatrix, NumericOperationsOnAThreeByThreeMatrixWithRowExchanges) {
    // Expanding along the first row gives 1·(1·1 - 2·4) - 2·(3·1 - 2·0) = -7 - 6 = -13, the
    // denominator of every cell of the inverse below.
    const QvdMatrix a = make(Values{{1, 2, 0}, {3, 1, 2}, {0, 4, 1}});
    std::string text;
    EXPECT_NEAR(QvdMatrix::Determinant(a, text), -13.0L, 1e-12);
    EXPECT_TRUE(QvdMatrix::Rank(a, text));
    EXPECT_EQ(text, "3");

    QvdMatrix inverse = a;
    ASSERT_TRUE(QvdMatrix::Inverse(inverse));
    expectValues(inverse, {{7.0L / 13, 2.0L / 13, -4.0L / 13},
                           {3.0L / 13, -1.0L / 13, 2.0L / 13},
                           {-12.0L / 13, 4.0L / 13, 5.0L / 13}});

    QvdMatrix x("x", 3, 1);
    // The right side was made from x = (1, 2, 3): 1 + 4 = 5, 3 + 2 + 6 = 11 and 8 + 3 = 11. The
    // solution replaces the cells of x but not its name.
    ASSERT_TRUE(QvdMatrix::Linsolve(a, x, make(Values{{5}, {11}, {11}})));
    expectValues(x, {{1}, {2}, {3}});
    EXPECT_EQ(x.name, "x");

    // The factors satisfy P·A = L·U, with L unit lower and U upper triangular.
    QvdMatrix l("L", 3, 3), u("U", 3, 3), p("P", 3, 3);
    ASSERT_TRUE(QvdMatrix::LUDcmp(a, l, u, p));
    for (int r = 0; r < 3; ++r) {
        EXPECT_STREQ(l.GetStrValue(r, r), "1.0");
        for (int c = r + 1; c < 3; ++c) {
            // The zero halves of L and U are left absent, not filled with "0". GetValue reads them
            // as 0, so the products below can still run over all k.
            EXPECT_EQ(l.GetStrValue(r, c), nullptr);
            EXPECT_EQ(u.GetStrValue(c, r), nullptr);
        }
        for (int c = 0; c < 3; ++c) {
            long double pa = 0, lu = 0;
            for (int k = 0; k < 3; ++k) {
                pa += p.GetValue(r, k) * a.GetValue(k, c);
                lu += l.GetValue(r, k) * u.GetValue(k, c);
            }
            EXPECT_NEAR(pa, lu, 1e-12) << r << "," << c;
        }
    }
    // P is a permutation: one 1 in every row and every column.
    for (int k = 0; k < 3; ++k) {
        // Sums of 1 alone would not prove a permutation; together with the P·A = L·U check above
        // they catch a row that is missing or used twice.
        long double row = 0, column = 0;
        for (int j = 0; j < 3; ++j) {
            row += p.GetValue(k, j);
            column += p.GetValue(j, k);
        }
        EXPECT_EQ(row, 1.0L);
        EXPECT_EQ(column, 1.0L);
    }
}

// Of equal pivot candidates (each magnitude over its row's largest) the last row is the pivot.
TEST(QvdMatrix, EqualPivotCandidatesTakeTheLastRow) {
    // In the first case both candidates are 1/1, so row 1 becomes the pivot row and P swaps the
    // rows; then U(1, 1) = 1 - 1·(-1) = 2. In the third, the factor is 1/2 = 0.5 and U(1, 1) = 2 -
    // 0.5·(-4) = 4.
    const struct {
        Values a, l, u, p;
    } cases[] = {
        {{{1, 1}, {1, -1}}, {{1, 0}, {1, 1}}, {{1, -1}, {0, 2}}, {{0, 1}, {1, 0}}},
        {{{1, 1, 1}, {1, -1, 1}, {1, 1, -1}},
         {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}},
         {{1, 1, -1}, {0, -2, 2}, {0, 0, 2}},
         {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
        // Row scales 2 and 4 make the candidates 1/2 and 2/4.
        {{{1, 2}, {2, -4}}, {{1, 0}, {0.5, 1}}, {{2, -4}, {0, 4}}, {{0, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.a.size());
        QvdMatrix l("L", n, n), u("U", n, n), p("P", n, n);
        ASSERT_TRUE(QvdMatrix::LUDcmp(make(c.a), l, u, p));
        for (int r = 0; r < n; ++r)
            for (int k = 0; k < n; ++k) {
                // Reading through GetValue lets an absent cell match an expected 0. L and U come
                // from arithmetic and get a tolerance, while P has to match exactly.
                EXPECT_NEAR(l.GetValue(r, k), c.l[r][k], 1e-14) << "L " << r << "," << k;
                EXPECT_NEAR(u.GetValue(r, k), c.u[r][k], 1e-14) << "U " << r << "," << k;
                EXPECT_EQ(p.GetValue(r, k), c.p[r][k]) << "P " << r << "," << k;
            }
    }
}

TEST(QvdMatrix, SingularMatricesAreRefused) {
    std::string text = "untouched";
    const QvdMatrix singular = make(Values{{1, 2}, {2, 4}});
    // The texts in x are not numbers, so any write during a refused solve would be noticed.
    QvdMatrix x = make(Texts{{"x0"}, {"x1"}});
    EXPECT_FALSE(QvdMatrix::Linsolve(singular, x, make(Values{{1}, {2}})));
    EXPECT_EQ(texts(x), (Texts{{"x0"}, {"x1"}}));

    // A zero row stops the decomposition itself.
    const QvdMatrix zeroRow = make(Values{{1, 2}, {0, 0}});
    EXPECT_EQ(QvdMatrix::Determinant(zeroRow, text), 0.0L);
    EXPECT_EQ(text, "0.0");
    // Unlike the singular matrix with proportional rows, whose rank is reported as 1, a zero row
    // makes Rank itself fail and clear its text. Callers must check the return value before using
    // the text.
    EXPECT_FALSE(QvdMatrix::Rank(zeroRow, text));
    EXPECT_EQ(text, "");
    // The outputs are 1 by 1 on purpose: a refusal may change neither their cells nor their size,
    // even though the size does not fit the 2 by 2 input.
    QvdMatrix l = make(Texts{{"l"}}), u = make(Texts{{"u"}}), p = make(Texts{{"p"}});
    EXPECT_FALSE(QvdMatrix::LUDcmp(zeroRow, l, u, p));
    EXPECT_EQ(texts(l), (Texts{{"l"}}));
    EXPECT_EQ(texts(u), (Texts{{"u"}}));
    EXPECT_EQ(texts(p), (Texts{{"p"}}));
    EXPECT_FALSE(QvdMatrix::Linsolve(zeroRow, x, make(Values{{1}, {2}})));
}

TEST(QvdMatrix, EmptyCellsCountAsZero) {
    // The absent cell and the "" both count as 0, which makes this the exchange matrix {{0, 1},
    // {1, 0}}. Its determinant is -1 and it is its own inverse.
    QvdMatrix swap = make(Texts{{none, "1"}, {"1", ""}}, "S");
    std::string text;
    EXPECT_NEAR(QvdMatrix::Determinant(swap, text), -1.0L, 1e-14);
    ASSERT_TRUE(QvdMatrix::Inverse(swap));
    EXPECT_EQ(swap.name, "S");
    // The zeros of the result have to be written as texts, since expectValues rejects absent
    // cells.
    expectValues(swap, {{0, 1}, {1, 0}});

    long double value = 0;
    // Only the diagonal matters: 1.5 plus an absent cell read as 0. The texts "x" and "y" beside
    // it do not disturb the sum.
    EXPECT_TRUE(QvdMatrix::Trace(make(Texts{{"1.5", "x"}, {"y", none}}), text, value));
    EXPECT_EQ(value, 1.5L);
    EXPECT_EQ(valueOf(text), 1.5L);

    text = "untouched";
    value = 7;
    // A matrix that is not square has no trace, and the refusal leaves both outputs as the caller
    // set them.
    EXPECT_FALSE(QvdMatrix::Trace(make(Values{{1, 2}}), text, value));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(value, 7.0L);
}

TEST(QvdMatrix, CofactorAdjugateAndMinor) {
    QvdMatrix cofactor = make(Values{{1, 2}, {3, 4}});
    // Each cell becomes its signed minor in place, without transposing: cell (0, 1) is -(3) and
    // cell (1, 0) is -(2).
    ASSERT_TRUE(QvdMatrix::Cofactor(cofactor));
    expectValues(cofactor, {{4, -3}, {-2, 1}});

    QvdMatrix adjugate = make(Values{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}});
    // The adjugate is the transposed cofactor matrix. The cofactors of the first row, 4, 0 and -2,
    // thus appear as the first column of the result.
    ASSERT_TRUE(QvdMatrix::Adjugate(adjugate));
    expectValues(adjugate, {{4, 1, -3}, {0, 3, -3}, {-2, -2, 6}});

    std::string text;
    // Removing the only row and column of a 1 by 1 matrix leaves the empty determinant, which is
    // 1. For a matrix that is not square the text comes back empty.
    make(Values{{5}}).Minor(0, 0, text);
    EXPECT_EQ(valueOf(text), 1.0L);
    make(Values{{1, 2}}).Minor(0, 0, text);
    EXPECT_EQ(text, "");

    QvdMatrix notSquare = make(Values{{1, 2}});
    // A refused Cofactor empties the cells but keeps the size, unlike a refused Inverse, which
    // preserves them. The matrix is therefore built anew before the Adjugate call.
    EXPECT_FALSE(QvdMatrix::Cofactor(notSquare));
    EXPECT_EQ(texts(notSquare), (Texts{{none, none}}));
    notSquare = make(Values{{1, 2}});
    EXPECT_FALSE(QvdMatrix::Adjugate(notSquare));
    EXPECT_EQ(notSquare.rows, 1);
}

TEST(QvdMatrix, AnArithmeticErrorLeavesTheMatrixWhole) {
    // The sink is passed to no call, so it has to exist before Inverse runs for the message to
    // land in it.
    RecordingSink sink;
    // The inverse would need 1/1e-310 = 1e310, above the largest double of about 1.8e308. This is
    // reported by a message and an exception, not by a false result as for a singular matrix.
    QvdMatrix m = make(Texts{{"1e-310", "0"}, {"0", "1"}});
    const Texts before = texts(m);
    EXPECT_THROW(QvdMatrix::Inverse(m), qv::RecoveryJump);
    EXPECT_EQ(texts(m), before);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Mathematics Error");
}

} // namespace

namespace {

// The n × n Hilbert matrix as cells of 14 significant digits, as a user enters it.
QvdMatrix hilbert(int n) {
    // Cell (i, j) is 1/(i + j + 1) with indexes from 0. The "%.13e" format writes one digit before
    // the point and 13 after it, so 1/3 becomes "3.3333333333333e-01". Results must be compared
    // with references for these rounded cells, not for the ideal fractions.
    Texts rows(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            char text[32];
            std::snprintf(text, sizeof text, "%.13e", 1.0 / (i + j + 1));
            rows[i].emplace_back(text);
        }
    return make(rows);
}

QvdMatrix scaledIdentity(int n, const char* diagonal) {
    // Off the diagonal the cells hold a present "0". The diagonal text is stored as given, so
    // "1e-13" avoids the six-decimal rounding of the Values overload.
    Texts rows(n, std::vector<std::optional<std::string>>(n, std::string("0")));
    for (int i = 0; i < n; ++i)
        rows[i][i] = diagonal;
    return make(rows);
}

} // namespace

// Singularity and rank are judged against the matrix's own scale, and a determinant is the
// product of the pivots however small. Reference values from mpmath at 50 digits on the same
// decimal cells.
TEST(QvdMatrix, SingularityIsJudgedAgainstTheMatrixScale) {
    struct Case {
        const char* name;
        QvdMatrix matrix;
        const char* determinant; // "0.0" for a singular matrix
        double tolerance;        // relative, on the determinant and the inverse
        const char* rank;
    };
    // A fixed threshold could not satisfy this table: the identity times 1e-13 has full rank
    // although its determinant is 1e-39, while {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}} is singular with
    // large cells, since its last row is twice the second minus the first.
    const std::vector<Case> cases = {
        {"1e-5 times the identity", scaledIdentity(3, "1e-5"), "1e-15", 1e-14, "3"},
        {"1e-13 times the identity", scaledIdentity(3, "1e-13"), "1e-39", 1e-14, "3"},
        {"columns of very different scale", make(Texts{{"1e10", "0"}, {"0", "1e-10"}}), "1", 1e-14,
         "2"},
        {"6 by 6 Hilbert", hilbert(6), "5.3672996794446473035e-18", 5e-15, "6"},
        {"exactly singular", make(Values{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), "0.0", 0, "2"},
        {"singular of small scale", make(Texts{{"1e-20", "2e-20"}, {"2e-20", "4e-20"}}), "0.0", 0,
         "1"},
    };
    for (const Case& test : cases) {
        std::string text;
        const long double det = QvdMatrix::Determinant(test.matrix, text);
        EXPECT_TRUE(QvdMatrix::Rank(test.matrix, text)) << test.name;
        EXPECT_EQ(text, test.rank) << test.name;
        QvdMatrix inverse = test.matrix;
        QvdMatrix x("x", test.matrix.rows, 1);
        QvdMatrix b("b", test.matrix.rows, 1);
        // A new column has no cells yet, so filling the empty ones sets the whole right side to 1.
        b.SetNullValues("1");
        // Singular cases are checked for refusal and then left, because the relative comparison
        // below would divide by a zero determinant.
        if (std::string(test.determinant) == "0.0") {
            EXPECT_EQ(det, 0.0L) << test.name;
            EXPECT_FALSE(QvdMatrix::Inverse(inverse)) << test.name;
            EXPECT_EQ(texts(inverse), texts(test.matrix)) << test.name;
            EXPECT_FALSE(QvdMatrix::Linsolve(test.matrix, x, b)) << test.name;
            continue;
        }
        const long double expected = std::strtold(test.determinant, nullptr);
        // Comparing the quotient with 1 makes the tolerance relative. An absolute one would be
        // meaningless for determinants as small as 1e-39.
        EXPECT_NEAR(static_cast<double>(det / expected), 1, test.tolerance) << test.name;
        ASSERT_TRUE(QvdMatrix::Inverse(inverse)) << test.name;
        ASSERT_TRUE(QvdMatrix::Linsolve(test.matrix, x, b)) << test.name;
        // A times its inverse is the identity, and the solution solves the system, both to
        // the precision the condition allows.
        const int n = test.matrix.rows;
        for (int r = 0; r < n; ++r) {
            long double residual = 0;
            // Sums the magnitudes of the terms, where residual sums the signed terms. Large terms
            // that cancel leave a rounding error in proportion to their size, so the allowed
            // deviation grows with this sum.
            long double size = 0;
            for (int k = 0; k < n; ++k) {
                residual += test.matrix.GetValue(r, k) * x.GetValue(k, 0);
                size += std::fabs(test.matrix.GetValue(r, k) * x.GetValue(k, 0));
                long double product = 0;
                long double scale = 0;
                for (int j = 0; j < n; ++j) {
                    product += test.matrix.GetValue(r, j) * inverse.GetValue(j, k);
                    scale += std::fabs(test.matrix.GetValue(r, j) * inverse.GetValue(j, k));
                }
                // Checks A·inverse cell by cell: 1 on the diagonal, 0 elsewhere. The tolerance
                // uses the magnitudes added for this very cell.
                EXPECT_NEAR(static_cast<double>(product), r == k ? 1 : 0,
                            1e-13 * static_cast<double>(scale))
                    << test.name << " row " << r << " column " << k;
            }
            EXPECT_NEAR(static_cast<double>(residual), 1, 1e-13 * static_cast<double>(size))
                << test.name << " row " << r;
        }
    }
}

// Every shown digit of a result is the entered matrix's own: the 15-digit texts are the exact
// results for the decimal cells, correctly rounded, also for ill-conditioned matrices
// (Hilbert 8 has condition 1.5e10). References computed with mpmath at 50 digits (det,
// inverse, lu_solve) on the same decimal cells.
TEST(QvdMatrix, ResultsAreCorrectlyRoundedForTheEnteredCells) {
    struct Case {
        const char* name;
        QvdMatrix matrix;
        const char* determinant;
        const char* inverseFirst;  // (0, 0) of the inverse
        const char* inverseLast;   // (n-1, n-1)
        const char* inverseCorner; // (n-1, 0)
        const char* solutionFirst; // x0 of A·x = (1, ..., 1)
        const char* solutionLast;  // x(n-1)
    };
    const std::vector<Case> cases = {
        {"6 by 6 Hilbert", hilbert(6), "5.3672996794446473035e-18", "36.000000631692960715",
         "698544.02581900873412", "-2772.0001281306488592", "-6.0000004217181523561",
         "2772.0000845997135727"},
        {"8 by 8 Hilbert", hilbert(8), "2.7370410057622556478e-33", "64.000116347274561156",
         "176679846.59165417025", "-51480.249729323840381", "-8.0000484951285627513",
         "51480.083750627892318"},
        {"15-digit cells",
         make(Texts{{"0.123456789012345", "1.5", "-2"},
                    {"2.25", "3.14159265358979", "1"},
                    {"-1", "0.5", "7.77777777777777"}}),
         "-33.328295268598202261", "-0.71814682794387224157", "0.089628018310840913153",
         "-0.12801712836509096738", "-0.57162024084632353341", "0.0084698241312504947219"},
        {"symmetric and well conditioned",
         make(Texts{{"4", "1", "2"}, {"1", "5", "3"}, {"2", "3", "7.5"}}), "98.5",
         "0.28934010152284263959", "0.1928934010152284264", "-0.071065989847715736041",
         "0.20304568527918781726", "0.020304568527918781726"},
    };
    // Within half a unit of the 15th significant digit.
    auto expectRounded = [](const char* text, const char* reference, const std::string& what) {
        // The null check comes first because valueOf builds a std::string from the text. A failure
        // here leaves only the lambda, so the other results of the case are still checked.
        ASSERT_NE(text, nullptr) << what;
        const long double expected = std::strtold(reference, nullptr);
        // Half a unit of the 15th digit is relatively largest for a leading 1: 5e-15 for
        // 1.00000000000000. That is the bound for all values. The subtraction happens in long
        // double before the cast, which keeps the tiny difference.
        EXPECT_LE(std::fabs(static_cast<double>(valueOf(text) / expected - 1)), 5e-15)
            << what << ": " << text << " against " << reference;
    };
    for (const Case& test : cases) {
        const int n = test.matrix.rows;
        std::string text;
        // The returned number is ignored because the rounded text is what this test judges.
        QvdMatrix::Determinant(test.matrix, text);
        expectRounded(text.c_str(), test.determinant, std::string(test.name) + " determinant");
        // Inverse works in place, so it gets a copy; the solve and the decomposition below still
        // need the entered cells.
        QvdMatrix inverse = test.matrix;
        ASSERT_TRUE(QvdMatrix::Inverse(inverse)) << test.name;
        expectRounded(inverse.GetStrValue(0, 0), test.inverseFirst, test.name);
        expectRounded(inverse.GetStrValue(n - 1, n - 1), test.inverseLast, test.name);
        expectRounded(inverse.GetStrValue(n - 1, 0), test.inverseCorner, test.name);
        QvdMatrix x("x", n, 1);
        QvdMatrix b("b", n, 1);
        b.SetNullValues("1");
        ASSERT_TRUE(QvdMatrix::Linsolve(test.matrix, x, b)) << test.name;
        expectRounded(x.GetStrValue(0, 0), test.solutionFirst, test.name);
        expectRounded(x.GetStrValue(n - 1, 0), test.solutionLast, test.name);
        // The determinant from the factors: the product of U's diagonal, signed by P.
        QvdMatrix l("L", n, n), u("U", n, n), p("P", n, n);
        // The factors are held to a looser bound than the texts above, 1e-13, since multiplying
        // the n diagonal cells gathers their rounding errors.
        ASSERT_TRUE(QvdMatrix::LUDcmp(test.matrix, l, u, p)) << test.name;
        long double product = 1;
        for (int k = 0; k < n; ++k)
            product *= u.GetValue(k, k);
        // Only magnitudes are compared, because each row exchange recorded in P flips the sign of
        // the diagonal product.
        EXPECT_NEAR(
            static_cast<double>(std::fabs(product / std::strtold(test.determinant, nullptr))), 1,
            1e-13)
            << test.name;
    }
}
