// A command chosen in a menu runs once the menu has closed.
#pragma once

#include <functional>

class TWindow;

// Routes command `id` from the window that `target` gives once control is back in the
// event loop (null there: the command is dropped). It runs even when the menu that offered
// it has gone meanwhile: a window made current in between merges menus of its own.
void PostMenuChoice(std::function<TWindow*()> target, int id);
