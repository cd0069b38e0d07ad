/*
 * Runs a sheet of tool pages that are counted in two ways: by tab, the position in the fixed
 * PageIds table, and by index among the pages the sheet really holds, which can be fewer.
 * PageIndexOfTab translates the first into the second by way of the page id. SetupWindow picks the
 * start page and places the window, and the destructor hands the current tab back to the document.
 * Closing is shared by the destructor, SetupWindow and the OK and Cancel handlers.
 */
#include "worksheet/utilitysheet.h"

#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/sheetclosing.h"
#include "worksheet/sheetplacement.h"
#include "worksheet/toolpage.h"

#include <QGuiApplication>
#include <QScreen>

TUtilitySheet::TUtilitySheet(TWindow* parent, TWorksheetHub* hub, const char* title,
                             unsigned startPage, std::span<const int> pageIds, int otherTab,
                             TModule* module)
    : TPropertySheet(parent, title, 0, false, PSH_DEFAULT, module), App(TZentorApp::GetZentorApp()),
      Client(dynamic_cast<TZentorClient*>(parent)), ComLineWindow(hub),
      CurPageNumber(static_cast<int>(startPage)), PageIds(pageIds), OtherTab(otherTab) {}

TUtilitySheet::~TUtilitySheet() {
    // Set before the document is told, so that IsClosing() is already true for whatever runs
    // during that call.
    Closing = true;
    if (ComLineWindow)
        ComLineWindow->UtilitySheetGone(this, GetCurPageNumber());
}

// With the table {7, 9, 4}, id 4 gives tab 2, and id 5, which is not listed, gives OtherTab.
int TUtilitySheet::GetPageNumber(int pageId) const {
    for (std::size_t tab = 0; tab < PageIds.size(); ++tab)
        if (PageIds[tab] == pageId)
            return static_cast<int>(tab);
    return OtherTab;
}

TToolPage* TUtilitySheet::FindPage(int pageId) const {
    for (int index = 0; index < GetPageCount(); ++index)
        if (auto* page = dynamic_cast<TToolPage*>(GetPage(index));
            page && page->GetPageId() == pageId)
            return page;
    return nullptr;
}

// If the table is {7, 9, 4} and page 9 was not made, tab 1 gives -1 and tab 2 gives index 1.
int TUtilitySheet::PageIndexOfTab(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(PageIds.size()))
        return -1;
    TToolPage* page = FindPage(PageIds[tabIndex]);
    return page ? IndexOfPage(page) : -1;
}

bool TUtilitySheet::SelectTab(int tabIndex) {
    int index = PageIndexOfTab(tabIndex);
    return index >= 0 && SelectPage(index);
}

// The start page is chosen before the base class sets the window up, and placement follows, since
// it needs the finished window's size.
void TUtilitySheet::SetupWindow() {
    Closing = false;
    int start = PageIndexOfTab(CurPageNumber);
    SetStartPage(start >= 0 ? static_cast<unsigned>(start) : 0);
    TPropertySheet::SetupWindow();
    PlaceSheet();
}

void TUtilitySheet::PlaceSheet() {
    PlaceSheetCentred(*this, Client);
}

void PlaceSheetCentred(TWindow& window, const TZentorClient* client) {
    QWidget* sheet = window.GetHandle();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!sheet || !screen)
        return;
    sheet->adjustSize();
    int documents = client ? client->GetComLineCount() : 1;
    // One document gives no shift and three give 42. On a 1920 by 1080 screen a 600 by 400 sheet
    // then goes to 702, 382 instead of 660, 340.
    int shift = 21 * (documents - 1);
    QRect area = screen->geometry();
    sheet->move((area.width() - sheet->width()) / 2 + shift,
                (area.height() - sheet->height()) / 2 + shift);
}

void MoveSheetOffWindow(TWindow& window, const TWindow& shown, const QRect& plotArea) {
    QWidget* sheet = window.GetHandle();
    const QWidget* target = shown.GetHandle();
    if (!sheet || !target || !sheet->isVisible() || !target->isVisible())
        return;
    const QRect area = plotArea.translated(target->mapToGlobal(QPoint(0, 0)));
    // screenAt gives null when the centre of the plot lies on no screen; the window's own screen
    // and then the primary one stand in.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = sheet->frameGeometry();
    const QPoint place = SheetPlaceOffGraph(screen->availableGeometry(), area, frame);
    // move() sets the corner of a window's frame, so the frame rectangle is compared, not the
    // inner geometry.
    if (place != frame.topLeft())
        sheet->move(place);
}

// A page that computes refuses to close (it says so once); the sheet then stays open.
void TUtilitySheet::CmOk() {
    CloseAskingPagesFirst(*this, Closing, [this] { TPropertySheet::CmOk(); });
}

void TUtilitySheet::CmCancel() {
    // The base call must stay qualified: a plain CmCancel() would enter this override again.
    CloseAskingPagesFirst(*this, Closing, [this] { TPropertySheet::CmCancel(); });
}
