#include "platform/owl/modaltypeahead.h"

#include "platform/owl/openingwindow.h"
#include "platform/owl/waitingkeyevents.h"
#include "platform/owl/xeventkind.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// How often waiting keys look whether the window with the keyboard takes keys now.
constexpr int lookAgainMs = 20;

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

// Whether `id` names a window of the program that exists now (and is shown, when asked).
bool IsWindowOfProgram(xcb_window_t id, bool shown) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [id, shown](const QWindow* window) {
        return window->handle() && window->winId() == id && (!shown || window->isVisible());
    });
}

bool isPress(const TWaitingKeyEvents::TEvent& event) {
    return XEventKind(event[0]) == XCB_KEY_PRESS;
}

// The window a key event reaches: the one with the keyboard, else the one it names. A menu
// that has just closed may still count as the window with the keyboard (its command opens a
// dialog): the keys typed behind its letter reach the window they name, under the dialog. A
// key may name a window of the program within another (the keyboard was passed to the main
// window while it holds a native window of its own): it reaches the top-level window that
// holds it, which a dialog blocks as a whole. Taken for no window, such keys were dropped
// by Qt unseen (Esc and a line typed into a dialog chosen from a menu, once the help window
// had been shown: the Esc or some of the line was lost).
const QWindow* Receiver(xcb_window_t named) {
    if (const QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
        return focus;
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == named) {
            while (const QWindow* holder = window->parent())
                window = holder;
            return window;
        }
    return nullptr;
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
        const int kind = XEventKind(event->response_type);
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        auto* fields = static_cast<xcb_key_press_event_t*>(message);
        const bool sentAgain = (event->response_type & sentByAProgram) != 0;
        // No window of the program takes keys now for a key that names a window gone since.
        bool forNoWindowYet = false;
        if (!IsWindowOfProgram(fields->event, sentAgain)) {
            if (const QWindow* now = WindowTakingKeysNow()) {
                // Typed into a window that has been deleted since (a question that a key
                // before it answered): Qt would drop it, as it finds no window by that name.
                // It is meant for the window that takes the keyboard after that one, so it
                // is aimed there, as the window system would have sent it a moment later.
                // So is a key sent again to a window that a key before it has hidden since:
                // Qt drops it too.
                fields->event = static_cast<xcb_window_t>(now->winId());
                fields->child = XCB_NONE;
            } else {
                // Nor is there a window to aim it at: the one it names went and the next
                // one is not shown yet (Esc in Print Preview closed it, and the main window
                // shows again only after; the menu that chose Print Preview went, and the
                // preview is not shown yet). It waits, as keys for an opening dialog do, and
                // goes to the window that has the keyboard next.
                forNoWindowYet = true;
            }
        }
        TWaitingKeyEvents::TEvent key;
        std::memcpy(key.data(), message, key.size());
        const bool kept =
            Waiting.Keep(key, sentAgain, forNoWindowYet || MustWait(Receiver(fields->event)));
        if (!Waiting.Empty() && !LookAgain.isActive())
            LookAgain.start();
        return kept;
    }

private:
    // Keys wait only while the dialog in front is on its way to the keyboard: those that
    // reach a window it blocks after that were typed there on purpose (the user put the
    // keyboard back under the dialog), and Qt drops them as it always does.
    static bool MustWait(const QWindow* window) {
        const QWidget* opening = OpeningWindow();
        return opening && DialogBlocks(window) && !DialogBlocks(opening->windowHandle());
    }

    void SendAgain() {
        // Keys sent again come back behind any that the server had on its way already: the
        // next ones go once they are back.
        if (Waiting.OnTheirWayBack() > 0)
            return;
        // The window with the keyboard, shown: one that the program has just hidden counts
        // as having it until the X server says otherwise, and keys sent to it are lost.
        const QWindow* to = QGuiApplication::focusWindow();
        if (!to || !to->isVisible() || MustWait(to))
            return; // the keyboard is on its way to a window of the program
        if (DialogBlocks(to)) {
            // The keyboard is under a dialog that has had it: the keys go where the keyboard
            // is, which takes none now. Each is refused aloud rather than kept for later.
            for (const TWaitingKeyEvents::TEvent& key : Waiting.Discard())
                if (isPress(key))
                    QApplication::beep();
            LookAgain.stop();
            return;
        }
        // Sent checked, so that a window gone meanwhile is known now: its keys then never
        // come back, and the keys behind them must not wait for them.
        const auto keys = Waiting.Release(false);
        std::vector<xcb_void_cookie_t> sent;
        sent.reserve(keys.size());
        for (TWaitingKeyEvents::TEvent key : keys) {
            xcb_key_press_event_t fields;
            std::memcpy(&fields, key.data(), sizeof fields);
            fields.response_type &= static_cast<std::uint8_t>(~sentByAProgram);
            fields.event = static_cast<xcb_window_t>(to->winId());
            fields.child = XCB_NONE;
            // With no event mask the server hands the event to the program that made the
            // window: this one.
            sent.push_back(xcb_send_event_checked(Connection, 0, fields.event,
                                                  XCB_EVENT_MASK_NO_EVENT,
                                                  reinterpret_cast<const char*>(&fields)));
        }
        bool lost = false;
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (xcb_generic_error_t* error = xcb_request_check(Connection, sent[i])) {
                // The window went before the server delivered it: it reached no window.
                std::free(error);
                lost = true;
                if (isPress(keys[i]))
                    QApplication::beep();
            }
        // Those sent before the window went come back as keys of their own.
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
