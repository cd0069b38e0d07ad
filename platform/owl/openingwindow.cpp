#include "platform/owl/openingwindow.h"

#include "platform/owl/windowmanageranswer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

QPointer<QWidget> opening;
// The opening window once the window manager has been asked what it did about it.
QPointer<QWidget> askedAbout;
// The window that had the keyboard when the opening one was shown: its getting the keyboard
// back does not end the wait (see openingwindow.h).
QPointer<QWindow> openedOver;
// Only a window system whose window manager hands the keyboard over a moment after a
// window is shown has opening windows (X); the tests' offscreen one has no such step.
bool watching = false;
// The connection to the X server, and the program's windows that had the keyboard there,
// the latest last (the one that has it now, too).
xcb_connection_t* xConnection = nullptr;
std::vector<QPointer<QWindow>> focusHistory;
constexpr std::size_t focusHistoryLength = 8;
// The window that a closing one passed the keyboard to, until the program learns from the
// server that it has it (see KeyboardOnItsWay).
QPointer<QWindow> passedTo;

// A window that the window manager is to give the keyboard when it is shown: not a
// pop-up, a tool tip or a splash, nor one shown without taking the keyboard (the
// calculator's buttons).
bool takesKeyboard(const QWidget& window) {
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
        return false;
    default:
        break;
    }
    return !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.testAttribute(Qt::WA_DontShowOnScreen) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// A menu, a list of candidates or a tool tip: a window that takes the keyboard for a moment
// on behalf of the one under it.
bool isPopup(const QWindow& window) {
    return window.type() == Qt::Popup || window.type() == Qt::ToolTip;
}

// Whether `window` is `dialog` or a window that belongs to it.
bool belongsTo(const QWidget* window, const QWidget* dialog) {
    for (const QWidget* up = window; up; up = up->parentWidget())
        if (up == dialog)
            return true;
    return false;
}

// The first widget of `window` that Tab reaches: the one the window gives the focus to
// when it first has the keyboard and none was chosen.
QWidget* firstTabStop(QWidget& window) {
    for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain())
        if (widget->window() == &window && widget->isVisibleTo(&window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    return nullptr;
}

// Once the opening window is shown (the window manager has mapped it, or was asked to bring
// it forward before), asks the window manager what it did about it: where it has left the
// keyboard elsewhere, the wait ends (see WatchOpeningWindows).
void askOnceShown() {
    QWindow* window = opening ? opening->windowHandle() : nullptr;
    if (window && window->isExposed() && askedAbout != opening) {
        askedAbout = opening;
        AskWindowManagerAbout(*window);
    }
}

// From now on `window` is the one on its way to the keyboard, when it takes the keyboard
// and has not got it.
void beginWait(QWidget& window) {
    if (!window.isWindow() || !takesKeyboard(window) || window.isActiveWindow())
        return;
    opening = &window;
    // The window the keyboard was on: the last to have it, which is the one that has it now
    // or, between two windows (one has just closed), the one it is on its way back to. A menu
    // that has it (the one whose entry opened this window) counts for the window under it.
    openedOver = nullptr;
    for (auto it = focusHistory.rbegin(); it != focusHistory.rend() && !openedOver; ++it)
        if (*it && !isPopup(**it))
            openedOver = *it;
    askedAbout = nullptr;
    askOnceShown();
}

} // namespace

void WatchOpeningWindows(QApplication& app) {
    watching = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!watching)
        return;
    if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>())
        xConnection = x11->connection();
    // The window manager showed the window and left the keyboard where it was (a rule of
    // the user's that new windows, or this one, take no keyboard): the keys go where the
    // caret is.
    WatchWindowManagerAnswers(app, [](QWindow& window) {
        if (opening && opening->windowHandle() == &window)
            opening = nullptr;
    });
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow* focus) {
        if (!focus)
            return;
        passedTo = nullptr; // the program knows again where the keyboard is
        std::erase_if(focusHistory, [focus](const QPointer<QWindow>& window) {
            return !window || window == focus;
        });
        focusHistory.emplace_back(focus);
        if (focusHistory.size() > focusHistoryLength)
            focusHistory.erase(focusHistory.begin());
        if (!opening)
            return;
        const QWindow* window = opening->windowHandle();
        if (window && (focus == window || window->isAncestorOf(focus)))
            opening = nullptr; // it has the keyboard: keys reach it from the X server now
        else if (window && window->isExposed() && focus != openedOver && !isPopup(*focus))
            opening = nullptr; // the window manager gave another window the keyboard
    });
}

void NoteOpeningWindow(const QObject* receiver, const QEvent* event) {
    if (!watching)
        return;
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous()) {
        // A click into another window of the program that takes it chooses where the keys
        // go from now on: the keys typed after it are meant for that window, not for the one
        // still on its way to the keyboard.
        const QWidget* clicked = opening ? TopLevelOf(receiver) : nullptr;
        const QWidget* modal = QApplication::activeModalWidget();
        if (clicked && !belongsTo(clicked, opening) && clicked->windowType() != Qt::Popup &&
            (!modal || belongsTo(clicked, modal)))
            opening = nullptr;
        return;
    }
    if (event->type() == QEvent::Expose) {
        if (opening && receiver == opening->windowHandle())
            askOnceShown();
        return;
    }
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType())
        return;
    beginWait(*const_cast<QWidget*>(static_cast<const QWidget*>(receiver)));
}

void NoteWindowComingForward(QWidget& window) {
    if (watching && window.isVisible())
        beginWait(window);
}

