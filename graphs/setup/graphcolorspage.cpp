/*
 * Edits the colours of a graph on a working copy and carries them to the current graph when the
 * changes are applied. UpdatePage fills the swatches and, for a 2-D graph, the list of lines; a
 * click on a swatch opens the colour dialog and writes the choice to the copy. A line without a
 * colour of its own shows the default for its place in the list. ApplyChanges then copies the
 * graph colours as they are, but a line's colour only where the line matches in both graphs.
 */
#include "graphs/setup/graphcolorspage.h"

#include "graphs/graphwindow.h"
#include "graphs/setup/colorbutton.h"
#include "graphs/setup/graphlines.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/listbox.h"
#include "platform/owl/static.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

namespace {

enum : int {
    IdLines = qv::ctl::setupcolors::Lines,
    IdLineSwatch = qv::ctl::setupcolors::LineSwatch,
    IdLineLabel = qv::ctl::setupcolors::LineColorLabel,
    IdSetDefault = qv::ctl::setupcolors::SetDefault,
    IdSaveDefault = qv::ctl::setupcolors::SaveAsDefault,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
    FirstSwatchId = 24931,
    LastSwatchId = 24955,
};

// Each swatch with the colour of the graph that it shows.
struct GraphColor {
    int id;
    COLORREF GraphData::*color;
};
// The order matters: the last four entries, 12 to 15, are the 3-D colours that Hide3DGraphColors
// finds by index. The ids do not follow the order, so an id is looked up through GetGraphSwatch.
constexpr GraphColor graphColors[TGraphColorsPage::NumGraphColors] = {
    {24931, &GraphData::BackgroundColor},         {24932, &GraphData::ForegroundColor},
    {24933, &GraphData::GraphBackgroundColor},    {24934, &GraphData::GraphForegroundColor},
    {24935, &GraphData::DataAreaBackgroundColor}, {24936, &GraphData::DataAreaForegroundColor},
    {24939, &GraphData::HeaderBackgroundColor},   {24940, &GraphData::HeaderForegroundColor},
    {24937, &GraphData::FooterBackgroundColor},   {24938, &GraphData::FooterForegroundColor},
    {24941, &GraphData::LegendBackgroundColor},   {24942, &GraphData::LegendForegroundColor},
    {24943, &GraphData::MeshBottomColor},         {24944, &GraphData::MeshTopColor},
    {24945, &GraphData::SurfaceBottomColor},      {24955, &GraphData::SurfaceTopColor}};
constexpr int meshLabelIds[] = {24956, 24957, 24958, 24959};
constexpr int firstMeshSwatch = 12;
constexpr unsigned Question = MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION;

} // namespace

// The Next button is bound to BNClickedFinish, as it finishes the sheet for a 3-D graph. The
// swatch range also covers ids without a swatch, 24946 to 24954, which the handler drops.
DEFINE_RESPONSE_TABLE1(TGraphColorsPage, TGraphSetupPage)
EV_CHILD_NOTIFY_RANGE_AND_ID(FirstSwatchId, LastSwatchId, BN_CLICKED, CmBtnClickedGraphColor),
    EV_BN_CLICKED(IdLineSwatch, CmBtnClickedLineColor),
    EV_CBN_SELCHANGE(IdLines, BNClickedLineColorChange),
    EV_BN_CLICKED(IdSetDefault, CmBtnClickedSetDefaultColors),
    EV_BN_CLICKED(IdSaveDefault, CmBtnClickedSaveDefaultColors),
    EV_BN_CLICKED(IdPrev, BNClickedPrev), EV_BN_CLICKED(IdNext, BNClickedFinish),
    EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphColorsPage::TGraphColorsPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::ColorsPage, 19472),
      LineLabel(new TStatic(this, TResId(IdLineLabel))),
      Lines(new TComboBox(this, TResId(IdLines))),
      LineSwatch(new TColorButton(this, IdLineSwatch)) {
    // Swatches takes the order of graphColors, so one index serves both.
    for (int i = 0; i < NumGraphColors; ++i)
        Swatches[static_cast<std::size_t>(i)] = new TColorButton(this, graphColors[i].id);
    for (std::size_t i = 0; i < MeshLabels.size(); ++i)
        MeshLabels[i] = new TStatic(this, TResId(meshLabelIds[i]));
    new TButton(this, TResId(IdSetDefault));
    new TButton(this, TResId(IdSaveDefault));
    new TButton(this, TResId(IdPrev));
    new TButton(this, TResId(IdHelp));
    NextButton = new TButton(this, TResId(IdNext));
}

