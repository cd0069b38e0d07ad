// TMatricesPage: the Matrices page of a document's math tools sheet. The document's named
// matrices and vectors (a vector is a matrix of one column) are edited one at a time in a
// grid of 10 by 10 cells, each holding a text the document's parser evaluates to a real
// number; the page writes the edited matrix back into the document when the user moves
// on. Its lower band computes with them: sums, products, inverses and the other
// operations, and linear systems A x = b (matricespage_operations.cpp).
#pragma once

#include "numerics/complex.h"
#include "numerics/textmatrix.h"
#include "resources/datatoolsids.h"
#include "worksheet/toolpage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TEditMatrixNameDialog;
class TGroupBox;
class TListBox;
class TRadioButton;
class TStatic;
class TUpDown;
class TZentorApp;
class TWorksheetHub;
class TZentorMathEditorWindow;
struct TNmUpDown;

class TMatricesPage : public TToolPage {
public:
    static constexpr int DialogId = qv::dlg::Matrices;
    static constexpr int PageId = 1034;
    static constexpr int Size = QvdMatrix::MaxSize;

    enum eOperation {
        Add = 0,
        Subtract,
        Multiply,
        Scalar,
        Inverse,
        Transpose,
        Cofactor,
        Adjugate,
        Trace,
        Rank,
        LUDecomp,
        Determinant,
        LinearSolve,
    };

    TMatricesPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TMatricesPage() override;

    int SetActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;

    // Replaces the text of the cell that last had the focus (the managers' Copy).
    void InsertFunction(const char* text);
    void AppendToFunction(const char* text) override { InsertFunction(text); }
    void DestroyAllDialogs() override;
    bool IsComputing() const override { return Computing; }

    // Names.
    const char* GetSelMatrixName();
    bool MatrixExists(const char* name) const;
    void UpdateMatrixName(const char* oldName, const char* newName);
    const char* GetMatrixName(int index);
    const char* GetVectorName(int index);

    // The grid and the document's matrices.
    bool SaveChanges();
    bool SetMatrix(int index);
    bool SetMatrix(const char* name);
    void AddMatrix(int rows, int cols, bool unique);
    void AddMatrix(const QvdMatrix& matrix, bool unique);
    QvdMatrix* GetQvdMatrix(const char* name);
    void SetMatrixEditArray();
    void ClearCurCell();
    void SetDirty();
    bool IsDirty() const { return Changed; }
    const QvdMatrix& GetWorkingMatrix() const { return Working; }
    int GetPrecision() const { return Precision; }
    bool IsFractionalFormat() const { return Fractions; }
    // The edit of cell (row, column), both from 0.
    TEdit* GetCell(int row, int col) const { return Cells[row][col]; }
    TListBox* GetMatrixList() const { return MatrixList; }
    TEditMatrixNameDialog* GetRenameDialog() const { return RenameDialog; }

    // Evaluation of cell texts through the document's parser.
    bool GetValue(const char* text, long double& value, bool fraction, std::string* answer);
    std::string GetAnswerStr(long double value);
    bool GetMatrixValue(TEdit* edit, long double& value);
    bool GetMatrixValue(const char* text, long double& value, TEdit* edit);

    // Handlers of the grid and the list (the response table's).
    void CellChange(int id);
    void CellSetFocus(int id);
    void CellKillFocus(int id);
    void ENChangeCurCellEdit();
    void ENSetfocusCurCellEdit() { CurCellEditFocused = true; }
    void ENKillfocusCurCellEdit() { CurCellEditFocused = false; }
    bool UDNRowsDeltapos(TNmUpDown& notify);
    bool UDNColsDeltapos(TNmUpDown& notify);
    // A number typed into Rows or Columns sizes the matrix as the arrows do; a text that is
    // no size from 1 to Size gives way to the size when the edit is left.
    void ENChangeRows();
    void ENChangeCols();
    void ENKillfocusShape();
    bool UDNPrecisionUpDown(TNmUpDown& notify);
    void BNClickedAddMatrix();
    void BNClickedEditMatrix();
    void BNClickedRemoveMatrix();
    void BNClickedFractionCheckBox();
    void BNClickedEditFunctions();
    void BNClickedEditVariables();
    void BNClickedHelp();
    void BNClickedStop() {}
    void LBNSelchangeMatrix();
    void LBNDblclkMatrix() { BNClickedEditMatrix(); }

