// A key event kept to be delivered later, to a widget chosen then: what the event says,
// without the event, which Qt reuses once its delivery ends.
#pragma once

#include <QPointer>
#include <QString>

class QKeyEvent;
class QObject;

struct THeldKey {
    // The key event `event`, on its way to `receiver`.
    static THeldKey Of(QObject* receiver, const QKeyEvent& event);

    // Delivers it to `receiver` as a new event. It is not marked as coming from the window
    // system, so that a press checks its shortcut first, as a press typed now does.
    void SendTo(QObject* receiver) const;

    QPointer<QObject> Receiver; // where it was headed
    int Type = 0;               // press or release (a QEvent type)
    int Key = 0;
    int Modifiers = 0;
    unsigned ScanCode = 0;
    unsigned VirtualKey = 0;
    unsigned NativeModifiers = 0;
    QString Text;
    bool AutoRepeat = false;
    int Count = 1;
};
