#include "dtpntsed.h"

#include "dtpntsdl.h"

TDataPointsEdit::TDataPointsEdit(TDataPointsDialog* dialog, int resourceId)
    : TEdit(dialog, TResId(resourceId)), Dialog(dialog) {}

void TDataPointsEdit::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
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
    default:
        break;
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
}
