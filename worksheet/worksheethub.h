// TWorksheetHub: the document hub of a worksheet document, as the graph windows and the
// tool pages reach it: its parser and panes, its graph definitions and the graph window
// that shows them, the Graph Setup sheet with its pages, the utility sheets with their
// pages, and the companion dialogs. The document window (documentwindow.h) implements it, so
// that those windows depend on this interface and not on the document window itself.
#pragma once

#include "numerics/complex.h"
#include "numerics/linkedlist.h"
#include "shell/documenthub.h"
#include "worksheet/graphsetuplinks.h"

#include <string>

class GraphData;
class Parser;
class TDocumentGraphSetup;
class TFunctionSolverDialog;
class TDocumentGraphWindow;
class TGraphDataPage;
class TGraphFunctionsPage;
class TGraphSetupSheet;
class TGraphTypesPage;
class TGraphVariablesPage;
class TGraphWindow;
class TGraphsPage;
class TMyCalcPropertySheet;
class TMyMathToolsPropertySheet;
class TMyQuickGraphPropertySheet;
class TToolPage;
class TUtilitySheet;
class TZentorComLineChild;
class TZentorFunListWindow;
class TZentorMathEditorWindow;
class TZentorVarListWindow;

class TWorksheetHub : public TDocumentHub {
public:
    using TDocumentHub::TDocumentHub;

    virtual TZentorComLineChild* GetFrame() const = 0;
    virtual TZentorMathEditorWindow* GetMathEditorWindow() const = 0;
    // The editor's parser; null before the editor pane first opened.
    virtual Parser* GetParser() const = 0;
    virtual const char* GetDocumentFileName() const = 0;
    virtual bool IsMathEditorOpen() const = 0;
    virtual void SetFocusedPane(TWindow* pane) = 0;
    virtual void UpdateFunListWindow() = 0;

    // The graph window pane, which registers itself when it is made and unregisters when
    // it goes (null).
    virtual TGraphWindow* GetGraphWindow() const = 0;
    virtual void SetGraphWindow(TDocumentGraphWindow* window) = 0;
    virtual bool IsGraphWindowOpen() const = 0;
    // Set while a tool page draws its answer's graph.
    virtual void SetGraphUpdating(bool on) = 0;
    // Shows the graph window in the editor's place, with `graph` (may be null) as the
    // graph it shows when it has no window yet. Without a graph the quick graph utility
    // may be offered first, unless `offerQuickGraph` is false.
    virtual void ShowGraphWindow(GraphData* graph, bool offerQuickGraph = true) = 0;
    // The caption of the pane shown (the editor's, or the graph window's) goes to the
    // document's frame and its entry in the tool bar's list again: its file changed.
    virtual void ShowPaneCaption() = 0;
    virtual void RepoGraphWindow() = 0;

    // Graphs: building and showing them. A tool page that graphs its answer puts its
    // GraphData into the graph list, makes it the current graph and calls ShowGraph (or
    // GraphFunctions with the graph while the graph window is open, ShowGraphWindow while
    // it is not).
    // Copies the current graph into the pages' working copy, asking first about the
    // functions it draws that the document no longer defines. False when a question let the
    // document or its graph go: the caller then stops, touching nothing it held before.
    [[nodiscard]] virtual bool LoadTempGraph() = 0;
    virtual void ShowGraph(bool rebuild, bool closeSetup, bool refreshOption, bool buildOption) = 0;
    virtual void GraphFunctions(GraphData* graph, bool buildOption) = 0;
    virtual void GraphFunctions(const char* fileName, bool buildOption) = 0;
    virtual void ClearGraph() = 0;
    virtual bool IsUniqueGraphName(const char* name, const GraphData* except) const = 0;
    virtual void GetUniqueGraphName(std::string& name) const = 0;
    virtual bool SetGraphDataType(GraphData* graph) = 0;
    virtual bool ComputeValue(const char* text, Complex& value) = 0;
    virtual void EnableGraphSetup(bool enable) = 0;

    // The document's graph definitions in order, the current graph (the one Graph Setup
    // works on; null while none is chosen) and the scratch graph that Graph Setup edits.
    virtual LinkList<GraphData>& GetGraphList() = 0;
    virtual GraphData* GetCurrentGraph() const = 0;
    virtual void SetCurrentGraph(GraphData* graph) = 0;
    virtual GraphData* GetTempGraph() const = 0;