// Null for an id outside the table, which callers test for.
TColorButton* TGraphColorsPage::GetGraphSwatch(int id) const {
    for (int i = 0; i < NumGraphColors; ++i)
        if (graphColors[i].id == id)
            return Swatches[static_cast<std::size_t>(i)];
    return nullptr;
}

void TGraphColorsPage::UpdatePage() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    const bool twoD = temp->GetGraphType() == 1;
    Hide3DGraphColors(twoD);
    // The list has to be filled before UpdateGraphColors, which reads its selection to colour the
    // line swatch.
    if (twoD)
        InsertLineNames();
    NextButton->SetText(qv::res::LoadString(twoD ? qv::str::NextButton : qv::str::FinishButton));
    UpdateGraphColors();
}

void TGraphColorsPage::Hide3DGraphColors(bool hide) {
    // Label i belongs to swatch 12 + i. The line controls do the opposite: they show just when
    // these are hidden.
    for (std::size_t i = 0; i < MeshLabels.size(); ++i) {
        MeshLabels[i]->Show(hide ? SW_HIDE : SW_SHOW);
        Swatches[firstMeshSwatch + i]->Show(hide ? SW_HIDE : SW_SHOW);
    }
    for (TWindow* control : {static_cast<TWindow*>(LineLabel), static_cast<TWindow*>(Lines),
                             static_cast<TWindow*>(LineSwatch)})
        control->Show(hide ? SW_SHOW : SW_HIDE);
}

void TGraphColorsPage::InsertLineNames() {
    GraphData* temp = Temp();
    if (temp && temp->GetGraphType() == 1)
        FillLineList(*Lines, GraphLineNames(*temp));
    else
        Lines->ClearList();
}

void TGraphColorsPage::UpdateGraphColors() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    for (int i = 0; i < NumGraphColors; ++i)
        Swatches[static_cast<std::size_t>(i)]->SetColor(TColor(temp->*graphColors[i].color));
    // Comes after the swatches, because a default line colour is compared with the data area's
    // swatch, which must already show the new graph.
    UpdateLineColors();
}

void TGraphColorsPage::UpdateLineColors() {
    GraphData* temp = Temp();
    const int k = Lines->GetSelIndex();
    if (!temp || Lines->GetCount() == 0 || k < 0)
        return;
    // A missing line is treated like one without its own colour and shows the default of place k.
    const TGraphLine line = GraphLineAt(*temp, k);
    if (line && line.HasOwnColor())
        LineSwatch->SetColor(TColor(line.Color()));
    else
        SetDefaultLineColor(k);
}

void TGraphColorsPage::SetDefaultLineColor(int n) {
    if (n < 0)
        return;
    // Places above 14 wrap to 1 to 14: 15 gives 1, 28 gives 14 and 29 gives 1 again.
    while (n > 14)
        n -= 14;
    TColor color = TGraphWindow::GetDefaultColor(n);
    // A line of the data area's own colour is drawn white.
    if (TColorButton* area = GetGraphSwatch(24935); area && area->GetColor() == color)
        color = TColor::White;
    LineSwatch->SetColor(color);
}

// The colour goes in as the dialog's first choice and comes out changed only when the result is
// true. Cancelling, or choosing the same colour again, gives false and marks nothing.
bool TGraphColorsPage::GetNewColor(TColor& color) {
    TChooseColorDialog::TData data;
    data.Color = color;
    data.CustColors = App ? App->GetCustomColorArray() : nullptr;
    if (TChooseColorDialog(this, data).Execute() != IDOK || data.Color == color)
        return false;
    color = data.Color;
    MarkChanged(&GraphData::AttribsChanged);
    return true;
}

