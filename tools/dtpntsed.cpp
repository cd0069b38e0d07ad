/*
 * Makes a grid cell whose dialog fills both leading base arguments.
 */
#include "dtpntsed.h"

#include "dtpntsdl.h"

TDataPointsEdit::TDataPointsEdit(TDataPointsDialog* dialog, int resourceId)
    : TPointGridEdit(dialog, dialog, resourceId, true) {}
