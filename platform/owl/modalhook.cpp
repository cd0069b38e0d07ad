/*
 * Runs modal requests through one replaceable hook and counts them as they open and end. RunModal
 * is the way in: without a hook it keeps registered tool windows hidden around the request's own
 * dialog. Nested requests share the counters and the window list.
 */
#include "platform/owl/modalhook.h"
#include "platform/owl/pumpstate.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace {

TModalHook installedHook;
int runningRequests = 0;
int answeredRequests = 0;

struct TAsideWindow {
    QPointer<QWidget> Window;
    bool Hidden = false; // hidden by the scope, to be shown again
    QRect Place;         // where its client area was
};
std::vector<TAsideWindow> asideWindows;
int asideDepth = 0;

} // namespace

TModalHook SetModalHook(TModalHook hook) {
    return std::exchange(installedHook, std::move(hook));
}

int RunModal(TModalRequest& request) {
    TNestingCount running(runningRequests);
    // Counts in a destructor, so an exception counts too; being declared after `running`, it goes
    // while the depth still includes this request.
    struct TAnswered {
        ~TAnswered() { ++answeredRequests; }
    } answered;
    if (installedHook)
        return installedHook(request);
    std::optional<TToolWindowsAside> aside;
    if (request.GetKind() != TModalRequest::Kind::PopupMenu)
        aside.emplace();
    return request.RunDefault();
}

void AddToolWindowAside(QWidget* window) {
    // Drops entries of destroyed windows, and keeps a window added twice to one entry.
    std::erase_if(asideWindows, [window](const TAsideWindow& aside) {
        return !aside.Window || aside.Window == window;
    });
    asideWindows.push_back({window, false, QRect()});
}

TToolWindowsAside::TToolWindowsAside() {
    // A nested dialog takes the depth from 1 to 2 and stops here, so the places saved by the
    // outermost scope survive.
    if (asideDepth++ > 0)
        return;
    for (TAsideWindow& aside : asideWindows) {
        aside.Hidden = aside.Window && aside.Window->isVisible();
        if (!aside.Hidden)
            continue;
        aside.Place = aside.Window->geometry();
        aside.Window->hide();
    }
}

TToolWindowsAside::~TToolWindowsAside() {
    if (--asideDepth > 0)
        return;
    for (TAsideWindow& aside : asideWindows) {
        // Windows that were already hidden before the scope stay hidden.
        if (!aside.Window || !std::exchange(aside.Hidden, false))
            continue;
        // The client area's place: a frame position would shift by the title bar.
        aside.Window->setGeometry(aside.Place);
        aside.Window->show();
        aside.Window->raise();
    }
}

bool IsModalStepOpen() {
    // The count also covers a request that a hook answers without showing a Qt window.
    return runningRequests > 0 || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}

int ModalStepsAnswered() {
    return answeredRequests;
}

int ModalDepth() {
    return runningRequests;
}
