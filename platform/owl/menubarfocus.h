// TMenuBarFocus: the keyboard focus of a window while its menu bar is used from the keys.
// Qt's menu bar takes the focus while it is worked with keys (Alt+letter, arrows, Esc) and
// hands it back afterwards, but a second Alt+letter while the bar still holds the focus
// (after Esc closed the first menu) makes the bar remember itself as the widget to hand
// back: the menu's commands would then start at the frame instead of at the editor, and
// the focus would stay on the bar. The keeper remembers the widget that had the focus
// before the bar, gives it the focus back before the bar takes the next Alt+letter, and
// names it as the focused widget while the bar holds the focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMenuBar;

class TMenuBarFocus : public QObject {
public:
    // Keeps the focus for `bar` (a child of it from now on).
    explicit TMenuBarFocus(QMenuBar& bar);

    // The widget that has the keyboard focus as the user sees it: the focus widget, or the
    // one that had it before the bar took it, or while no widget has it, the one that had
    // it last in the bar's window.
    QWidget* WorkFocus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar& Bar;
    QPointer<QWidget> Before;
};
