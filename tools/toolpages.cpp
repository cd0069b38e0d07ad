/*
 * Connects page ids with the classes that implement them. InstallToolPages registers one maker per
 * id; calling a maker later creates the page for a given sheet and document hub. Two templates
 * supply the makers: one passes the dialog id, page id and initial function on, the other suits
 * pages that need only the sheet and the hub.
 */
#include "tools/toolpages.h"

#include "resources/calculusids.h"
#include "resources/quickids.h"
#include "tools/calculus/differentiationpage.h"
#include "tools/calculus/integrationpage.h"
#include "tools/mathtools/curvefittingpage.h"
#include "tools/mathtools/matricespage.h"
#include "tools/mathtools/quickcalcpage.h"
#include "tools/mathtools/rootfinderpage.h"
#include "tools/mathtools/statplottingpage.h"
#include "tools/quickgraphs/quickgraph2dpage.h"
#include "tools/quickgraphs/quickgraph3dpage.h"
#include "worksheet/toolpagemakers.h"

namespace {

// The maker of a page class built with its dialog and page id.
template <class TPage> TToolPageMaker maker(int dialogId, int pageId) {
    // The ids are captured by value because the maker runs long after this call has returned.
    return [dialogId, pageId](TPropertySheet* sheet, TWorksheetHub* hub,
                              const char* function) -> TToolPage* {
        return new TPage(sheet, hub, dialogId, nullptr, pageId, nullptr, function);
    };
}

// The maker of a data tool page, which knows its own dialog and page id.
template <class TPage> TToolPageMaker dataMaker() {
    // The initial function is dropped, as these page classes take none.
    return [](TPropertySheet* sheet, TWorksheetHub* hub, const char*) -> TToolPage* {
        return new TPage(sheet, hub);
    };
}

} // namespace

// For the pages made by maker, the page id appears twice, as the key and as the page's own id.
// Keep the two the same when adding a page.
void InstallToolPages() {
    SetToolPageMaker(qv::page::CurveFitting, dataMaker<TDeridUzitingPage>());
    SetToolPageMaker(qv::page::Matrices, dataMaker<TMatricesPage>());
    SetToolPageMaker(qv::page::StatPlotting, dataMaker<TStatPlottingPage>());
    SetToolPageMaker(qv::page::Integration,
                     maker<TIntegrationPage>(qv::dlg::Integration, qv::page::Integration));
    SetToolPageMaker(
        qv::page::Differentiation,
        maker<TDifferentiationPage>(qv::dlg::Differentiation, qv::page::Differentiation));
    SetToolPageMaker(qv::page::RootFinder,
                     maker<TRootFinderPage>(qv::dlg::RootFinder, qv::page::RootFinder));
    SetToolPageMaker(qv::page::QuickCalc,
                     maker<TQuickCalcPage>(qv::dlg::QuickCalc, qv::page::QuickCalc));
    SetToolPageMaker(qv::page::QuickGraph2D,
                     maker<TQuickGraphFunctionPage>(qv::dlg::QuickGraph2D, qv::page::QuickGraph2D));
    SetToolPageMaker(qv::page::QuickGraph3D, maker<TQuickGraph3DFunctionPage>(
                                                 qv::dlg::QuickGraph3D, qv::page::QuickGraph3D));
}
