// TQuickGraphFunctionPage: the quick 2-D graph page, the first page of the document's quick
// graph sheet. The user picks a document function or types an expression, names the
// primary variable that runs along the x axis with its range and number of points, may
// name a secondary variable with up to 10 values for a family of curves, and picks one of
// twelve chart types. Graph F(x) builds a 2-D graph definition of the document and shows it
// (quickgraph2dpage_build.cpp): a document function alone goes in as a function that the graph
// window evaluates; a typed expression and every family are tabulated by the page into
// point sets. A family can then be played back in the graph window as a simulation.
#pragma once

#include "tools/quickgraphs/quickgraphpage.h"

#include <array>
#include <vector>

class TRadioButton;

class TQuickGraphFunctionPage : public TQuickGraphPage {
public:
    TQuickGraphFunctionPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                            const char* title, TResId pageId, TModule* module,
                            const char* function);

    void AppendToFunction(const char* text) override { AppendToQuickGraphFunction(text); }
    void AppendToQuickGraphFunction(const char* text);
    void HideAdvancedControls(bool hide) override;
    void SetGraphChanged() override { InputChanged(); }
    void SetAutoPointsFlag(bool on);

    int GetGraphType() const { return GraphType; }
    // The table of the last computed expression: x values and y values (1e308 marks a hole).
    const std::vector<long double>& GetXTable() const { return XTable; }
    const std::vector<long double>& GetYTable() const { return YTable; }
    bool IsFamily() const { return Family; }
    bool IsSimulationReady() const { return SimulationReady; }

    // Handlers.
    void BNClickedGraphAnswer() override;
    void BNClickedSimulate();
    void BNClickedSlower();
    void BNClickedFaster();
    void BNClickedClearVariable2Button();
    void BNClickedGraphDataButton();
    void BNClickedAutoPoints();
    void BNClickedTypeButton(int code);
    void BNClickedPlotRadioButton() { BNClickedTypeButton(1); }
    void BNClickedBarRadioButton() { BNClickedTypeButton(2); }
    void BNClickedStackingBarRadioButton() { BNClickedTypeButton(4); }
    void BNClickedAreaRadioButton() { BNClickedTypeButton(5); }
    void BNClickedHiLoRadioButton() { BNClickedTypeButton(6); }
    void BNClickedHiLoOpenCloseRadioButton() { BNClickedTypeButton(7); }
    void BNClickedCandleRadioButton() { BNClickedTypeButton(8); }
    void BNClickedPolarRadioButton() { BNClickedTypeButton(9); }
    void BNClickedRadarRadioButton() { BNClickedTypeButton(10); }
    void BNClickedRadarFilledRadioButton() { BNClickedTypeButton(11); }
    void BNClickedScatterRadioButton() { BNClickedTypeButton(13); }
    void BNClickedLineRadioButton() { BNClickedTypeButton(14); }
    void EditStartValueChange();
    void EditEndValueChange();
    bool CanClose() override;

    // The chart type `code` into the page and its buttons (none selected for a code without
    // a button).
    void Set2DGraphType(int code);
    // Whether the page graph's point sets suit chart type `code`; a refusal says why.
    bool CheckGraphType(int code);
    // The number of points proposed for the span of the start and end values.
    static int ProposedPoints(long double start, long double end);

protected:
    void SetupWindow() override;
    void GetComputationData() override;
    TQuickGraphPage* Sibling() const override;
    void UpdateFunComboBox(int select, bool refresh) override;
    void ClearAnswer() override;

private:
    void SetComputationData();
    void UpdateVarList(const std::string& text, TVarType which) override;
    void ExpressionChosen() override;
    TStoredInputs StoredInputs(ToolParameters& parameters) const override;
    void DropComputedValues() override;
    void OptimizeNumPoints();
    void KeepGraphType(unsigned long type, bool noGraph) override;
    bool GraphHasType(const GraphData& graph, unsigned long type) const override;
    bool GraphTakesType(unsigned long type) override;
    void ApplyGraphType(GraphData& graph, unsigned long type) override;
    void HideControls(bool computing);
    void HideSimControls(bool simulating);
    bool SimulateDataComplete() const;

    // The build (quickgraph2dpage_build.cpp).
    bool ComputeGraphValues();
    void ComputeTable(int equation, ::Variable* variable, bool twoValued);
    void InsertVarValues(::Variable& variable, bool twoValued);
    void InsertFunValues(int equation, ::Variable& variable, bool twoValued);
    // A refusal of the checks of the primary (1) or secondary (2) variable, reported.
    bool GetAndCheckGraphParameters(const std::string& text, const std::optional<std::string>& name,
                                    int which);
    bool FillTarget(GraphData& target, int index, const std::string& functionText,
                    const std::optional<std::string>& secondary);

    std::array<TRadioButton*, 12> TypeButtons;
    TCheckBox* AutoPointsBox;
    TButton* SimulateButton;
    TButton* SlowerButton;
    TButton* FasterButton;

    int GraphType = 14;
    bool AutoPoints = false;
    bool Family = false;
    bool SimulationReady = false;
    bool Simulating = false;
    bool ImaginarySeen = false;
    bool ImaginaryLarge = false;
    unsigned long SimulationGraphNumber = 0; // the graph simulated, 0 for none
    std::vector<long double> XTable, YTable;

    // The running build.
    qv::tools::ComputationVariable PrimaryVariable, SecondaryVariable;
    std::string BuildText;
    std::optional<std::string> BuildPrimary, BuildSecondary;

    DECLARE_RESPONSE_TABLE(TQuickGraphFunctionPage);
};
