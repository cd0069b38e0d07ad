// The root finder's real mode: the real roots of an expression over a range, sought step
// by step by the engine's bracketed search on the expression recorded once, and the table
// of the expression over the range that Graph F(x) draws. An expression that took the
// square root of a real number is searched (and tabulated) a second time on the negative
// branch.
#include "tools/mathtools/rootfinderpage.h"

#include "engine/computationlock.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/supporteddigits.h"
#include "worksheet/worksheethub.h"

#include <cmath>
#include <functional>

namespace {

// Both are handed to Parser::Root for each interval. The digits that are listed do not follow from
// this tolerance but from the bounds taken in SupportedRoot.
constexpr long double rootTolerance = 1e-14L;
constexpr int rootIterations = 500;
// A value whose imaginary part is at least this large is no real value.
constexpr double imaginaryLimit = 1e-10;

} // namespace

// Inputs.

bool TRootFinderPage::TakeRealInputs(TRealInputs& inputs, bool askFewSteps) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    if (qv::tools::Trim(Expression->GetText()).empty()) {
        Expression->SetFocus();
        Say(qv::str::NotYetDefinedFunction);
        return false;
    }
    inputs.Expression = ModifyString(*Expression);
    // An index of 0 or more means a function of the document, a negative one a typed expression;
    // PrepareRun and GraphRoots choose by this sign.
    inputs.FunctionIndex = GetFunctionIndex(inputs.Expression);
    // An empty variable box is refused: the search needs a variable named.
    if (!TakeStepRange(inputs.Expression, qv::tools::Trim(VariableBox->GetText()), *Start, *End,
                       *Steps, inputs))
        return false;
    // Only the root search asks about few steps: 101 pass without a question, 100 need a Yes, and
    // any other answer refuses the inputs. The graph table takes the number as it is.
    return !askFewSteps || inputs.Steps >= 101 ||
           Say(qv::str::RecommendedMinimum101Steps, 0x2024) == IDYES;
}

bool TRootFinderPage::TakeRangedVariable(const TRealInputs& inputs) {
    return AssignStepRange(StepVariable, inputs);
}

// Gives the variable its range, then records the expression for the whole run. On success
// TwoValued tells both kinds of run whether to add a second pass on the negative branch. After a
// failure the variable may already be changed; RunRealComputation restores it in either case.
bool TRootFinderPage::PrepareRun(const TRealInputs& inputs) {
    Parser* parser = GetParser();
    if (!parser || !TakeRangedVariable(inputs))
        return false;

    if (Equation.Record(*parser, inputs.Expression, inputs.FunctionIndex)) {
        TwoValued = Equation.TookRealRoot();
        return true;
    }
    Expression->SetFocus();
    Play("Error.wav");
    // The text is copied before the parser's error is cleared, as the messages below still need
    // it.
    const std::string error = parser->GetLastError();
    parser->ClearLastError();
    std::optional<std::string> unknown = qv::tools::UnidentifiedName(error);
    // Defining a variable is offered only for an unknown name in a typed expression; an error from
    // a document function is just shown.
    if (!unknown || inputs.FunctionIndex >= 0) {
        SayText(error);
        return false;
    }
    const char* advice = qv::res::LoadString(qv::str::MayEitherComputeRespect);
    // Either answer ends this run with false. After OK the user defines the name and has to start
    // the computation again; otherwise PageStop marks the run as stopped.
    if (Say(qv::str::ComputationUnknownName, 0x2021, error.c_str(), advice ? advice : "") == IDOK) {
        Ready = true;
        EditVariables(*unknown);
    } else {
        PageStop = true;
    }
    return false;
}

// Names the point by the variable's present value, so it must be called before the variable moves
// on. A variable that no longer exists is shown as a question mark.
void TRootFinderPage::ReportPointError(const std::string& name) {
    Parser* parser = GetParser();
    ::Variable* variable = StepVariable.Get();
    std::string value = variable ? variable->GetVarValueStr(Precision, false) : std::string("?");
    std::string error = parser->GetLastError();
    parser->ClearLastError();
    Play("Error.wav");
    Say(qv::str::ComputationFunctionError, 0x2030, name.c_str(), value.c_str(), error.c_str());
}

// The root search.

