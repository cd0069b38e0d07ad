// TFocusReturn: for the life of a step that takes the keyboard focus away (one that hides
// the main window, or runs a dialog), remembers the widget that had the focus and gives it
// back when the step ends, activating that widget's window: left to itself, Qt would give
// the focus to the first widget that takes it, and the next keys would go there. When no
// widget has the focus as the step begins (the keyboard is on its way back from a menu that
// has just closed), it goes back to `fallback`: the widget the step was asked for.
#pragma once

#include <QPointer>
#include <QWidget>

class TFocusReturn {
public:
    explicit TFocusReturn(QWidget* fallback = nullptr);
    ~TFocusReturn();
    TFocusReturn(const TFocusReturn&) = delete;
    TFocusReturn& operator=(const TFocusReturn&) = delete;

private:
    QPointer<QWidget> Widget;
};
