/*
 * Carries the graph's titles and legend labels between the edit boxes and the scratch graph that
 * Temp() returns. UpdatePage fills the controls from that graph, the change handlers write each
 * edit back to it, and ApplyChanges copies the result into the graph from Current(). All handlers
 * that read a box stop while Updating is set, so text put in by the code is not taken for a user's
 * edit. The selected row of Items decides whose label the Label box shows and changes, and
 * CurrentLabel remembers that row.
 */
#include "graphs/setup/graphlabelspage.h"

#include "engine/parser.h"
#include "graphs/setup/graphlines.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

#include <QString>

namespace {

enum : int {
    IdHeader = qv::ctl::setuplabels::Header,
    IdFooter = qv::ctl::setuplabels::Footer,
    IdXAxis = qv::ctl::setuplabels::XAxis,
    IdYAxis = qv::ctl::setuplabels::YAxis,
    IdZAxis = qv::ctl::setuplabels::ZAxis,
    IdItems = qv::ctl::setuplabels::Items,
    IdLabel = qv::ctl::setuplabels::Label,
    IdDefaultTitles = qv::ctl::setuplabels::DefaultTitles,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};

} // namespace

// The boxes report through EN_CHANGE, so the scratch graph follows the typing instead of waiting
// for the page to be left.
DEFINE_RESPONSE_TABLE1(TGraphLabelsPage, TGraphSetupPage)
EV_EN_CHANGE(IdHeader, GetGraphHeader), EV_EN_CHANGE(IdFooter, GetGraphFooter),
    EV_EN_CHANGE(IdXAxis, GetXAxisTitle), EV_EN_CHANGE(IdYAxis, GetYAxisTitle),
    EV_EN_CHANGE(IdZAxis, GetZAxisTitle), EV_EN_CHANGE(IdLabel, GetGraphLabel),
    EV_LBN_SELCHANGE(IdItems, SetGraphLabel),
    EV_BN_CLICKED(IdDefaultTitles, BNClickedSetDefaultTitles), EV_BN_CLICKED(IdPrev, BNClickedPrev),
    EV_BN_CLICKED(IdNext, BNClickedNext), EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphLabelsPage::TGraphLabelsPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::LabelsPage, 19460),
      Header(new TEdit(this, TResId(IdHeader))), Footer(new TEdit(this, TResId(IdFooter))),
      XAxis(new TEdit(this, TResId(IdXAxis))), YAxis(new TEdit(this, TResId(IdYAxis))),
      ZAxis(new TEdit(this, TResId(IdZAxis))), Label(new TEdit(this, TResId(IdLabel))),
      Items(new TListBox(this, TResId(IdItems))) {
    // No pointers are kept to the buttons: OWL's parent window owns its child controls, and clicks
    // arrive by id through the response table.
    new TButton(this, TResId(IdDefaultTitles));
    new TButton(this, TResId(IdPrev));
    new TButton(this, TResId(IdHelp));
    new TButton(this, TResId(IdNext));
}

// Restores the earlier value of Updating instead of clearing it. UpdatePage reaches this through
// SetGraphLabel while it is still filling controls, and clearing the flag here would end its
// protection too early.
void TGraphLabelsPage::ShowText(TEdit* edit, const std::string& text) {
    const bool updating = Updating;
    Updating = true;
    edit->SetText(text);
    Updating = updating;
}

