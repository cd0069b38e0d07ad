/*
 * Supplies the worksheet documents with their graph windows and Graph Setup sheets through one
 * factory object. InstallGraphWindows registers it, and has to run before a document asks for
 * either. After that the documents work with the base types alone and need not know the classes
 * made here.
 */
#include "graphs/graphwindows.h"

#include "graphs/graphwindow.h"
#include "graphs/setup/graphcolorspage.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphlabelspage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "graphs/setup/graphspage.h"
#include "graphs/setup/graphstylespage.h"
#include "graphs/setup/graphtypespage.h"
#include "graphs/setup/graphvariablespage.h"
#include "worksheet/documentgraphs.h"
#include "worksheet/worksheethub.h"

namespace {

class TGraphWindowFactory : public TDocumentGraphFactory {
public:
    TDocumentGraphWindow* MakeGraphWindow(TWorksheetHub* document) override {
        return new TGraphWindow(document);
    }

    TDocumentGraphSetup* MakeGraphSetup(TWindow* parent, TWorksheetHub* document,
                                        TPoint* point) override {
        // The pages are built after the sheet because each takes it as its parent. Their order
        // here is the order of the tabs, so moving a line moves a tab.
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
    // Being static, the factory lives until the program ends, so the registered pointer stays
    // valid, and a second call registers the same object again.
    static TGraphWindowFactory factory;
    SetDocumentGraphFactory(&factory);
}
