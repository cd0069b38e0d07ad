/*
 * Edits line widths on the scratch graph from Temp() and copies them to the document's graph from
 * Current() when the sheet applies. LineWidth is the state the methods share:
 * UpdateLineWidth(false) loads it from the line chosen in the combo, while the up-down handler
 * changes it and stores it with UpdateLineWidth(true). Either way SetLineWidth then shows the one
 * sample button of that width. UpdatePage has to fill the combo first, because the selected row
 * decides which line is read or written.
 */
#include "graphs/setup/graphstylespage.h"

#include "graphs/graphwindow.h"
#include "graphs/setup/colorbutton.h"
#include "graphs/setup/graphlines.h"
#include "platform/owl/button.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "resources/graphsetupids.h"
#include "worksheet/worksheethub.h"

namespace {

enum : int {
    IdLines = qv::ctl::setupstyles::Lines,
    IdApplyToAll = qv::ctl::setupstyles::ApplyToAll,
    IdUpDown = qv::ctl::setupstyles::LineWidthUpDown,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};

} // namespace

DEFINE_RESPONSE_TABLE1(TGraphStylesPage, TGraphSetupPage)
EV_CBN_SELCHANGE(IdLines, BNClickedLineChange), EV_BN_CLICKED(IdNext, BNClickedFinish),
    EV_BN_CLICKED(IdPrev, BNClickedPrev), EV_BN_CLICKED(IdApplyToAll, BNClickedApplyToAll),
    EV_UDN_DELTAPOS(IdUpDown, UDNLineThicknessUpDown),
    EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphStylesPage::TGraphStylesPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::StylesPage, 19508),
      Lines(new TComboBox(this, TResId(IdLines))),
      ApplyToAll(new TCheckBox(this, TResId(IdApplyToAll))) {
    // The sample for a width has the control id IdLines plus that width and sits at index width -
    // 1, so width 3 is control IdLines + 3 in Samples[2]. The dialog's ids must keep this run
    // unbroken.
    for (int width = 1; width <= MaxWidth; ++width)
        Samples[static_cast<std::size_t>(width - 1)] = new TColorButton(this, IdLines + width);
    new TUpDown(this, TResId(IdUpDown));
    new TButton(this, TResId(IdPrev));
    new TButton(this, TResId(IdHelp));
    new TButton(this, TResId(IdNext));
}

void TGraphStylesPage::SetupWindow() {
    TGraphSetupPage::SetupWindow();
    for (TColorButton* sample : Samples)
        sample->SetColor(TColor::Black);
}

int TGraphStylesPage::GetShownSample() const {
    // isHidden() reports the sample's own hidden state, so the answer does not depend on the page
    // being on screen.
    for (int width = 1; width <= MaxWidth; ++width)
        if (QWidget* widget = Samples[static_cast<std::size_t>(width - 1)]->GetHandle();
            widget && !widget->isHidden())
            return width;
    return 0;
}

void TGraphStylesPage::UpdatePage() {
    GraphData* temp = Temp();
    if (temp && temp->GetGraphType() == 1) {
        InsertLineNames();
        UpdateLineWidth(false);
        return;
    }
    Lines->ClearList();
    ApplyToAll->SetCheck(BF_UNCHECKED);
    // SetLineWidth changes the sample only; the LineWidth member keeps its value here.
    SetLineWidth(2, TColor::Black);
    EnableControls(false);
}

void TGraphStylesPage::InsertLineNames() {
    GraphData* temp = Temp();
    EnableControls(true);
    ApplyToAll->SetCheck(temp->ApplyAllLineWidths ? BF_CHECKED : BF_UNCHECKED);
    FillLineList(*Lines, GraphLineNames(*temp));
}

