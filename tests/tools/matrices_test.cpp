// The matrices page keeps the document's matrices and computes with them: determinant,
// inverse and the linear solver, with the checks that refuse what cannot be computed.
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/owldefinitions.h"
#include "resources/datatoolsids.h"
#include "tests/tools/datatoolsfixture.h"
#include "tools/mathtools/editmatrixnamedialog.h"
#include "tools/mathtools/matricespage.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

// Drives the matrices page by calling its notification handlers directly and then reading what the
// page and the document hold. A test opens the page, sizes and fills the shown matrix, picks
// matrices and an operation in the combo boxes and computes; results come back as the page's
// answer text, as new entries among the document's matrices, or as messages recorded by the
// script. Replies to message boxes and dialogs are queued on the script before the call that
// raises them. The page and the document hold separate state: edits to the shown matrix need not
// be in the document yet, which is why some tests apply the sheet before looking there.
class Matrices : public DataToolsTest {
protected:
    // Starts the document itself, so a test that has to put matrices into the document first calls
    // startWithDocument and openPage on its own instead.
    TMatricesPage& openMatrices() {
        startWithDocument();
        return openPage<TMatricesPage>();
    }
    // Gives the shown matrix these rows (and their size).
    static void fill(TMatricesPage& page, const std::vector<std::vector<const char*>>& rows) {
        // The second member of TNmUpDown is the step, so the wanted size minus the present one
        // gets there in a single call: from 2 rows to 3 the step is 1. The first row sets the
        // column count, so there must be at least one row and no later row may be longer.
        TNmUpDown rowStep{0, static_cast<int>(rows.size()) - page.GetWorkingMatrix().rows};
        page.UDNRowsDeltapos(rowStep);
        TNmUpDown colStep{0, static_cast<int>(rows[0].size()) - page.GetWorkingMatrix().cols};
        page.UDNColsDeltapos(colStep);
        // The texts go into the cells as typed, so an expression such as 2*2 reaches the page
        // unevaluated.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                page.GetCell(static_cast<int>(r), static_cast<int>(c))->SetText(rows[r][c]);
    }
    // Selecting by code does not run the page's handler, so for the operation box (21239) it is
    // called here. An index of -1 leaves the box without a selection.
    static void choose(TMatricesPage& page, int comboId, int index) {
        control<TComboBox>(page, comboId).SetSelIndex(index);
        if (comboId == 21239)
            page.CBNSelchangeOperation();
    }
    // The live vector inside the document, not a copy: a test can fill it before the page opens.
    // Pointers from storedNamed point into it, so look a matrix up again after anything that adds
    // or removes one.
    std::vector<QvdMatrix>& stored() { return editor().GetToolParameters().Matrices; }
    const QvdMatrix* storedNamed(const std::string& name) {
        for (const QvdMatrix& matrix : stored())
            if (matrix.name == name)
                return &matrix;
        // Null is a result the tests use: it shows that a removed or renamed matrix is gone. The
        // comparison is case-sensitive.
        return nullptr;
    }
    static std::vector<std::string> cells(const QvdMatrix& matrix) {
        // Row by row, so a 2 by 2 matrix of 1, 2 over 3, 4 gives "1", "2", "3", "4". A cell
        // without a text counts as an empty string.
        std::vector<std::string> texts;
        for (int r = 0; r < matrix.rows; ++r)
            for (int c = 0; c < matrix.cols; ++c)
                texts.push_back(matrix.GetStrValue(r, c) ? matrix.GetStrValue(r, c) : "");
        return texts;
    }
};

