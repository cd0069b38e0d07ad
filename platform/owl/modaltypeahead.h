// Keys typed ahead into a dialog that is opening. The X server sends a key to the window
// that has the keyboard; a dialog that opens gets the keyboard only once the window manager
// has shown it, and the keys typed in between (Ctrl+O and a file name, typed at once) reach
// the window under it, which the dialog blocks, and Qt drops them unseen. So such keys wait
// (waitingkeyevents.h) and are sent again, in their order, to the window that has the
// keyboard once it takes keys: the dialog once it has the keyboard, or the window under it
// again if it closed first. They wait while the dialog is the window on its way to the
// keyboard (openingwindow.h), however long that takes, and while no window of the program
// has the keyboard. A key typed into a window the dialog blocks after the wait for it ended
// is dropped, as Qt has it (the user put the keyboard there), and the keys still waiting
// then, which no window takes, are refused with a beep each, never kept for later. The
// keys that a key command holds until its dialog is open go the program's own way
// (keycommandqueue.h); those of a window that is not modal too (openingwindow.h).
#pragma once

class QApplication;

// Starts watching the keys of the X display the program runs on; on another platform
// (the tests' offscreen one) it does nothing.
void KeepKeysTypedAheadOfDialogs(QApplication& app);
