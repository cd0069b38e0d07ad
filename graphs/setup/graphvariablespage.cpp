/*
 * Chooses the x and z axis variables of the scratch graph and edits their limits and point counts.
 * Texts holds the last entry taken for each field, and Saved is the copy it is compared with to
 * detect changes. UpdatePage rebuilds the controls from the graph with Updating set, which keeps
 * the handlers from treating its own writes as typing. Typing only marks a change; leaving a field
 * evaluates the entry through TakeLimit or TakePoints and stores it or puts the old text back.
 * CheckData tests a whole graph before it is used, and ApplyChanges passes the axis variables on
 * to the document's graph.
 */
#include "graphs/setup/graphvariablespage.h"

#include "engine/answerstream.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "worksheet/variablemanager.h"
#include "worksheet/worksheethub.h"

#include <cmath>

namespace {

enum : int {
    IdFunctions = qv::ctl::setupvariables::Functions,
    IdCommon = qv::ctl::setupvariables::CommonVariables,
    IdXVariable = qv::ctl::setupvariables::XVariable,
    IdZVariable = qv::ctl::setupvariables::ZVariable,
    IdXLow = qv::ctl::setupvariables::XLow,
    IdXHigh = qv::ctl::setupvariables::XHigh,
    IdXPoints = qv::ctl::setupvariables::XPoints,
    IdZLow = qv::ctl::setupvariables::ZLow,
    IdZHigh = qv::ctl::setupvariables::ZHigh,
    IdZPoints = qv::ctl::setupvariables::ZPoints,
    IdClearZ = qv::ctl::setupvariables::ClearZAxis,
    IdEditVariables = qv::ctl::setupvariables::EditVariables,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};

// The most points of a 3-D grid drawn without a warning, and of a pie.
constexpr long MaxGridPoints = 10000;
constexpr int MaxPiePoints = 20;

// A missing text and an empty one count as equal here. Callers that must tell them apart compare
// has_value() as well.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a.value_or("") == b.value_or("");
}

} // namespace

// Each edit field has two handlers: EN_CHANGE runs on every keystroke and only tracks the change,
// while EN_KILLFOCUS evaluates the finished entry. Half-typed text such as "1e" is therefore not
// sent to the parser.
DEFINE_RESPONSE_TABLE1(TGraphVariablesPage, TGraphSetupPage)
EV_BN_CLICKED(IdClearZ, BNClickedClearZAxis), EV_BN_CLICKED(IdEditVariables, BNClickedVarMgr),
    EV_LBN_DBLCLK(IdCommon, BNClickedVarMgr), EV_CBN_SELCHANGE(IdXVariable, CBNSelchangeXAxisVar),
    EV_CBN_SELCHANGE(IdZVariable, CBNSelchangeZAxisVar), EV_EN_CHANGE(IdXLow, TrackXLow),
    EV_EN_CHANGE(IdXHigh, TrackXHigh), EV_EN_CHANGE(IdXPoints, TrackXPoints),
    EV_EN_CHANGE(IdZLow, TrackZLow), EV_EN_CHANGE(IdZHigh, TrackZHigh),
    EV_EN_CHANGE(IdZPoints, TrackZPoints), EV_EN_KILLFOCUS(IdXLow, GetXAxisVarLowLimit),
    EV_EN_KILLFOCUS(IdXHigh, GetXAxisVarUpperLimit),
    EV_EN_KILLFOCUS(IdXPoints, GetXAxisVarNumPoints), EV_EN_KILLFOCUS(IdZLow, GetZAxisVarLowLimit),
    EV_EN_KILLFOCUS(IdZHigh, GetZAxisVarUpperLimit),
    EV_EN_KILLFOCUS(IdZPoints, GetZAxisVarNumPoints), EV_BN_CLICKED(IdPrev, BNClickedPrev),
    EV_BN_CLICKED(IdNext, BNClickedNext), EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphVariablesPage::TGraphVariablesPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::VariablesPage, 19458),
      FunctionsList(new TListBox(this, TResId(IdFunctions))),
      CommonList(new TListBox(this, TResId(IdCommon))),
      XCombo(new TComboBox(this, TResId(IdXVariable))),
      ZCombo(new TComboBox(this, TResId(IdZVariable))) {
    // The array is indexed by Field. The zeros at 0 and 4 are the name fields, which use combo
    // boxes, so no edit control is made for them and EditOf must not be used with XName or ZName.
    const int ids[] = {0, IdXLow, IdXHigh, IdXPoints, 0, IdZLow, IdZHigh, IdZPoints};
    for (int field = 0; field < FieldCount; ++field)
        if (ids[field])
            Edits[field] = new TEdit(this, TResId(ids[field]));
    for (int id : {IdClearZ, IdEditVariables, IdPrev, IdNext, IdHelp})
        new TButton(this, TResId(id));
}

