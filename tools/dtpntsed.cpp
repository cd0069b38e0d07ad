#include "dtpntsed.h"

#include "dtpntsdl.h"

#include <QGuiApplication>

TDataPointsEdit::TDataPointsEdit(TDataPointsDialog* dialog, int resourceId)
    : TEdit(dialog, TResId(resourceId)), Dialog(dialog) {}

void TDataPointsEdit::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    SwallowChar = false;
    const bool plain = !(QGuiApplication::keyboardModifiers() &
                         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (key) {
    case VK_LEFT:
        Dialog->ExecuteLeftArrow();
        break;
    case VK_UP:
        Dialog->ExecuteUpArrow();
        break;
    case VK_RIGHT:
        Dialog->ExecuteRightArrow(false);
        break;
    case VK_DOWN:
        Dialog->ExecuteDownArrow();
        break;
    case VK_RETURN:
    case VK_TAB:
        if (plain && !Dialog->IsSingleValueMode()) {
            SwallowChar = true;
            if (key == VK_RETURN)
                Dialog->ExecuteDownArrow();
            else
                Dialog->ExecuteRightArrow(true);
            return;
        }
        break;
    default:
        break;
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
}

void TDataPointsEdit::EvChar(unsigned key, unsigned repeatCount, unsigned flags) {
    if (SwallowChar) {
        SwallowChar = false;
        return;
    }
    TEdit::EvChar(key, repeatCount, flags);
}
