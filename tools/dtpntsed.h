// TDataPointsEdit: one coordinate cell of the data points dialog's grid. In the dialog's
// x/y mode Enter moves down a row and Tab to the next coordinate.
#pragma once

#include "pointgridedit.h"

class TDataPointsDialog;

class TDataPointsEdit : public TPointGridEdit {
public:
    TDataPointsEdit(TDataPointsDialog* dialog, int resourceId);
};
