/*
 * Edits the document's matrices in a grid of text cells and keeps the lists of their names in
 * step. Working is the matrix in the grid: SaveChanges takes the cells into Working and from there
 * into the document, and SetMatrix goes the other way. The handlers that select, add, remove or
 * reformat a matrix save first, because they rewrite the grid. Changed marks unsaved input, and
 * Notifications is off while SetMatrixEditArray fills the cells, so that loading does not count as
 * editing. Matrices are found by name, so a rename has to reach the lists, Working and the
 * document together.
 */
#include "tools/mathtools/matricespage.h"

#include "engine/parser.h"
#include "engine/scopedanswerformat.h"
#include "numerics/mathematics.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "tools/columnfit.h"
#include "tools/expressiontext.h"
#include "tools/mathtools/editmatrixnamedialog.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

enum : int {
    IdDefinitionBox = qv::ctl::matrices::Definition,
    IdRowsEdit = qv::ctl::matrices::Rows,
    IdColsEdit = qv::ctl::matrices::Columns,
    IdRowsUpDown = qv::ctl::matrices::RowsUpDown,
    IdColsUpDown = qv::ctl::matrices::ColumnsUpDown,
    IdRowIndicator = qv::ctl::matrices::RowIndicator,
    IdColIndicator = qv::ctl::matrices::ColumnIndicator,
    IdCurCell = qv::ctl::matrices::CurrentCell,
    IdFraction = qv::ctl::matrices::FractionalFormat,
    IdAdd = qv::ctl::matrices::Add,
    IdEdit = qv::ctl::matrices::Edit,
    IdRemove = qv::ctl::matrices::Remove,
    IdList = qv::ctl::matrices::DefinedMatrices,
    IdPrecisionEdit = qv::ctl::PrecisionEdit,
    IdPrecisionUpDown = qv::ctl::PrecisionUpDown,
    IdEditFunction = qv::ctl::EditFunction,
    IdEditVariable = qv::ctl::EditVariable,
    IdHelp = qv::ctl::PageHelp,
    IdStop = qv::ctl::Stop,
    IdMatrixMath = qv::ctl::matrices::MatrixMath,
    IdLinearSolver = qv::ctl::matrices::LinearSolver,
    IdMatrixA = qv::ctl::matrices::MatrixA,
    IdOperation = qv::ctl::matrices::Operation,
    IdMatrixB = qv::ctl::matrices::MatrixB,
    IdAnswer = qv::ctl::matrices::AnswerMatrixLabel,
    IdMatrixBLabel = qv::ctl::matrices::MatrixBLabel,
    IdVectorB = qv::ctl::matrices::VectorB,
    IdVectorBLabel = qv::ctl::matrices::VectorBLabel,
    IdAnswerVector = qv::ctl::matrices::AnswerVectorLabel,
    IdInsertMatrix = qv::ctl::matrices::InsertMatrix,
    IdScalar = qv::ctl::matrices::Scalar,
    IdCompute = qv::ctl::Compute,
    IdInsertAns = qv::ctl::InsertAnswer,
    FirstCellId = 21112,
    LastCellId = 21229,
};

constexpr int MatrixCaption = qv::str::MatrixUtility;

// Strips spaces only, not tabs. For a text of nothing but spaces the first search gives npos, and
// the first erase then removes the whole text.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// Compares whole names, case included, and gives the first match or -1: "matrix1" does not find
// "Matrix1".
int IndexOf(const TListBox& list, const std::string& name) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i) == name)
            return i;
    return -1;
}

int IndexOf(const TComboBox& combo, const std::string& name) {
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetString(i) == name)
            return i;
    return -1;
}

} // namespace

// The cells are one family of ids; each notification reaches one member with the id.
#define QV_CELL_NOTIFY(code, method)                                                               \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Notify, FirstCellId, LastCellId, code,                                       \
            QV_HANDLER(self_->method(id_); return 0)                                               \
    }

// The cells' notifications are routed by a range of ids that also spans the gaps between the rows;
// CellOfId turns away an id that is no cell.
DEFINE_RESPONSE_TABLE1(TMatricesPage, TToolPage)
QV_CELL_NOTIFY(EN_CHANGE, CellChange), QV_CELL_NOTIFY(EN_SETFOCUS, CellSetFocus),
    QV_CELL_NOTIFY(EN_KILLFOCUS, CellKillFocus), EV_EN_CHANGE(IdCurCell, ENChangeCurCellEdit),
    EV_EN_SETFOCUS(IdCurCell, ENSetfocusCurCellEdit),
    EV_EN_KILLFOCUS(IdCurCell, ENKillfocusCurCellEdit),
    EV_UDN_DELTAPOS(IdRowsUpDown, UDNRowsDeltapos), EV_UDN_DELTAPOS(IdColsUpDown, UDNColsDeltapos),
    EV_UDN_DELTAPOS(IdPrecisionUpDown, UDNPrecisionUpDown), EV_EN_CHANGE(IdRowsEdit, ENChangeRows),
    EV_EN_CHANGE(IdColsEdit, ENChangeCols), EV_EN_KILLFOCUS(IdRowsEdit, ENKillfocusShape),
    EV_EN_KILLFOCUS(IdColsEdit, ENKillfocusShape), EV_BN_CLICKED(IdAdd, BNClickedAddMatrix),
    EV_BN_CLICKED(IdEdit, BNClickedEditMatrix), EV_BN_CLICKED(IdRemove, BNClickedRemoveMatrix),
    EV_BN_CLICKED(IdFraction, BNClickedFractionCheckBox),
    EV_BN_CLICKED(IdEditFunction, BNClickedEditFunctions),
    EV_BN_CLICKED(IdEditVariable, BNClickedEditVariables), EV_BN_CLICKED(IdHelp, BNClickedHelp),
    EV_BN_CLICKED(IdStop, BNClickedStop), EV_LBN_SELCHANGE(IdList, LBNSelchangeMatrix),
    EV_LBN_DBLCLK(IdList, LBNDblclkMatrix),
    EV_BN_CLICKED(IdMatrixMath, BNClickedMatrixMathRadioButton),
    EV_BN_CLICKED(IdLinearSolver, BNClickedLinearSolverRadioButton),
    EV_CBN_SELCHANGE(IdOperation, CBNSelchangeOperation),
    EV_CBN_SELCHANGE(IdMatrixA, CBNSelchangeMatrix1),
    EV_CBN_SELCHANGE(IdMatrixB, CBNSelchangeMatrix2), EV_BN_CLICKED(IdCompute, BNClickedCompute),
    EV_BN_CLICKED(IdInsertAns, BNClickedCopyAnswer),
    EV_BN_CLICKED(IdInsertMatrix, BNClickedCopyMatrix), END_RESPONSE_TABLE;

