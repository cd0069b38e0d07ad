// TGraphSetupSheet: the document's modeless Graph Setup sheet, in which the user defines,
// checks and builds the document's graphs. The document window makes it with its pages in
// tab order; each page reports its page id when it becomes current, so the sheet knows its
// current page by id. While its window exists the sheet lends the document its Graphs
// page's error list and the calls that select that page and enable or disable the pages.
#pragma once

#include "platform/owl/propertysheet.h"
#include "worksheet/documentgraphs.h"

class TGraphSetupPage;
class TZentorApp;
class TZentorClient;
class TWorksheetHub;

namespace qv::graphsetup {
// Page ids, in the order of the sheet's tabs.
inline constexpr int GraphsPage = 1006;
inline constexpr int FunctionsPage = 1004;
inline constexpr int PointsPage = 1012;
inline constexpr int VariablesPage = 1003;
inline constexpr int LabelsPage = 1007;
inline constexpr int TypesPage = 1008;
inline constexpr int ColorsPage = 1013;
inline constexpr int StylesPage = 1014;
} // namespace qv::graphsetup

class TGraphSetupSheet : public TPropertySheet, public TDocumentGraphSetup {
public:
    // `position` (may be null: centred) is where the sheet opens; not kept.
    TGraphSetupSheet(TWindow* parent, TWorksheetHub* hub, const char* title, const TPoint* position,
                     unsigned startTab);
    ~TGraphSetupSheet() override;

    TWorksheetHub* GetComLineWindow() const { return ComLineWindow; }
    // Set by OK and Cancel (and the destructor) until the window is made again.
    bool IsClosing() const { return Closing; }

    // The current page: its page id from the first activation on, the start tab before.
    void SetCurPageNumber(int pageId) { CurPageNumber = pageId; }
    // The tab of the current page.
    int GetCurPageNumber() const { return GetPageNumber(CurPageNumber); }
    // The tab of page `pageId`; an unknown id gives the Graphs page's tab.
    static int GetPageNumber(int pageId);
    // The page of that id in this sheet, or null.
    TGraphSetupPage* FindPage(int pageId) const;
    // Makes page `pageId` the current one; false when the sheet lacks it.
    bool SelectPageId(int pageId);
    // Shows the page at tab `tabIndex`; false when the sheet lacks it.
    bool SelectTab(int tabIndex);
    // Enables or disables the Graphs, Functions, Points, Variables, Labels and Types pages.
    void EnablePages(bool enable);

    // Which button of the Graphs page led on: 2 Graph Functions, 1 Graph Data Points.
    int GetPagePath() const { return PagePath; }
    void SetPagePath(int path) { PagePath = path; }

    void CmOk() override;
    void CmCancel() override;

    // What the document window does with its sheet.
    TWindow* AsWindow() override { return this; }
    TGraphSetupSheet* AsSheet() override { return this; }
    void ShowTab(int tab) override;
    TGraphsPage* GraphsPage(bool any) override;
    TGraphFunctionsPage* FunctionsPage(bool any) override;
    TGraphDataPage* PointsPage(bool any) override;
    TGraphVariablesPage* VariablesPage(bool any) override;
    TGraphTypesPage* TypesPage(bool any) override;
    TPointGridKeys* CurrentPointsGrid() override;
    bool AddFunction(const char* text) override;
    void FunctionsChanged(bool added) override;

protected:
    void SetupWindow() override;

private:
    void MoveSheet();

    TZentorApp* App;
    TZentorClient* Client;
    TWorksheetHub* ComLineWindow;
    int CurPageNumber;
    bool HasPosition = false;
    TPoint Position;
    bool Closing = false;
    int PagePath = 0;
};