void TGraphStylesPage::UpdateLineWidth(bool store) {
    GraphData* temp = Temp();
    const int k = Lines->GetSelIndex();
    if (!temp || Lines->GetCount() == 0 || k < 0)
        return;
    const TGraphLine line = GraphLineAt(*temp, k);
    if (!line)
        return;
    if (temp->ApplyAllLineWidths) {
        // Every line of the chosen line's kind takes the width.
        const int functions = temp->Functions.filled;
        // Rows hold the functions first, then the data sets. With 3 functions and 2 data sets,
        // choosing row 1 covers rows 0 to 2, and choosing row 4 covers rows 3 and 4.
        const int count = Lines->GetCount();
        for (int other = line.function ? 0 : functions; other < (line.function ? functions : count);
             ++other)
            if (other != k)
                GraphLineAt(*temp, other).SetWidth(LineWidth);
    }
    if (store)
        line.SetWidth(LineWidth);
    else
        LineWidth = line.Width();
    SetLineWidth(LineWidth,
                 line.HasOwnColor() ? TColor(line.Color()) : TGraphWindow::GetDefaultColor(k));
}

void TGraphStylesPage::SetLineWidth(int width, TColor color) {
    // Hiding comes before the range test, so a width outside 1 to MaxWidth leaves no sample shown.
    ClearLineWidth();
    if (width < 1 || width > MaxWidth)
        return;
    TColorButton* sample = Samples[static_cast<std::size_t>(width - 1)];
    sample->SetColor(color);
    sample->Show(SW_SHOW);
}

void TGraphStylesPage::ClearLineWidth() {
    for (TColorButton* sample : Samples)
        sample->Show(SW_HIDE);
}

void TGraphStylesPage::EnableControls(bool enable) {
    Lines->EnableWindow(enable);
    ApplyToAll->EnableWindow(enable);
}

bool TGraphStylesPage::UDNLineThicknessUpDown(TNmUpDown& notify) {
    GraphData* temp = Temp();
    // The step is subtracted: at width 3 an iDelta of -1 gives 4. Returning true refuses the step,
    // as at width 10 when 11 is asked for.
    const int width = LineWidth - notify.iDelta;
    if (!temp || temp->GetGraphType() != 1 || width < 1 || width > MaxWidth)
        return true;
    LineWidth = width;
    MarkChanged(&GraphData::AttribsChanged);
    UpdateLineWidth(true);
    return false;
}

void TGraphStylesPage::BNClickedApplyToAll() {
    GraphData* temp = Temp();
    if (!temp || temp->GetGraphType() != 1)
        return;
    // The flag is flipped rather than read from the box, so the two must agree beforehand;
    // InsertLineNames sees to that. Switching it off leaves the widths as they are.
    temp->ApplyAllLineWidths = !temp->ApplyAllLineWidths;
    if (temp->ApplyAllLineWidths)
        UpdateLineWidth(false);
    MarkChanged(&GraphData::AttribsChanged);
}

void TGraphStylesPage::BNClickedFinish() {
    BuildApplyAndClose();
}

void TGraphStylesPage::ApplyChanges() {
    GraphData* temp = Temp();
    if (!MayApply() || temp->GetGraphType() != 1)
        return;
    GraphData* current = Current();
    const std::vector<Function*> from = FunctionsOf(*temp);
    const std::vector<Function*> to = FunctionsOf(*current);
    // Functions are paired by position, and a width is copied only when name and value still
    // match, so a function edited on one side keeps its width. Counting down with i-- > 0 also
    // copes with an empty list, where an unsigned index would otherwise wrap.
    for (std::size_t i = std::min(from.size(), to.size()); i-- > 0;)
        if (from[i]->GetFuncFullNameAndValue() == to[i]->GetFuncFullNameAndValue())
            to[i]->line_width = from[i]->line_width;
    for (StrDataPnts *a = temp->DataSets.gethead(), *b = current->DataSets.gethead(); a && b;
         a = a->next, b = b->next)
        if (a->name == b->name)
            b->LineWidth = a->LineWidth;
    current->ApplyAllLineWidths = temp->ApplyAllLineWidths;
    EndApply();
}
