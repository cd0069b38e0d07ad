// While a key or a click is delivered, Qt keeps a plain pointer to the top-level window it
// is meant for and uses it again after the program's handlers ran: a key goes on from its
// shortcut check to its press. A handler may close that window and then pump messages (a
// document that opens after the File Open dialog does), which would delete it on the way.
// So a top-level widget that goes during an input event is only hidden, and deleted once
// the outermost input event is done.
#pragma once

class QEvent;
class QWidget;

// Marks the delivery of one event (every event passes; only input events count).
class TInputDelivery {
public:
    explicit TInputDelivery(const QEvent* event);
    ~TInputDelivery();
    TInputDelivery(const TInputDelivery&) = delete;
    TInputDelivery& operator=(const TInputDelivery&) = delete;

private:
    bool Counted;
};

// Deletes a widget later: a top-level one after the input event being delivered, if any,
// any other (or with no input event under way) once control is back in the event loop.
void DeleteWidgetLater(QWidget* widget);