void TGraphLabelsPage::UpdatePage() {
    Updating = true;
    for (TEdit* edit : {Header, Footer, XAxis, YAxis, ZAxis, Label})
        edit->SetText("");
    // The controls are emptied before the graph is looked up, so a page without a graph shows no
    // leftovers.
    Items->ClearList();
    GraphData* temp = Temp();
    Parser* parser = GetParser();
    if (!temp) {
        Updating = false;
        return;
    }
    if (temp->Functions.filled > 0 || temp->DataSets.gethead()) {
        for (Function* function : FunctionsOf(*temp)) {
            // A function the parser does not know gets no row. Rows therefore need not line up
            // with the graph's function order, which is why the selection is resolved by text and
            // not by row number.
            const int k = parser ? parser->find_function(function->full_name) : -1;
            if (k < 0)
                continue;
            if (const std::string* text = parser->get_func_str(k))
                Items->AddString(text->c_str());
        }
        for (StrDataPnts* set = temp->DataSets.gethead(); set; set = set->next)
            Items->AddString(set->name.value_or("").c_str());
        FitExtent(*Items);
        if (Items->GetCount() > 0)
            Items->SetSelIndex(temp->CurrentLabel);
    }
    Header->SetText(temp->Header);
    Footer->SetText(temp->Footer);
    // Only an empty title gets the default; one that is already set is kept.
    if (temp->XAxisTitle.empty())
        temp->SetDefaultXAxisTitle(false);
    if (temp->YAxisTitle.empty())
        temp->SetDefaultYAxisTitle(false);
    XAxis->SetText(temp->XAxisTitle);
    YAxis->SetText(temp->YAxisTitle);
    // Graph type 2 is the one with a z axis. For other types the z box is disabled and stays empty
    // from the clearing above.
    const bool threeD = temp->GetGraphType() == 2;
    ZAxis->EnableWindow(threeD);
    if (threeD) {
        if (temp->ZAxisTitle.empty())
            temp->SetDefaultZAxisTitle(false);
        ZAxis->SetText(temp->ZAxisTitle);
    }
    SetGraphLabel();
    Updating = false;
}

StrDataPnts* TGraphLabelsPage::SelectedSet(GraphData& graph) const {
    const int row = Items->GetSelIndex();
    if (row < 0)
        return nullptr;
    // Compares without regard to case, and the first match in list order wins. A set without a
    // name never matches, although it has an empty row in the list.
    const QString text = QString::fromStdString(Items->GetString(row));
    for (StrDataPnts* set = graph.DataSets.gethead(); set; set = set->next)
        if (set->name && QString::fromStdString(*set->name).compare(text, Qt::CaseInsensitive) == 0)
            return set;
    return nullptr;
}

Function* TGraphLabelsPage::SelectedFunction(GraphData& graph) const {
    const int row = Items->GetSelIndex();
    if (row < 0)
        return nullptr;
    std::string text = Items->GetString(row);
    // Rows hold whole definitions, while functions are found by full name: "f[x] = x^2" is cut
    // after the bracket to "f[x]". Text without a bracket is compared as it is.
    if (std::size_t bracket = text.find(']'); bracket != std::string::npos)
        text.erase(bracket + 1);
    for (Function* function : FunctionsOf(graph))
        if (function->full_name == text)
            return function;
    return nullptr;
}

void TGraphLabelsPage::SetGraphLabel() {
    GraphData* temp = Temp();
    const int row = Items->GetSelIndex();
    if (!temp || row < 0 || (temp->Functions.filled == 0 && !temp->DataSets.gethead()))
        return;
    temp->CurrentLabel = row;
    // GetGraphLabel tries the set before the function too. The order must be the same in both, or
    // an edit could land on a different item from the one whose label is shown.
    if (StrDataPnts* set = SelectedSet(*temp))
        ShowText(Label, set->label.value_or(""));
    else if (Function* function = SelectedFunction(*temp))
        ShowText(Label, function->label);
}

void TGraphLabelsPage::Changed() {
    MarkChanged(&GraphData::AttribsChanged);
}

void TGraphLabelsPage::GetGraphHeader() {
    GraphData* temp = Temp();
    // The comparison keeps unchanged text from marking the graph changed, which also lets
    // ApplyChanges call this again at no cost.
    if (Updating || !temp || Header->GetText() == temp->Header)
        return;
    temp->SetHeader(Header->GetText().c_str(), true);
    Changed();
}

void TGraphLabelsPage::GetGraphFooter() {
    GraphData* temp = Temp();
    if (Updating || !temp || Footer->GetText() == temp->Footer)
        return;
    temp->SetFooter(Footer->GetText().c_str(), true);
    Changed();
}