TEST_F(Matrices, ANewDocumentStartsWithMatrix1UnsavedUntilApply) {
    TMatricesPage& page = openMatrices();
    EXPECT_EQ(page.GetWorkingMatrix().name, "Matrix1");
    EXPECT_EQ(page.GetMatrixList()->GetString(0), "Matrix1");
    // Matrix1 exists only on the page so far; Apply below is what puts it into the document.
    EXPECT_TRUE(stored().empty());
    fill(page, {{"1", "2"}, {"3", "4"}});
    sheet->PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(cells(stored()[0]), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// A size typed into Rows or Columns shapes the matrix as the arrows do; a text that is no
// size from 1 to the largest changes nothing and gives way to the size when left.
TEST_F(Matrices, RowsAndColumnsTakeATypedSize) {
    TMatricesPage& page = openMatrices();
    // Sends real key strokes, so the page sees each change of the text, the emptied box included.
    // The assertion returns from the lambda only, not from the test.
    auto typeInto = [&page](int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    };
    struct Case {
        int id;
        const char* typed;
        int rows, cols;
    };
    const int most = QvdMatrix::MaxSize;
    // The steps build on one another. A new matrix starts with the largest number of columns, so 3
    // rows give 3 by most, then columns 1 and 2 give 3 by 1 and 3 by 2. The last three texts must
    // leave 3 by 2, as must the moment when the box is empty.
    for (const Case& step :
         {Case{21103, "3", 3, most}, Case{21105, "1", 3, 1}, Case{21105, "2", 3, 2},
          Case{21103, "0", 3, 2}, Case{21103, "x", 3, 2}, Case{21105, "-", 3, 2}}) {
        typeInto(step.id, step.typed);
        EXPECT_EQ(page.GetWorkingMatrix().rows, step.rows) << step.typed;
        EXPECT_EQ(page.GetWorkingMatrix().cols, step.cols) << step.typed;
    }
    // Indices count from 0, so (2, 1) is the last cell of a 3 by 2 matrix, and the two cells after
    // it lie one row and one column outside. Asking for visibility relative to the page keeps the
    // result independent of whether the window itself is on screen.
    EXPECT_TRUE(page.GetCell(2, 1)->GetHandle()->isVisibleTo(page.GetHandle()));
    EXPECT_FALSE(page.GetCell(3, 1)->GetHandle()->isVisibleTo(page.GetHandle()));
    EXPECT_FALSE(page.GetCell(2, 2)->GetHandle()->isVisibleTo(page.GetHandle()));
    // The boxes still hold the last refused texts, "x" and "-"; leaving them brings back 3 and 2.
    page.ENKillfocusShape();
    EXPECT_EQ(page.GetDlgItemText(qv::ctl::matrices::Rows), "3");
    EXPECT_EQ(page.GetDlgItemText(qv::ctl::matrices::Columns), "2");
    // The arrows go on from the typed size.
    TNmUpDown up{0, 1};
    page.UDNRowsDeltapos(up);
    EXPECT_EQ(page.GetWorkingMatrix().rows, 4);
    EXPECT_EQ(page.GetDlgItemText(qv::ctl::matrices::Rows), "4");
}

TEST_F(Matrices, DeterminantInverseAndLinearSolve) {
    TMatricesPage& page = openMatrices();
    // The cell 2*2 has to be evaluated for the results below: 1*4 - 2*3 = -2.
    fill(page, {{"1", "2"}, {"3", "2*2"}});
    page.BNClickedAddMatrix();
    EXPECT_EQ(page.GetWorkingMatrix().name, "Matrix2");
    // The new matrix has two columns here, so one step down leaves one. The name changes its word
    // but keeps its number.
    TNmUpDown oneColumn{0, -1};
    page.UDNColsDeltapos(oneColumn); // a single column makes it a vector
    EXPECT_EQ(page.GetWorkingMatrix().name, "Vector2");
    fill(page, {{"5"}, {"6"}});

    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Determinant);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "-2");

    // The inverse is a matrix, so the answer text is the name it is stored under. Its cells are 4,
    // -2, -3, 1 divided by the determinant -2.
    choose(page, 21239, TMatricesPage::Inverse);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "Inverse(Matrix1)");
    const QvdMatrix* inverse = storedNamed("Inverse(Matrix1)");
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(cells(*inverse), (std::vector<std::string>{"-2", "1", "1.5", "-0.5"}));

    page.BNClickedLinearSolverRadioButton();
    choose(page, 21238, 0);
    // This box lists vectors only, so index 0 is Vector2 although it is the second matrix of the
    // document.
    choose(page, 21248, 0);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "Vector3");
    const QvdMatrix* solution = storedNamed("Vector3");
    ASSERT_NE(solution, nullptr);
    // Check by substitution: -4 + 2*4.5 = 5 and 3*(-4) + 4*4.5 = 6, the two cells of Vector2.
    EXPECT_EQ(cells(*solution), (std::vector<std::string>{"-4", "4.5"}));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(Matrices, OperationsThatCannotBeComputedAreRefused) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2", "3"}, {"4", "5", "6"}});
    page.BNClickedAddMatrix();
    // The second row is twice the first, so the determinant is 1*4 - 2*2 = 0 and this square
    // matrix has no inverse.
    fill(page, {{"1", "2"}, {"2", "4"}});
    struct Case {
        int matrixA;
        int operation;
        int message;
    };
    // In order: no matrix chosen, no operation chosen, Add without a second matrix, determinant
    // and trace of a matrix that is not square, and the inverse of a singular one. Matrix 0 is the
    // 2 by 3 one, matrix 1 the singular one.
    const Case cases[] = {
        {-1, TMatricesPage::Trace, 21306}, {0, -1, 21308},
        {0, TMatricesPage::Add, 21307},    {0, TMatricesPage::Determinant, 21331},
        {0, TMatricesPage::Trace, 21337},  {1, TMatricesPage::Inverse, 21316},
    };
    for (const Case& c : cases) {
        choose(page, 21238, c.matrixA);
        choose(page, 21239, c.operation);
        // Each refusal shows one message box, so each round queues one reply before computing.
        script.answer(IDOK);
        page.BNClickedCompute();
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), text(c.message)) << c.message;
    }
    // Multiplying a 2 by 3 by a 2 by 2 matrix does not fit.
    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Multiply);
    choose(page, 21240, 1);
    script.answer(IDOK);
    page.BNClickedCompute();
    EXPECT_EQ(script.messages.back(), text(21313));
}

