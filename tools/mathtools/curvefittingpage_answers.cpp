// The answers of the curve-fitting page: Insert Ans., Define Function, Remove Outliers and
// Graph Ans.
#include "tools/mathtools/curvefittingpage.h"

#include "engine/computationlock.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/listwindow.h"
#include "resources/datatoolsids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/computationvariable.h"
#include "tools/mathtools/selectsigmadialog.h"
#include "tools/toolgraph.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <utility>
#include <vector>

namespace {

// This number does two jobs: it is how many x values the smooth curve is computed at, and it is
// the count of fitted values from which the graph uses the data's own x instead. Changing it moves
// both.
constexpr int SmoothPoints = 100;

} // namespace

// Yes inserts the polynomial and the table of results, No the polynomial alone, and Cancel leaves
// the editor untouched, because the question comes before the window is shown or anything is
// inserted.
void TDeridUzitingPage::BNClickedCopyAnswer() {
    const std::string polynomial = GetPolynomialText();
    TZentorMathEditorWindow* editor = GetEditor();
    if (polynomial.empty() || editor == nullptr)
        return;
    const int answer = Message(qv::str::WouldLikeCopyComplete, 0x2023);
    if (answer == IDCANCEL)
        return;
    if (!editor->IsWindow() && Hub != nullptr)
        Hub->CmShowMathWindow();
    editor->Insert(polynomial.c_str());
    if (answer != IDYES)
        return;
    TWaitCursor wait;
    // The earlier value is kept and put back at the end, so a Busy set by an outer operation is
    // not cleared here.
    const bool wasBusy = Busy;
    Busy = true;
    StartGauge("Copying the solution, please wait...");
    editor->Insert("\r\n\r\n");
    const int rows = Results->GetItemCount();
    for (int row = 0; row < rows; ++row) {
        // Each cell is cut to 127 characters; a shorter or empty text passes through whole.
        auto cell = [&](int column) { return Results->GetItemText(row, column).substr(0, 127); };
        const std::string line = "   x = " + cell(0) + "   y = " + cell(1) +
                                 "   F(x) = " + cell(2) + "   F(x)-y = " + cell(3) + "\r\n";
        editor->Insert(line.c_str());
        AdvanceGauge(rows, row == 0);
        // A stop takes effect after a whole line, and the lines already inserted stay. It leaves
        // the loop rather than the method, so the gauge is still ended and Busy restored.
        if (PageStop)
            break;
    }
    EndGauge(true);
    Busy = wasBusy;
}

// The whole text is tried first, and only then the part before the first "=" without its outer
// spaces. "PolyFunc1[x] = 2*x" is thus looked up again as "PolyFunc1[x]". Index 0 is a valid
// result, so callers test for >= 0.
int TDeridUzitingPage::GetFunctionIndex(const char* text) {
    Parser* parser = GetParser();
    if (parser == nullptr || text == nullptr || *text == '\0')
        return -1;
    if (int k = parser->find_function(text); k >= 0)
        return k;
    std::string name = text;
    if (const auto equals = name.find('='); equals != std::string::npos)
        name.erase(equals);
    // With nothing but spaces, find_first_not_of gives npos and the whole name is erased; the next
    // line then adds 1 to npos, which wraps to 0, and erases nothing more. The empty name yields
    // -1.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name.empty() ? -1 : parser->find_function(name);
}

