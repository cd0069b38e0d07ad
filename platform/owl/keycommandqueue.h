// The commands of the program's own keys (File Open, Print, a document's graph, ...) run
// after the key, not inside it. Qt delivers a key in steps (the shortcut check, then the
// press) and between them holds a plain pointer to the window the key is aimed at; a
// command that runs a loop (a dialog, a box) inside the first step lets the window manager
// close that window, and Qt would then go on with a freed window. So a key's command waits
// in this queue and runs once control is back in the event loop. The keys typed after it,
// already waiting, must not overtake it: while a command waits, they are held. So are the
// keys that come while a window that has opened (a sheet, a manager, Find, a box, modal or
// not, whatever opened it) is on its way to the keyboard and that are meant for another
// window (openingwindow.h), and any key behind held ones. They are delivered again, in their
// order, once that window has the keyboard (however long the window manager takes): into the
// window that the command opened, and what is left after it closes (or after a command that
// opened none) to the widget that has the focus then. A command whose turn comes while a box
// or a menu is open waits until it is answered.
#pragma once

#include "platform/owl/heldkey.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

class QEvent;
class QWidget;

class TKeyCommandQueue {
public:
    TKeyCommandQueue() = default;
    TKeyCommandQueue(const TKeyCommandQueue&) = delete;
    TKeyCommandQueue& operator=(const TKeyCommandQueue&) = delete;

    // Queues `command` of the key `key` (a Qt key code) being delivered; the rest of that
    // key (its press and release) goes on as usual.
    void Post(int key, std::function<void()> command);
    // For an event that arrives from the event loop (not from inside another one's
    // delivery): true when it is a key held (behind a waiting command, for a window that is
    // opening, or behind held keys) or the shortcut check of one, which must then not be
    // delivered now.
    bool Holds(QObject* receiver, QEvent* event);
    // True while a command waits to run.
    bool IsWaiting() const { return !Commands.empty(); }
    // Holds the keys that come from the event loop, as behind a waiting command, until as
    // many ReleaseKeys: for a step of the program's own whose end the keys typed meanwhile
    // are meant for (the opening of a document, the first one at start-up before its editor
    // is there). They wait also while the step's work holds input (inputhold.h), but for
    // the keys its work window keeps (Esc, Tab) when no key waits before them, and an Esc
    // typed into that window, which stops the work whatever waits before it. A step that a
    // command begins (the opening of the file that the Open dialog names) holds also the
    // keys already held behind the command's answer: they were typed for the step's end
    // too. Once released, the held keys go where the focus is then, and when the focus is on
    // no window for the moment (the keyboard on its way back from the work window), into
    // `into`: the window the step made for them (the opened document's editor), instead of
    // the window each was typed into. A box that the step shows (a notice of the opening)
    // takes the keys typed while it is open; those typed before it wait for the step's end.
    void HoldKeys();
    void ReleaseKeys(QObject* into = nullptr);
    // Ends a hold as ReleaseKeys does, for a step that ended without what its keys were
    // meant for (an opening cancelled, or whose file failed to read): the keys held go to no
    // window, each press refused with a beep; given to the window in front, they would act
    // in another document.
    void DropKeys();

private:
    void Schedule();
    void LookAgainSoon();
    void Run();
    // No hold from HoldKeys, no window on its way to the keyboard, nor the keyboard on its
    // way from a closed window to the next (openingwindow.h), and a window to take the first
    // held key: none while the window it was typed into has closed and the next one has not
    // got the keyboard yet.
    bool KeysMayGo() const;
    // The release of a key whose press went into a window that has gone since means nothing
    // to any other window: one at the front of the held keys with no window to go to is
    // dropped, so that it does not hold up the keys behind it.
    void DropReleasesGoingNowhere();
    // A box that the step holding the keys shows: one opened since the hold began, also
    // inside a running command (a command's own box, opened before, gets the keys held
    // behind the command's key, below).
    bool StepBoxOpen() const;
    // While such a box is open, the keys held for the step wait aside and the box takes
    // those typed meanwhile; once it has closed, they are held again, in front of the keys
    // typed since.
    void SetStepKeysAsideForItsBox();
    void BringBackStepKeys();
    // Where `held` goes now (null when nowhere).
    static QObject* ReceiverNow(const THeldKey& held);
    // While a command runs: hands the held keys to the dialog or box it opened, once open.
    void WatchForModalStep();
    void HandOverToModalStep();
    // While the running command's work holds input (a long Replace All) and shows its
    // progress window: an Esc typed behind the command's key, with no key pressed before it
    // still held, goes to that window and stops the work, as one typed while the window has
    // the keyboard does (the keys after it wait for the work's end).
    void HandOverEscToWorkWindow();
    // For an Esc typed while a work's window shows: false when it goes on to `receiver`,
    // in that window; else it was sent into that window (true: not to be delivered).
    bool PassToWorkWindow(QWidget& work, QObject* receiver, QEvent* event);
    void Deliver(const THeldKey& held, QObject* receiver);

    std::deque<std::function<void()>> Commands;
    std::deque<THeldKey> Held;
    std::deque<THeldKey> KeptForStep; // the step's keys, aside while its box is open
    QPointer<QWidget> StepBox;        // the box they are aside for
    QPointer<QWidget> BoxBeforeStep;  // the box in front when the hold began: not the step's
    int PostedKey = 0;                // the key whose command waits: its own press and release pass
    bool Scheduled = false;           // a run is queued in the event loop
    bool Running = false;             // a command runs, or held keys go
    bool Watching = false;            // a look for the running command's dialog is queued
    bool LookingAgain = false;        // a later run is queued
    bool Delivering = false;          // a held key is being delivered again
    int Holding = 0;                  // HoldKeys without their ReleaseKeys yet
    int AnsweredBeforeCommand = 0;    // ModalStepsAnswered when the running command began
    QObject Context;                  // the queued runs go with the queue
};
