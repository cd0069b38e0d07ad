/*
 * Gives the tool pages their common ground: reading expressions and limits from controls,
 * recording them in the document's parser, and showing answers, messages and progress. Parser,
 * editor and parameters are fetched through the hub at each use and may be null, so the methods
 * test them first. An expression usually goes from GetCurFunction through GetFunctionIndex, which
 * tells a stored document function from typed text, to OfferVariables and RecordExpression. While
 * Busy is set, the companion dialogs stay open, combos are not reloaded and the page refuses to
 * close.
 */
#include "tools/toolpageframe.h"

#include "resources/stringids.h"
#include "worksheet/companiondialog.h"

#include "engine/parser.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "tools/expressiontext.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <cmath>

DEFINE_RESPONSE_TABLE1(TToolPageFrame, TToolPage)
EV_BN_CLICKED(qv::ctl::PageHelp, BNClickedHelp),
    EV_UDN_DELTAPOS(qv::ctl::PrecisionUpDown, UDNPrecisionUpDown),
    EV_BN_CLICKED(qv::ctl::EditFunction, BNClickedEditFunctions),
    EV_BN_CLICKED(qv::ctl::EditVariable, BNClickedEditVariables),
    EV_BN_CLICKED(qv::ctl::integration::FunctionLibrary, BNClickedFunctionLibrary),
    EV_BN_CLICKED(qv::ctl::FunctionLibrary, BNClickedFunctionLibrary), END_RESPONSE_TABLE;

TToolPageFrame::TToolPageFrame(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                               const char* title, TResId pageId, TModule* module,
                               const char* function, const TTraits& traits)
    : TToolPage(sheet, hub, dialogId, title, pageId, module), App(TZentorApp::GetZentorApp()),
      Traits(traits), Gauge(new TGauge(this, "%d%% Done", 1052, traits.GaugeX, traits.GaugeY,
                                       traits.GaugeW, traits.GaugeH)),
      PrecisionEdit(new TEdit(this, qv::ctl::PrecisionEdit)),
      PrecisionUpDown(new TUpDown(this, qv::ctl::PrecisionUpDown, 0, 0, 18, 22, PrecisionEdit)) {
    // Without a function InitialFunction stays unset, which MatchInitialFunction answers with -1.
    if (function)
        InitialFunction = function;
    // The stored setting is clamped because it may hold any number: 20 becomes 14, 0 becomes 1.
    // Without a setting the precision is 6.
    if (App)
        Precision = std::clamp(App->GetSettings().GetInt("OPTIONS", Traits.PrecisionKey, 6), 1, 14);
}

TToolPageFrame::~TToolPageFrame() {
    DestroyAllDialogs();
}

void TToolPageFrame::SetupWindow() {
    TToolPage::SetupWindow();
    Gauge->SetRange(0, 100);
    Gauge->Show(SW_HIDE);
    PrecisionUpDown->SetRange(1, 14);
    // The constructor has already read Precision; the control can show it only now that its window
    // exists.
    PrecisionUpDown->SetPos(Precision);
    if (QWidget* edit = GetDlgItem(qv::ctl::PrecisionEdit))
        PrecisionUpDown->MoveWindow(edit->x() + edit->width(), edit->y(), 18, edit->height());
}

// The document.

Parser* TToolPageFrame::GetParser() const {
    return GetHub() ? GetHub()->GetParser() : nullptr;
}

TZentorMathEditorWindow* TToolPageFrame::GetEditor() const {
    return GetHub() ? GetHub()->GetMathEditorWindow() : nullptr;
}

ToolParameters* TToolPageFrame::GetParameters() const {
    TZentorMathEditorWindow* editor = GetEditor();
    return editor ? &editor->GetToolParameters() : nullptr;
}

// Messages and sounds.

