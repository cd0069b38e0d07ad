// Deferred deletion. While a key or a click is delivered, Qt keeps a plain pointer to the
// top-level window it is meant for and uses it again after the program's handlers ran: a
// key goes on from its shortcut check to its press. And a modal step (a question, a file
// dialog) or work that processes waiting messages lets queued commands in, which may close
// the very window, sheet or page whose code opened the step and goes on when it ends.
// So what goes at such a moment is only hidden and destroyed (its window gone, its signals
// cut), and deleted once the program is back in its own loop with no input event being
// delivered, no modal step open and no work processing waiting messages.
//
// A long step that pumps would keep all of it until it ends. What was made after one call
// of TApplication::PumpWaitingMessages began and closed before it returns is deleted when
// it returns: everything that ran inside that call (deliveries, modal steps, nested pumps,
// queued key commands and menu choices) has returned with it, and the code below it began
// before the object existed, so no frame holds a plain pointer to it; what is queued for
// later reaches windows through guards. Older objects still wait as above, but a step
// that pumps again and again can let what its earlier pumps made go too (longstep.h).
#pragma once

#include <cstdint>
#include <functional>

class QEvent;
class QObject;
class QWidget;
class TWindow;

// How many input events are being delivered, one inside another.
int InputDeliveryDepth();

// Whether the event is a key's: its shortcut check, its press or its release.
bool IsKeyEvent(const QEvent* event);

// The key (a Qt key code) typed by the user whose press, or the shortcut check of it, or
// the accelerator it matched, is being delivered innermost now; 0 when none is. A key that
// a handler sends on while it handles a typed one (a menu sends itself a Return for the
// letter typed into it) is not typed: the key it handles stays the one in delivery.
int KeyPressInDelivery();
// The key event delivered next is a typed one although it does not come from the window
// system: a typed key that was held and is delivered again.
void NextKeyIsTyped();

// Marks the delivery of one event (every event passes; only input events count).
class TInputDelivery {
public:
    explicit TInputDelivery(const QEvent* event);
    ~TInputDelivery();
    TInputDelivery(const TInputDelivery&) = delete;
    TInputDelivery& operator=(const TInputDelivery&) = delete;

    // Whether another key's delivery runs around this event's: a key sent from inside it
    // (a held key delivered again, one a dialog sends) rather than one from the event loop.
    bool InsideAnotherKey() const;

private:
    bool Counted;
    bool Key;
    int PressOutside; // the key press being delivered around this event
};

// Deletes a widget later: a top-level one once the program is back in its own loop as
// above, any other once control is back in the event loop.
void DeleteWidgetLater(QWidget* widget);

// Marks an object as made now: a window object's life token or its own widget. An object
// never marked counts as older than any pump.
void MarkMadeNow(QObject* object);
// The mark that the object made last got.
std::uint64_t LastMadeMark();
// Deletes at once what waits for deletion, is hidden and was marked after `mark`: for the
// end of a pump call that began at `mark` (see above). What `held` names (a window's life
// token or a widget) stays.
void DeleteWaitingMadeSince(std::uint64_t mark,
                            const std::function<bool(const QObject*)>& held = {});

// Deletes a window object once the program is back in its own loop as above; one deleted
// meanwhile (with its parent) is passed over. Objects waiting go in the order they came.
void DeleteWindowLater(TWindow* window);