TGraphVariablesPage::~TGraphVariablesPage() {
    // The manager opened from this page is closed with it, so it cannot outlive the page it was
    // given.
    DestroyAllDialogs();
}

void TGraphVariablesPage::DestroyAllDialogs() {
    DestroyOwnDialog(VariableManager);
}

// The manager shows the selected common variable, else the first that is not the x-axis
// variable; none while there are fewer than two.
void TGraphVariablesPage::BNClickedVarMgr() {
    if (!Hub)
        return;
    // The hub's manager is closed before the page's own is shown. If the page already has one
    // open, it is brought forward as it is, without a new choice of variable.
    Hub->CloseVariableManager();
    if (BringToFront(VariableManager))
        return;
    std::string name;
    if (CommonList->GetCount() >= 2) {
        int row = CommonList->GetSelIndex();
        if (row < 0) {
            GraphData* temp = Temp();
            const Variable* x = temp ? temp->XAxisVariable.get() : nullptr;
            // Row 0 is the fallback. With x as the axis variable and rows x, a, b, the loop stops
            // at row 1 and the manager opens on a.
            row = 0;
            for (int i = 0; x && i < CommonList->GetCount(); ++i)
                if (CommonList->GetString(i) != x->name) {
                    row = i;
                    break;
                }
        }
        name = CommonList->GetString(row);
    }
    OpenOwnManager<TVariableManagerDialog>(*this, VariableManager, Hub, name, 31501,
                                           GetSetupSheet());
    MarkChanged(&GraphData::FuncsChanged);
}

// The user gives the parameter a value in a Variables Manager of its own, run modally on
// top of the page the user is on; true when the parser knows the parameter afterwards.
bool TGraphVariablesPage::DefineParameter(const std::string& name) {
    if (!Hub)
        return false;
    Hub->CloseVariableManager();
    // The last resort is this page; the Functions page is preferred as parent, then the Graphs
    // page.
    TWindow* parent = this;
    if (TWindow* functions = Hub->GetGraphFunctionsPage(false))
        parent = functions;
    else if (TWindow* graphs = Hub->GetGraphsPage(false))
        parent = graphs;
    TVariableManagerDialog manager(parent, Hub, 31501, name.c_str());
    if (TGraphSetupSheet* sheet = GetSetupSheet())
        manager.SetAnchorsBeside(*sheet);
    // Execute() returns when the dialog closes. Its result is not used: the parser is asked
    // instead, so what counts is whether the variable exists, not which button closed the dialog.
    manager.Execute();
    Parser* parser = GetParser();
    return parser && parser->is_variable(name);
}

TEdit* TGraphVariablesPage::EditOf(Field field) const {
    return Edits[field];
}

Variable* TGraphVariablesPage::AxisVariable(Field field) const {
    GraphData* temp = Temp();
    if (!temp)
        return nullptr;
    return IsZ(field) ? temp->ZAxisVariable.get() : temp->XAxisVariable.get();
}

std::string TGraphVariablesPage::Selected(TComboBox& combo) const {
    // No selection is reported as an empty name, which callers test for before they touch the
    // graph.
    int row = combo.GetSelIndex();
    return row < 0 ? std::string() : combo.GetString(row);
}

// ---- Reloading ----

void TGraphVariablesPage::UpdatePage() {
    // The order matters. The x variable is picked before the lists are built so that it can be
    // selected in them, and LoadCommonVariables refreshes the common variables that both combos
    // are filled from. ShowRow follows the clearing, which would otherwise wipe its values.
    // SaveOldParams comes last so that the freshly loaded page compares as unchanged.
    Updating = true;
    if (PrePick)
        PrePickXAxisVar(Temp());
    LoadFunToGraphListBox();
    LoadCommonVariables();
    ClearXAxisVar();
    ClearZAxisVar();
    LoadXVariableOptions();
    ShowRow(false);
    LoadZVariableOptions();
    ShowRow(true);
    SaveOldParams();
    Updating = false;
}

