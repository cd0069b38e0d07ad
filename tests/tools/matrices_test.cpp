// The matrices page keeps the document's matrices and computes with them: determinant,
// inverse and the linear solver, with the checks that refuse what cannot be computed.
#include "button.h"
#include "datatoolsfixture.h"
#include "edit.h"
#include "listbox.h"
#include "matrcspg.h"
#include "owldefs.h"

#include <QLineEdit>

namespace {

class Matrices : public DataToolsTest {
protected:
    TMatricesPage& openMatrices() {
        startWithDocument();
        return openPage<TMatricesPage>();
    }
    // Gives the shown matrix these rows (and their size).
    static void fill(TMatricesPage& page, const std::vector<std::vector<const char*>>& rows) {
        TNmUpDown rowStep{0, static_cast<int>(rows.size()) - page.GetWorkingMatrix().rows};
        page.UDNRowsDeltapos(rowStep);
        TNmUpDown colStep{0, static_cast<int>(rows[0].size()) - page.GetWorkingMatrix().cols};
        page.UDNColsDeltapos(colStep);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                page.GetCell(static_cast<int>(r), static_cast<int>(c))->SetText(rows[r][c]);
    }
    static void choose(TMatricesPage& page, int comboId, int index) {
        control<TComboBox>(page, comboId).SetSelIndex(index);
        if (comboId == 21239)
            page.CBNSelchangeOperation();
    }
    std::vector<QvdMatrix>& stored() { return editor().GetToolParameters().Matrices; }
    const QvdMatrix* storedNamed(const std::string& name) {
        for (const QvdMatrix& matrix : stored())
            if (matrix.name == name)
                return &matrix;
        return nullptr;
    }
    static std::vector<std::string> cells(const QvdMatrix& matrix) {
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
    for (const Case& step :
         {Case{21103, "3", 3, most}, Case{21105, "1", 3, 1}, Case{21105, "2", 3, 2},
          Case{21103, "0", 3, 2}, Case{21103, "x", 3, 2}, Case{21105, "-", 3, 2}}) {
        typeInto(step.id, step.typed);
        EXPECT_EQ(page.GetWorkingMatrix().rows, step.rows) << step.typed;
        EXPECT_EQ(page.GetWorkingMatrix().cols, step.cols) << step.typed;
    }
    EXPECT_TRUE(page.GetCell(2, 1)->GetHandle()->isVisibleTo(page.GetHandle()));
    EXPECT_FALSE(page.GetCell(3, 1)->GetHandle()->isVisibleTo(page.GetHandle()));
    EXPECT_FALSE(page.GetCell(2, 2)->GetHandle()->isVisibleTo(page.GetHandle()));
    page.ENKillfocusShape();
    EXPECT_EQ(page.GetDlgItemText(21103), "3");
    EXPECT_EQ(page.GetDlgItemText(21105), "2");
    // The arrows go on from the typed size.
    TNmUpDown up{0, 1};
    page.UDNRowsDeltapos(up);
    EXPECT_EQ(page.GetWorkingMatrix().rows, 4);
    EXPECT_EQ(page.GetDlgItemText(21103), "4");
}

TEST_F(Matrices, DeterminantInverseAndLinearSolve) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2"}, {"3", "2*2"}});
    page.BNClickedAddMatrix();
    EXPECT_EQ(page.GetWorkingMatrix().name, "Matrix2");
    TNmUpDown oneColumn{0, -1};
    page.UDNColsDeltapos(oneColumn); // a single column makes it a vector
    EXPECT_EQ(page.GetWorkingMatrix().name, "Vector2");
    fill(page, {{"5"}, {"6"}});

    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Determinant);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "-2");

    choose(page, 21239, TMatricesPage::Inverse);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "Inverse(Matrix1)");
    const QvdMatrix* inverse = storedNamed("Inverse(Matrix1)");
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(cells(*inverse), (std::vector<std::string>{"-2", "1", "1.5", "-0.5"}));

    page.BNClickedLinearSolverRadioButton();
    choose(page, 21238, 0);
    choose(page, 21248, 0);
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "Vector3");
    const QvdMatrix* solution = storedNamed("Vector3");
    ASSERT_NE(solution, nullptr);
    EXPECT_EQ(cells(*solution), (std::vector<std::string>{"-4", "4.5"}));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(Matrices, OperationsThatCannotBeComputedAreRefused) {
    TMatricesPage& page = openMatrices();
    fill(page, {{"1", "2", "3"}, {"4", "5", "6"}});
    page.BNClickedAddMatrix();
    fill(page, {{"1", "2"}, {"2", "4"}});
    struct Case {
        int matrixA;
        int operation;
        int message;
    };
    const Case cases[] = {
        {-1, TMatricesPage::Trace, 21306}, {0, -1, 21308},
        {0, TMatricesPage::Add, 21307},    {0, TMatricesPage::Determinant, 21331},
        {0, TMatricesPage::Trace, 21337},  {1, TMatricesPage::Inverse, 21316},
    };
    for (const Case& c : cases) {
        choose(page, 21238, c.matrixA);
        choose(page, 21239, c.operation);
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
    TNmUpDown down{9, -1};
    page.UDNPrecisionUpDown(down);
    ASSERT_EQ(page.GetPrecision(), 8);
    choose(page, 21238, 0);
    choose(page, 21239, TMatricesPage::Determinant);
    script.then([](TModalRequest& request) {
        auto& dialog = dynamic_cast<TDialogRequest&>(request).Dialog;
        EXPECT_EQ(dialog.GetResId().Id, 13257);
        auto* box = dynamic_cast<TCheckBox*>(dialog.ChildWithId(13221));
        box->Check();
        dialog.DispatchNotify(13221, BN_CLICKED);
        return IDCANCEL;
    });
    page.BNClickedCompute();
    EXPECT_EQ(page.GetAnswerText(), "");
    EXPECT_EQ(setting("OPTIONS", "ShowMatrixPrecisionDialog"), "0");
    page.BNClickedCompute(); // not asked again
    EXPECT_EQ(page.GetAnswerText(), "-2");
}

} // namespace
