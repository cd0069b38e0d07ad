// TQuickGraphPage: what the quick 2-D and 3-D graph pages of the quick graph sheet share.
// Both take an expression, a primary variable that runs along the x axis and a second
// variable (the family's parameter on the 2-D page, the z axis on the 3-D page), each with a
// start value, an end value and a number of points; both build a graph definition of the
// document and show it in the document's graph window. Errors met while the page reads its
// numbers, computes or the graph window computes the points go into the page's error list
// instead of message boxes; the page lends that list to the graph window while it is the
// sheet's current page.
#pragma once

#include "tools/toolpageframe.h"
#include "worksheet/document/toolparameters.h"
#include "worksheet/graphsetuplinks.h"

#include <array>
#include <optional>
#include <string>

class GraphData;
namespace qv::engine {
class ComputationLock;
}
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TListBox;
class TStatic;

class TQuickGraphPage : public TToolPageFrame, public TGraphErrorList {
public:
    TQuickGraphPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                    TResId pageId, TModule* module, const char* function, const TTraits& traits);
    ~TQuickGraphPage() override;

    // The error list: at most 101 entries, the oldest dropped first.
    void AddError(const char* text) override;
    void ClearErrors() override;
    TListBox& GetErrorList() const { return *ErrorList; }

    void SetCloseFlag() override { ClosingByOK = true; }
    // The advanced flag shared by both pages (the key QuickGraphFunctionAdvanced).
    void SetAdvancedFlag(bool on);
    virtual void HideAdvancedControls(bool hide) = 0;
    // The name of the graph the page built or filled last.
    const std::string& GetGraphName() const { return GraphName; }
    bool IsCheckNeeded() const { return CheckNeeded; }
    // Choosing an expression fills the variable lists from it; choosing a primary variable
    // refills the secondary list. Typing an entry that the list holds counts as choosing it,
    // any other typing only clears the answers.
    void CBNExpressionSelchange();
    void CBNExpressionEditchange();
    void CBNVariableSelchange();
    void CBNVariableEditchange();
    // Any other input changed: the answers the page computed from the old ones go.
    void EditControlChange();

    void ReloadFunctionList() override;
    TComboBox* GetExpressionCombo() const override { return Expression; }
    int SetActive(TNotify& notify) override;
    bool KillActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;

    // Handlers both pages answer the same way.
    void BNClickedNewGraph();
    void BNClickedStop();
    void BNClickedAdvanced();
    void BNClickedEditVariables();
    void BNClickedInsertFunction();

