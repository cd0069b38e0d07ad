/*
 * Pairs a window's address with its life token; null gets neither.
 */
#include "platform/owl/windowguard.h"

#include "platform/owl/window.h"

TWindowGuard::TWindowGuard(TWindow* window)
    : Window(window), Token(window ? window->GetLifeToken() : nullptr) {}
