// Closing a child window that a running step may still use: a dialog that a window keeps
// for itself (a solver of its library, its find dialog) whose own code may be inside a box
// that let in the command closing it.
#pragma once

class TWindow;

// Destroys the child's window now and deletes the object once the program is back in its
// own loop (DeleteWindowLater). It leaves its parent's children at once, so that the
// parent, made again meanwhile, does not make it again with its own. Null does nothing.
void DestroyChildLater(TWindow* child);
