/*
 * Reports to the dialog which parameter box gains or loses the focus, and turns the moving keys
 * into steps of -1 or 1 that the edit itself does not see.
 */
#include "worksheet/solveredit.h"

#include "worksheet/functionsolver.h"

#include <QGuiApplication>

// Control ids two apart give neighbouring boxes: 21712 is box 2.
TSolverEdit::TSolverEdit(TFunctionSolverDialog* dialog, int resourceId)
    : TEdit(dialog, TResId(resourceId)), Dialog(dialog), Box((resourceId - 21708) / 2) {}

void TSolverEdit::EvSetFocus(HWND lostFocus) {
    TEdit::EvSetFocus(lostFocus);
    Dialog->BoxFocused(Box);
}

void TSolverEdit::EvKillFocus(HWND gainFocus) {
    TEdit::EvKillFocus(gainFocus);
    Dialog->BoxLeft(Box);
}

void TSolverEdit::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    int step = 0;
    if (key == VK_UP || (key == VK_TAB && shift))
        step = -1;
    else if (key == VK_DOWN || key == VK_RETURN || key == VK_TAB)
        step = 1;
    if (step != 0) {
        Dialog->MoveParameter(step);
        return;
    }
    // With Shift this key types a plus sign, which the edit still needs.
    if (key == VK_OEM_PLUS && !shift)
        return;
    TEdit::EvKeyDown(key, repeatCount, flags);
}