void TDeridUzitingPage::BNClickedDefineFunction() {
    const std::string polynomial = GetPolynomialText();
    if (polynomial.empty()) {
        Message(qv::str::PolynomialNotYetComputed, 0x2030);
        return;
    }
    Parser* parser = GetParser();
    if (parser == nullptr)
        return;
    std::string name;
    // The remembered name is offered only while the document still has that function. Yes reuses
    // it, while No leaves the name empty and so falls through to the numbering below.
    if (LastFuncName && GetFunctionIndex(LastFuncName->c_str()) >= 0) {
        const int answer =
            Message(qv::str::WouldLikeRedefinePreviously, LastFuncName->c_str(), 0x2033);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            name = *LastFuncName;
    }
    // Takes the first free number: if PolyFunc1[x] and PolyFunc2[x] exist, n reaches 3 and the
    // name becomes PolyFunc3[x]. A name chosen above skips the loop.
    for (int n = 1; name.empty(); ++n) {
        std::string candidate = "PolyFunc" + std::to_string(n) + "[x]";
        if (GetFunctionIndex(candidate.c_str()) < 0)
            name = candidate;
    }
    bool defined = false;
    {
        TWaitCursor wait;
        parser->eval_exp(name + " = " + polynomial, true, true, false);
    }
    if (parser->IsAnError()) {
        Play("Error.wav");
        // The text is copied before the error is cleared, and cleared before the message opens, so
        // the parser is not left in its error state while the message is up.
        const std::string error = parser->GetLastError();
        parser->ClearLastError();
        MessageText(error.c_str(), 0x2030);
        return;
    }
    // The absence of an error is not taken as proof: the function must also be found under its
    // name before it is remembered and the document marked as changed.
    defined = GetFunctionIndex(name.c_str()) >= 0;
    if (!defined) {
        Message(qv::str::PolynomialFunctionCouldNot, 0x2030);
        return;
    }
    if (Hub != nullptr)
        Hub->UpdateFunListWindow();
    SetLastFuncName(name.c_str());
    MarkChanged();
    Message(qv::str::PolynomialFunctionSuccessfullyDefined, name.c_str(), 0x2030);
}

void TDeridUzitingPage::BNClickedRemoveOutliers() {
    // The pointer is set only while the dialog is up, so a second click during that time does
    // nothing.
    if (SelectSigma != nullptr)
        return;
    if (OutliersRemoved) {
        Message(qv::str::AlreadyRemovedOutliersFound, 0x2040);
        return;
    }
    Parser* parser = GetParser();
    const int points = Data.GetNumXYZPoints();
    // There must be exactly one residual for each point, since the index of a residual is used
    // below as the index of the point to delete.
    if (parser == nullptr || Residuals.filled == 0 || Residuals.filled != points)
        return;
    SelectSigma = new TSelectSigmaDialog(this, qv::dlg::OutlierThreshold);
    const bool chosen = SelectSigma->Execute() == IDOK;
    const int k = SelectSigma->GetNumSigma();
    delete SelectSigma;
    SelectSigma = nullptr;
    if (!chosen)
        return;
    // With false as the last argument this call only counts, so the user can be asked first; the
    // later call with true empties the slots in Residuals. The two counts must agree before any
    // point is deleted.
    const int found = parser->Statistics::GetOutLiers(Residuals, k, false);
    if (found == 0) {
        MessageNumber(points < 30 ? qv::str::NoOutliersFoundFewPoints : qv::str::NoOutliersFound, k,
                      0x2040);
        return;
    }
    if (MessageNumber(points < 30 ? qv::str::OutliersFoundRemoveFewPoints
                                  : qv::str::OutliersFoundRemove,
                      found, 0x2021) != IDOK)
        return;
    const bool wasBusy = Busy;
    Busy = true;
    // The residuals of the points keep their places, so an emptied slot names its point.
    const int removed = parser->Statistics::GetOutLiers(Residuals, k, true);
    if (removed == found) {
        // Runs from the highest index down, so deleting a point cannot shift those still to be
        // visited: with slots 2 and 7 emptied, point 7 goes first and 2 still names the same
        // point. Slots past the last data point are also null and are skipped by the last test.
        for (int i = Residuals.capacity - 1; i >= 0 && !PageStop; --i)
            if (i < Residuals.capacity && Residuals.items[i] == nullptr && i <= LastDataPoint())
                Data.DeleteDataPoint(i);
        if (!PageStop) {
            ClearAnswer(false);
            WriteData();
            OutliersRemoved = true;
        }
    } else {
        Message(qv::str::ErrorOccurredSomeOutliers, 0x2030);
    }
    Busy = wasBusy;
}

