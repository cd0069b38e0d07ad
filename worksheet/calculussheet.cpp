/*
 * Builds a property sheet from a fixed list of two pages, integration then differentiation, and
 * leaves the rest to its base class.
 */
#include "worksheet/calculussheet.h"

#include "worksheet/toolpage.h"

namespace {

constexpr int pageIds[] = {qv::page::Integration, qv::page::Differentiation};

} // namespace

TMyCalcPropertySheet::TMyCalcPropertySheet(TWindow* parent, TWorksheetHub* hub, const char* title,
                                           unsigned startPage, bool, unsigned long, TModule* module)
    : TUtilitySheet(parent, hub, title, startPage, pageIds, 1, module) {}