TMatricesPage::TMatricesPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TToolPage(sheet, hub, TResId(DialogId), nullptr, TResId(PageId), nullptr),
      App(TZentorApp::GetZentorApp()), Hub(hub), Working("Unknown", Size, Size),
      DefinitionBox(new TGroupBox(this, TResId(IdDefinitionBox))),
      RowIndicator(new TStatic(this, TResId(IdRowIndicator))),
      ColIndicator(new TStatic(this, TResId(IdColIndicator))),
      CurCellEdit(new TEdit(this, TResId(IdCurCell))),
      RowsEdit(new TEdit(this, TResId(IdRowsEdit))),
      RowsUpDown(new TUpDown(this, TResId(IdRowsUpDown))),
      ColsEdit(new TEdit(this, TResId(IdColsEdit))),
      ColsUpDown(new TUpDown(this, TResId(IdColsUpDown))),
      FractionBox(new TCheckBox(this, TResId(IdFraction))),
      MatrixList(new TListBox(this, TResId(IdList))),
      PrecisionEdit(new TEdit(this, TResId(IdPrecisionEdit))),
      PrecisionUpDown(new TUpDown(this, TResId(IdPrecisionUpDown))),
      MatrixMathButton(new TRadioButton(this, TResId(IdMatrixMath))),
      LinearSolverButton(new TRadioButton(this, TResId(IdLinearSolver))),
      MatrixACombo(new TComboBox(this, TResId(IdMatrixA))),
      OperationCombo(new TComboBox(this, TResId(IdOperation))),
      MatrixBLabel(new TStatic(this, TResId(IdMatrixBLabel))),
      MatrixBCombo(new TComboBox(this, TResId(IdMatrixB))),
      ScalarEdit(new TEdit(this, TResId(IdScalar))),
      AnswerLabel(new TStatic(this, TResId(IdAnswer))),
      AnswerVectorLabel(new TStatic(this, TResId(IdAnswerVector))),
      VectorBLabel(new TStatic(this, TResId(IdVectorBLabel))),
      VectorCombo(new TComboBox(this, TResId(IdVectorB))), Stop(new TButton(this, TResId(IdStop))),
      InsertAns(new TButton(this, TResId(IdInsertAns))) {
    for (int r = 0; r < Size; ++r) {
        // The labels' ids step by 12 like the rows of cells. The grid is square, so one index
        // serves the row labels and the column labels.
        RowLabels[r] = new TStatic(this, TResId(qv::ctl::matrices::FirstRowLabel + 12 * r));
        ColLabels[r] = new TStatic(this, TResId(qv::ctl::matrices::FirstColumnLabel + 12 * r));
        for (int c = 0; c < Size; ++c)
            Cells[r][c] = new TEdit(this, TResId(IdOfCell(r, c)));
    }
    if (App != nullptr) {
        // A stored precision outside 1..14 is brought into the range that the up-down control and
        // UDNPrecisionUpDown keep to.
        Precision = std::clamp(App->GetSettings().GetInt("OPTIONS", "MatricesPrecision", 9), 1, 14);
        Fractions = App->GetSettings().GetInt("OPTIONS", "MatricesFractions", 0) != 0;
    }
}

// The rename dialog is made on demand and may still exist; DestroyAllDialogs leaves null here when
// it has already dealt with it.
TMatricesPage::~TMatricesPage() {
    delete RenameDialog;
}

// Ids run 12 to a row from 21112: row 2, column 5 (from 0) is 21112 + 24 + 5 = 21141. Row 3,
// column 5 comes to 21153 and is given 21154, and its column 6 the reverse. CellOfId undoes this,
// so the two must change together.
int TMatricesPage::IdOfCell(int row, int col) {
    const int id = 21112 + 12 * row + col;
    // Row 4 carries the ids of its sixth and seventh cells the other way round.
    if (id == 21153)
        return 21154;
    if (id == 21154)
        return 21153;
    return id;
}

// The inverse of IdOfCell: 21141 has offset 29, which gives row 2 and column 5. For an id that is
// no cell, `row` and `col` are left as they were.
bool TMatricesPage::CellOfId(int id, int& row, int& col) {
    if (id == 21153 || id == 21154) {
        row = 3;
        col = id == 21153 ? 6 : 5;
        return true;
    }
    const int offset = id - 21112;
    if (offset < 0 || offset % 12 >= Size || offset / 12 >= Size)
        return false;
    row = offset / 12;
    col = offset % 12;
    return true;
}

TZentorMathEditorWindow* TMatricesPage::GetEditor() const {
    return Hub ? Hub->GetMathEditorWindow() : nullptr;
}

// Gives the document's own matrices, not a copy, and null without an editor.
std::vector<QvdMatrix>* TMatricesPage::Matrices() const {
    TZentorMathEditorWindow* editor = GetEditor();
    return editor ? &editor->GetToolParameters().Matrices : nullptr;
}