protected:
    void SetupWindow() override;
    void StoreParameters() override { GetComputationData(); }
    virtual void GetComputationData() = 0;
    // The sibling page of the sheet, which shares the advanced flag.
    virtual TQuickGraphPage* Sibling() const = 0;
    // Runs the page's graph build (Graph F(x)).
    virtual void BNClickedGraphAnswer() = 0;
    // Refills the expression list (`select`: the entry to select, -1 none), refreshing the
    // variable lists when `refresh` is set.
    virtual void UpdateFunComboBox(int select, bool refresh) = 0;
    // The variable lists the expression's variables go to.
    enum TVarType { BothLists, PrimaryList, SecondaryList };
    virtual void UpdateVarList(const std::string& text, TVarType which) = 0;
    // An entry of the expression list was chosen (after the variable lists were filled).
    virtual void ExpressionChosen() {}
    // Where the document keeps the page's inputs: the expression, the primary variable with
    // its start, end and points, the secondary one with its own, and the graph's name.
    enum TStoredInput {
        StoredExpression,
        StoredPrimary,
        StoredStart,
        StoredEnd,
        StoredPoints,
        StoredSecondary,
        StoredStart2,
        StoredEnd2,
        StoredPoints2,
        StoredGraphName,
        StoredInputCount
    };
    using TStoredInputs = std::array<ParameterText*, StoredInputCount>;
    virtual TStoredInputs StoredInputs(ToolParameters& parameters) const = 0;
    // The inputs into the document, and the ranges and the graph's name back from it.
    void StoreInputs(ToolParameters& parameters);
    void RestoreRanges(ToolParameters& parameters);
    // The answers computed from the inputs before they were edited.
    virtual void DropComputedValues() = 0;
    // Selects every expression entry that begins with the initial function name.
    void SelectInitialFunction();
    // Shows the advanced controls and the Advanced box as the flag says.
    void ShowAdvancedState();

    // A change of the graph type the page draws: the page keeps the type for its next build
    // (`noGraph`: there is no graph to take it), the graph has it already, the graph can take
    // it, and the graph and the page's type buttons take it.
    virtual void KeepGraphType(unsigned long type, bool noGraph) = 0;
    virtual bool GraphHasType(const GraphData& graph, unsigned long type) const = 0;
    virtual bool GraphTakesType(unsigned long type) { return true; }
    virtual void ApplyGraphType(GraphData& graph, unsigned long type) = 0;
    // Gives the page graph the type and shows it again: true when it took the type or there
    // is no graph yet. `updating` guards against re-entry; `pendingSwitch` carries a switch
    // to the page graph that a refused type left undrawn.
    bool UpdateGraph(unsigned long type, bool threeD, bool& updating, bool& pendingSwitch);
    // The range of axis `which` (1 primary, 2 secondary) for `text` over `name`: true (a
    // refusal, told) when the expression does not depend on the variable (14207), the
    // variable is locked (14219), a limit is missing or equal to the other, or the count is
    // below 1 (14214, 14315 for the secondary axis) or above `maxPoints` (14314; 0: none).
    bool RefuseAxisRange(const std::string& text, const std::string& name, int which,
                         long maxPoints);

    // The combo's text trimmed, null when empty; "Error.wav" and message 14205 when it holds
    // a character a variable name may not hold (the text is returned all the same).
    std::optional<std::string> ReadVariableName(TComboBox& combo);
    std::optional<std::string> GetCurVariable() { return ReadVariableName(*Primary); }
    std::optional<std::string> GetCurVariable2() { return ReadVariableName(*Secondary); }
    // What Graph Ans. starts from: the document's parser and hub, the page's two variables
    // and its function text.
    struct GraphAnswerStart {
        Parser* parser;
        TWorksheetHub* hub;
        std::optional<std::string> primary;
        std::optional<std::string> secondary;
        std::string functionText;
    };
    // Nothing when the page is not ready or has no document; otherwise the page is taken
    // (no longer ready, not stopped) and its inputs are read.
    std::optional<GraphAnswerStart> StartGraphAnswer();
    // The document function the text names (also by the part before its first "="), or -1.
    int GetFunctionIndex(const std::string& text) const;
    // A number typed into an edit: "A computation limit is missing." for an empty edit (also
    // when `report` is off); with `report`, an engine error or an imaginary value (14203)
    // goes into the error list after the edit got the focus and its text was selected.
    bool GetComputationLimit(TEdit& edit, long double& value, bool report);
    // Equal limits: "Error.wav" and 14204; a reversed pair is exchanged.
    bool CheckLowLessThanHighLimit(long double& low, long double& high);
    // The expression depends on the variable: a document function has it as a parameter,
    // and the expression's text holds its name.
    bool ComputationVarMatches(const std::string& text, const std::string& name) const;
    // Gives a variable of the build back and refreshes the variables list.
    void ResetVariable(qv::tools::ComputationVariable& variable);
    // After a recording failed: the identifier that the engine could not identify, when the
    // error says so.
    static std::optional<std::string> UnknownIdentifier(const std::string& error);
    // After the page's function failed to record: the expression gets the focus, "Error.wav"
    // plays and the parser's error is taken. True when the error only names one of the page's
    // own variables (`first`, `second` when not null), which the page assigns itself; otherwise
    // the user is offered to assign the unknown name, or the error is listed, and false.
    bool TakeRecordingError(Parser& parser, const std::string& first, const std::string* second);
    // Asks 14208 with 14310 about an unknown identifier; OK opens the variable manager at
    // it (the page is ready again), Cancel sets the stop flag.
    void OfferToAssign(const std::string& error, const std::string& identifier);
    // The last graph of the document that bears `name`; null for an empty name.
    GraphData* FindGraphNamed(const std::string& name) const;
    // The document's graph that bears `number` (GraphData::Number), or null: a graph that
    // was deleted while the page asked or built is never taken for another, not even for
    // a new graph made at its address.
    GraphData* FindGraphNumbered(unsigned long number) const;
    // The graph's number, 0 for none.
    static unsigned long NumberOf(const GraphData* graph);
    // The page graph: the cached one while it is current, else the first graph named as the
    // page's graph name.
    GraphData* GetGraph();
    // The graph bears a variable on its x axis other than `name` (or only an x-axis title
    // that names other variables).
    static bool XVariableMismatch(const GraphData& graph, const std::string& name);
    // A graph appended to the document and made current, with an empty folder, data layout
    // 1 and the default orientation and colours. With New Graph pending and a name longer
    // than 3 characters, `name` is first made different from every graph's name by a
    // ":n" suffix.
    GraphData* AppendNewGraph(std::string& name);
    // When the Graph Setup sheet edits the current graph of the page's kind ("Quick 2D
    // Graph: " with the graph's names), the sheet closes.
    void CloseSetupOnQuickGraph(const char* prefix);
    // After a graph was shown: the errors of its points are announced (24638) when the list
    // holds any (`alsoOwn`) or the graph window had errors.
    void ReportGraphErrors(const GraphData& graph, bool alsoOwn);
    // Opens the page's variable manager at `name`; check-needed is set.
    void OpenVariableManagerAt(const std::string& name);
    // A value as the graphs take it: the document's answer format, no fraction.
    std::string GetAnswerStr(long double value);
    // Every input change: check-needed, and the sheet's Apply is enabled.
    void InputChanged();
    // Clears the error list and tells the sheet that the page changed.
    virtual void ClearAnswer();

    // From the moment the page's run holds its variables until it gives them back for its
    // own build (End) or its end: the page's error list stays out of the graph window's
    // reach. A graph that the user builds meanwhile is refused for the held variables, and
    // that refusal is the build's (on the Graphs page), not an error of the page's run.
    class ForeignBuildErrorsAside {
    public:
        explicit ForeignBuildErrorsAside(TQuickGraphPage& page) : page(page) {
            page.SetErrorListAside(true);
        }
        ForeignBuildErrorsAside(const ForeignBuildErrorsAside&) = delete;
        ForeignBuildErrorsAside& operator=(const ForeignBuildErrorsAside&) = delete;
        ~ForeignBuildErrorsAside() { End(); }
        void End() { page.SetErrorListAside(false); }

    private:
        TQuickGraphPage& page;
    };

    TComboBox* Expression;
    TComboBox* Primary;
    TEdit* Start;
    TEdit* End;
    TEdit* Points;
    TComboBox* Secondary;
    TEdit* Start2;
    TEdit* End2;
    TEdit* Points2;
    TCheckBox* AdvancedBox;
    TListBox* ErrorList;
    TStatic* Status;
    TButton* GraphButton;
    TButton* StopButton;

    std::string GraphName;
    unsigned long PageGraphNumber = 0; // the number of the page graph, 0 for none
    // Graph F(x) holds its variables under this lock from their set-up to the end of its
    // run (or until the graph window takes over); null while none runs.
    qv::engine::ComputationLock* RunLock = nullptr;
    std::optional<std::string> LastFunction, LastPrimary, LastSecondary;
    bool CheckNeeded = false;
    bool NewGraphRequested = false;
    bool Advanced = false;
    bool ClosingByOK = false;

private:
    // Offers the error list to the graph window (the page is current) or withdraws it; an
    // offer while the list is set aside takes effect when it comes back.
    void RegisterErrorList(bool on);
    void SetErrorListAside(bool aside);
    bool ErrorListOffered = false;
    bool ErrorListAside = false;
    // A typed text that the combo lists counts as choosing that entry (`choose`); any other
    // text clears the answer (true).
    bool EntryTyped(TComboBox& combo, void (TQuickGraphPage::*choose)());

    DECLARE_RESPONSE_TABLE(TQuickGraphPage);
};