void TGraphVariablesPage::PrePickXAxisVar(GraphData* graph) {
    // A graph that already has an x variable is left alone, so this cannot override a choice.
    if (!graph || graph->XAxisVariable)
        return;
    graph->SetComVarList();
    Variable* last = graph->CommonVariables.gettail();
    if (graph->Functions.filled == 0 || !last)
        return;
    // The last common variable goes to the x axis. With exactly two, the other goes to z: a list
    // of a, b gives x = b and z = a. With three or more, z is left for the user to choose.
    graph->SetXAxisVar(last);
    graph->PageVisited[GraphData::VariablesPage] = true;
    if (graph->CommonVariables.count() == 2) {
        graph->SetZAxisVar(last->prev);
        graph->PageVisited[GraphData::VariablesPage] = true;
    }
}

void TGraphVariablesPage::LoadFunToGraphListBox() {
    FunctionsList->ClearList();
    GraphData* temp = Temp();
    Parser* parser = GetParser();
    if (!temp || !parser)
        return;
    // maxfullindex() is the last used slot, so the loop includes it, and slots before it can be
    // empty.
    for (int slot = 0; slot <= temp->Functions.maxfullindex(); ++slot) {
        Function* function = temp->Functions.items[slot];
        if (!function)
            continue;
        // A function the parser has defined is shown by its definition text. Otherwise the part
        // before '[' is looked up as a built-in or library function, so "sin[x]" is tried as "sin"
        // but listed in full. A name found in neither place is not listed.
        if (int k = parser->find_function(function->full_name); k >= 0) {
            FunctionsList->AddString(parser->get_func_str(k)->c_str());
            continue;
        }
        std::string shortName = function->full_name.substr(0, function->full_name.find('['));
        if (Parser::is_internal_function(shortName) || parser->is_library_function(shortName))
            FunctionsList->AddString(function->full_name.c_str());
    }
    FitExtent(*FunctionsList);
}

void TGraphVariablesPage::LoadCommonVariables() {
    CommonList->ClearList();
    GraphData* temp = Temp();
    if (!temp)
        return;
    // The list is recomputed from the functions first. A graph without functions, such as one of
    // data sets only, gets no message about missing common variables.
    temp->SetComVarList();
    if (temp->Functions.filled > 0 && temp->CommonVariables.count() == 0)
        Message(qv::str::ThereNoCommonVariablesBetweenEquations, MB_TASKMODAL | MB_ICONINFORMATION);
    // This list runs from tail to head, so its first row is the variable PrePickXAxisVar would
    // choose. The combos run from head to tail.
    for (Variable* variable = temp->CommonVariables.gettail(); variable; variable = variable->prev)
        CommonList->AddString(variable->name.c_str());
    FitExtent(*CommonList);
}

void TGraphVariablesPage::ClearXAxisVar() {
    for (Field field : {XLow, XHigh, XPoints}) {
        EditOf(field)->SetWindowText("");
        Texts[field].reset();
    }
    Texts[XName].reset();
}

void TGraphVariablesPage::ClearZAxisVar() {
    for (Field field : {ZLow, ZHigh, ZPoints}) {
        EditOf(field)->SetWindowText("");
        Texts[field].reset();
    }
    Texts[ZName].reset();
    ZCombo->SetSelIndex(-1);
    // The baseline moves for the x fields too, so later comparisons do not see this clearing. That
    // is why BNClickedClearZAxis marks the change itself.
    SaveOldParams();
}

void TGraphVariablesPage::LoadXVariableOptions() {
    XCombo->ClearList();
    GraphData* temp = Temp();
    if (!temp)
        return;
    for (Variable* variable = temp->CommonVariables.gethead(); variable; variable = variable->next)
        XCombo->AddString(variable->name.c_str());
    XCombo->SetSelIndex(
        temp->XAxisVariable ? XCombo->FindExactString(temp->XAxisVariable->name.c_str()) : -1);
    // The name is read back from the combo, so Texts records what is really selected there.
    if (std::string name = Selected(*XCombo); !name.empty())
        Texts[XName] = name;
}

void TGraphVariablesPage::LoadZVariableOptions() {
    ZCombo->ClearList();
    GraphData* temp = Temp();
    // One variable is needed for x, so a z axis is offered only when there are at least two;
    // otherwise the combo stays empty.
    if (!temp || temp->CommonVariables.count() < 2)
        return;
    for (Variable* variable = temp->CommonVariables.gethead(); variable; variable = variable->next)
        ZCombo->AddString(variable->name.c_str());
    ZCombo->SetSelIndex(
        temp->ZAxisVariable ? ZCombo->FindExactString(temp->ZAxisVariable->name.c_str()) : -1);
    if (std::string name = Selected(*ZCombo); !name.empty())
        Texts[ZName] = name;
}

