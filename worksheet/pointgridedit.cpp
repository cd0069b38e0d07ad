/*
 * Turns key presses in a cell into moves of its grid. EvKeyDown handles the key and EvChar the
 * character that follows; SwallowChar links them, so that an Enter or Tab used for a move puts no
 * character into the text.
 */
#include "worksheet/pointgridedit.h"

#include "worksheet/pointgrid.h"

#include <QGuiApplication>

TPointGridEdit::TPointGridEdit(TWindow* parent, TPointGrid* grid, int resourceId,
                               bool takesEnterAndTab)
    : TEdit(parent, TResId(resourceId)), Grid(grid), TakesEnterAndTab(takesEnterAndTab) {}

void TPointGridEdit::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    // Cleared at each key, so a flag left by a key without a character cannot swallow a later one.
    SwallowChar = false;
    const bool plain = !(QGuiApplication::keyboardModifiers() &
                         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (key) {
    case VK_LEFT:
        Grid->ExecuteLeftArrow();
        break;
    case VK_UP:
        Grid->ExecuteUpArrow();
        break;
    case VK_RIGHT:
        Grid->ExecuteRightArrow(false);
        break;
    case VK_DOWN:
        Grid->ExecuteDownArrow();
        break;
    case VK_RETURN:
    case VK_TAB:
        // With a modifier held, or in a grid that does not take these keys, they go on to the
        // edit.
        if (plain && TakesEnterAndTab) {
            SwallowChar = true;
            if (key == VK_RETURN)
                Grid->ExecuteDownArrow();
            else
                Grid->ExecuteRightArrow(true);
            return;
        }
        break;
    default:
        break;
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
}

void TPointGridEdit::EvChar(unsigned key, unsigned repeatCount, unsigned flags) {
    if (SwallowChar) {
        SwallowChar = false;
        return;
    }
    TEdit::EvChar(key, repeatCount, flags);
}
