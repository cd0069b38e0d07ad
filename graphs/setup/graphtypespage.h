// TGraphTypesPage: the Types page of the Graph Setup sheet. For a 2-D graph it chooses the
// chart type, refused when the graph's functions and data sets do not suit it; for a 3-D
// graph the display options (surface or bars, mesh, shading, contours, zones, hidden
// lines, projection). Only the group that fits the scratch graph is enabled.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

#include <array>

class TCheckBox;
class TRadioButton;

class TGraphTypesPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupTypes;

    TGraphTypesPage(TPropertySheet* sheet, TWorksheetHub* hub);

    int VisitedFlag() const override { return GraphData::TypesPage; }
    void UpdatePage() override;
    void ApplyChanges() override;
    // True when the graph's chart type suits its functions and data sets.
    bool CheckData(GraphData* graph);

    // Handlers (the response table's).
    void Notify2DTypeChange();
    void Notify3DTypeChange();

protected:
    int PrevPageId() const override;
    int NextPageId() const override { return qv::graphsetup::LabelsPage; }
    bool CheckBeforeNext() override { return CheckData(Temp()); }

private:
    // The chart type of the first checked button, in the order the page examines them;
    // 0 when none is checked. `except` skips the buttons of that type.
    int CheckedType(int except) const;

    // The 2-D buttons with their chart types, in the order they are examined.
    std::array<std::pair<TRadioButton*, int>, 13> Types2D;
    TRadioButton* Surface;
    TRadioButton* Bars;
    // Mesh, Shaded, Contours, Zones, Hidden Lines, Projection: 3-D digits 1 to 6.
    std::array<TCheckBox*, 6> Options3D;

    DECLARE_RESPONSE_TABLE(TGraphTypesPage);
};
