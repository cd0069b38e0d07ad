/*
 * Gives TUtilitySheet the two quick graph page ids and, on OK, flags a quick graph page before the
 * base class handles the button.
 */
#include "worksheet/quickgraphsheet.h"

#include "worksheet/documentwindow.h"
#include "worksheet/toolpage.h"

namespace {

constexpr int pageIds[] = {qv::page::QuickGraph2D, qv::page::QuickGraph3D};

} // namespace

TMyQuickGraphPropertySheet::TMyQuickGraphPropertySheet(TWindow* parent, TWorksheetHub* hub,
                                                       const char* title, unsigned startPage, bool,
                                                       unsigned long, TModule* module)
    : TUtilitySheet(parent, hub, title, startPage, pageIds, 0, module) {}

void TMyQuickGraphPropertySheet::CmOk() {
    if (ComLineWindow) {
        // The 3-D page is asked for only when there is no 2-D page, so at most one page gets the
        // flag.
        if (TToolPage* page = ComLineWindow->GetQuickGraphFunctionPage(false))
            page->SetCloseFlag();
        else if (TToolPage* page3d = ComLineWindow->GetQuickGraph3DFunctionPage(false))
            page3d->SetCloseFlag();
    }
    TUtilitySheet::CmOk();
}
