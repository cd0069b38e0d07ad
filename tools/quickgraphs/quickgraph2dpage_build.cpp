// The quick 2-D graph build (Graph F(x), and Apply with changed inputs): the variables get
// the page's ranges, the inputs are checked and the expression recorded once, the page
// tabulates what the graph window cannot evaluate by itself (typed expressions and families
// of curves), the document's graph that receives the result is chosen (asking where the
// choice is open), filled, named and shown; the variables are given back at the end.
#include "tools/quickgraphs/quickgraph2dpage.h"

#include "engine/computationlock.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/toolgraph.h"
#include "tools/variablewalk.h"
#include "worksheet/worksheethub.h"

#include <QScopedValueRollback>

#include <cmath>

namespace {

// Stands in YTable for a value that failed to compute and for the gap between two root branches,
// so every x value keeps a y entry.
constexpr long double hole = 1e308L;
// Shared by CloseSetupOnQuickGraph and by the graph names built below. FindGraphNamed looks graphs
// up by the full name, prefix included, so a changed prefix would leave earlier quick graphs
// unrecognized.
constexpr const char* graphPrefix = "Quick 2D Graph: ";

// The short name of a listed function (the part before "["); empty without one.
std::string shortNameOf(const std::string& entry) {
    // An entry such as "area [r*r]" gives "area"; an entry without a bracket comes back whole,
    // only trimmed.
    std::size_t bracket = entry.find('[');
    return qv::tools::Trim(bracket == std::string::npos ? entry : entry.substr(0, bracket));
}

} // namespace

bool TQuickGraphFunctionPage::GetAndCheckGraphParameters(const std::string& text,
                                                         const std::optional<std::string>& name,
                                                         int which) {
    // True means refused. The secondary variable is optional, so its absence passes here, while a
    // missing primary variable is refused below with a message.
    if (which == 2 && !name)
        return false;
    if (!name) {
        Play("Error.wav");
        Primary->SetFocus();
        Say(qv::str::NotIdentifiedPrimaryVariable);
        return true;
    }
    // At most 10 curves of the family.
    return RefuseAxisRange(text, *name, which, which == 2 ? 10 : 0);
}

// False makes the caller end the run. True does not promise a table: it also comes back for an
// empty expression, for a document function graphed alone, and after a stop, which callers tell
// from PageStop. FillTarget calls this again for each further curve of a family, so everything
// here must bear repeating within one run.
bool TQuickGraphFunctionPage::ComputeGraphValues() {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    // ComputeTable fills a table only when it is empty. Without this clearing, the second curve of
    // a family would repeat the values of the first.
    XTable.clear();
    YTable.clear();
    ImaginarySeen = ImaginaryLarge = false;
    GraphButton->EnableWindow(false);
    if (qv::tools::Trim(Expression->GetText()).empty()) {
        Say(qv::str::NotYetDefinedFunction);
        Expression->SetFocus();
        return true;
    }
    // The run's own checks and recording read the variables its lock holds: open to it for
    // them; nothing lets messages run in them until a refusal, which ends the run.
    std::optional<qv::engine::ComputationLock::Opened> open;
    if (RunLock)
        open.emplace(*RunLock);
    const std::string text = ModifyString(*Expression);
    std::optional<std::string> primary = GetCurVariable();
    std::optional<std::string> secondary = GetCurVariable2();
    // A negative index means that the text is not a listed document function and has to be
    // tabulated.
    const int index = GetFunctionIndex(text);
    // The primary variable is checked first and the first refusal ends the test, so only one
    // message appears. Passing it also guarantees that primary holds a name for the comparison and
    // the locks below.
    if (GetAndCheckGraphParameters(text, primary, 1) ||
        GetAndCheckGraphParameters(text, secondary, 2))
        return false;
    if (secondary && *primary == *secondary) {
        Say(qv::str::PrimarySecondaryVariablesEqual);
        return false;
    }
    open.reset();
    CloseSetupOnQuickGraph(graphPrefix);

    ::Variable* variable = PrimaryVariable.Get();
    if (!variable)
        return true;
    if (RunLock)
        open.emplace(*RunLock);
    // The text is recorded once and then evaluated by its index at each point, which spares
    // parsing it again for every x value.
    qv::tools::RecordedEquation equation;
    bool recorded = equation.Record(*parser, text, index);
    if (!recorded) {
        // An expression that cannot be evaluated at the start value is recorded at the
        // second point.
        parser->ClearLastError();
        // For example, 1/x starting at 0 fails there, so the variable moves one step on and the
        // same text is tried again at that value. Only a second failure counts as an error.
        variable->Increment();
        recorded = equation.Record(*parser, text, index);
    }
    open.reset();
    if (!recorded)
        return TakeRecordingError(*parser, *primary, secondary ? &*secondary : nullptr);
    // A real root has two solutions, as the square root of 4 has 2 and -2, so a second pass over
    // the range could draw the other branch.
    bool twoValued = equation.TookRealRoot();
    // A document function without a secondary variable skips this block and leaves both tables
    // empty; FillTarget then takes its function branch, which does not read them.
    if (index < 0 || secondary) {
        // Held across the question and the whole walk: messages are pumped at each point, and
        // neither the variable nor the functions used by the equation may change between two
        // points.
        qv::engine::ComputationLock lock(*parser);
        lock.Variable(*primary);
        lock.FunctionsOf(equation.Index());
        // Declining drops only the second pass; the first branch is still tabulated.
        if (twoValued &&
            Say(qv::str::TwoSolutionsWereFound, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) != IDYES)
            twoValued = false;
        // The variable is fetched anew because the question may have let commands run;
        // ComputeTable returns at once when it is gone.
        if (!PageStop)
            ComputeTable(equation.Index(), PrimaryVariable.Get(), twoValued);
        if (!PageStop) {
            Play("QClick.wav");
            GraphButton->EnableWindow(true);
        } else {
            Play("Delete.wav");
        }
    }
    // Reached after a stop as well, so the recorded equation is removed from the parser whether or
    // not the table was completed.
    equation.Delete();
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    PumpWaitingMessages();
    return true;
}