    // The Graph Setup sheet and the quick graph pages, as they registered themselves.
    virtual void SetGraphSetupLinks(TGraphSetupLinks links) = 0;
    virtual const TGraphSetupLinks& GetGraphSetupLinks() const = 0;
    virtual void CmGraphFunctionsSetup() = 0;
    virtual void GraphFunctionsSetup(TPoint* point, int page) = 0;
    virtual bool CmCloseGraphFunctionsSetup() = 0;
    virtual TGraphSetupSheet* GetGraphSetupPropertySheet() const = 0;
    // A page of the open Graph Setup sheet: with `any` whenever the sheet is open, else
    // only while it is the sheet's current page; null otherwise.
    virtual TGraphsPage* GetGraphsPage(bool any) const = 0;
    virtual TGraphFunctionsPage* GetGraphFunctionsPage(bool any) const = 0;
    virtual TGraphDataPage* GetGraphDataPage(bool any) const = 0;
    virtual TGraphVariablesPage* GetGraphVariablesPage(bool any) const = 0;
    virtual TGraphTypesPage* GetGraphTypesPage(bool any) const = 0;
    // The Graph Setup sheet is being deleted.
    virtual void GraphSetupSheetGone(const TDocumentGraphSetup* sheet) = 0;

    // The companion dialogs, opened with a name to show (or null); the closing calls are
    // true when the dialog had a window.
    virtual void OpenVariableManager(const char* name) = 0;
    virtual bool CloseVariableManager() = 0;
    virtual bool CloseFunctionManager() = 0;
    virtual void CloseFunctionLibrary() = 0;

    // Variables and functions defined for the panes and dialogs.
    virtual bool AddEditFunction(const std::string& fullName, const std::string& body) = 0;

    // The utility sheets and their pages: with `any` whenever its sheet is open, else
    // only while it is its sheet's current page; null otherwise.
    virtual TMyCalcPropertySheet* GetCalculusPropertySheet() const = 0;
    virtual TMyMathToolsPropertySheet* GetMathToolsPropertySheet() const = 0;
    virtual TMyQuickGraphPropertySheet* GetQuickGraphPropertySheet() const = 0;
    virtual TToolPage* GetIntegrationPage(bool any) const = 0;
    virtual TToolPage* GetDifferentiationPage(bool any) const = 0;
    virtual TToolPage* GetQuickCalcPage(bool any) const = 0;
    virtual TToolPage* GetRootFinderPage(bool any) const = 0;
    virtual TToolPage* GetDeridUzitingPage(bool any) const = 0;
    virtual TToolPage* GetMatricesPage(bool any) const = 0;
    virtual TToolPage* GetQuickGraphFunctionPage(bool any) const = 0;
    virtual TToolPage* GetQuickGraph3DFunctionPage(bool any) const = 0;

    // What must be saved besides the editor's text: the graphs changed; a tool page's
    // inputs, data or results changed.
    virtual void SetGraphsChanged() = 0;
    virtual void SetDocumentModified() = 0;

    // The panes, the dialogs and the change flags as the worksheet's own windows reach them.
    virtual bool IsFunToGraphListWindowOpen() const = 0;
    virtual bool AddFunToGraphListBox(const char* text) = 0;
    virtual void UpdateFunToGraphListBox(bool added) = 0;
    virtual TZentorFunListWindow* GetFunListWindow() const = 0;
    virtual TZentorVarListWindow* GetVarListWindow() const = 0;
    virtual bool IsFunListWindowOpen() const = 0;
    virtual bool IsVarListWindowOpen() const = 0;
    virtual bool DeleteFunction(int index, bool update, bool ask) = 0;
    virtual bool DeleteVariable(int index, bool update, bool ask) = 0;
    virtual void ReloadFunctionLists() = 0;
    virtual void UtilitySheetGone(const TUtilitySheet* sheet, int lastTab) = 0;
    virtual bool AddEditVariable(const std::string& name, const std::string& value) = 0;
    virtual void SetVarListWindow(TZentorVarListWindow* list) = 0;
    virtual void SetFunListWindow(TZentorFunListWindow* list) = 0;
    virtual void SetMathEditorWindow(TZentorMathEditorWindow* editor) = 0;
    virtual void OpenFunctionManager(const char* name) = 0;
    virtual void OpenMathToolsUtility(const char* function, int tab) = 0;
    virtual TFunctionSolverDialog* GetFunctionSolver() const = 0;
    virtual void OpenFunctionSolver(const char* function, const char* description) = 0;
    virtual void SetTextChanged() = 0;
    virtual bool GetTextChanged() const = 0;
    virtual bool GetSetupChanged() const = 0;
    virtual bool GetGraphsChanged() const = 0;
    virtual bool GetDocumentModified() const = 0;
    virtual void ClearChangeFlags() = 0;
    virtual void TakeFirstGraphAsCurrent() = 0;
};
