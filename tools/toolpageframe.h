// TToolPageFrame: what every tool page shares. The page computes through the document's
// own parser, shows its answers at its precision (1..14, a settings key, replaced by the
// document's stored precision where the page restores its parameters), keeps its inputs
// with the document, and follows one discipline while it computes: the ready flag guards
// Compute, the busy flag keeps the sheet and the document open, Stop sets the page's stop
// flag (and, on the pages whose engine loops read it, the application's), and the loops
// pump waiting messages after each point so the window stays responsive.
//
// A page derives from it, binds its own controls, and calls the helpers below.
#pragma once

#include "numerics/complex.h"
#include "platform/owl/listviewbatch.h"
#include "resources/stringids.h"
#include "tools/computationvariable.h"
#include "tools/progresscounter.h"
#include "tools/recordedequation.h"
#include "worksheet/toolpage.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Parser;
class TComboBox;
class TEdit;
class TGauge;
class TListWindow;
class TUpDown;
class TZentorApp;
class TZentorMathEditorWindow;
class ToolParameters;
struct TNmUpDown;

class TToolPageFrame : public TToolPage {
public:
    // What sets the pages apart within the frame.
    struct TTraits {
        int CaptionId;            // the caption of the page's messages
        int HelpTopic;            // the Help button's topic
        const char* PrecisionKey; // the settings key of the precision (section OPTIONS)
        int ClosingMessageId;     // "stop the computation before closing"
        int UtilityButton;        // the tool-bar button of the page's sheet
        int GaugeX, GaugeY, GaugeW, GaugeH;
    };

    TToolPageFrame(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                   TResId pageId, TModule* module, const char* function, const TTraits& traits);
    ~TToolPageFrame() override;

    bool IsComputing() const override { return Busy; }
    bool IsReady() const { return Ready; }
    int GetPrecision() const { return Precision; }

    void DestroyAllDialogs() override;
    // While computing: says once that the computation must be stopped first, and refuses.
    bool CanClose() override;
    // While computing the page may be left and the computation goes on; otherwise the
    // page's inputs go to the document (where the page does so) and its dialogs close.
    bool KillActive(TNotify& notify) override;
    int SetActive(TNotify& notify) override;
    void Destroy(int retVal = 0) override;

    // Handlers of the controls every page has.
    void BNClickedHelp();
    // The page's own function manager, variable manager and function library
    // (toolpageframe_companions.cpp), opened beside the sheet; the managers show the function
    // chosen in the page's expression combo.
    void BNClickedEditFunctions();
    void BNClickedEditVariables();
    void BNClickedFunctionLibrary();
    // The page's variable manager, showing the variable `name` (none: its first).
    void EditVariables(const std::string& name);
    // The page's own function manager, when open, selects the function chosen in the
    // expression combo.
    void ShowChosenFunction();
    bool UDNPrecisionUpDown(TNmUpDown& change);

protected:
    void SetupWindow() override;

    // The page's inputs into the document's parameters.
    virtual void StoreParameters() {}
    // Whether leaving the page stores its inputs.
    virtual bool StoresWhenLeft() const { return true; }
    // Writes the shown answers again at the page's precision.
    virtual void RewriteAnswers() {}
    // The combo of the page's expression, whose chosen function the managers show.
    virtual TComboBox* GetExpressionCombo() const { return nullptr; }
    // The pages of the same sheet whose companion dialogs close when this page becomes
    // current (a page the sheet has not made yet is null).
    virtual std::vector<TToolPage*> SiblingPages(TWorksheetHub& hub) const { return {}; }

    // The document.
    Parser* GetParser() const;
    TZentorMathEditorWindow* GetEditor() const;
    ToolParameters* GetParameters() const;

    // Messages, with the page's caption; exclamation and OK unless told otherwise.
    int Say(int textId, unsigned flags = 0x2030, const char* text1 = nullptr,
            const char* text2 = nullptr, const char* text3 = nullptr) const;
    int SayText(const std::string& text, unsigned flags = 0x2030) const;
    // Shows the parser's last error and clears it.
    void SayEngineError() const;
    void Play(const char* wave) const;
    void PumpWaitingMessages() const;
    // The document changed (it asks to be saved) and so did the page (Apply is enabled).
    void MarkChanged();
    void TellSheet(bool changed);

    // The value as the page shows it: the document's answer format at the page's
    // precision.
    std::string AnswerText(Complex value) const;
    std::string AnswerText(long double value) const {
        return AnswerText(Complex{double(value), 0});
    }
    // The precision from the document; writes it into the precision edit.
    void TakePrecision(int precision);

    // Progress of a pass of `points` points.
    void SetProgressBar(int points, double step, bool first);
    // At a point of a computation: the document's Variables pane shows the stepped
    // variable's value, at most every TListViewBatch::minimumInterval. Its rows are the
    // texts of every variable of the document, which take as long to write as a point
    // takes to compute: written at every point, a computation with the worksheet in front
    // cost twice as much. The computation's end shows the last values (RestoreVariable).
    void FollowInVarList();
    void ShowGauge(bool show);

