// TGraphDataPage: the Points page of the Graph Setup sheet. It edits the data sets of the
// scratch graph: named sets of points typed into a grid of five rows that scrolls over the
// set, loaded from data point files or saved to them, and checks them before a graph is
// built. Every coordinate is kept as the text typed; a text is evaluated when it is entered
// only to refuse what is not a real number. A set with a z text is a 3-D set, and all sets
// of a 3-D graph share their x texts.
//
// The grid is a TPointGrid: its cells are indexed 0 to 4 (x of rows 1..5), 5 to 9 (y of
// rows 1..5) and 10 (the set's z).
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "numerics/complex.h"
#include "numerics/dynamicarray.h"
#include "numerics/textpoint.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "worksheet/pointgrid.h"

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

class TGraphDataPage : public TGraphSetupPage, public TPointGrid {
public:
    static constexpr int DialogId = qv::dlg::SetupPoints;
    static constexpr int NumEdits = 2 * NumRows + 1;
    static constexpr int ZEdit = 2 * NumRows;

    TGraphDataPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TGraphDataPage() override;

    int VisitedFlag() const override { return GraphData::DataPage; }
    void UpdatePage() override;
    void ApplyChanges() override;
    bool KillActive(TNotify& notify) override;

    // Checks the data sets of `graph` (Next, and the Graphs page's check).
    bool CheckData(GraphData* graph);
    // Hides the "3D Data" box and the z controls (true), or shows them.
    void Hide3DControls(bool hide);

    // For the rename dialog.
    std::string GetCurSetName() const;
    bool DataSetExists(const char* name) const;
    // Renames the shown set; false when the name is refused (reported).
    bool EditCurSetName(const char* name);

    // Writes the shown set to a data point file: "" when it was written, else what the user
    // is told (qv::tools::SaveDataPoints).
    std::string SaveDataPoints(const std::string& path);

    // The grid's cells, for tests.
    TGraphDataEdit* GetEdit(int index) const { return Edits[index]; }
    TGraphDataEdit* GetEdit(int row, bool x) const;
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
    void BNClickedFirst() { ScrollToFirst(); }
    void BNClickedLast() { ScrollToLast(); }
    void BNClickedNextSet();
    void BNClickedPrevSet();
    void BNClickedZCheckBox();
    void CBNSelchangeSetName();
    void SetFocusPointClicked(int id) { RowButtonClicked(id); }
    void SaveValue(int id) { CellLostFocus(id); }
    void SetValueEditBox(int id) { CellGotFocus(id); }
    void ValueEditBoxChange(int id) { CellChanged(id); }

protected:
    void SetupWindow() override;
    int PrevPageId() const override { return qv::graphsetup::GraphsPage; }
    int NextPageId() const override { return qv::graphsetup::TypesPage; }
    bool CheckBeforeNext() override { return CheckData(Temp()); }

    // The grid's points: the shown set of the scratch graph.
    TWindow* GridWindow() override { return this; }
    Parser* GridParser() override { return GetParser(); }
    int GridCaption() const override { return qv::str::GraphingUtility; }
    bool HasShownSet() const override { return ShownSet() != nullptr; }
    int HighestPoint() const override;
    const std::string* StoredText(int index) const override;
    void StoreCell(int index, const char* text) override;
    void CellTyped() override { DataChanged(); }
    bool GridLoaded() const override { return PageLoaded; }
    void GridButtonsChanged() override { EnableButtons(); }
    void PointCountChanged() override { SetNumberPoints(); }
    void CellRefused() override;

private:
    StrDataPnts* ShownSet() const;
    bool Is3DGraph() const;

    // Graphs and data sets must exist; each refuses with its message.
    bool IsGraphs();
    // Graphs exist and the graph may take data sets; the cell being typed in is entered.
    bool MayAddData();
    bool IsDataSets();
    bool IsFocusPoint();

    void LoadDataSetList();
    void LoadDataSet();
    void ClearPage();
    void SetNumberPoints();
    void ShowZControls();
    void HideZData(bool hide);
    void ChangeSetIndex(int row);
    void ResetTitles();
    std::string GetNewSetName() const;
    StrDataPnts* AddDataSet(const std::string& name);
    StrDataPnts* FindSet(const std::string& name) const;

    void PutX(const char* text, int point);
    void SetPointInFocus(int index);

    void EnableButtons();
    void EnableSetButtons();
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
    bool PageLoaded = false;
    const StrDataPnts* Shown = nullptr; // compared with the scratch graph's set, never used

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
