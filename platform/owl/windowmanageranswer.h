// What the window manager did about a window of the program that it was asked to show or
// bring forward. It gives that window the keyboard, or declines to (a rule of the user's,
// a guard against windows that take the keyboard unasked), and when it declines it sends
// nothing at all: the keyboard stays where it was. What it did is known once it has dealt
// with all it was sent before a question of the program's, which it answers in its turn: a
// request to configure the window as it is, which a window manager answers with the news of
// the window's unchanged geometry (a client that asks for no change is told so). The X
// server hands the window manager the program's requests in their order and hands the
// program its news in theirs, so a hand-over of the keyboard to the window that the window
// manager made while showing it comes to the program before the answer, however slow the
// machine or the window manager: load delays both alike. The question is asked twice in a
// row, so that news of the window's geometry that the window manager sent on its own while
// still showing the window is not taken for its answer.
#pragma once

#include <functional>

class QApplication;
class QWindow;

// Starts watching the answers, on the X window system; elsewhere nothing is ever asked.
// `keyboardLeftElsewhere` is called with a window asked about once the window manager has
// answered and the keyboard has not come to that window meanwhile.
void WatchWindowManagerAnswers(QApplication& app,
                               std::function<void(QWindow&)> keyboardLeftElsewhere);
// Asks about `window`, which the window manager has shown, or has been asked to bring
// forward, by now. A question about another window asked meanwhile replaces it.
void AskWindowManagerAbout(QWindow& window);
