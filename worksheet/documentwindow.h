// TZentorComLineWindow: the document window, hub of one worksheet document. A pane
// splitter whose main pane is the math editor, with the variables list and the functions
// list beside it (at the right, the variables list above, or at the top, the variables
// list left). Panes are made on first opening and kept until the document closes; closing
// a pane only destroys its window. The hub refills the lists from the editor's parser,
// defines and deletes variables and functions for the panes, and keeps the flags that
// decide, with the editor's own state, whether the document must be saved. While a graph is
// shown, the graph window takes the editor's place as the main pane (documentwindow_graphs.cpp,
// with the document's graph definitions and the services through which the tool pages
// show their graphs).
#pragma once

#include "engine/graphdata.h"
#include "numerics/complex.h"
#include "numerics/linkedlist.h"
#include "platform/owl/commondialogs.h"
#include "worksheet/worksheethub.h"

#include <array>
#include <memory>
#include <string>

class Parser;
class TFunctionLibraryDialog;
class TFunctionManagerDialog;
class TFunctionSolverDialog;
class TDocumentGraphSetup;
class TDocumentGraphWindow;
class TGraphDataPage;
class TGraphFunctionsPage;
class TGraphSetupSheet;
class TGraphTypesPage;
class TGraphVariablesPage;
class TGraphWindow;
class TGraphsPage;
class TVariableManagerDialog;
class TZentorApp;
class TZentorComLineChild;
class TZentorFunListWindow;
class TMyCalcPropertySheet;
class TMyMathToolsPropertySheet;
class TMyQuickGraphPropertySheet;
class TToolPage;
class TUtilitySheet;
class TZentorListPane;
class TZentorMathEditorWindow;
class TZentorVarListWindow;

class TZentorComLineWindow : public TWorksheetHub {
public:
    // `fileName` is the document file to open, or null for a new document.
    TZentorComLineWindow(TWindow* parent = nullptr, const char* title = nullptr,
                         int splitterWidth = 0, const char* fileName = nullptr,
                         TModule* module = nullptr);
    ~TZentorComLineWindow() override;

    TZentorComLineChild* GetFrame() const override;
    TZentorMathEditorWindow* GetMathEditorWindow() const override { return MathEditorWindow; }
    TZentorVarListWindow* GetVarListWindow() const override { return VarListWindow; }
    TZentorFunListWindow* GetFunListWindow() const override { return FunListWindow; }
    // The editor's parser; null before the editor pane first opened.
    Parser* GetParser() const override;
    const char* GetDocumentFileName() const override {
        return FileName.empty() ? nullptr : FileName.c_str();
    }

    // Panes. Each registers itself when it is made.
    void SetMathEditorWindow(TZentorMathEditorWindow* editor) override {
        MathEditorWindow = editor;
    }
    void SetVarListWindow(TZentorVarListWindow* list) override { VarListWindow = list; }
    void SetFunListWindow(TZentorFunListWindow* list) override { FunListWindow = list; }
    bool IsMathEditorOpen() const override;
    bool IsVarListWindowOpen() const override;
    bool IsFunListWindowOpen() const override;
    int GetListWindowsPos() const { return ListWindowsPos; }
    TWindow* GetFocusedPane() const override { return FocusedPane; }
    TWindow* GetMainPane() const override { return MainPane(); }
    void SetFocusedPane(TWindow* pane) override { FocusedPane = pane; }

    void CmOpenMathEditorWindow() override;
    void CmCloseMathEditorWindow();
    void CmShowMathWindow() override;
    void CeShowMathWindow(TCommandEnabler& enabler);
    void CmOpenVarListWindow() override;
    void CeOpenVarListWindow(TCommandEnabler& enabler);
    void CmOpenVariablesWindow() override;
    void CmCloseVariablesWindow();
    void CmOpenFunListWindow() override;
    void CeOpenFunListWindow(TCommandEnabler& enabler);
    void CmOpenFunctionsWindow() override;
    void CmCloseFunctionsWindow();
    void CmMoveListWindowsRight();
    void CeMoveListWindowsRight(TCommandEnabler& enabler);
    void CmMoveListWindowsTop();
    void CeMoveListWindowsTop(TCommandEnabler& enabler);