void TGraphColorsPage::CmBtnClickedGraphColor(int id) {
    GraphData* temp = Temp();
    TColorButton* swatch = GetGraphSwatch(id);
    if (!temp || !swatch)
        return;
    // Works on the copy and the swatch only; the current graph keeps its colour until
    // ApplyChanges.
    for (const GraphColor& entry : graphColors) {
        if (entry.id != id)
            continue;
        TColor color(temp->*entry.color);
        if (GetNewColor(color)) {
            temp->*entry.color = color.GetValue();
            swatch->SetColor(color);
        }
    }
}

void TGraphColorsPage::CmBtnClickedLineColor() {
    TColor color = LineSwatch->GetColor();
    // Returning here keeps a default colour from being stored as the line's own when the user
    // cancels.
    if (!GetNewColor(color))
        return;
    LineSwatch->SetColor(color);
    SetLineColor(color);
}

void TGraphColorsPage::SetLineColor(TColor color) {
    GraphData* temp = Temp();
    if (!temp || Lines->GetCount() == 0 || Lines->GetSelIndex() < 0)
        return;
    // The true marks the colour as the line's own, so it no longer follows the default cycle.
    if (const TGraphLine line = GraphLineAt(*temp, Lines->GetSelIndex()))
        line.SetColor(color.GetValue(), true);
}

void TGraphColorsPage::CmBtnClickedSetDefaultColors() {
    GraphData* temp = Temp();
    // The graph and the application are tested before the question, so the user is not asked for
    // something that cannot be done.
    if (!temp || !App || Message(qv::str::CurrentColorConfigurationReplaced, Question) != IDYES)
        return;
    temp->SetDefaultColors(&App->GetSettings());
    // The defaults went into the copy, so the swatches are read anew from it.
    UpdateGraphColors();
    MarkChanged(&GraphData::AttribsChanged);
}

void TGraphColorsPage::CmBtnClickedSaveDefaultColors() {
    GraphData* temp = Temp();
    if (!temp || !App || Message(qv::str::CurrentlyDefinedDefaultColor, Question) != IDYES)
        return;
    // Writes to the settings only; the graph itself does not change, so nothing is marked.
    temp->SaveDefaultColors(&App->GetSettings());
}

void TGraphColorsPage::BNClickedFinish() {
    GraphData* temp = Temp();
    TGraphSetupSheet* sheet = GetSetupSheet();
    if (!temp || !sheet)
        return;
    // A 2-D graph goes on to the Styles page. A 3-D graph is applied and the sheet closes here;
    // other types do nothing.
    if (temp->GetGraphType() == 1) {
        SelectPageId(qv::graphsetup::StylesPage);
        return;
    }
    if (temp->GetGraphType() == 2)
        BuildApplyAndClose();
}

void TGraphColorsPage::ApplyChanges() {
    if (!MayApply())
        return;
    GraphData* temp = Temp();
    GraphData* current = Current();
    for (const GraphColor& entry : graphColors)
        current->*entry.color = temp->*entry.color;
    // A colour of its own is copied with its mark. Otherwise the target keeps its stored value and
    // loses just the mark, so it falls back to the default.
    auto transfer = [](const TGraphLine& from, const TGraphLine& to) {
        if (from.HasOwnColor())
            to.SetColor(from.Color(), true);
        else
            to.SetColor(to.Color(), false);
    };
    const std::vector<Function*> from = FunctionsOf(*temp);
    const std::vector<Function*> to = FunctionsOf(*current);
    // Functions are compared place by place and must agree in full name and value; after an
    // insertion, for example, the shifted ones do not match and keep their colours.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i]->GetFuncFullNameAndValue() == to[i]->GetFuncFullNameAndValue())
            transfer(TGraphLine{from[i], nullptr}, TGraphLine{to[i], nullptr});
    // Both lists advance together and stop at the shorter one. A set is matched only by the same
    // name in the same place, and sets without a name are passed over.
    for (StrDataPnts *a = temp->DataSets.gethead(), *b = current->DataSets.gethead(); a && b;
         a = a->next, b = b->next)
        if (a->name && b->name && *a->name == *b->name)
            transfer(TGraphLine{nullptr, a}, TGraphLine{nullptr, b});
    EndApply();
}
