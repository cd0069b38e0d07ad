// What a document window needs of the windows that define and edit its graphs, which
// register themselves with it (TWorksheetHub::SetGraphSetupLinks) while they are
// open: the Graph Setup sheet with its Graphs page, and the quick 2-D and 3-D graph pages.
// The graph window lists the errors of a build in their error lists instead of showing
// message boxes. Each link may be empty: nothing of that kind is open.
#pragma once

#include "platform/owl/owldefinitions.h"

#include <functional>

class TGraphErrorList {
public:
    virtual ~TGraphErrorList() = default;
    // Appends one error line; a null text is ignored.
    virtual void AddError(const char* text) = 0;
    virtual void ClearErrors() = 0;
};

struct TGraphSetupLinks {
    // The Graph Setup sheet while its Graphs page's window exists: that page's error
    // list, and the calls that make that page the sheet's current one and enable or
    // disable its pages (all but Colors and Styles).
    TGraphErrorList* GraphsPage = nullptr;
    std::function<void()> SelectGraphsPage;
    std::function<void(bool)> EnablePages;
    // The quick 2-D and 3-D graph pages while each is the current page of the document's
    // open quick graph sheet.
    TGraphErrorList* QuickGraph2D = nullptr;
    TGraphErrorList* QuickGraph3D = nullptr;
};
