// Graph Ans. of the Quick Calc page: the page's expression goes into a graph definition of
// the document, a document function as a function that the graph window evaluates over the
// variable's range, a typed expression as a point set of the computed table. The graph that
// the page made last (its name is remembered for the whole program), the document's current
// graph or a new graph receives it, the user being asked where the choice is open.
#include "tools/mathtools/quickcalcpage.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/waitcursor.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/toolgraph.h"
#include "worksheet/worksheethub.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The name the last Graph Ans. of any quick calculation page gave its graph.
std::string& rememberedGraphName() {
    // One string serves every page object and starts empty, so graphNamed finds nothing through it
    // until a first graph has been named.
    static std::string name;
    return name;
}

// The last graph of the document named `name`; null for an empty name.
GraphData* graphNamed(TWorksheetHub& hub, const std::string& name) {
    GraphData* found = nullptr;
    // The walk goes on after a match, so of two graphs with the same name the later one wins. An
    // empty name stops it before the first graph.
    for (GraphData* graph = hub.GetGraphList().gethead(); graph && !name.empty();
         graph = graph->next)
        if (graph->Name == name)
            found = graph;
    return found;
}

// The graph's own axis variable decides when it has one. Otherwise the axis title is searched:
// with the name "t", the titles "t", "t , x" and "x , t" count as naming it, and an empty title
// never counts as naming another variable.
bool namesVariableOtherThan(const GraphData& graph, const std::string& name) {
    if (graph.XAxisVariable)
        return graph.XAxisVariable->name != name;
    const std::string& title = graph.XAxisTitle;
    return !title.empty() && title != name && title.find(name + " ,") == std::string::npos &&
           title.find(", " + name) == std::string::npos;
}

} // namespace

// Two things permit the next graph: the current graph's name equals the title its present contents
// would give, or the expression is the one GraphExpression holds from the last Graph Ans. Without
// an open graph window the answer is no.
bool TQuickCalcPage::RegraphAllowed(const std::string& expression) {
    TWorksheetHub* hub = GetHub();
    if (!hub || !hub->IsGraphWindowOpen())
        return false;
    GraphData* current = hub->GetCurrentGraph();
    std::string title = "Graph of: ";
    if (current)
        current->AddDefaultTitleString(title);
    // The test has a side effect: when the temporary graph of an open setup sheet bears this same
    // title, that sheet is closed first.
    GraphData* scratch = hub->GetTempGraph();
    if (scratch && hub->GetGraphSetupPropertySheet() && scratch->Name == title)
        hub->CmCloseGraphFunctionsSetup();
    return (current && current->Name == title) ||
           (GraphExpression && *GraphExpression == expression);
}

