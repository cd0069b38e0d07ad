// The band of operations of the matrices page: matrix math on the document's matrices and
// the linear solver.
#include "tools/mathtools/matricespage.h"

#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/framewindow.h"
#include "platform/owl/listbox.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "tools/mathtools/matrixprecisiondialog.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int MatrixCaption = qv::str::MatrixUtility;

// Strips blanks only, so tabs and line ends stay. Text of nothing but blanks gives an empty
// string; "  2*x " has its first other character at 2 and its last at 4, so three characters are
// kept.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void TMatricesPage::SetAnswerLabel(int stringId) {
    // A string that cannot be loaded comes back as null and leaves the label empty.
    const char* text = qv::res::LoadString(stringId);
    AnswerLabel->SetText(text ? text : "");
}

std::string TMatricesPage::GetAnswerText() const {
    // Each mode writes its answers to a label of its own, so the mode decides which one holds the
    // current answer.
    return (MatrixMath ? AnswerLabel : AnswerVectorLabel)->GetText();
}

// ---- Modes and selections ----

void TMatricesPage::BNClickedLinearSolverRadioButton() {
    MatrixMath = false;
    AnswerLabel->Show(SW_HIDE);
    AnswerVectorLabel->Show(SW_SHOW);
    // The choice is read before the combo is forced to Multiply; the other way round, the return
    // to matrix math would find Multiply instead of the user's operation.
    RememberedOperation = OperationCombo->GetSelIndex();
    // The solver does not use the operation, but BNClickedCompute refuses a negative selection in
    // either mode, so some entry has to be selected.
    OperationCombo->SetSelIndex(Multiply);
    OperationCombo->EnableWindow(false);
    MatrixBCombo->Show(SW_HIDE);
    MatrixBLabel->Show(SW_HIDE);
    ScalarEdit->Show(SW_HIDE);
    VectorCombo->Show(SW_SHOW);
    VectorBLabel->Show(SW_SHOW);
}

void TMatricesPage::BNClickedMatrixMathRadioButton() {
    MatrixMath = true;
    AnswerLabel->Show(SW_SHOW);
    AnswerVectorLabel->Show(SW_HIDE);
    OperationCombo->SetSelIndex(RememberedOperation);
    OperationCombo->EnableWindow(true);
    // With no operation chosen the remembered index is negative, which also lands here and shows
    // the layout for two matrices.
    if (RememberedOperation <= Multiply) {
        // The prompt is written only into an empty label, so an answer from before the switch to
        // the solver stays readable.
        if (AnswerLabel->GetText().empty())
            SetAnswerLabel(qv::str::AnswerMatrixLabel);
        MatrixBCombo->Show(SW_SHOW);
        MatrixBLabel->Show(SW_SHOW);
    } else if (RememberedOperation == Scalar) {
        MatrixBCombo->Show(SW_HIDE);
        MatrixBLabel->Show(SW_SHOW);
        ScalarEdit->Show(SW_SHOW);
    } else {
        if (AnswerLabel->GetText().empty())
            SetAnswerLabel(qv::str::AnswerLabel);
        MatrixBCombo->Show(SW_HIDE);
        MatrixBLabel->Show(SW_HIDE);
    }
    VectorCombo->Show(SW_HIDE);
    VectorBLabel->Show(SW_HIDE);
}

void TMatricesPage::CBNSelchangeOperation() {
    const int op = OperationCombo->GetSelIndex();
    // A negative index is remembered too, although the controls then stay as they are.
    RememberedOperation = op;
    if (op < 0)
        return;
    // The combo index doubles as the eOperation value. The entries must therefore keep the order
    // of the enum, with the operations on two matrices up to Multiply and Scalar right after them;
    // the comparisons here and in Compute rest on that.
    if (op <= Multiply) {
        MatrixBLabel->SetText(qv::res::LoadString(qv::str::MatrixB));
        SetAnswerLabel(qv::str::AnswerMatrixLabel);
        MatrixBCombo->Show(SW_SHOW);
        MatrixBLabel->Show(SW_SHOW);
        ScalarEdit->Show(SW_HIDE);
    } else if (op == Scalar) {
        MatrixBLabel->SetText(qv::res::LoadString(qv::str::ScalarValue));
        SetAnswerLabel(qv::str::AnswerMatrixLabel);
        MatrixBCombo->Show(SW_HIDE);
        MatrixBLabel->Show(SW_SHOW);
        ScalarEdit->Show(SW_SHOW);
    } else {
        SetAnswerLabel(qv::str::AnswerLabel);
        MatrixBCombo->Show(SW_HIDE);
        MatrixBLabel->Show(SW_HIDE);
        ScalarEdit->Show(SW_HIDE);
    }
    // The label now holds a prompt and not an answer, so there is nothing to insert.
    InsertAns->EnableWindow(false);
}