void TGraphVariablesPage::ShowRow(bool z) {
    Variable* variable = AxisVariable(z ? ZName : XName);
    Parser* parser = GetParser();
    if (!variable || !parser)
        return;
    // The box and Texts are written together. BeginEntry then finds them equal when the user
    // merely passes through the field, and a value rounded for display does not replace the exact
    // one.
    auto write = [&](Field field, const std::string& text) {
        EditOf(field)->SetWindowText(text.c_str());
        Texts[field] = text;
    };
    // Limits are shown in the parser's own variable format and precision.
    auto limit = [&](Complex value) {
        AnswerStream out;
        parser->init_variable_stream(out);
        parser->stream_variable(value, out, parser->variable_format().Precision);
        return out.str();
    };
    write(z ? ZLow : XLow, limit(variable->low));
    write(z ? ZHigh : XHigh, limit(variable->high));
    write(z ? ZPoints : XPoints, std::to_string(variable->points));
}

void TGraphVariablesPage::SaveOldParams() {
    Saved = Texts;
}

// ---- Change tracking ----

void TGraphVariablesPage::MarkVariablesChanged() {
    if (Current())
        MarkChanged(&GraphData::FuncsChanged);
}

void TGraphVariablesPage::TrackChange(Field field) {
    // Writing to an edit box raises the same notification as typing, so changes made during a
    // reload are ignored.
    if (Updating)
        return;
    std::string text = EditOf(field)->GetWindowText();
    Text now = text.empty() ? Text() : Text(text);
    // The live text is compared with Saved, not Texts, because Texts is not updated until the
    // field loses focus. The has_value() test tells an empty box from a field that had no text.
    if (now.has_value() != Saved[field].has_value() || !sameText(now, Saved[field]))
        MarkVariablesChanged();
}

void TGraphVariablesPage::SetPageChanged() {
    // One differing field is enough, as the mark covers the whole page.
    if (!Updating)
        for (int field = 0; field < FieldCount; ++field)
            if (Texts[field].has_value() != Saved[field].has_value() ||
                !sameText(Texts[field], Saved[field])) {
                MarkVariablesChanged();
                break;
            }
    // CheckData switches the automatic choice off when the user wants to choose the variables
    // personally. It comes back on here, even if no field differed.
    PrePick = true;
}

// ---- Choosing the axis variables ----

Variable TGraphVariablesPage::AxisCandidate(const std::string& name) const {
    Parser* parser = GetParser();
    Variable* defined = parser ? parser->find_var(name) : nullptr;
    // The parser's variable is taken over with its range only if that range can be plotted:
    // incremented, two different limits and at least 2 points. A variable held at a constant 5
    // fails this and gets limits 1 to 10 with the default point count.
    if (defined && defined->incremented && !(defined->low == defined->high) && defined->points >= 2)
        return Variable(defined);
    return Variable(name, {1, 0}, {10, 0}, GraphData::DefaultAxisPoints);
}

void TGraphVariablesPage::ExchangeAxes() {
    GraphData* temp = Temp();
    // Both variables and both titles are saved before anything is set, since the first call
    // already replaces the x variable. Callers make sure that the graph and both axis variables
    // exist.
    Variable oldX(temp->XAxisVariable.get());
    Variable oldZ(temp->ZAxisVariable.get());
    const std::string xTitle = temp->XAxisTitle, zTitle = temp->ZAxisTitle;
    const bool xSet = temp->XAxisTitleSet, zSet = temp->ZAxisTitleSet;
    temp->SetXAxisVar(&oldZ);
    temp->SetZAxisVar(&oldX);
    // A title that was set travels with its variable, and a default one is made anew. If x = a is
    // titled "Time" and z = b has a default title, the exchange leaves b on x with a default title
    // and a on z titled "Time".
    if (zSet)
        temp->SetXAxisTitle(zTitle.c_str(), true);
    else
        temp->SetDefaultXAxisTitle(true);
    if (xSet)
        temp->SetZAxisTitle(xTitle.c_str(), true);
    else
        temp->SetDefaultZAxisTitle(true);
}