TEST_F(Matrices, ACellThatDoesNotEvaluateKeepsTheMatrixSelected) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2*/3"}});
    script.answer(IDOK);
    page.BNClickedAddMatrix();
    EXPECT_TRUE(played("Error.wav"));
    EXPECT_EQ(page.GetWorkingMatrix().name, "Matrix1");
    EXPECT_TRUE(page.IsDirty());
    EXPECT_EQ(page.GetMatrixList()->GetCount(), 1);
}

TEST_F(Matrices, TheLowPrecisionNoticeCanBeCancelledAndSwitchedOff) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2"}, {"3", "4"}});
    // From position 9 one step down gives 8 digits, a precision at which computing brings up the
    // notice.
    TNmUpDown down{9, -1};
    page.UDNPrecisionUpDown(down);
    ASSERT_EQ(page.GetPrecision(), 8);
    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Determinant);
    script.then([](TModalRequest& request) {
        auto& dialog = dynamic_cast<TDialogRequest&>(request).Dialog;
        EXPECT_EQ(dialog.GetResId().Id, 13257);
        auto* box = dynamic_cast<TCheckBox*>(dialog.ChildWithId(13221));
        // Checking the box by code sends no notification, so the click is dispatched by hand on
        // the next line.
        box->Check();
        dialog.DispatchNotify(13221, BN_CLICKED);
        // Cancel gives up this computation only; the choice not to be asked again is kept all the
        // same, as the setting below shows.
        return IDCANCEL;
    });
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "");
    EXPECT_EQ(setting("OPTIONS", "ShowMatrixPrecisionDialog"), "0");
    // No reply is queued for this call, so it also shows that no dialog comes up.
    page.BNClickedCompute(); // not asked again
    EXPECT_EQ(page.GetAnswerText(), "-2");
}

TEST_F(Matrices, RenamingRefusesANameInUseAndRenamesEverywhere) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2"}, {"3", "4"}});
    page.BNClickedAddMatrix();
    fill(page, {{"5", "6"}, {"7", "8"}});
    // Brings the cells of Matrix2 into the document too, so that the rename below can be checked
    // in the stored matrices.
    sheet->PressButton(PSBTN_APPLYNOW);
    page.GetMatrixList()->SetSelIndex(0);
    page.LBNSelchangeMatrix();

    // The call returns while the dialog is still open, so the test works on the dialog object
    // directly instead of through a scripted reply.
    page.BNClickedEditMatrix();
    TEditMatrixNameDialog* dialog = page.GetRenameDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsWindow());
    EXPECT_EQ(dialog->GetNameEdit()->GetText(), "Matrix1");
    // A name in use, the matrix's own included, is refused and the dialog stays open.
    for (const char* taken : {"Matrix2", "Matrix1"}) {
        dialog->GetNameEdit()->SetText(taken);
        script.answer(IDOK);
        dialog->BNClickedOK();
        EXPECT_EQ(script.messages.back(), text(21327, taken));
        EXPECT_TRUE(dialog->IsWindow());
    }
    // Names are case-sensitive: matrix1 is free.
    dialog->GetNameEdit()->SetText("matrix1");
    dialog->BNClickedOK();
    EXPECT_EQ(page.GetMatrixList()->GetString(0), "matrix1");
    EXPECT_EQ(page.GetWorkingMatrix().name, "matrix1");
    // The new name has to arrive in the document and in both matrix boxes as well as in the list;
    // a box left with the old name would offer a matrix that no longer exists.
    EXPECT_NE(storedNamed("matrix1"), nullptr);
    EXPECT_EQ(storedNamed("Matrix1"), nullptr);
    EXPECT_EQ(control<TComboBox>(page, 21238).GetString(0), "matrix1");
    EXPECT_EQ(control<TComboBox>(page, 21240).GetString(0), "matrix1");
    // One message for each refused name; the accepted rename asks nothing.
    EXPECT_EQ(script.messages.size(), 2u);
}

