// How the document's modeless sheets close on OK and Cancel: their pages are asked first
// (a page that computes refuses, the Graph Setup pages let their button up), and the
// sheet stays open when a page refuses or cannot be applied.
#pragma once

#include "platform/owl/propertysheet.h"

// `closing` is the sheet's flag that its pages read while they are asked; `close` runs
// the property sheet's own OK or Cancel.
template <class Close>
void CloseAskingPagesFirst(TPropertySheet& sheet, bool& closing, Close close) {
    closing = true;
    if (!sheet.CanClose()) {
        closing = false;
        return;
    }
    close();
    if (sheet.IsWindow())
        closing = false; // a page refused to be applied
}
