// What the calculus routines of the parser need of the program around them while they run
// on the user-interface thread: a stop request, the dispatch of waiting window messages and
// the refresh of the variables pane. The shell provides it; without one the routines run
// straight through.
#pragma once

class CalculusHooks {
public:
    virtual ~CalculusHooks() = default;
    // The user pressed Stop.
    virtual bool StopRequested() = 0;
    // Dispatches the window messages that are waiting.
    virtual void PumpWaitingMessages() = 0;
    // Refreshes the variables pane of the active document window.
    virtual void UpdateVarListWindow() = 0;
};
