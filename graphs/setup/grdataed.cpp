/*
 * Builds a grid cell, passing its page to the base class twice.
 */
#include "grdataed.h"

#include "grdatapg.h"

TGraphDataEdit::TGraphDataEdit(TGraphDataPage* page, int resourceId)
    : TPointGridEdit(page, page, resourceId, false) {}