int TToolPageFrame::Say(int textId, unsigned flags, const char* text1, const char* text2,
                        const char* text3) const {
    if (!App)
        return 0;
    auto* owner = const_cast<TToolPageFrame*>(this);
    // The last text given picks the overload, so the texts must be passed without gaps: with text3
    // set, text1 and text2 go along unchecked, even when null.
    if (text3)
        return App->DispMessageBox(owner, textId, text1, text2, text3, Traits.CaptionId, flags);
    if (text2)
        return App->DispMessageBox(owner, textId, text1, text2, Traits.CaptionId, flags);
    if (text1)
        return App->DispMessageBox(owner, textId, text1, Traits.CaptionId, flags);
    return App->DispMessageBox(owner, textId, Traits.CaptionId, flags);
}

int TToolPageFrame::SayText(const std::string& text, unsigned flags) const {
    return App ? App->DispMessageBox(const_cast<TToolPageFrame*>(this), text.c_str(),
                                     Traits.CaptionId, flags)
               : 0;
}

void TToolPageFrame::SayEngineError() const {
    Parser* parser = GetParser();
    if (!parser)
        return;
    // Shown before it is cleared, since clearing first would leave no text to show.
    SayText(parser->GetLastError());
    parser->ClearLastError();
}

void TToolPageFrame::Play(const char* wave) const {
    if (App)
        App->PlayWaveFile(const_cast<TToolPageFrame*>(this), wave);
}

void TToolPageFrame::PumpWaitingMessages() const {
    if (App)
        App->PumpWaitingMessages();
}

void TToolPageFrame::TellSheet(bool changed) {
    if (TPropertySheet* sheet = GetSheet()) {
        if (changed)
            sheet->PageChanged(*this);
        else
            sheet->PageUnchanged(*this);
    }
}

void TToolPageFrame::MarkChanged() {
    if (GetHub())
        GetHub()->SetDocumentModified();
    TellSheet(true);
}

// Answers and precision.

std::string TToolPageFrame::AnswerText(Complex value) const {
    Parser* parser = GetParser();
    if (!parser)
        return {};
    // The stream is prepared by the parser before the value is written, and Precision is read at
    // this moment, so a text made earlier keeps its old digits until it is made again.
    AnswerStream out;
    parser->init_answer_stream(out);
    parser->stream_answer(value, out, Precision, false);
    return out.str();
}

// Unlike a click on the arrows, this neither stores the setting nor rewrites the answers nor tells
// the sheet; it only brings the member and both controls into line.
void TToolPageFrame::TakePrecision(int precision) {
    Precision = std::clamp(precision, 1, 14);
    PrecisionUpDown->SetPos(Precision);
    PrecisionEdit->SetText(std::to_string(Precision));
}

bool TToolPageFrame::UDNPrecisionUpDown(TNmUpDown& change) {
    int precision = Precision + change.iDelta;
    // A true result makes the up-down control drop the step. At 14 a delta of 1 gives 15, so
    // Precision and the control both stay at 14.
    if (precision < 1 || precision > 14)
        return true;
    // Must be set before RewriteAnswers, because AnswerText formats with this member.
    Precision = precision;
    TellSheet(true);
    RewriteAnswers();
    if (App)
        App->GetSettings().WriteInt("OPTIONS", Traits.PrecisionKey, Precision);
    return false;
}

// Progress.

void TToolPageFrame::SetProgressBar(int points, double step, bool first) {
    Gauge->SetValue(Progress.Advance(points, step, first));
}

void TToolPageFrame::FollowInVarList() {
    // VarListPace decides when a refresh is due, so a computation may call this at every point
    // without redrawing the list each time.
    if (GetHub() && VarListPace.Due())
        GetHub()->UpdateVarListWindow();
}

void TToolPageFrame::ShowGauge(bool show) {
    Gauge->Show(show ? SW_SHOW : SW_HIDE);
}

// The expression and its variable.

