// The chart data of a graph definition: the axis variables are installed in the document's
// parser, each function is recorded once as an equation and replayed for every step of the
// stepping variable, and the point sets' value texts are evaluated. Errors go to the error
// lists of the Graph Setup sheet and the quick graph pages, never into message boxes; the
// point they hit becomes a hole.
#include "graphs/graphwindow.h"

#include "engine/computationlock.h"
#include "engine/datapoints.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "engine/variable.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <strings.h>

namespace {

// A string-table format with its "%s" places filled in order.
std::string formatted(int textId, std::initializer_list<std::string> parts) {
    // A missing string resource gives an empty text, so the result is empty whatever the parts
    // are. Surplus parts are dropped, and places without a part stay as "%s".
    const char* format = qv::res::LoadString(textId);
    std::string text = format ? format : "";
    std::size_t from = 0;
    for (const std::string& part : parts) {
        std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, part);
        // The search goes on behind the inserted part, so a "%s" that is part of a function name
        // or an error text is not filled by the next part.
        from = at + part.size();
    }
    return text;
}

// Compares the text, not its value: "1.0e308" is a hole in either letter case, while another
// spelling of the same number, such as "1E308", is not.
bool isHoleText(const std::string& text) {
    return strcasecmp(text.c_str(), "1.0E308") == 0;
}

// The points of a list up to its last filled one. Finding that passes the empty slots above
// it, as many as the points after the list last doubled: a loop asks once, not per point.
int listLength(DynArray<std::string, 10>& list) {
    return list.maxfullindex() + 1;
}

} // namespace

// Null without a hub or without an open sheet. Callers also use it as a test: the parser's error
// is cleared only when there is a list to take it.
TGraphErrorList* TGraphWindow::GraphsPageErrors() const {
    return Hub ? Hub->GetGraphSetupLinks().GraphsPage : nullptr;
}

// Adds the text to the Graphs page and, when quick is 2 or 3, to that quick graph page as well; 0
// means no quick page. With select, the Graphs page is also brought forward, but only if it exists
// to receive the error.
void TGraphWindow::ListError(const std::string& text, bool select, int quick) {
    if (!Hub)
        return;
    const TGraphSetupLinks& links = Hub->GetGraphSetupLinks();
    if (links.GraphsPage) {
        links.GraphsPage->AddError(text.c_str());
        if (select && links.SelectGraphsPage)
            links.SelectGraphsPage();
    }
    TGraphErrorList* page = quick == 2   ? links.QuickGraph2D
                            : quick == 3 ? links.QuickGraph3D
                                         : nullptr;
    if (page)
        page->AddError(text.c_str());
}

// ---- Preparing the parser ----

bool TGraphWindow::InitGraph() {
    NumXPoints = NumZPoints = 0;
    NumFunctions = Graph->Functions.filled;
    NumDataSets = Graph->DataSets.count();
    // A graph of point sets alone needs no axis variable, equation or lock, so the parser is left
    // untouched. A graph with neither functions nor point sets is refused.
    if (NumFunctions == 0)
        return NumDataSets > 0;
    Parser* parser = GetParser();
    // No clean-up is needed on this failure: SetGraphVariables finishes its checks before it
    // changes the first parser variable.
    if (!parser || !SetGraphVariables())
        return false;
    // Equations are numbered from 1 and appended. With 3 already present the base is 3, and a
    // graph of two functions owns numbers 4 and 5, addressed everywhere as EquationBase + 1 + k.
    EquationBase = parser->equations.count();
    // Held before anything lets a message run: the recording's question, the chart's
    // creation and the gauge all pump, and the user may not delete or change the axis
    // variables meanwhile.
    BuildLock = std::make_unique<qv::engine::ComputationLock>(*parser);
    for (const std::unique_ptr<Variable>* axis : {&XVariable, &ZVariable})
        if (*axis)
            BuildLock->Variable((*axis)->name);
    if (BuildEquationMaps())
        return true;
    // The parser gets its own variables back and keeps no equation of the failed graph.
    CleanUpGraph();
    return false;
}

