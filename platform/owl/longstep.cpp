#include "platform/owl/longstep.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/pumpstate.h"
#include "platform/owl/window.h"

#include <QWidget>

#include <algorithm>

namespace {

// The steps running now, the innermost last: each lives on the stack inside the one before.
std::vector<const TLongStep*> runningSteps;

} // namespace

TLongStep::TLongStep()
    : Begun(LastMadeMark()), PumpingDepth(::PumpingDepth()), ModalDepth(::ModalDepth()),
      InputDepth(InputDeliveryDepth()) {
    runningSteps.push_back(this);
}

TLongStep::~TLongStep() {
    runningSteps.pop_back();
}

void TLongStep::Hold(TWindow* window) {
    if (!window)
        return;
    Held.emplace_back(window->GetLifeToken());
    if (QWidget* widget = window->GetHandle())
        Held.emplace_back(widget);
}

bool TLongStep::Holds(const QObject* object) const {
    return std::any_of(Held.begin(), Held.end(),
                       [object](const QPointer<const QObject>& held) { return held == object; });
}

bool TLongStep::RunsItsOwnCode() const {
    return ::PumpingDepth() == PumpingDepth && ::ModalDepth() == ModalDepth &&
           InputDeliveryDepth() == InputDepth;
}

void DeleteWaitingMadeInLongStep() {
    if (runningSteps.empty() || !runningSteps.back()->RunsItsOwnCode())
        return;
    // An outer step began before the inner one and holds only what existed then, but a
    // window it holds is spared all the same.
    DeleteWaitingMadeSince(runningSteps.back()->BegunAt(), [](const QObject* object) {
        return std::any_of(runningSteps.begin(), runningSteps.end(),
                           [object](const TLongStep* step) { return step->Holds(object); });
    });
}
