// TGraphVariablesPage: the Variables page of the Graph Setup sheet. It chooses the axis
// variables of the graph: the variable stepped along the x axis and, for a 3-D graph, the
// one along the z axis, each with its limits and number of points, among the variables
// all the graph's functions have in common. Its check is the one the Graphs page runs on
// a graph's variables before the graph is built.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

#include <array>
#include <optional>
#include <string>

class TButton;
class TComboBox;
class TEdit;
class TListBox;

class TGraphVariablesPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupVariables;

    TGraphVariablesPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TGraphVariablesPage() override;

    int VisitedFlag() const override { return GraphData::VariablesPage; }
    void UpdatePage() override;
    void ApplyChanges() override;
    int Apply(TNotify& notify) override;
    // True when the graph's variables allow a graph; may ask and define.
    bool CheckData(GraphData* graph);
    // Picks axis variables for a graph that has none.
    void PrePickXAxisVar(GraphData* graph);

    // Handlers (the response table's).
    void CBNSelchangeXAxisVar();
    void CBNSelchangeZAxisVar();
    void BNClickedClearZAxis();
    // The page's own Variables Manager.
    void BNClickedVarMgr();
    // Offers a Variables Manager, modal, for an undefined parameter of the graph.
    bool DefineParameter(const std::string& name);
    void DestroyAllDialogs() override;
    TWindow* GetOwnVariableManager() const { return VariableManager; }
    void TrackXLow() { TrackChange(XLow); }
    void TrackXHigh() { TrackChange(XHigh); }
    void TrackXPoints() { TrackChange(XPoints); }
    void TrackZLow() { TrackChange(ZLow); }
    void TrackZHigh() { TrackChange(ZHigh); }
    void TrackZPoints() { TrackChange(ZPoints); }
    void GetXAxisVarLowLimit() { TakeLimit(XLow); }
    void GetXAxisVarUpperLimit() { TakeLimit(XHigh); }
    void GetXAxisVarNumPoints() { TakePoints(XPoints); }
    void GetZAxisVarLowLimit() { TakeLimit(ZLow); }
    void GetZAxisVarUpperLimit() { TakeLimit(ZHigh); }
    void GetZAxisVarNumPoints() { TakePoints(ZPoints); }

protected:
    int PrevPageId() const override { return qv::graphsetup::FunctionsPage; }
    int NextPageId() const override { return qv::graphsetup::TypesPage; }
    bool CheckBeforeNext() override { return CheckData(Temp()); }

private:
    // The eight texts: axis variable name, lower limit, upper limit, number of points.
    enum Field { XName, XLow, XHigh, XPoints, ZName, ZLow, ZHigh, ZPoints, FieldCount };
    using Text = std::optional<std::string>;

    static bool IsZ(Field field) { return field >= ZName; }
    TEdit* EditOf(Field field) const;
    Variable* AxisVariable(Field field) const;
    void LoadFunToGraphListBox();
    void LoadCommonVariables();
    void ClearXAxisVar();
    void ClearZAxisVar();
    void LoadXVariableOptions();
    void LoadZVariableOptions();
    // Writes an axis row from the scratch graph's variable.
    void ShowRow(bool z);
    void SaveOldParams();
    void SetPageChanged();
    void MarkVariablesChanged();
    void TrackChange(Field field);
    void TakeLimit(Field field);
    void TakePoints(Field field);
    // Starts an entry (steps shared by limits and points); false when nothing is to be done.
    bool BeginEntry(Field field, Text& previous);
    void RefuseEntry(Field field, const Text& previous, bool points);
    // A copy of the document's variable `name` when it has a range, else 1 to 10 in 25 points.
    Variable AxisCandidate(const std::string& name) const;
    void GetXAxisVar(const std::string& name);
    void GetZAxisVar(const std::string& name);
    void ExchangeAxes();
    std::string Selected(TComboBox& combo) const;
    void SelectVariables();
    void FocusAll(Field field);

    TListBox* FunctionsList;
    TListBox* CommonList;
    TWindow* VariableManager = nullptr;
    TComboBox* XCombo;
    TComboBox* ZCombo;
    std::array<TEdit*, FieldCount> Edits{};
    std::array<Text, FieldCount> Texts;
    std::array<Text, FieldCount> Saved;
    bool Updating = true;
    bool PrePick = true;

    DECLARE_RESPONSE_TABLE(TGraphVariablesPage);
};
