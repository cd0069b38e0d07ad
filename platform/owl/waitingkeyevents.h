// The window system's key events that wait because the window they would reach does not
// take keys now (a dialog that has just opened blocks it, and the window manager has not
// given the dialog the keyboard yet), kept in their order and sent again once the window
// with the keyboard takes keys. An event sent again comes back through the window system
// behind any event that was already on its way; those newer ones wait too, so that no key
// overtakes an older one. This is the bookkeeping alone; modaltypeahead.h feeds it.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

class TWaitingKeyEvents {
public:
    // A key event as the window system sends it (its fixed size).
    using TEvent = std::array<unsigned char, 32>;

    // For each key event that arrives: true when it is kept here (it must not be
    // delivered now). `resent`: it is marked as sent by a program, as the events sent
    // again are; `blocked`: the window that would take it does not take keys now.
    bool Keep(const TEvent& event, bool resent, bool blocked);
    // The events to send again now, oldest first, when the window with the keyboard
    // takes keys and none sent before is still on its way back; they count as on their way.
    std::vector<TEvent> Release(bool blocked);
    // Takes the events that wait out, oldest first, to be dropped: the wait for the dialog
    // is over and their window still takes no keys (the keyboard is under a dialog).
    std::vector<TEvent> Discard();
    // Forgets the events still on their way back (the window they were sent to went, and
    // the window system dropped them), so that the keys after them are not kept forever.
    void ForgetOnTheirWay();

    bool Empty() const { return Waiting.empty() && OnTheirWay == 0; }
    std::size_t OnTheirWayBack() const { return OnTheirWay; }

private:
    std::deque<TEvent> Waiting;
    std::size_t OnTheirWay = 0;
    // Events sent again that came back while their window was blocked again; they go
    // before the newer ones that wait, in the order they came back.
    std::size_t CameBackBlocked = 0;
};