// The x values come first because the y walk needs the finished XTable: its length ends the second
// pass, and its values decide on the hole between the branches. The controls hidden here stay
// hidden until BNClickedGraphAnswer shows them again.
void TQuickGraphFunctionPage::ComputeTable(int equation, ::Variable* variable, bool twoValued) {
    if (!variable)
        return;
    HideControls(true);
    Gauge->SetValue(0);
    if (XTable.empty())
        InsertVarValues(*variable, twoValued);
    // The first walk pumps messages, so the variable is fetched again rather than used through the
    // old pointer.
    if (!PageStop && YTable.empty())
        if (::Variable* again = PrimaryVariable.Get())
            InsertFunValues(equation, *again, twoValued);
}

void TQuickGraphFunctionPage::InsertVarValues(::Variable& variable, bool twoValued) {
    Status->SetText("Computing the variable values");
    const long n = variable.points;
    // Percent of the gauge per point: 50 points give 2 each. The lower bound of 1 avoids a
    // division by zero when there are no points.
    const double step = 100.0 / std::max(n, 1L);
    qv::tools::VariableWalk walk;
    walk.Point = [&](bool first) {
        XTable.push_back(variable.value.re);
        PumpWaitingMessages();
        FollowInVarList();
        SetProgressBar(static_cast<int>(n), step, first);
    };
    walk.Ended = [this] { return PageStop; };
    // Two passes of n points share the point where they meet, which makes 2n - 1 values: with n =
    // 5 the first pass gives 5 and the second adds 4, for 9.
    walk.MoreInPass2 = [&] { return static_cast<long>(XTable.size()) < 2 * n - 1; };
    qv::tools::WalkVariable(variable, twoValued, walk);
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
}