    // The graph window pane: made once, shown in the editor's place. F9 switches.
    TGraphWindow* GetGraphWindow() const override;
    void SetGraphWindow(TDocumentGraphWindow* window) override { GraphWindow = window; }
    bool IsGraphWindowOpen() const override;
    bool IsGraphWindowShown() const override { return IsGraphWindowOpen(); }
    bool IsGraph3DShown() const override;
    // A graph is being built: by the graph window, or drawn as a tool page's answer.
    bool IsGraphBuilding() const override;
    // Set while a tool page draws its answer's graph.
    bool IsGraphUpdating() const { return GraphUpdating; }
    void SetGraphUpdating(bool on) override { GraphUpdating = on; }
    // Shows the graph window in the editor's place, with `graph` (may be null) as the
    // graph it shows when it has no window yet, and with the Graph Setup sheet when the
    // window has no graph yet or the sheet was open when the window was last left. Without
    // a graph the quick graph utility may be offered first, unless `offerQuickGraph` is
    // false.
    void ShowGraphWindow(GraphData* graph, bool offerQuickGraph = true) override;
    void ShowPaneCaption() override;
    void CmShowGraphWindow();
    void CeShowGraphWindow(TCommandEnabler& enabler);
    void ToggleGraphWindow() override;
    void CmOpenGraphWindow(bool reposition);
    void CmCloseGraphWindow();
    void RepoGraphWindow() override;

    // Graphs: building and showing them. A tool page that graphs its answer puts its
    // GraphData into the graph list, makes it the current graph and calls ShowGraph (or
    // GraphFunctions with the graph while the graph window is open, ShowGraphWindow while
    // it is not).
    [[nodiscard]] bool LoadTempGraph() override;
    void ShowGraph(bool rebuild, bool closeSetup, bool refreshOption, bool buildOption) override;
    void GraphFunctions(GraphData* graph, bool buildOption) override;
    void GraphFunctions(const char* fileName, bool buildOption) override;
    void ClearGraph() override;
    bool IsUniqueGraphName(const char* name, const GraphData* except) const override;
    void GetUniqueGraphName(std::string& name) const override;
    bool SetGraphDataType(GraphData* graph) override;
    bool ComputeValue(const char* text, Complex& value) override;
    void EnableGraphSetup(bool enable) override;
    bool FunUsedInGraph(const char* fullName) const;

    // The Graph Setup sheet and the quick graph pages, as they registered themselves.
    void SetGraphSetupLinks(TGraphSetupLinks links) override { SetupLinks = std::move(links); }
    const TGraphSetupLinks& GetGraphSetupLinks() const override { return SetupLinks; }
    void CmGraphFunctionsSetup() override;
    void CeGraphFunctionsSetup(TCommandEnabler& enabler);
    void GraphFunctionsSetup(TPoint* point, int page) override;
    bool CmCloseGraphFunctionsSetup() override;
    TGraphSetupSheet* GetGraphSetupPropertySheet() const override;
    // A page of the open Graph Setup sheet: with `any` whenever the sheet is open, else
    // only while it is the sheet's current page; null otherwise.
    TGraphsPage* GetGraphsPage(bool any) const override;
    TGraphFunctionsPage* GetGraphFunctionsPage(bool any) const override;
    TGraphDataPage* GetGraphDataPage(bool any) const override;
    TGraphVariablesPage* GetGraphVariablesPage(bool any) const override;
    TGraphTypesPage* GetGraphTypesPage(bool any) const override;
    // The Graph Setup sheet is open on its Functions page.
    bool IsFunToGraphListWindowOpen() const override;
    // While the sheet is open on its Functions page: adds a function (its name-and-body
    // text or its call form) to the graph, false when the page refuses it or is not shown;
    // and refreshes the page's lists after the document's functions changed (true: one
    // was added).
    bool AddFunToGraphListBox(const char* text) override;
    void UpdateFunToGraphListBox(bool added) override;
    // The Graph Setup sheet is being deleted.
    void GraphSetupSheetGone(const TDocumentGraphSetup* sheet) override;

