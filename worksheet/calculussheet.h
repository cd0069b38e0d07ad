// TMyCalcPropertySheet: the document's calculus sheet: the integration and differentiation pages.
// It reopens at the tab where it was last closed.
#pragma once

#include "worksheet/utilitysheet.h"

class TMyCalcPropertySheet : public TUtilitySheet {
public:
    TMyCalcPropertySheet(TWindow* parent, TWorksheetHub* hub, const char* title, unsigned startPage,
                         bool wizard = false, unsigned long flags = 0, TModule* module = nullptr);
};
