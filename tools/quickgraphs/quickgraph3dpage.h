// TQuickGraph3DFunctionPage: the quick 3-D graph page, the second page of the document's
// quick graph sheet. The user picks a document function of two or more variables, the
// variables that run along the x and z axes with their ranges and numbers of points, and
// how the surface is drawn (the 3-D type digit word: mesh, shaded, contours, zones, hidden
// lines, projection, bar or surface). Graph F(x) puts the function into a 3-D graph
// definition of the document and shows it; the graph window evaluates the grid and lists
// the points that fail in the page's error list.
#pragma once

#include "tools/quickgraphs/quickgraphpage.h"

#include <array>

class TRadioButton;

class TQuickGraph3DFunctionPage : public TQuickGraphPage {
public:
    TQuickGraph3DFunctionPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                              const char* title, TResId pageId, TModule* module,
                              const char* function);

    void HideAdvancedControls(bool hide) override;
    unsigned long Get3DGraphType() const { return Type3D; }
    // The word into the page and its buttons.
    void Set3DGraphType(unsigned long word);

    // Handlers.
    void BNClickedGraphAnswer() override;
    void BNClickedOption(int digit);
    void BNClickedMeshCheckBox() { BNClickedOption(1); }
    void BNClickedShadedCheckBox() { BNClickedOption(2); }
    void BNClickedContoursCheckBox() { BNClickedOption(3); }
    void BNClickedZonesCheckBox() { BNClickedOption(4); }
    void BNClickedHiddenlinesCheckBox() { BNClickedOption(5); }
    void BNClickedProjectionCheckBox() { BNClickedOption(6); }
    void BNClickedBarTypeRadioButton() { BNClickedOption(-1); }
    void BNClickedSurfaceTypeRadioButton() { BNClickedOption(-2); }
    void CBNExpressionSetfocus();

protected:
    void SetupWindow() override;
    void GetComputationData() override;
    TQuickGraphPage* Sibling() const override;
    void UpdateFunComboBox(int select, bool refresh) override;
    void ClearAnswer() override;

private:
    // The primary variable runs along x, the secondary one along z.
    static constexpr TVarType XList = PrimaryList;
    static constexpr TVarType ZList = SecondaryList;
    void SetComputationData();
    void UpdateVarList(const std::string& text, TVarType which) override;
    TStoredInputs StoredInputs(ToolParameters& parameters) const override;
    void DropComputedValues() override;
    void KeepGraphType(unsigned long type, bool noGraph) override { Type3D = type; }
    bool GraphHasType(const GraphData& graph, unsigned long type) const override;
    void ApplyGraphType(GraphData& graph, unsigned long type) override;
    // Reads one axis's range into its variable; false (stop) on a refusal.
    bool ReadAxis(int which, const std::string& name, qv::tools::ComputationVariable& variable);
    bool GetAndCheckGraphParameters(const std::string& function, const std::string& name,
                                    int which);
    bool CheckGraphValues(int index, const std::string& x, const std::string& z);

    std::array<TCheckBox*, 6> OptionBoxes;
    TRadioButton* BarButton;
    TRadioButton* SurfaceButton;
    unsigned long Type3D = 1111;
    int FocusCount = 0;

    qv::tools::ComputationVariable XVariable, ZVariable;

    DECLARE_RESPONSE_TABLE(TQuickGraph3DFunctionPage);
};