void TMatricesPage::CBNSelchangeMatrix1() {
    SetAnswerLabel(MatrixMath ? qv::str::AnswerMatrixLabel : qv::str::AnswerLabel);
    InsertAns->EnableWindow(false);
}

void TMatricesPage::CBNSelchangeMatrix2() {
    SetAnswerLabel(qv::str::AnswerMatrixLabel);
    InsertAns->EnableWindow(false);
}

// ---- Compute ----

void TMatricesPage::BNClickedCompute() {
    const int a = MatrixACombo->GetSelIndex();
    const int b = MatrixBCombo->GetSelIndex();
    const int v = VectorCombo->GetSelIndex();
    const int op = OperationCombo->GetSelIndex();
    // A second Compute reached while a message of the first is open would work on operands
    // that the first still holds.
    if (Computing || !SaveChanges())
        return;
    // The tests run in the order in which the user fills in the page, and the first that applies
    // gives the message; 0 means that nothing was refused. The second matrix matters only up to
    // Multiply, the vector only in solver mode. Compute relies on a being a real index after this.
    int refusal = 0;
    if (a < 0 && MatrixACombo->GetCount() == 0)
        refusal = qv::str::MustFirstDefineMatrix;
    else if (a < 0)
        refusal = qv::str::SelectFirstMatrixDrop;
    else if (QvdMatrix* first = GetQvdMatrix(GetMatrixName(a)); first && first->IsMatrixEmpty())
        refusal = qv::str::Matrix1EmptyContains;
    else if (op < 0)
        refusal = qv::str::SelectOperationPerform;
    else if (MatrixMath && b < 0 && op <= Multiply)
        refusal = qv::str::SelectSecondMatrixDrop;
    else if (!MatrixMath && VectorCombo->GetCount() == 0)
        refusal = qv::str::MustFirstDefineResult;
    else if (!MatrixMath && v < 0)
        refusal = qv::str::SelectResultVectorDrop;
    if (refusal != 0) {
        Message(refusal, 0x2030);
        return;
    }
    Compute(a, b, v, op);
}