// Without an application no box is shown and the result is 0, which is not IDYES, so a question
// then counts as not confirmed.
int TMatricesPage::Message(int textId, unsigned flags, const char* text) {
    if (App == nullptr)
        return 0;
    return text ? App->DispMessageBox(this, textId, text, MatrixCaption, flags)
                : App->DispMessageBox(this, textId, MatrixCaption, flags);
}

void TMatricesPage::Play(const char* wave) {
    if (App != nullptr)
        App->PlayWaveFile(this, wave);
}

// ---- Set-up ----

void TMatricesPage::SetupWindow() {
    TToolPage::SetupWindow();
    RowsUpDown->SetRange(1, Size);
    RowsUpDown->SetBuddy(RowsEdit);
    RowsUpDown->SetPos(Size);
    ColsUpDown->SetRange(1, Size);
    ColsUpDown->SetBuddy(ColsEdit);
    ColsUpDown->SetPos(Size);
    RowsEdit->SetText(std::to_string(Rows));
    ColsEdit->SetText(std::to_string(Cols));
    PrecisionUpDown->SetRange(1, 14);
    PrecisionUpDown->SetBuddy(PrecisionEdit);
    PrecisionUpDown->SetPos(Precision);
    MatrixMathButton->SetCheck(BF_CHECKED);
    AnswerVectorLabel->Show(SW_HIDE);
    VectorBLabel->Show(SW_HIDE);
    FractionBox->SetCheck(Fractions ? BF_CHECKED : BF_UNCHECKED);
    PrecisionEdit->SetText(std::to_string(Precision));
    CurCellEdit->EnableWindow(false);
    Stop->Show(SW_HIDE);
    VectorCombo->Show(SW_HIDE);
    InsertAns->EnableWindow(false);
    for (int id : {qv::str::MatrixAdd, qv::str::MatrixSubtract, qv::str::MatrixMultiply,
                   qv::str::MatrixScalar, qv::str::MatrixInverse, qv::str::MatrixTranspose,
                   qv::str::MatrixCofactor, qv::str::MatrixAdjugate, qv::str::MatrixTrace,
                   qv::str::MatrixRank, qv::str::MatrixLuDecomposition, qv::str::MatrixDeterminant})
        OperationCombo->AddString(qv::res::LoadString(id));
    SetupMatrices();
}

void TMatricesPage::SetupMatrices() {
    std::vector<QvdMatrix>* matrices = Matrices();
    if (matrices != nullptr && !matrices->empty()) {
        // Filled in one go: each vector is looked up among the names listed so far, and the
        // list's width is measured once, when every name is in.
        std::unordered_set<std::string> vectors;
        // The insert is reached only for a matrix of one column, and its `second` is false for a
        // name seen before, so a repeated name enters the vector combo once.
        for (const QvdMatrix& matrix : *matrices)
            ListMatrixName(matrix.name.c_str(),
                           matrix.cols == 1 && vectors.insert(matrix.name).second);
        SetListExtent();
        SetMatrix(0);
        MatrixList->SetSelIndex(0);
        return;
    }
    // A document without matrices gets a blank one of full size. It exists only in Working so far;
    // with Changed set, the next SaveChanges stores it even if nothing was typed.
    Changed = true;
    Working.DelMatrixArray();
    Working.SetSize(Size, Size);
    // The size has to be set by now, because the number of columns decides between a "Matrix" and
    // a "Vector" name.
    SetUniqueMatrixName();
    AddMatrixName(Working.name.c_str(), Working.cols);
    SetMatrixGroupBoxText();
    MatrixList->SetSelIndex(0);
    SelectedIndex = 0;
}

void TMatricesPage::SetListExtent() {
    if (App != nullptr)
        App->SetListBoxHScrollWidth(*MatrixList);
}

// Adds the name without looking for a duplicate. The caller decides whether it belongs in the
// vector combo and measures the list's width afterwards, once for a whole batch.
void TMatricesPage::ListMatrixName(const char* name, bool vector) {
    MatrixList->AddString(name);
    MatrixACombo->AddString(name);
    MatrixBCombo->AddString(name);
    if (vector)
        VectorCombo->AddString(name);
}

void TMatricesPage::AddMatrixName(const char* name, int cols) {
    ListMatrixName(name, cols == 1 && IndexOf(*VectorCombo, name) < 0);
    SetListExtent();
}

void TMatricesPage::DelMatrixName(const char* name) {
    // Copied, since `name` may point into a buffer that changes; a null name is treated as an
    // empty one.
    const std::string gone = name ? name : "";
    const int index = IndexOf(*MatrixList, gone);
    if (index < 0)
        return;
    MatrixList->DeleteString(index);
    SetListExtent();
    for (TComboBox* combo : {MatrixACombo, MatrixBCombo}) {
        const int at = IndexOf(*combo, gone);
        if (at < 0)
            continue;
        // An operand that is about to vanish takes the answer label back to its plain text. The
        // selection has to be compared before the string is deleted, while the index still means
        // this name.
        if (combo->GetSelIndex() == at)
            AnswerLabel->SetText(qv::res::LoadString(qv::str::AnswerMatrixLabel));
        combo->DeleteString(at);
    }
    if (const int at = IndexOf(*VectorCombo, gone); at >= 0)
        VectorCombo->DeleteString(at);
}

// Takes the lowest number free under both prefixes, so that a later swap between "Matrix" and
// "Vector" finds its name free too. A listed name blocks at most one number, so count + 1 tries
// are enough: with Matrix1 and Vector2 listed, the third try gives 3.
void TMatricesPage::SetUniqueMatrixName() {
    const int count = MatrixList->GetCount();
    std::unordered_set<std::string> listed;
    for (int i = 0; i < count; ++i)
        listed.insert(MatrixList->GetString(i));
    for (int i = 1; i <= count + 1; ++i) {
        const std::string matrix = "Matrix" + std::to_string(i);
        const std::string vector = "Vector" + std::to_string(i);
        if (!listed.contains(matrix) && !listed.contains(vector)) {
            Working.SetName((Working.cols == 1 ? vector : matrix).c_str());
            return;
        }
    }
}