bool TRootFinderPage::RunRealComputation(bool search,
                                         const std::function<bool(const std::string&)>& run) {
    // The frame shared by the root search and the graph table: inputs, recording, lock, the run
    // itself, then the undoing of each in turn. Past this check, EndComputation is reached on each
    // path, so the code below must not return early.
    Parser* parser = GetParser();
    if (!Ready || !parser)
        return false;
    BeginComputation(RealSets);
    // Cleared here because PrepareRun sets it only when the recording succeeds; an earlier run's
    // branch must not carry over.
    TwoValued = false;
    bool result = false;
    TRealInputs inputs;
    if (TakeRealInputs(inputs, search)) {
        // Accepted inputs already count as success, and the result stays true when PrepareRun
        // fails. A caller that needs values must also look at the tables, as BNClickedGraphAnswer
        // does with TableX.
        result = true;
        bool hidden = false;
        if (PrepareRun(inputs)) {
            qv::engine::ComputationLock lock(*parser);
            lock.Variable(inputs.Variable);
            lock.FunctionsOf(Equation.Index());
            if (!PageStop) {
                HideControls(true);
                hidden = true;
                Gauge->SetValue(0);
                result = run(inputs.Variable);
                if (result)
                    Play(PageStop ? "Delete.wav" : "QClick.wav");
            }
            // Released by hand because the lock's destructor would run only at the end of the
            // block, after the equation it was given had been deleted.
            lock.Release();
            Equation.Delete();
        }
        // Stands outside the block above, since PrepareRun can assign the variable and then fail
        // to record the expression.
        RestoreVariable(StepVariable);
        if (!PageStop) {
            Gauge->SetValue(100);
            Status->SetText("");
        }
        if (hidden)
            HideControls(false);
        PumpWaitingMessages();
    }
    EndComputation();
    return result;
}

void TRootFinderPage::ComputeRealRoots() {
    // InsertRootValues returns true for an error, so its result is turned round to mean success.
    RunRealComputation(true, [this](const std::string& name) { return !InsertRootValues(name); });
}

// Roots are compared as listed texts, so two that read the same at the page's precision count as
// one. This drops a root met twice, such as 1 as the end of the step 0 to 1 and the start of 1 to
// 2, or one that both passes find.
bool TRootFinderPage::RootFound(const std::string& text) const {
    for (int row = 0, count = Results->GetItemCount(); row < count; ++row)
        if (Results->GetItemText(row, 0) == text)
            return true;
    return false;
}

// Needs the equation to be still recorded and the parser to exist; InsertRootValues has checked
// the parser before it calls this.
long double TRootFinderPage::SupportedRoot(const std::string& name, long double root,
                                           long double width) {
    // The search stops where the function's rounding noise changes sign: only the digits
    // that every point of the root's bounds shares are kept, and listed, compared and
    // inserted as the root.
    Parser::RootBounds bounds;
    GetParser()->BoundRoot(Equation.Index(), name.c_str(), root, width, bounds);
    return RoundWithinBounds(bounds.low, bounds.high);
}

// Returns true when an error was reported, the opposite of InsertFunValues. A stopped search is no
// error, and the roots found until then stay listed.
bool TRootFinderPage::InsertRootValues(const std::string& name) {
    Parser* parser = GetParser();
    ::Variable* document = StepVariable.Get();
    if (!parser || !document)
        return false;
    // The steps are walked on a copy: the document's variable only takes the values the
    // engine evaluates at.
    ::Variable steps(document);
    const long points = steps.points;
    const double step = 100.0 / points;
    bool error = false;
    // Walks the intervals between neighbouring points, one fewer than the points: 5 points from 0
    // to 4 give 0 to 1 up to 3 to 4, and the loop ends when c is 4. The reset at its start lets
    // the second pass begin again at the low end.
    auto pass = [&] {
        steps.ResetIncrement();
        long c = 0;
        do {
            ++c;
            const long double a = steps.value.re;
            const long double b = steps.Point(steps.index + 1).re;
            long double root = 0;
            bool found = parser->Root(Equation.Index(), name.c_str(), a, b, rootTolerance,
                                      rootIterations, root, true);
            if (parser->IsAnError()) {
                ReportPointError(name);
                error = true;
            } else if (found && !PageStop &&
                       !RootFound(AnswerText(root = SupportedRoot(name, root, b - a)))) {
                // The condition above has already replaced root by its supported digits, so the
                // function is evaluated at the very number that is listed.
                if (::Variable* variable = StepVariable.Get())
                    variable->value = {static_cast<double>(root), 0};
                // A point is listed only where the function is real: an imaginary part of 5e-11 is
                // let through, while one of 2e-10 drops the point without a message.
                Complex f = parser->solve_equation(Equation.Index(), false, true, false);
                if (parser->IsAnError()) {
                    ReportPointError(name);
                    error = true;
                } else if (std::fabs(f.im) < imaginaryLimit) {
                    AppendRow(AnswerText(root));
                    RealRoots.push_back(static_cast<double>(root));
                    FunValues.push_back(f.re);
                    InsertAnswer(AnswerText(f.re), Results->GetItemCount() - 1, 1);
                    const int count = static_cast<int>(RealRoots.size());
                    Status->SetText("Searching for real root values - " + std::to_string(count) +
                                    " real roots found");
                    SetGroupText(count);
                    AnswerPresent = true;
                }
            }
            SetProgressBar(static_cast<int>(points), step, c == 1);
        } while (!error && !PageStop && c < points - 1 && steps.Increment());
    };
    Gauge->SetValue(0);
    Status->SetText("Searching for root values");
    pass();
    // The negative branch of a square root: searched only after a whole first pass.
    if (TwoValued && !error && !PageStop) {
        // The switch belongs to the parser and would change later evaluations if it stayed on. The
        // pass has no early return, so the reset is also reached after an error or a stop.
        parser->set_neg_sqrt(true);
        pass();
        parser->set_neg_sqrt(false);
    }
    if (RealRoots.empty())
        SetGroupText(0);
    if (!PageStop && !error) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    PumpWaitingMessages();
    return error;
}