// Checks the operands, runs the operation on a copy and delivers the result in one of two ways: a
// matrix is evaluated, named and added to the document's matrices, while a number goes straight
// into the answer label.
void TMatricesPage::Compute(int a, int b, int v, int op) {
    // The operands are copied: a message box of the checks lets other handlers run, which
    // may change or remove the stored matrices meanwhile.
    QvdMatrix* storedA = GetQvdMatrix(GetMatrixName(a));
    // Stays empty when the name has no stored matrix; both branches below then do nothing.
    std::optional<QvdMatrix> operandA;
    if (storedA != nullptr)
        operandA.emplace(*storedA);
    TWaitCursor wait;
    // Nothing between here and the reset at the end may return early, or the page would refuse to
    // compute from then on.
    Computing = true;
    // Emptied first, so that a refused or failed operation does not leave the previous answer
    // standing as if it were the new one.
    AnswerLabel->SetText("");
    if (MatrixMath && operandA) {
        QvdMatrix* A = &*operandA;
        std::optional<QvdMatrix> operandB;
        if (op <= Multiply) {
            if (QvdMatrix* storedB = GetQvdMatrix(GetMatrixName(b)))
                operandB.emplace(*storedB);
        }
        QvdMatrix* B = operandB ? &*operandB : nullptr;
        const auto operation = static_cast<eOperation>(op);
        // CheckMatrices reads the rows and columns of the second matrix without a null test for
        // the operations up to Multiply, so the test for B has to come first.
        if ((op > Multiply || B != nullptr) && CheckMatrices(A, B, operation)) {
            // The operations before Inverse take the cells as entered; their result is turned into
            // numbers by EvaluateMatrix further down.
            if (op >= Inverse)
                EvaluateOperand(*A);
            QvdMatrix R(*A);
            R = *A;
            bool matrixResult = true;
            // The operations work in place on R, so A still has its name for the title of the
            // result and its values for the LU decomposition.
            switch (operation) {
            case Add:
                R += *B;
                break;
            case Subtract:
                R -= *B;
                break;
            case Multiply:
                R *= *B;
                break;
            case Scalar:
                // CheckMatrices has just filled ScalarBuffer through GetEditValue, so the factor
                // is the trimmed text that passed the check.
                QvdMatrix::ScalarMult(R, ScalarBuffer ? ScalarBuffer->c_str() : "");
                break;
            case Inverse:
                if (!QvdMatrix::Inverse(R)) {
                    Message(qv::str::InverseOfSingularMatrix, 0x2030);
                    matrixResult = false;
                }
                break;
            case Transpose:
                QvdMatrix::Transpose(R);
                break;
            case Cofactor:
                QvdMatrix::Cofactor(R);
                break;
            case Adjugate:
                QvdMatrix::Adjugate(R);
                break;
            case Trace: {
                std::string text;
                long double value = 0;
                // The number is what gets shown, formatted by GetAnswerStr; the text is not used
                // here, unlike in the Rank case.
                if (QvdMatrix::Trace(R, text, value)) {
                    AnswerLabel->SetText(GetAnswerStr(value));
                    InsertAns->EnableWindow(true);
                }
                // A number is not a matrix, so the naming and adding after the switch are skipped.
                matrixResult = false;
                break;
            }
            case Rank: {
                std::string text;
                if (QvdMatrix::Rank(R, text)) {
                    AnswerLabel->SetText(text);
                    InsertAns->EnableWindow(true);
                }
                matrixResult = false;
                break;
            }
            case LUDecomp:
                // Adds its two factors itself, hence no single matrix result to add here.
                LUDecomposition(A);
                matrixResult = false;
                break;
            case Determinant: {
                std::string text;
                const long double value = QvdMatrix::Determinant(R, text);
                AnswerLabel->SetText(GetAnswerStr(value));
                InsertAns->EnableWindow(true);
                matrixResult = false;
                break;
            }
            // Not reached with a result to deliver: B is null for operations past Multiply, and
            // CheckMatrices turns the solver down without a right-hand side. Solver mode goes
            // through SolveLinearSystem instead.
            case LinearSolve:
                matrixResult = false;
                break;
            }
            // A result with a cell that cannot be evaluated is dropped, and the label stays empty.
            if (matrixResult && EvaluateMatrix(R)) {
                SetOperationName(&R, A->name.c_str(),
                                 operation == Scalar ? (ScalarBuffer ? ScalarBuffer->c_str() : "")
                                 : B                 ? B->name.c_str()
                                                     : nullptr,
                                 operation);
                AddResult(R);
            }
        }
    } else if (!MatrixMath && operandA && v >= 0) {
        SolveLinearSystem(&*operandA, v);
    }
    Computing = false;
}

// The label takes the name from Working after the matrix was added, not from the argument.
// BNClickedCopyAnswer compares the label with Working.name, so the two have to agree.
void TMatricesPage::AddResult(QvdMatrix& result) {
    AddMatrix(result, false);
    AnswerLabel->SetText(Working.name);
    InsertAns->EnableWindow(true);
}