// ---- The cells ----

void TMatricesPage::CellChange(int id) {
    int row = 0, col = 0;
    if (!CellOfId(id, row, col))
        return;
    // The cells cannot grow: one too narrow for its value shows it whole in its tool tip.
    qv::tools::ToolTipWhenCut(*Cells[row][col]);
    SetDirty();
    // While a matrix is being loaded the current-cell edit is left alone; otherwise it follows
    // what is typed in the grid.
    if (Notifications)
        SetCurCellText(row, col);
}

void TMatricesPage::CellSetFocus(int id) {
    int row = 0, col = 0;
    if (!CellOfId(id, row, col))
        return;
    // Kept after the focus has moved elsewhere, so that InsertFunction knows which cell to write
    // to.
    LastFocused = Cells[row][col];
    SetCurCellText(row, col);
}

void TMatricesPage::CellKillFocus(int id) {
    int row = 0, col = 0;
    // In the fractional format a cell is evaluated as the user leaves it. If that fails, the typed
    // text stays in the cell.
    if (Fractions && CellOfId(id, row, col))
        ConvertMatrixEditValue(row, col);
}

void TMatricesPage::SetCurCellText(int row, int col) {
    // Typing in the current-cell edit writes to the cell, whose change notification leads back
    // here. Without this test the edit's text would be set again while the user types in it.
    if (CurCellEditFocused)
        return;
    if (row < 0 || row >= Size || col < 0 || col >= Size) {
        CurRow = CurCol = -1;
        return;
    }
    CurRow = row;
    CurCol = col;
    const std::string text = Cells[row][col]->GetText();
    if (!text.empty()) {
        CurCellEdit->SetText(text);
        CurCellEdit->EnableWindow(true);
    } else {
        CurCellEdit->SetText("");
    }
    RowIndicator->SetText(RowLabels[row]->GetText());
    ColIndicator->SetText(ColLabels[col]->GetText());
}

void TMatricesPage::ClearCurCell() {
    // The -1 also makes ENChangeCurCellEdit ignore the change that emptying the edit raises below.
    CurRow = CurCol = -1;
    CurCellEdit->EnableWindow(false);
    CurCellEdit->SetText("");
    RowIndicator->SetText("");
    ColIndicator->SetText("");
}

void TMatricesPage::ENChangeCurCellEdit() {
    // SetCurCellText and ClearCurCell change this edit too. Only a change made while it has the
    // focus, with a current cell chosen, is passed on to the grid.
    if (!CurCellEditFocused || CurRow < 0 || CurCol < 0)
        return;
    Cells[CurRow][CurCol]->SetText(CurCellEdit->GetText());
}

void TMatricesPage::InsertFunction(const char* text) {
    // The text replaces the cell's whole content. Nothing happens before a cell has had the focus,
    // or after SaveChanges has forgotten it.
    if (text != nullptr && LastFocused != nullptr)
        LastFocused->SetText(text);
}

// ---- Saving ----

void TMatricesPage::SetDirty() {
    // Loading a matrix fills the cells through the same notifications as typing, and must not mark
    // the page as changed.
    if (!Notifications)
        return;
    Changed = true;
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
}

// Works in two passes. The first evaluates the cells inside the size and stops at the first bad
// one before any text is stored, so Changed stays set and the document keeps its matrix. The
// second pass writes the texts.
bool TMatricesPage::SaveChanges() {
    if (!Changed)
        return true;
    // Forgotten first, because GetMatrixValue points it at the cell that fails.
    LastFocused = nullptr;
    long double value = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (!GetMatrixValue(Cells[r][c], value))
                return false;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const std::string text = Trimmed(Cells[r][c]->GetText());
            if (text.empty()) {
                // A blank cell is stored as no text at all, which UpdateMatrixEditValues passes
                // over, so it is shown blank again rather than as 0.
                Working.SetStrValue(r, c, nullptr);
            } else if (!Fractions) {
                Working.SetStrValue(r, c, text.c_str());
            } else {
                // The cell may read 1/3. It is evaluated again with `fraction` off, and that
                // answer is stored instead of the fraction's text.
                std::string answer;
                if (GetValue(text.c_str(), value, false, &answer))
                    Working.SetStrValue(r, c, answer.c_str());
            }
        }
    }
    if (std::vector<QvdMatrix>* matrices = Matrices()) {
        // Found by Working's name, not by the list's selection, which may have moved on already.
        // After adding, the pointer is taken from the vector's end, because growing the vector can
        // move its elements.
        QvdMatrix* stored = GetQvdMatrix(Working.name.c_str());
        if (stored == nullptr) {
            matrices->emplace_back(Working.name.c_str(), Working.rows, Working.cols);
            stored = &matrices->back();
        }
        // Only the cells inside the size are kept with the document.
        stored->DelMatrixArray();
        *stored = Working;
    }
    Changed = false;
    if (Hub != nullptr)
        Hub->SetDocumentModified();
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageUnchanged(*this);
    return true;
}

// The result points into the document's vector and holds only until a matrix is added or erased.
// Null when no matrix has the name, as with a new one that has not been saved.
QvdMatrix* TMatricesPage::GetQvdMatrix(const char* name) {
    std::vector<QvdMatrix>* matrices = Matrices();
    if (matrices == nullptr || name == nullptr)
        return nullptr;
    for (QvdMatrix& matrix : *matrices)
        if (matrix.name == name)
            return &matrix;
    return nullptr;
}

// ---- Evaluation ----