// Walks the same range as InsertVarValues and must add exactly one y value per point, because the
// tables are paired by position alone.
void TQuickGraphFunctionPage::InsertFunValues(int equation, ::Variable& variable, bool twoValued) {
    Parser* parser = GetParser();
    Status->SetText("Computing the function values");
    const long n = variable.points;
    const double step = 100.0 / std::max(n, 1L);
    const double threshold = parser->zero_threshold();
    qv::tools::VariableWalk walk;
    walk.Point = [&](bool first) {
        Complex result = parser->solve_equation(equation, false, true, false);
        // A failing point does not end the walk. Its error is collected and then cleared, since
        // otherwise the next point would be taken for a failure too, and a hole fills its place in
        // the table.
        if (parser->IsAnError()) {
            Play("Error.wav");
            AddError(parser->GetLastError().c_str());
            parser->ClearLastError();
            YTable.push_back(hole);
        } else {
            const double imaginary = std::fabs(result.im);
            // Two levels choose the question asked later. With a parser threshold of 1e-15, an
            // imaginary part of 1e-12 sets only ImaginarySeen and brings the milder question,
            // while 0.5 sets both flags. Only the real part enters the table in either case.
            if (imaginary > 1e-14 && imaginary > threshold)
                ImaginarySeen = true;
            if (imaginary > 1e-10)
                ImaginaryLarge = true;
            YTable.push_back(result.re);
        }
        PumpWaitingMessages();
        FollowInVarList();
        SetProgressBar(static_cast<int>(n), step, first);
    };
    walk.Ended = [this] { return PageStop; };
    // Compares with the current length of XTable, so a hole inserted before this pass, which
    // lengthens both tables, does not cost a point at the end.
    walk.MoreInPass2 = [this] { return YTable.size() < XTable.size(); };
    walk.BeforePass2 = [this, parser] {
        // Where the first solutions still rise at the end value, a hole keeps the graph
        // from joining the two branches there.
        const std::size_t i = YTable.size();
        // The first test holds only when the x table has both passes and the y table just the
        // first. Take the square root of x from 0 to 4 in 5 points: 9 x values, 5 y values, and a
        // rise from 1.73 to 2 over the last step. The end value 4 is then doubled in XTable and a
        // hole added to YTable, so both have their sixth entry there and the 4 points of the
        // second pass still line up.
        if (XTable.size() + 1 == 2 * i && i >= 2 && YTable[i - 1] != 0 && YTable[i - 2] != 0 &&
            XTable[i - 1] != 0 && XTable[i - 2] != 0) {
            long double dx = XTable[i - 1] - XTable[i - 2];
            long double slope = dx == 0 ? 1 : (YTable[i - 1] - YTable[i - 2]) / dx;
            if (slope > 0) {
                XTable.insert(XTable.begin() + static_cast<long>(i - 1), XTable[i - 1]);
                YTable.push_back(hole);
            }
        }
        // From here the parser gives the second solution. The setting belongs to the parser and
        // not to this walk, so it is switched back after the walk; otherwise later evaluations
        // would keep using it.
        parser->set_neg_sqrt(true);
    };
    if (qv::tools::WalkVariable(variable, twoValued, walk))
        parser->set_neg_sqrt(false);
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
}