// Works in three passes: copy the definition's axis variables, check both, then install both. The
// order matters, because a refusal in the middle of installing would leave one axis in the parser
// with no one to take it out.
bool TGraphWindow::SetGraphVariables() {
    Parser* parser = GetParser();
    XVariable.reset();
    ZVariable.reset();
    if (Graph->XAxisVariable)
        XVariable = std::make_unique<Variable>(Graph->XAxisVariable.get());
    if (Graph->ZAxisVariable)
        ZVariable = std::make_unique<Variable>(Graph->ZAxisVariable.get());
    // An axis variable another running computation holds is refused, never written over:
    // that computation steps it and puts its own range back at its end.
    for (const std::unique_ptr<Variable>* axis : {&XVariable, &ZVariable}) {
        const Variable* present = *axis ? parser->find_var((*axis)->name) : nullptr;
        if (present && present->locked) {
            std::string error(qv::engine::VariableLockedError);
            error.replace(error.find("%s"), 2, present->name);
            // Graph type 2 is the 3-D graph, so its error goes to quick page 3 and that of the
            // other types to page 2.
            ListError(error, true, Graph->GetGraphType() == 2 ? 3 : 2);
            ErrorFlag = true;
            // Without the copies a later SetComLineVariables has no names to look up and leaves
            // the locked variable to the computation that holds it.
            XVariable.reset();
            ZVariable.reset();
            return false;
        }
    }
    bool installed = false;
    const struct {
        Variable* copy;
        void (GraphData::*record)(const Variable*);
        int* points;
        int tooMany;
    } axes[] = {
        {XVariable.get(), &GraphData::SetCLXAxisVar, &NumXPoints, qv::str::MostPointsGraphedX},
        {ZVariable.get(), &GraphData::SetCLZAxisVar, &NumZPoints, qv::str::MostPointsGraphedZ}};
    // An axis of a worksheet's own variable can step through more points than a chart holds.
    for (const auto& axis : axes)
        if (axis.copy && axis.copy->points > GraphData::MostAxisPoints) {
            ListError(formatted(axis.tooMany, {std::to_string(GraphData::MostAxisPoints)}), true,
                      0);
            return false;
        }
    // Each axis can be within its bound and the grid of both still beyond what a chart holds.
    if (Graph->GetGraphType() == 2 && XVariable && ZVariable &&
        static_cast<long long>(XVariable->points) * ZVariable->points > GraphData::MostGridPoints) {
        // The cast in the test stands before the multiplication, so the product is not formed in
        // int, where two large axes could overflow.
        ListError(
            formatted(qv::str::MostGridPointsGraphed, {std::to_string(GraphData::MostGridPoints)}),
            true, 3);
        return false;
    }
    // For each axis the parser's present variable is recorded in the graph first and overwritten
    // second. The other way round, the record would hold the axis values and the user's own would
    // be lost.
    for (const auto& axis : axes) {
        if (!axis.copy)
            continue;
        GraphData& graph = *Graph;
        if (Variable* present = parser->find_var(axis.copy->name)) {
            (graph.*axis.record)(present);
            // A document saved during the build writes the user's variable, not the axis.
            if (present->KeepDeclaration())
                KeptDeclarations.push_back(present->name);
            *present = *axis.copy;
        } else {
            (graph.*axis.record)(nullptr);
            // The null recorded just above marks the name as new to the parser:
            // SetComLineVariables then removes this variable instead of restoring an earlier one.
            auto* installedVariable = new Variable(axis.copy);
            installedVariable->temporary = true;
            parser->variables.add(installedVariable);
        }
        installed = true;
        *axis.points = static_cast<int>(axis.copy->points);
    }
    // False when the definition has no axis variable at all. InitGraph then fails, since functions
    // need something to step.
    return installed;
}

// The reverse of the installing pass in SetGraphVariables: a variable that was there before gets
// its recorded state back, one that was added for the graph is removed.
void TGraphWindow::SetComLineVariables() {
    Parser* parser = GetParser();
    if (!parser)
        return;
    auto restore = [&](const std::unique_ptr<Variable>& copy,
                       const std::unique_ptr<Variable>& before) {
        if (!copy || copy->name.empty())
            return;
        Variable* present = parser->find_var(copy->name);
        // The variable may be gone from the parser by now; it is not created again.
        if (!present)
            return;
        if (before)
            *present = *before;
        else
            parser->variables.remove(present);
    };
    restore(XVariable, Graph->CLXAxisVariable);
    restore(ZVariable, Graph->CLZAxisVariable);
}

// Undoes InitGraph in reverse: lock, variables, equations, kept declarations. It runs for a failed
// build too, so each part copes with what was never set up.
void TGraphWindow::CleanUpGraph() {
    // The axis variables are unlocked before their own values are put back.
    BuildLock.reset();
    Parser* parser = GetParser();
    if (Graph && Graph->Functions.filled > 0) {
        SetComLineVariables();
        // Only the graph's own equations go: a tool page whose computation let this build
        // run inside it replays the equations it recorded before them.
        if (parser) {
            // Deleting from the end keeps the numbers of the earlier equations unchanged. With
            // base 3 and 5 equations, number 5 goes, then 4. The max keeps a negative base from
            // asking for equations below number 1.
            while (parser->equations.count() > std::max(EquationBase, 0))
                parser->delete_equation(parser->equations.count());
            // The current equation may be one of those just deleted, so the pointer is not left
            // behind.
            parser->equation = nullptr;
        }
    }
    // The user's variables are their own declarations again, whatever became of the graph.
    for (const std::string& name : KeptDeclarations)
        if (Variable* present = parser ? parser->find_var(name) : nullptr)
            present->DropDeclaration();
    // Emptied so that a second clean-up does not drop the same declarations twice.
    KeptDeclarations.clear();
}