bool TMatricesPage::GetMatrixValue(TEdit* edit, long double& value) {
    return GetMatrixValue(edit->GetText().c_str(), value, edit);
}

// A blank text, like a missing parser, counts as good and leaves `value` untouched. False means
// that the user has been told and, with `edit` given, that the cell has the focus.
bool TMatricesPage::GetMatrixValue(const char* text, long double& value, TEdit* edit) {
    const std::string trimmed = Trimmed(text ? text : "");
    if (trimmed.empty())
        return true;
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    if (parser == nullptr)
        return true;
    // The parser is kept silent so that the page can report the error itself, under its own
    // caption and with the faulty cell selected.
    parser->SetSilentMode(true);
    Complex result;
    // Matrix values are real and may all be small (entries of 1e-13, a determinant of 1e-15):
    // while one is evaluated or written, none is shown as 0 for lying below the worksheet's
    // threshold for rounding residues.
    const ScopedAnswerFormat exact(*parser, ScopedAnswerFormat::KeepingSmallValues(*parser));
    parser->eval_exp(trimmed, result, true, true, false);
    int failure = 0;
    std::string error;
    if (parser->IsAnError()) {
        // The error is copied and then cleared, so that it is not taken for an error of the next
        // evaluation.
        error = parser->GetLastError();
        parser->ClearLastError();
        failure = 1;
    } else if (std::fabs(result.im) > 1e-14) {
        // An imaginary part of up to 1e-14 either way passes as a rounding residue and is dropped;
        // one of 1e-13 is refused.
        failure = 2;
    }
    // Reached on success and on failure, so the parser is not left silent.
    parser->SetSilentMode(false);
    if (failure == 0) {
        value = result.re;
        return true;
    }
    if (edit != nullptr) {
        // The cell gets the focus with its whole text selected before the box opens, so that the
        // user can type over it afterwards.
        edit->SetFocus();
        LastFocused = edit;
        edit->SetSelection(0, -1);
    }
    Play("Error.wav");
    if (failure == 1)
        App && App->DispMessageBox(this, error.c_str(), MatrixCaption, 0x2030);
    else
        Message(qv::str::MatrixValueNotImaginary, 0x2030);
    return false;
}

// Unlike GetMatrixValue, this refuses an empty text, without a message, and can hand back the
// answer as the parser wrote it. It leaves the focus alone, and on failure `value` and `answer`
// keep what they held.
bool TMatricesPage::GetValue(const char* text, long double& value, bool fraction,
                             std::string* answer) {
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    if (text == nullptr || *text == '\0' || parser == nullptr || GetEditor() == nullptr)
        return false;
    parser->SetSilentMode(true);
    Complex result;
    const ScopedAnswerFormat exact(*parser, ScopedAnswerFormat::KeepingSmallValues(*parser));
    const std::string out = parser->eval_exp(text, result, true, false, fraction);
    bool ok = false;
    if (parser->IsAnError()) {
        Play("Error.wav");
        const std::string error = parser->GetLastError();
        parser->ClearLastError();
        if (App != nullptr)
            App->DispMessageBox(this, error.c_str(), MatrixCaption, 0x2030);
    } else if (std::fabs(result.im) > 1e-14) {
        Play("Error.wav");
        Message(qv::str::MatrixValueNotImaginary, 0x2030);
    } else {
        value = result.re;
        if (answer != nullptr)
            *answer = out;
        ok = true;
    }
    parser->SetSilentMode(false);
    return ok;
}

std::string TMatricesPage::GetAnswerStr(long double value) {
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    if (parser == nullptr)
        return {};
    AnswerStream out;
    parser->init_answer_stream(out);
    Complex z{static_cast<double>(value), 0};
    const ScopedAnswerFormat exact(*parser, ScopedAnswerFormat::KeepingSmallValues(*parser));
    // The fractional format ignores the page's precision: a third cut to 9 digits is off by about
    // 3e-10, more than the 1e-12 within which UpdateMatrixEditValues looks for a fraction.
    parser->stream_answer(z, out, Fractions ? 14 : Precision, false);
    AnswerBuffer = out.str();
    return AnswerBuffer;
}

// ---- The fractional format ----

void TMatricesPage::UpdateMatrixEditValues() {
    // The whole grid is blanked first, since the loop below skips cells without a text and those
    // outside the size, which would go on showing the previous matrix.
    for (int r = 0; r < Size; ++r)
        for (int c = 0; c < Size; ++c)
            Cells[r][c]->SetText("");
    for (int r = 0; r < Working.rows; ++r) {
        for (int c = 0; c < Working.cols; ++c) {
            const char* text = Working.GetStrValue(r, c);
            if (text == nullptr)
                continue;
            if (!Fractions) {
                Cells[r][c]->SetText(text);
                continue;
            }
            const long double value = Working.GetValue(r, c);
            // A whole number keeps its stored text, so 3 is shown as 3 and not as 3/1.
            if (std::trunc(value) == value) {
                Cells[r][c]->SetText(text);
                continue;
            }
            Mathematics math;
            Fraction::eFracRetvalue status = Fraction::Failed;
            // Looks for a fraction within 1e-12 of the value: 0.375 is written as 3/8.
            const Fraction fraction = math.DecToFrac(value, 1e-12L, status);
            if (status == Fraction::Done) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%lld/%lld",
                              static_cast<long long>(fraction.numerator),
                              static_cast<long long>(fraction.denominator));
                Cells[r][c]->SetText(buffer);
            } else {
                // Where no fraction was found the decimal text is shown instead, and the sound and
                // the focus point the user to the cell.
                Cells[r][c]->SetText(text);
                Cells[r][c]->SetFocus();
                Play("Error.wav");
            }
        }
    }
}