TEST_F(Matrices, RemovingAsksFirstAndShowsTheNeighbour) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2"}, {"3", "4"}});
    page.BNClickedAddMatrix();
    TNmUpDown oneColumn{0, -1};
    page.UDNColsDeltapos(oneColumn);
    fill(page, {{"5"}, {"6"}});
    page.BNClickedAddMatrix();
    fill(page, {{"9", "8"}, {"7", "6"}});
    sheet->PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(stored().size(), 3u);

    // No to the question changes nothing; a vector is asked about as a vector.
    page.GetMatrixList()->SetSelIndex(1);
    page.LBNSelchangeMatrix();
    // Index 1 is Vector2, hence message 21329 here and 21328 for the matrix removed below.
    script.answer(IDNO);
    page.BNClickedRemoveMatrix();
    EXPECT_EQ(script.messages.back(), text(21329));
    EXPECT_EQ(stored().size(), 3u);

    // Removing the last entry shows the new last one.
    page.GetMatrixList()->SetSelIndex(2);
    page.LBNSelchangeMatrix();
    script.answer(IDYES);
    page.BNClickedRemoveMatrix();
    EXPECT_EQ(script.messages.back(), text(21328));
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(storedNamed("Matrix3"), nullptr);
    EXPECT_EQ(page.GetMatrixList()->GetCount(), 2);
    // Index 2 is gone, so the selection falls back to 1 and the page shows Vector2.
    EXPECT_EQ(page.GetMatrixList()->GetSelIndex(), 1);
    EXPECT_EQ(page.GetWorkingMatrix().name, "Vector2");

    // Without a selection there is nothing to remove.
    page.GetMatrixList()->SetSelIndex(-1);
    script.answer(IDOK);
    page.BNClickedRemoveMatrix();
    EXPECT_EQ(script.messages.back(), text(21330));
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Matrices, FractionalFormatShowsCellsAsFractions) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"0.5", "-0.25", "3"}, {"1/3", "5/7", "1e-11"}});
    page.BNClickedFractionCheckBox();
    EXPECT_TRUE(page.IsFractionalFormat());
    // A whole number gets no denominator, and 1e-11 stays as typed. Index i runs row by row over
    // three columns, so i = 4 is row 1, column 1: 5/7.
    const std::vector<std::string> shown = {"1/2", "-1/4", "3", "1/3", "5/7", "1e-11"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page.GetCell(i / 3, i % 3)->GetText(), shown[i]) << i;
    EXPECT_TRUE(played("Error.wav"));
}

