// The graph windows of a worksheet document as its document window drives them: the graph
// window in the editor's place, the modeless Graph Setup sheet, and the factory that makes
// both. The graphs library implements them and the program installs its factory at start,
// so that the document window needs neither the graph window's nor the sheet's header.
#pragma once

#include "platform/owl/owldefinitions.h"

#include <string>

class GraphData;
class TCommandEnabler;
class TGraphDataPage;
class TGraphFunctionsPage;
class TGraphSetupSheet;
class TGraphTypesPage;
class TGraphVariablesPage;
class TGraphWindow;
class TGraphsPage;
class TPointGridKeys;
class TWindow;
class TWorksheetHub;

// The graph window of one document.
class TDocumentGraphWindow {
public:
    virtual ~TDocumentGraphWindow() = default;

    // The same window as the pane of the document, and as the graph window that the
    // graph setup pages and the tool pages know.
    virtual TWindow* AsPane() = 0;
    virtual TGraphWindow* AsGraphWindow() = 0;

    // Sets the window's title once its widget exists.
    virtual void InitTitleString() = 0;
    // "GRAPH WINDOW - " and the document's file path, or the title string; and that
    // caption with the name of the graph shown, which the document frame shows.
    virtual const char* GetWindowCaption() = 0;
    virtual std::string GraphCaption() = 0;
    // The document frame shows GraphCaption, and the document's entry in the tool bar's
    // document list the document's own (GetWindowCaption).
    virtual void SetGraphWindowCaption() = 0;
    virtual bool ShowsChart3D() const = 0;
    virtual bool IsBuilding() const = 0;
    // Cancel stopped the last build or opening: the window shows what it showed before.
    virtual bool BuildCancelled() const = 0;
    virtual bool IsActiveGraph() const = 0;
    // An error was listed while the last graph was built.
    virtual bool GetErrorFlag() const = 0;
    virtual GraphData* GetGraphData() const = 0;
    // The definition to show the next time the window is created.
    virtual void SetGraphData(GraphData* graph) = 0;
    virtual bool UpdateGraph(GraphData* graph, bool simulation) = 0;
    virtual bool UpdateGraph(const char* path, bool simulation) = 0;
    virtual void Refresh(GraphData* graph, bool notes) = 0;
    virtual void ClearGraph() = 0;
    // The document's Close Graph Window: the next CanClose agrees at once.
    virtual void SetForcedClose() = 0;

    // The graph commands of the document menu.
    virtual void CmRemoveAllTextObjects() = 0;
    virtual void CmSaveGraph() = 0;
    virtual void CmCopyGraph() = 0;
    virtual void CmPointLabels() = 0;
    virtual bool GetPointLabelsMode() const = 0;
    virtual void CmPrintGraph() = 0;
    virtual void CmSetDefaultOrientation() = 0;
    virtual void CmSaveAsDefaultOrientation() = 0;
    virtual void CmSet2DPerspective() = 0;
    virtual void CmSetXAxisLogarithmic() = 0;
    virtual void CeSetXAxisLogarithmic(TCommandEnabler& enabler) = 0;
    virtual void CmSetYAxisLogarithmic() = 0;
    virtual void CeSetYAxisLogarithmic(TCommandEnabler& enabler) = 0;
    virtual void CmShowGridLines() = 0;
    virtual void CeShowGridLines(TCommandEnabler& enabler) = 0;
};

// The Graph Setup sheet of one document, with its pages.
class TDocumentGraphSetup {
public:
    virtual ~TDocumentGraphSetup() = default;

    virtual TWindow* AsWindow() = 0;
    virtual TGraphSetupSheet* AsSheet() = 0;
    // Shows the page at tab `tab`, or (-1) at the tab of the current page.
    virtual void ShowTab(int tab) = 0;
    // A page: with `any` whenever the sheet's window exists, else only while it is the
    // current page; null otherwise.
    virtual TGraphsPage* GraphsPage(bool any) = 0;
    virtual TGraphFunctionsPage* FunctionsPage(bool any) = 0;
    virtual TGraphDataPage* PointsPage(bool any) = 0;
    virtual TGraphVariablesPage* VariablesPage(bool any) = 0;
    virtual TGraphTypesPage* TypesPage(bool any) = 0;
    // The Points page's grid while that page is current, else null.
    virtual TPointGridKeys* CurrentPointsGrid() = 0;
    // While the Functions page is current: adds a function (its name-and-body text or its
    // call form) to the graph, false when the page refuses it or is not current; and
    // refreshes the page's lists after the document's functions changed (true: one was
    // added).
    virtual bool AddFunction(const char* text) = 0;
    virtual void FunctionsChanged(bool added) = 0;
};

class TDocumentGraphFactory {
public:
    virtual ~TDocumentGraphFactory() = default;
    // Makes the graph window of `document`; it registers itself with the document.
    virtual TDocumentGraphWindow* MakeGraphWindow(TWorksheetHub* document) = 0;
    // Makes the Graph Setup sheet of `document` with its pages in tab order, a child of
    // `parent`, opening at `point` (may be null: centred).
    virtual TDocumentGraphSetup* MakeGraphSetup(TWindow* parent, TWorksheetHub* document,
                                                TPoint* point) = 0;
};

// The factory that the program installed (null: none; a document then opens no graph
// window and no Graph Setup sheet). Not owned.
void SetDocumentGraphFactory(TDocumentGraphFactory* factory);
TDocumentGraphFactory* GetDocumentGraphFactory();