void TMatricesPage::ConvertMatrixEditValue(int row, int col) {
    const std::string text = Trimmed(Cells[row][col]->GetText());
    if (text.empty())
        return;
    long double value = 0;
    std::string answer;
    // Evaluated with `fraction` on, so the cell shows the parser's fraction in place of what was
    // typed. On failure GetValue has shown the message and the text stays.
    if (GetValue(text.c_str(), value, true, &answer))
        Cells[row][col]->SetText(answer);
}

void TMatricesPage::BNClickedFractionCheckBox() {
    // Saved before the flag changes, because SaveChanges reads Fractions to decide how the cells
    // are stored. If a cell is refused, the check mark is set back to the format still in force.
    if (!SaveChanges()) {
        FractionBox->SetCheck(Fractions ? BF_CHECKED : BF_UNCHECKED);
        return;
    }
    Fractions = !Fractions;
    FractionBox->SetCheck(Fractions ? BF_CHECKED : BF_UNCHECKED);
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", "MatricesFractions", Fractions ? 1 : 0);
    UpdateMatrixEditValues();
}

bool TMatricesPage::UDNPrecisionUpDown(TNmUpDown& notify) {
    const int precision = Precision + notify.iDelta;
    // True tells the up-down control to refuse the step: from 14, a delta of 1 gives 15 and
    // nothing changes. The same answer is given while a computation runs.
    if (Computing || precision < 1 || precision > 14)
        return true;
    // The grid is shown again from the working matrix: what was typed is saved first.
    if (!SaveChanges())
        return true;
    Precision = precision;
    PrecisionEdit->SetText(std::to_string(Precision));
    UpdateMatrixEditValues();
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", "MatricesPrecision", Precision);
    return false;
}

// ---- Rows and columns ----

namespace {

// The size typed into a Rows or Columns edit; 0 for a text that is no size.
int TypedSize(const TEdit& edit, int most) {
    // The whole text has to be a number from 1 to `most`: " 3 " gives 3, while "3x", "0" and an
    // empty edit give 0. Callers can therefore ignore the half-typed states of an edit.
    const std::string text = qv::tools::Trim(edit.GetText());
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && size >= 1 && size <= most
               ? size
               : 0;
}

// Writes the size into its edit unless the edit shows it already (the caret stays put).
void ShowSize(TEdit& edit, int size) {
    const std::string text = std::to_string(size);
    // Leaving an equal text alone also avoids another change notification for the edit.
    if (edit.GetText() != text)
        edit.SetText(text);
}

} // namespace

bool TMatricesPage::UDNRowsDeltapos(TNmUpDown& notify) {
    const int rows = Rows + notify.iDelta;
    // True refuses a step past either end. Otherwise the control moves its own position, so there
    // is no SetPos here as there is in ENChangeRows.
    if (rows < 1 || rows > Size)
        return true;
    ChangeShape(rows, Cols);
    return false;
}

bool TMatricesPage::UDNColsDeltapos(TNmUpDown& notify) {
    const int cols = Cols + notify.iDelta;
    if (cols < 1 || cols > Size)
        return true;
    ChangeShape(Rows, cols);
    return false;
}

void TMatricesPage::ENChangeRows() {
    // An edit emptied for retyping changes nothing yet. The comparison with Rows stops the
    // notification raised when the page itself writes the size.
    if (const int rows = TypedSize(*RowsEdit, Size); rows != 0 && rows != Rows) {
        ChangeShape(rows, Cols);
        // The up-down control is told the typed size, so that its next step starts from there.
        RowsUpDown->SetPos(rows);
    }
}

void TMatricesPage::ENChangeCols() {
    if (const int cols = TypedSize(*ColsEdit, Size); cols != 0 && cols != Cols) {
        ChangeShape(Rows, cols);
        ColsUpDown->SetPos(cols);
    }
}

void TMatricesPage::ENKillfocusShape() {
    // An edit left with a text that is no size shows the size in force again.
    ShowSize(*RowsEdit, Rows);
    ShowSize(*ColsEdit, Cols);
}

void TMatricesPage::ChangeShape(int rows, int cols) {
    const bool colsChanged = cols != Cols;
    // Set before the edits are written: the change notifications then find the size already in
    // force and do not start a second change.
    Rows = rows;
    Cols = cols;
    ShowSize(*RowsEdit, Rows);
    ShowSize(*ColsEdit, Cols);
    SetDirty();
    HideRowsAndCols(false);
    // Comes last because HideRowsAndCols has by now brought the vector combo in step with the new
    // shape, and the rename then reaches the name there too.
    if (colsChanged)
        FollowShapeInName();
}

void TMatricesPage::HideRowsAndCols(bool moveUpDowns) {
    // Working follows the visible size here, and the vector combo below lists Working's name
    // exactly while it has one column.
    Working.SetSize(Rows, Cols);
    if (Working.cols == 1) {
        if (IndexOf(*VectorCombo, Working.name) < 0)
            VectorCombo->AddString(Working.name.c_str());
    } else if (const int at = IndexOf(*VectorCombo, Working.name); at >= 0) {
        VectorCombo->DeleteString(at);
    }
    for (int r = 0; r < Size; ++r) {
        for (int c = 0; c < Size; ++c) {
            const bool inside = r < Rows && c < Cols;
            // Cells outside the size are hidden but keep their text. SaveChanges does not read
            // them, and they show it again if the size grows before the grid is rewritten.
            Cells[r][c]->Show(inside ? SW_SHOW : SW_HIDE);
            Cells[r][c]->EnableWindow(inside);
        }
        RowLabels[r]->Show(r < Rows ? SW_SHOW : SW_HIDE);
        ColLabels[r]->Show(r < Cols ? SW_SHOW : SW_HIDE);
    }
    // Needed when a matrix is loaded; when the user changes the size, the handlers and ChangeShape
    // bring the controls up to date.
    if (moveUpDowns) {
        RowsUpDown->SetPos(Rows);
        ColsUpDown->SetPos(Cols);
        RowsEdit->SetText(std::to_string(Rows));
        ColsEdit->SetText(std::to_string(Cols));
    }
}

