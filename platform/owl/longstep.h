// A long step that pumps waiting messages again and again (a simulation that plays its
// frames until it is stopped). Between its pumps only its own code runs, and that code
// began before anything its pumps made, so a window made and closed after the step began
// is freed at the end of the step's next pump instead of when the step ends, unless the
// step holds it. A pump that something begun inside the step runs (a command's box, a
// nested computation) frees nothing more than before: the code that began it may still
// use what it made.
#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

class QObject;
class TWindow;

class TLongStep {
public:
    TLongStep();
    ~TLongStep();
    TLongStep(const TLongStep&) = delete;
    TLongStep& operator=(const TLongStep&) = delete;

    // Keeps the window from being freed before the step ends, for code of the step that
    // uses it between pumps.
    void Hold(TWindow* window);

    // Whether the step holds the object: a window's life token or its widget.
    bool Holds(const QObject* object) const;
    // Whether the code running now is the step's own: nothing that began inside the step
    // (a pump, a modal step, an input event's delivery) is still running.
    bool RunsItsOwnCode() const;
    std::uint64_t BegunAt() const { return Begun; }

private:
    std::uint64_t Begun;
    int PumpingDepth;
    int ModalDepth;
    int InputDepth;
    std::vector<QPointer<const QObject>> Held;
};

// For the end of a pump call: frees what the innermost long step's pumps made and closed
// when the call was the step's own (see above).
void DeleteWaitingMadeInLongStep();