// The function table of Graph F(x).

bool TRootFinderPage::ComputeGraphValues() {
    // The variable column comes first because InsertFunValues fills rows and pairs values that
    // InsertVarValues has laid down. A stopped run counts as success here, so a partial table can
    // still be graphed.
    return RunRealComputation(false, [this](const std::string& name) {
        if (TableX.empty())
            InsertVarValues();
        return PageStop || !FunValues.empty() || InsertFunValues(name);
    });
}

void TRootFinderPage::InsertVarValues() {
    ::Variable* variable = StepVariable.Get();
    if (!variable)
        return;
    Status->SetText("Computing the variable values");
    const long points = variable->points;
    const double step = 100.0 / points;
    auto add = [&](bool first) {
        TableX.push_back(variable->value.re);
        AnswerPresent = true;
        AppendRow(AnswerText(variable->value));
        FollowInVarList();
        SetProgressBar(static_cast<int>(points), step, first);
        // The pointer is fetched anew after each row and both loops test it, so a variable that
        // has gone ends the table.
        variable = StepVariable.Get();
    };
    variable->ResetIncrement();
    bool first = true;
    do {
        add(first);
        first = false;
    } while (variable && !PageStop && variable->Increment());
    // The negative branch walks back from the point below the high limit.
    if (TwoValued && variable && !PageStop && variable->Decrement()) {
        // With 5 points from 0 to 4 the first walk lists 0, 1, 2, 3, 4 and this one 3, 2, 1, 0.
        // That makes 2 * 5 - 1 = 9 rows, as the high limit is not repeated.
        do
            add(false);
        while (variable && !PageStop && Results->GetItemCount() < 2 * points - 1 &&
               variable->Decrement());
    }
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    PumpWaitingMessages();
}

bool TRootFinderPage::InsertFunValues(const std::string& name) {
    Parser* parser = GetParser();
    ::Variable* variable = StepVariable.Get();
    if (!parser || !variable)
        return true;
    Status->SetText("Computing the function values");
    const long points = variable->points;
    const double step = 100.0 / points;
    const double zero = parser->zero_threshold();
    // Counts on through both passes, so the negative branch continues in the rows that the walk
    // back of InsertVarValues added.
    int row = 0;
    std::size_t removed = 0;
    bool error = false;
    auto compute = [&] {
        Complex f = parser->solve_equation(Equation.Index(), false, true, false);
        if (parser->IsAnError()) {
            ReportPointError(name);
            error = true;
            return;
        }
        const double imaginary = std::fabs(f.im);
        // The two flags choose the question that BNClickedGraphAnswer asks. If the parser's
        // threshold is below 1e-12, an imaginary part of 1e-12 sets only the first and the point
        // stays; one of 1e-9 sets both and the point leaves the graph.
        ImaginarySeen = ImaginarySeen || (imaginary > 1e-14 && imaginary > zero);
        ImaginaryLarge = ImaginaryLarge || imaginary > imaginaryLimit;
        InsertAnswer(AnswerText(f), row, 1);
        // Earlier removals shift the index: if rows 1 and 3 are complex, row 1 erases TableX[1],
        // and row 3 is then found at 3 - 1 = 2.
        if (imaginary <= imaginaryLimit) {
            FunValues.push_back(f.re);
        } else if (std::size_t at = row - removed; at < TableX.size()) {
            // The point keeps its row but leaves the graph: the arrays stay paired.
            TableX.erase(TableX.begin() + static_cast<std::ptrdiff_t>(at));
            ++removed;
        }
        AnswerPresent = true;
        FollowInVarList();
        SetProgressBar(static_cast<int>(points), step, row == 0);
        ++row;
        variable = StepVariable.Get();
    };
    // The walk has to repeat that of InsertVarValues step for step, since only the row number ties
    // a value to its x.
    variable->ResetIncrement();
    do
        compute();
    while (!error && variable && !PageStop && variable->Increment());
    if (TwoValued && !error && !PageStop && variable && variable->Decrement()) {
        parser->set_neg_sqrt(true);
        do
            compute();
        while (!error && variable && !PageStop && row < 2 * points - 1 && variable->Decrement());
        parser->set_neg_sqrt(false);
    }
    if (!PageStop && !error) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    PumpWaitingMessages();
    return !error;
}
