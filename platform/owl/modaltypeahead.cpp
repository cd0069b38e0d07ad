#include "platform/owl/modaltypeahead.h"

#include "platform/owl/openingwindow.h"
#include "platform/owl/waitingkeyevents.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// How often waiting keys look whether the window with the keyboard takes keys now.
constexpr int lookAgainMs = 20;
// The X server marks an event that a program sent.
constexpr std::uint8_t sentByAProgram = 0x80;

static_assert(sizeof(xcb_key_press_event_t) == sizeof(TWaitingKeyEvents::TEvent));

// Whether Qt drops a key meant for `window` now, as a dialog in front blocks that window:
// an application-modal dialog blocks every window that is not its own, one modal to a
// window blocks that window and those it belongs to. A menu that is open takes every key.
bool DialogBlocks(const QWindow* window) {
    const QWindow* dialog = QGuiApplication::modalWindow();
    if (!dialog || !window || QApplication::activePopupWidget())
        return false;
    if (window == dialog || dialog->isAncestorOf(window))
        return false;
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return false;
    if (dialog->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow* up = window; up; up = up->parent(QWindow::IncludeTransients))
        if (up->isAncestorOf(dialog))
            return true;
    return false;
}

bool isPress(const TWaitingKeyEvents::TEvent& event) {
    return (event[0] & ~sentByAProgram) == XCB_KEY_PRESS;
}

// The window of the program that a key event names, while it is there: Qt drops a key
// for a window that has gone.
const QWindow* Named(xcb_window_t named) {
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == named)
            return window;
    return nullptr;
}

// The window a key event reaches: the one with the keyboard, else the one it names.
const QWindow* Receiver(const QWindow* named) {
    if (const QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    return named;
}

class TModalTypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    TModalTypeAhead(QApplication& app, xcb_connection_t* connection)
        : QObject(&app), Connection(connection) {
        LookAgain.setInterval(lookAgainMs);
        connect(&LookAgain, &QTimer::timeout, this, [this] { SendAgain(); });
        connect(&app, &QGuiApplication::focusWindowChanged, this, [this] { SendAgain(); });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & ~sentByAProgram;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        TWaitingKeyEvents::TEvent key;
        std::memcpy(key.data(), message, key.size());
        const auto* fields = static_cast<const xcb_key_press_event_t*>(message);
        // A key for a window that has gone (it had the keyboard when the key was typed)
        // waits for the window that gets the keyboard next.
        const QWindow* named = Named(fields->event);
        const bool kept = Waiting.Keep(key, (event->response_type & sentByAProgram) != 0,
                                       !named || MustWait(Receiver(named)));
        if (!Waiting.Empty() && !LookAgain.isActive())
            LookAgain.start();
        return kept;
    }

private:
    // Keys wait while the dialog in front is on its way to the keyboard: those that reach a
    // window it blocks once it has had the keyboard were typed there on purpose (the user
    // put the keyboard back under the dialog), and Qt drops them as it always does.
    static bool MustWait(const QWindow* window) {
        const QWidget* opening = OpeningWindow();
        return opening && DialogBlocks(window) && !DialogBlocks(opening->windowHandle());
    }

    void SendAgain() {
        // Those sent before come back first: they were sent to a window that was there, on
        // the connection they come back on.
        if (Waiting.OnTheirWayBack() > 0)
            return;
        const QWindow* to = QGuiApplication::focusWindow();
        // No window of the program has the keyboard (one closed, and the window manager has
        // not given it to the next yet), or the dialog is still on its way to it.
        if (!to || !to->isVisible() || MustWait(to))
            return;
        if (DialogBlocks(to)) {
            // The keyboard is back under a dialog that had it: the keys go where the user
            // put it, which takes none now. Each is refused aloud rather than kept for later.
            for (const TWaitingKeyEvents::TEvent& key : Waiting.Discard())
                if (isPress(key))
                    QApplication::beep();
            LookAgain.stop();
            return;
        }
        const auto keys = Waiting.Release(false);
        std::vector<xcb_void_cookie_t> cookies;
        for (TWaitingKeyEvents::TEvent key : keys) {
            xcb_key_press_event_t fields;
            std::memcpy(&fields, key.data(), sizeof fields);
            fields.response_type &= static_cast<std::uint8_t>(~sentByAProgram);
            fields.event = static_cast<xcb_window_t>(to->winId());
            fields.child = XCB_NONE;
            // With no event mask the server hands the event to the program that made the
            // window: this one.
            cookies.push_back(xcb_send_event_checked(Connection, 0, fields.event,
                                                     XCB_EVENT_MASK_NO_EVENT,
                                                     reinterpret_cast<const char*>(&fields)));
        }
        // A window that went as they were sent takes none, and none comes back: the keys
        // after them must not wait for them.
        bool lost = false;
        for (const xcb_void_cookie_t cookie : cookies)
            if (xcb_generic_error_t* error = xcb_request_check(Connection, cookie)) {
                std::free(error);
                lost = true;
            }
        if (lost)
            Waiting.ForgetOnTheirWay();
        if (Waiting.Empty())
            LookAgain.stop();
    }

    xcb_connection_t* Connection;
    TWaitingKeyEvents Waiting;
    QTimer LookAgain;
};

} // namespace

void KeepKeysTypedAheadOfDialogs(QApplication& app) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    app.installNativeEventFilter(new TModalTypeAhead(app, x11->connection()));
}