    // A text input as the document keeps it: trimmed, none when empty.
    static std::optional<std::string> InputText(const TWindow& control);
    // The expression combo: the document's functions, `select` selected (-1: none).
    void FillFunctionCombo(TComboBox& combo, int select) const;
    // After the document's functions changed: refills the combo by `refill` (the entry to
    // select, whether to refresh what depends on it) so that the user's choice stays: the
    // selected entry, else a typed text, else the entry it names, else the first entry.
    void ReloadKeepingChoice(TComboBox& combo, const std::function<void(int, bool)>& refill);
    // The one rule of every page's variable list: the combo offers the variables of the
    // expression as typed (ExpressionVariables) but `except` (the other variable of a page
    // that steps two), keeps the chosen variable while it is among them (a variable of the
    // document only while a typed expression reads no name that is none) and else chooses
    // the first (an optional variable: none); with none to offer it is left empty.
    // Answers the name chosen.
    std::string OfferVariables(TComboBox& combo, const std::string& expression,
                               const std::string& except = {}, bool optional = false) const;
    // The variables an expression is computed over: the parameters of the document function
    // it names, else the names it reads that are no constants.
    std::vector<std::string> ExpressionVariables(const std::string& expression) const;
    // The first entry that begins with the initial function name; -1 without one.
    int MatchInitialFunction(TComboBox& combo) const;
    // The text computed for the combo's text (its call form for a listed function).
    std::string ModifyString(TComboBox& combo) const;
    // The combo's text trimmed; for a listed function whose "=" part differs from its
    // stored body, that part.
    std::string GetCurFunction(TComboBox& combo) const;
    // The index of the document function the expression names, or -1.
    int GetFunctionIndex(const std::string& expression) const;
    // The expression depends on the variable: a document function has it as a parameter,
    // any other expression holds its name.
    bool DependsOn(const std::string& expression, const std::string& variable) const;
    // A limit typed into an edit: evaluated, real. Refusals play "Error.wav", focus the
    // edit and show `missingId`, the engine's error or `imaginaryId`.
    bool GetLimit(TEdit& edit, long double& value, int missingId, int imaginaryId);
    // The range a page steps its variable over: from Low to High (Low below High) in Steps
    // steps (a whole number above 0).
    struct TStepRange {
        std::string Variable;
        long double Low = 0, High = 0, Steps = 0;
    };
    // The range row of a computation of `expression` over `variable` (as the page reads its
    // variable box), checked (toolpageframe_range.cpp). A refusal tells why and answers
    // false: no variable (14210, the expression focused), one the expression does not
    // depend on (14207) or that is locked (14219), a limit or step count GetLimit refuses,
    // equal limits (14204), and a step count below 1 (14214, the steps focused).
    bool TakeStepRange(const std::string& expression, const std::string& variable, TEdit& start,
                       TEdit& end, TEdit& steps, TStepRange& range);
    // The range row's texts that the document keeps (start, end, steps) back into its edits;
    // `defaultSteps` for a steps edit that stays empty.
    void RestoreStepRange(TEdit& start, TEdit& end, TEdit& steps,
                          const std::array<const std::optional<std::string>*, 3>& stored,
                          const char* defaultSteps);
    // Finds or declares the range's variable (as TakeVariable) and sets it to the range, at
    // its start.
    bool AssignStepRange(qv::tools::ComputationVariable& variable, const TStepRange& range);
    // Records the expression for a computation. A failure focuses `focus`, plays
    // "Error.wav" and shows the engine's error, followed by the text `adviceId` (message
    // 13157) when the expression names an unknown variable and is no document function.
    bool RecordExpression(qv::tools::RecordedEquation& equation, const std::string& expression,
                          int functionIndex, TWindow& focus, int adviceId);
    // Finds or declares the computation's variable; "Error.wav" and message 13106 when it
    // cannot be declared.
    bool TakeVariable(qv::tools::ComputationVariable& variable, const std::string& name);
    // Gives the variable back and refreshes the variables list; message `failureId` when a
    // declared variable could not be removed.
    void RestoreVariable(qv::tools::ComputationVariable& variable,
                         int failureId = qv::str::VariableCouldNotDeleted);
    // The entry whose text is exactly `text` (the combo's own search ignores case), or -1.
    static int ExactEntry(TComboBox& combo, const std::string& text);
    // The control's text without blanks at either end; none when that is empty (the form in
    // which the document keeps a page's inputs).
    static std::optional<std::string> TrimmedText(TWindow& control);
    // The append operation: the text goes to the end of the combo's text.
    void AppendToCombo(TComboBox& combo, const char* text);

    // Lines into the math editor at its caret (the editor pane opened first).
    void InsertIntoEditor(const std::vector<std::string>& lines);
    // The rows Insert Ans. takes: the selected ones, or, with none selected, all of them
    // when the answer to message 13008 (asked with `flags`) is `allAnswer`.
    std::vector<int> RowsToInsert(TListWindow& list, unsigned flags, int allAnswer) const;

    // A computation is over, however it ended: the page is ready, not busy, no stop is
    // pending, and a later close refused during a computation says so again.
    void MarkComputationOver() {
        PageStop = false;
        Busy = false;
        CloseMessageShown = false;
        Ready = true;
    }

    TZentorApp* App;
    const TTraits& Traits;
    std::optional<std::string> InitialFunction;
    int Precision = 6;
    bool Ready = true;
    bool Busy = false;
    bool PageStop = false;
    bool CloseMessageShown = false;
    bool EquationRecorded = false;
    bool AnswerPresent = false;
    bool SettingUp = true; // until the end of SetupWindow: change handlers stay quiet
    TGauge* Gauge;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;
    // The page's own function manager, variable manager and function library.
    TWindow* FunctionManager = nullptr;
    TWindow* VariableManager = nullptr;
    TWindow* FunctionLibrary = nullptr;

private:
    qv::tools::ProgressCounter Progress;
    TListViewPace VarListPace;

    DECLARE_RESPONSE_TABLE(TToolPageFrame);
};