    // The graph commands of the document menu.
    void CmOpenGraphFile();
    void CmRemoveAllTextObjects();
    void CeRemoveAllTextObjects(TCommandEnabler& enabler);
    void CmSaveGraphFile();
    void CmCopyGraphFile();
    void CeActiveGraph(TCommandEnabler& enabler);
    void CmPointLabels();
    void CePointLabels(TCommandEnabler& enabler);
    void CmPrintGraph();
    void CeGraphWindowOpen(TCommandEnabler& enabler);
    void CmSetDefaultOrientation();
    void CmSaveAsDefaultOrientation();
    void CmSet2DPerspective();
    void CmSetXAxisLogarithmic();
    void CeSetXAxisLogarithmic(TCommandEnabler& enabler);
    void CmSetYAxisLogarithmic();
    void CeSetYAxisLogarithmic(TCommandEnabler& enabler);
    void CmShowGridLines();
    void CeShowGridLines(TCommandEnabler& enabler);

    // The companion dialogs (documentwindow_dialogs.cpp): at most one of each, opened on first
    // use (with a name to show, or null), brought to the front when open, closed with the
    // document. The Graph Setup sheet opens them through these calls too.
    void CmOpenVariableManager() override;
    void CmOpenFunctionManager() override;
    void CmOpenFunctionLibrary() override;
    void OpenVariableManager(const char* name) override;
    void OpenFunctionManager(const char* name) override;
    void OpenFunctionLibrary();
    // The solver of the functions list, for the function's name-and-value text.
    void OpenFunctionSolver(const char* function, const char* description) override;
    // The first two are true when the dialog had a window.
    bool CloseVariableManager() override;
    bool CloseFunctionManager() override;
    void CloseFunctionLibrary() override;
    void CloseFunctionSolver();
    void CloseManagerDialogs() override;
    TVariableManagerDialog* GetVariableManager() const { return VariableManager; }
    TFunctionManagerDialog* GetFunctionManager() const { return FunctionManager; }
    TFunctionLibraryDialog* GetFunctionLibrary() const { return FunctionLibrary; }
    TFunctionSolverDialog* GetFunctionSolver() const override { return FunctionSolver; }
    TDocumentKeyTargets GetKeyTargets() const override;
    // Asks whether the unsaved data lists of the document's solvers are to be saved; false
    // when the user cancels (or a save failed), so that the document stays open.
    bool AskToSaveSolverData();
    bool CanClose() override;

    // The list panes, refilled from the parser.
    int UpdateVarListWindow() override;
    void UpdateFunListWindow() override;

    // Variables and functions defined or deleted for the panes and dialogs.
    bool AddEditVariable(const std::string& name, const std::string& value) override;
    bool DeleteVariable(int index, bool update, bool ask) override;
    bool AddEditFunction(const std::string& fullName, const std::string& body) override;
    bool DeleteFunction(int index, bool update, bool ask) override;

    // The document's graph definitions in order, the current graph (the one Graph Setup
    // works on; null while none is chosen) and the scratch graph that Graph Setup edits.
    LinkList<GraphData>& GetGraphList() override { return GraphList; }
    GraphData* GetCurrentGraph() const override { return CurrentGraph; }
    void SetCurrentGraph(GraphData* graph) override { CurrentGraph = graph; }
    // An opened document's first graph becomes its current graph.
    void TakeFirstGraphAsCurrent() override { CurrentGraph = GraphList.gethead(); }
    GraphData* GetTempGraph() const override { return TempGraph.get(); }

