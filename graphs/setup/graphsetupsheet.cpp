/*
 * Runs the Graph Setup sheet as a whole: it translates between page ids and tab numbers, finds and
 * selects pages, places the window and closes it. Pages report their id when they become current,
 * and the page getters use that to tell whether a page is the one in front. The hub reaches the
 * pages through these getters and is told when the sheet is destroyed. Since a page may be missing
 * or have no window yet, lookups return null and the calls built on them then do nothing or return
 * false.
 */
#include "graphs/setup/graphsetupsheet.h"

#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphsetuppage.h"
#include "graphs/setup/graphspage.h"
#include "graphs/setup/graphtypespage.h"
#include "graphs/setup/graphvariablespage.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/sheetclosing.h"
#include "worksheet/utilitysheet.h"
#include "worksheet/worksheethub.h"

#include <QTabWidget>
#include <QWidget>

#include <iterator>

namespace {

// The index in this array is the tab number, so its order must match the order in which the pages
// are added to the sheet. GetPageNumber searches it and SelectTab indexes it.
constexpr int tabs[] = {qv::graphsetup::GraphsPage, qv::graphsetup::FunctionsPage,
                        qv::graphsetup::PointsPage, qv::graphsetup::VariablesPage,
                        qv::graphsetup::LabelsPage, qv::graphsetup::TypesPage,
                        qv::graphsetup::ColorsPage, qv::graphsetup::StylesPage};

// The pages that building disables: all but Colors and Styles.
constexpr int buildLocked[] = {qv::graphsetup::GraphsPage, qv::graphsetup::FunctionsPage,
                               qv::graphsetup::PointsPage, qv::graphsetup::VariablesPage,
                               qv::graphsetup::LabelsPage, qv::graphsetup::TypesPage};

// A page of the sheet, as the document's page getters hand it out.
template <class Page> Page* setupPage(TGraphSetupSheet& sheet, int pageId, bool any) {
    // Without a window the sheet hands out no page at all, even when `any` is set. With `any`
    // false the page must also be the current one.
    if (!sheet.IsWindow())
        return nullptr;
    auto* page = dynamic_cast<Page*>(sheet.FindPage(pageId));
    if (!page || any)
        return page;
    // Both sides are tab numbers, because GetCurPageNumber has already translated the stored page
    // id.
    return sheet.GetCurPageNumber() == TGraphSetupSheet::GetPageNumber(pageId) ? page : nullptr;
}

} // namespace

TGraphSetupSheet::TGraphSetupSheet(TWindow* parent, TWorksheetHub* hub, const char* title,
                                   const TPoint* position, unsigned startTab)
    : TPropertySheet(parent, title, 0, false, PSH_DEFAULT, nullptr),
      App(TZentorApp::GetZentorApp()), Client(dynamic_cast<TZentorClient*>(parent)),
      ComLineWindow(hub), CurPageNumber(static_cast<int>(startTab)) {
    // The point is copied, so the caller's may go once the constructor returns.
    if (position) {
        HasPosition = true;
        Position = *position;
    }
}

TGraphSetupSheet::~TGraphSetupSheet() {
    // Raised before the hub is told, so that whoever asks IsClosing during that call already gets
    // true.
    Closing = true;
    if (ComLineWindow)
        ComLineWindow->GraphSetupSheetGone(this);
}

// For example 1012 gives tab 2 and 1014 gives tab 7. An unknown id gives 0, the same as the Graphs
// page, so the result cannot show that a page is missing; FindPage can.
int TGraphSetupSheet::GetPageNumber(int pageId) {
    for (int tab = 0; tab < static_cast<int>(std::size(tabs)); ++tab)
        if (tabs[tab] == pageId)
            return tab;
    return 0;
}

TGraphSetupPage* TGraphSetupSheet::FindPage(int pageId) const {
    for (int index = 0; index < GetPageCount(); ++index)
        if (auto* page = dynamic_cast<TGraphSetupPage*>(GetPage(index));
            page && page->GetPageId() == pageId)
            return page;
    return nullptr;
}

