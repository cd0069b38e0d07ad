// TMyQuickGraphPropertySheet: the document's quick graph sheet: the quick 2-D and 3-D graph pages.
// It reopens at the tab where it was last closed.
#pragma once

#include "worksheet/utilitysheet.h"

class TMyQuickGraphPropertySheet : public TUtilitySheet {
public:
    TMyQuickGraphPropertySheet(TWindow* parent, TWorksheetHub* hub, const char* title,
                               unsigned startPage, bool wizard = false, unsigned long flags = 0,
                               TModule* module = nullptr);

    // The current quick graph page is closing by OK: its Apply does not build its graph
    // again.
    void CmOk() override;
};
