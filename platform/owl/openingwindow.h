// The window that has just opened and is on its way to the keyboard. A key that opens a
// window (a tool sheet, a manager, Find, a box, a file dialog) is followed at once by the
// keys typed ahead for that window, but the X server sends keys to the window that has the
// keyboard, and the window manager hands it to the new window only a moment after it is
// shown: until then the keys reach the window under it (the worksheet, which would take a
// name or an Esc meant for the window in front). So from the moment a window that takes the
// keyboard is shown until it first has it, keys meant for another window of the program
// wait, modal or not, and then reach it in their order as typed keys do (its field that has
// the focus completes a name as it is typed): those that Qt delivers and those behind the
// command that opened it in the queue of key commands (keycommandqueue.h); those that Qt
// would drop because a modal window blocks their window, at the window system
// (modaltypeahead.h). No clock bounds the wait: however long the window manager takes (a
// loaded machine, a window manager that is stopped for seconds), the keys wait for the
// window they were typed for. The wait ends when that window has the keyboard, when it is
// hidden, when the user clicks into another window of the program, when the keyboard goes
// to a third window of the program (the user chose another one with the window manager: a
// click on its title bar, Alt+Tab), or when the window manager, having shown the window,
// has answered a question asked after it and left the keyboard where it was (it declines
// to give this window the keyboard: windowmanageranswer.h); the keys then go where the
// caret is. The window the keyboard was on when the new one opened getting it back does not
// end it, as the window manager and Qt may hand it back there on their way to the new
// window.
#pragma once

class QApplication;
class QEvent;
class QObject;
class QWidget;
class QWindow;

// Starts watching which window has the keyboard, on the X window system (elsewhere, as on
// the tests' offscreen one, no window manager hands it over and no window is opening).
void WatchOpeningWindows(QApplication& app);
// Notes an event that the application delivers: a window that takes the keyboard, shown
// by the program, is the opening window from now on; a click into another window of the
// program that is not blocked ends the wait for it (the user chose where to type).
void NoteOpeningWindow(const QObject* receiver, const QEvent* event);
// Notes that the program brings `window`, already shown, in front of the others to take
// the keyboard: it is on its way to the keyboard from now on, as a window shown now is.
void NoteWindowComingForward(QWidget& window);

// Called once `window` has taken its close and is about to be hidden: while it has the
// keyboard, the keyboard goes to the window of the program that had it before (or the one
// `window` belongs to) at once. Left to the X server, it would go to no window when `window`
// is unmapped until the window manager hands it on, and keys typed meanwhile (a line typed
// straight after the Esc that closes a question) would reach no program. It has the
// keyboard when the program counts it as having it, and also when the X server has it
// there while the program does not know yet (a pop-up of its own, the list of candidates
// that the Return closing the Open dialog hides, has just given it back; the window manager
// has given it the keyboard just now).
void PassKeyboardOnFromClosingWindow(QWidget& window);

// True from the moment a closing window has passed the keyboard on (above) until the
// program learns from the X server that the next window has it. Keys come meanwhile that
// the server sent before that news: the keys typed ahead for the closing window that the
// program sent it again (modaltypeahead.h) and that come back once a key before them has
// closed it. No window counts as having the keyboard then, and a key command (Ctrl+S) would
// find no window to act in; such keys wait for the news, which is on its way.
bool KeyboardOnItsWay();

// The window of the program that takes keys from the X server now: the one with the
// keyboard, else the one that had it last and is still shown (the keyboard is on its way
// back to it), else null. Null too while the window with the keyboard is hidden: Qt counts
// a window that the program has just hidden as the one with the keyboard until the X
// server says otherwise, and keys aimed at it would be dropped. For a key that names a
// window of the program that is gone (it closed and was deleted after the key was typed
// into it): Qt would drop such a key unseen.
QWindow* WindowTakingKeysNow();

// The window opened last while it is shown and the wait for it has not ended (above); else
// null.
QWidget* OpeningWindow();
// The widget of `window` that takes its keys now: a pop-up of the program's that is open
// (a completer's list), else the widget that has or will have the focus in it, else the
// window itself.
QWidget* KeyReceiverIn(QWidget& window);
// Where a key typed ahead goes now: into the opening window; else into the menu that is
// open; else to the focus widget, or into the modal window in front when the focus is in a
// window it blocks (null when no window of the program has the focus, or the one that had
// it has just closed and the keyboard is on its way to the next).
QWidget* TypedAheadKeyReceiver();

// The top-level widget that an event for `receiver` reaches: a widget's window, or the
// widget of a window of the window system (Qt hands a key to the window first); else null.
const QWidget* TopLevelOf(const QObject* receiver);

// Whether a key headed for `receiver` is meant for the opening window instead: one is on
// its way to the keyboard and `receiver` is in another window (not a pop-up, nor under a
// modal window that the opening one is not part of). Such a key waits until the opening
// window has the keyboard (keycommandqueue.h).
bool HeadedPastOpeningWindow(const QObject* receiver);
// Whether a key headed for `receiver` from the X server is headed for a window of the
// program that has closed since the key was typed (it had the keyboard then): such a key is
// meant for the window that takes the keyboard next, and waits for it (keycommandqueue.h).
bool HeadedForClosedWindow(const QObject* receiver);