void TMatricesPage::FollowShapeInName() {
    // Only names that begin with one of the two prefixes follow the shape: Matrix4 cut to one
    // column becomes Vector4, and a name such as Rates stays. Both prefixes have six letters,
    // hence substr(6).
    const std::string& name = Working.name;
    std::string renamed;
    if (Cols == 1 && name.rfind("Matrix", 0) == 0)
        renamed = "Vector" + name.substr(6);
    else if (Cols != 1 && name.rfind("Vector", 0) == 0)
        renamed = "Matrix" + name.substr(6);
    // A swap onto a name in use would give two matrices one name: the name stays then.
    if (!renamed.empty() && !MatrixExists(renamed.c_str()))
        UpdateMatrixName(name.c_str(), renamed.c_str());
}

// ---- Showing a matrix ----

bool TMatricesPage::SetMatrix(int index) {
    // No selection (-1) gives false and leaves the grid as it is. SelectedIndex moves only once
    // the matrix is shown, so that LBNSelchangeMatrix can go back to it.
    if (index < 0 || index >= MatrixList->GetCount())
        return false;
    const std::string name = MatrixList->GetString(index);
    if (!SetMatrix(name.c_str()))
        return false;
    SelectedIndex = index;
    return true;
}

bool TMatricesPage::SetMatrix(const char* name) {
    QvdMatrix* stored = GetQvdMatrix(name);
    if (stored == nullptr)
        return false;
    // The grid works on a copy; the document's matrix changes only when SaveChanges writes it
    // back.
    Working.DelMatrixArray();
    Working = *stored;
    Working.SetName(stored->name.c_str());
    SetMatrixEditArray();
    return true;
}

void TMatricesPage::SetMatrixGroupBoxText() {
    const char* definition = qv::res::LoadString(qv::str::MatrixDefinition);
    DefinitionBox->SetText(Working.name + " " + (definition ? definition : ""));
}

void TMatricesPage::SetMatrixEditArray() {
    Notifications = false;
    SetMatrixGroupBoxText();
    // Taken over before HideRowsAndCols, which sizes Working from them; with the previous matrix's
    // size it would resize the one just loaded.
    Rows = Working.rows;
    Cols = Working.cols;
    HideRowsAndCols(true);
    UpdateMatrixEditValues();
    Notifications = true;
}

void TMatricesPage::LBNSelchangeMatrix() {
    ClearCurCell();
    // The list's selection has moved already, but the save goes by Working's name and so stores
    // the matrix being left. If a cell is refused, the selection returns to that matrix.
    if (SaveChanges())
        SetMatrix(MatrixList->GetSelIndex());
    else
        MatrixList->SetSelIndex(SelectedIndex);
}

// ---- Names ----

const char* TMatricesPage::GetMatrixName(int index) {
    if (index < 0 || index >= MatrixList->GetCount())
        return nullptr;
    // The result points into a buffer shared with GetVectorName: the next call of either
    // overwrites it, so a caller that needs two names must copy the first.
    NameBuffer = MatrixList->GetString(index);
    return NameBuffer.c_str();
}

const char* TMatricesPage::GetVectorName(int index) {
    if (index < 0 || index >= VectorCombo->GetCount())
        return nullptr;
    NameBuffer = VectorCombo->GetString(index);
    return NameBuffer.c_str();
}

const char* TMatricesPage::GetSelMatrixName() {
    return GetMatrixName(MatrixList->GetSelIndex());
}

// Asks the list and not the document, so a new matrix that has not been saved counts too.
bool TMatricesPage::MatrixExists(const char* name) const {
    return name != nullptr && IndexOf(*MatrixList, name) >= 0;
}

void TMatricesPage::UpdateMatrixName(const char* oldName, const char* newName) {
    if (oldName == nullptr || newName == nullptr)
        return;
    const std::string before = oldName; // may point into the name buffer
    const std::string after = newName;
    if (const int index = IndexOf(*MatrixList, before); index >= 0) {
        MatrixList->DeleteString(index);
        MatrixList->InsertString(after.c_str(), index);
        MatrixList->SetSelIndex(index);
        SetListExtent();
    }
    // Working and the stored matrix have to change together. Otherwise the next save would not
    // find the old entry and would add the matrix a second time.
    if (Working.name == before) {
        Working.SetName(after.c_str());
        SetMatrixGroupBoxText();
    }
    if (QvdMatrix* stored = GetQvdMatrix(before.c_str()))
        stored->SetName(after.c_str());
    for (TComboBox* combo : {MatrixACombo, MatrixBCombo, VectorCombo}) {
        // Read before the string is deleted, since deleting the selected string loses the
        // selection. The new name goes in at the same index, so this number still fits afterwards.
        const int selection = combo->GetSelIndex();
        const int at = IndexOf(*combo, before);
        if (at < 0) {
            if (combo == VectorCombo && selection < 0)
                combo->Clear();
            continue;
        }
        if (combo != VectorCombo && selection == at)
            AnswerLabel->SetText(qv::res::LoadString(qv::str::AnswerMatrixLabel));
        combo->DeleteString(at);
        combo->InsertString(after.c_str(), at);
        if (selection >= 0)
            combo->SetSelIndex(selection);
    }
    if (Hub != nullptr)
        Hub->SetDocumentModified();
}

// ---- Adding and removing ----

void TMatricesPage::BNClickedAddMatrix() {
    // The new matrix takes the size of the one shown, whose cells must be stored first because
    // AddMatrix empties Working.
    if (SaveChanges())
        AddMatrix(Working.rows, Working.cols, true);
}