// Rank, determinant and inverse judged against the matrix's scale; the values are exact
// (Python's fractions on the same cells).
TEST_F(Matrices, RankDeterminantAndInverseOnSmallAndSingularMatrices) {
    TMatricesPage& page = openMatrices();
    // Twice the second row minus the first gives the third (2*4 - 1 = 7), so only two rows are
    // independent and the determinant is 0.
    fill(page, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    page.BNClickedAddMatrix();
    fill(page, {{"1e-5", "0", "0"}, {"0", "1e-5", "0"}, {"0", "0", "1e-5"}});
    page.BNClickedAddMatrix();
    // Tiny but regular: the determinant is 1e-13 cubed, 1e-39. Comparing pivots with a fixed small
    // number instead of the matrix's own scale could take it for singular.
    fill(page, {{"1e-13", "0", "0"}, {"0", "1e-13", "0"}, {"0", "0", "1e-13"}});
    struct Case {
        int matrix;
        int operation;
        const char* answer; // null: refused with message 21316
    };
    const Case cases[] = {
        {0, TMatricesPage::Rank, "2"},
        {0, TMatricesPage::Determinant, "0"},
        {0, TMatricesPage::Inverse, nullptr},
        {1, TMatricesPage::Rank, "3"},
        {1, TMatricesPage::Determinant, "1e-15"},
        {2, TMatricesPage::Rank, "3"},
        {2, TMatricesPage::Determinant, "1e-39"},
        {1, TMatricesPage::Inverse, "Inverse(Matrix2)"},
    };
    for (const Case& c : cases) {
        choose(page, 21238, c.matrix);
        choose(page, 21239, c.operation);
        if (c.answer == nullptr) {
            script.answer(IDOK);
            page.BNClickedCompute();
            EXPECT_EQ(script.messages.back(), text(21316));
            // A refused operation has no new answer to compare.
            continue;
        }
        page.BNClickedCompute();
        EXPECT_EQ(page.GetAnswerText(), c.answer) << c.matrix << " " << c.operation;
    }
    const QvdMatrix* inverse = storedNamed("Inverse(Matrix2)");
    ASSERT_NE(inverse, nullptr);
    // Each diagonal cell is 1 / 1e-5 = 100000.
    EXPECT_EQ(cells(*inverse), (std::vector<std::string>{"100000", "0", "0", "0", "100000", "0",
                                                         "0", "0", "100000"}));
}

TEST_F(Matrices, LUDecompositionAddsFactorsThatRebuildTheMatrix) {
    TMatricesPage& page = openMatrices();
    // The same numbers as the cells below, kept as values to compare the product with; change both
    // together.
    const std::vector<std::vector<long double>> a = {{1, 2, 0}, {3, 1, 2}, {0, 4, 1}};
    fill(page, {{"1", "2", "0"}, {"3", "1", "2"}, {"0", "4", "1"}});
    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::LUDecomp);
    page.BNClickedCompute();
    // One computation stores two matrices; the answer text names the upper factor.
    EXPECT_EQ(page.GetAnswerText(), "UDecomp(Matrix1)");
    const QvdMatrix* l = storedNamed("LDecomp(Matrix1)");
    const QvdMatrix* u = storedNamed("UDecomp(Matrix1)");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(u, nullptr);
    // L·U is A with its rows exchanged: each row of L·U equals one row of A, every row once.
    std::vector<bool> used(3, false);
    long double diagonal = 1;
    for (int r = 0; r < 3; ++r) {
        // The product of the pivots is the determinant up to the sign, since each row exchange
        // flips it; that is why only its size is compared. By hand: 1*(1*1 - 2*4) - 2*(3*1 - 2*0)
        // = -13.
        diagonal *= u->GetValue(r, r);
        int match = -1;
        for (int s = 0; s < 3 && match < 0; ++s) {
            // A row of A already matched is skipped, so two equal product rows cannot both claim
            // it.
            bool same = !used[s];
            for (int c = 0; c < 3 && same; ++c) {
                long double lu = 0;
                for (int k = 0; k < 3; ++k)
                    lu += l->GetValue(r, k) * u->GetValue(k, c);
                // The factors are rounded, so the comparison allows a small difference; the first
                // cell that differs ends the loop.
                same = std::fabs(lu - a[s][c]) < 1e-8;
            }
            if (same)
                match = s;
        }
        ASSERT_GE(match, 0) << "row " << r;
        used[match] = true;
        EXPECT_EQ(l->GetValue(r, r), 1);
        // Here c runs over the rows below the diagonal and r is the column: the lower part of U
        // must be exactly zero.
        for (int c = r + 1; c < 3; ++c)
            EXPECT_EQ(u->GetValue(c, r), 0);
    }
    // The determinant of A is -13 (exact); the pivots multiply to it up to the sign.
    EXPECT_NEAR(static_cast<double>(std::fabs(diagonal)), 13, 1e-7);
}

