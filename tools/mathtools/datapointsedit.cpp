/*
 * Builds a grid cell whose dialog serves as both constructor arguments.
 */
#include "tools/mathtools/datapointsedit.h"

#include "tools/mathtools/datapointsdialog.h"

TDataPointsEdit::TDataPointsEdit(TDataPointsDialog* dialog, int resourceId)
    : TPointGridEdit(dialog, dialog, resourceId, true) {}