    // The utility sheets (documentwindow_sheets.cpp): at most one of each, opened with the
    // function given (or null) at tab `tab` (-1: the tab where it was last closed); an
    // open sheet only comes to the front.
    void CmOpenCalculusUtility() override;
    void CmOpenMathToolsUtility() override;
    void CmOpenQuickGraphUtility() override;
    void OpenCalculusUtility(const char* function, int tab) override;
    void OpenMathToolsUtility(const char* function, int tab) override;
    void OpenQuickGraphUtility(const char* function, int tab) override;
    // Each closes its sheet unless one of its pages computes; true when no sheet is left.
    bool CmCloseCalculusUtility();
    bool CmCloseMathToolsUtility();
    bool CmCloseQuickGraphUtility();
    // While a page of the utility sheets computes on this document: says so (once per
    // sheet) and answers true. The document and the program then stay open, whichever
    // pane it shows.
    bool RefuseWhileComputing();
    TMyCalcPropertySheet* GetCalculusPropertySheet() const override;
    TMyMathToolsPropertySheet* GetMathToolsPropertySheet() const override;
    TMyQuickGraphPropertySheet* GetQuickGraphPropertySheet() const override;
    // Open (with a window) and not closing.
    bool IsCalculusOpen() const override;
    bool IsMathToolsOpen() const override;
    bool IsQuickGraphOpen() const override;
    // A page of an open sheet: with `any` whenever its sheet is open, else only while it
    // is its sheet's current page; null otherwise.
    TToolPage* GetIntegrationPage(bool any) const override;
    TToolPage* GetDifferentiationPage(bool any) const override;
    TToolPage* GetQuickCalcPage(bool any) const override;
    TToolPage* GetRootFinderPage(bool any) const override;
    TToolPage* GetDeridUzitingPage(bool any) const override;
    TToolPage* GetMatricesPage(bool any) const override;
    TToolPage* GetStatPlottingPage(bool any) const;
    TToolPage* GetQuickGraphFunctionPage(bool any) const override;
    TToolPage* GetQuickGraph3DFunctionPage(bool any) const override;
    // Refills the function lists of the open pages after the functions changed.
    void ReloadFunctionLists() override;
    // The tab each sheet was at when it was last closed.
    int GetCalculusLastPage() const { return Utilities[Calculus].LastPage; }
    int GetMathToolsLastPage() const { return Utilities[MathTools].LastPage; }
    int GetQuickGraphLastPage() const { return Utilities[QuickGraph].LastPage; }
    // A sheet of this document is being deleted (by the document or, at the end, by the
    // MDI client that is its parent) at tab `lastTab`.
    void UtilitySheetGone(const TUtilitySheet* sheet, int lastTab) override;

    // What must be saved besides the editor's text.
    bool GetTextChanged() const override { return TextChanged; }
    void SetTextChanged() override { TextChanged = true; }
    bool GetSetupChanged() const override { return SetupChanged; }
    void SetSetupChanged() override { SetupChanged = true; }
    bool GetGraphsChanged() const override { return GraphsChanged; }
    void SetGraphsChanged() override { GraphsChanged = true; }
    // Set by the tool pages whenever their inputs, data or results change.
    bool GetDocumentModified() const override { return DocumentModified; }
    void SetDocumentModified() override { DocumentModified = true; }
    // A successful save clears all four.
    void ClearChangeFlags() override;

    // The document as the shell reaches it.
    TEditFile* GetMathEditor() const override;
    std::string GetFileName() const override;
    bool IsLoading() const override;
    bool IsPartial() const override;
    void SetTitleString(const char* title) override;
    std::string GetTitleString() const override;
    void DetachFromFile(const char* title) override;
    void CmFileSave() override;
    void CmFileSaveAs() override;
    void CeFileSave(TCommandEnabler& enabler) override;
    void ProcessComLine(bool newLine, bool reportEmpty, bool inPlace) override;
    void ExecuteMEMLAST() override;
    bool GetFractionDisplay() const override;
    void SetFractionDisplay(bool on) override;
    std::optional<TParserOptions> GetParserOptions() const override;
    // The Options sheet's changes (documentwindow_options.cpp).
    void SetParserFormats(const TParserOptions::TFormat& answer,
                          const TParserOptions::TFormat& variable) override;
    void SetAngleMode(int mode) override;
    void SetSquareBrackets(bool on) override;
    std::vector<int> AngleChangeRefusals() const override;
    bool PrefersVariableFormat() const override;

protected:
    void CleanupWindow() override;

private:
    enum TUtility { Calculus, MathTools, QuickGraph };
    struct TUtilitySlot {
        TUtilitySheet* Sheet = nullptr; // owned; its destructor clears the pointer
        int LastPage = 0;
    };
    void UtilityCommand(TUtility utility);
    void OpenUtility(TUtility utility, const char* function, int tab);
    bool CloseUtility(TUtility utility);
    bool IsUtilityOpen(TUtility utility) const;
    TToolPage* GetUtilityPage(TUtility utility, int pageId, bool any) const;
    // Sets the main frame's tool-bar button of the utility down or up.
    void PressUtilityButton(TUtility utility, bool down) const;

