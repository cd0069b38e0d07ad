// TGraphFunctionsPage: the Functions page of the Graph Setup sheet. It shows the functions
// defined in the document beside the functions to graph; a function joins the graph only
// when it shares variables with the functions already there (a library function may have
// its parameters rewritten to shared ones). Entries are definition texts ("f[x] = x^2")
// for document functions and full names ("Lib[x]") for built-in and library functions.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

#include <string>
#include <vector>

class TButton;
class TListBox;

class TGraphFunctionsPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupFunctions;

    TGraphFunctionsPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TGraphFunctionsPage() override;

    int VisitedFlag() const override { return GraphData::FunctionsPage; }
    void UpdatePage() override;
    void ApplyChanges() override;
    // True when the graph's functions and data sets allow a graph.
    bool CheckData(GraphData* graph);

    void UpdateFunListBox();
    // Checks the functions to graph against the document's functions again.
    void UpdateFunToGraphListBox(bool ask);
    // Adds a function (a definition text or a built-in or library call); true when added.
    bool AddFunction(const std::string& text);
    bool FuncHasCommonVars(const std::string& text);
    // Rewrites a library function's parameters to variables of the listed functions.
    bool RedefLibFuncComVars(std::string& text);
    void UpdateTempGraph();
    // The parameters of a full name: how many (0 to 2), the first, and the rest.
    static int GetFunctionVars(const std::string& name, std::string& first, std::string& second);
    std::vector<std::string> GetFunctionsToGraph() const;

    // Handlers (the response table's).
    void CmAddFunction();
    void CmRemoveFunction();
    // The page's own Functions Manager, on the selected defined function or function to
    // graph, and its own function library.
    void CmEditAllFunctions();
    void CmEditFunctionsToGraph();
    void CmOpenFunctionLibrary();
    void DestroyAllDialogs() override;
    TWindow* GetOwnFunctionManager() const { return FunctionManager; }
    TWindow* GetOwnFunctionLibrary() const { return FunctionLibrary; }

    // Dragging between the lists (functiondrag.h): whether a drag may start from the
    // entry pressed, and a drop of entry `item` of one list at `index` of the same or the
    // other list.
    bool BeginDrag(bool fromDefined);
    void Dropped(bool fromDefined, int item, bool ontoDefined, int index);
    // The Delete key in either list removes the selected function to graph.
    void DeleteKey();

protected:
    void SetupWindow() override;
    int PrevPageId() const override { return qv::graphsetup::GraphsPage; }
    int NextPageId() const override { return qv::graphsetup::VariablesPage; }
    bool CheckBeforeNext() override { return CheckData(Temp()); }

private:
    void LoadFunToGraphListBox();
    // After a drag or the Delete key: the scratch graph follows the list (the common
    // variables stay as they are), and the graph is marked changed.
    void FollowListAfterEdit();
    // Steps 1 and 2 of UpdateTempGraph: the scratch graph's functions follow the list.
    void TakeListIntoTempGraph();
    bool IsLibraryName(const std::string& shortName) const;
    // The parser's index of a document function named by an entry, or -1.
    int DocumentFunction(const std::string& name) const;
    // The index of the scratch graph's function of exactly that full name, or -1.
    static int FindFunction(GraphData& graph, const std::string& fullName);
    static void RemoveFunction(GraphData& graph, int slot);
    // A new function for an entry (null for an entry that is neither kind).
    Function* MakeFunction(const std::string& entry) const;

    void CmEditFunctions(TListBox& list);

    TListBox* DefinedList;
    TListBox* GraphList;
    TWindow* FunctionManager = nullptr;
    TWindow* FunctionLibrary = nullptr;
    // The GraphData::Number of the graph whose functions the list shows (0 for none): a
    // graph deleted and a new one made may share an address, never a number.
    unsigned long LastLoaded = 0;
    bool Edited = false;

    DECLARE_RESPONSE_TABLE(TGraphFunctionsPage);
};