void TGraphVariablesPage::GetXAxisVar(const std::string& name) {
    GraphData* temp = Temp();
    if (name.empty() || !temp) {
        ClearXAxisVar();
        return;
    }
    Variable* x = temp->XAxisVariable.get();
    Variable* z = temp->ZAxisVariable.get();
    // Choosing the present x variable again must stop here, or its limits and point count would be
    // replaced by those of AxisCandidate.
    if (x && x->name == name)
        return;
    // Choosing the variable that is on z swaps the axes, so both keep their ranges and one
    // variable cannot end up on both axes. The old name is copied beforehand because the swap
    // replaces what x points to, and the other combo is then set to match.
    if (x && z && z->name == name) {
        const std::string oldX = x->name;
        ExchangeAxes();
        ZCombo->SetSelIndex(ZCombo->FindExactString(oldX.c_str()));
        return;
    }
    Variable chosen = AxisCandidate(name);
    temp->SetXAxisVar(&chosen);
    temp->SetDefaultXAxisTitle(true);
}

void TGraphVariablesPage::GetZAxisVar(const std::string& name) {
    GraphData* temp = Temp();
    if (name.empty() || !temp) {
        ClearZAxisVar();
        return;
    }
    Variable* x = temp->XAxisVariable.get();
    Variable* z = temp->ZAxisVariable.get();
    if (z && z->name == name)
        return;
    if (x && z && x->name == name) {
        const std::string oldZ = z->name;
        ExchangeAxes();
        XCombo->SetSelIndex(XCombo->FindExactString(oldZ.c_str()));
        return;
    }
    // For common variables a and b with x = b and no z, choosing b for z gives z = b with its
    // range kept, and x = a with the range from AxisCandidate. The search starts at the tail, as
    // in PrePickXAxisVar.
    if (x && !z && x->name == name) {
        // The x variable moves to the z axis; another common variable takes the x axis.
        for (Variable* other = temp->CommonVariables.gettail(); other; other = other->prev) {
            if (other->name == name)
                continue;
            // A copy is made before the x axis is given away, because SetXAxisVar below replaces
            // the variable x points to.
            Variable moved(x);
            temp->SetZAxisVar(&moved);
            temp->SetDefaultZAxisTitle(false);
            Variable chosen = AxisCandidate(other->name);
            temp->SetXAxisVar(&chosen);
            temp->SetDefaultXAxisTitle(false);
            XCombo->SetSelIndex(XCombo->FindExactString(chosen.name.c_str()));
            return;
        }
    }
    Variable chosen = AxisCandidate(name);
    temp->SetZAxisVar(&chosen);
    temp->SetDefaultZAxisTitle(true);
}

void TGraphVariablesPage::CBNSelchangeXAxisVar() {
    if (std::string name = Selected(*XCombo); !name.empty()) {
        GetXAxisVar(name);
        Texts[XName] = name;
        // Both rows are written again, since choosing one axis can swap or move the variable of
        // the other.
        ShowRow(false);
        ShowRow(true);
    }
    if (Current())
        SetPageChanged();
}

void TGraphVariablesPage::CBNSelchangeZAxisVar() {
    if (std::string name = Selected(*ZCombo); !name.empty()) {
        GetZAxisVar(name);
        Texts[ZName] = name;
        ShowRow(true);
        ShowRow(false);
    }
    if (Current())
        SetPageChanged();
}

void TGraphVariablesPage::BNClickedClearZAxis() {
    ClearZAxisVar();
    ZCombo->SetSelIndex(-1);
    GraphData* temp = Temp();
    // The graph is changed and marked only if there was a z variable to remove.
    if (temp && temp->ZAxisVariable && !temp->ZAxisVariable->name.empty()) {
        temp->SetZAxisVar(nullptr);
        MarkChanged(&GraphData::FuncsChanged);
    }
}

// ---- Taking the entries ----

bool TGraphVariablesPage::BeginEntry(Field field, Text& previous) {
    std::string text = EditOf(field)->GetWindowText();
    Text now = text.empty() ? Text() : Text(text);
    // Nothing is evaluated when the text is the one already taken, so tabbing through the fields
    // raises no messages.
    if (sameText(now, Texts[field]))
        return false;
    if (!Updating && Current())
        SetPageChanged();
    // The caller hands the old text to RefuseEntry, which can restore it. Texts takes the new
    // entry even when the result is false for want of an axis variable or a parser.
    previous = Texts[field];
    Texts[field] = now;
    return AxisVariable(field) != nullptr && GetParser() != nullptr;
}

