// TGraphColorsPage: the Colors page of the Graph Setup sheet. It shows the sixteen colours
// of the graph being edited as swatches, changes each through the colour dialog, sets the
// line colour of each function and data set of a 2-D graph, and loads or saves the colour
// set that new graphs take. For a 3-D graph its last button reads "Finish" and builds,
// applies and closes the sheet.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

#include <array>

class TButton;
class TColor;
class TColorButton;
class TComboBox;
class TStatic;

class TGraphColorsPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupColors;
    static constexpr int NumGraphColors = 16;

    TGraphColorsPage(TPropertySheet* sheet, TWorksheetHub* hub);

    int VisitedFlag() const override { return GraphData::ColorsPage; }
    void UpdatePage() override;
    void ApplyChanges() override;

    TColorButton* GetLineSwatch() const { return LineSwatch; }
    TColorButton* GetGraphSwatch(int id) const;

    // Handlers (the response table's).
    void CmBtnClickedGraphColor(int id);
    void CmBtnClickedLineColor();
    void BNClickedLineColorChange() { UpdateLineColors(); }
    void CmBtnClickedSetDefaultColors();
    void CmBtnClickedSaveDefaultColors();
    void BNClickedFinish();

protected:
    int PrevPageId() const override { return qv::graphsetup::LabelsPage; }

private:
    void UpdateGraphColors();
    void UpdateLineColors();
    void SetLineColor(TColor color);
    void SetDefaultLineColor(int n);
    void InsertLineNames();
    void Hide3DGraphColors(bool hide);
    bool GetNewColor(TColor& color);

    std::array<TColorButton*, NumGraphColors> Swatches{};
    std::array<TStatic*, 4> MeshLabels{};
    TStatic* LineLabel;
    TComboBox* Lines;
    TColorButton* LineSwatch;
    TButton* NextButton;

    DECLARE_RESPONSE_TABLE(TGraphColorsPage);
};