void TGraphLabelsPage::GetAxisTitle(TEdit* edit, char axis) {
    GraphData* temp = Temp();
    if (Updating || !temp || (axis == 'z' && temp->GetGraphType() != 2))
        return;
    std::string& title = axis == 'x'   ? temp->XAxisTitle
                         : axis == 'y' ? temp->YAxisTitle
                                       : temp->ZAxisTitle;
    const std::string text = edit->GetText();
    // Two empty strings do not count as unchanged, so an empty box still brings up the message
    // below.
    if (text == title && !title.empty())
        return;
    if (text.empty()) {
        Message(qv::str::AllGraphAxesMust, MB_TASKMODAL | MB_ICONINFORMATION);
        // The stored title goes back into the box. If the title is "x" and the user deletes that
        // letter, the message appears and "x" returns; the scratch graph is not touched.
        ShowText(edit, title);
        return;
    }
    if (axis == 'x')
        temp->SetXAxisTitle(text.c_str(), true);
    else if (axis == 'y')
        temp->SetYAxisTitle(text.c_str(), true);
    else
        temp->SetZAxisTitle(text.c_str(), true);
    Changed();
}

void TGraphLabelsPage::GetGraphLabel() {
    GraphData* temp = Temp();
    if (Updating || !temp)
        return;
    const std::string text = Label->GetText();
    if (StrDataPnts* set = SelectedSet(*temp)) {
        if (set->label.value_or("") == text)
            return;
        set->SetLabel(text.c_str());
    } else if (Function* function = SelectedFunction(*temp)) {
        if (function->label == text)
            return;
        function->SetFuncLabel(text);
    } else {
        // With no item selected or matched there is nothing to store, and the graph is not marked
        // changed.
        return;
    }
    Changed();
}

void TGraphLabelsPage::BNClickedSetDefaultTitles() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    temp->SetDefaultHeader(true);
    temp->SetDefaultFooter(true);
    temp->SetDefaultXAxisTitle(true);
    temp->SetDefaultYAxisTitle(true);
    // ShowText keeps the change handlers quiet, so this method has to notify the sheet and set
    // AttribsChanged itself. The legend labels are left alone.
    ShowText(Header, temp->Header);
    ShowText(Footer, temp->Footer);
    ShowText(XAxis, temp->XAxisTitle);
    ShowText(YAxis, temp->YAxisTitle);
    if (temp->GetGraphType() == 2) {
        temp->SetDefaultZAxisTitle(true);
        ShowText(ZAxis, temp->ZAxisTitle);
    }
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
    temp->AttribsChanged = true;
}

void TGraphLabelsPage::ApplyChanges() {
    if (!MayApply())
        return;
    // Header and footer are read from their boxes once more before copying; axis titles and labels
    // are taken as their handlers left them in the scratch graph.
    GetGraphHeader();
    GetGraphFooter();
    GraphData* temp = Temp();
    GraphData* current = Current();
    current->SetHeader(temp->Header.c_str(), true);
    current->SetFooter(temp->Footer.c_str(), true);
    current->SetXAxisTitle(temp->XAxisTitle.c_str(), true);
    current->SetYAxisTitle(temp->YAxisTitle.c_str(), true);
    current->SetZAxisTitle(temp->ZAxisTitle.c_str(), true);
    // Labels are matched by full name, not by position, so the two graphs may hold their functions
    // in different orders. A function without a counterpart keeps its label.
    const std::vector<Function*> from = FunctionsOf(*temp);
    for (Function* function : FunctionsOf(*current))
        for (Function* source : from)
            if (source->full_name == function->full_name) {
                function->SetFuncLabel(source->label);
                break;
            }
    for (StrDataPnts* set = current->DataSets.gethead(); set; set = set->next)
        for (StrDataPnts* source = temp->DataSets.gethead(); set->name && source;
             source = source->next)
            if (source->name && *source->name == *set->name) {
                // Copies the optional itself, so a label that is absent in the scratch graph
                // becomes absent here as well. Unlike SelectedSet, this match is case-sensitive.
                set->label = source->label;
                break;
            }
    current->CurrentLabel = temp->CurrentLabel;
    EndApply();
}
