/*
 * Copies a key event's fields into a value and later builds a fresh event from them for whichever
 * receiver is given.
 */
#include "platform/owl/heldkey.h"

#include "platform/owl/inputdelivery.h"

#include <QCoreApplication>
#include <QKeyEvent>

THeldKey THeldKey::Of(QObject* receiver, const QKeyEvent& event) {
    return {receiver,
            static_cast<int>(event.type()),
            event.key(),
            static_cast<int>(event.modifiers()),
            event.nativeScanCode(),
            event.nativeVirtualKey(),
            event.nativeModifiers(),
            event.text(),
            event.isAutoRepeat(),
            event.count()};
}

void THeldKey::SendTo(QObject* receiver) const {
    QKeyEvent event(static_cast<QEvent::Type>(Type), Key, Qt::KeyboardModifiers(Modifiers),
                    ScanCode, VirtualKey, NativeModifiers, Text, AutoRepeat,
                    static_cast<quint16>(Count));
    // A sent event is not spontaneous, so this must come right before it for KeyPressInDelivery to
    // report its key.
    NextKeyIsTyped();
    QCoreApplication::sendEvent(receiver, &event);
}