std::optional<std::string> TToolPageFrame::InputText(const TWindow& control) {
    std::string value = qv::tools::Trim(control.GetWindowText());
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

// `select` counts combo entries. An index outside the filled list, -1 included, selects nothing
// and leaves the text alone.
void TToolPageFrame::FillFunctionCombo(TComboBox& combo, int select) const {
    combo.ClearList();
    if (Parser* parser = GetParser())
        for (int k = 0; parser->is_function(k); ++k)
            if (const std::string* text = parser->get_func_str(k))
                combo.AddString(text->c_str());
    if (select >= 0 && select < combo.GetCount()) {
        combo.SetSelIndex(select);
        combo.SetText(combo.GetString(select));
    }
}

// Keeps what the user sees across a refill. A selected entry is refilled by its index; typed text
// that equals an entry takes that entry's index; other typed text is put back after the refill,
// which would otherwise lose it. An empty combo text falls to entry 0.
void TToolPageFrame::ReloadKeepingChoice(TComboBox& combo,
                                         const std::function<void(int, bool)>& refill) {
    // A running computation must not have its expression combo changed underneath it.
    if (Busy)
        return;
    int selected = combo.GetSelIndex();
    std::string text = GetCurFunction(combo);
    if (combo.GetCount() > 0 && selected >= 0) {
        refill(selected, true);
        return;
    }
    int entry = text.empty() ? -1 : combo.FindExactString(text.c_str());
    if (!text.empty() && entry < 0) {
        refill(-1, false);
        combo.SetText(text);
    } else {
        refill(entry >= 0 ? entry : 0, true);
    }
}

std::string TToolPageFrame::OfferVariables(TComboBox& combo, const std::string& expression,
                                           const std::string& except, bool optional) const {
    std::vector<std::string> names = ExpressionVariables(expression);
    // The excluded name is one the caller does not want offered, so it can be neither listed nor
    // chosen.
    std::erase(names, except);
    std::string chosen = qv::tools::Trim(combo.GetText());
    bool kept = std::find(names.begin(), names.end(), chosen) != names.end();
    // While an expression is typed, a variable of the document chosen on the way (the "a"
    // of "a*u") gives way to the first name that is none, the one computed over.
    if (Parser* parser = GetParser(); kept && parser && GetFunctionIndex(expression) < 0)
        kept = !parser->is_variable(chosen) || parser->is_variable(names.front());
    // An optional variable is left blank rather than filled with a guess; a choice that still
    // occurs in the expression survives either way.
    if (!kept)
        chosen = names.empty() || optional ? std::string() : names.front();
    combo.ClearList();
    for (const std::string& name : names)
        combo.AddString(name.c_str());
    combo.SetSelIndex(ExactEntry(combo, chosen));
    // Set after the selection, so that the field shows `chosen` even when ExactEntry found no
    // entry and the selection is -1.
    combo.SetText(chosen);
    return chosen;
}

std::vector<std::string> TToolPageFrame::ExpressionVariables(const std::string& expression) const {
    std::vector<std::string> names;
    Parser* parser = GetParser();
    if (!parser)
        return names;
    // A stored function is asked for its own variables: true starts the parser's enumeration,
    // false fetches the next name, and a null or empty name ends it. Typed text is scanned for
    // names instead.
    if (GetFunctionIndex(expression) >= 0) {
        for (auto name = parser->get_func_variable(expression, true); name && !name->empty();
             name = parser->get_func_variable(expression, false))
            names.push_back(*name);
        return names;
    }
    for (std::string& name : qv::tools::NamesIn(expression))
        if (!Parser::is_constant(name))
            names.push_back(std::move(name));
    // A name that is no variable of the document yet can only be the one computed over.
    std::stable_partition(names.begin(), names.end(),
                          [parser](const std::string& name) { return !parser->is_variable(name); });
    return names;
}

int TToolPageFrame::MatchInitialFunction(TComboBox& combo) const {
    if (!InitialFunction)
        return -1;
    // Compares only the beginning of an entry, so an initial "f[x]" finds the entry "f[x]=x^2".
    // The first such entry wins.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetString(i).compare(0, InitialFunction->size(), *InitialFunction) == 0)
            return i;
    return -1;
}

std::string TToolPageFrame::ModifyString(TComboBox& combo) const {
    std::string text = combo.GetText();
    bool isEntry = false;
    // Whether the text is exactly a list entry is passed on, since the shared ModifyString handles
    // an entry and typed text differently.
    for (int i = 0; i < combo.GetCount() && !isEntry; ++i)
        isEntry = combo.GetString(i) == text;
    return qv::tools::ModifyString(text, isEntry);
}

// Tells an untouched function entry from an edited one. If f[x] is stored as x^2, the text
// "f[x]=x^3" gives just "x^3", to be computed as a typed expression, while "f[x]=x^2" comes back
// whole and still leads to the stored function.
std::string TToolPageFrame::GetCurFunction(TComboBox& combo) const {
    std::string text = qv::tools::Trim(combo.GetText());
    Parser* parser = GetParser();
    std::size_t equals = text.find('=');
    if (!parser || equals == std::string::npos)
        return text;
    int k = parser->find_function(text);
    if (k < 0)
        return text;
    std::string body = qv::tools::Trim(std::string_view(text).substr(equals + 1));
    const std::string* stored = parser->get_func_value(k);
    return stored && *stored != body ? body : text;
}

int TToolPageFrame::GetFunctionIndex(const std::string& expression) const {
    Parser* parser = GetParser();
    return parser && !expression.empty() ? parser->find_function(expression) : -1;
}

bool TToolPageFrame::DependsOn(const std::string& expression, const std::string& variable) const {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    if (GetFunctionIndex(expression) >= 0) {
        const std::vector<std::string> names = ExpressionVariables(expression);
        return std::find(names.begin(), names.end(), variable) != names.end();
    }
    return expression.find(variable) != std::string::npos;
}

// Reads a real number from a field whose text may be any expression the parser evaluates. `value`
// is written only on success; on a refusal the focus goes to the field so that the user can
// correct it.
bool TToolPageFrame::GetLimit(TEdit& edit, long double& value, int missingId, int imaginaryId) {
    Parser* parser = GetParser();
    std::string text = qv::tools::Trim(edit.GetText());
    auto refuse = [&](int textId) {
        edit.SetFocus();
        edit.SetSelection(0, -1);
        Play("Error.wav");
        // Text id 0 stands for the parser's own error, so `imaginaryId` must not be 0.
        if (textId)
            Say(textId);
        else
            SayEngineError();
        return false;
    };
    if (text.empty()) {
        edit.SetFocus();
        Play("Error.wav");
        Say(missingId);
        return false;
    }
    if (!parser)
        return false;
    // The parser stays silent during the evaluation because refuse() shows the error itself. The
    // mode is switched back before any return, or later evaluations would stay silent too.
    parser->SetSilentMode(true);
    Complex result;
    parser->eval_exp(text, result, true, false, false);
    parser->SetSilentMode(false);
    if (parser->IsAnError())
        return refuse(0);
    // Rounding residue in the imaginary part is tolerated and dropped: 1e-15 passes, 1e-10 is
    // refused.
    if (std::fabs(result.im) > 1e-14)
        return refuse(imaginaryId);
    value = result.re;
    return true;
}

bool TToolPageFrame::RecordExpression(qv::tools::RecordedEquation& equation,
                                      const std::string& expression, int functionIndex,
                                      TWindow& focus, int adviceId) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    if (equation.Record(*parser, expression, functionIndex))
        return true;
    focus.SetFocus();
    Play("Error.wav");
    // Copied before ClearLastError; Record leaves the error in the parser for this purpose.
    std::string error = parser->GetLastError();
    // Recognised by the parser's wording, so a changed message there would silently lose the
    // advice. For a stored function, with an index of 0 or more, the plain error is shown.
    if (error.find("can not be identified as a variable or a constant!") != std::string::npos &&
        functionIndex < 0) {
        const char* advice = qv::res::LoadString(adviceId);
        Say(qv::str::DifferentiationUnknownName, 0x2030, error.c_str(), advice ? advice : "");
    } else {
        SayText(error);
    }
    parser->ClearLastError();
    return false;
}