// The caller must have set the variable's limits and number of points. Each pass evaluates the
// equation at the current x and adds one value, until Increment reports no further step. After an
// error or a stop, ExValues holds a partial run, which the caller flushes.
bool TDeridUzitingPage::ComputePolyExValues(int index, const char* variableName) {
    Parser* parser = GetParser();
    Variable* variable = parser ? parser->find_var(variableName) : nullptr;
    if (variable == nullptr)
        return false;
    StartGauge("Evaluating polynomial and evaluating at extended data points...");
    variable->ResetIncrement();
    bool first = true;
    bool more = true;
    while (more) {
        const Complex value = parser->solve_equation(index, false, true, false);
        if (parser->IsAnError()) {
            Play("Error.wav");
            const std::string error = parser->GetLastError();
            parser->ClearLastError();
            MessageText(error.c_str(), 0x2030);
            return false;
        }
        ExValues.add(new long double(value.re));
        if (Hub != nullptr)
            Hub->UpdateVarListWindow();
        AdvanceGauge(SmoothPoints, first);
        first = false;
        Pump();
        if (PageStop)
            return false;
        // Looked up again by name because Pump lets messages run, after which the old pointer may
        // no longer hold. If the variable has gone, the loop ends early and still returns true;
        // the caller notices by comparing the number of values with the number of points.
        variable = parser->find_var(variableName);
        more = variable != nullptr && variable->Increment();
    }
    EndGauge(false);
    return true;
}

bool TDeridUzitingPage::ComputeSmoothCurve(
    std::vector<std::pair<std::string, std::string>>& curve) {
    Parser* parser = GetParser();
    long double low = 0, high = 0;
    if (parser == nullptr || !ComputeValue(Data.GetXDataPoint(0), low) ||
        !ComputeValue(Data.GetXDataPoint(Data.GetMaxXYZPoint()), high))
        return false;
    // Busy for the whole computation: the sheet, the document and the program are not
    // closed while it lets messages run.
    struct BusyScope {
        // Holds a reference to the page's Busy and the value it had before, so every return below
        // restores it. Being declared before x and the lock, it is destroyed after both.
        bool& busy;
        bool was;
        ~BusyScope() { busy = was; }
    } busyScope{Busy, std::exchange(Busy, true)};
    qv::tools::ComputationVariable x;
    qv::engine::ComputationLock lock(*parser);
    Variable* variable = x.Take(*parser, "x") ? x.Get() : nullptr;
    if (variable == nullptr) {
        Play("Error.wav");
        Message(qv::str::VariableCouldNotDefined, "x", 0x2030);
        return false;
    }
    variable->SetVarLowLimit({static_cast<double>(low), 0});
    variable->SetVarHiLimit({static_cast<double>(high), 0});
    variable->SetVarNumPoints(SmoothPoints);
    variable->value = {static_cast<double>(low), 0};
    variable->assigned = true;
    // Here 0 means failure, unlike GetFunctionIndex, where 0 is a valid index. The failure has
    // already been reported, so only the cleanup below remains.
    const int index = RecordPolynomial(0x2030);
    bool completed = false;
    if (index != 0) {
        // The variable and the functions the equation uses are locked before the evaluation starts
        // to pump messages.
        lock.Variable("x");
        lock.FunctionsOf(index);
        if (!PageStop) {
            HideControls(true);
            completed = ComputePolyExValues(index, "x");
            if (completed) {
                SolutionReady = true;
                GraphAns->EnableWindow(true);
            }
            HideControls(false);
        }
        // The recorded equation serves this computation only, so it is deleted whether the
        // evaluation completed, failed or was stopped.
        DeleteRecording(index);
    }
    // Found again after the pumps; the texts are made without letting messages run.
    Variable* current = x.Get();
    // The counts must match because x is stepped a second time below and the i-th value is paired
    // with the i-th x; a short run would give no full curve.
    if (completed && current != nullptr && ExValues.filled == current->points) {
        current->ResetIncrement();
        for (int i = 0, last = ExValues.maxfullindex(); i <= last; ++i) {
            curve.emplace_back(AnswerText(current->value, 14),
                               AnswerText({static_cast<double>(*ExValues[i]), 0}, 14));
            current->Increment();
        }
    }
    if (PageStop)
        Play("Delete.wav");
    // Values are appended by add, so the array is emptied here on success and failure alike, or
    // the next curve would start with old values.
    ExValues.flush();
    lock.Release();
    x.Restore();
    return !curve.empty();
}