    void PlayClick(const char* wave) const;
    // Asks about each function of the current graph that the document no longer defines:
    // Yes defines it again, No takes it out of the graph. False when the document or the
    // current graph (found again by its number after each question) went meanwhile.
    bool AskAboutUndefinedGraphFunctions();
    // Opens the graph window in the editor's place, without the Graph Setup sheet; false
    // when it stays closed (the quick graph utility was chosen instead, or the document is
    // going).
    bool OpenGraphPane(GraphData* graph, bool offerQuickGraph);
    // The parent of the document's companion dialogs: the MDI client.
    TWindow* DialogParent();
    int Width() const;
    int Height() const;
    TWindow* MainPane() const;
    // The graph window as a pane, or null.
    TWindow* GraphPane() const;
    // The variables list (true) or the functions list (false).
    TZentorListPane* ListPane(bool variables) const;
    bool IsListOpen(bool variables) const;
    void OpenListPane(bool variables);
    void CloseListPane(bool variables);
    // Puts the open lists back beside the editor in the current layout.
    void PlaceLists(bool varsOpen, bool funsOpen);
    // Moves the open lists to the right (1) or the top (0) of the editor.
    void MoveLists(int position);
    void MoveListsEnabler(TCommandEnabler& enabler, int position) const;
    void RefillLists(bool vars, bool funs);
    // Asks a Yes/No question (through the application's message boxes).
    bool AskYes(const std::string& text, int captionId, unsigned icon) const;

    TZentorApp* App;
    int ListWindowsPos = 1;
    std::string FileName;
    std::string PendingTitle;
    int VarListWidth = 0;
    bool VarListInMath = false;
    int FunListWidth = 0;
    bool FunListInMath = false;
    TZentorMathEditorWindow* MathEditorWindow = nullptr;
    TZentorVarListWindow* VarListWindow = nullptr;
    TZentorFunListWindow* FunListWindow = nullptr;
    TWindow* FocusedPane = nullptr;
    TDocumentGraphWindow* GraphWindow = nullptr;
    bool VarListInGraph = false;
    bool FunListInGraph = false;
    bool ReopenGraphSetup = false;
    bool GraphRepoToggle = true;
    TOpenSaveDialog::TData GraphFileData;
    TGraphSetupLinks SetupLinks;
    TDocumentGraphSetup* GraphSetupSheet = nullptr; // owned; its destructor clears the pointer
    // While the sheet is made: its making shows a box and builds the current graph, whose
    // loops let commands in; one that opens the sheet leaves it to the making.
    bool MakingGraphSetup = false;
    bool GraphsChanged = false;
    bool GraphUpdating = false;
    bool SetupChanged = false;
    bool TextChanged = false;
    bool DocumentModified = false;
    LinkList<GraphData> GraphList;
    GraphData* CurrentGraph = nullptr;
    std::unique_ptr<GraphData> TempGraph;
    std::array<TUtilitySlot, 3> Utilities;
    TVariableManagerDialog* VariableManager = nullptr;
    TFunctionManagerDialog* FunctionManager = nullptr;
    TFunctionLibraryDialog* FunctionLibrary = nullptr;
    TFunctionSolverDialog* FunctionSolver = nullptr;

    DECLARE_RESPONSE_TABLE(TZentorComLineWindow);
};