// Records one equation per function and returns false if any is missing or failed. The loop does
// not stop at the first bad function, so one attempt lists the errors of them all.
bool TGraphWindow::BuildEquationMaps() {
    TwoSolutions = false;
    Parser* parser = GetParser();
    bool success = true;
    // The recording reads the axis variables; it lets no message run.
    std::optional<qv::engine::ComputationLock::Opened> open;
    if (BuildLock)
        open.emplace(*BuildLock);
    // The slots are walked from the top down, so the equations stand in reverse order: with slots
    // 0 to 2 filled, slot 2 becomes EquationBase + 1 and therefore the first data set of a 2-D
    // chart.
    for (int slot = Graph->Functions.maxfullindex(); slot >= 0; --slot) {
        Function* function = Graph->Functions.items[slot];
        if (!function)
            continue;
        const std::string name = function->full_name;
        const int user = parser->find_function(name);
        if (user < 0) {
            // Built-in and library functions are looked up by the name before the bracket, "f" for
            // "f[x]". Without a bracket, find returns npos and substr keeps the whole name.
            std::string shortName = name.substr(0, name.find('['));
            if (!Parser::is_internal_function(shortName) &&
                !parser->is_library_function(shortName)) {
                if (GraphsPageErrors())
                    ListError(formatted(qv::str::CouldNotFoundGraph, {name}), false, 0);
                // The skipped function leaves the equation count short, and the count check after
                // the loop is what fails the build.
                continue;
            }
        }
        // This is the parser's own variable, which the recording reads, and not the copy held in
        // XVariable.
        Variable* stepper = XVariable ? parser->find_var(XVariable->name) : nullptr;
        // The equation's number; 0 when the parser, busy with a computation that lets this
        // build run inside it, refused to record and left everything as it was.
        auto record = [&] {
            if (user >= 0)
                parser->reset_func_modvalue(user);
            return parser->record_equation(name, true, true);
        };
        int recorded = record();
        // A real root taken while recording shows that the function has a second branch. One such
        // function is enough to give the whole chart its second pass in ComputeFunctions2D.
        if (Graph->GraphTwoSolutions && !TwoSolutions && parser->real_root_taken)
            TwoSolutions = true;
        if (recorded > 0 && parser->IsAnError() && stepper) {
            // The first value may lie outside the function's domain: try the next one.
            parser->delete_equation(recorded);
            stepper->Increment();
            recorded = record();
        }
        if (parser->IsAnError()) {
            std::string error = parser->GetLastError();
            if (!error.empty() && GraphsPageErrors()) {
                ListError(error, false, 0);
                ListError(formatted(qv::str::CouldNotMappedGraph, {name}), false, 0);
                // Cleared only once it has been listed; without a Graphs page the error stays in
                // the parser.
                parser->ClearLastError();
            }
            ErrorFlag = true;
            success = false;
        }
        // A retry has moved the variable on; the next function is to be recorded from the first
        // value again.
        if (stepper)
            stepper->ResetIncrement();
    }
    // The opening ends here because the question below lets messages run, and the axis variables
    // must be held by then.
    open.reset();
    // Catches functions that were not found and recordings the parser refused: with three
    // functions and one unknown, 2 is less than 3.
    if (parser->equations.count() - EquationBase < NumFunctions) {
        ErrorFlag = true;
        return false;
    }
    // The functions the equations were built from are held from here on, the question
    // below included.
    if (BuildLock)
        for (int k = 0; k < NumFunctions; ++k)
            BuildLock->FunctionsOf(EquationBase + 1 + k);
    // Asked once per graph, as the Ask flag is cleared after either answer. "No" clears both the
    // flag of this build and the graph's setting, so later builds do not look for the second
    // branch at all.
    if (Graph->GetGraphType() == 1 && TwoSolutions && Graph->AskGraphTwoSolutions) {
        if (Message(qv::str::TwoSolutionsWereFound, qv::str::GraphingUtility,
                    MB_TASKMODAL | MB_YESNO | MB_ICONQUESTION) == IDNO) {
            TwoSolutions = false;
            Graph->GraphTwoSolutions = false;
        } else {
            Graph->GraphTwoSolutions = true;
        }
        Graph->AskGraphTwoSolutions = false;
    }
    return success;
}