// Tests the cheap conditions, shape and precision, before the cells are parsed one by one. Add,
// Subtract and Multiply need a non-null b; the solver case tests b itself. False means that the
// operation must not run, and the caller adds no message of its own.
bool TMatricesPage::CheckMatrices(QvdMatrix* a, QvdMatrix* b, eOperation op) {
    auto refuse = [this](int id) {
        Message(id, 0x2030);
        return false;
    };
    const bool square = a->rows == a->cols;
    switch (op) {
    case Add:
    case Subtract:
        if (a->rows != b->rows || a->cols != b->cols)
            return refuse(op == Add ? qv::str::MatricesIncompatibleToAdd
                                    : qv::str::MatricesIncompatibleToSubtract);
        return CheckMatrixValues(a) && CheckMatrixValues(b);
    case Multiply:
        // A 2x3 matrix times a 3x4 one passes; 2x3 times 2x3 is refused, as 3 columns meet 2 rows.
        if (a->cols != b->rows)
            return refuse(qv::str::MatricesSelectedIncompatibleNumberColumns);
        return CheckMatrixValues(a) && CheckMatrixValues(b);
    case Scalar: {
        // This call also stores the text in ScalarBuffer, which Compute later uses both for the
        // multiplication and for the name of the result.
        const char* scalar = GetEditValue(ScalarEdit);
        if (scalar == nullptr) {
            Message(qv::str::ScalarValueNotEntered, 0x2030);
            ScalarEdit->SetFocus();
            return false;
        }
        // The number is parsed only to find out whether the text is valid, and is then dropped.
        long double value = 0;
        if (!GetMatrixValue(ScalarEdit, value)) {
            ScalarEdit->SetFocus();
            return false;
        }
        return true;
    }
    case Inverse:
        if (!CheckPrecision())
            return false;
        if (!square)
            return refuse(qv::str::InverseNeedsSquareMatrix);
        return CheckMatrixValues(a);
    case Transpose:
        return CheckMatrixValues(a);
    case Cofactor:
        return square ? CheckMatrixValues(a) : refuse(qv::str::CofactorMatrixSelectedNot);
    case Adjugate:
        return square ? CheckMatrixValues(a) : refuse(qv::str::AdjugateMatrixSelectedNot);
    case Trace:
        return square ? true : refuse(qv::str::TraceMatrixOnlyDefined);
    case Rank:
        return CheckPrecision() && CheckMatrixValues(a);
    case LUDecomp:
        return CheckPrecision();
    case Determinant:
        if (!CheckPrecision())
            return false;
        return square ? CheckMatrixValues(a) : refuse(qv::str::DeterminantMatrixSelectedNot);
    case LinearSolve:
        if (!CheckPrecision())
            return false;
        if (!square)
            return refuse(qv::str::SolutionNotDeterminedMatrix);
        // As a is square by now, equal row counts mean one right-hand value for each unknown.
        if (b == nullptr || a->rows != b->rows)
            return refuse(qv::str::SolutionNotDeterminedVector);
        return CheckMatrixValues(a) && CheckMatrixValues(b);
    }
    return false;
}

// Parses the cells row by row and stops at the first that has no value; the parsed number itself
// is not kept. A cell without text counts as sound.
bool TMatricesPage::CheckMatrixValues(QvdMatrix* matrix) {
    long double value = 0;
    for (int r = 0; r < matrix->rows; ++r) {
        for (int c = 0; c < matrix->cols; ++c) {
            const char* text = matrix->GetStrValue(r, c);
            if (text == nullptr || GetMatrixValue(text, value, nullptr))
                continue;
            // The matrix that holds the cell is shown with the cell focused; the list keeps
            // its selection.
            const std::string name = matrix->name;
            SetMatrix(name.c_str());
            // Cells are the edit fields of the page, so the position fits only after SetMatrix has
            // loaded this matrix into them.
            Cells[r][c]->SetFocus();
            LastFocused = Cells[r][c];
            return false;
        }
    }
    return true;
}

// The returned pointer leads into ScalarBuffer and holds until the next call replaces the buffer.
// A blank field empties the buffer and gives null, while " 3 " gives "3".
const char* TMatricesPage::GetEditValue(TEdit* edit) {
    const std::string text = Trim(edit->GetText());
    ScalarBuffer = text.empty() ? std::nullopt : std::optional<std::string>(text);
    return ScalarBuffer ? ScalarBuffer->c_str() : nullptr;
}

