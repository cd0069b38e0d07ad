/*
 * Lets the user pick a chart type for a 2-D graph or display options for a 3-D one, working on the
 * scratch graph until ApplyChanges copies the result to the document's graph. UpdatePage turns the
 * scratch graph into button states, and the two notify handlers turn button states back into the
 * scratch graph. A 2-D choice is tried out on the graph and passed through CheckData, which can
 * send it back; the same check guards the Next button. The 3-D options are stored as digits 1 to 7
 * and need no check.
 */
#include "graphs/setup/graphtypespage.h"

#include "platform/owl/button.h"
#include "resources/commonids.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "worksheet/worksheethub.h"

#include <utility>

namespace {

enum : int {
    IdPlot = qv::ctl::graphtype::Plot,
    IdLine = qv::ctl::graphtype::Line,
    IdBar = qv::ctl::graphtype::Bar,
    IdArea = qv::ctl::graphtype::Area,
    IdScatter = qv::ctl::graphtype::Scatter,
    IdStackingBar = qv::ctl::graphtype::StackingBar,
    IdHiLo = qv::ctl::graphtype::HiLo,
    IdHiLoOpenClose = qv::ctl::graphtype::HiLoOpenClose,
    IdCandle = qv::ctl::graphtype::Candle,
    IdPolar = qv::ctl::graphtype::Polar,
    IdRadar = qv::ctl::graphtype::Radar,
    IdRadarFilled = qv::ctl::graphtype::RadarFilled,
    IdPie = qv::ctl::graphtype::Pie,
    IdSurface = qv::ctl::graphtype::Surface,
    IdBars = qv::ctl::graphtype::Bars3D,
    IdMesh = qv::ctl::graphtype::Mesh,
    IdShaded = qv::ctl::graphtype::Shaded,
    IdContours = qv::ctl::graphtype::Contours,
    IdZones = qv::ctl::graphtype::Zones,
    IdHiddenLines = qv::ctl::graphtype::HiddenLines,
    IdProjection = qv::ctl::graphtype::Projection,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};

// The types whose data sets and functions must share one set of x values, with the name
// the refusal gives them.
const char* needsEqualX(int type) {
    // A null result means that the type may be used with separate x values; pie (3) and polar (9)
    // are examples.
    switch (type) {
    case 2:
        return "BAR";
    case 4:
        return "STACKING BAR";
    case 6:
        return "HILO";
    case 7:
        return "HILO OPEN CLOSE";
    case 8:
        return "CANDLE";
    case 10:
        return "RADAR";
    case 11:
        return "RADAR FILLED";
    default:
        return nullptr;
    }
}

} // namespace

