/*
 * Holds what the pages of the Graph Setup sheet do alike when they are shown, edited and applied.
 * Showing a page refills it from the scratch graph and sets its visited flag; an edit raises the
 * changed flags through MarkChanged; a page's ApplyChanges asks MayApply before copying, and
 * EndApply lowers the flags again. Both graphs are fetched from the hub on each use, so no page
 * keeps a pointer that could outlive them.
 */
#include "graphs/setup/graphsetuppage.h"

#include "engine/parser.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/listbox.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

TGraphSetupPage::TGraphSetupPage(TPropertySheet* sheet, TWorksheetHub* hub, int dialogId,
                                 int pageId, int helpId)
    : TPropertyPage(sheet, TResId(dialogId), nullptr, TResId(pageId), nullptr),
      App(TZentorApp::GetZentorApp()), Hub(hub), PageId(pageId), HelpId(helpId) {}

TGraphSetupSheet* TGraphSetupPage::GetSetupSheet() const {
    return dynamic_cast<TGraphSetupSheet*>(GetSheet());
}

Parser* TGraphSetupPage::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

GraphData* TGraphSetupPage::Temp() const {
    return Hub ? Hub->GetTempGraph() : nullptr;
}

GraphData* TGraphSetupPage::Current() const {
    return Hub ? Hub->GetCurrentGraph() : nullptr;
}

int TGraphSetupPage::SetActive(TNotify& notify) {
    int result = TPropertyPage::SetActive(notify);
    if (App)
        App->CloseErrorDialog();
    CloseOtherDialogs();
    UpdatePage();
    // A page without a visited flag reports -1, which must not be used as an index into
    // PageVisited.
    if (GraphData* temp = Temp(); temp && VisitedFlag() >= 0)
        temp->PageVisited[VisitedFlag()] = true;
    if (TGraphSetupSheet* sheet = GetSetupSheet())
        sheet->SetCurPageNumber(PageId);
    return result;
}

void TGraphSetupPage::CloseOtherDialogs() {
    TGraphSetupSheet* sheet = GetSetupSheet();
    if (!sheet)
        return;
    for (int pageId : {qv::graphsetup::FunctionsPage, qv::graphsetup::VariablesPage})
        if (TGraphSetupPage* page = sheet->FindPage(pageId))
            page->DestroyAllDialogs();
}

int TGraphSetupPage::Apply(TNotify& notify) {
    ApplyChanges();
    return TPropertyPage::Apply(notify);
}

bool TGraphSetupPage::MayApply() const {
    GraphData* temp = Temp();
    return Current() && temp && VisitedFlag() >= 0 && temp->PageVisited[VisitedFlag()];
}

// The flag is a pointer to a member, so each caller names which build flag of the scratch graph to
// raise. Without a current graph only the Apply button reacts.
void TGraphSetupPage::MarkChanged(bool GraphData::*flag) {
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
    if (GraphData* current = Current()) {
        current->GraphChanged = true;
        if (GraphData* temp = Temp(); temp && flag)
            temp->*flag = true;
    }
}

void TGraphSetupPage::EndApply() {
    if (Hub)
        Hub->SetGraphsChanged();
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageUnchanged(*this);
    if (GraphData* current = Current())
        current->GraphChanged = false;
}

// The last text given decides the call: with text2 set and text3 null, two texts are passed on.
// Texts must therefore be filled from the first on. Without an application the answer is 0, which
// no caller takes for IDYES.
int TGraphSetupPage::Message(int id, unsigned flags, const char* text1, const char* text2,
                             const char* text3) {
    if (!App)
        return 0;
    constexpr int caption = qv::str::GraphingUtility;
    if (text3)
        return App->DispMessageBox(this, id, text1, text2, text3, caption, flags);
    if (text2)
        return App->DispMessageBox(this, id, text1, text2, caption, flags);
    if (text1)
        return App->DispMessageBox(this, id, text1, caption, flags);
    return App->DispMessageBox(this, id, caption, flags);
}

int TGraphSetupPage::Message(int id, unsigned flags, int number) {
    return App ? App->DispMessageBox(this, id, number, qv::str::GraphingUtility, flags) : 0;
}

bool TGraphSetupPage::SelectPageId(int pageId) {
    TGraphSetupSheet* sheet = GetSetupSheet();
    return sheet && sheet->SelectPageId(pageId);
}

// The sheet closes only after BuildGraph returned true, so a failed check or a cancelled build
// leaves it open with the edits in place.
void TGraphSetupPage::BuildApplyAndClose() {
    TGraphSetupSheet* sheet = GetSetupSheet();
    TGraphsPage* graphs = Hub ? Hub->GetGraphsPage(true) : nullptr;
    if (sheet && graphs && graphs->BuildGraph())
        sheet->CmOk();
}

void TGraphSetupPage::FitExtent(TListBox& list) const {
    if (App && list.IsWindow())
        App->SetListBoxHScrollWidth(list);
}

void TGraphSetupPage::CmHelpKey() {
    if (App)
        App->CallContextHelp(HelpId);
}

void TGraphSetupPage::BNClickedPrev() {
    if (int target = PrevPageId(); target && GetSetupSheet())
        SelectPageId(target);
}

void TGraphSetupPage::BNClickedNext() {
    if (!GetSetupSheet())
        return;
    // CheckBeforeNext runs only when there is a page to go to, so a page with no next page asks
    // nothing.
    if (int target = NextPageId(); target && CheckBeforeNext())
        SelectPageId(target);
}