bool TGraphSetupSheet::SelectPageId(int pageId) {
    TGraphSetupPage* page = FindPage(pageId);
    return page && SelectPage(*page);
}

bool TGraphSetupSheet::SelectTab(int tabIndex) {
    // The valid tabs are 0 to 7; the check must come before the array is indexed.
    if (tabIndex < 0 || tabIndex >= static_cast<int>(std::size(tabs)))
        return false;
    return SelectPageId(tabs[tabIndex]);
}

void TGraphSetupSheet::EnablePages(bool enable) {
    // Pages whose window has not been made are passed over, as there is nothing to enable yet.
    for (int pageId : buildLocked)
        if (TGraphSetupPage* page = FindPage(pageId); page && page->IsWindow())
            page->EnableWindow(enable);
}

void TGraphSetupSheet::SetupWindow() {
    // The same sheet object can have its window made again after a close, so the flag starts
    // afresh here.
    Closing = false;
    // The Graphs page is made first: it picks the current graph and may build it.
    SetStartPage(0);
    TPropertySheet::SetupWindow();
    if (!IsWindow())
        return; // building the current graph reported errors, and the box let a close in
    // Eight tabs: the sheet takes the width they need, so that every tab shows and none
    // hides behind the tab bar's scroll arrows.
    if (auto* tabs = GetHandle()->findChild<QTabWidget*>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    MoveSheet();
}

void TGraphSetupSheet::MoveSheet() {
    QWidget* sheet = GetHandle();
    if (!sheet)
        return;
    // A given position is used as it stands, after the sheet has shrunk or grown to its contents;
    // otherwise the sheet is centred with regard to the client window.
    if (HasPosition) {
        sheet->adjustSize();
        sheet->move(Position);
    } else {
        PlaceSheetCentred(*this, Client);
    }
}

// The pages are asked first: the Graphs page lets the Graph Setup button up.
void TGraphSetupSheet::CmOk() {
    CloseAskingPagesFirst(*this, Closing, [this] { TPropertySheet::CmOk(); });
}

void TGraphSetupSheet::CmCancel() {
    CloseAskingPagesFirst(*this, Closing, [this] { TPropertySheet::CmCancel(); });
}

// Tab -1 stands for the current page, which is then selected again.
void TGraphSetupSheet::ShowTab(int tab) {
    SelectTab(tab == -1 ? GetCurPageNumber() : tab);
}

TGraphsPage* TGraphSetupSheet::GraphsPage(bool any) {
    return setupPage<TGraphsPage>(*this, qv::graphsetup::GraphsPage, any);
}

TGraphFunctionsPage* TGraphSetupSheet::FunctionsPage(bool any) {
    return setupPage<TGraphFunctionsPage>(*this, qv::graphsetup::FunctionsPage, any);
}

TGraphDataPage* TGraphSetupSheet::PointsPage(bool any) {
    return setupPage<TGraphDataPage>(*this, qv::graphsetup::PointsPage, any);
}

TGraphVariablesPage* TGraphSetupSheet::VariablesPage(bool any) {
    return setupPage<TGraphVariablesPage>(*this, qv::graphsetup::VariablesPage, any);
}

TGraphTypesPage* TGraphSetupSheet::TypesPage(bool any) {
    return setupPage<TGraphTypesPage>(*this, qv::graphsetup::TypesPage, any);
}

// Null unless the Points page is the current one, so grid keys reach the grid only while it is in
// front.
TPointGridKeys* TGraphSetupSheet::CurrentPointsGrid() {
    return PointsPage(false);
}

// The text is taken only while the Functions page is current; otherwise the result is false and
// nothing is added.
bool TGraphSetupSheet::AddFunction(const char* text) {
    TGraphFunctionsPage* page = FunctionsPage(false);
    return page && page->AddFunction(text);
}

void TGraphSetupSheet::FunctionsChanged(bool added) {
    if (TGraphFunctionsPage* page = FunctionsPage(false)) {
        page->UpdateFunToGraphListBox(added);
        page->UpdateFunListBox();
    }
}