DEFINE_RESPONSE_TABLE1(TGraphTypesPage, TGraphSetupPage)
EV_BN_CLICKED(IdPlot, Notify2DTypeChange), EV_BN_CLICKED(IdLine, Notify2DTypeChange),
    EV_BN_CLICKED(IdBar, Notify2DTypeChange), EV_BN_CLICKED(IdArea, Notify2DTypeChange),
    EV_BN_CLICKED(IdScatter, Notify2DTypeChange), EV_BN_CLICKED(IdStackingBar, Notify2DTypeChange),
    EV_BN_CLICKED(IdHiLo, Notify2DTypeChange), EV_BN_CLICKED(IdHiLoOpenClose, Notify2DTypeChange),
    EV_BN_CLICKED(IdCandle, Notify2DTypeChange), EV_BN_CLICKED(IdPolar, Notify2DTypeChange),
    EV_BN_CLICKED(IdRadar, Notify2DTypeChange), EV_BN_CLICKED(IdRadarFilled, Notify2DTypeChange),
    EV_BN_CLICKED(IdPie, Notify2DTypeChange), EV_BN_CLICKED(IdSurface, Notify3DTypeChange),
    EV_BN_CLICKED(IdBars, Notify3DTypeChange), EV_BN_CLICKED(IdMesh, Notify3DTypeChange),
    EV_BN_CLICKED(IdShaded, Notify3DTypeChange), EV_BN_CLICKED(IdContours, Notify3DTypeChange),
    EV_BN_CLICKED(IdZones, Notify3DTypeChange), EV_BN_CLICKED(IdHiddenLines, Notify3DTypeChange),
    EV_BN_CLICKED(IdProjection, Notify3DTypeChange), EV_BN_CLICKED(IdPrev, BNClickedPrev),
    EV_BN_CLICKED(IdNext, BNClickedNext), EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphTypesPage::TGraphTypesPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::TypesPage, 19461),
      Surface(new TRadioButton(this, TResId(IdSurface))),
      Bars(new TRadioButton(this, TResId(IdBars))) {
    // Each button is paired with the number stored in GraphData::Type. The numbers do not follow
    // the button order: Line is 14 and stands second. CheckedType searches in this order, and the
    // list must have as many entries as Types2D.
    const std::pair<int, int> order[] = {
        {IdPlot, 1},   {IdLine, 14},        {IdBar, 2},           {IdStackingBar, 4}, {IdPie, 3},
        {IdArea, 5},   {IdHiLo, 6},         {IdHiLoOpenClose, 7}, {IdCandle, 8},      {IdPolar, 9},
        {IdRadar, 10}, {IdRadarFilled, 11}, {IdScatter, 13}};
    for (std::size_t i = 0; i < Types2D.size(); ++i)
        Types2D[i] = {new TRadioButton(this, TResId(order[i].first)), order[i].second};
    // Position decides the 3-D digit: index 0 (Mesh) is digit 1 and index 5 (Projection) is digit
    // 6. Reordering this list would change the meaning of stored graphs. Digit 7 belongs to the
    // Bars and Surface pair.
    const int options[] = {IdMesh, IdShaded, IdContours, IdZones, IdHiddenLines, IdProjection};
    for (std::size_t i = 0; i < Options3D.size(); ++i)
        Options3D[i] = new TCheckBox(this, TResId(options[i]));
    new TButton(this, TResId(IdPrev));
    new TButton(this, TResId(IdHelp));
    new TButton(this, TResId(IdNext));
}

void TGraphTypesPage::UpdatePage() {
    GraphData* temp = Temp();
    // Everything is unchecked first, so no mark from a previously shown graph survives, even when
    // there is no scratch graph or its kind has changed.
    for (auto& [button, type] : Types2D)
        button->SetCheck(BF_UNCHECKED);
    Surface->SetCheck(BF_UNCHECKED);
    Bars->SetCheck(BF_UNCHECKED);
    for (TCheckBox* box : Options3D)
        box->SetCheck(BF_UNCHECKED);
    // Next leads to the Labels page only where the sheet has one.
    if (TWindow* next = ChildWithId(IdNext))
        next->EnableWindow(GetSetupSheet() && GetSetupSheet()->FindPage(NextPageId()));
    if (!temp)
        return;
    const bool is2D = temp->GetGraphType() == 1;
    for (auto& [button, type] : Types2D) {
        button->EnableWindow(is2D);
        if (is2D && type == temp->Type)
            button->SetCheck(BF_CHECKED);
    }
    const bool is3D = temp->GetGraphType() == 2;
    Surface->EnableWindow(is3D);
    Bars->EnableWindow(is3D);
    for (std::size_t i = 0; i < Options3D.size(); ++i) {
        Options3D[i]->EnableWindow(is3D);
        if (is3D && temp->Get3DTypeBit(static_cast<int>(i) + 1) == 1)
            Options3D[i]->SetCheck(BF_CHECKED);
    }
    // Digit 7 chooses between the pair: 1 is bars, and other values show as a surface.
    if (is3D)
        (temp->Get3DTypeBit(7) == 1 ? Bars : Surface)->SetCheck(BF_CHECKED);
}

int TGraphTypesPage::CheckedType(int except) const {
    // While a click is being handled, the old button may still read as checked beside the new one.
    // Skipping the graph's present type finds the new one: with type 1 stored and both Plot and
    // Bar checked, the result is 2.
    for (const auto& [button, type] : Types2D)
        if (type != except && button->GetCheck() == BF_CHECKED)
            return type;
    return 0;
}