void PassKeyboardOnFromClosingWindow(QWidget& window) {
    QWindow* closing = window.windowHandle();
    // A menu or another pop-up only borrows the keyboard: the server gives it back to the
    // window under it when the pop-up lets it go.
    if (!watching || !xConnection || !window.isWindow() || window.isHidden() || !closing ||
        !closing->handle() || isPopup(*closing))
        return;
    const auto closingId = static_cast<xcb_window_t>(closing->winId());
    // Where the server has the keyboard now. A pop-up of the closing window that has let the
    // keyboard go (the Open dialog's list of candidates, hidden by the Return that closes
    // the dialog) has given it back to the closing window at the server, while the program
    // still counts the pop-up as having it until the server's news comes: the closing window
    // has the keyboard then too, and it must be passed on all the same.
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(xConnection, xcb_get_input_focus(xConnection), nullptr);
    const xcb_window_t serverFocus = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    if (QGuiApplication::focusWindow() != closing && serverFocus != closingId)
        return;
    // The window that had the keyboard before it, else the one it belongs to.
    QWindow* next = nullptr;
    for (auto it = focusHistory.rbegin(); it != focusHistory.rend() && !next; ++it)
        if (*it && *it != closing && (*it)->isVisible() && !closing->isAncestorOf(*it) &&
            !isPopup(**it))
            next = *it;
    if (!next)
        next = closing->transientParent();
    if (!next || !next->isVisible() || !next->handle())
        return;
    const auto nextId = static_cast<xcb_window_t>(next->winId());
    // The server tells of a change of the keyboard's window only: where the keyboard is on
    // `next` already (the window manager had not yet handed it to the closing window, which
    // took it from the program's side when it came forward), it is passed by way of the
    // closing window, so that the program learns from the server that `next` has it. Left
    // out, the program would count no window as having the keyboard while the server sends
    // keys to `next`.
    if (serverFocus == nextId)
        xcb_set_input_focus(xConnection, XCB_INPUT_FOCUS_PARENT, closingId, XCB_CURRENT_TIME);
    // Asked before the window is unmapped, so the server takes it first: no key typed
    // meanwhile reaches no window. (Left to the server, the keyboard would go to the window
    // manager's frame around the closing window until the window manager hands it on, and
    // the keys typed meanwhile would be lost.)
    xcb_set_input_focus(xConnection, XCB_INPUT_FOCUS_PARENT, nextId, XCB_CURRENT_TIME);
    // The answer comes after the server has taken the requests: where it has the keyboard on
    // `next` then, the news of it is on its way to the program, behind any key already sent.
    // A program that counts `next` as having the keyboard already (the window manager gave
    // the closing window the keyboard before the program heard of it) hears no news of a
    // change, and has none to wait for.
    xcb_get_input_focus_reply_t* passed =
        xcb_get_input_focus_reply(xConnection, xcb_get_input_focus(xConnection), nullptr);
    if (passed && passed->focus == nextId && QGuiApplication::focusWindow() != next)
        passedTo = next;
    std::free(passed);
}

bool KeyboardOnItsWay() {
    // The news clears it (focusWindowChanged above); a window hidden meanwhile gets none.
    if (passedTo && !passedTo->isVisible())
        passedTo = nullptr;
    return passedTo != nullptr;
}

QWindow* WindowTakingKeysNow() {
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus->isVisible() ? focus : nullptr;
    for (auto it = focusHistory.rbegin(); it != focusHistory.rend(); ++it)
        if (*it && (*it)->isVisible() && (*it)->handle())
            return *it;
    return nullptr;
}

QWidget* OpeningWindow() {
    if (opening && !opening->isVisible())
        opening = nullptr;
    return opening;
}

QWidget* KeyReceiverIn(QWidget& window) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (!window.focusWidget())
        if (QWidget* first = firstTabStop(window))
            first->setFocus(Qt::TabFocusReason);
    QWidget* focus = window.focusWidget();
    return focus ? focus : &window;
}

QWidget* TypedAheadKeyReceiver() {
    if (QWidget* window = OpeningWindow())
        return KeyReceiverIn(*window);
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup; // a menu takes every key, as Qt has it
    QWidget* focus = QApplication::focusWidget();
    if (focus && !focus->window()->isVisible())
        focus = nullptr; // its window has just closed: the keyboard is on its way to the next
    else if (QWidget* active = QApplication::activeWindow();
             !focus && active && active->isVisible())
        focus = KeyReceiverIn(*active); // a window with no focus widget takes keys itself
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && (!focus || !belongsTo(focus->window(), modal)))
        return KeyReceiverIn(*modal);
    return focus;
}

bool HeadedPastOpeningWindow(const QObject* receiver) {
    const QWidget* window = OpeningWindow();
    if (!window)
        return false;
    const QWidget* headedFor = TopLevelOf(receiver);
    if (!headedFor)
        return false;
    // A pop-up (a menu, a list of candidates) takes its keys.
    if (belongsTo(headedFor, window) || headedFor->windowType() == Qt::Popup)
        return false;
    // A modal window that the opening one is not part of keeps its keys (the opening window
    // is under it).
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || belongsTo(window, modal);
}

bool HeadedForClosedWindow(const QObject* receiver) {
    if (!watching)
        return false;
    // One hidden after it was shown, not one never shown.
    const QWidget* headedFor = TopLevelOf(receiver);
    return headedFor && headedFor->isHidden() &&
           headedFor->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           headedFor->windowType() != Qt::Popup;
}

const QWidget* TopLevelOf(const QObject* receiver) {
    if (receiver->isWidgetType())
        return static_cast<const QWidget*>(receiver)->window();
    if (!receiver->isWindowType())
        return nullptr;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == receiver)
            return widget;
    return nullptr;
}