void TGraphVariablesPage::RefuseEntry(Field field, const Text& previous, bool points) {
    TEdit* edit = EditOf(field);
    edit->SetFocus();
    Variable* variable = AxisVariable(field);
    // With an earlier text, the box and Texts go back to it and the variable is untouched. Without
    // one there is nothing to restore, so the variable's limit or point count is set to zero
    // instead, a state CheckData can refuse later.
    if (previous) {
        edit->SetWindowText(previous->c_str());
        Texts[field] = previous;
    } else if (variable && points) {
        variable->SetVarNumPoints(0);
    } else if (variable) {
        Complex zero{0, 0};
        if (field == XLow || field == ZLow)
            variable->SetVarLowLimit(zero);
        else
            variable->SetVarHiLimit(zero);
    }
}

void TGraphVariablesPage::TakeLimit(Field field) {
    Text previous;
    if (!BeginEntry(field, previous))
        return;
    const bool low = field == XLow || field == ZLow;
    Variable* variable = AxisVariable(field);
    // An emptied field is refused with a message when the user did it, but passes quietly during a
    // reload.
    if (!Texts[field]) {
        if (!Updating) {
            Message(qv::str::LowerUpperLimitsNumber, MB_TASKMODAL | MB_ICONEXCLAMATION);
            RefuseEntry(field, previous, false);
        }
        return;
    }
    Parser* parser = GetParser();
    Complex value;
    // The entry is an expression evaluated by the parser, so "2*3" sets a limit of 6. An
    // expression that cannot be evaluated is refused before its value is looked at.
    parser->eval_exp(*Texts[field], value, false, true, false);
    if (parser->IsAnError()) {
        RefuseEntry(field, previous, false);
        return;
    }
    // The new limit is judged against the one stored on the other side. Both must be real, so an
    // imaginary part in either refuses the entry.
    const Complex other = low ? variable->high : variable->low;
    if (value.im != 0 || other.im != 0) {
        Message(qv::str::UpperLowerRangeLimits, MB_TASKMODAL | MB_ICONEXCLAMATION);
        RefuseEntry(field, previous, false);
        return;
    }
    if (value == other) {
        // A limit equal to the other one is not stored, and the variable loses its range;
        // the check reports it.
        variable->incremented = false;
        // A zero entered against a zero is refused without a message while the user is editing; 5
        // against 5 gets the message.
        if (!(value.re == 0 && !Updating))
            Message(qv::str::LowerUpperRangeLimits, MB_TASKMODAL | MB_ICONEXCLAMATION);
        RefuseEntry(field, previous, false);
        return;
    }
    // Setting a limit to the value it holds would take the range away.
    Complex& limit = low ? variable->low : variable->high;
    if (!(limit == value)) {
        // A lower limit above the upper one is accepted here, so the two can be typed in either
        // order. CheckData puts them right later.
        if (low)
            variable->SetVarLowLimit(value);
        else
            variable->SetVarHiLimit(value);
    }
}

void TGraphVariablesPage::TakePoints(Field field) {
    Text previous;
    if (!BeginEntry(field, previous))
        return;
    Variable* variable = AxisVariable(field);
    if (!Texts[field]) {
        if (!Updating) {
            Message(qv::str::LowerUpperLimitsNumber, MB_TASKMODAL | MB_ICONEXCLAMATION);
            RefuseEntry(field, previous, true);
        }
        return;
    }
    Parser* parser = GetParser();
    Complex value;
    parser->eval_exp(*Texts[field], value, false, true, false);
    if (parser->IsAnError()) {
        RefuseEntry(field, previous, true);
        return;
    }
    // The tests run from kind to size: 2.5 fails here, 1 fails the minimum of 2, and only then is
    // the upper bound tested. The cast to long further down relies on these to get a whole number
    // within range.
    if (value.im != 0 || value.re != std::floor(value.re)) {
        Message(qv::str::NumberPointsMustInteger, MB_TASKMODAL | MB_ICONEXCLAMATION);
        RefuseEntry(field, previous, true);
        return;
    }
    if (value.re < 2) {
        Message(IsZ(field) ? qv::str::NumberPointsGraphedZ : qv::str::NumberPointsGraphedX,
                MB_TASKMODAL | MB_ICONEXCLAMATION);
        RefuseEntry(field, previous, true);
        return;
    }
    if (value.re > double(GraphData::MostAxisPoints)) {
        Message(IsZ(field) ? qv::str::MostPointsGraphedZ : qv::str::MostPointsGraphedX,
                MB_TASKMODAL | MB_ICONEXCLAMATION,
                std::to_string(GraphData::MostAxisPoints).c_str());
        RefuseEntry(field, previous, true);
        return;
    }
    // SetVarNumPoints can still refuse the count. While the user is editing, the message is held
    // back if both limits are zero, but the entry is put back all the same.
    if (!variable->SetVarNumPoints(static_cast<long>(value.re))) {
        const bool allZero = variable->low.re == 0 && variable->low.im == 0 &&
                             variable->high.re == 0 && variable->high.im == 0;
        if (!(allZero && !Updating))
            Message(qv::str::NumberPointsMustGreater, MB_TASKMODAL | MB_ICONEXCLAMATION);
        RefuseEntry(field, previous, true);
    }
}

