// What a document window needs of the windows that define and edit its graphs, which
// register themselves with it (TZentorComLineWindow::SetGraphSetupLinks) while they are
// open: the Graph Setup sheet with its Graphs page, and the quick 2-D and 3-D graph pages.
// The graph window lists the errors of a build in their error lists instead of showing
// message boxes. Each link may be empty: nothing of that kind is open.
#pragma once

#include "owldefs.h"

class TPointGridKeys;
class TWindow;
#include <functional>

class TGraphErrorList {
public:
    virtual ~TGraphErrorList() = default;
    // Appends one error line; a null text is ignored.
    virtual void AddError(const char* text) = 0;
    virtual void ClearErrors() = 0;
};

struct TGraphSetupLinks {
    // The Graph Setup sheet while its window exists: its Graphs page's error list, and the
    // calls that make that page the sheet's current one, enable or disable its pages
    // (all but Colors and Styles), and close the sheet (true when a window was closed).
    TGraphErrorList* GraphsPage = nullptr;
    std::function<void()> SelectGraphsPage;
    std::function<void(bool)> EnablePages;
    std::function<bool()> CloseSheet;
    // Opens the sheet at a point of the screen (null: where it was) on page `page` (-1:
    // the last one shown).
    std::function<void(TPoint*, int)> OpenSheet;
    // The sheet's window and, while it is the current page, its Points page's grid: Enter
    // and Tab move through the grid while the sheet is active.
    TWindow* SheetWindow = nullptr;
    TPointGridKeys* PointsPage = nullptr;
    // While the sheet's Functions page is its current page: adds a function (its
    // name-and-body text or its call form) to the graph's functions, false when the page
    // refuses it; and refreshes the page's lists after the document's functions changed
    // (true: one was added).
    std::function<bool(const char*)> AddGraphFunction;
    std::function<void(bool)> UpdateGraphFunctionLists;
    // The quick 2-D and 3-D graph pages while each is the current page of the document's
    // open quick graph sheet.
    TGraphErrorList* QuickGraph2D = nullptr;
    TGraphErrorList* QuickGraph3D = nullptr;
};
