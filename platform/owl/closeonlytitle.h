// A title bar with a close button only, for notices and modal dialogs.
#pragma once

class QWidget;

// Asks the window manager to give `window` a close button and no minimise or maximise
// button. Qt already leaves both out of the window's hints, but some window managers
// (openbox) keep them on every dialog and drop them only for a window whose first type
// names a tool bar; the window is given that type in front of its dialog type, so it stays
// a dialog to the program and to window managers that do not know the first.
void AskForCloseButtonOnly(QWidget& window);