// ---- Applying and checking ----

int TGraphVariablesPage::Apply(TNotify& notify) {
    // The base class answers the notification first and its result is returned; ApplyChanges has
    // no say in it.
    int result = TPropertyPage::Apply(notify);
    ApplyChanges();
    return result;
}

void TGraphVariablesPage::ApplyChanges() {
    if (!MayApply())
        return;
    GraphData* temp = Temp();
    GraphData* current = Current();
    current->SetXAxisVar(temp->XAxisVariable.get());
    // A null z variable is passed on as well, which is how removing the z axis reaches the
    // document's graph.
    current->SetZAxisVar(temp->ZAxisVariable.get());
    // The applied texts become the new baseline, so later edits are compared with them.
    SaveOldParams();
    EndApply();
}

void TGraphVariablesPage::SelectVariables() {
    SelectPageId(qv::graphsetup::VariablesPage);
}

void TGraphVariablesPage::FocusAll(Field field) {
    // The page may not have a window yet, in which case there is nothing to focus. The range 0 to
    // -1 selects the whole text, so typing replaces it.
    if (TEdit* edit = EditOf(field); edit->IsWindow()) {
        edit->SetFocus();
        edit->SetSelection(0, -1);
    }
}

bool TGraphVariablesPage::CheckData(GraphData* graph) {
    // A graph without functions needs no axis variables and passes. For others the tests stop at
    // the first refusal. The graph may be one other than Temp(), and it can be altered on the way:
    // variables may be picked and reversed limits exchanged.
    if (!graph || graph->Functions.filled == 0)
        return true;
    Parser* parser = GetParser();
    graph->SetComVarList();
    if (graph->CommonVariables.count() == 0) {
        Message(qv::str::ThereNoCommonVariablesBetweenEquations, MB_TASKMODAL | MB_ICONINFORMATION);
        return false;
    }
    // Yes picks the variables automatically and goes on with the tests below. No takes the user to
    // this page, unless it is already showing, and Cancel just stops; both make the check fail.
    if (!graph->XAxisVariable && !graph->ZAxisVariable) {
        int answer = Message(qv::str::ThereNoVariablesSelected,
                             MB_TASKMODAL | MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDYES) {
            PrePickXAxisVar(graph);
            // Only the scratch graph's variables are the page's to apply.
            if (graph == Temp())
                ApplyChanges();
        } else {
            TGraphSetupSheet* sheet = GetSetupSheet();
            if (answer == IDNO && sheet &&
                sheet->GetCurPageNumber() != TGraphSetupSheet::GetPageNumber(GetPageId())) {
                // Switched off before the page is selected, so that a reload does not fill in the
                // variables the user asked to choose.
                PrePick = false;
                SelectVariables();
            }
            return false;
        }
    }
    for (Variable* variable : {graph->XAxisVariable.get(), graph->ZAxisVariable.get()})
        if (variable && variable->high.re < variable->low.re) {
            // Limits of 10 and 1 become 1 and 10. Both are copied first because setting the low
            // limit overwrites the value that the high one needs.
            Complex low = variable->low, high = variable->high;
            variable->SetVarLowLimit(high);
            variable->SetVarHiLimit(low);
        }
    for (Variable* variable : {graph->XAxisVariable.get(), graph->ZAxisVariable.get()})
        if (variable && parser && parser->is_var_locked(variable->name)) {
            Message(qv::str::ComputationVariableLocked, MB_TASKMODAL | MB_ICONEXCLAMATION,
                    variable->name.c_str());
            return false;
        }
    // One row per axis holds its messages and the fields to focus, so a single loop checks both, x
    // before z.
    struct Axis {
        Variable* variable;
        int points;
        int equal, tooFew, noRange;
        Field high, count;
    };
    const Axis axes[] = {
        {graph->XAxisVariable.get(), graph->GetNumXAxisPoints(), qv::str::XAxisUpperLower,
         qv::str::MustGraph2MorePointsX, qv::str::PointCountMissingX, XHigh, XPoints},
        {graph->ZAxisVariable.get(), graph->GetNumZAxisPoints(), qv::str::ZAxisUpperLower,
         qv::str::MustGraph2MorePointsZ, qv::str::PointCountMissingZ, ZHigh, ZPoints},
    };
    for (const Axis& axis : axes) {
        if (!axis.variable)
            continue;
        int refusal = 0;
        Field focus = axis.high;
        // Equal limits are reported first, then fewer than 2 points. The last case is a variable
        // whose limits differ but which is not incremented, for example after TakeLimit refused an
        // equal limit and cleared the flag.
        if (axis.variable->low.re == axis.variable->high.re)
            refusal = axis.equal;
        else if (axis.points < 2) {
            refusal = axis.tooFew;
            focus = axis.count;
        } else if (!axis.variable->incremented)
            refusal = axis.noRange;
        if (refusal == 0)
            continue;
        // The page is brought up before the message so the user sees the fields it speaks of. The
        // focus is set after the box has closed, and not at all for a missing range, which no
        // single field explains.
        SelectVariables();
        Message(refusal, MB_TASKMODAL | MB_ICONEXCLAMATION);
        if (refusal != axis.noRange)
            FocusAll(focus);
        return false;
    }
    Variable* x = graph->XAxisVariable.get();
    Variable* z = graph->ZAxisVariable.get();
    // The question appears only once the size test has passed: 100 by 100 points is exactly 10000
    // and draws without asking, while 100 by 101 asks. Only a No stops the build.
    if (graph->GetGraphType() == 2 && x && z &&
        static_cast<long>(x->points) * z->points > MaxGridPoints &&
        Message(qv::str::WarningChoosenGraphExceptionally,
                MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION) == IDNO) {
        SelectVariables();
        return false;
    }
    // Chart type 3 is the pie. 20 points pass and 21 are refused outright, with no question.
    if (graph->GetGraphType() == 1 && graph->Type == 3 && x && x->points > MaxPiePoints) {
        SelectVariables();
        Message(qv::str::MaximumNumberPointsPie, MB_ICONEXCLAMATION, MaxPiePoints);
        return false;
    }
    // This stays true for the first function present, through all its parameters, and selects the
    // wording and the way out below. Empty slots do not use it up.
    bool first = true;
    for (int slot = 0; slot <= graph->Functions.maxfullindex(); ++slot) {
        Function* function = graph->Functions.items[slot];
        if (!function)
            continue;
        for (const std::string& parameter : function->parameters) {
            // A parameter is settled if an axis runs over it or the parser already knows a
            // variable of that name.
            if ((x && parameter == x->name) || (z && parameter == z->name) ||
                (parser && parser->is_variable(parameter)))
                continue;
            if (Message(first ? qv::str::FunctionDependentVariableWhich
                              : qv::str::BasedSelectedFunctionsBuilding,
                        MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION, function->full_name.c_str(),
                        parameter.c_str()) != IDYES)
                return false;
            // If the user gave the parameter a value, the check goes on with the next one, so
            // several can be defined in one pass.
            if (DefineParameter(parameter)) {
                MarkChanged(&GraphData::FuncsChanged);
                continue;
            }
            if (first) {
                // For the first function, the way out is a z axis: the first entry of the combo is
                // chosen and its upper limit focused, provided the page has been created and has
                // entries. The check still fails, so the user can complete the range and try
                // again.
                if (ZCombo->IsWindow() && ZCombo->GetCount() >= 1) {
                    SelectVariables();
                    ZCombo->SetSelIndex(0);
                    // The handler is called directly so that the selection made here is taken into
                    // the graph like a choice by the user.
                    CBNSelchangeZAxisVar();
                    FocusAll(ZHigh);
                }
            } else {
                Message(qv::str::MustAssignVariableConstant, MB_TASKMODAL | MB_ICONEXCLAMATION,
                        parameter.c_str());
            }
            return false;
        }
        first = false;
    }
    return true;
}
