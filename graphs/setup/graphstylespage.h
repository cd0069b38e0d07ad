// TGraphStylesPage: the last page of the Graph Setup sheet. It sets the line width (1 to
// 10) of each function and data set of a 2-D graph, or of all lines of the chosen line's
// kind at once, and its Finish button builds the graph, applies the sheet and closes it.
// A 3-D graph shows the width-2 sample in black and offers no choice.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

#include <array>

class TCheckBox;
class TColor;
class TColorButton;
class TComboBox;

class TGraphStylesPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupStyles;
    static constexpr int MaxWidth = 10;

    TGraphStylesPage(TPropertySheet* sheet, TWorksheetHub* hub);

    int VisitedFlag() const override { return GraphData::StylesPage; }
    void UpdatePage() override;
    void ApplyChanges() override;

    int GetLineWidth() const { return LineWidth; }
    // The width whose sample is shown, 0 when none is.
    int GetShownSample() const;

    // Handlers (the response table's).
    void BNClickedLineChange() { UpdateLineWidth(false); }
    void BNClickedFinish();
    void BNClickedApplyToAll();
    bool UDNLineThicknessUpDown(TNmUpDown& notify);

protected:
    void SetupWindow() override;
    int PrevPageId() const override { return qv::graphsetup::ColorsPage; }

private:
    void InsertLineNames();
    // Stores the page's width into the selected line (true) or reads the line's width.
    void UpdateLineWidth(bool store);
    void SetLineWidth(int width, TColor color);
    void ClearLineWidth();
    void EnableControls(bool enable);

    int LineWidth = 1;
    TComboBox* Lines;
    TCheckBox* ApplyToAll;
    std::array<TColorButton*, MaxWidth> Samples{};

    DECLARE_RESPONSE_TABLE(TGraphStylesPage);
};
