// A command chosen in a menu runs once the menu has closed.
#pragma once

#include <functional>

class QObject;
class TWindow;

// Routes command `id` from the window that `target` gives once control is back in the
// event loop. `menu` (the menu or menu bar that offered the command) keeps the call
// alive: a command posted by a menu that has gone is dropped.
void PostMenuChoice(QObject* menu, std::function<TWindow*()> target, int id);