TEST_F(Matrices, InsertMatrixAndInsertAnswerWriteIntoTheEditor) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2", "0"}, {"3", "1", "2"}, {"0", "4", "1"}});
    page.BNClickedCopyMatrix();
    const std::string inserted = text();
    std::vector<std::string> lines;
    // Cuts after each line feed and keeps it, so the line ends can be checked too; text after the
    // last line feed would not be counted.
    for (std::size_t start = 0, end; (end = inserted.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(inserted.substr(start, end - start + 1));
    ASSERT_EQ(lines.size(), 3u) << inserted;
    for (int r = 0; r < 3; ++r) {
        const std::string& line = lines[r];
        // The name stands on the middle one of the three rows, and on no other.
        EXPECT_EQ(line.rfind("Matrix1 = |", 0) == 0, r == 1) << line;
        EXPECT_NE(line.find('|'), std::string::npos);
        EXPECT_TRUE(line.ends_with("  |\r\n") || line.ends_with("  |\n")) << line;
    }

    // Insert Ans. after a single answer inserts that answer's text at the caret.
    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Determinant);
    page.BNClickedCompute();
    ASSERT_EQ(page.GetAnswerText(), "-13");
    const std::string before = text();
    page.BNClickedCopyAnswer();
    // Three characters more: just "-13", with no name or line end.
    EXPECT_EQ(text().size(), before.size() + 3);
    EXPECT_NE(text().find("-13"), std::string::npos);

    // Insert Matrix with every shown cell empty refuses.
    page.BNClickedAddMatrix();
    script.answer(IDOK);
    page.BNClickedCopyMatrix();
    EXPECT_EQ(script.messages.back(), text(21332));
}

} // namespace

namespace {

// The cells cannot grow: a value wider than its cell shows whole in the cell's tool tip
// (0.197718631… was read as 0.197718), and a value that fits has none.
TEST_F(Matrices, ACellTooNarrowForItsValueShowsItInItsToolTip) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"0.19771863117871", "2"}, {"3", "4"}});
    EXPECT_EQ(page.GetCell(0, 0)->GetHandle()->toolTip().toStdString(), "0.19771863117871");
    EXPECT_EQ(page.GetCell(0, 1)->GetHandle()->toolTip().toStdString(), "");
    // Setting a cell again has to clear the old tool tip, or it would show a value the cell no
    // longer holds.
    page.GetCell(0, 0)->SetText("1");
    EXPECT_EQ(page.GetCell(0, 0)->GetHandle()->toolTip().toStdString(), "");
}

// A document of many matrices fills every list in one go: each name once in the list and
// in both matrix boxes, each vector once in the vector box, the list wide enough for its
// widest name; a matrix added next takes the first number no name uses.
TEST_F(Matrices, ADocumentOfManyMatricesListsEachOnceAndAddsTheNextFreeName) {
    // The matrices go into the document before the page opens, because the page fills its lists
    // from there.
    startWithDocument();
    std::vector<std::string> names;
    // Every third name is a vector, 100 in all. Number 150 becomes Vector9999, which leaves 150
    // free, and the last one, Vector300, gives way to the long name.
    for (int i = 1; i <= 300; ++i)
        names.push_back((i % 3 == 0 ? "Vector" : "Matrix") + std::to_string(i == 150 ? 9999 : i));
    names.back() = "A rather long name for the widest matrix";
    for (const std::string& name : names)
        stored().emplace_back(name.c_str(), 2, name.rfind("Vector", 0) == 0 ? 1 : 2);
    TMatricesPage& page = openPage<TMatricesPage>();

    TListBox& list = *page.GetMatrixList();
    auto& vectors = control<TComboBox>(page, qv::ctl::matrices::VectorB);
    ASSERT_EQ(list.GetCount(), 300);
    EXPECT_EQ(control<TComboBox>(page, qv::ctl::matrices::MatrixA).GetCount(), 300);
    EXPECT_EQ(control<TComboBox>(page, qv::ctl::matrices::MatrixB).GetCount(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(list.GetString(i), names[static_cast<std::size_t>(i)]);
    // 100 vectors less the one replaced by the long name; the first of them is number 3.
    EXPECT_EQ(vectors.GetCount(), 99);
    EXPECT_EQ(vectors.GetString(0), "Vector3");
    const QFontMetrics metrics(list.GetHandle()->font());
    // The text width of the longest name in the list's own font plus a margin of 10 pixels.
    EXPECT_EQ(list.GetHorizontalExtent(),
              metrics.horizontalAdvance(QString::fromStdString(names.back())) + 10);

    page.BNClickedAddMatrix();
    // 150 is the lowest number free: 300 is unused too but higher, and neither the count of 300
    // nor the largest number, 9999, decides.
    EXPECT_EQ(page.GetWorkingMatrix().name, "Matrix150");
    EXPECT_EQ(list.GetCount(), 301);
}

} // namespace