// True means go on. The user is asked only when the precision is below 9 and the setting still
// allows the notice; any answer but OK calls the operation off.
bool TMatricesPage::CheckPrecision() {
    if (Precision >= 9 || App == nullptr)
        return true;
    // The default of 1 shows the notice to a user whose settings have no such entry yet.
    if (App->GetSettings().GetInt("OPTIONS", "ShowMatrixPrecisionDialog", 1) != 1)
        return true;
    TMatrixPrecisionDialog notice(App->GetMainWindow(), 13257);
    return notice.Execute() == IDOK;
}

// Replaces the text of each cell by its formatted value, where EvaluateOperand stores the number
// itself. On failure the cells before the bad one are already replaced, so the callers discard the
// matrix.
bool TMatricesPage::EvaluateMatrix(QvdMatrix& matrix) {
    long double value = 0;
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
            const char* text = matrix.GetStrValue(r, c);
            if (text == nullptr)
                continue;
            if (!GetValue(text, value, false, nullptr))
                return false;
            matrix.SetStrValue(r, c, GetAnswerStr(value).c_str());
        }
    }
    return true;
}

// The numeric operations read each cell as a number, so a cell that holds an expression
// (2*2, a variable) is replaced by its value first; the check has found every cell sound.
void TMatricesPage::EvaluateOperand(QvdMatrix& matrix) {
    // Cells without text, and any that GetMatrixValue cannot read, are left as they are.
    long double value = 0;
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            if (const char* text = matrix.GetStrValue(r, c); text && *text)
                if (GetMatrixValue(text, value, nullptr))
                    matrix.SetValue(r, c, value);
}

// Builds the title from the operand names. The brackets keep nested results readable: adding A and
// B and multiplying by C gives "((A)+(B))*(C)".
void TMatricesPage::SetOperationName(QvdMatrix* result, const char* first, const char* second,
                                     eOperation op) {
    if (result == nullptr || first == nullptr)
        return;
    const std::string a = first;
    const std::string b = second ? second : "";
    std::string name;
    switch (op) {
    case Add:
        name = "(" + a + ")+(" + b + ")";
        break;
    case Subtract:
        name = "(" + a + ")-(" + b + ")";
        break;
    case Multiply:
    case Scalar:
        name = "(" + a + ")*(" + b + ")";
        break;
    case Inverse:
        name = "Inverse(" + a + ")";
        break;
    case Transpose:
        name = "Transpose(" + a + ")";
        break;
    case Cofactor:
        name = "Cofactor(" + a + ")";
        break;
    case Adjugate:
        name = "Adjugate(" + a + ")";
        break;
    case LUDecomp:
        // For the decomposition the second name is the letter of the factor, so "L" and A give
        // "LDecomp(A)".
        name = b + "Decomp(" + a + ")";
        break;
    // Operations that give a number, and the solver, have no title here; the matrix keeps the name
    // it had.
    default:
        return;
    }
    result->SetName(name.c_str());
}

void TMatricesPage::LUDecomposition(QvdMatrix* a) {
    // The shared dimension is the smaller of rows and columns. For 2x3, l shrinks to 2x2 and u
    // stays 2x3; for 3x2, l stays 3x2 and u becomes 2x2. The permutation matrix has a row and a
    // column for each row of a.
    QvdMatrix l("", a->rows, a->cols);
    QvdMatrix u("", a->rows, a->cols);
    QvdMatrix p("", a->rows, a->rows);
    if (a->rows < a->cols)
        l.SetSize(a->rows, a->rows);
    else if (a->rows > a->cols)
        u.SetSize(a->cols, a->cols);
    if (!QvdMatrix::LUDcmp(*a, l, u, p))
        return;
    const std::string name = a->name;
    if (EvaluateMatrix(l)) {
        SetOperationName(&l, name.c_str(), "L", LUDecomp);
        AddResult(l);
    }
    // U is added after L, so when both succeed the answer label ends up with the name of U.
    if (EvaluateMatrix(u)) {
        SetOperationName(&u, name.c_str(), "U", LUDecomp);
        AddResult(u);
    }
}