void TGraphTypesPage::Notify2DTypeChange() {
    GraphData* temp = Temp();
    if (!temp || temp->GetGraphType() != 1)
        return;
    const int previous = temp->Type;
    const int chosen = CheckedType(previous);
    // Clicking the button of the type already in use ends here, so the graph is not marked as
    // changed.
    if (chosen == 0)
        return;
    // The type is stored before the check because CheckData reads it from the graph.
    temp->Type = chosen;
    if (!CheckData(temp)) {
        // A refused type: the graph keeps the previous one, and so do the buttons.
        temp->Type = previous;
        for (auto& [button, type] : Types2D)
            button->SetCheck(type == previous ? BF_CHECKED : BF_UNCHECKED);
        return;
    }
    MarkChanged(&GraphData::AttribsChanged);
}

void TGraphTypesPage::Notify3DTypeChange() {
    GraphData* temp = Temp();
    if (!temp || temp->GetGraphType() != 2)
        return;
    bool changed = false;
    // Writes a digit only where it differs, so a click that alters nothing does not mark the graph
    // as changed.
    auto take = [&](int digit, int value) {
        if (temp->Get3DTypeBit(digit) != value) {
            temp->Set3DTypeBit(digit, value);
            changed = true;
        }
    };
    for (std::size_t i = 0; i < Options3D.size(); ++i)
        take(static_cast<int>(i) + 1, Options3D[i]->GetCheck() == BF_CHECKED ? 1 : 0);
    // When neither button is checked, digit 7 keeps its value.
    if (Bars->GetCheck() == BF_CHECKED)
        take(7, 1);
    else if (Surface->GetCheck() == BF_CHECKED)
        take(7, 0);
    if (changed)
        MarkChanged(&GraphData::AttribsChanged);
}

void TGraphTypesPage::ApplyChanges() {
    // Both graphs are used below without a null test, so MayApply() has to pass first.
    if (!MayApply())
        return;
    GraphData* temp = Temp();
    GraphData* current = Current();
    // The scratch graph holds the accepted type; a refused choice never reaches it.
    if (temp->GetGraphType() == 1)
        current->Type = temp->Type;
    else if (temp->GetGraphType() == 2)
        for (int digit = 1; digit <= 7; ++digit)
            current->Set3DTypeBit(digit, temp->Get3DTypeBit(digit));
    EndApply();
}

bool TGraphTypesPage::CheckData(GraphData* graph) {
    if (!graph || graph->GetGraphType() != 1)
        return true;
    // Functions and data sets count alike. One function and one data set make 2 series, enough for
    // HILO (6) but not for HILO OPEN CLOSE (7) or CANDLE (8), which need 4 and are told the count
    // found.
    const int series = graph->Functions.filled + graph->DataSets.count();
    const unsigned warning = MB_ICONEXCLAMATION;
    if (graph->Type == 6 && series < 2) {
        Message(qv::str::Minimum2DataSets, warning);
        return false;
    }
    if (graph->Type == 7 && series < 4) {
        Message(qv::str::HiLoOpenCloseNeedsFourSets, warning, series);
        return false;
    }
    if (graph->Type == 8 && series < 4) {
        Message(qv::str::CandleNeedsFourSets, warning, series);
        return false;
    }
    // Layout 2 rules out the types named by needsEqualX however many series there are. This test
    // comes last, so a graph with too few series hears about that first.
    if (graph->DataLayout == 2)
        if (const char* name = needsEqualX(graph->Type)) {
            Message(qv::str::GraphTypeSelectedNot, warning, name);
            return false;
        }
    return true;
}

int TGraphTypesPage::PrevPageId() const {
    TGraphSetupSheet* sheet = GetSetupSheet();
    GraphData* temp = Temp();
    // Paths 2 and 1 name the page the user came through. Path 0, also used when there is no sheet,
    // is decided by the graph's contents: functions lead back to Variables even if data sets exist
    // too, data sets alone lead to Points, and an empty graph leads to Functions. A result of 0
    // names no page.
    switch (sheet ? sheet->GetPagePath() : 0) {
    case 2:
        return qv::graphsetup::VariablesPage;
    case 1:
        return qv::graphsetup::PointsPage;
    case 0:
        if (!temp)
            return 0;
        if (temp->Functions.filled > 0)
            return qv::graphsetup::VariablesPage;
        return temp->DataSets.gethead() ? qv::graphsetup::PointsPage
                                        : qv::graphsetup::FunctionsPage;
    default:
        return 0;
    }
}
