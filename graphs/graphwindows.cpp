#include "graphwindows.h"

#include "documentgraphs.h"
#include "graphsetupsheet.h"
#include "grclrpg.h"
#include "grdatapg.h"
#include "grfuncpg.h"
#include "grlblpg.h"
#include "grphspg.h"
#include "grphwndw.h"
#include "grstylpg.h"
#include "grtypepg.h"
#include "grvarpg.h"
#include "worksheethub.h"

namespace {

class TGraphWindowFactory : public TDocumentGraphFactory {
public:
    TDocumentGraphWindow* MakeGraphWindow(TWorksheetHub* document) override {
        return new TGraphWindow(document);
    }

    TDocumentGraphSetup* MakeGraphSetup(TWindow* parent, TWorksheetHub* document,
                                        TPoint* point) override {
        auto* sheet = new TGraphSetupSheet(parent, document, "Graph Setup", point, 0);
        // The pages in tab order; each adds itself to the sheet, which owns it.
        new TGraphsPage(sheet, document);
        new TGraphFunctionsPage(sheet, document);
        new TGraphDataPage(sheet, document);
        new TGraphVariablesPage(sheet, document);
        new TGraphLabelsPage(sheet, document);
        new TGraphTypesPage(sheet, document);
        new TGraphColorsPage(sheet, document);
        new TGraphStylesPage(sheet, document);
        return sheet;
    }
};

} // namespace

void InstallGraphWindows() {
    static TGraphWindowFactory factory;
    SetDocumentGraphFactory(&factory);
}