// Evaluates a value text of a point set or label. On false the caller must not use the value; any
// error has then been listed if there is a page for it. Without a parser the error stays empty,
// which also keeps the code below from using the null pointer.
bool TGraphWindow::ComputeValue(const char* text, Complex& value) {
    Parser* parser = GetParser();
    std::string error;
    bool computed = false;
    {
        // A value text may name an axis variable, as it could before the build held it; the
        // evaluation lets no message run.
        std::optional<qv::engine::ComputationLock::Opened> open;
        // The inner block limits the opening to the evaluation: the variables are held again
        // before the sound is played and the error listed.
        if (BuildLock)
            open.emplace(*BuildLock);
        computed = parser && parser->evaluate_value(text, value, error);
    }
    if (computed)
        return true;
    if (!error.empty() && GraphsPageErrors()) {
        Play("Error.wav");
        ListError(error, false, 0);
        parser->ClearLastError();
    }
    return false;
}

// Advances the gauge by one of total steps, where step is 100 / total. The state is kept between
// calls, so the first call of each run must pass reset.
void TGraphWindow::SetProgressBar(int total, double step, bool reset) {
    // One gauge for every graph window: only one build runs at a time.
    static double fraction = 0;
    static int percent = 0;
    if (reset) {
        fraction = 0;
        percent = 0;
    }
    fraction += step;
    // Up to 100 steps, each is worth at least one percent and the rounded-up sum is shown: 8 steps
    // of 12.5 show 13, 25, 38 and so on.
    if (total <= 100) {
        if (App)
            App->SetProgressDialogPercent(static_cast<int>(std::ceil(fraction)));
    } else if (1 - fraction < step) {
        // With more than 100 steps the dialog is touched only when a whole percent has gathered.
        // For 200 steps of 0.5, the first call shows nothing and the second reaches 1 and shows
        // the next percent.
        fraction = 0;
        if (App)
            App->SetProgressDialogPercent(++percent);
    }
}

// ---- 2-D data ----

bool TGraphWindow::Create2DData(bool simulation) {
    Frames.flush();
    DeleteSimulationLabels();
    if (!GraphFile.empty()) {
        if (!OpenedFile || !OpenedFile->Data2D)
            return false;
        // The data read with the file are moved out, not copied, so OpenedFile can supply them
        // once; another call finds Data2D empty and returns false.
        Data2D = std::move(OpenedFile->Data2D);
        XrtDataSetHole(Data2D->Data, Hole);
        return !Stop;
    }
    if (!Graph || Stop)
        return false;
    Parser* parser = GetParser();
    if (!parser)
        return false;
    Variable* stepper = nullptr;
    int points = 0;
    if (NumFunctions > 0) {
        // A 2-D graph steps x if it has that axis, otherwise z; the point count below follows the
        // same choice.
        const Variable* copy = XVariable ? XVariable.get() : ZVariable.get();
        if (!copy)
            return false;
        // An axis without a name leaves stepper null. No function is then computed and the point
        // sets start at data set 0.
        if (!copy->name.empty()) {
            stepper = parser->find_var(copy->name);
            if (!stepper)
                return false;
        }
        points = XVariable ? NumXPoints : NumZPoints;
    }
    int most = points;
    for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next)
        most = std::max(most, listLength(set->xlist));
    bool setReaches = false;
    for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next)
        setReaches = setReaches || listLength(set->xlist) >= most;
    // The second pass walks back over the same values without repeating the turning point: 5
    // points out and 4 back make 2 * 5 - 1 = 9.
    if (TwoSolutions && !setReaches)
        most = 2 * most - 1;
    // Without a decided layout, each set keeps its own x values: always drawn right.
    const int layout = Graph->DataLayout == 1 ? XrtLayoutSharedX : XrtLayoutPerSetX;
    XrtHandle data = XrtDataCreate(layout, NumFunctions + NumDataSets, most);
    if (!data)
        return false;
    // From here the object owns the handle, so an early return needs no release of its own.
    Data2D = std::make_unique<TChart2DData>(data);
    XrtDataSetHole(data, Hole);

    // Gathered over functions and point sets alike, for the pie chart warning at the end.
    bool negative = false;
    if (NumFunctions > 0 && stepper)
        ComputeFunctions2D(*stepper, NumFunctions, most, Graph->GetNumLabels(0, NumFunctions - 1),
                           negative);
    // Function sets come first in the data, so the point sets begin right behind them.
    if (!Stop && NumDataSets > 0)
        ComputePointSets2D(NumFunctions > 0 && stepper ? NumFunctions : 0, negative);
    if (!Stop && (simulation || Graph->Simulation) && XrtDataGetNSets(data) > 0)
        ComputeSimulationFrames();
    if (!Stop && negative && Chart2D) {
        int type = 0;
        XrtGetValues(Chart2D->GetChart(), xrt2d::Type, &type, 0);
        if (type == xrt2d::Pie)
            Message(qv::str::WarningThereWereNegative, qv::str::GraphingUtility,
                    MB_TASKMODAL | MB_ICONEXCLAMATION);
    }
    return !Stop;
}