void TMatricesPage::AddMatrix(int rows, int cols, bool unique) {
    Working.DelMatrixArray();
    Working.SetSize(rows, cols);
    // Without `unique`, Working keeps the name that the caller has given it.
    if (unique)
        SetUniqueMatrixName();
    SetMatrixEditArray();
    // For one column, SetMatrixEditArray has already put the name in the vector combo;
    // AddMatrixName looks for it there and does not list it twice.
    AddMatrixName(Working.name.c_str(), Working.cols);
    SetMatrixGroupBoxText();
    SelectedIndex = IndexOf(*MatrixList, Working.name);
    MatrixList->SetSelIndex(SelectedIndex);
    ClearCurCell();
    // The matrix is only in Working so far; marking the page changed makes the next save add it to
    // the document.
    SetDirty();
}

// With `unique` the matrix is added under a new name. Without it, the matrix takes the place of
// the one listed under its name, or is added under that name.
void TMatricesPage::AddMatrix(const QvdMatrix& matrix, bool unique) {
    if (unique) {
        AddMatrix(matrix.rows, matrix.cols, true);
    } else {
        Working.SetName(matrix.name.c_str());
        if (const int index = IndexOf(*MatrixList, matrix.name); index >= 0) {
            SelectedIndex = index;
            MatrixList->SetSelIndex(index);
        } else {
            AddMatrix(matrix.rows, matrix.cols, false);
        }
    }
    // Kept across the assignment, since with `unique` the chosen name is not the one that `matrix`
    // carries.
    const std::string name = Working.name;
    Working.DelMatrixArray();
    Working = matrix;
    Working.SetName(name.c_str());
    SetMatrixEditArray();
    ClearCurCell();
    SetDirty();
    // Stored at once, unlike the blank matrix of the Add button, which waits for the next save.
    SaveChanges();
}

void TMatricesPage::BNClickedRemoveMatrix() {
    // A cell that holds no value keeps the grid as it is (its box said why); the box may
    // also have let in a command that closed the page.
    if (!SaveChanges())
        return;
    const int index = MatrixList->GetSelIndex();
    if (index < 0) {
        Message(qv::str::SelectMatrixVectorDelete, 0x2020);
        return;
    }
    const std::string name = MatrixList->GetString(index);
    std::vector<QvdMatrix>* matrices = Matrices();
    QvdMatrix* stored = GetQvdMatrix(name.c_str());
    if (matrices == nullptr || stored == nullptr)
        return;
    if (Message(stored->cols == 1 ? qv::str::SureWantDeleteSelectedVector
                                  : qv::str::SureWantDeleteSelectedMatrix,
                0x2024) != IDYES)
        return;
    // The position comes from the pointer, not from the list's index, so the document and the list
    // need not have the same order. The erase makes `stored` invalid; the lists are cleared by
    // name.
    matrices->erase(matrices->begin() + (stored - matrices->data()));
    DelMatrixName(name.c_str());
    if (Hub != nullptr)
        Hub->SetDocumentModified();
    const int count = MatrixList->GetCount();
    if (count > 0) {
        // The matrix that moved up into the gap is shown, or the new last one: after removing
        // index 2 of three, index 1 is shown.
        const int shown = index < count ? index : count - 1;
        SetMatrix(shown);
        MatrixList->SetSelIndex(shown);
    } else {
        for (int r = 0; r < Working.rows; ++r)
            for (int c = 0; c < Working.cols; ++c)
                Cells[r][c]->SetText("");
        // The grid gets a new matrix of its own, listed, so that the next save cannot store
        // the removed matrix again under a name the list no longer shows.
        Working.DelMatrixArray();
        // The list is empty at this point, so the new name gets the number 1.
        SetUniqueMatrixName();
        AddMatrixName(Working.name.c_str(), Working.cols);
        SetMatrixGroupBoxText();
        SelectedIndex = 0;
        MatrixList->SetSelIndex(0);
    }
}

// ---- Renaming, companions, help ----

void TMatricesPage::BNClickedEditMatrix() {
    if (Hub != nullptr)
        Hub->SetDocumentModified();
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
    // The dialog object is kept between uses and only its window is created again; a window that
    // is still open is left as it is.
    if (RenameDialog == nullptr)
        RenameDialog = new TEditMatrixNameDialog(this, qv::dlg::MatrixName);
    if (!RenameDialog->IsWindow())
        RenameDialog->Create();
}

void TMatricesPage::BNClickedEditFunctions() {
    // The document counts as modified once the manager is opened, whether or not anything is
    // changed there.
    if (Hub != nullptr) {
        Hub->SetDocumentModified();
        Hub->CmOpenFunctionManager();
    }
}

void TMatricesPage::BNClickedEditVariables() {
    if (Hub != nullptr) {
        Hub->SetDocumentModified();
        Hub->CmOpenVariableManager();
    }
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
}

void TMatricesPage::BNClickedHelp() {
    if (App != nullptr)
        App->CallContextHelp(19509);
}

void TMatricesPage::DestroyAllDialogs() {
    if (RenameDialog == nullptr)
        return;
    // Its own code may be inside a step (a box) that let in the command closing it.
    RenameDialog->Destroy();
    // The member is null from here on, so the next rename makes a new dialog and the destructor
    // does not delete this one a second time.
    DeleteWindowLater(std::exchange(RenameDialog, nullptr));
}

int TMatricesPage::SetActive(TNotify& notify) {
    const int result = TToolPage::SetActive(notify);
    // An error dialog left open from elsewhere is closed when the page comes to the front.
    if (App != nullptr)
        App->CloseErrorDialog();
    return result;
}

int TMatricesPage::Apply(TNotify& notify) {
    // A refused cell makes the page answer that it is invalid, which keeps the sheet open; the
    // base class applies only after the matrix is stored.
    if (!SaveChanges())
        return PSNRET_INVALID;
    return TToolPage::Apply(notify);
}
