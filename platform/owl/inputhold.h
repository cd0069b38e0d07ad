// TInputHold: keeps the user's input away from the windows while a piece of work that
// processes waiting messages (a document's load or save) is under way. Its progress dialog
// must paint and its Cancel must answer, but a key, a click or a window close meant for the
// windows that were open when the work began would act in the middle of it, on a document
// that is only half there. While a hold lives, such input to those windows is refused: a
// key or mouse press is dropped and the hold's refusal call is told; a close of such a
// window is kept and done once the hold has ended. Windows opened during the hold (the
// progress dialog, a message box of the work) take their input as usual; the work window
// keeps its clicks, Tab and Esc and refuses the other keys, which are typed ahead for the
// windows it holds (so they get the refusal's notice too). Holds nest.
#pragma once

#include <QPointer>
#include <Qt>

#include <functional>
#include <vector>

class QEvent;
class QObject;
class QWidget;

class TInputHold {
public:
    // `workWindow` (the work's progress dialog, which may have been open before) keeps its
    // input. `refused` is called for each key or mouse press that the hold drops, while the
    // event is delivered: it must not process waiting messages.
    explicit TInputHold(QWidget* workWindow, std::function<void()> refused = {});
    ~TInputHold();
    TInputHold(const TInputHold&) = delete;
    TInputHold& operator=(const TInputHold&) = delete;

    // A close of `window` (a top-level window) was kept by this hold.
    bool KeptCloseOf(const QWidget* window) const;

    // The application asks this before it delivers any event: true when a hold refuses
    // the event (it is then done with).
    static bool Refuses(QObject* receiver, QEvent* event);
    // A hold lives: the application's own key handling, which acts on the documents from
    // whatever window has the focus, waits too.
    static bool Active();
    // Whether `event` is a key that a work window keeps for itself (Esc, Tab and the
    // modifiers alone); any other is typing meant for the windows a hold holds.
    static bool IsWorkWindowKey(const QEvent& event);
    // Ctrl, Shift, Alt and the like (a Qt key code): pressed alone, the first half of a key,
    // nothing yet.
    static bool IsModifierKey(int key);
    // The work window of the newest hold while it is shown, else null.
    static QWidget* ShownWorkWindow();
    // Esc without Ctrl, Alt or Meta (a Qt key code and its modifiers): the key that stops
    // the work.
    static bool IsStopKey(int key, Qt::KeyboardModifiers modifiers);
    // When `event` is that key (its shortcut check, press or release) typed into the shown
    // work window of the newest hold, or into a window a hold holds (the keyboard was not
    // handed to the work window): that work window, which the key stops, whatever keys
    // typed before it wait for. Else null.
    static QWidget* WorkStoppedBy(QObject* receiver, const QEvent& event);

private:
    bool Holds(const QWidget* window) const;

    QPointer<QWidget> Work;
    std::vector<QPointer<QWidget>> Windows; // open when the hold began
    std::vector<QPointer<QWidget>> KeptCloses;
    std::function<void()> Refused;
};
