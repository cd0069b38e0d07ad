// The modal hook: every step that would wait for the person at the screen (a message box,
// a modal dialog, a file, colour, font or print dialog, a tracked pop-up menu) is handed
// to one replaceable function object as a request, and its answer is what the caller
// gets. The program's default runs the request's real Qt dialog; a test installs a
// script that answers each request (and may inspect or drive a dialog first).
#pragma once

#include <functional>

class QWidget;

class TModalRequest {
public:
    enum class Kind {
        MessageBox,
        Dialog,
        FileDialog,
        ColorDialog,
        FontDialog,
        PrintDialog,
        PopupMenu
    };

    TModalRequest(Kind kind, QWidget* owner) : kind_(kind), owner_(owner) {}
    virtual ~TModalRequest() = default;
    TModalRequest(const TModalRequest&) = delete;
    TModalRequest& operator=(const TModalRequest&) = delete;

    Kind GetKind() const { return kind_; }
    QWidget* GetOwner() const { return owner_; }

    // Shows the real dialog and waits for the person's answer.
    virtual int RunDefault() = 0;

private:
    Kind kind_;
    QWidget* owner_;
};

using TModalHook = std::function<int(TModalRequest&)>;

// Installs `hook` (an empty one restores the default) and returns the previous hook.
TModalHook SetModalHook(TModalHook hook);
// Hands `request` to the installed hook and returns its answer. Without a hook, every real
// dialog but a pop-up menu runs inside a TToolWindowsAside.
int RunModal(TModalRequest& request);
// True while a modal step waits for its answer, or Qt shows a modal window or a pop-up (a
// menu, a list that drops down): the program's own keys that open and close windows wait
// until it is answered, so that none closes the window under the open box or menu.
bool IsModalStepOpen();
// How many modal steps have been answered since the program started: a change tells that a
// box or dialog was answered in between.
int ModalStepsAnswered();

// Floating tool windows (the calculator) step aside while a modal step runs, so that no
// dialog ever shows under one: the outermost scope hides those shown and, when it ends,
// shows them again where they were and above their owner, without taking the focus.
void AddToolWindowAside(QWidget* window);
class TToolWindowsAside {
public:
    TToolWindowsAside();
    ~TToolWindowsAside();
    TToolWindowsAside(const TToolWindowsAside&) = delete;
    TToolWindowsAside& operator=(const TToolWindowsAside&) = delete;
};