void TMatricesPage::SolveLinearSystem(QvdMatrix* a, int v) {
    QvdMatrix* storedB = GetQvdMatrix(GetVectorName(v));
    if (storedB == nullptr)
        return;
    // Copied for the same reason as the first operand in Compute: the checks may open a message
    // box. The copy also lets the cells be evaluated without changing the stored vector.
    QvdMatrix b(*storedB);
    if (!CheckMatrices(a, &b, LinearSolve))
        return;
    // Only after the check, which needs the cells as entered to point the user to a bad one.
    EvaluateOperand(*a);
    EvaluateOperand(b);
    // One column, with a row for each unknown: a 3x3 system with a 3x1 right-hand side gives a 3x1
    // solution.
    QvdMatrix x("", b.rows, 1);
    if (!QvdMatrix::Linsolve(*a, x, b)) {
        Message(qv::str::LinearSolutionNotDetermined, 0x2030);
        return;
    }
    if (!EvaluateMatrix(x))
        return;
    AddMatrix(x, true);
    AnswerVectorLabel->SetText(Working.name);
    InsertAns->EnableWindow(true);
}

// ---- Inserting into the math editor ----

void TMatricesPage::InsertInEditor(const std::string& text) {
    // Without an open editor the text is dropped without a message.
    if (TZentorMathEditorWindow* editor = GetEditor(); editor && editor->IsWindow())
        editor->Insert(text.c_str());
}

// Finds out what the answer label holds. The name of the matrix on the page, or of another one in
// the list, inserts that matrix drawn out cell by cell; other text, such as a determinant, is
// inserted as it stands, and only in matrix math.
void TMatricesPage::BNClickedCopyAnswer() {
    const std::string answer = GetAnswerText();
    if (answer.empty())
        return;
    if (answer == Working.name) {
        BNClickedCopyMatrix();
        return;
    }
    int index = -1;
    for (int i = 0; i < MatrixList->GetCount(); ++i)
        if (MatrixList->GetString(i) == answer)
            index = i;
    // Loading another matrix replaces the one being edited, so its changes are saved first.
    if (index >= 0 && SaveChanges()) {
        SetMatrix(index);
        MatrixList->SetSelIndex(index);
        BNClickedCopyMatrix();
        return;
    }
    if (MatrixMath)
        InsertInEditor(answer);
}

// Draws the matrix as lines of text between bars. The columns are lined up by measured width
// rather than by character count, since the characters of the editor's font may differ in width.
void TMatricesPage::BNClickedCopyMatrix() {
    TZentorMathEditorWindow* editor = GetEditor();
    // Without an editor the number of characters serves as the width.
    auto width = [editor](const std::string& text) {
        return editor ? editor->GetCharWidthA(text.c_str()) : static_cast<int>(text.size());
    };
    // Used as a divisor below, so it must not be 0.
    const int blank = std::max(1, width(" "));
    const std::string head = Working.name + " = ";
    // Rounded up: a head 50 wide with blanks of 8 gives (50 + 7) / 8 = 7 blanks.
    const int indent = (width(head) + blank - 1) / blank;
    std::size_t n = 0;
    int widest = 0;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const std::string text = Cells[r][c]->GetText();
            n = std::max(n, text.size());
            widest = std::max(widest, width(Trim(text)));
        }
    }
    if (n == 0) {
        Message(qv::str::MatrixEmpty, 0x2030);
        return;
    }
    // Raised so that the cap on characters does not stop the padding short: a widest cell of 45
    // with blanks of 6 needs room for 8 characters.
    n = std::max(n, static_cast<std::size_t>((widest + blank - 1) / blank));
    for (int r = 0; r < Rows; ++r) {
        // The name stands beside the middle row: the second of three, and also the second of two.
        // The other rows get the indent instead.
        std::string line = r == Rows / 2 ? head : std::string(indent, ' ');
        line += "|";
        for (int c = 0; c < Cols; ++c) {
            std::string cell = Trim(Cells[r][c]->GetText());
            // Pads until the cell reaches the widest one or misses it by less than a blank. With
            // widest 20 and blanks of 4, a cell 7 wide grows to 11, 15 and 19 and stops there.
            while (cell.size() < n) {
                cell += ' ';
                const int w = width(cell);
                if (w >= widest || widest - w < blank)
                    break;
            }
            line += "  " + cell;
        }
        line += "  |\r\n";
        InsertInEditor(line);
    }
}