    // Handlers of the band of operations.
    void BNClickedMatrixMathRadioButton();
    void BNClickedLinearSolverRadioButton();
    void CBNSelchangeOperation();
    void CBNSelchangeMatrix1();
    void CBNSelchangeMatrix2();
    void BNClickedCompute();
    void BNClickedCopyAnswer();
    void BNClickedCopyMatrix();
    std::string GetAnswerText() const;

protected:
    void SetupWindow() override;

private:
    // The cell of a grid edit id: row and column from 0; false for another id.
    static bool CellOfId(int id, int& row, int& col);
    static int IdOfCell(int row, int col);

    TZentorMathEditorWindow* GetEditor() const;
    std::vector<QvdMatrix>* Matrices() const;
    int Message(int textId, unsigned flags, const char* text = nullptr);
    void Play(const char* wave);

    void SetupMatrices();
    // Lists the name in the list and the combo boxes, with `vector` in the vector box too,
    // leaving the list's width to the caller.
    void ListMatrixName(const char* name, bool vector);
    // Lists the name of a matrix of `cols` columns and fits the list's width to it.
    void AddMatrixName(const char* name, int cols);
    void DelMatrixName(const char* name);
    void SetUniqueMatrixName();
    void SetCurCellText(int row, int col);
    void UpdateMatrixEditValues();
    void ConvertMatrixEditValue(int row, int col);
    void HideRowsAndCols(bool moveUpDowns);
    // The working matrix takes `rows` by `cols` cells (each 1 to Size).
    void ChangeShape(int rows, int cols);
    void FollowShapeInName();
    void SetMatrixGroupBoxText();
    void SetListExtent();

    // The band of operations.
    void Compute(int a, int b, int v, int op);
    bool CheckMatrices(QvdMatrix* a, QvdMatrix* b, eOperation op);
    bool CheckMatrixValues(QvdMatrix* matrix);
    const char* GetEditValue(TEdit* edit);
    bool CheckPrecision();
    bool EvaluateMatrix(QvdMatrix& matrix);
    void EvaluateOperand(QvdMatrix& matrix);
    void SetOperationName(QvdMatrix* result, const char* first, const char* second, eOperation op);
    void AddResult(QvdMatrix& result);
    void SolveLinearSystem(QvdMatrix* a, int v);
    void LUDecomposition(QvdMatrix* a);
    void SetAnswerLabel(int stringId);
    void InsertInEditor(const std::string& text);

    TZentorApp* App;
    TWorksheetHub* Hub;
    QvdMatrix Working;
    int Rows = Size;
    int Cols = Size;
    int Precision = 9;
    bool Fractions = false;
    bool Changed = false;
    bool Notifications = true;
    bool CurCellEditFocused = false;
    bool MatrixMath = true;
    bool Computing = false;
    int CurRow = -1;
    int CurCol = -1;
    TEdit* LastFocused = nullptr;
    int SelectedIndex = 0;
    int RememberedOperation = -1;
    std::string NameBuffer;
    std::string AnswerBuffer;
    std::optional<std::string> ScalarBuffer;
    TEditMatrixNameDialog* RenameDialog = nullptr;

    std::array<std::array<TEdit*, Size>, Size> Cells{};
    std::array<TStatic*, Size> RowLabels{};
    std::array<TStatic*, Size> ColLabels{};
    TGroupBox* DefinitionBox;
    TStatic* RowIndicator;
    TStatic* ColIndicator;
    TEdit* CurCellEdit;
    TEdit* RowsEdit;
    TUpDown* RowsUpDown;
    TEdit* ColsEdit;
    TUpDown* ColsUpDown;
    TCheckBox* FractionBox;
    TListBox* MatrixList;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;
    TRadioButton* MatrixMathButton;
    TRadioButton* LinearSolverButton;
    TComboBox* MatrixACombo;
    TComboBox* OperationCombo;
    TStatic* MatrixBLabel;
    TComboBox* MatrixBCombo;
    TEdit* ScalarEdit;
    TStatic* AnswerLabel;
    TStatic* AnswerVectorLabel;
    TStatic* VectorBLabel;
    TComboBox* VectorCombo;
    TButton* Stop;
    TButton* InsertAns;

    DECLARE_RESPONSE_TABLE(TMatricesPage);
};
