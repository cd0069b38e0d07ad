#include "toolpages.h"

#include "crvfttnp.h"
#include "dffrnttp.h"
#include "intgrtnp.h"
#include "matrcspg.h"
#include "qckclcpg.h"
#include "qckg3dfp.h"
#include "qckgrpfp.h"
#include "rtfndrpg.h"
#include "sttplttp.h"
#include "toolpagemakers.h"

namespace {

// The maker of a page class built with its dialog and page id.
template <class TPage> TToolPageMaker maker(int dialogId, int pageId) {
    return [dialogId, pageId](TPropertySheet* sheet, TWorksheetHub* hub,
                              const char* function) -> TToolPage* {
        return new TPage(sheet, hub, dialogId, nullptr, pageId, nullptr, function);
    };
}

// The maker of a data tool page, which knows its own dialog and page id.
template <class TPage> TToolPageMaker dataMaker() {
    return [](TPropertySheet* sheet, TWorksheetHub* hub, const char*) -> TToolPage* {
        return new TPage(sheet, hub);
    };
}

} // namespace

void InstallToolPages() {
    SetToolPageMaker(qv::page::CurveFitting, dataMaker<TDeridUzitingPage>());
    SetToolPageMaker(qv::page::Matrices, dataMaker<TMatricesPage>());
    SetToolPageMaker(qv::page::StatPlotting, dataMaker<TStatPlottingPage>());
    SetToolPageMaker(qv::page::Integration, maker<TIntegrationPage>(25131, qv::page::Integration));
    SetToolPageMaker(qv::page::Differentiation,
                     maker<TDifferentiationPage>(25160, qv::page::Differentiation));
    SetToolPageMaker(qv::page::RootFinder, maker<TRootFinderPage>(25180, qv::page::RootFinder));
    SetToolPageMaker(qv::page::QuickCalc, maker<TQuickCalcPage>(25210, qv::page::QuickCalc));
    SetToolPageMaker(qv::page::QuickGraph2D,
                     maker<TQuickGraphFunctionPage>(25193, qv::page::QuickGraph2D));
    SetToolPageMaker(qv::page::QuickGraph3D,
                     maker<TQuickGraph3DFunctionPage>(25194, qv::page::QuickGraph3D));
}