// Fills the first data sets, one per recorded equation, by stepping the variable up and, for
// graphs with two solutions, back down again. Returns false only when the user cancelled.
bool TGraphWindow::ComputeFunctions2D(Variable& stepper, int sets, int points, int labelsPending,
                                      bool& negative) {
    Parser* parser = GetParser();
    const XrtHandle data = Data2D->Data;
    double hole = Hole;
    XrtDataGetHoleIndirect(data, &hole);
    // At least 1, because the total divides 100 in the next line.
    const int total = std::max(static_cast<int>(stepper.points), 1);
    const double step = 100.0 / total;
    const double zero = parser->zero_threshold();
    bool secondPass = false;
    bool firstStep = true;
    int point = 0;
    // The progress dialog is asked during the loop, so the variable and the functions behind the
    // equations stay locked until this method returns.
    qv::engine::ComputationLock lock(*parser);
    lock.Variable(stepper.name);
    for (int k = 0; k < sets; ++k)
        lock.FunctionsOf(EquationBase + 1 + k);
    stepper.ResetIncrement();

    // Computes every function at the variable's present value and writes the results at index
    // point. Both passes share it; secondPass selects the other branch.
    auto computeStep = [&] {
        double x = stepper.value.re;
        for (int k = 0; k < sets && !Stop; ++k) {
            const int equation = EquationBase + 1 + k;
            Complex result = parser->solve_equation(equation, false, true, false);
            double y = result.re;
            const double imaginary = result.im;
            bool write = true;
            if (secondPass && !parser->IsAnError()) {
                if (!parser->real_root_taken) {
                    // The function took no root here and so has no other branch; its set gets no
                    // point in this step.
                    write = false;
                } else {
                    // The other branch joins the first only where the curve turns back.
                    double slope = -1;
                    // On the first step back, point - 1 and point - 2 are the last two points of
                    // the first pass. From (3, 1) to (4, 0) the slope is -1 and the branches are
                    // joined; from (3, 1) to (4, 2) it is 1 and a hole separates them. A vertical
                    // end counts as rising. Later steps keep the -1 and are always computed.
                    if (firstStep && point >= 2) {
                        double x1, y1, x2, y2;
                        XrtDataGetXElementIndirect(data, k, point - 1, &x1);
                        XrtDataGetYElementIndirect(data, k, point - 1, &y1);
                        XrtDataGetXElementIndirect(data, k, point - 2, &x2);
                        XrtDataGetYElementIndirect(data, k, point - 2, &y2);
                        slope = x1 == x2 ? 1 : (y1 - y2) / (x1 - x2);
                    }
                    // The switch is set for this one evaluation and must be off again before the
                    // next function, whose first solve expects the normal branch.
                    parser->set_neg_sqrt(true);
                    if (slope > 0)
                        y = hole;
                    else
                        y = parser->solve_equation(equation, false, true, false).re;
                    parser->set_neg_sqrt(false);
                }
            }
            if (write) {
                if (parser->IsAnError()) {
                    std::string error = parser->GetLastError();
                    if (!error.empty() && Hub) {
                        const TGraphSetupLinks& links = Hub->GetGraphSetupLinks();
                        if (links.GraphsPage || links.QuickGraph2D) {
                            ListError(formatted(qv::str::ErrorAtValue,
                                                {stepper.name,
                                                 stepper.GetVarValueStr(parser->answer_precision(),
                                                                        false),
                                                 error}),
                                      true, 2);
                            parser->ClearLastError();
                        }
                        ErrorFlag = true;
                    }
                    // The x value is written even for a failed point, so the hole keeps its place
                    // on the axis.
                    XrtDataSetXElement(data, k, point, x);
                    XrtDataSetYElement(data, k, point, hole);
                } else if (std::fabs(imaginary) <= 1e-10) {
                    // Stepping adds up rounding errors, so an x meant to be 0 can arrive as
                    // something like 2.8e-17. Values below 1e-14 or the parser's own threshold
                    // become an exact 0, for the plot as well as for the label check.
                    if (std::fabs(x) < 1e-14 || std::fabs(x) < zero)
                        x = 0;
                    if (std::fabs(y) < 1e-14 || std::fabs(y) < zero)
                        y = 0;
                    // Tested after the rounding, so a y of -1e-16 does not count as negative.
                    negative = negative || y < 0;
                    XrtDataSetXElement(data, k, point, x);
                    XrtDataSetYElement(data, k, point, y);
                    // Check2DLabel returns false only when it deleted the label, so the count
                    // falls with each label removed. At 0 the search for labels is skipped for the
                    // remaining points.
                    if (labelsPending > 0 && !Check2DLabel(k, point, x, y))
                        --labelsPending;
                    // This bound is wider than the rounding above: a y of 5e-11 is drawn as it is
                    // and still labelled as a root.
                    if (Graph->RootLabels && std::fabs(y) < 1e-10) {
                        std::string label = " (" + stepper.GetVarValueStr(-1, false) + " , 0) ";
                        Add2DTextArea(label.c_str(), k, point, true);
                    }
                } else {
                    // A result with an imaginary part above 1e-10, such as a square root of -1,
                    // has no place on a real axis and becomes a hole without an error.
                    XrtDataSetXElement(data, k, point, x);
                    XrtDataSetYElement(data, k, point, hole);
                }
            }
            if (App && App->ProgressCancelled())
                Stop = true;
        }
        SetProgressBar(total, step, firstStep);
        firstStep = false;
    };

    while (true) {
        // The step is computed before the variable moves, so the first value is drawn too, and a
        // failing Increment ends the pass with point at its last index.
        computeStep();
        if (Stop || !stepper.Increment())
            break;
        ++point;
    }
    if (!Stop && TwoSolutions && stepper.Decrement()) {
        if (App)
            App->SetProgressDialogPercent(0);
        secondPass = true;
        firstStep = true;
        // The way back is appended behind the first pass in the same data set, so it continues the
        // same curve.
        ++point;
        while (point < points) {
            computeStep();
            // The room left is tested before the variable is moved, so point never passes the last
            // index of the data.
            if (Stop || point + 1 >= points || !stepper.Decrement())
                break;
            ++point;
        }
    }
    return !Stop;
}

