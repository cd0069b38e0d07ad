// A Qt dialog or menu that runs its own loop over an owner window (a message box, a
// file, colour, font or print dialog, a pop-up menu). It is made on the heap and held by a
// guard, never on the stack: an owner window deleted while the loop runs deletes its child
// widgets, and a stack object among them would then be deleted a second time when its
// scope ends. Whatever the owner did not take along is deleted with the guard.
#pragma once

#include <QPointer>

#include <utility>

template <class Widget> class TModalWidget {
public:
    template <class... Arguments>
    explicit TModalWidget(Arguments&&... arguments)
        : Guarded(new Widget(std::forward<Arguments>(arguments)...)) {}
    ~TModalWidget() { delete Guarded.data(); }
    TModalWidget(const TModalWidget&) = delete;
    TModalWidget& operator=(const TModalWidget&) = delete;

    Widget* operator->() const { return Guarded.data(); }
    Widget& operator*() const { return *Guarded; }
    Widget* get() const { return Guarded.data(); }
    // False once its owner was deleted (and took it along) during its loop.
    explicit operator bool() const { return !Guarded.isNull(); }

private:
    QPointer<Widget> Guarded;
};
