// TUtilitySheet: a modeless sheet of tool pages that a document opens beside itself (the
// calculus, math tools and quick graph sheets). Its table lists the page ids in tab
// order; the pages report themselves when they become current, and the sheet reopens at
// the last one. The sheet opens centred on the screen, 21 pixels further right and down
// for each open document beyond the first. OK and Cancel close it only when no page is
// computing: a page that computes is asked first and refuses.
#pragma once

#include "platform/owl/propertysheet.h"

#include <QRect>

#include <span>

class TToolPage;
class TZentorApp;
class TZentorClient;
class TWorksheetHub;

// Centres a document's sheet on the screen, 21 pixels further right and down for each
// document open in `client` beyond the first.
void PlaceSheetCentred(TWindow& sheet, const TZentorClient* client);

// Moves an open sheet off what the window `shown` draws, `plotArea` in the window's own
// pixels (a sheet stays above its document's frame): wholly on the screen that holds the
// window, where it covers the least of that area (SheetPlaceOffGraph).
void MoveSheetOffWindow(TWindow& sheet, const TWindow& shown, const QRect& plotArea);

class TUtilitySheet : public TPropertySheet {
public:
    // `pageIds` are the sheet's pages in tab order; a page id that is not among them
    // stands for tab `otherTab`. `startPage` is the tab shown first.
    TUtilitySheet(TWindow* parent, TWorksheetHub* hub, const char* title, unsigned startPage,
                  std::span<const int> pageIds, int otherTab, TModule* module);
    // Leaves its current tab with the document for the next opening.
    ~TUtilitySheet() override;

    std::span<const int> GetPageIds() const { return PageIds; }
    TWorksheetHub* GetComLineWindow() const { return ComLineWindow; }
    // Set by OK and Cancel (and the destructor) until the window is made again.
    bool IsClosing() const { return Closing; }

    // The current page: its page id from the first activation on, the start tab before.
    void SetCurPageNumber(int pageId) { CurPageNumber = pageId; }
    // The tab of the current page.
    int GetCurPageNumber() const { return GetPageNumber(CurPageNumber); }
    // The tab of page `pageId` in the table.
    int GetPageNumber(int pageId) const;
    // The page of that id in this sheet, or null.
    TToolPage* FindPage(int pageId) const;
    // Shows the page at tab `tabIndex` of the table; false when the sheet lacks it.
    bool SelectTab(int tabIndex);

    void CmOk() override;
    void CmCancel() override;

protected:
    void SetupWindow() override;

    TZentorApp* App;
    TZentorClient* Client;
    TWorksheetHub* ComLineWindow;
    int CurPageNumber;
    bool Closing = false;

private:
    // The index among the sheet's pages of the page at tab `tabIndex`, or -1.
    int PageIndexOfTab(int tabIndex) const;
    // Centred on the screen, shifted for each open document beyond the first.
    void PlaceSheet();

    std::span<const int> PageIds;
    int OtherTab;
};