// Evaluates each set's x texts first and its y texts second, since the histogram labels and the
// label check need the finished x values. firstSet is the index behind the function sets.
bool TGraphWindow::ComputePointSets2D(int firstSet, bool& negative) {
    const XrtHandle data = Data2D->Data;
    const int type = Graph->Type;
    const bool histogram = type == xrt2d::Histogram || type == xrt2d::Pareto;
    int s = firstSet;
    for (StrDataPnts* set = Graph->DataSets.gethead(); set && !Stop; set = set->next, ++s) {
        int pending = Graph->GetNumLabels(s);
        const int xCount = listLength(set->xlist);
        const int total = std::max(xCount - 1, 1);
        const double step = 100.0 / total;
        for (int i = 0; i < xCount && !Stop; ++i) {
            Complex value;
            const std::string* text = set->GetXDataPoint(i);
            if (!text || !ComputeValue(text->c_str(), value)) {
                // An empty slot or a text that cannot be evaluated leaves a hole in x; the
                // remaining points keep their indexes.
                XrtDataSetXElement(data, s, i, Hole);
                continue;
            }
            XrtDataSetXElement(data, s, i, value.re);
            SetProgressBar(total, step, i == 0);
            if (App && App->ProgressCancelled())
                Stop = true;
        }
        if (histogram) {
            double x0 = 0, x1 = 0;
            XrtDataGetXElementIndirect(data, s, 0, &x0);
            XrtDataGetXElementIndirect(data, s, 1, &x1);
            // Half the smallest distance from the first x to any other, so the points need not be
            // sorted: for 30, 10, 20 the halves are 10 and 5, and 5 is kept.
            HalfClassWidth = std::fabs(x1 - x0) / 2;
            for (int i = 2; i < xCount; ++i) {
                double xi = 0;
                XrtDataGetXElementIndirect(data, s, i, &xi);
                HalfClassWidth = std::min(HalfClassWidth, std::fabs(xi - x0) / 2);
            }
            if (Chart2D)
                XrtSetValues(Chart2D->GetChart(), xrt2d::XAnnotationAngle, 45.0, 0);
        }
        const int yCount = listLength(set->ylist);
        for (int i = 0; i < yCount && !Stop; ++i) {
            Complex value;
            const std::string* text = set->GetYDataPoint(i);
            double x = 0;
            XrtDataGetXElementIndirect(data, s, i, &x);
            // Stays a hole unless the text is present, can be evaluated, is not the hole text and
            // has no imaginary part.
            double y = Hole;
            if (text && ComputeValue(text->c_str(), value)) {
                if (!isHoleText(*text) && std::fabs(value.im) <= 1e-10) {
                    y = value.re;
                    negative = negative || y < 0;
                    if (histogram && Chart2D) {
                        std::string label;
                        Get2DXAxisHystogramLabel(x, HalfClassWidth, label, 3);
                        // A histogram's label sits at the x value, a Pareto chart's at the point's
                        // index, because the x values of the latter are replaced by indexes below.
                        XrtValueLabel valueLabel{type == xrt2d::Histogram ? x : i, label.c_str()};
                        XrtSetValueLabel(Chart2D->GetChart(), 0, &valueLabel);
                    }
                }
                SetProgressBar(total, step, i == 0);
                if (App && App->ProgressCancelled())
                    Stop = true;
            }
            XrtDataSetYElement(data, s, i, y);
            // Holes are checked as well: the label's stored y is then compared with the Hole
            // value.
            if (pending > 0 && !Check2DLabel(s, i, x, y))
                --pending;
        }
        // Done last, as the class labels and the label check above still read the real x values
        // from the data.
        if (type == xrt2d::Pareto)
            for (int i = 0; i < XrtDataGetNPoints(data, s); ++i)
                XrtDataSetXElement(data, s, i, i);
    }
    return !Stop;
}