bool TToolPageFrame::TakeVariable(qv::tools::ComputationVariable& variable,
                                  const std::string& name) {
    Parser* parser = GetParser();
    if (parser && variable.Take(*parser, name))
        return true;
    Play("Error.wav");
    Say(qv::str::VariableCouldNotDefined, 0x2030, name.c_str());
    return false;
}

// Does nothing for a variable that is not taken, so it may be called on every way out of a
// computation.
void TToolPageFrame::RestoreVariable(qv::tools::ComputationVariable& variable, int failureId) {
    if (!variable.IsTaken())
        return;
    // Copied first, so that the failure message can name the variable whatever Restore does to it.
    std::string name = variable.Name();
    if (!variable.Restore())
        Say(failureId, 0x2030, name.c_str());
    if (GetHub())
        GetHub()->UpdateVarListWindow();
}

int TToolPageFrame::ExactEntry(TComboBox& combo, const std::string& text) {
    int entry = text.empty() ? -1 : combo.FindExactString(text.c_str());
    // The hit is compared again character for character, so an entry that differs only in case,
    // such as "X" for "x", does not count.
    return entry >= 0 && combo.GetString(entry) == text ? entry : -1;
}

std::optional<std::string> TToolPageFrame::TrimmedText(TWindow& control) {
    std::string text = qv::tools::Trim(control.GetWindowText());
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void TToolPageFrame::AppendToCombo(TComboBox& combo, const char* text) {
    // Read before the selection is dropped, because a combo box can clear its text along with the
    // selection.
    std::string current = combo.GetText();
    combo.SetSelIndex(-1);
    combo.SetText(current + (text ? text : ""));
}

// Insert Ans.

void TToolPageFrame::InsertIntoEditor(const std::vector<std::string>& lines) {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        client->setComLineWindowFocus(hub);
    if (!hub->IsMathEditorOpen())
        hub->CmShowMathWindow();
    // Fetched only after the window was asked to open, since there may have been no editor before;
    // if it still has no window, nothing is inserted.
    TZentorMathEditorWindow* editor = GetEditor();
    if (!editor || !editor->IsWindow())
        return;
    for (const std::string& line : lines)
        editor->Insert(line.c_str());
}

// An empty result means that nothing is to be inserted. Selected rows are taken without a
// question; otherwise the user is asked, and only the reply `allAnswer` yields all rows, so
// `flags` must offer that button.
std::vector<int> TToolPageFrame::RowsToInsert(TListWindow& list, unsigned flags,
                                              int allAnswer) const {
    std::vector<int> rows = list.GetSelIndexes();
    if (!rows.empty())
        return rows;
    if (Say(qv::str::NotSelectedSolutionValue, flags) != allAnswer)
        return {};
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(row);
    return rows;
}

// The page within its sheet.

void TToolPageFrame::DestroyAllDialogs() {
    // While busy the dialogs are kept, which also holds for the calls from CanClose and
    // KillActive.
    if (Busy)
        return;
    for (TWindow** dialog : {&FunctionManager, &VariableManager, &FunctionLibrary})
        DestroyOwnDialog(*dialog);
}

bool TToolPageFrame::CanClose() {
    DestroyAllDialogs();
    if (!TToolPage::CanClose())
        return false;
    if (Busy) {
        // The message appears at the first refused attempt only; further attempts are refused
        // without it.
        if (!CloseMessageShown) {
            CloseMessageShown = true;
            Say(Traits.ClosingMessageId);
        }
        return false;
    }
    if (App && App->GetFrame())
        App->GetFrame()->PressButton(Traits.UtilityButton, false);
    return true;
}

bool TToolPageFrame::KillActive(TNotify& notify) {
    // Leaving during a computation stores no parameters and keeps the dialogs.
    if (Busy)
        return TToolPage::KillActive(notify);
    if (StoresWhenLeft())
        StoreParameters();
    DestroyAllDialogs();
    return TToolPage::KillActive(notify);
}

int TToolPageFrame::SetActive(TNotify& notify) {
    int result = TToolPage::SetActive(notify);
    if (App)
        App->CloseErrorDialog();
    // Companion dialogs belong to one page, so those of the sibling pages go when this page comes
    // up. A sibling that is still busy keeps its own.
    if (TWorksheetHub* hub = GetHub())
        for (TToolPage* sibling : SiblingPages(*hub))
            if (sibling)
                sibling->DestroyAllDialogs();
    return result;
}

void TToolPageFrame::Destroy(int retVal) {
    // The dialogs go first, while the page that owns them still has its window.
    DestroyAllDialogs();
    TToolPage::Destroy(retVal);
}

void TToolPageFrame::BNClickedHelp() {
    if (App)
        App->CallContextHelp(Traits.HelpTopic);
}
