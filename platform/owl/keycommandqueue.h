// The commands of the program's own keys (File Open, Print, a document's graph, ...) run
// after the key, not inside it. Qt delivers a key in steps (the shortcut check, then the
// press) and between them holds a plain pointer to the window the key is aimed at; a
// command that runs a loop (a dialog, a box) inside the first step lets the window manager
// close that window, and Qt would then go on with a freed window. So a key's command waits
// in this queue and runs once control is back in the event loop. The keys typed after it,
// already waiting, must not overtake it: while a command waits, they are held, and so is
// any key behind held ones, and a key that comes for a window that has closed (it had the
// keyboard when the key was typed). They are delivered again, in their order, with no time
// bound: into the window that the command opened once it is shown, and what is left after it
// closes (or after a command that opened none) to the window that has the keyboard then,
// once one has it. A key that comes for another window while a window that has opened (a
// sheet, a manager, Find, a box, modal or not) is on its way to the keyboard goes straight
// into that one (openingwindow.h). A command whose turn comes while a box or a menu is open
// waits until it is answered.
#pragma once

#include "platform/owl/heldkey.h"

#include <QObject>

#include <deque>
#include <functional>

class QEvent;

class TKeyCommandQueue {
public:
    TKeyCommandQueue() = default;
    TKeyCommandQueue(const TKeyCommandQueue&) = delete;
    TKeyCommandQueue& operator=(const TKeyCommandQueue&) = delete;

    // Queues `command` of the key `key` (a Qt key code) being delivered; the rest of that
    // key (its press and release) goes on as usual.
    void Post(int key, std::function<void()> command);
    // For an event that arrives from the event loop or from the window system (not one
    // sent from inside another key's delivery): true when it is a key held (behind a waiting
    // command, behind held keys, for a closed window) or handed to the window on its way to
    // the keyboard, or the shortcut check of one, which must then not be delivered now.
    bool Holds(QObject* receiver, QEvent* event);
    // True while a command waits to run.
    bool IsWaiting() const { return !Commands.empty(); }
    // Holds the keys that come from the event loop, as behind a waiting command, until as
    // many ReleaseKeys: for a step of the program's own whose end the keys typed meanwhile
    // are meant for (the opening of the first document at start-up, before its editor is
    // there). A hold of input that shows its own notice (inputhold.h) takes them while it
    // lives. Once released, the held keys go where the focus is then.
    void HoldKeys() { ++Holding; }
    void ReleaseKeys();

private:
    void Schedule();
    void LookAgainSoon();
    void Run();
    // No hold from HoldKeys.
    bool KeysMayGo() const { return Holding == 0; }
    // Whether the posted key's own press or release passes: it is that of the key whose
    // command was posted (the rest of that key goes on as usual), once each.
    bool PassesAsPosted(const QEvent& event);
    // Where a held key goes now: null while no window of the program has the keyboard.
    static QObject* ReceiverNow(const THeldKey& held);
    // Looks again once a window of the program gets the keyboard.
    void WatchFocus();
    // While a command runs: hands the held keys to the dialog or box it opened, once open.
    void WatchForModalStep();
    void HandOverToModalStep();
    // Delivers the key to `receiver`, else to where it goes now; false when no window
    // takes it yet (it must wait).
    bool Deliver(const THeldKey& held, QObject* receiver);

    std::deque<std::function<void()>> Commands;
    std::deque<THeldKey> Held;
    // The key whose command was posted: its own press (when the command was posted from
    // its shortcut check) and its release are still to pass.
    int PostedKey = 0;
    bool PostedPressToPass = false;
    bool PostedReleaseToPass = false;
    bool Scheduled = false; // a run is queued in the event loop
    bool Running = false;
    bool Watching = false;     // a look for the running command's dialog is queued
    bool LookingAgain = false; // a later run is queued
    bool Delivering = false;   // a held key is being delivered again
    int Holding = 0;           // HoldKeys without their ReleaseKeys yet
    bool WatchingFocus = false;
    QObject Context; // the queued runs go with the queue
};