// Works in one of two ways: a document function alone is put into the graph as a Function, and
// everything else is copied from the tables into point sets, one for each curve. False tells the
// caller neither to name nor to show the graph.
bool TQuickGraphFunctionPage::FillTarget(GraphData& target, int index,
                                         const std::string& functionText,
                                         const std::optional<std::string>& secondary) {
    Parser* parser = GetParser();
    if (index >= 0 && !secondary) {
        const std::string* fullName = parser->get_func_name(index);
        const std::string* body = parser->get_func_value(index);
        // Refuses before anything in the target has been touched.
        if (!fullName || !body)
            return false;
        const int selected = Expression->GetSelIndex();
        // The short name finds an older definition of the selected function in the graph. With no
        // selection it stays empty, and only an exact match of the text counts.
        const std::string selectedShort =
            selected >= 0 ? shortNameOf(Expression->GetString(selected)) : std::string();
        bool found = false;
        for (int slot = 0; slot <= target.Functions.maxfullindex() && !found; ++slot) {
            Function* function = target.Functions.items[slot];
            if (!function)
                continue;
            // An identical definition is left alone. One with the same short name but another
            // body, say f changed from x^2 to x^3, is replaced in its own slot, so the graph does
            // not show the old and the new curve together.
            if (function->GetFuncFullNameAndValue() == functionText) {
                found = true;
            } else if (!selectedShort.empty() && function->short_name == selectedShort) {
                delete target.Functions.items[slot];
                target.Functions.items[slot] = new Function(*fullName, *body);
                found = true;
            }
        }
        if (!found) {
            target.Functions.add(new Function(*fullName, *body));
            // Only an added function lengthens the list; a replacement leaves the count of label
            // sets as it is.
            target.IncrementLabelSets(target.Functions.filled);
        }
        // This must happen while the variable still carries the page's range, before the caller
        // gives the variables back.
        target.SetXAxisVar(PrimaryVariable.Get());
        target.SetZAxisVar(nullptr);
        target.FuncsChanged = true;
        return true;
    }
    if (XTable.empty() || YTable.empty())
        return true;
    ::Variable* family = secondary ? SecondaryVariable.Get() : nullptr;
    if (family) {
        // Removes the curves of an earlier run, which could have used other values. For sin(a*x)
        // with the secondary variable a, the prefix "sin(a*x) (a=" matches the sets for a=1 and
        // a=2 alike; the plain set without a value goes too.
        const std::string prefix = functionText + " (" + *secondary + "=";
        // Position of the current set among those that remain, which is also the position of its
        // label set. It does not advance on a removal, because the next set moves up: with the
        // second of three sets removed, the third is then at index 1.
        int kept = 0;
        for (StrDataPnts* set = target.DataSets.gethead(); set;) {
            // Read before the set may be deleted, as its link is gone afterwards.
            StrDataPnts* next = set->next;
            const std::string name = set->name.value_or("");
            if (name.find(prefix) != std::string::npos || name == functionText) {
                target.RemoveLabelSet(kept, false);
                target.DataSets.del(set);
            } else {
                ++kept;
            }
            set = next;
        }
        family->ResetIncrement();
    }
    // The number outlives the graph object, so it can still be looked up after a computation that
    // may have deleted the graph behind the reference.
    const unsigned long targetNumber = target.Number;
    bool first = true;
    // The first round uses the tables that BNClickedGraphAnswer has already had computed. Each
    // later round computes them afresh, after the loop condition has moved the secondary variable
    // on.
    do {
        if (!first) {
            // The computation lets commands run, and one may delete the graph filled.
            if (!ComputeGraphValues() || !FindGraphNumbered(targetNumber)) {
                PageStop = true;
                break;
            }
        }
        first = false;
        ::Variable* current = secondary ? SecondaryVariable.Get() : nullptr;
        // Gives, for example, "sin(a*x) (a=2)". The form must agree with the prefix used for the
        // removal above, or a later run would not recognize its own curves.
        std::string label = functionText;
        if (current)
            label += " (" + *secondary + "=" + current->GetVarValueStr(6, false) + ")";
        StrDataPnts* set = nullptr;
        for (StrDataPnts* each = target.DataSets.gethead(); each && !set; each = each->next)
            if (each->name && *each->name == label)
                set = each;
        // A set with the same label is emptied and refilled, so graphing the same expression again
        // does not add a second copy of the curve.
        if (set) {
            set->xlist.flush();
            set->ylist.flush();
        } else {
            set = target.DataSets.add();
            if (!set)
                return false;
            set->SetName(label.c_str());
            set->SetLabel(label.c_str());
        }
        // Bounded by both tables, because a stop can leave YTable shorter than XTable.
        for (std::size_t i = 0; i < XTable.size() && i < YTable.size(); ++i) {
            set->PutXDataPoint(GetAnswerStr(XTable[i]).c_str(), static_cast<int>(i));
            set->PutYDataPoint(GetAnswerStr(YTable[i]).c_str(), static_cast<int>(i));
            if (i == 0)
                set->PutZDataPoint(nullptr);
        }
        target.DataSetsChanged = true;
        // Increment comes last in the condition, so a stop leaves the secondary variable where it
        // is.
        family = secondary ? SecondaryVariable.Get() : nullptr;
    } while (family && !PageStop && !(App && App->GetStopFlag()) && family->Increment());
    return !PageStop;
}

