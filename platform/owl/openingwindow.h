// The window that has just opened and is on its way to the keyboard. A key that opens a
// window (a tool sheet, a manager, Find, a box, a file dialog) is followed at once by the
// keys typed ahead for that window, but the X server sends keys to the window that has the
// keyboard, and the window manager hands it to the new window only a moment after it is
// shown (or, when it is slow or stopped, seconds later): until then the keys reach the
// window under it (the worksheet, which would take a name or an Esc meant for the window in
// front). So from the moment a window that takes the keyboard is shown (or brought forward)
// until it first has it, a key that arrives at another window of the program is handed to
// the opening window's focus widget instead, in arrival order: those that Qt delivers at
// once (keycommandqueue.h), those that Qt would drop because a modal window blocks their
// window once it has the keyboard (modaltypeahead.h). The wait ends only on what the user
// or the window manager does, never on a clock: the window gets the keyboard, it is closed,
// or the user clicks into another window of the program or activates one (a title bar,
// Alt+Tab).
#pragma once

class QApplication;
class QEvent;
class QObject;
class QWidget;

// Starts watching which window has the keyboard where a window manager hands it over a
// moment after a window is shown: when the program talks to an X server (on a native
// Wayland session, or the tests' offscreen platform, it does nothing).
void WatchOpeningWindows(QApplication& app);
// Watches whatever the window system (the tests' offscreen one, which gives a window the
// keyboard once the loop next runs), or stops that again (`watch` false).
void WatchOpeningWindowsOnAnyWindowSystem(QApplication& app, bool watch);
// Notes an event that the application delivers: a window that takes the keyboard, shown
// by the program, is the opening window from now on; a click into another window of the
// program that is not blocked ends the wait for it (the user chose where to type).
void NoteOpeningWindow(const QObject* receiver, const QEvent* event);
// Notes that the program brings `window`, already shown, in front of the others to take
// the keyboard: it is the opening window until it has it, as one shown now.
void NoteWindowComingForward(QWidget& window);
// Called once `window` has taken its close and is about to be hidden: while it has the
// keyboard, the keyboard goes to the window of the program that had it before (or the one
// `window` belongs to) at once. Left to the X server, it would go to no window when `window`
// is unmapped until the window manager hands it on, and keys typed meanwhile (a line typed
// straight after the Esc that closes a question) would reach no program.
void PassKeyboardOnFromClosingWindow(QWidget& window);

// The window opened last while it is shown and has not had the keyboard yet; else null.
QWidget* OpeningWindow();
// The widget of `window` that takes its keys now: a pop-up of the program's that is open
// (a completer's list), else the widget that has or will have the focus in it, else the
// window itself.
QWidget* KeyReceiverIn(QWidget& window);
// Where a key typed ahead goes now: into the opening window; else into the menu that is
// open; else to the focus widget, or into the modal window in front when the focus is in a
// window it blocks (null when no shown window of the program has the focus: one closed,
// and the window manager has not given the keyboard to the next one yet).
QWidget* TypedAheadKeyReceiver();

// Whether a key headed for `receiver` is meant for the opening window instead: one is on
// its way to the keyboard and `receiver` is in another window (not a pop-up, nor under a
// modal window that the opening one is not part of).
bool HeadedPastOpeningWindow(const QObject* receiver);
// Whether a key headed for `receiver` is headed for a window of the program that has been
// closed (it had the keyboard when the key was typed): it goes to the window that takes
// the keyboard next.
bool HeadedForClosedWindow(const QObject* receiver);
