// A Qt dialog or menu that runs its own loop over an owner window (a message box, a
// file, colour, font or print dialog, a pop-up menu). It is made on the heap and held by a
// guard, never on the stack: an owner window deleted while the loop runs deletes its child
// widgets, and a stack object among them would then be deleted a second time when its
// scope ends. Whatever the owner did not take along is hidden with the guard and deleted
// later (DeleteWidgetLater): a box may end inside the delivery of a key or a click.
#pragma once

#include "platform/owl/inputdelivery.h"

#include <QPointer>
#include <QWidget>

#include <utility>

template <class Widget> class TModalWidget {
public:
    template <class... Arguments>
    explicit TModalWidget(Arguments&&... arguments)
        : Guarded(new Widget(std::forward<Arguments>(arguments)...)) {}
    ~TModalWidget() {
        if (!Guarded)
            return;
        if (DeleteAtOnce) {
            delete Guarded.data();
            return;
        }
        Guarded->hide();
        DeleteWidgetLater(Guarded.data());
    }
    TModalWidget(const TModalWidget&) = delete;
    TModalWidget& operator=(const TModalWidget&) = delete;

    Widget* operator->() const { return Guarded.data(); }
    Widget& operator*() const { return *Guarded; }
    Widget* get() const { return Guarded.data(); }
    // False once its owner was deleted (and took it along) during its loop.
    explicit operator bool() const { return !Guarded.isNull(); }
    // For a dialog that works on an object of the caller's (a printer): it goes with the
    // scope, before that object does.
    void DeleteWithScope() { DeleteAtOnce = true; }

private:
    QPointer<Widget> Guarded;
    bool DeleteAtOnce = false;
};
