// The bridge between a widget's Qt events and its window object's Ev... handlers: an
// event filter on the widget. While a handler runs, the bridge holds the event, so that
// the handler's DefaultProcessing can hand it to the widget at once; an event whose
// handler did not ask for it is consumed.
// A handler may run a loop (a modal box, a menu) in which the widget and this bridge are
// deleted: the event then ends there, consumed, without touching either again.
#pragma once

#include <QObject>

#include <vector>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class TDC;
class TWindow;

class TEventBridge : public QObject {
public:
    TEventBridge(TWindow* window, QWidget* widget);

    TWindow* GetWindow() const { return Window; }
    void Detach() { Window = nullptr; }
    // The widget's own processing of the event being handled (TWindow::DefaultProcessing).
    void DefaultProcessing();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPending {
        QEvent* Event;
        bool MayDeliver; // false while a key's EvKeyDown runs before its EvChar
        TDC* DC = nullptr;
        bool Asked = false;
        bool Delivered = false;
    };

    template <typename Call>
    bool Handle(QEvent* event, bool mayDeliver, Call call, TDC* dc = nullptr);
    bool HandleKey(QKeyEvent* key);
    bool HandleMouse(QMouseEvent* mouse);
    bool HandleDrop(QDropEvent* drop);
    bool ViewportEvent(QEvent* event);
    // The end of an event whose widget and bridge were deleted while it was handled.
    static bool Gone(QEvent* event);

    TWindow* Window;
    QWidget* Widget;
    QWidget* Viewport = nullptr;
    bool Delivering = true; // false while a viewport's event runs
    std::vector<TPending> Stack;
};
