#include "grdataed.h"

#include "grdatapg.h"

TGraphDataEdit::TGraphDataEdit(TGraphDataPage* page, int resourceId)
    : TEdit(page, TResId(resourceId)), Page(page) {}

void TGraphDataEdit::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    switch (key) {
    case VK_LEFT:
        Page->ExecuteLeftArrow();
        break;
    case VK_UP:
        Page->ExecuteUpArrow();
        break;
    case VK_RIGHT:
        Page->ExecuteRightArrow(false);
        break;
    case VK_DOWN:
        Page->ExecuteDownArrow();
        break;
    default:
        break;
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
}
