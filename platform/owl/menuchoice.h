// A command chosen in a menu runs once the menu has closed.
#pragma once

#include <functional>

class TWindow;

// Routes command `id` from the window that `target` gives once control is back in the
// event loop (null there: the command is dropped). It runs even when the menu that offered
// it has gone meanwhile: a window made current in between merges menus of its own. A
// choice made with a key waits in the queue of key commands (keycommandqueue.h), with the
// keys typed after it behind it.
void PostMenuChoice(std::function<TWindow*()> target, int id);
