// TToolPageFrame: the range row (variable, start, end, steps) that the pages computing an
// expression over a stepped variable read alike.
#include "tools/toolpageframe.h"

#include "engine/parser.h"
#include "engine/variable.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "resources/stringids.h"
#include "tools/expressiontext.h"

#include <cmath>
#include <utility>

// The checks run in order and the first failure ends the call, so a false answer can leave the
// range partly filled. Use it only after true.
bool TToolPageFrame::TakeStepRange(const std::string& expression, const std::string& variable,
                                   TEdit& start, TEdit& end, TEdit& steps, TStepRange& range) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    range.Variable = variable;
    if (variable.empty()) {
        Play("Error.wav");
        if (TComboBox* combo = GetExpressionCombo())
            combo->SetFocus();
        Say(qv::str::NotIdentifiedPrimaryVariable);
        return false;
    }
    if (!DependsOn(expression, variable)) {
        Play("Error.wav");
        Say(qv::str::NotFunctionNotComputed, 0x2030, expression.c_str(), variable.c_str());
        return false;
    }
    // AssignStepRange later writes the limits and value without testing the lock itself, so a
    // locked variable has to be turned away here.
    if (parser->is_var_locked(variable)) {
        Say(qv::str::ComputationVariableLocked, 0x2030, variable.c_str());
        return false;
    }
    // When the start is refused, the end is not evaluated, so the user gets one message at a time.
    if (!GetLimit(start, range.Low, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary) ||
        !GetLimit(end, range.High, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary))
        return false;
    if (range.Low == range.High) {
        Play("Error.wav");
        Say(qv::str::UpperLowerComputationLimits);
        return false;
    }
    // Limits typed as 5 and 1 become Low 1 and High 5. The edits keep the text as typed.
    if (range.Low > range.High)
        std::swap(range.Low, range.High);
    if (!GetLimit(steps, range.Steps, qv::str::ComputationLimitMissing,
                  qv::str::ComputationLimitsNotImaginary))
        return false;
    // A fraction of a step counts as none; a negative count is refused like no step.
    range.Steps = std::trunc(range.Steps);
    // Tested after the truncation: 0.9 has become 0 and is refused, while 2.7 passes as 2.
    if (range.Steps <= 0) {
        steps.SetFocus();
        Say(qv::str::NumberComputationStepsMust);
        return false;
    }
    return true;
}

// The three pointers must not be null, though the optionals they point to may be empty. An empty
// one leaves its edit's text alone.
void TToolPageFrame::RestoreStepRange(
    TEdit& start, TEdit& end, TEdit& steps,
    const std::array<const std::optional<std::string>*, 3>& stored, const char* defaultSteps) {
    TEdit* const edits[] = {&start, &end, &steps};
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (const std::optional<std::string>& text = *stored[i])
            edits[i]->SetText(*text);
    // Checked after the stored texts are in, so a stored step count wins over the default.
    if (qv::tools::Trim(steps.GetText()).empty())
        steps.SetText(defaultSteps);
}

// Expects a range that TakeStepRange accepted, since nothing is checked again here.
bool TToolPageFrame::AssignStepRange(qv::tools::ComputationVariable& variable,
                                     const TStepRange& range) {
    if (!TakeVariable(variable, range.Variable))
        return false;
    ::Variable* stepped = variable.Get();
    stepped->SetVarLowLimit({static_cast<double>(range.Low), 0});
    stepped->SetVarHiLimit({static_cast<double>(range.High), 0});
    stepped->SetVarNumPoints(static_cast<long>(range.Steps));
    // The value starts at Low, so the first point can be computed before any step is taken.
    stepped->value = {static_cast<double>(range.Low), 0};
    stepped->assigned = true;
    return true;
}