// Copies the finished data into one frame per data set. It must run after the functions and point
// sets are computed, because it reads their values back from the chart data.
bool TGraphWindow::ComputeSimulationFrames() {
    const XrtHandle data = Data2D->Data;
    Graph->Simulation = true;
    if (App)
        App->SetProgressDialogInfo("Computing Simulation Data Values, Please Wait!", 0);
    const int sets = XrtDataGetNSets(data);
    for (int s = 0; s < sets && !Stop; ++s) {
        DataPnts* frame = Frames.add();
        // Without a new frame the copying ends quietly; the frames made so far are kept and the
        // build is not failed.
        if (!frame)
            break;
        const int points = XrtDataGetNPoints(data, s);
        for (int i = 0; i < points; ++i) {
            double x = Hole, y = Hole;
            XrtDataGetXElementIndirect(data, s, i, &x);
            XrtDataGetYElementIndirect(data, s, i, &y);
            frame->PutXDataPoint({x, 0}, i);
            frame->PutYDataPoint({y, 0}, i);
        }
        SetProgressBar(sets, 100.0 / sets, s == 0);
        if (App && App->ProgressCancelled())
            Stop = true;
    }
    return !Stop;
}

// ---- 3-D data ----

bool TGraphWindow::Create3DData() {
    // Builds a regular grid if the graph has functions, otherwise an irregular one from the point
    // sets. A file graph takes over the data read with the file.
    Frames.flush();
    if (!GraphFile.empty()) {
        if (!OpenedFile || !OpenedFile->Data3D)
            return false;
        Data3D = std::move(OpenedFile->Data3D);
        return !Stop;
    }
    if (!Graph || Stop)
        return false;
    Parser* parser = GetParser();
    if (!parser)
        return false;
    Variable* xs = nullptr;
    Variable* zs = nullptr;
    XrtHandle data = 0;
    if (NumFunctions > 0) {
        xs = XVariable ? parser->find_var(XVariable->name) : nullptr;
        zs = ZVariable ? parser->find_var(ZVariable->name) : nullptr;
        // A surface needs both axes; unlike in the 2-D case one cannot stand in for the other.
        if (!xs || !zs)
            return false;
        // Takes the name of the first filled slot, unless a name is already set.
        for (int slot = 0; slot <= Graph->Functions.maxfullindex() && Function3D.empty(); ++slot)
            if (Function* function = Graph->Functions.items[slot])
                Function3D = function->full_name;
        data = Xrt3dMakeGridData(NumXPoints, NumZPoints, Hole, xs->increment.re, zs->increment.re,
                                 xs->low.re, zs->low.re, 1);
    } else if (NumDataSets > 0) {
        data =
            Xrt3dMakeIrGridData(listLength(Graph->DataSets.gethead()->xlist), NumDataSets, Hole, 1);
    }
    if (!data)
        return false;
    Data3D = std::make_unique<TChart3DData>(data);

    if (xs && zs) {
        int pending = Graph->GetNumLabels(-1);
        qv::engine::ComputationLock lock(*parser);
        lock.Variable(xs->name);
        lock.Variable(zs->name);
        for (int k = 0; k < NumFunctions; ++k)
            lock.FunctionsOf(EquationBase + 1 + k);
        const double step = 100.0 / std::max(NumXPoints * NumZPoints, 1);
        double gauge = 0;
        int row = 0;
        // x is the outer loop and gives the row, z the inner one and gives the column. Both loops
        // compute before they step, so the first value of each axis is included.
        xs->ResetIncrement();
        do {
            // Each row starts again at the first z value.
            zs->ResetIncrement();
            int column = 0;
            do {
                for (int k = 0; k < NumFunctions; ++k) {
                    Complex value =
                        parser->solve_equation(EquationBase + 1 + k, false, true, false);
                    // A failed cell is not written and keeps the content the grid was made with.
                    if (parser->IsAnError()) {
                        std::string error = parser->GetLastError();
                        const int precision = parser->answer_precision();
                        if (!error.empty() && Hub) {
                            ListError(
                                formatted(qv::str::ErrorAtTwoValues,
                                          {xs->name, xs->GetVarValueStr(precision, false), zs->name,
                                           zs->GetVarValueStr(precision, false), error}),
                                true, 3);
                            parser->ClearLastError();
                        }
                        ErrorFlag = true;
                    } else {
                        Xrt3dSetGridValue(data, row, column, value.re);
                        if (pending > 0 &&
                            !Check3DLabel(row, column, xs->value.re, value.re, zs->value.re))
                            --pending;
                    }
                    gauge += step;
                    if (App)
                        App->SetProgressDialogPercent(static_cast<int>(gauge));
                }
                if (App && App->ProgressCancelled())
                    Stop = true;
                ++column;
            } while (!Stop && zs->Increment());
            ++row;
        } while (!Stop && xs->Increment());
        return !Stop;
    }

    // Point sets: each set is a column at its z value, its points the rows at the first
    // set's x values.
    const int rows = listLength(Graph->DataSets.gethead()->xlist);
    // Everything starts as a hole, so an x or z text that is missing or cannot be evaluated needs
    // no handling of its own.
    IrregularX.assign(rows, Hole);
    IrregularZ.assign(NumDataSets, Hole);
    Complex value;
    int column = 0;
    for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next, ++column)
        if (const std::string* z = set->GetZDataPoint(); z && ComputeValue(z->c_str(), value))
            IrregularZ[column] = value.re;
    StrDataPnts* first = Graph->DataSets.gethead();
    for (int r = 0; r < rows; ++r)
        if (const std::string* x = first->GetXDataPoint(r); x && ComputeValue(x->c_str(), value))
            IrregularX[r] = value.re;
    Xrt3dSetIrGridXValues(data, IrregularX.data(), rows);
    // The grid's second direction is called Y by the chart component and holds the definition's z
    // values; the heights are set cell by cell below.
    Xrt3dSetIrGridYValues(data, IrregularZ.data(), NumDataSets);
    int pending = Graph->GetNumLabels(-1);
    column = 0;
    for (StrDataPnts* set = first; set; set = set->next, ++column) {
        for (int r = 0, count = listLength(set->ylist); r < count; ++r) {
            const std::string* y = set->GetYDataPoint(r);
            if (!y || !ComputeValue(y->c_str(), value))
                continue;
            Xrt3dSetGridValue(data, r, column, value.re);
            // A later set can have more points than the first one, whose length sized IrregularX;
            // the r < rows test keeps the lookup inside it.
            if (pending > 0 && r < rows &&
                !Check3DLabel(r, column, IrregularX[r], value.re, IrregularZ[column]))
                --pending;
        }
    }
    return !Stop;
}

