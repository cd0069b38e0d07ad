#include "platform/owl/windowmanageranswer.h"

#include "platform/owl/xeventkind.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <utility>

namespace {

// Questions asked in a row before the answer counts (see windowmanageranswer.h).
constexpr int questionsInARow = 2;

class TWindowManagerAnswers : public QObject, public QAbstractNativeEventFilter {
public:
    TWindowManagerAnswers(QApplication& app, xcb_connection_t* connection,
                          std::function<void(QWindow&)> keyboardLeftElsewhere)
        : QObject(&app), Connection(connection),
          KeyboardLeftElsewhere(std::move(keyboardLeftElsewhere)) {}

    void Ask(QWindow& window) {
        Asked = &window;
        AskedId = static_cast<xcb_window_t>(window.winId());
        Answers = 0;
        AskAgain();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!Asked || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (XEventKind(event->response_type)) {
        case XCB_FOCUS_IN:
            // The keyboard came to it: Qt tells the program so in its turn.
            if (const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
                focus->event == AskedId && focus->detail != XCB_NOTIFY_DETAIL_POINTER)
                Asked = nullptr;
            break;
        case XCB_CONFIGURE_NOTIFY:
            // News of the window sent after the server took the question: its answer, or
            // news the window manager sent after it had the question on its way.
            if (const auto* news = static_cast<const xcb_configure_notify_event_t*>(message);
                news->window == AskedId &&
                static_cast<std::int32_t>(event->full_sequence - Question) >= 0)
                Answered();
            break;
        default:
            break;
        }
        return false; // Qt handles the news as always
    }

private:
    void AskAgain() {
        // The program's windows have no border: a request to keep it at none changes nothing.
        const std::uint32_t noBorder = 0;
        Question =
            xcb_configure_window(Connection, AskedId, XCB_CONFIG_WINDOW_BORDER_WIDTH, &noBorder)
                .sequence;
        xcb_flush(Connection);
    }

    void Answered() {
        if (++Answers < questionsInARow) {
            AskAgain();
            return;
        }
        const QPointer<QWindow> window = Asked;
        Asked = nullptr;
        if (window && QGuiApplication::focusWindow() != window)
            KeyboardLeftElsewhere(*window);
    }

    xcb_connection_t* Connection;
    std::function<void(QWindow&)> KeyboardLeftElsewhere;
    QPointer<QWindow> Asked;
    xcb_window_t AskedId = XCB_NONE;
    std::uint32_t Question = 0; // the sequence number of the request last asked
    int Answers = 0;
};

QPointer<TWindowManagerAnswers> answers;

} // namespace

void WatchWindowManagerAnswers(QApplication& app,
                               std::function<void(QWindow&)> keyboardLeftElsewhere) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (answers || !x11 || !x11->connection())
        return;
    answers = new TWindowManagerAnswers(app, x11->connection(), std::move(keyboardLeftElsewhere));
    app.installNativeEventFilter(answers);
}

void AskWindowManagerAbout(QWindow& window) {
    if (answers && window.handle())
        answers->Ask(window);
}