// Works in a fixed order: read the inputs, choose a graph by comparing them with the last run,
// reserve the axis variable, look the graphs up again, fill, name, check, draw. Anything that can
// ask the user may let graphs disappear, so pointers are not carried across those steps; graph
// numbers are.
void TQuickCalcPage::BNClickedGraphAnswer() {
    TWorksheetHub* hub = GetHub();
    Parser* parser = GetParser();
    if (!hub || !parser)
        return;
    TWaitCursor wait;
    const std::string variableName = GetCurVariable();
    std::string expression = GetCurFunction(*Expression);
    // A negative index means a typed expression. Only the text after its last '=' is graphed, so
    // "y = x^2" becomes "x^2"; this text later serves as title and data set name.
    int function = GetFunctionIndex(ModifyString(*Expression));
    if (function < 0) {
        if (std::size_t equals = expression.rfind('='); equals != std::string::npos)
            expression = qv::tools::Trim(expression.substr(equals + 1));
    }
    auto ask = [this](int textId, unsigned flags, const char* a = nullptr, const char* b = nullptr,
                      const char* c = nullptr) {
        // Without an application no question can be shown, and each one then counts as cancelled.
        if (!App)
            return int(IDCANCEL);
        auto* self = const_cast<TQuickCalcPage*>(this);
        // The number of texts given selects the overload, so the three-text form has to be tested
        // before the one-text form.
        if (c)
            return int(
                App->DispMessageBox(self, textId, a, b, c, qv::str::QuickGraphUtility, flags));
        if (a)
            return int(App->DispMessageBox(self, textId, a, qv::str::QuickGraphUtility, flags));
        return int(App->DispMessageBox(self, textId, qv::str::QuickGraphUtility, flags));
    };
    if (ImaginaryAboveThreshold &&
        ask(qv::str::ComplexResultsImaginary, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // Only a typed expression needs the computed table, since its points are copied from there. A
    // document function can be graphed with no table at all.
    if (function < 0 && VarColumn.empty())
        return;

    // The inputs against those of the last Graph Ans.
    const std::optional<std::string> previousExpression = GraphExpression;
    const std::optional<std::string> previousVariable = GraphVariable;
    // Compared before GraphExpression is overwritten below. On the first run nothing is stored, so
    // nothing counts as changed.
    const bool expressionChanged = GraphExpression && *GraphExpression != expression;
    GraphExpression = expression;
    long double start = 0, end = 0, count = 0;
    if (!GetLimit(*Start, start, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary) ||
        !GetLimit(*End, end, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary) ||
        !GetLimit(*Steps, count, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary))
        return;
    // Closing the document, or the program, waits for the end: the questions below and the
    // build let other commands run.
    struct BusyScope {
        // A reference to the page's flag plus its earlier value: every return from here on puts
        // that value back, so a flag that was already set stays set.
        bool& busy;
        bool was;
        ~BusyScope() { busy = was; }
    } busyScope{Busy, std::exchange(Busy, true)};
    const bool variableChanged = GraphVariable && *GraphVariable != variableName;
    GraphVariable = variableName;

    std::string title = "Graph of: ";
    title += function >= 0 && parser->get_func_name(function) ? *parser->get_func_name(function)
                                                              : expression;
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        client->setComLineWindowFocus(hub);

    // Choosing the graph.
    GraphData* current = hub->GetCurrentGraph();
    GraphData* titled = graphNamed(*hub, title);
    GraphData* remembered = graphNamed(*hub, rememberedGraphName());
    const bool offAxis = remembered && namesVariableOtherThan(*remembered, variableName);
    // The current graph is foreign when it is not the remembered one, or when neither the
    // remembered nor a graph with this title exists.
    const bool foreign =
        current && ((remembered && remembered != current) || (!remembered && !titled));
    const Variable* rememberedVariable = remembered ? remembered->XAxisVariable.get() : nullptr;
    auto numberOf = [](const GraphData* graph) { return graph ? graph->Number : 0UL; };
    // Taken before the first question below, while the pointers are still good; 0 stands for no
    // graph.
    const unsigned long numbers[] = {numberOf(current), numberOf(titled), numberOf(remembered)};
    bool keepCurrent = false; // C filled as it is (the empty default graph, or No)
    GraphData* target = nullptr;
    // IDYES makes a new graph, IDNO fills an existing one, 0 means target is already chosen, and
    // IDCANCEL ends the run. IDYES is also what remains when no branch below applies.
    int answer = IDYES;
    if (!current && !remembered && !titled) {
        answer = IDYES;
    } else if (current && !remembered && !titled && hub->GetGraphList().count() == 1 &&
               current->Functions.filled == 0 && current->DataSets.count() == 0 &&
               current->Name == "DefaultGraphName") {
        // The document's only graph is still the empty default one. It is filled without a
        // question, unless the expression differs from the last one graphed.
        answer = expressionChanged ? ask(qv::str::GraphFunctionChangedGraph,
                                         MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL)
                                   : IDNO;
    } else if ((!remembered && titled) ||
               (remembered && !expressionChanged && !variableChanged && !offAxis && !foreign)) {
        // A graph that already bears this title is preferred, and is made current first because
        // the target is read back from the hub.
        if (titled)
            hub->SetCurrentGraph(titled);
        target = hub->GetCurrentGraph();
        answer = 0;
    } else if (foreign && current->GetGraphType() == 2) {
        answer = IDYES;
    } else if (foreign) {
        answer = ask(qv::str::WouldLikeGraphData, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL);
    } else if (rememberedVariable && rememberedVariable->name != variableName &&
               (variableChanged || offAxis)) {
        answer = ask(qv::str::GraphVariableChangedIts, MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO,
                     rememberedVariable->name.c_str(), variableName.c_str(),
                     rememberedVariable->name.c_str());
        // This box has only Yes and No, so No is turned into a cancel; otherwise it would fill an
        // existing graph.
        if (answer == IDNO)
            answer = IDCANCEL;
    } else if (offAxis && rememberedVariable) {
        answer = ask(qv::str::GraphVariableChangedNot, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO,
                     rememberedVariable->name.c_str());
    } else if (expressionChanged) {
        answer = ask(qv::str::GraphFunctionChangedGraph,
                     MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL);
    }
    if (answer == IDCANCEL) {
        // Putting both back lets the next click notice the same change. If x^2 was graphed last
        // and x^3 is cancelled here, the next click on x^3 still compares with x^2.
        GraphExpression = previousExpression;
        GraphVariable = previousVariable;
        return;
    }
    // The graph keeps its own copy of the variable's range, which the graph window steps.
    // The variable is taken before any graph is made or filled for it, so that a variable
    // refused (one another running computation holds, or one that cannot be declared)
    // leaves the graphs as they were.
    std::unique_ptr<::Variable> axis;
    if (function >= 0) {
        if (parser->is_var_locked(variableName)) {
            Play("Error.wav");
            Say(qv::str::ComputationVariableLocked, MB_TASKMODAL | MB_ICONEXCLAMATION,
                variableName.c_str());
            return;
        }
        qv::tools::ComputationVariable variable;
        if (!AssignStepRange(variable, {variableName, start, end, count}))
            return;
        // The copy must come before RestoreVariable, while the variable still has the range just
        // assigned to it.
        axis = std::make_unique<::Variable>(variable.Get());
        RestoreVariable(variable);
    }
    // A question, or a box of the variable's, let other commands run: the graphs are found
    // again by their numbers, and one deleted meanwhile is no longer a choice.
    current = qv::tools::GraphNumbered(*hub, numbers[0]);
    titled = qv::tools::GraphNumbered(*hub, numbers[1]);
    remembered = qv::tools::GraphNumbered(*hub, numbers[2]);
    // The target chosen above was the hub's current graph, so it is read from there again instead
    // of trusting the old pointer.
    if (target)
        target = hub->GetCurrentGraph();
    bool created = false;
    if (answer == IDYES) {
        target = hub->GetGraphList().add();
        if (!target)
            return;
        hub->SetCurrentGraph(target);
        target->SetDirectory("");
        target->DataLayout = 1;
        if (App) {
            target->SetDefaultOrientation(&App->GetSettings());
            target->SetDefaultColors(&App->GetSettings());
        }
        created = true;
    } else if (answer == IDNO) {
        // No prefers the current graph, but a graph of type 2 is passed over for the remembered
        // one. If neither can be used, target stays null and the fallback below adds a graph.
        if (current && current->GetGraphType() != 2) {
            target = current;
        } else if (remembered) {
            hub->SetCurrentGraph(remembered);
            target = remembered;
        }
        keepCurrent = true;
    }
    if (!target) {
        // No graph can take the expression: a new one does.
        target = hub->GetGraphList().add();
        hub->SetCurrentGraph(target);
        created = true;
    }

    // Filling the graph.
    if (function >= 0) {
        const std::string* fullName = parser->get_func_name(function);
        const std::string* body = parser->get_func_value(function);
        const std::string text = GetCurFunction(*Expression);
        const int selected = Expression->GetSelIndex();
        std::string selectedShort = selected >= 0 ? Expression->GetString(selected) : "";
        // The list entry is cut at its first '[' to leave the short name, so "f[x]" gives "f"; an
        // entry without a bracket is kept whole. With no selection the name is empty and matches
        // no slot.
        selectedShort = qv::tools::Trim(selectedShort.substr(0, selectedShort.find('[')));
        bool found = false;
        // maxfullindex is itself a valid slot, hence the <=, and slots in between may be empty.
        for (int slot = 0; slot <= target->Functions.maxfullindex() && !found; ++slot) {
            Function* each = target->Functions.items[slot];
            if (!each)
                continue;
            // The same name and definition is already in the graph, so adding it again would only
            // draw it twice.
            if (each->GetFuncFullNameAndValue() == text) {
                found = true;
            } else if (!selectedShort.empty() && each->short_name == selectedShort && fullName &&
                       body) {
                // Same short name but another definition: the old object is deleted and replaced
                // in its own slot, so the graph does not end up with both versions. The label sets
                // need no increase, as the number of functions is unchanged.
                delete target->Functions.items[slot];
                target->Functions.items[slot] = new Function(*fullName, *body);
                found = true;
            }
        }
        if (!found && fullName && body) {
            target->Functions.add(new Function(*fullName, *body));
            target->IncrementLabelSets(target->Functions.filled);
        }
        target->SetXAxisVar(axis.get());
        target->SetZAxisVar(nullptr);
    } else if (!VarColumn.empty() && !FunColumn.empty()) {
        StrDataPnts* set = nullptr;
        for (StrDataPnts* each = target->DataSets.gethead(); each && !set; each = each->next)
            if (each->name && *each->name == expression)
                set = each;
        if (set) {
            // A set already named after this expression is emptied first, so a recomputed table
            // replaces the old points instead of mixing with them.
            set->xlist.flush();
            set->ylist.flush();
        } else {
            set = target->DataSets.add();
            set->SetName(expression.c_str());
            set->SetLabel(expression.c_str());
        }
        // Counts the points written, not the rows read. If row 1 of rows 0 to 2 is skipped, row 2
        // becomes point 1 and the set has no gap.
        int point = 0;
        for (std::size_t row = 0; row < VarColumn.size() && row < FunColumn.size(); ++row) {
            Complex value = FunColumn[row];
            // Values with a real imaginary part cannot be plotted: 3+2i is skipped, while 3+1e-12i
            // lies within the 1e-10 tolerance and is plotted as 3. Failed rows are exempt from
            // this test and are written too.
            if (ImaginaryPresent && !IsFailed(value) && std::fabs(value.im) > 1e-10)
                continue;
            if (point == 0)
                set->PutZDataPoint(nullptr);
            set->PutXDataPoint(AnswerText(VarColumn[row]).c_str(), point);
            set->PutYDataPoint(AnswerText(Complex{value.re, 0}).c_str(), point);
            ++point;
        }
    }

    // Titles and name.
    std::string names;
    // Collected after filling, so the titles describe everything the graph now holds. A title
    // whose Set flag is on is left as it is.
    target->AddDefaultTitleString(names);
    if (!target->YAxisTitleSet)
        target->SetYAxisTitle(names.c_str(), false);
    if (!target->HeaderSet)
        target->SetHeader(("Graph of: " + names).c_str(), false);
    if (!target->FooterSet)
        target->SetFooter(("Solutions for: " + names).c_str(), false);
    std::string name = title;
    // A new graph always gets its name from GetUniqueGraphName; an existing one only when the
    // title is not unique.
    if (created || !hub->IsUniqueGraphName(name.c_str(), target))
        hub->GetUniqueGraphName(name);
    target->SetName(name.c_str());
    // The final name is remembered, not the title, because the two can differ and the next run
    // searches by name.
    rememberedGraphName() = name;
    if (!titled && !keepCurrent && !target->XAxisTitleSet)
        target->SetXAxisTitle(variableName.c_str(), false);

    // Checks and drawing. Each check may ask, and the build lets messages run: the graph is
    // found again by its number after each, and the work stops quietly once it is gone.
    bool drawn = false;
    const unsigned long built = target->Number;
    // Counted once, before the checks; typeFits uses this number rather than asking the graph
    // again.
    const int sets = target->DataSets.count();
    // Always returns false, so a check can show its message and fail in one statement.
    auto refuse = [this](int textId, const char* count = nullptr) {
        if (App)
            count ? App->DispMessageBox(this, textId, count, qv::str::GraphingUtility,
                                        MB_TASKMODAL | MB_ICONEXCLAMATION)
                  : App->DispMessageBox(this, textId, qv::str::GraphingUtility,
                                        MB_TASKMODAL | MB_ICONEXCLAMATION);
        return false;
    };
    // Layout 2 allows only types 1, 5, 9, 13 and 14. Type 6 needs two data sets, types 7 and 8
    // need four: with three sets type 7 is refused and the message receives "3".
    auto typeFits = [&](int type) {
        if (target->DataLayout == 2 && type != 1 && type != 5 && type != 9 && type != 13 &&
            type != 14)
            return refuse(qv::str::XAxisCoordinateValues);
        if (type == 6 && sets < 2)
            return refuse(qv::str::Minimum2DataSets);
        if ((type == 7 || type == 8) && sets < 4)
            return refuse(type == 7 ? qv::str::QuickHiLoOpenCloseNeedsFourSets
                                    : qv::str::QuickCandleNeedsFourSets,
                          std::to_string(sets).c_str());
        return true;
    };
    // Reassigns target as well as testing it; null means the graph was deleted.
    auto again = [&] { return target = qv::tools::GraphNumbered(*hub, built); };
    // The order matters: typeFits reads through target, so again() has to succeed after
    // SetGraphDataType and before it.
    bool accepted = hub->SetGraphDataType(target) && again() && typeFits(target->Type) && again();
    if (accepted)
        if (TGraphsPage* graphs = hub->GetGraphsPage(true))
            accepted = graphs->DataCheck(target, true) && again();
    if (accepted) {
        // The graph's own two-solution settings are set aside for this one drawing, which follows
        // the page's TwoValued and does not ask. They are put back below if the graph still
        // exists.
        const bool two = target->GraphTwoSolutions;
        const bool askTwo = target->AskGraphTwoSolutions;
        target->GraphTwoSolutions = TwoValued;
        target->AskGraphTwoSolutions = false;
        target->CurrentDataSet = target->DataSets.gethead();
        qv::tools::ShowToolGraph(*hub, *target);
        if (!again())
            return;
        target->GraphTwoSolutions = two;
        target->AskGraphTwoSolutions = askTwo;
        drawn = true;
    }
    TGraphWindow* window = hub->GetGraphWindow();
    // Testing drawn first also protects target->Name: after a failed check target may be null.
    if (drawn && window && window->GetErrorFlag() && App)
        App->DispMessageBox(this, qv::str::ErrorsOccurredWhileCalculating, target->Name.c_str(),
                            qv::str::GraphingUtility, MB_TASKMODAL | MB_ICONINFORMATION);
}