void TDeridUzitingPage::BNClickedGraphAnswer() {
    const std::string polynomial = GetPolynomialText();
    if (polynomial.empty() || Data.GetNumXYZPoints() == 0 || Hub == nullptr)
        return;
    if (CoefficientsChanged &&
        Message(qv::str::ChangedNumberPolynomialCoefficients, 0x2024) == IDYES)
        BNClickedCompute();
    // The curve is computed first, under the page's Busy and its lock, letting messages run
    // at every point; the graph is taken and filled only afterwards, with nothing between
    // that lets a command delete it.
    std::vector<std::pair<std::string, std::string>> curve;
    int layout = 1;
    bool drawable = true;
    // With 150 fitted values the curve reuses the data's x and layout 1; with 20 it is computed at
    // 100 x values of its own and takes layout 2.
    if (FxValues.filled >= SmoothPoints) {
        for (int i = 0, last = FxValues.maxfullindex(); i <= last; ++i) {
            long double* value = FxValues[i];
            const std::string* x = Data.GetXDataPoint(i);
            if (value != nullptr && x != nullptr)
                curve.emplace_back(*x, AnswerText({static_cast<double>(*value), 0}, 14));
        }
    } else {
        layout = 2;
        // A stop by the user still graphs the data, without a curve, whereas any other failure
        // ends the command before a graph is taken.
        drawable = ComputeSmoothCurve(curve) || PageStop; // a stopped curve leaves the data
    }
    if (Hub == nullptr || !drawable)
        return;

    const std::string title = "Best Fit Polynomial for: " + DataName();
    bool found = false;
    GraphData* graph = TakeAnswerGraph(title, found);
    if (graph == nullptr)
        return;
    // Only a new graph is given a type, so a graph found from an earlier click keeps the type it
    // has now.
    if (!found)
        graph->Type = 14;
    if (App != nullptr) {
        graph->SetDefaultOrientation(&App->GetSettings());
        graph->SetDefaultColors(&App->GetSettings());
    }
    // A graph that was found still holds its former contents; without this, each click would add
    // further sets to it.
    graph->Functions.flush();
    graph->DataSets.flush();
    graph->FlushLabels();

    StrDataPnts* data = graph->DataSets.add();
    data->SetName(Data.name ? Data.name->c_str() : nullptr);
    data->SetLabel(Data.name ? Data.name->c_str() : nullptr);
    // Each text is put at its own index, so a missing x or y leaves a gap and does not pair later
    // values wrongly.
    for (int i = 0; i <= LastDataPoint(); ++i) {
        if (const std::string* x = Data.GetXDataPoint(i))
            data->PutXDataPoint(x->c_str(), i);
        if (const std::string* y = Data.GetYDataPoint(i))
            data->PutYDataPoint(y->c_str(), i);
    }
    if (!curve.empty()) {
        graph->DataLayout = layout;
        StrDataPnts* polynomialSet = graph->DataSets.add();
        polynomialSet->SetName("Polynomial");
        polynomialSet->SetLabel("Polynomial");
        for (std::size_t i = 0; i < curve.size(); ++i) {
            polynomialSet->PutXDataPoint(curve[i].first.c_str(), static_cast<int>(i));
            polynomialSet->PutYDataPoint(curve[i].second.c_str(), static_cast<int>(i));
        }
    }

    const std::string first = Data.name && !Data.name->empty() ? *Data.name : "2d Data Set";
    const std::string both = first + " vs. Polynomial";
    graph->SetYAxisTitle(both.c_str(), true);
    graph->SetFooter(both.c_str(), true);
    graph->SetHeader(title.c_str(), false);
    if (!found) {
        graph->SetName(qv::tools::UniqueGraphName(*Hub, title, graph).c_str());
        graph->SetXAxisTitle("x", false);
    }
    // A new graph has type 14 and passes, so this concerns a found graph whose type is not among
    // those listed. It has been filled by now, but the message is given in place of showing it.
    if (graph->DataLayout == 2 && graph->Type != 1 && graph->Type != 5 && graph->Type != 9 &&
        graph->Type != 13 && graph->Type != 14) {
        Message(qv::str::XAxisCoordinateValues, 0x2030);
        return;
    }
    qv::tools::ShowToolGraph(*Hub, *graph);
    Play("QClick.wav");
}
