// TWindowGuard: a pointer to a window object that turns null when the object is deleted,
// as QPointer does for a QObject. A loop over windows that can run a modal step (a
// question, a save with its progress box) holds these and asks each one again after the
// step: the step may have let other commands in that closed and deleted some of them.
#pragma once

#include <QPointer>

#include <vector>

class QObject;
class TWindow;

class TWindowGuard {
public:
    TWindowGuard() = default;
    explicit TWindowGuard(TWindow* window);

    // The window, or null once it was deleted.
    TWindow* Get() const { return Token ? Window : nullptr; }

private:
    TWindow* Window = nullptr;
    QPointer<QObject> Token;
};

// Guards for each of the windows, in their order.
template <typename Window> std::vector<TWindowGuard> GuardAll(const std::vector<Window*>& windows) {
    return std::vector<TWindowGuard>(windows.begin(), windows.end());
}