// ---- Stored point labels against the new values ----

bool TGraphWindow::Check2DLabel(int set, int point, double x, double y) {
    GraphNote* label = Graph ? Graph->GetLabel(set, point) : nullptr;
    if (!label || Label2DMatches(label, x, y))
        return true;
    DeleteNoteEverywhere(label->index);
    return false;
}

bool TGraphWindow::Check3DLabel(int row, int column, double x, double y, double z) {
    GraphNote* label = Graph ? Graph->GetLabel(row, column) : nullptr;
    if (!label || Label3DMatches(label, x, y, z))
        return true;
    DeleteNoteEverywhere(label->index);
    return false;
}

bool TGraphWindow::Label2DMatches(GraphNote* label, double x, double y) {
    // NaN marks the missing z coordinate; the comparison skips it.
    return Label3DMatches(label, x, y, std::nan(""));
}

bool TGraphWindow::Label3DMatches(GraphNote* label, double x, double y, double z) {
    Parser* parser = GetParser();
    // Without a parser nothing can be compared, and the label is kept.
    if (!parser)
        return true;
    bool matches = true;
    const std::pair<const std::optional<std::string>*, double> coordinates[] = {
        {&label->xtext, x}, {&label->ytext, y}, {&label->ztext, z}};
    for (auto [text, value] : coordinates) {
        // A coordinate the label does not store, or one passed as NaN, is not compared. After the
        // first mismatch the rest are skipped.
        if (!matches || !*text || std::isnan(value))
            continue;
        Complex stored;
        // A stored text that cannot be evaluated leaves matches unchanged, so an unreadable
        // coordinate alone does not delete the label. The comparison is left to the parser's own
        // equality.
        if (ComputeValue((*text)->c_str(), stored))
            parser->_equal(matches, stored, {value, 0});
    }
    return matches;
}