// Runs in stages: read the ranges, take the variables, compute, choose the target graph, fill and
// name it, give the variables back, show it. Once the run has begun, a failing stage sets PageStop
// or a negative answer instead of returning, so that the closing steps at the bottom are reached
// in every case.
void TQuickGraphFunctionPage::BNClickedGraphAnswer() {
    std::optional<GraphAnswerStart> begun = StartGraphAnswer();
    if (!begun)
        return;
    TWaitCursor wait;
    auto& [parser, hub, primary, secondary, functionText] = *begun;
    if (App)
        App->SetStopFlag(false);
    Busy = true;
    Family = false;
    SimulationReady = false;
    SimulationGraphNumber = 0;
    ClearErrors();
    int index = -1;
    if (!functionText.empty()) {
        index = GetFunctionIndex(functionText);
        // Only typed text is converted; the text of a listed function stays as it is, because it
        // is compared with the definitions stored in the graph.
        if (index < 0)
            functionText = ModifyString(*Expression);
    }
    int answer = IDYES;
    GraphData* created = nullptr;

    // Variables and ranges.
    long double start = 0, end = 0, count = 0;
    // The chain ends at the first field that cannot be read, so the later fields are not examined.
    if (!GetComputationLimit(*Start, start, true) || !GetComputationLimit(*End, end, true) ||
        !GetComputationLimit(*Points, count, true))
        PageStop = true;
    if (!PageStop && primary && !AssignStepRange(PrimaryVariable, {*primary, start, end, count}))
        PageStop = true;
    if (!PageStop && secondary) {
        long double start2 = 0, end2 = 0, count2 = 0;
        if (GetComputationLimit(*Start2, start2, true) && GetComputationLimit(*End2, end2, true) &&
            GetComputationLimit(*Points2, count2, true)) {
            Family = true;
            AssignStepRange(SecondaryVariable, {*secondary, start2, end2, count2});
        } else {
            PageStop = true;
        }
    }

    // From here to the end of the run both variables are held, across every pump, box and
    // computed curve: the user can neither assign, re-range nor delete them meanwhile, so
    // the end gives back exactly what the run took and removes nothing the user declared.
    qv::engine::ComputationLock lock(*parser);
    // ComputeGraphValues reaches the local lock through this pointer. The rollback is declared
    // after the lock and therefore undone before it is destroyed, so RunLock does not outlive what
    // it points to.
    const QScopedValueRollback held(RunLock, &lock);
    if (!PageStop && primary)
        lock.Variable(*primary);
    if (!PageStop && Family)
        lock.Variable(*secondary);
    ForeignBuildErrorsAside ownErrorsOnly(*this);
    // The graph window steps the graph's own copy of the variables: the page gives its own
    // back before the graph is built, and at the end in every other case.
    auto giveBackVariables = [&] {
        // Called a second time at the end of a run that built a graph, so each step must bear
        // repeating. The hold is released before the ranges are restored, and the variables go
        // back in the reverse order of their assignment.
        ownErrorsOnly.End();
        lock.Release();
        ResetVariable(SecondaryVariable);
        ResetVariable(PrimaryVariable);
    };

    // Check, recording and table.
    if (!PageStop && (CheckNeeded || XTable.empty() || Family) && !ComputeGraphValues()) {
        // The computation is skipped when the inputs are unchanged and a table exists. A family is
        // always computed again, because the tables hold only its last curve.
        answer = IDNO;
        PageStop = true;
    }

    // Complex results.
    if (!PageStop && answer == IDYES && ImaginarySeen) {
        // The two boxes answer with different codes, so Yes and OK both count as consent below.
        // The flags describe the tables in use, and when those are reused the question comes
        // again.
        int reply = ImaginaryLarge ? Say(qv::str::ComplexResultsImaginary,
                                         MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO)
                                   : Say(qv::str::ComplexResultsSmallImaginary,
                                         MB_TASKMODAL | MB_ICONQUESTION | MB_OKCANCEL);
        if (reply == IDYES || reply == IDOK) {
            answer = IDYES;
        } else {
            answer = IDNO;
            HideControls(false);
        }
    }

    const bool goOn = !PageStop && answer == IDYES && primary && (!XTable.empty() || index >= 0);
    // Fetched only after the computation, which lets commands run that may change or delete the
    // current graph.
    GraphData* current = hub->GetCurrentGraph();
    bool existingTarget = false;
    if (goOn) {
        // Changes since the last build.
        CheckNeeded = false;
        // Kept so that Cancel can restore them; otherwise the next click would find nothing
        // changed and would not ask again.
        std::optional<std::string> previousFunction = LastFunction;
        std::optional<std::string> previousPrimary = LastPrimary;
        std::optional<std::string> previousSecondary = LastSecondary;
        // The first run has nothing to compare with and counts as unchanged. LastFunction takes
        // the full text before it is shortened below, so later comparisons do not depend on the
        // length limit.
        const bool functionChanged = LastFunction && *LastFunction != functionText;
        LastFunction = functionText;
        const bool primaryChanged = LastPrimary && *LastPrimary != *primary;
        LastPrimary = *primary;
        const bool secondaryChanged = LastSecondary && secondary && *LastSecondary != *secondary;
        if (secondary)
            LastSecondary = *secondary;

        // Graph name.
        std::string graphName;
        if (index >= 0) {
            const std::string* fullName = parser->get_func_name(index);
            // A text of more than 25 characters gives way to the full name of the function, and if
            // that is still longer than 25, to its short name. The graph name uses the full name
            // either way.
            if (functionText.size() > 25 && fullName) {
                functionText = *fullName;
                if (functionText.size() > 25)
                    if (const std::string* shortName = parser->get_func_short_name(index))
                        functionText = *shortName;
            }
            graphName = graphPrefix + (fullName ? *fullName : functionText);
        } else {
            graphName = graphPrefix + functionText;
        }
        if (TZentorClient* client = App ? App->GetClient() : nullptr)
            client->setComLineWindowFocus(hub);

        // Graphs of interest and the choice of the target.
        GraphData* sameName = FindGraphNamed(graphName);
        GraphData* pageGraph = FindGraphNamed(GraphName);
        const bool noGraph = !current && !sameName && !pageGraph;
        bool ask = false, current3D = false;
        const bool defaultGraph =
            current && !sameName && !pageGraph && hub->GetGraphList().count() == 1 &&
            current->Functions.filled == 0 && current->DataSets.count() == 0 &&
            current->Name == "DefaultGraphName";
        // The only graph of the sheet is still empty and has its default name. IDNO stands for
        // filling the current graph, and dropping the request keeps a new one from being added
        // beside it.
        if (defaultGraph) {
            answer = IDNO;
            NewGraphRequested = false;
        } else {
            // The same function and variable as before, with the page's graph merely not current:
            // the run returns to that graph without a question. Otherwise a current graph that is
            // not the page's own calls for one.
            const bool unchanged = !functionChanged && !primaryChanged && current && pageGraph &&
                                   sameName && pageGraph == sameName && current != pageGraph;
            if (!unchanged && current)
                ask = (pageGraph && pageGraph != current) || (!pageGraph && !sameName);
            // Suppresses the question, since a graph of type 2 is not offered as a target. The
            // answer then stays IDYES, and a new graph is appended unless one with this name
            // exists.
            if (ask)
                current3D = current->GetGraphType() == 2;
        }
        const bool xMismatch = pageGraph && XVariableMismatch(*pageGraph, *primary);

        bool chosen = false;
        if (!NewGraphRequested && (sameName || (pageGraph && !functionChanged && !primaryChanged &&
                                                !xMismatch && !secondaryChanged && !current3D))) {
            // The target is read from the hub further down, so the graph chosen has to be made
            // current.
            if (sameName && sameName != current)
                hub->SetCurrentGraph(sameName);
            existingTarget = sameName != nullptr;
            chosen = true;
        } else if (!(noGraph || NewGraphRequested || current3D ||
                     !(functionChanged || primaryChanged || xMismatch || ask))) {
            const unsigned long numbers[] = {NumberOf(current), NumberOf(pageGraph),
                                             NumberOf(sameName)};
            const Variable* pageVariable = pageGraph ? pageGraph->XAxisVariable.get() : nullptr;
            // At most one question is asked, in this order of precedence. Yes leads to a new graph
            // and No to an existing one, as far as the box offers them.
            if (ask) {
                answer = Say(qv::str::WouldLikeGraphData,
                             MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL);
            } else if (pageVariable && pageVariable->name != *primary &&
                       (primaryChanged || xMismatch)) {
                answer = Say(
                    qv::str::GraphVariableChangedIts, MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO,
                    pageVariable->name.c_str(), primary->c_str(), pageVariable->name.c_str());
                // This box has no Cancel button, so No takes its place and abandons the run
                // instead of filling the current graph.
                if (answer == IDNO)
                    answer = IDCANCEL;
            } else if (xMismatch && pageVariable) {
                answer = Say(qv::str::GraphVariableChangedNot,
                             MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL,
                             pageVariable->name.c_str());
            } else if (functionChanged) {
                answer = Say(qv::str::GraphFunctionChangedGraph,
                             MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL);
            }
            // The question let other commands run: the graphs may have been deleted.
            current = FindGraphNumbered(numbers[0]);
            pageGraph = FindGraphNumbered(numbers[1]);
            sameName = FindGraphNumbered(numbers[2]);
        }
        if (!chosen && answer == IDCANCEL) {
            LastFunction = previousFunction;
            LastPrimary = previousPrimary;
            LastSecondary = previousSecondary;
            HideControls(false);
            PageStop = true;
        } else if (!chosen) {
            if (answer == IDYES || NewGraphRequested) {
                created = AppendNewGraph(graphName);
            } else if (current && current->GetGraphType() != 2) {
                existingTarget = true;
            } else if (pageGraph) {
                hub->SetCurrentGraph(pageGraph);
            }
            // Catches the case where no graph is left, for instance after a deletion during the
            // question.
            if (!hub->GetCurrentGraph())
                created = AppendNewGraph(graphName);
        }

        GraphData* target = PageStop ? nullptr : hub->GetCurrentGraph();
        if (target && FillTarget(*target, index, functionText, secondary)) {
            HideControls(false);
            std::string names;
            target->AddDefaultTitleString(names);
            if (!target->YAxisTitleSet)
                target->SetYAxisTitle(names.c_str(), false);
            if (!target->FooterSet)
                target->SetFooter(names.c_str(), false);
            if (!secondary)
                graphName = graphPrefix + names;
            if (!target->HeaderSet)
                target->SetHeader(graphName.c_str(), false);
            target->Type = GraphType;

            // A new graph needs a name of its own. A refilled graph changes its name only when
            // another graph already has it, so repeated runs keep the name stable.
            if (created)
                hub->GetUniqueGraphName(graphName);
            else if (!hub->IsUniqueGraphName(graphName.c_str(), target))
                hub->GetUniqueGraphName(graphName);
            target->SetName(graphName.c_str());
            // Name and number let the next run find this graph again as the page's own.
            GraphName = graphName;
            PageGraphNumber = target->Number;
            if (!existingTarget && !target->XAxisTitleSet)
                target->SetXAxisTitle(primary->c_str(), false);

            TGraphsPage* graphs = hub->GetGraphsPage(true);
            const unsigned long built = target->Number;
            // The pages of an open Graph Setup check the graph before it is built, and refuse
            // a variable that a computation holds: the page's own hold ends first.
            giveBackVariables();
            // The checks stop at the first refusal. The graph then stays in the document, filled
            // and named, but is not shown by this run.
            const bool accepted = hub->SetGraphDataType(target) && CheckGraphType(target->Type) &&
                                  (!graphs || graphs->DataCheck(target, true));
            // A check that asked let other commands run: the graph may be gone.
            target = FindGraphNumbered(built);
            if (!target)
                PageGraphNumber = 0;
            if (accepted && target) {
                target->AttribsChanged = true;
                hub->ShowGraph(true, true, false, Family);
                qv::tools::StepSheetsAside(*hub);
                // The build let commands run: the graph may be gone.
                target = FindGraphNumbered(built);
                if (!target) {
                    PageGraphNumber = 0;
                } else {
                    if (Family) {
                        SimulationReady = true;
                        // Kept as a number because the graph may be deleted before the simulation
                        // is started.
                        SimulationGraphNumber = built;
                    }
                    ReportGraphErrors(*target, true);
                }
            }
        } else if (target) {
            HideControls(false);
        }
    }

    // The end, in every case.
    giveBackVariables();
    if (PageStop)
        HideControls(false);
    // Cleared at the end as well as at the start, so a stop meant for this run does not reach the
    // next computation.
    if (App)
        App->SetStopFlag(false);
    MarkComputationOver();
    // ComputeGraphValues disables the button and leaves it so when it returns early or is stopped;
    // this restores it on every path.
    GraphButton->EnableWindow(true);
    SimulateButton->EnableWindow(Family);
    (void)created;
}
