// TMyMathToolsPropertySheet: the document's math tools sheet: the quick calculation, root finder,
// curve fitting, matrices and statistical plotting pages. It reopens at the tab where it was last
// closed.
#pragma once

#include "worksheet/utilitysheet.h"

class TMyMathToolsPropertySheet : public TUtilitySheet {
public:
    TMyMathToolsPropertySheet(TWindow* parent, TWorksheetHub* hub, const char* title,
                              unsigned startPage, bool wizard = false, unsigned long flags = 0,
                              TModule* module = nullptr);
};
