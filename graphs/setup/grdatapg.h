// TGraphDataPage: the Points page of the Graph Setup sheet. It edits the data sets of the
// scratch graph: named sets of points typed into a grid of five rows that scrolls over the
// set, loaded from data point files or saved to them, and checks them before a graph is
// built. Every coordinate is kept as the text typed; a text is evaluated when it is entered
// only to refuse what is not a real number. A set with a z text is a 3-D set, and all sets
// of a 3-D graph share their x texts.
//
// Rows are numbered 1 to 5 from the top; row r shows point top + r - 1. The grid's edits are
// indexed 0 to 4 (x of rows 1..5), 5 to 9 (y of rows 1..5) and 10 (the set's z).
#pragma once

#include "complex.h"
#include "documenthub.h"
#include "dynarray.h"
#include "graphsetuppage.h"
#include "strpoint.h"

#include <array>
#include <string>

class TButton;
class TCheckBox;
class TComboBox;
class TEditSetNameDialog;
class TGraphDataEdit;
class TRadioButton;
class TStatic;
class TUpDown;

class TGraphDataPage : public TGraphSetupPage, public TPointGridKeys {
public:
    static constexpr int DialogId = 24850;
    static constexpr int NumRows = 5;
    static constexpr int NumEdits = 2 * NumRows + 1;
    static constexpr int ZEdit = 2 * NumRows;

    TGraphDataPage(TPropertySheet* sheet, TZentorComLineWindow* hub);
    ~TGraphDataPage() override;

    int VisitedFlag() const override { return GraphData::DataPage; }
    void UpdatePage() override;
    void ApplyChanges() override;
    bool KillActive(TNotify& notify) override;

    // Checks the data sets of `graph` (Next, and the Graphs page's check).
    bool CheckData(GraphData* graph);
    // Hides the "3D Data" box and the z controls (true), or shows them.
    void Hide3DControls(bool hide);

    // The keys of the grid (also reached through the application's key pre-filter).
    bool IsFocusInDataCtrl() override { return InDataCtrl; }
    void ExecuteDownArrow() override;
    void ExecuteRightArrow(bool forced) override;
    void ExecuteUpArrow();
    void ExecuteLeftArrow();

    // For the rename dialog.
    std::string GetCurSetName() const;
    bool DataSetExists(const char* name) const;
    // Renames the shown set; false when the name is refused (reported).
    bool EditCurSetName(const char* name);

    // Writes the shown set to a data point file: 0, or the errno value of the failed step.
    int SaveDataPoints(const std::string& path);

    // The grid's state, for the sheet and for tests.
    int GetTopIndex() const { return Top; }
    int GetFocusRow() const { return FocusPoint ? FocusRow : 0; }
    TGraphDataEdit* GetEdit(int index) const { return Edits[index]; }
    TGraphDataEdit* GetEdit(int row, bool x) const;
    std::string GetPointCaption(int row) const;
    TEditSetNameDialog* GetSetNameDialog() const { return SetNameDialog; }

    // Handlers (the response table's).
    bool EvPointsUpDown(TNmUpDown& notify);
    void BNClickedAddDataSet();
    void BNClickedRemoveDataSet();
    void BNClickedEditDataSetName();
    void BNClickedInsertPoint();
    void BNClickedDeletePoint();
    void BNClickedClearPoints();
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedFirst();
    void BNClickedLast();
    void BNClickedNextSet();
    void BNClickedPrevSet();
    void BNClickedZCheckBox();
    void CBNSelchangeSetName();
    void SetFocusPointClicked(int id);
    void SaveValue(int id);
    void SetValueEditBox(int id);
    void ValueEditBoxChange(int id);

protected:
    void SetupWindow() override;
    int PrevPageId() const override { return qv::graphsetup::GraphsPage; }
    int NextPageId() const override { return qv::graphsetup::TypesPage; }
    bool CheckBeforeNext() override { return CheckData(Temp()); }

private:
    StrDataPnts* ShownSet() const;
    int EditIndexOfId(int id) const;
    int EditIndex(const TGraphDataEdit* edit) const;
    static int RowOfEdit(int index) { return index % NumRows + 1; }
    static bool IsXEdit(int index) { return index < NumRows; }
    const std::string* StoredText(int index) const;
    bool Is3DGraph() const;

    // Graphs and data sets must exist; each refuses with its message.
    bool IsGraphs();
    bool IsDataSets();
    bool IsFocusPoint();

    void LoadDataSetList();
    void LoadDataSet();
    void ClearPage();
    void SetDataPoints();
    void SetPointText();
    void SetNumberPoints();
    void ShowZControls();
    void HideZData(bool hide);
    void ChangeSetIndex(int row);
    void ResetTitles();
    std::string GetNewSetName() const;
    StrDataPnts* AddDataSet(const std::string& name);
    StrDataPnts* FindSet(const std::string& name) const;

    bool ScrollBy(int delta);
    bool IncrementData(bool down);
    void FocusEdit(int row, bool x, bool caretAtEnd);

    // Evaluates a coordinate text; false (reported) when it is not a real number.
    bool EvaluateEntry(const std::string& text);
    bool GetDataPoint(int index);
    void PutX(const char* text, int point);
    bool AnyError() const;
    void FocusFirstError();
    void SetFocusPoint(int row);
    void RefreshFocusPoint();
    void ClearFocusPoint();
    void SetPointInFocus(int index);

    void EnableButtons();
    void EnableSetButtons();
    void EnableFirstLastButtons();
    void EnableDataBoxes(bool enable);
    void DataChanged();

    // Loading and merging a data point file.
    void AddData(DynArray<StrPoint, 10>& points, int kind, const std::string& name);
    void CreateNewDataSet(DynArray<StrPoint, 10>& points, const std::string& name);
    void AddDataPoints(DynArray<StrPoint, 10>& points, int start);
    void ChangeSetName(const std::string& name);
    // The checks of one data set; the point that failed is remembered for the focus.
    bool CheckDataSet(GraphData& graph, StrDataPnts& set, int& failedPoint);
    bool Check3DSets(GraphData& graph);
    bool ComputeValue(const std::string& text, Complex& value);
    // Selects this page and shows a refusal naming one or two sets.
    bool Refuse(int id, const char* first, const char* second = nullptr);

    bool Show3D;
    bool Forced3D = false;
    int Top = 0;
    int Position = 0;
    bool FocusPoint = false;
    int FocusRow = 0;
    int CurrentEdit = -1;
    bool InDataCtrl = false;
    bool PageLoaded = false;
    bool RefreshAllowed = true;
    const StrDataPnts* Shown = nullptr; // compared with the scratch graph's set, never used
    std::array<bool, NumEdits> ErrorFlags{};

    std::array<TGraphDataEdit*, NumEdits> Edits{};
    std::array<TRadioButton*, NumRows> PointButtons{};
    TComboBox* SetNames;
    TUpDown* UpDown;
    TButton* AddSet;
    TButton* EditSetName;
    TButton* RemoveSet;
    TButton* LoadFile;
    TButton* SaveFile;
    TButton* Insert;
    TButton* Delete;
    TButton* Clear;
    TButton* First;
    TButton* Last;
    TButton* PrevSet;
    TButton* NextSet;
    TStatic* Count;
    TStatic* ZLabel;
    TCheckBox* ZCheckBox;
    TEditSetNameDialog* SetNameDialog = nullptr;

    DECLARE_RESPONSE_TABLE(TGraphDataPage);
};
