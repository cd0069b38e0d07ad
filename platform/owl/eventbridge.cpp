/*
 * Turns a widget's Qt events, and its viewport's mouse events, into calls of the window object's
 * handlers. eventFilter picks the handler; Handle puts the event on Stack around the call, so that
 * DefaultProcessing, called from inside the handler, finds it on top. What the handler asked for
 * then decides whether Qt still gets the event. Once Detach has cleared Window, new events pass by
 * unhandled.
 */
#include "platform/owl/eventbridge.h"

#include "platform/owl/drawingcontext.h"
#include "platform/owl/window.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

namespace {

unsigned mouseKeys(const QMouseEvent* event) {
    unsigned keys = 0;
    // On a release, buttons() no longer holds the released button, so button() is added: letting
    // go of the left one with Shift down gives MK_LBUTTON | MK_SHIFT.
    Qt::MouseButtons buttons = event->buttons() | event->button();
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

unsigned sizeKind(const QWidget* widget) {
    // Tested first, as a Qt window can be minimized and maximized at once.
    if (widget->isMinimized())
        return SIZE_MINIMIZED;
    return widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

// The widget is the QObject parent, so deleting it deletes the bridge too.
TEventBridge::TEventBridge(TWindow* window, QWidget* widget)
    : QObject(widget), Window(window), Widget(widget) {
    widget->installEventFilter(this);
    // A scrolling widget gets its mouse on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        Viewport = area->viewport();
        Viewport->installEventFilter(this);
    }
}

void TEventBridge::DefaultProcessing() {
    if (Stack.empty())
        return;
    TPending& pending = Stack.back();
    // Noted even when delivery is refused below, because Handle then returns false and Qt delivers
    // the event after the handler.
    pending.Asked = true;
    if (!pending.MayDeliver || pending.Delivered)
        return;
    // Set before the delivery, whose nested events may grow Stack and leave this reference
    // dangling. It also makes a second call from the same handler do nothing.
    pending.Delivered = true;
    // Qt allows one painter at a time on a widget, so the handler's context gives way before the
    // widget paints itself.
    if (pending.DC)
        pending.DC->Release();
    // Straight to the widget's own event(), past the event filters (this one included).
    static_cast<QObject*>(Widget)->event(pending.Event);
}

// Returns the filter's answer: true ends the event here, false lets Qt deliver it. A handler that
// never asked for default processing has consumed the event.
template <typename Call>
bool TEventBridge::Handle(QEvent* event, bool mayDeliver, Call call, TDC* dc) {
    QPointer<TEventBridge> alive(this);
    Stack.push_back({event, mayDeliver && Delivering, dc});
    call();
    // If the handler's call deleted the bridge, Stack went with it, so no member may be read from
    // here on.
    if (!alive)
        return Gone(event);
    TPending done = Stack.back();
    Stack.pop_back();
    if (done.Delivered)
        return true; // the widget had it; its accepted state decides any propagation
    if (done.Asked)
        return false; // asked for while delivery had to wait: Qt delivers it normally
    // An event left ignored could travel on to the parent widget.
    event->accept();
    return true;
}

bool TEventBridge::HandleKey(QKeyEvent* key) {
    unsigned vk = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
    const unsigned repeat = 1;
    if (key->type() == QEvent::KeyRelease)
        return Handle(key, true, [&] { Window->EvKeyUp(vk, repeat, 0); });
    QString text = key->text();
    // In Qt, Delete and Esc carry a control character as text, yet they are handled as plain keys
    // without an EvChar.
    if (text.isEmpty() || vk == VK_DELETE || vk == VK_ESCAPE)
        return Handle(key, true, [&] { Window->EvKeyDown(vk, repeat, 0); });
    // A character key: the key-down handler runs first, then the character handler,
    // whose default processing lets the widget take the character.
    QPointer<TEventBridge> alive(this);
    // With delivery barred, a DefaultProcessing call in EvKeyDown has no effect, so the widget
    // takes the character once, through EvChar.
    Stack.push_back({key, false});
    Window->EvKeyDown(vk, repeat, 0);
    if (!alive)
        return Gone(key);
    Stack.pop_back();
    // EvKeyDown may have led to Detach; the key then ends here.
    if (!Window)
        return true;
    unsigned ch = text.at(0).unicode();
    return Handle(key, true, [&] { Window->EvChar(ch, repeat, 0); });
}

bool TEventBridge::HandleMouse(QMouseEvent* mouse) {
    unsigned keys = mouseKeys(mouse);
    TPoint point = mouse->position().toPoint();
    bool left = mouse->button() == Qt::LeftButton;
    bool right = mouse->button() == Qt::RightButton;
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        if (left)
            return Handle(mouse, true, [&] { Window->EvLButtonDown(keys, point); });
        if (right)
            return Handle(mouse, true, [&] { Window->EvRButtonDown(keys, point); });
        // Buttons without a handler are left to Qt.
        return false;
    case QEvent::MouseButtonRelease:
        if (left)
            return Handle(mouse, true, [&] { Window->EvLButtonUp(keys, point); });
        if (right)
            return Handle(mouse, true, [&] { Window->EvRButtonUp(keys, point); });
        return false;
    case QEvent::MouseButtonDblClick:
        if (left)
            return Handle(mouse, true, [&] { Window->EvLButtonDblClk(keys, point); });
        return false;
    // Both callers pass only press, release, double-click and move events, so this is a move.
    default:
        return Handle(mouse, true, [&] { Window->EvMouseMove(keys, point); });
    }
}

bool TEventBridge::ViewportEvent(QEvent* event) {
    // The scrolling widget handles its viewport's events itself after this filter, so the
    // default processing of these comes after the handler.
    QPointer<TEventBridge> alive(this);
    // Makes Handle bar delivery even where HandleMouse permits it: a press whose handler asks for
    // default processing gives false and goes on to the viewport.
    Delivering = false;
    bool result = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        result = HandleMouse(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::ContextMenu: {
        QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
        result =
            Handle(event, false, [&] { Window->EvContextMenu(Widget, global.x(), global.y()); });
        break;
    }
    default:
        break;
    }
    // Delivering belongs to the deleted bridge, so it must not be reset in this case.
    if (!alive)
        return true;
    Delivering = true;
    return result;
}

bool TEventBridge::Gone(QEvent* event) {
    event->accept();
    return true;
}

bool TEventBridge::HandleDrop(QDropEvent* drop) {
    std::vector<std::string> files = localFiles(drop->mimeData());
    // A drag without local files, such as plain text, stays with the widget.
    if (files.empty())
        return false;
    // Drag enter and move events need this as well: Qt sends no drop where the drag was not
    // accepted.
    drop->acceptProposedAction();
    if (drop->type() == QEvent::Drop)
        Window->EvDropFiles(TDropInfo(std::move(files), drop->position().toPoint()));
    return true;
}

bool TEventBridge::eventFilter(QObject* watched, QEvent* event) {
    if (!Window)
        return false;
    if (Viewport && watched == Viewport)
        return ViewportEvent(event);
    if (watched != Widget)
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        TRect rect = static_cast<QPaintEvent*>(event)->rect();
        TDC dc(Widget);
        // The context goes along so that DefaultProcessing can release it.
        return Handle(
            event, true, [&] { Window->Paint(dc, true, rect); }, &dc);
    }
    case QEvent::Resize: {
        TSize size = static_cast<QResizeEvent*>(event)->size();
        unsigned kind = sizeKind(Widget);
        return Handle(event, true, [&] { Window->EvSize(kind, size); });
    }
    case QEvent::Move: {
        TPoint origin = static_cast<QMoveEvent*>(event)->pos();
        return Handle(event, true, [&] { Window->EvMove(origin); });
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return HandleMouse(static_cast<QMouseEvent*>(event));
    case QEvent::FocusIn:
        return Handle(event, true, [&] { Window->EvSetFocus(nullptr); });
    case QEvent::FocusOut:
        return Handle(event, true, [&] { Window->EvKillFocus(nullptr); });
    case QEvent::Close:
        // Closing is the window object's decision (CanClose, then Destroy); Qt's own
        // closing never runs.
        event->ignore();
        // This may delete the widget and the bridge, so nothing is touched afterwards.
        Window->EvClose();
        return true;
    case QEvent::ContextMenu: {
        QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
        return Handle(event, true, [&] { Window->EvContextMenu(Widget, global.x(), global.y()); });
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Widget->acceptDrops() && HandleDrop(static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}
