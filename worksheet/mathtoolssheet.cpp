/*
 * Hands TUtilitySheet a fixed list of five math tool page ids and adds no behaviour of its own.
 */
#include "worksheet/mathtoolssheet.h"

#include "worksheet/toolpage.h"

namespace {

constexpr int pageIds[] = {qv::page::QuickCalc, qv::page::RootFinder, qv::page::CurveFitting,
                           qv::page::Matrices, qv::page::StatPlotting};

} // namespace

// The two unnamed parameters are accepted but not passed on.
TMyMathToolsPropertySheet::TMyMathToolsPropertySheet(TWindow* parent, TWorksheetHub* hub,
                                                     const char* title, unsigned startPage, bool,
                                                     unsigned long, TModule* module)
    : TUtilitySheet(parent, hub, title, startPage, pageIds, 1, module) {}
